// An environment for the tests: the files of a MemoryDisk (or any disk), a clock set to
// any day or none, a console that keeps what it is given, and the process's folders.
#ifndef QUORVANE_TESTING_TEST_ENV_H_
#define QUORVANE_TESTING_TEST_ENV_H_

#include <optional>
#include <string>
#include <string_view>

#include "base/date.h"
#include "disk/env.h"
#include "testing/set_clock.h"

namespace quorvane {

// What a pause leaves in a KeptConsole's text: the place where the program waited.
inline constexpr std::string_view kPauseMark = "<pause>";

class KeptConsole final : public Console {
 public:
  std::string text;   // standard output, with kPauseMark where it paused
  std::string notes;  // standard error
  int flushes = 0;
  void write(std::string_view more) override { text += more; }
  void write_note(std::string_view more) override { notes += more; }
  void flush() override { ++flushes; }
  void pause() override { text += kPauseMark; }
};

class TestEnv {
 public:
  explicit TestEnv(Disk& disk, std::optional<Date> today = std::nullopt)
      : clock(today), env(real_env(disk, clock, console)) {}
  TestEnv(const TestEnv&) = delete;
  TestEnv& operator=(const TestEnv&) = delete;
  // The environment, also of a TestEnv made for one call.
  Env& get() { return env; }

  SetClock clock;
  KeptConsole console;
  Env env;
};

}  // namespace quorvane

#endif  // QUORVANE_TESTING_TEST_ENV_H_
