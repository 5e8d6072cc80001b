// Joining a text's pieces.
#include "base/joined.h"

namespace quorvane {

// Sums the sizes first, so that the appends never have to grow the text.
std::string joined(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  std::string text;
  text.reserve(size);
  for (std::string_view piece : pieces) text.append(piece);
  return text;
}

// 100 characters come back whole; 101 become 100 and "...".
std::string echo(std::string_view text) {
  return joined({echoed(text), echo_cut(text)});
}

}  // namespace quorvane
