// A write that fails leaves the file it was for as it was, with nothing cut beside it:
// a disk that fills up, and the file size limit.
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/program.h"
#include "e2e/safety.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

namespace fs = std::filesystem;

TEST(ScreensReplacedWhole, AFullDiskKeepsLastNightsScreen) {
  if (!can_use_small_disk())
    GTEST_SKIP() << "mounting a small tmpfs needs root, or unshare -rm for the native "
                    "build";
  auto big = [](const std::string& token) {
    return repeat("\xdb\xdb\xb2\xb1\xb0 " + token + " top of the board \xb0\xb1\xb2\r\n",
                  8000);
  };
  struct {
    const char* name;
    std::string topud, toppc;
    std::string message;  // the screen that could not be written
    std::string screen1;  // topstat1.ans afterwards
  } cases[] = {
      {"the first screen", big("$UN1"), "$CN1\r\n", "text/topstat1.ans", kLastNight1},
      {"the second screen", "$UN1\r\n", big("$CN1"), "text/topstat2.ans", "Bob\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.standard_board(
        {.users = kAnnAndBob, .topud_template = c.topud, .toppc_template = c.toppc});
    box.write(kTopstat1, kLastNight1);
    box.write(kTopstat2, kLastNight2);
    box.write("board/text/logon.ans", "the board's own display file\r\n");
    RunResult result = box.run({}, {.text_folder_bytes = 64 << 10});
    EXPECT_EQ(result.out,
              banner() + stopped_with(screen_not_written(box.board_name(c.message))));
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(box.read(kTopstat1), c.screen1);
    EXPECT_EQ(box.read(kTopstat2), kLastNight2);
    EXPECT_EQ(box.read("board/text/logon.ans"), "the board's own display file\r\n");
    EXPECT_EQ(files_in(box.dir() / "board/text"),
              (std::vector<std::string>{"logon.ans", "topstat1.ans", "topstat2.ans"}))
        << "nothing is left beside the screens";
  }
}

// Writing past the file size limit (ulimit -f) fails as a write: nothing cut is left
// and the old file stays, or no file is made. The run starts as from a shell, with
// SIGXFSZ at its default, which would end it.
TEST(FileSizeLimit, AWriteBeyondItFailsAsAWrite) {
  if (on_win32()) GTEST_SKIP() << "Windows has no file size limit";
  struct {
    const char* name;
    bool config;  // config.cfg is missing and must be written
  } cases[] = {{"the default config.cfg", true}, {"a screen", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.standard_board(kSafetyBoard);
    box.write(kTopstat1, kLastNight1);
    if (c.config) {
      fs::remove(box.dir() / "config.cfg");
    } else {
      box.write("topud.ans", std::string(2000, '.') + "$UN1\r\n");
    }
    const Snapshot before = snapshot(box);
    // Room for the console output, which goes to a file here.
    RunResult result = box.run({}, {.file_size_limit = 400});
    if (c.config) {
      EXPECT_EQ(result.out,
                banner() + config_missing_notice() +
                    stopped_with(config_not_created(box.program_name("config.cfg"))));
    } else {
      EXPECT_EQ(result.out, banner() + stopped_with(screen_not_written(
                                           box.board_name("text/topstat1.ans"))));
    }
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(differences(before, snapshot(box)), "");
  }
}

}  // namespace
}  // namespace quorvane::e2e
