// What every run is checked for afterwards: Wine started the program, and users.dat
// and config.cfg are as they were.
#ifndef QUORVANE_E2E_CHECKS_H_
#define QUORVANE_E2E_CHECKS_H_

#include <filesystem>
#include <optional>
#include <string>

#include "e2e/launch.h"

namespace quorvane::e2e {

// The files a run must leave as they were, taken before it.
class AfterRun {
 public:
  explicit AfterRun(const std::filesystem::path& box);

  // Checks the run: Wine started it; users.dat is as it was (unless `options` lets a
  // shim take it away), and so is config.cfg, unless it was missing or `options` lets
  // the run change it. With `quiet`, nothing went to standard error either.
  void check(const RunResult& result, const RunOptions& options, bool quiet) const;

 private:
  std::filesystem::path users_, config_;
  std::optional<std::string> users_before_, config_before_;
};

}  // namespace quorvane::e2e

#endif  // QUORVANE_E2E_CHECKS_H_
