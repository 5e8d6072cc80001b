// Telling a template saved as UTF-8 from the CP437 (DOS) text that ANSI art is: the
// board puts a template's bytes on the caller's screen as CP437 characters.
#ifndef QUORVANE_REPORTS_ENCODING_H_
#define QUORVANE_REPORTS_ENCODING_H_

#include <string_view>

namespace quorvane {

// True for text saved as UTF-8: it begins with the UTF-8 byte-order mark, or it holds
// a byte from 0x80 up and is valid UTF-8 throughout (no overlong forms, no surrogates,
// nothing above U+10FFFF). CP437 art, with its block characters, almost never is.
bool is_saved_as_utf8(std::string_view text);

}  // namespace quorvane

#endif  // QUORVANE_REPORTS_ENCODING_H_
