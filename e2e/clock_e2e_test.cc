// The clock that a test sets for a run from outside the program (RunOptions::date), in
// the run's time zone: the day the program's own clock gives, and the platform's local
// and universal time beside it, natively and for the Windows build under Wine.
#include <time.h>

#include <string>

#include "e2e/program.h"
#include "e2e/safety.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

// What show_clock printed, its line ends as LF whichever build printed it.
std::string shown(const RunOptions& options) {
  Sandbox box;
  const RunResult run = launch(box.dir(), "QUORVANE_SHOW_CLOCK", {}, options);
  EXPECT_EQ(run.exit_status, 0) << run.err;
  std::string out;
  for (char c : run.out)
    if (c != '\r') out += c;
  return out;
}

std::string clock_lines(const std::string& today, const std::string& local,
                        const std::string& universal) {
  return "today " + today + "\nlocal " + local + "\nuniversal " + universal + "\n";
}

TEST(SetClock, TheProgramSeesTheDayTheTestSets) {
  const struct {
    const char* date;
    const char* time_zone;
    std::string shown;
  } cases[] = {
      {"2027-03-01 00:30 fixed", "UTC",
       clock_lines("2027-03-01", "2027-03-01 00:30:00", "2027-03-01 00:30:00")},
      {"2027-02-28 22:00:00 fixed", "EST5",
       clock_lines("2027-02-28", "2027-02-28 22:00:00", "2027-03-01 03:00:00")},
      {"2028-02-29 23:59:59 fixed", "Pacific/Auckland",
       clock_lines("2028-02-29", "2028-02-29 23:59:59", "2028-02-29 10:59:59")},
      {"2027-01-01 00:00:10 fixed", "Europe/Berlin",
       clock_lines("2027-01-01", "2027-01-01 00:00:10", "2026-12-31 23:00:10")},
      {"2027-07-04 fixed", "America/New_York",
       clock_lines("2027-07-04", "2027-07-04 12:00:00", "2027-07-04 16:00:00")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " " + c.time_zone);
    EXPECT_EQ(shown({.date = c.date, .time_zone = c.time_zone}), c.shown);
  }
}

// Set without " fixed", the clock goes on from the time set.
TEST(SetClock, ARunningClockStartsAtTheTimeSet) {
  const std::string out = shown({.date = "2027-03-01 23:59:00"});
  EXPECT_EQ(out.substr(0, 33), "today 2027-03-01\nlocal 2027-03-01") << out;
  EXPECT_GE(out.substr(17, 25), "local 2027-03-01 23:59:00") << out;
}

// Without a date the program has the machine's clock: today as the test has it (the
// day before or after the run, should midnight pass meanwhile).
TEST(SetClock, WithoutADateTheMachinesClock) {
  const auto machine_today = [] {
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    char day[16];
    strftime(day, sizeof day, "%Y-%m-%d", &local);
    return std::string(day);
  };
  const std::string before = machine_today();
  const std::string out = shown({});
  const std::string after = machine_today();
  const std::string today = out.substr(6, 10);
  EXPECT_TRUE(today == before || today == after) << out;
}

// A whole run on a set day writes its screens and says what it says on any day.
TEST(SetClock, ARunOnASetDayIsARunAsAnyOther) {
  Sandbox box;
  box.standard_board(kSafetyBoard);
  const RunResult run = box.run({}, {.date = "2027-03-01 00:05", .time_zone = "EST5"});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(run.out, completed_output());
  EXPECT_EQ(box.read(kTopstat1), kScreen1);
  EXPECT_EQ(box.read(kTopstat2), kScreen2);
}

}  // namespace
}  // namespace quorvane::e2e
