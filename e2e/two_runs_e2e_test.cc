// Runs at once, as when the sysop starts quorvane while the nightly event runs it, or
// the events of many nodes start it together: each writes whole files, and none reports
// a failure it did not have.
#include <string>
#include <thread>
#include <vector>

#include "e2e/program.h"
#include "e2e/safety.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

// The last run's screens stay.
TEST(TwoRunsAtOnce, EachWritesWholeScreens) {
  // A screen of some 100 KB, so that the two runs' writes overlap.
  const std::string art = board_art(4000);
  const std::string screen = kScreen1 + art;
  for (int pair = 0; pair < (on_win32() ? 4 : 20); ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    Sandbox box;
    box.standard_board(with_art(art));
    RunResult first;
    std::thread other([&] { first = box.run(); });
    RunResult second = box.run();
    other.join();
    for (const RunResult* run : {&first, &second}) {
      EXPECT_EQ(run->out, completed_output());
      EXPECT_EQ(run->exit_status, 0);
    }
    const std::string screen1 = box.read(kTopstat1);
    EXPECT_TRUE(screen1 == screen)
        << "topstat1.ans holds " << screen1.size() << " of " << screen.size() << " bytes";
    EXPECT_EQ(box.read(kTopstat2), kScreen2);
    EXPECT_EQ(files_in(box.dir() / "board/text"),
              (std::vector<std::string>{"topstat1.ans", "topstat2.ans"}));
  }
}

// Fifty runs at once on one board: every one completes, the screens are whole, and
// nothing is left beside them.
TEST(ManyRunsAtOnce, FiftyAllComplete) {
  const std::string art = board_art(2000);
  Sandbox box;
  box.standard_board(with_art(art));
  constexpr int kRuns = 50;
  std::vector<RunResult> results(kRuns);
  std::vector<std::thread> runs;
  for (int run = 0; run < kRuns; ++run)
    runs.emplace_back(
        [&, run] { results[run] = box.run({}, {.time_limit_seconds = 300}); });
  for (std::thread& run : runs) run.join();
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    EXPECT_EQ(results[run].out, completed_output());
    EXPECT_EQ(results[run].exit_status, 0);
  }
  EXPECT_EQ(box.read(kTopstat1), kScreen1 + art);
  EXPECT_EQ(box.read(kTopstat2), kScreen2);
  EXPECT_EQ(beside_the_screens(box), std::vector<std::string>{});
}

// Without config.cfg both find it missing, one makes it, and the other reads that one,
// never a half-written file.
TEST(TwoRunsAtOnce, WithoutConfigBothGoOnWithTheDefaultOne) {
  // The default settings name C:\mystic\, where the test has no board.
  const std::string stop = stopped_with(users_unreadable(default_users_name()));
  for (int pair = 0; pair < (on_win32() ? 4 : 20); ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    Sandbox box;
    box.standard_board({.config = false});
    RunResult first;
    std::thread other([&] { first = box.run(); });
    RunResult second = box.run();
    other.join();
    for (const RunResult* run : {&first, &second}) {
      EXPECT_TRUE(run->out == banner() + config_missing_notice() + stop ||
                  run->out == banner() + stop)
          << run->out;
      EXPECT_EQ(run->exit_status, 1);
    }
    EXPECT_EQ(box.read("config.cfg").size(), 654u);
    EXPECT_EQ(files_in(box.dir()), (std::vector<std::string>{"board", "config.cfg",
                                                             "toppc.ans", "topud.ans"}));
  }
}

}  // namespace
}  // namespace quorvane::e2e
