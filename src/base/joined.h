// A text made of pieces, joined in one place rather than by a chain of temporaries,
// which the Windows build would otherwise spell out at every message.
#ifndef QUORVANE_BASE_JOINED_H_
#define QUORVANE_BASE_JOINED_H_

#include <initializer_list>
#include <string>
#include <string_view>

namespace quorvane {

// The pieces one after another.
std::string joined(std::initializer_list<std::string_view> pieces);

// What a message echoes of a text that the sysop wrote (a line of config.cfg, a value in
// it): as much as a console shows, its first 100 characters, then "..." where it goes
// on. A line of a million characters is no million in the night's log.
constexpr std::size_t kLongestEcho = 100;
constexpr std::string_view echoed(std::string_view text) {
  return text.substr(0, kLongestEcho);
}
constexpr std::string_view echo_cut(std::string_view text) {
  return text.size() > kLongestEcho ? "..." : "";
}
std::string echo(std::string_view text);

}  // namespace quorvane

#endif  // QUORVANE_BASE_JOINED_H_
