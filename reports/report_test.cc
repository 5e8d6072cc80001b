// One report run from start to end, on files held in memory.
#include "reports/report.h"

#include "gtest/gtest.h"
#include "platform/memory_disk.h"
#include "platform/platform.h"
#include "users/user_file.h"
#include "users/user_file_writer.h"

namespace quorvane {
namespace {

// Runs whole reports against a MemoryDisk, whose files the tests fill, make fail and read back.
// SetUp gives each test the same three users and both templates; a test then changes the disk
// before it calls run, and looks at the screen's text or at error_ afterwards. Root has the
// highest calls and uploads, so a ranking that let him in would show at once.
class RunReport : public testing::Test {
 protected:
  void SetUp() override {
    disk_.files[users_file_name(settings_)] = users_file_bytes({
        {.name = "Ann", .calls = 4, .downloads = 9, .uploads = 1},
        {.name = "Bob", .calls = 8, .downloads = 2, .uploads = 7},
        {.name = "Root", .level = 255, .calls = 99, .uploads = 99},
    });
    // In chunks of 7 the third is "Down $D" and the fourth "N1" with the line end, so $DN1 is
    // never whole in one chunk and stays on the screen.
    disk_.files[template_file_name(kUploadsDownloads)] = "Up $UN1 $UF1\r\nDown $DN1\r\n";
    disk_.files[template_file_name(kCallsPosts)] = "Calls $CN1 $CA1\r\n";
  }
  bool run(const ReportDescriptor& report) {
    return run_report(disk_, report, settings_, &error_);
  }
  // Looking up a screen that is not there adds an empty one, so this cannot tell whether a file
  // exists.
  std::string& screen(const ReportDescriptor& report) {
    return disk_.files[screen_file_name(report, settings_)];
  }

  MemoryDisk disk_;
  // The 7 cuts the first template into pieces, while 150 holds the whole second one.
  const Settings settings_{std::string("board") + separator(), 7, 150};
  Error error_;
};

TEST_F(RunReport, WritesTheExpandedScreen) {
  ASSERT_TRUE(run(kUploadsDownloads));
  // Chunks of 7: "Up $UN1", " $UF1\nD", "own $DN", "1\n"; the root is left out.
  EXPECT_EQ(screen(kUploadsDownloads), "Up Bob 7\r\nDown $DN1\r\n");
  ASSERT_TRUE(run(kCallsPosts));
  // Bob's 8 calls beat Ann's 4, and both tokens lie in the one chunk.
  EXPECT_EQ(screen(kCallsPosts), "Calls Bob 8\r\n");
}

TEST_F(RunReport, NamesItsFiles) {
  EXPECT_EQ(template_file_name(kUploadsDownloads), in_current_folder("topud.ans"));
  EXPECT_EQ(template_file_name(kCallsPosts), in_current_folder("toppc.ans"));
  const Settings board{"C:\\mystic\\", 0, 0};
  EXPECT_EQ(screen_file_name(kUploadsDownloads, board),
            std::string("C:\\mystic\\text") + separator() + "topstat1.ans");
  EXPECT_EQ(screen_file_name(kCallsPosts, Settings{}),
            std::string("text") + separator() + "topstat2.ans");
}

TEST_F(RunReport, ATemplateThatCannotBeReadLeavesTheScreenAlone) {
  // An old text on the screen shows whether the failed run touched it.
  screen(kUploadsDownloads) = "last night's";
  disk_.unopenable.insert(template_file_name(kUploadsDownloads));
  EXPECT_FALSE(run(kUploadsDownloads));
  EXPECT_EQ(error_.kind, Error::Kind::file);
  EXPECT_EQ(error_.message, "ERROR!!!!! Can't Open ANSI Template For Reading:\n " +
                                template_file_name(kUploadsDownloads));
  EXPECT_EQ(screen(kUploadsDownloads), "last night's");
}

TEST_F(RunReport, AScreenThatCannotBeWrittenStopsTheRun) {
  screen(kCallsPosts) = "last night's";
  disk_.unwritable.insert(screen_file_name(kCallsPosts, settings_));
  EXPECT_FALSE(run(kCallsPosts));
  EXPECT_EQ(error_.kind, Error::Kind::file);
  EXPECT_EQ(error_.message,
            "\n\nError creating ANSI " + screen_file_name(kCallsPosts, settings_));
  EXPECT_EQ(screen(kCallsPosts), "last night's");
}

TEST_F(RunReport, UsersThatCannotBeReadStopTheRunBeforeTheTemplate) {
  disk_.files.erase(users_file_name(settings_));
  // The template is made to fail as well, so the message tells which of the two the run met first.
  disk_.unopenable.insert(template_file_name(kUploadsDownloads));
  EXPECT_FALSE(run(kUploadsDownloads));
  EXPECT_EQ(error_.message, "Unable to read/open Users.dat!");
  // Counts the entry instead of calling screen(), which would create it.
  EXPECT_EQ(disk_.files.count(screen_file_name(kUploadsDownloads, settings_)), 0u);
}

}  // namespace
}  // namespace quorvane
