// The parts of the platform layer that are the same on every platform.
#include "platform/platform.h"

namespace quorvane {

std::string in_current_folder(std::string_view name) {
  std::optional<std::string> folder = current_folder();
  if (!folder) return std::string(name);
  // The folder's own text, which has room to spare for the name.
  std::string full = std::move(*folder);
  full += separator();
  full += name;
  return full;
}

}  // namespace quorvane
