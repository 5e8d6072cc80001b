// Cutting a template's text into chunks.
#include "templates/chunks.h"

#include <algorithm>

#include "settings/config.h"

namespace quorvane {

ChunkCutter::ChunkCutter(std::string_view text, int32_t size)
    : text_(text),
      step_(reads_whole_template(size) ? text.size() + 1
                                       : static_cast<std::size_t>(size)) {}

std::optional<ChunkText> ChunkCutter::next() {
  if (done_) return std::nullopt;
  const std::size_t begin = std::min(start_, text_.size());
  const std::size_t length = std::min(step_, text_.size() - begin);
  const char* chunk = text_.data() + begin;
  ChunkText result{
      start_,
      std::string_view(chunk, static_cast<std::size_t>(
                                  std::find(chunk, chunk + length, '\0') - chunk))};
  // The last chunk is the one that is not full, empty when the text fills the others.
  if (length < step_) done_ = true;
  start_ += step_;
  return result;
}

}  // namespace quorvane
