// Control bytes shown as "?".
#include "base/ascii.h"

namespace quorvane {

std::string without_control_bytes(std::string_view text) {
  std::string shown(text);
  for (char& c : shown)
    if (is_control_byte(c)) c = '?';
  return shown;
}

}  // namespace quorvane
