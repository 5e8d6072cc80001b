// quorvane's record of the screens it has written, on files held in memory: what a run
// looks at before it writes anything, where it stops, what it keeps aside on a board of
// an earlier release, and the record it leaves.
#include "bulletins/screen_record.h"

#include <functional>

#include "bulletins/messages.h"
#include "gtest/gtest.h"
#include "platform/platform.h"
#include "platform/text_mode.h"
#include "settings/config.h"
#include "testing/memory_disk.h"

namespace quorvane {
namespace {

const std::string kBoard = std::string("board") + separator();

Settings board_settings(const std::string& lines) {
  Settings settings;
  parse_config_text("Set PATH \"" + kBoard + "\"\n" + lines, settings);
  return settings;
}

std::string screen(const std::string& name) {
  return kBoard + "text" + separator() + name;
}

// The record's bytes as a run writes them, naming these screens.
std::string record_of(const std::vector<std::string>& screens) {
  ScreenRecord record{true, {}};
  for (const std::string& name : screens) record.names.push_back(full_path(screen(name)));
  return to_text_mode(screen_record_text(record));
}

TEST(ScreenRecord, ReadAsWrittenAndRefusedWhereItIsNoneOfQuorvanes) {
  MemoryDisk disk;
  Result<ScreenRecord> none = read_screen_record(disk);
  ASSERT_TRUE(none.ok());
  EXPECT_FALSE(none->stands);
  const ScreenRecord written{true, {"/b/text/a.ans", "/b/text/B.ANS"}};
  ASSERT_TRUE(write_screen_record(disk, written).ok());
  EXPECT_EQ(disk.files[screen_record_file_name()],
            std::string(kScreenRecordHeading) + "\r\n/b/text/a.ans\r\n/b/text/B.ANS\r\n");
  Result<ScreenRecord> read = read_screen_record(disk);
  ASSERT_TRUE(read.ok());
  EXPECT_TRUE(read->stands);
  EXPECT_EQ(read->names, written.names);
  EXPECT_TRUE(read->holds("/b/text/a.ans"));
  // Names as the system compares them.
  EXPECT_EQ(read->holds("/b/text/b.ans"), separator() == '\\');
  const struct {
    const char* what;
    std::function<void(MemoryDisk&)> arrange;
    bool unreadable;
  } bad[] = {
      {"another program's file",
       [](MemoryDisk& disk) { disk.files[screen_record_file_name()] = "a,b\r\n"; },
       false},
      {"a folder",
       [](MemoryDisk& disk) { disk.folders.insert(screen_record_file_name()); }, false},
      {"a file that cannot be read",
       [](MemoryDisk& disk) {
         disk.files[screen_record_file_name()] = "x";
         disk.unopenable.insert(screen_record_file_name());
       },
       true},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.what);
    MemoryDisk bad_disk;
    c.arrange(bad_disk);
    const Result<ScreenRecord> refused = read_screen_record(bad_disk);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message(), screen_record_unusable(c.unreadable).message());
  }
}

// Before anything is written, every screen of an added bulletin that stands is held
// against the record: one that it names goes on, any other stops the run, but for a
// file on a board where an earlier release, which kept no record, has written the
// stock screens, which is kept aside before its bulletin's screen takes its place.
TEST(ScreenRecord, AScreenThatQuorvaneDidNotWriteStopsTheRunOrIsKeptAside) {
  const struct {
    const char* what;
    std::string lines;
    std::function<void(MemoryDisk&)> arrange;
    std::string stop;               // the stop's first words, if any
    std::vector<std::string> kept;  // screens kept aside, and where
  } cases[] = {
      {"nothing stands", "Set ALLTIME \"a.ans\"\n", [](MemoryDisk&) {}, "", {}},
      {"the record names it",
       "Set ALLTIME \"a.ans\"\n",
       [](MemoryDisk& disk) {
         disk.files[screen("a.ans")] = "last night's";
         disk.files[screen_record_file_name()] = record_of({"a.ans"});
       },
       "",
       {}},
      {"the record does not name it",
       "Set ALLTIME \"a.ans\"\n",
       [](MemoryDisk& disk) {
         disk.files[screen("a.ans")] = "the board's";
         disk.files[screen_record_file_name()] = record_of({"topstat1.ans"});
       },
       "Not quorvane's: " + screen("a.ans"),
       {}},
      {"no record, and no stock screen",
       "Set ALLTIME \"a.ans\"\n",
       [](MemoryDisk& disk) { disk.files[screen("a.ans")] = "the board's"; },
       "Not quorvane's: " + screen("a.ans"),
       {}},
      {"no record, a stock screen stands",
       "Set ALLTIME \"a.ans\"\nSet ALLTIME \"b.ans\"\n",
       [](MemoryDisk& disk) {
         disk.files[screen("topstat1.ans")] = "last night's";
         disk.files[screen("a.ans")] = "last night's a";
         disk.files[screen("b.ans")] = "last night's b";
         disk.files[screen("b.ans.quorvane-old")] = "an older copy";
       },
       "",
       {"a.ans>a.ans.quorvane-old", "b.ans>b.ans.quorvane-old1"}},
      // Only a plain file is kept aside.
      {"no record, a stock screen and a folder",
       "Set ALLTIME \"a.ans\"\n",
       [](MemoryDisk& disk) {
         disk.files[screen("topstat1.ans")] = "last night's";
         disk.folders.insert(screen("a.ans"));
       },
       "Not quorvane's: " + screen("a.ans"),
       {}},
      // A twin without its template, and a period bulletin on a day the clock does not
      // tell, write no screen.
      {"a twin whose template is not there",
       "Set ALLTIME \"a.ans\"\n",
       [](MemoryDisk& disk) {
         disk.files[screen_record_file_name()] = record_of({"a.ans"});
         disk.files[screen("a.asc")] = "the board's";
       },
       "",
       {}},
      {"a twin whose template is there",
       "Set ALLTIME \"a.ans\"\n",
       [](MemoryDisk& disk) {
         disk.files[screen_record_file_name()] = record_of({"a.ans"});
         disk.files[in_current_folder("a.asc")] = "$CN1";
         disk.files[screen("a.asc")] = "the board's";
       },
       "Not quorvane's: " + screen("a.asc"),
       {}},
      {"a record that is another program's file",
       "Set ALLTIME \"a.ans\"\n",
       [](MemoryDisk& disk) { disk.files[screen_record_file_name()] = "a,b\r\n"; },
       "Can't use quorvane's record of its screens",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryDisk disk;
    c.arrange(disk);
    const Settings settings = board_settings(c.lines);
    const MemoryDisk before = disk;
    const ScreenLook look = look_at_screens(disk, settings, true);
    const Status stop = screens_stop(look, settings);
    EXPECT_EQ(disk.files, before.files) << "looking changes nothing";
    ASSERT_EQ(stop.ok(), c.stop.empty());
    if (!stop.ok()) {
      EXPECT_EQ(stop.error().message().substr(0, c.stop.size()), c.stop);
      continue;
    }
    const Result<std::vector<std::string>> claimed = claim_screens(disk, look, settings);
    ASSERT_TRUE(claimed.ok());
    ASSERT_EQ(claimed->size(), c.kept.size());
    for (std::size_t i = 0; i < c.kept.size(); ++i) {
      const std::string from = c.kept[i].substr(0, c.kept[i].find('>'));
      const std::string to = c.kept[i].substr(c.kept[i].find('>') + 1);
      EXPECT_EQ(disk.files[screen(to)], before.files.at(screen(from)));
      EXPECT_EQ((*claimed)[i],
                kept_aside_warning(settings.bulletins[i], screen(from), screen(to)));
    }
    // The record names every screen of the run, the stock ones first.
    std::vector<std::string> written = {"topstat1.ans", "topstat2.ans"};
    for (const AddedBulletin& bulletin : settings.bulletins) {
      written.push_back(bulletin.name);
      if (disk.files.count(in_current_folder(bulletin.twin)))
        written.push_back(bulletin.twin);
    }
    const Result<ScreenRecord> after = read_screen_record(disk);
    ASSERT_TRUE(after.ok());
    for (const std::string& name : written)
      EXPECT_TRUE(after->holds(full_path(screen(name)))) << name;
    if (!before.files.count(screen_record_file_name())) {
      EXPECT_EQ(disk.files[screen_record_file_name()], record_of(written));
    }
  }
}

// A period bulletin's screen is looked at only on a day that the clock tells, when the
// run writes it; the record is written only where it lacks a screen of the run, and
// must be, for a run with added bulletins.
TEST(ScreenRecord, WrittenOnlyWhereItLacksAScreenAndNeededForBulletins) {
  const Settings settings = board_settings("Set MONTH \"m.ans\"\n");
  MemoryDisk disk;
  disk.files[screen("m.ans")] = "the board's";
  disk.files[screen_record_file_name()] = record_of({"topstat1.ans", "topstat2.ans"});
  EXPECT_TRUE(screens_stop(look_at_screens(disk, settings, false), settings).ok());
  EXPECT_FALSE(screens_stop(look_at_screens(disk, settings, true), settings).ok());
  // Nothing new: nothing written.
  const ScreenLook stock = look_at_screens(disk, settings, false);
  disk.unwritable.insert(screen_record_file_name());
  EXPECT_TRUE(claim_screens(disk, stock, settings).ok());
  // A new name, and the record cannot be written: the bulletins' screens wait.
  disk.files.erase(screen("m.ans"));
  const ScreenLook month = look_at_screens(disk, settings, true);
  const Result<std::vector<std::string>> claimed = claim_screens(disk, month, settings);
  ASSERT_FALSE(claimed.ok());
  EXPECT_EQ(claimed.error().cause(), Cause::screen_record_not_written);
  // Without added bulletins the record is kept where it can be, and the run goes on.
  const Settings stock_only = board_settings("");
  MemoryDisk plain;
  plain.unwritable.insert(screen_record_file_name());
  EXPECT_TRUE(
      claim_screens(plain, look_at_screens(plain, stock_only, true), stock_only).ok());
}

}  // namespace
}  // namespace quorvane
