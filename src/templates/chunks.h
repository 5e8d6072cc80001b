// A template's text cut into chunks of a fixed number of characters.
#ifndef QUORVANE_TEMPLATES_CHUNKS_H_
#define QUORVANE_TEMPLATES_CHUNKS_H_

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvane {

// One chunk of a template's text.
struct ChunkText {
  std::size_t start;      // where the chunk begins in the template's text
  std::string_view text;  // up to the chunk's first NUL byte
};

// Cuts a template's text into chunks of `size` characters, one at a time as they are
// asked for, so that no list of them is ever held: L div N full chunks and a last one,
// possibly empty; a size below 1 makes the whole text one chunk.
class ChunkCutter {
 public:
  ChunkCutter(std::string_view text, int32_t size);
  // The next chunk; nothing after the last one.
  std::optional<ChunkText> next();

 private:
  std::string_view text_;
  std::size_t step_;
  std::size_t start_ = 0;
  bool done_ = false;
};

}  // namespace quorvane

#endif  // QUORVANE_TEMPLATES_CHUNKS_H_
