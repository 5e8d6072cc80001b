// quorvane-check's --show: the filled screen on the sysop's console.
#ifndef QUORVANE_CHECK_CONSOLE_H_
#define QUORVANE_CHECK_CONSOLE_H_

#include <string>
#include <string_view>

namespace quorvane {

// Writes a screen's bytes (as quorvane writes them into the screen file) to standard
// output. Redirected to a file or a pipe, they go exactly as they are. On a console or a
// terminal they are shown as the board's callers see them, ending with an attribute
// reset and a line end. False, with the reason, when the console cannot show ANSI
// codes; nothing has been written then.
bool show_screen(std::string_view bytes, std::string* why_not);

// The ending that leaves a console as it was: attributes reset, a fresh line.
constexpr std::string_view kScreenEnd = "\x1b[0m\r\n";

}  // namespace quorvane

#endif  // QUORVANE_CHECK_CONSOLE_H_
