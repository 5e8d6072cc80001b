// The characters of code page 437, the DOS character set of ANSI art, in UTF-8.
#ifndef QUORVANE_CHECK_CP437_H_
#define QUORVANE_CHECK_CP437_H_

#include <string>
#include <string_view>

namespace quorvane {

// The bytes 0x80 to 0xFF become their code page 437 characters in UTF-8; the bytes
// below 0x80 pass unchanged, so that ESC, CR, LF and the other control codes still act
// as codes on a terminal.
std::string cp437_to_utf8(std::string_view bytes);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_CP437_H_
