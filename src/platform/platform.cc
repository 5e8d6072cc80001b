// The parts of the platform layer that are the same on every platform.
#include "platform/platform.h"

#include "base/ascii.h"
#include "platform/platform_impl.h"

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

std::string file_name_key(std::string_view name) {
  return separator() == '\\' ? lower_case_ascii(name) : std::string(name);
}

bool same_file_name(std::string_view a, std::string_view b) {
  return separator() == '\\' ? same_ignoring_case(a, b) : a == b;
}

bool fits_the_system(std::string_view name) {
  std::size_t run = 0;
  for (const char c : name) {
    run = c == separator() || c == '/' ? 0 : run + 1;
    if (run > kLongestFileName) return false;
  }
  return path_within_limit(name);
}

}  // namespace quorvane
