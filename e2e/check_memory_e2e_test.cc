// quorvane-check runs where the run runs: under a memory limit a template that the run
// can fill it can check, in every mode, and where memory runs out it says so in the
// run's words, exit status 2; a sparse template of 600 MB on both builds.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/program.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

namespace fs = std::filesystem;

// Each way of starting the checker, with a stand-in ansilove for the preview.
std::vector<std::vector<std::string>> check_modes(bool preview) {
  std::vector<std::vector<std::string>> modes = {
      {}, {"--verbose"}, {"topud.ans"}, {"--show", "topud.ans"}, {"--fix"}};
  if (preview) modes.push_back({"--preview", "top.png", "topud.ans"});
  return modes;
}

void stand_in_ansilove(Sandbox& box) {
  box.write("bin/ansilove", "#!/bin/sh\nprintf '\\211PNG picture' > \"$3\"\n");
  fs::permissions(box.dir() / "bin/ansilove", fs::perms::owner_all);
}

std::string words(const std::vector<std::string>& mode) {
  std::string text;
  for (const std::string& word : mode) text += word + " ";
  return text;
}

class CheckUnderAMemoryLimit : public testing::Test {
 protected:
  void SetUp() override {
    if (on_win32()) GTEST_SKIP() << "a memory limit of the native process";
    if (QUORVANE_SANITIZED)
      GTEST_SKIP() << "the sanitizers reserve more memory than the limit";
  }
  static constexpr long kLimit = 96L << 20;
};

// A template of 24 MB, which the run fills and writes within the limit: the checker
// checks it within it too, in every mode.
TEST_F(CheckUnderAMemoryLimit, ATemplateTheRunCanFillIsChecked) {
  Sandbox box;
  box.standard_board({.topud_template = "$UN1 $UF1\r\n" +
                                        repeat("\xdb\xb2\xb1 the board's art \xb1\xb2\xdb"
                                               "                                  \r\n",
                                               400000)});
  stand_in_ansilove(box);
  const std::string path = (box.dir() / "bin").string();
  const RunOptions limited = {
      .memory_limit = kLimit, .path_variable = path.c_str(), .config_may_change = true};
  const RunResult run = box.run({}, limited);
  ASSERT_EQ(run.out, completed_output());
  for (const std::vector<std::string>& mode : check_modes(true)) {
    SCOPED_TRACE(words(mode));
    const RunResult check = box.run_check(mode, limited);
    EXPECT_EQ(check.exit_status, 0) << check.out << check.err;
    EXPECT_EQ((check.out + check.err).find("memory"), std::string::npos);
    EXPECT_EQ((check.out + check.err).find("Malloc"), std::string::npos);
  }
}

// Where the run stops for want of memory, so does the checker, in the run's words: for
// a screen too large, and for a config.cfg larger than the memory.
TEST_F(CheckUnderAMemoryLimit, WhereMemoryRunsOutItSaysSo) {
  const struct {
    const char* what;
    Board board;
    std::string config;  // in place of the board's, where given
    std::string message;
  } cases[] = {
      // Every chunk of four characters is a token that a name of 30 characters
      // replaces: an 8 MB template makes a screen of 60 MB.
      {"a screen too large",
       {.users = {{.name = std::string(30, 'N')}},
        .topud = 4,
        .topud_template = repeat("$UN1", 2 << 20)},
       "",
       no_memory_for_screen()},
      {"a config.cfg larger than the memory",
       {.users = {{.name = "Ann"}}},
       "Set PATH \"" + std::string(kLimit + (4 << 20), 'x') + "\"\r\n",
       no_memory()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    box.standard_board(c.board);
    if (!c.config.empty()) box.write("config.cfg", c.config);
    const RunOptions limited = {.memory_limit = kLimit, .config_may_change = true};
    const RunResult run = box.run({}, limited);
    EXPECT_EQ(run.out, banner() + stopped_with(c.message));
    for (const std::vector<std::string>& mode : check_modes(false)) {
      SCOPED_TRACE(words(mode));
      const RunResult check = box.run_check(mode, limited);
      EXPECT_EQ(check.exit_status, 2) << check.out << check.err;
      const std::string& said =
          mode.empty() || mode[0] != "--show" ? check.out : check.err;
      EXPECT_EQ(said, c.message + "\n") << check.out << check.err;
    }
  }
}

// A template of 600 MB, all but its first line empty bytes, read as one file: where
// the run fills it, the checker checks it in every mode with the same verdict; where
// the run's memory does not hold it (the 32-bit build), the checker says so as the run
// does, and nothing is aborted.
TEST(CheckMemory, ASparseTemplateOf600MB) {
  Sandbox box;
  box.standard_board({.topud_template = "$UN1 $UF1\r\n"});
  fs::resize_file(box.dir() / "topud.ans", 600L << 20);
  const RunOptions slow = {.time_limit_seconds = 300, .config_may_change = true};
  const RunResult run = box.run({}, slow);
  const bool filled = run.exit_status == 0;
  if (filled) {
    EXPECT_EQ(run.out, completed_output());
    EXPECT_EQ(box.read("board/text/topstat1.ans"), "Ann 3\r\n");
  } else {
    EXPECT_EQ(run.out, banner() + stopped_with(no_memory_for_screen()));
  }
  for (const std::vector<std::string>& mode : check_modes(false)) {
    SCOPED_TRACE(words(mode));
    const RunResult check = box.run_check(mode, slow);
    const bool show = !mode.empty() && mode[0] == "--show";
    if (filled) {
      EXPECT_EQ(check.exit_status, 0) << check.out << check.err;
      if (show) {
        EXPECT_EQ(check.out, "Ann 3\r\n");
      } else if (mode.empty()) {
        EXPECT_EQ(check.out.rfind(console("Nothing here stops quorvane, and every token "
                                          "is replaced.\n"),
                                  0),
                  0u)
            << check.out;
      }
    } else {
      EXPECT_EQ(check.exit_status, 2) << check.out << check.err;
      EXPECT_NE((show ? check.err : check.out).find(no_memory_for_screen()),
                std::string::npos)
          << check.out << check.err;
    }
  }
}

}  // namespace
}  // namespace quorvane::e2e
