// The console as a sysop has it: a fatal error waits for one key on a real terminal,
// quorvane-check --show draws the screen there, and a console that has gone away, or
// no standard input at all, changes nothing of the run.
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "e2e/program.h"
#include "e2e/safety.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

class OnATerminal : public testing::Test {
 protected:
  void SetUp() override {
    if (on_win32()) GTEST_SKIP() << "the Windows build pauses through the PAUSE command";
  }
};

// Also on a terminal whose reads do not wait for a character (stty min 0).
TEST_F(OnATerminal, AFatalErrorWaitsForOneKeyWithoutEcho) {
  for (int least_read : {1, 0}) {
    SCOPED_TRACE("stty min " + std::to_string(least_read));
    Sandbox box;
    box.standard_board({.users_file = false});  // the run stops at its first read
    Terminal terminal(box, program_command("QUORVANE_PROGRAM", {}), {}, false,
                      least_read);
    const std::string prompt = "Press any key to continue . . . ";
    // The terminal shows each line end as CR LF.
    const std::string shown = "Quorvane v" + version() +
                              " <Linux> Top users for your board, by the "
                              "Quorvane team\r\n- For Mystic BBS 1.07.03 - \r\n\r\n"
                              "Unable to read/open Users.dat!\r\n " +
                              box.board_name("data/users.dat") + "\r\n" + prompt;
    EXPECT_EQ(terminal.read_until(prompt), shown);
    // It waits: still running a while later, with nothing more on the screen.
    terminal.read_until("never shown", 0.5);
    EXPECT_TRUE(terminal.running()) << "the program did not wait for a key";
    EXPECT_EQ(terminal.screen(), shown);
    EXPECT_EQ(terminal.mode().c_lflag & (ECHO | ICANON), 0u) << "it waits in raw mode";
    // One key, no Enter: the key is not echoed, and the prompt's line ends.
    terminal.type("x");
    EXPECT_EQ(terminal.finish(), 1);
    EXPECT_EQ(terminal.screen(), shown + "\r\n");
    // The terminal is as the program found it: echo and whole lines again.
    const termios mode = terminal.mode();
    EXPECT_NE(mode.c_lflag & ECHO, 0u) << "echo was left off";
    EXPECT_NE(mode.c_lflag & ICANON, 0u) << "line mode was left off";
    EXPECT_EQ(mode.c_cc[VMIN], least_read) << "min was left changed";
  }
}

// The block characters of the art come out as the terminal's character set wants them.
TEST_F(OnATerminal, ShowDrawsTheScreenInTheTerminalsCharacterSet) {
  Sandbox box;
  box.write("topud.ans", "\x1b[1;31m\xdb\xdb\xb0\xb1\xb2 $UN1\x1b[0m\r\n");
  const std::string tail = " Sample User 1\x1b[0m\r\n\x1b[0m\r\n";
  // Standard error, on the same terminal, tells first why sample users fill it.
  const std::string note =
      "quorvane-check: the screen is filled with sample users: there is no board: "
      "C:\\mystic\\data/users.dat cannot be read\n";
  const struct {
    const char* locale;
    std::string shown;
  } cases[] = {
      {"LC_ALL=C.UTF-8", note + "\x1b[1;31m\u2588\u2588\u2591\u2592\u2593" + tail},
      {"LC_ALL=C", note + "\x1b[1;31m\xdb\xdb\xb0\xb1\xb2" + tail},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    Terminal terminal(box,
                      program_command("QUORVANE_CHECK_PROGRAM", {"--show", "topud.ans"}),
                      {c.locale}, /*raw_output=*/true);
    EXPECT_EQ(terminal.finish(), 0);
    EXPECT_EQ(terminal.screen(), c.shown);
  }
}

// quorvane-check.exe on a console of its own: Wine's, on a pseudo-terminal, set to code
// page 850 first. For the screen the console takes code page 437, in which 9B, D5 and DB
// are a cent sign, a box corner and a block (in 850: a slashed o, a dotless i and the
// block).
TEST(OnAWindowsConsole, ShowWritesTheArtInCodePage437) {
  if (!on_win32()) GTEST_SKIP() << "a Windows console";
  Sandbox box;
  box.write("topud.ans", "\x9b\xd5\xdb $UN1\r\n");
  const std::string check = wine_name(std::getenv("QUORVANE_CHECK_PROGRAM"));
  Terminal terminal(
      box, {"wine", "cmd", "/c", "chcp 850 & " + check + " --show topud.ans & chcp"},
      {"LC_ALL=C.UTF-8"}, /*raw_output=*/true);
  EXPECT_EQ(terminal.finish(60), 0);
  // Wine's console hides and shows the cursor around every character it draws.
  std::string shown;
  for (std::size_t at = 0; at < terminal.screen().size(); ++at) {
    const std::string_view rest = std::string_view(terminal.screen()).substr(at);
    if (rest.starts_with("\x1b[?25l") || rest.starts_with("\x1b[?25h")) {
      at += 5;
      continue;
    }
    shown += terminal.screen()[at];
  }
  EXPECT_NE(shown.find("\u00a2\u2552\u2588"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Sample"), std::string::npos) << shown;
}

TEST(ClosedConsole, ChangesNeitherTheScreensNorTheExitStatus) {
  Sandbox box;
  box.standard_board(kSafetyBoard);
  RunResult result = box.run({}, {.closed_stdout = true});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(box.read(kTopstat1), kScreen1);
  EXPECT_EQ(box.read(kTopstat2), kScreen2);
  // A fatal error still ends with status 1.
  std::filesystem::remove(box.dir() / "toppc.ans");
  result = box.run({}, {.closed_stdout = true});
  EXPECT_EQ(result.exit_status, 1);
}

// With standard input closed, the first file the run opens gets descriptor 0.
TEST(ClosedStandardInput, TheScreensAreStillWritten) {
  Sandbox box;
  box.standard_board(kSafetyBoard);
  box.write(kTopstat1, kLastNight1);
  const Snapshot before = snapshot(box);
  expect_outcome(box, box.run({}, {.closed_stdin = true}), before, true);
}

// The same with config.cfg missing, and no template to open first: the file made in
// its place is read back through descriptor 0, given back by the new file.
TEST(ClosedStandardInput, AMissingConfigIsWrittenAndRead) {
  Sandbox box;
  box.standard_board({.config = false});
  std::filesystem::remove(box.dir() / "topud.ans");
  std::filesystem::remove(box.dir() / "toppc.ans");
  const RunResult result = box.run({}, {.closed_stdin = true});
  EXPECT_EQ(result.out, banner() + config_missing_notice() +
                            stopped_with(users_unreadable(default_users_name())));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(box.read("config.cfg"),
            read_file(QUORVANE_SOURCE_DIR "/e2e/fixtures/default_config.cfg"));
}

}  // namespace
}  // namespace quorvane::e2e
