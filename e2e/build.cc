// Which build the suite tests, as CTest tells it.
#include "e2e/build.h"

#include <cstdlib>

namespace quorvane::e2e {

// The platform and the scratch folder are looked up in the environment at each call; the version
// is compiled in.
std::string environment_variable(const char* name) {
  const char* value = std::getenv(name);
  // std::string cannot be built from a null pointer, so unset and empty look the same to callers.
  return value == nullptr ? std::string() : std::string(value);
}

bool on_win32() {
  return environment_variable("QUORVANE_PLATFORM") == "win32";
}

std::string version() {
  return QUORVANE_E2E_VERSION;
}

std::filesystem::path scratch_folder() {
  const std::string folder = environment_variable("QUORVANE_E2E_TMP");
  return folder.empty() ? std::filesystem::temp_directory_path()
                        : std::filesystem::path(folder);
}

}  // namespace quorvane::e2e
