// A stop message's first line.
#include "base/error.h"

#include <string_view>

namespace quorvane {

// Narrows one view of the message from both ends and copies it last: "\nERROR!!!!! Cannot
// read:\nusers.dat\n" becomes "Cannot read", and a message of line ends alone an empty text.
std::string stop_headline(const Error& error) {
  std::string_view text = error.message();
  while (!text.empty() && text.front() == '\n') text.remove_prefix(1);
  text = text.substr(0, text.find('\n'));
  constexpr std::string_view kCry = "ERROR!!!!! ";
  if (text.substr(0, kCry.size()) == kCry) text.remove_prefix(kCry.size());
  if (!text.empty() && text.back() == ':') text.remove_suffix(1);
  return std::string(text);
}

}  // namespace quorvane
