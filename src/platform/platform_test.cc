// Names as the system takes them: full paths, names compared as the system compares
// them, names too long for it, and a folder named from the root of the current drive.
#include "platform/platform.h"

#include <filesystem>
#include <string>

#include "gtest/gtest.h"
#include "platform/file_kind.h"

namespace quorvane {
namespace {

const bool kWindows = separator() == '\\';

TEST(Names, AFullPathIsTheCurrentFolderAndTheNameWithoutDots) {
  const std::string here = *current_folder();
  const std::string sep(1, separator());
  EXPECT_EQ(full_path("a"), here + sep + "a");
  EXPECT_EQ(full_path("a" + sep + "." + sep + "b"), here + sep + "a" + sep + "b");
  EXPECT_EQ(full_path("a" + sep + ".." + sep + "b"), here + sep + "b");
  EXPECT_EQ(full_path("a/b"), here + sep + "a" + sep + "b");
  EXPECT_EQ(full_path("a" + sep + sep + "b"), here + sep + "a" + sep + "b");
  EXPECT_EQ(full_path(here + sep + "x"), here + sep + "x");
  if (kWindows) {
    // Windows drops the dots and blanks at a name's end, and a folder named from the
    // root is the current drive's.
    EXPECT_EQ(full_path("x.ans. "), here + sep + "x.ans");
    EXPECT_EQ(full_path("/bbs/text"), here.substr(0, 2) + "\\bbs\\text");
  }
}

TEST(Names, ComparedAsTheSystemComparesThem) {
  EXPECT_TRUE(same_file_name("C:\\Mystic\\Text\\A.ANS", "C:\\Mystic\\Text\\A.ANS"));
  EXPECT_EQ(same_file_name("C:\\Mystic\\Text\\A.ANS", "c:\\mystic\\text\\a.ans"),
            kWindows);
  EXPECT_FALSE(same_file_name("a.ans", "a.asc"));
  // Only A-Z are one in either case: the other letters of the code page are not.
  EXPECT_FALSE(same_file_name("\x84.ans", "\x8E.ans"));
}

TEST(Names, TooLongForTheSystem) {
  EXPECT_TRUE(fits_the_system("x"));
  EXPECT_FALSE(fits_the_system(std::string(kLongestFileName + 1, 'x')));
  // A name of the most characters: on Windows the current folder comes before it, and
  // its full path is longer than 259.
  const std::string sep(1, separator());
  const std::string longest(kLongestFileName, 'x');
  EXPECT_EQ(fits_the_system(longest), !kWindows);
  EXPECT_EQ(fits_the_system("a" + sep + longest), !kWindows);
  // A path of many short names: Windows takes 259 characters of a full path.
  std::string deep;
  for (int i = 0; i < 30; ++i) deep += std::string(9, 'd') + sep;
  EXPECT_EQ(fits_the_system(deep + "x"), !kWindows);
}

// A board's folder named from the root of the current drive, "/bbs/", is that drive's
// folder on Windows, whatever holds the name's first "/" (Wine takes "/bbs" without a
// "\" for one of the host's).
TEST(Names, AFolderFromTheRootOfTheCurrentDrive) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / "quorvane-root-test";
  fs::create_directories(root / "text");
  const fs::path before = fs::current_path();
  fs::current_path(root);
  std::string name = root.string();
  if (kWindows) name = name.substr(2);  // without its drive
  for (char& c : name)
    if (c == '\\') c = '/';
  EXPECT_EQ(file_kind(name + "/text"), FileKind::folder) << name;
  EXPECT_EQ(file_kind(name), FileKind::folder) << name;
  EXPECT_EQ(file_kind(name + "/missing"), FileKind::missing) << name;
  fs::current_path(before);
  fs::remove_all(root);
}

}  // namespace
}  // namespace quorvane
