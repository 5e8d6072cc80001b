// Text-mode files give the Windows runtime's results on every platform, and a file is
// made new or replaced whole.
#include "platform/text_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "gtest/gtest.h"
#include "platform/platform.h"
#include "platform/text_file_impl.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Tests may run at the same time in one folder: each has a file of its own.
std::string scratch_name() {
  return std::string("text_file_test_") +
         testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
}

class TextFileTest : public testing::Test {
 protected:
  void TearDown() override {
    std::error_code error;
    for (const std::string& name : names_beginning(name_)) {
      fs::permissions(name, fs::perms::owner_all, fs::perm_options::add, error);
      fs::remove_all(name, error);
    }
  }
  // The names in the current folder that begin with `start`, sorted.
  static std::vector<std::string> names_beginning(const std::string& start) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("."))
      if (entry.path().filename().string().rfind(start, 0) == 0)
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // What stands at the names of the new files for the test's file.
  std::vector<std::string> new_files() const {
    return names_beginning(name_ + std::string(kNewFileSuffix));
  }
  void write_bytes(const std::string& bytes, const std::string& name = "") {
    std::ofstream out(name.empty() ? name_ : name, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  std::string read_bytes(const std::string& name = "") {
    std::ifstream in(name.empty() ? name_ : name, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  const std::string name_ = scratch_name();
  // A second file of the test's own.
  const std::string other_ = name_ + ".other";
};

struct TextCase {
  std::string file;
  std::string text;
};

TEST_F(TextFileTest, ReadingDeliversTextModeCharacters) {
  const TextCase cases[] = {
      {"", ""},
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\nb\n", "a\nb\n"},
      {"last line", "last line"},
      {"a\rb", "a\rb"},
      {"ends with CR\r", "ends with CR\r"},
      {"a\r\r\nb", "a\r\nb"},
      {"\n\r\n\n", "\n\n\n"},
      {"before\x1a"
       "after\r\n",
       "before"},
      {"\x1a", ""},
      {"CR before the end\r\x1a\n", "CR before the end\r"},
      {std::string("nul\0in\r\n", 8), std::string("nul\0in\n", 7)},
      {"\xdb\xb2\xb1\xb0\x1b[0m", "\xdb\xb2\xb1\xb0\x1b[0m"},
      {std::string(70000, 'x') + "\r\n", std::string(70000, 'x') + "\n"},
  };
  for (const TextCase& c : cases) {
    write_bytes(c.file);
    EXPECT_EQ(read_text_file(name_), c.text) << "file bytes: " << c.file;
    // The conversion the in-memory files use gives what this platform's reading gives.
    EXPECT_EQ(from_text_mode(c.file), c.text) << "file bytes: " << c.file;
  }
}

TEST_F(TextFileTest, WritingTurnsEveryLineEndIntoCrLf) {
  const TextCase cases[] = {
      {"", ""},
      {"a\r\nb", "a\nb"},
      {"a\r\n\r\n", "a\n\n"},
      {"lone\rCR", "lone\rCR"},
      {"a\r\r\n", "a\r\n"},
      {"no line end", "no line end"},
  };
  for (const TextCase& c : cases) {
    fs::remove(name_);
    ASSERT_EQ(create_text_file(name_, c.text), Created::made);
    EXPECT_EQ(read_bytes(), c.file) << "text: " << c.text;
    ASSERT_TRUE(replace_text_file(name_, c.text + "\n"));
    EXPECT_EQ(read_bytes(), c.file + "\r\n") << "text: " << c.text;
    EXPECT_EQ(to_text_mode(c.text), c.file);
  }
}

TEST_F(TextFileTest, ProbingTellsAMissingFileFromOneThatCannotBeOpened) {
  EXPECT_EQ(probe_text_file("text_file_test_no_such_file.txt"), Probe::missing);
  write_bytes("x");
  EXPECT_EQ(probe_text_file(name_), Probe::opened);
  EXPECT_FALSE(read_text_file("text_file_test_no_such_file.txt"));
  // There, but no file to read: not missing.
  fs::create_directory(other_);
  EXPECT_EQ(probe_text_file(other_), Probe::unopenable);
}

TEST_F(TextFileTest, CreatingNeverOpensWhatIsThere) {
  write_bytes("the sysop's own");
  EXPECT_EQ(create_text_file(name_, "default\n"), Created::taken);
  EXPECT_EQ(read_bytes(), "the sysop's own");
  EXPECT_EQ(create_text_file("text_file_test_no_such_folder/file.txt", "x"),
            Created::failed);
  EXPECT_EQ(new_files(), std::vector<std::string>{});
}

TEST_F(TextFileTest, ReplacingLeavesOnlyTheNewFile) {
  write_bytes(std::string(5000, 'o'));
  // Leftovers of runs that were killed, at any of the names: all removed first.
  for (int index : {0, 3, 17}) write_bytes("cut off", new_file_name(name_, index));
  // Names that are none of the run's: the sysop's own.
  for (const char* own : {".bak", "03", "x"})
    write_bytes("the sysop's own", new_file_name(name_, 0) + own);
  ASSERT_TRUE(replace_text_file(name_, "short\n"));
  EXPECT_EQ(read_bytes(), "short\r\n");
  EXPECT_EQ(new_files(), (std::vector<std::string>{new_file_name(name_, 0) + ".bak",
                                                   new_file_name(name_, 0) + "03",
                                                   new_file_name(name_, 0) + "x"}));
  // Nothing to replace yet: the file is made.
  fs::remove(name_);
  ASSERT_TRUE(replace_text_file(name_, "new\n"));
  EXPECT_EQ(read_bytes(), "new\r\n");
  EXPECT_FALSE(replace_text_file("text_file_test_no_such_folder/file.txt", "x"));
}

// A file of the sysop's own, replaced by its bytes: its line ends stay as they were.
TEST_F(TextFileTest, ReplacingByBytesKeepsEveryByte) {
  write_bytes("old\r\n");
  const std::string bytes = std::string("Set A\nSet B\r\nlone\rCR\x1a after\0", 28);
  ASSERT_TRUE(replace_file_bytes(name_, bytes));
  EXPECT_EQ(read_bytes(), bytes);
  EXPECT_FALSE(fs::exists(new_file_name(name_, 0)));
}

TEST_F(TextFileTest, ANameWithANulByteIsNoFile) {
  // Cut at the NUL, the name would be that of this existing file.
  write_bytes("the sysop's own");
  const std::string cut = name_ + std::string("\0.other", 7);
  EXPECT_EQ(probe_text_file(cut), Probe::unopenable);
  EXPECT_FALSE(read_text_file(cut));
  EXPECT_EQ(create_text_file(cut, "x\n"), Created::failed);
  EXPECT_FALSE(replace_text_file(cut, "x\n"));
  EXPECT_EQ(read_bytes(), "the sysop's own");
  EXPECT_FALSE(fs::exists(new_file_name(name_, 0)));
  // Nor is a file made at a free name.
  EXPECT_EQ(create_text_file(other_ + std::string("\0x", 2), "x\n"), Created::failed);
  EXPECT_FALSE(replace_text_file(other_ + std::string("\0x", 2), "x\n"));
  EXPECT_FALSE(fs::exists(other_));
}

TEST_F(TextFileTest, OnlyARegularFileIsRead) {
  std::vector<std::string> names = {name_};
  fs::create_directory(name_);
#ifdef _WIN32
  names.push_back("NUL");
#else
  names.push_back("/dev/null");
  ASSERT_EQ(mkfifo(other_.c_str(), 0644), 0);
  names.push_back(other_);
#endif
  for (const std::string& name : names) {
    EXPECT_EQ(probe_text_file(name), Probe::unopenable) << name;
    EXPECT_FALSE(read_text_file(name)) << name;
  }
}

TEST_F(TextFileTest, AFolderAtTheNameIsNotReplaced) {
  fs::create_directory(name_);
  write_bytes("kept", name_ + "/inside.txt");
  EXPECT_FALSE(replace_text_file(name_, "x\n"));
  EXPECT_EQ(read_bytes(name_ + "/inside.txt"), "kept");
  fs::remove(name_ + "/inside.txt");
  EXPECT_FALSE(fs::exists(new_file_name(name_, 0)));
}

TEST_F(TextFileTest, WhatStandsAtTheNameItself) {
  EXPECT_EQ(at_name(name_), AtName::nothing);
  write_bytes("a file");
  EXPECT_EQ(at_name(name_), AtName::file);
  fs::create_directory(other_);
  EXPECT_EQ(at_name(other_), AtName::folder);
  EXPECT_EQ(at_name(std::string("a\0b", 3)), AtName::nothing);
#ifndef _WIN32
  const std::string link = name_ + ".link", dangling = name_ + ".dangling";
  fs::create_symlink(fs::absolute(name_), link);
  fs::create_symlink(fs::absolute(name_ + ".gone"), dangling);
  EXPECT_EQ(at_name(link), AtName::link);
  EXPECT_EQ(at_name(dangling), AtName::link);
  const std::string pipe = name_ + ".pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  EXPECT_EQ(at_name(pipe), AtName::other);
#endif
}

TEST_F(TextFileTest, MovingAsideTakesTheNameOverWhatStandsThere) {
  write_bytes("bad history");
  write_bytes("older", other_);
  ASSERT_TRUE(move_aside(name_, other_));
  EXPECT_EQ(at_name(name_), AtName::nothing);
  EXPECT_EQ(read_bytes(other_), "bad history");
  // A folder goes whole; nothing is moved into a folder.
  const std::string folder = name_ + ".folder";
  fs::create_directory(folder);
  write_bytes("inside", folder + "/inside.txt");
  EXPECT_FALSE(move_aside(other_, folder));
  EXPECT_EQ(read_bytes(other_), "bad history");
  ASSERT_TRUE(move_aside(folder, name_));
  EXPECT_EQ(read_bytes(name_ + "/inside.txt"), "inside");
  // A folder over a file: the file goes.
  ASSERT_TRUE(move_aside(name_, other_));
  EXPECT_EQ(read_bytes(other_ + "/inside.txt"), "inside");
  EXPECT_FALSE(move_aside(name_ + ".gone", other_));
  EXPECT_EQ(read_bytes(other_ + "/inside.txt"), "inside");
}

#ifndef _WIN32
TEST_F(TextFileTest, MovingAsideMovesLinksThemselves) {
  const std::string target = name_ + ".target", link = name_ + ".link";
  write_bytes("the sysop's own", target);
  // A link at the new name is replaced, not written through.
  fs::create_symlink(fs::absolute(target), other_);
  write_bytes("bad history");
  ASSERT_TRUE(move_aside(name_, other_));
  EXPECT_EQ(at_name(other_), AtName::file);
  EXPECT_EQ(read_bytes(target), "the sysop's own");
  // A link at the old name goes itself.
  fs::create_symlink(fs::absolute(target), link);
  ASSERT_TRUE(move_aside(link, other_));
  EXPECT_EQ(at_name(other_), AtName::link);
  EXPECT_EQ(at_name(link), AtName::nothing);
  EXPECT_EQ(read_bytes(target), "the sysop's own");
}
#endif

TEST_F(TextFileTest, AReadOnlyFileIsKeptUnlessTheRunMayWriteIt) {
  write_bytes("old");
  fs::permissions(name_,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
#ifdef _WIN32
  const bool may_write = false;  // the read-only attribute
#else
  const bool may_write = geteuid() == 0;
#endif
  EXPECT_EQ(replace_text_file(name_, "new\n").ok(), may_write);
  EXPECT_EQ(read_bytes(), may_write ? "new\r\n" : "old");
  EXPECT_FALSE(fs::exists(new_file_name(name_, 0)));
}

TEST_F(TextFileTest, TheNewFileTakesTheFirstFreeName) {
  write_bytes("old");
  // Folders are no leftovers that may be removed, on any platform; the names never run
  // out.
  constexpr int kTaken = 25;
  for (int index = 0; index < kTaken; ++index)
    fs::create_directory(new_file_name(name_, index));
  ASSERT_TRUE(replace_text_file(name_, "new\n"));
  EXPECT_EQ(read_bytes(), "new\r\n");
  EXPECT_FALSE(fs::exists(new_file_name(name_, kTaken)));
  for (int index = 0; index < kTaken; ++index)
    EXPECT_TRUE(fs::is_directory(new_file_name(name_, index)));
  // Each name is one of its own: with all before it taken, that one is used.
  for (int free : {0, 1, 9, 10, 11}) {
    SCOPED_TRACE("free: " + new_file_name(name_, free));
    fs::remove(new_file_name(name_, free));
    ASSERT_TRUE(replace_text_file(name_, "newest\n"));
    EXPECT_EQ(read_bytes(), "newest\r\n");
    fs::create_directory(new_file_name(name_, free));
  }
  EXPECT_EQ(new_files().size(), static_cast<std::size_t>(kTaken));
}

#ifdef _WIN32
// Closes the file given after a third of a second.
DWORD WINAPI close_later(void* file) {
  Sleep(300);
  std::fclose(static_cast<std::FILE*>(file));
  return 0;
}

// Another run reading config.cfg the moment after it is made opens the same file as its
// first name, without leave to delete: the first name goes once that run lets go.
TEST_F(TextFileTest, TheFirstNameGoesOnceAReaderLetsGo) {
  write_bytes("made\n", other_);
  std::FILE* reader = std::fopen(other_.c_str(), "r");
  ASSERT_NE(reader, nullptr);
  const HANDLE closer = CreateThread(nullptr, 0, close_later, reader, 0, nullptr);
  ASSERT_NE(closer, nullptr);
  EXPECT_EQ(text_file_impl::move_to_free_name(other_, name_),
            text_file_impl::FreeMove::done);
  WaitForSingleObject(closer, INFINITE);
  CloseHandle(closer);
  EXPECT_FALSE(fs::exists(other_));
  EXPECT_EQ(read_bytes(), "made\n");
}
#endif

// A new file that another run is writing at this moment is held by that run (POSIX:
// its lock; Windows: the handle it was made with): it is no leftover, and is left as it
// is for the next name.
TEST_F(TextFileTest, ANewFileAnotherRunHoldsIsNoLeftover) {
  write_bytes("old");
  write_bytes("another run's", new_file_name(name_, 0));
#ifdef _WIN32
  const HANDLE held = CreateFileA(new_file_name(name_, 0).c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  auto let_go = [&] { CloseHandle(held); };
#else
  const int held = open(new_file_name(name_, 0).c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  auto let_go = [&] { close(held); };
#endif
  ASSERT_TRUE(replace_text_file(name_, "new\n"));
  EXPECT_EQ(read_bytes(), "new\r\n");
  EXPECT_EQ(read_bytes(new_file_name(name_, 0)), "another run's");
  EXPECT_FALSE(fs::exists(new_file_name(name_, 1)));
  // The same for a file being made: the other run's config.cfg is whole when it takes
  // the name, and is read.
  EXPECT_EQ(create_text_file(other_, "made\n"), Created::made);
  EXPECT_EQ(read_bytes(other_), "made\r\n");
  let_go();
  ASSERT_TRUE(replace_text_file(name_, "newer\n"));
  EXPECT_FALSE(fs::exists(new_file_name(name_, 0))) << "a leftover once it is let go";
}

// A run's own new file, written and closed, is still its own until it is moved into
// place: no other run takes it for a leftover. Once the run lets go, it is one.
TEST_F(TextFileTest, ARunHoldsItsNewFileUntilItLetsGo) {
  {
    text_file_impl::NewFileClaim claim;
    std::FILE* file = text_file_impl::create_exclusive(other_, &claim);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(text_file_impl::put_text(file, "half a screen"));
    std::fclose(file);
    EXPECT_FALSE(text_file_impl::remove_leftover(other_));
    EXPECT_TRUE(fs::exists(other_));
  }
  EXPECT_TRUE(text_file_impl::remove_leftover(other_));
  EXPECT_FALSE(fs::exists(other_));
}

#ifndef _WIN32
TEST_F(TextFileTest, CreatingAtALinkFailsAndLeavesNothing) {
  fs::create_symlink(fs::absolute(other_), name_);
  EXPECT_EQ(create_text_file(name_, "default\n"), Created::failed);
  EXPECT_FALSE(fs::exists(other_));
  EXPECT_EQ(new_files(), std::vector<std::string>{});
}
#endif

#ifndef _WIN32
TEST_F(TextFileTest, RemovingALeftoverLinkLeavesWhatItPointsTo) {
  write_bytes("the sysop's own", other_);
  fs::create_symlink(fs::absolute(other_), new_file_name(name_, 0));
  ASSERT_TRUE(replace_text_file(name_, "new\n"));
  EXPECT_EQ(read_bytes(), "new\r\n");
  EXPECT_EQ(read_bytes(other_), "the sysop's own");
  EXPECT_FALSE(fs::exists(fs::symlink_status(new_file_name(name_, 0))));
}

TEST_F(TextFileTest, ALinkPassesNoModeOnToTheNewFile) {
  write_bytes("the sysop's own", other_);
  fs::permissions(other_, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(fs::absolute(other_), name_);
  const mode_t mask = umask(022);
  const bool replaced = replace_text_file(name_, "new\n").ok();
  umask(mask);
  ASSERT_TRUE(replaced);
  struct stat info {};
  ASSERT_EQ(lstat(name_.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, 0644u);
  EXPECT_EQ(read_bytes(other_), "the sysop's own");
}
#endif

// What replace_outlook foresees is what replacing then does, for each thing that may
// stand at a screen's name.
TEST_F(TextFileTest, TheOutlookForeseesTheReplacing) {
  struct {
    const char* name;
    void (*make)(const std::string& at, const std::string& other);
    ReplaceOutlook::At at;
  } cases[] = {
      {"nothing", [](const std::string&, const std::string&) {},
       ReplaceOutlook::At::nothing},
      {"a file",
       [](const std::string& at, const std::string&) { std::ofstream(at) << "old"; },
       ReplaceOutlook::At::file},
      {"a folder",
       [](const std::string& at, const std::string&) { fs::create_directory(at); },
       ReplaceOutlook::At::folder},
      {"a hard link",
       [](const std::string& at, const std::string& other) {
         std::ofstream(other) << "the sysop's own";
         fs::create_hard_link(other, at);
       },
       ReplaceOutlook::At::file},
#ifndef _WIN32
      {"a FIFO",
       [](const std::string& at, const std::string&) {
         ASSERT_EQ(mkfifo(at.c_str(), 0666), 0);
       },
       ReplaceOutlook::At::other},
      {"a link to a folder",
       [](const std::string& at, const std::string& other) {
         fs::create_directory(other);
         fs::create_directory_symlink(fs::absolute(other), at);
       },
       ReplaceOutlook::At::other},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(name_, other_);
    const ReplaceOutlook outlook = replace_outlook(name_);
    EXPECT_EQ(outlook.at, c.at);
    EXPECT_FALSE(outlook.no_new_file);
    EXPECT_EQ(replace_text_file(name_, "new\n").ok(),
              replace_way(outlook) != ReplaceWay::none);
    EXPECT_FALSE(fs::exists(new_file_name(name_, 0))) << "the outlook makes no file";
    std::error_code error;
    fs::remove_all(name_, error);
    fs::remove_all(other_, error);
  }
  // The way of each outlook, as replacing takes its steps.
  using At = ReplaceOutlook::At;
  const struct {
    ReplaceOutlook outlook;
    ReplaceWay way;
  } ways[] = {
      {{}, ReplaceWay::moved},
      {{.at = At::file}, ReplaceWay::moved},
      {{.at = At::other}, ReplaceWay::moved},
      {{.at = At::folder, .replaceable = false}, ReplaceWay::none},
      {{.at = At::other, .replaceable = false}, ReplaceWay::none},
      {{.at = At::file, .read_only = true, .in_place = true}, ReplaceWay::none},
      {{.at = At::file, .read_only_disk = true, .in_place = true}, ReplaceWay::none},
      {{.at = At::file, .no_new_file = true, .in_place = true}, ReplaceWay::in_place},
      {{.at = At::other, .no_new_file = true}, ReplaceWay::none},
      {{.no_new_file = true}, ReplaceWay::none},
      {{.at = At::file, .move_refused = true, .in_place = true}, ReplaceWay::in_place},
      {{.at = At::other, .move_refused = true}, ReplaceWay::none},
      {{.at = At::file, .group_lost = true, .in_place = true}, ReplaceWay::in_place},
      {{.at = At::file, .group_lost = true}, ReplaceWay::none},
      {{.at = At::file, .held_open = true, .in_place = true}, ReplaceWay::in_place},
      {{.at = At::file, .held_open = true}, ReplaceWay::none},
      {{.at = At::file, .long_name = true, .in_place = true}, ReplaceWay::none},
      {{.long_name = true}, ReplaceWay::none},
  };
  for (const auto& w : ways) EXPECT_EQ(replace_way(w.outlook), w.way);
}

// Where a screen must be written as it stands, only a regular file of one name, reached
// through no link, is opened, and nothing is changed; what stands there instead is told.
TEST_F(TextFileTest, InPlaceOnlyAPlainFileOfOneName) {
  write_bytes("the sysop's own", other_);
  struct {
    const char* name;
    void (*make)(const std::string& at, const std::string& other);
    WriteStop stop;
  } cases[] = {
      {"a hard link",
       [](const std::string& at, const std::string& other) {
         fs::create_hard_link(other, at);
       },
       WriteStop::second_name},
      {"a folder",
       [](const std::string& at, const std::string&) { fs::create_directory(at); },
       WriteStop::not_plain},
      {"nothing", [](const std::string&, const std::string&) {},
       WriteStop::nothing_there},
#ifndef _WIN32
      {"a link",
       [](const std::string& at, const std::string& other) {
         fs::create_symlink(fs::absolute(other), at);
       },
       WriteStop::link},
      {"a FIFO",
       [](const std::string& at, const std::string&) {
         ASSERT_EQ(mkfifo(at.c_str(), 0666), 0);
       },
       WriteStop::not_plain},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(name_, other_);
    text_file_impl::InPlaceFile file;
    EXPECT_EQ(text_file_impl::open_in_place(name_, {}, &file).stop, c.stop);
    EXPECT_EQ(read_bytes(other_), "the sysop's own");
    std::error_code error;
    fs::remove(name_, error);
  }
  EXPECT_FALSE(fs::exists(name_)) << "nothing is made";
  write_bytes("a longer old text");
  {
    text_file_impl::InPlaceFile file;
    ASSERT_TRUE(text_file_impl::open_in_place(name_, {}, &file).ok());
    EXPECT_EQ(file.size(), 17u);
    EXPECT_EQ(read_bytes(), "a longer old text") << "opened as it is";
    EXPECT_TRUE(file.write_at(17, "!") && file.write_at(0, "new") && file.cut_at(5));
  }
  EXPECT_EQ(read_bytes(), "newon");
  // Nor is a file that is one of the others that the run keeps apart: it is named.
  text_file_impl::InPlaceFile file;
  const Written own = text_file_impl::open_in_place(name_, {other_, name_}, &file);
  EXPECT_EQ(own.stop, WriteStop::own_file);
  EXPECT_EQ(own.own_file, name_);
}

}  // namespace
}  // namespace quorvane
