// What every run is checked for afterwards.
#include "e2e/checks.h"

#include "e2e/build.h"
#include "e2e/cases.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {

namespace fs = std::filesystem;

namespace {

// A regular file's bytes; nothing for anything else, or nothing at all.
std::optional<std::string> bytes_of(const fs::path& file) {
  // With the error_code overload a missing path gives false instead of throwing, so an absent file
  // is nullopt, distinct from an empty one.
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  return read_file(file);
}

}  // namespace

// Construct this before the run. The header declares the paths ahead of the saved bytes, and
// bytes_of needs them initialised first.
AfterRun::AfterRun(const fs::path& box)
    : users_(box / "board/data/users.dat"),
      config_(box / "config.cfg"),
      users_before_(bytes_of(users_)),
      config_before_(bytes_of(config_)) {}

void AfterRun::check(const RunResult& result, const RunOptions& options,
                     bool quiet) const {
  if (on_win32() && result.err.find("wine client error") != std::string::npos)
    ADD_FAILURE() << "Wine could not start the program: " << result.err;
  if (quiet) {
    EXPECT_EQ(result.err, "") << "nothing goes to standard error";
  }
  const std::optional<std::string> users_after = bytes_of(users_);
  // The option excuses only absence: a users.dat still there with other bytes fails.
  if (users_before_ && !(options.users_may_vanish && !users_after)) {
    EXPECT_EQ(users_after, users_before_) << "users.dat changed";
  }
  // A config.cfg deleted by the run fails too, as nullopt differs from the saved bytes.
  if (config_before_ && !options.config_may_change) {
    EXPECT_EQ(bytes_of(config_), config_before_) << "config.cfg changed";
  }
}

}  // namespace quorvane::e2e
