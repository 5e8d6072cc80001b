// Which build the suite tests, as CTest tells it: the platform, the version, and the
// folder that holds the suite's sandboxes.
#ifndef QUORVANE_E2E_BUILD_H_
#define QUORVANE_E2E_BUILD_H_

#include <filesystem>
#include <string>

namespace quorvane::e2e {

// True for quorvane.exe under Wine, false for the native build.
bool on_win32();

// The version the build says the program has (CMake's project version).
std::string version();

// A variable of the test's environment; empty when it is not set.
std::string environment_variable(const char* name);

// Where the sandboxes and the runs' output go: under CTest, QUORVANE_E2E_TMP, one folder
// for the whole suite, which a cleanup test removes whatever became of the tests.
std::filesystem::path scratch_folder();

}  // namespace quorvane::e2e

#endif  // QUORVANE_E2E_BUILD_H_
