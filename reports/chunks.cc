// Cutting a template's text into chunks.
#include "reports/chunks.h"

#include <algorithm>

namespace quorvane {

ChunkCutter::ChunkCutter(std::string_view text, int32_t size)
    : text_(text), step_(size < 1 ? text.size() + 1 : static_cast<std::size_t>(size)) {}

std::optional<ChunkText> ChunkCutter::next() {
  if (done_) return std::nullopt;
  std::string_view chunk = text_.substr(std::min(start_, text_.size()), step_);
  ChunkText result{start_, chunk.substr(0, chunk.find('\0'))};
  // The last chunk is the one that is not full, empty when the text fills the others.
  if (chunk.size() < step_) done_ = true;
  start_ += step_;
  return result;
}

}  // namespace quorvane
