// Telling a template saved as UTF-8 from the CP437 (DOS) text that ANSI art is: the
// board puts a template's bytes on the caller's screen as CP437 characters.
#ifndef QUORVANE_TEMPLATES_ENCODING_H_
#define QUORVANE_TEMPLATES_ENCODING_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// The same test on a text that comes piece by piece.
class Utf8Test {
 public:
  // The text's next characters.
  void add(std::string_view text);
  // Of the text so far, as if it ended here.
  bool saved_as_utf8() const;

 private:
  std::string first_;  // the text's first three bytes, for the byte-order mark
  std::string held_;   // a sequence that the last piece ended in
  bool high_ = false;  // a byte from 0x80 up has come
  bool valid_ = true;  // valid UTF-8 so far
};

// True for text saved as UTF-8: it begins with the UTF-8 byte-order mark, or it holds
// a byte from 0x80 up and is valid UTF-8 throughout (no overlong forms, no surrogates,
// nothing above U+10FFFF). CP437 art, with its block characters, almost never is.
bool is_saved_as_utf8(std::string_view text);

}  // namespace quorvane

#endif  // QUORVANE_TEMPLATES_ENCODING_H_
