// The board's file names, as a run forms them from PATH.
#include "board/files.h"

#include "gtest/gtest.h"
#include "platform/platform.h"
#include "settings/config.h"

namespace quorvane {
namespace {

// The stock reports' screens (templates/report_descriptor.h), as a run names them.
constexpr ScreenDescriptor kTopud = {"ANSI", "topud.ans", "topstat1.ans", true};
constexpr ScreenDescriptor kToppc = {"ANSI", "toppc.ans", "topstat2.ans", true};
// The last value differs from the two above: this twin may lack its template.
constexpr ScreenDescriptor kToppcTwin = {"ASCII", "toppc.asc", "topstat2.asc", false};

// The expected names are spelled out with the platform's own separator, so the same test holds on
// Windows and Linux.
TEST(BoardFiles, AreFormedByPlainConcatenation) {
  const std::string sep(1, separator());
  // The numbers are the two chunk sizes and the braces the excluded names; none of them plays a
  // part in a file name.
  const Settings board{"C:" + sep + "mystic" + sep, 66, 70, {}};
  const Settings no_separator{"C:" + sep + "mystic", 66, 70, {}};
  EXPECT_EQ(users_file_name(board),
            "C:" + sep + "mystic" + sep + "data" + sep + "users.dat");
  // Nothing mends a path without its separator: "mystic" and "data" run together into one folder
  // name.
  EXPECT_EQ(users_file_name(no_separator), "C:" + sep + "mysticdata" + sep + "users.dat");
  // An empty path leaves a name relative to the current folder.
  EXPECT_EQ(users_file_name(Settings{}), "data" + sep + "users.dat");
  EXPECT_EQ(board_data_file_name(board), "C:" + sep + "mystic" + sep + "mystic.dat");
  EXPECT_EQ(board_data_file_name(no_separator), "C:" + sep + "mysticmystic.dat");
  EXPECT_EQ(text_folder_name(board), "C:" + sep + "mystic" + sep + "text");
  EXPECT_EQ(screen_in_text_folder(kToppcTwin), "text" + sep + "topstat2.asc");
  EXPECT_EQ(screen_file_name(kTopud, board),
            "C:" + sep + "mystic" + sep + "text" + sep + "topstat1.ans");
  EXPECT_EQ(template_file_name(kToppc), in_current_folder("toppc.ans"));
  EXPECT_EQ(config_file_name(), in_current_folder("config.cfg"));
}

TEST(BoardFiles, APathEndsAsAFolderWithEitherSlash) {
  // Both slashes count on either platform, whichever one separator() gives.
  EXPECT_TRUE(ends_as_folder("C:\\mystic\\"));
  EXPECT_TRUE(ends_as_folder("/bbs/"));
  EXPECT_FALSE(ends_as_folder("C:\\mystic"));
  // Only the very last character counts, so a blank behind the backslash spoils the path.
  EXPECT_FALSE(ends_as_folder("C:\\mystic\\ "));
  EXPECT_FALSE(ends_as_folder(""));
}

}  // namespace
}  // namespace quorvane
