// The run sequence and config.cfg, seen from outside: console, exit status, files.
#include <fstream>
#include <sstream>

#include "e2e/program.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

std::string default_config() {
  std::ifstream in(QUORVANE_SOURCE_DIR "/e2e/fixtures/default_config.cfg",
                   std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

const char kMissing[] = "\nConfig file is missing: Recreating..\n";

// A program folder with both templates and a board with one user.
void standard_folder(Sandbox& box) {
  box.make_board({{.name = "Alice", .calls = 3, .uploads = 2, .posts = 1}});
  box.write("topud.ans", "Uploads: $UN1 $UF1\r\n");
  box.write("toppc.ans", "Calls: $CN1 $CA1\r\n");
}

TEST(RunSequence, CompletesWithAGivenConfig) {
  Sandbox box;
  standard_folder(box);
  box.write_config(66, 70);
  RunResult result = box.run();
  EXPECT_EQ(result.out, completed_output());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(box.read("board/text/topstat1.ans"), "Uploads: Alice 2\r\n");
  EXPECT_EQ(box.read("board/text/topstat2.ans"), "Calls: Alice 3\r\n");
}

TEST(RunSequence, ArgumentsChangeNothing) {
  Sandbox box;
  standard_folder(box);
  box.write_config(66, 70);
  RunResult result = box.run({"--help", "/?", "config.cfg"});
  EXPECT_EQ(result.out, completed_output());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(box.read("board/text/topstat1.ans"), "Uploads: Alice 2\r\n");
}

TEST(RunSequence, WritesTheDefaultConfigWhenThereIsNone) {
  Sandbox box;
  standard_folder(box);
  RunResult result = box.run();
  // The defaults point at C:\mystic\, which holds no board here.
  EXPECT_EQ(result.out, banner() + console(kMissing) +
                            stopped_with("Unable to read/open Users.dat!"));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(box.read("config.cfg"), default_config());
  EXPECT_EQ(box.read("config.cfg").size(), 654u);
  EXPECT_FALSE(box.exists("board/text/topstat1.ans"));
}

TEST(RunSequence, GoesOnWithTheDefaultSettings) {
  if (on_win32()) GTEST_SKIP() << "C:\\mystic\\ is the Wine prefix's own folder";
  // On Linux the default path is a relative name: a folder called C:\mystic\data.
  Sandbox box;
  box.write("C:\\mystic\\data/users.dat",
            users_file_bytes({{.name = "Alice", .calls = 3, .uploads = 2}}));
  box.make_folder("C:\\mystic\\text");
  box.write("topud.ans", "Uploads: $UN1 $UF1\r\n");
  box.write("toppc.ans", "Calls: $CN1 $CA1\r\n");
  RunResult result = box.run();
  EXPECT_EQ(result.out, banner() + kMissing + "Program Completed!\n");
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(box.read("config.cfg"), default_config());
  EXPECT_EQ(box.read("C:\\mystic\\text/topstat1.ans"), "Uploads: Alice 2\r\n");
}

TEST(RunSequence, StopsWhenConfigCannotBeCreated) {
  Sandbox box;
  standard_folder(box);
  // A link into a folder that does not exist: nothing can be created through it.
  std::filesystem::create_symlink(box.dir() / "no-such-folder/config.cfg",
                                  box.dir() / "config.cfg");
  RunResult result = box.run();
  EXPECT_EQ(result.out,
            banner() + console(kMissing) +
                stopped_with("\n\nError Creating: " + box.program_name("config.cfg")));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_FALSE(box.exists("board/text/topstat1.ans"));
}

TEST(RunSequence, StopsWhenConfigCannotBeRead) {
  // A folder named config.cfg, and a file without read access: neither is missing, and
  // neither is overwritten.
  for (const bool folder : {true, false}) {
    SCOPED_TRACE(folder ? "a folder" : "no read access");
    if (!folder && !can_run_unprivileged()) GTEST_SKIP() << kNoUnprivilegedWine;
    Sandbox box;
    standard_folder(box);
    box.write_unreadable_config(folder);
    RunResult result = box.run({}, {.unprivileged = !folder});
    EXPECT_EQ(result.out,
              banner() + stopped_with("Couldn't Open Config File For Reading:\n " +
                                      box.program_name("config.cfg")));
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(std::filesystem::is_directory(box.dir() / "config.cfg"), folder);
    EXPECT_FALSE(box.exists("board/text/topstat1.ans"));
  }
}

TEST(RunSequence, ReadsConfigAsATextFile) {
  Sandbox box;
  standard_folder(box);
  const std::string path = box.path_setting("board");
  const std::string configs[] = {
      // LF line ends, and a last line without one.
      "Set TOPUD \"50\"\nSet PATH \"" + path + "\"\nSet TOPPC \"7\"",
      // A 0x1A byte ends the file: the wrong path behind it is never read.
      "Set PATH \"" + path + "\"\r\n\x1aSet PATH \"nowhere\"\r\n",
      // Comments and unknown lines are passed over; the later line decides.
      "# Set PATH \"nowhere\"\r\nSet PATH \"nowhere\"\r\nSet PATH \"" + path +
          "\"\r\nSet PATH \"" + path + "\" # a remark makes this a comment\r\n",
  };
  for (const std::string& config : configs) {
    box.write("config.cfg", config);
    RunResult result = box.run();
    // A chunk size of 7 cuts "$CA1" of "Calls: $CN1 $CA1".
    const std::string warning = config.find("TOPPC \"7\"") != std::string::npos
                                    ? tokens_left_line("toppc.ans", 1, "topstat2.ans", 7)
                                    : "";
    EXPECT_EQ(result.out, banner() + warning + console("Program Completed!\n")) << config;
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(box.read("board/text/topstat1.ans"), "Uploads: Alice 2\r\n");
  }
}

TEST(RunSequence, UnknownCurrentFolderUsesTheBareName) {
  if (on_win32()) GTEST_SKIP() << "Wine cannot start in a folder that is gone";
  Sandbox box;
  RunResult result = box.run({}, {.vanished_folder = true});
  // Nothing can be created in a folder that is gone.
  EXPECT_EQ(result.out,
            banner() + kMissing + stopped_with("\n\nError Creating: config.cfg"));
  EXPECT_EQ(result.exit_status, 1);
}

TEST(RunSequence, FailedWriteOfTheDefaultConfigLeavesNoCutFile) {
  if (on_win32()) GTEST_SKIP() << "the file size limit would stop Wine itself";
  Sandbox box;
  standard_folder(box);
  // The limit leaves room for the console output, which goes to a file here.
  RunResult result = box.run({}, {.file_size_limit = 300});
  EXPECT_EQ(result.out,
            banner() + kMissing +
                stopped_with("\n\nError Creating: " + box.program_name("config.cfg")));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_FALSE(box.exists("config.cfg"));
}

}  // namespace
}  // namespace quorvane::e2e
