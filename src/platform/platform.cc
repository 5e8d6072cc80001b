// The parts of the platform layer that are the same on every platform.
#include "platform/platform.h"

namespace quorvane {

std::string in_current_folder(std::string_view name) {
  std::optional<std::string> folder = current_folder();
  if (!folder) return std::string(name);
  std::string full = *folder;
  full += separator();
  full += name;
  return full;
}

}  // namespace quorvane
