// Nights of period lists in memory, each on the day a set clock tells: a kind that
// config.cfg leaves out for a night (misspelt, in the wrong case) kept with its counts,
// one left out for longer than its period and a day dropped; histories of another
// board, of a board whose users are mostly gone, taken at another folder, with names
// that no run writes, missing with and without the period screens, held open or too
// big; and bad histories that cannot be set aside, left byte for byte.
#include "history/night.h"

#include <string>
#include <vector>

#include "board/files.h"
#include "gtest/gtest.h"
#include "history/history_file.h"
#include "history/period_settings.h"
#include "history/period_standings.h"
#include "platform/platform.h"
#include "settings/config.h"
#include "testing/calls_text.h"
#include "testing/memory_disk.h"
#include "testing/print_date.h"
#include "testing/set_clock.h"

namespace quorvane {
namespace {

// Plays whole nights on a disk in memory and checks what is said, which screens are made and what
// is left on the disk. A table row gives the board's callers and config lines; Nights::night reads
// history.dat, lets period_night judge it, puts each screen into words, and writes the next
// history for the following night to find. Nights within one Nights object therefore depend on
// their order, while a fresh object is an empty machine. The first test follows kinds left out for
// a night over several nights, and the other two vary what stands at history.dat before a single
// judgement.
struct Caller {
  std::string name;
  int32_t calls = 0;
};
using Board = std::vector<Caller>;

BoardRecords records_of(const Board& board) {
  BoardRecords records;
  // A caller's place in the vector becomes the record's position, and history_of numbers its users
  // the same way, so the two can be matched by position as well as by name. Only the call counter
  // is filled; the others stay 0.
  for (std::size_t i = 0; i < board.size(); ++i)
    records.add(static_cast<uint32_t>(i), board[i].name, {0, 0, 0, 0, board[i].calls, 0},
                true);
  return records;
}

// What a night said and showed: each period bulletin as "topweek.ans 2027-03-01 to
// 2027-03-04: Ann:4", in the order of its lines; none where the period screens stay.
struct Shown {
  std::vector<std::string> said;
  std::vector<std::string> screens;
  // Stays false when the night gives no run, when the run has no next history, or when the write
  // fails.
  bool written = false;
};

// Built with the platform's own separator, so the expected folders hold on Windows and elsewhere.
const std::string kPath = std::string("board") + separator();

// config.cfg's lines of a night, with dates as YYYY-MM-DD.
std::string config(const std::string& lines) {
  // DATES is set so that the days in the screens can be compared as YYYY-MM-DD.
  return "Set PATH \"" + kPath + "\"\nSet DATES \"YYYY-MM-DD\"\n" + lines;
}

constexpr char kWeekAndMonth[] = "Set WEEK \"topweek.ans\"\nSet MONTH \"topmonth.ans\"\n";

// The period part of a run, as the run makes it: history.dat read and judged, the kinds
// taken on, the period screens made (each marked in the text folder) and history.dat
// written.
class Nights {
 public:
  // Kept from night to night: the history.dat and screens of one night are what the next one
  // meets.
  MemoryDisk disk;
  // Tells no day until night() sets one.
  SetClock clock{std::nullopt};

  Shown night(const Date& day, const std::string& lines, const Board& board,
              const std::string& path = kPath) {
    // Must come before clock.today() is dereferenced below, since the clock starts without a day.
    clock.set(day);
    Settings settings;
    parse_config_text(config(lines), settings);
    // Set after the parse so that the `path` argument wins over the PATH line in config(); this is
    // how a case can place the board in another folder.
    settings.path = path;
    PeriodNight night = period_night(disk, read_stored_history(disk), records_of(board),
                                     settings, *clock.today(), NightLook::run);
    Shown shown{night.lines, {}, false};
    // A night that leaves history.dat alone returns here, before any screen is marked or history
    // written, so `screens` stays empty and the disk is untouched.
    if (!night.run) return shown;
    for (const AddedBulletin& bulletin : settings.bulletins) {
      const std::optional<PeriodKind> kind = period_kind_of(bulletin.kind);
      if (!kind) continue;
      // The dereference relies on the run holding each kind that a bulletin shows, which
      // period_night arranges by passing period_kinds_in_use to run_periods.
      const BulletinContent content = period_bulletin_content(
          *night.run->of(*kind), shows_last_period(bulletin.kind), "", settings);
      // A last period that has not yet been finished has empty days, which gives "toplast.ans  to
      // :" with two spaces.
      std::string screen =
          bulletin.name + " " + content.begin + " to " + content.end + ":";
      // The space is added only before callers, so a list without any ends at the colon.
      if (const std::string callers = calls_text(content.standings); !callers.empty())
        screen += " " + callers;
      shown.screens.push_back(screen);
      // Marks the bulletin's first screen on the disk, where a later night would find it if
      // history.dat were missing.
      disk.files[screen_file_name(bulletin_screens(bulletin)[0], settings)] = screen;
    }
    // old_kept goes from the judgement to the write, as only the judgement knows whether a good
    // history.dat stands.
    if (night.run->next)
      shown.written = write_stored_history(disk, *night.run->next, night.old_kept).ok();
    return shown;
  }
};

struct Night {
  Date day;
  std::string lines;  // config.cfg's period lines
  Board board;
  std::vector<std::string> said;
  // Empty means that the screens are not compared, not that none are expected.
  std::vector<std::string> screens;
};

struct NightsCase {
  const char* what;
  // Played in order on one disk, so each night builds on the ones before it.
  std::vector<Night> nights;
};

// The lines that a night says, as the history's messages word them.
std::vector<std::string> first() {
  return {first_history_notice()};
}

// Counts are today's calls less those at the baseline. In the first case Ann has 10 on the 1st and
// 14 on the 4th, so the week shows 4 although no line showed it on the 3rd; Bob is new and counts
// from 0. In the second, the roll on the 9th closes the old week with 15 - 10 = 5, while the
// month, begun at 12 on the 8th, shows 3. A week is held for fourteen days after it was last
// shown; a month shown on 2027-04-01 is held until 2027-06-01.
const NightsCase kLeftOut[] = {
    {"the week misspelt for one night: kept, and counted on from its baseline",
     {{{2027, 3, 1},
       kWeekAndMonth,
       {{"Ann", 10}},
       first(),
       {"topweek.ans 2027-03-01 to 2027-03-01:",
        "topmonth.ans 2027-03-01 to 2027-03-01:"}},
      {{2027, 3, 3},
       "Set WEK \"topweek.ans\"\nSet MONTH \"topmonth.ans\"\n",
       {{"Ann", 13}},
       {held_kind_warning(PeriodKind::week, {2027, 3, 15})},
       {"topmonth.ans 2027-03-01 to 2027-03-03: Ann:3"}},
      {{2027, 3, 4},
       kWeekAndMonth,
       {{"Ann", 14}, {"Bob", 1}},
       {},
       {"topweek.ans 2027-03-01 to 2027-03-04: Ann:4 Bob:1",
        "topmonth.ans 2027-03-01 to 2027-03-04: Ann:4 Bob:1"}}}},
    {"the week left out across its end: the night that shows it again rolls it over",
     {{{2027, 3, 5},
       "Set WEEK \"topweek.ans\"\nSet LASTWEEK \"toplast.ans\"\n",
       {{"Ann", 10}},
       first(),
       {"topweek.ans 2027-03-05 to 2027-03-05:", "toplast.ans  to :"}},
      {{2027, 3, 8},
       "Set MONTH \"topmonth.ans\"\n",
       {{"Ann", 12}},
       {held_kind_warning(PeriodKind::week, {2027, 3, 19})},
       {"topmonth.ans 2027-03-08 to 2027-03-08:"}},
      {{2027, 3, 9},
       "Set WEEK \"topweek.ans\"\nSet LASTWEEK \"toplast.ans\"\nSet MONTH "
       "\"topmonth.ans\"\n",
       {{"Ann", 15}},
       {},
       {"topweek.ans 2027-03-09 to 2027-03-09:",
        "toplast.ans 2027-03-05 to 2027-03-08: Ann:5",
        "topmonth.ans 2027-03-08 to 2027-03-09: Ann:3"}}}},
    {"the week left out for its period and a day more: kept on the fourteenth day, "
     "dropped on the fifteenth, then started anew",
     {{{2027, 3, 1}, kWeekAndMonth, {{"Ann", 10}}, first(), {}},
      {{2027, 3, 15},
       "Set MONTH \"topmonth.ans\"\n",
       {{"Ann", 20}},
       {held_kind_warning(PeriodKind::week, {2027, 3, 15})},
       {"topmonth.ans 2027-03-01 to 2027-03-15: Ann:10"}},
      {{2027, 3, 16},
       "Set MONTH \"topmonth.ans\"\n",
       {{"Ann", 21}},
       {dropped_kind_warning(PeriodKind::week, {2027, 3, 1})},
       {"topmonth.ans 2027-03-01 to 2027-03-16: Ann:11"}},
      {{2027, 3, 17},
       kWeekAndMonth,
       {{"Ann", 25}},
       {},
       {"topweek.ans 2027-03-17 to 2027-03-17:",
        "topmonth.ans 2027-03-01 to 2027-03-17: Ann:15"}}}},
    {"MONTH and LASTMONTH in the wrong case for a night after the month's end: last "
     "month's winners stay",
     {{{2027, 3, 28},
       "Set MONTH \"topmonth.ans\"\nSet LASTMONTH \"toplast.ans\"\n",
       {{"Ann", 10}, {"Bob", 5}},
       first(),
       {}},
      {{2027, 4, 1},
       "Set MONTH \"topmonth.ans\"\nSet LASTMONTH \"toplast.ans\"\n",
       {{"Ann", 20}, {"Bob", 6}},
       {},
       {"topmonth.ans 2027-04-01 to 2027-04-01:",
        "toplast.ans 2027-03-28 to 2027-03-31: Ann:10 Bob:1"}},
      {{2027, 4, 5},
       "Set month \"topmonth.ans\"\nSet lastmonth \"toplast.ans\"\nSet WEEK "
       "\"topweek.ans\"\n",
       {{"Ann", 22}, {"Bob", 6}},
       {held_kind_warning(PeriodKind::month, {2027, 6, 1})},
       {"topweek.ans 2027-04-05 to 2027-04-05:"}},
      {{2027, 4, 6},
       "Set MONTH \"topmonth.ans\"\nSet LASTMONTH \"toplast.ans\"\n",
       {{"Ann", 23}, {"Bob", 9}},
       {held_kind_warning(PeriodKind::week, {2027, 4, 19})},
       {"topmonth.ans 2027-04-01 to 2027-04-06: Ann:3 Bob:3",
        "toplast.ans 2027-03-28 to 2027-03-31: Ann:10 Bob:1"}}}},
};

TEST(Nights, AKindLeftOutIsKeptWithItsCounts) {
  for (const NightsCase& c : kLeftOut) {
    SCOPED_TRACE(c.what);
    // Made once for each case and outside the inner loop, so the nights of a case share a disk and
    // the cases do not.
    Nights nights;
    for (const Night& night : c.nights) {
      SCOPED_TRACE(::testing::Message() << "the night of " << night.day);
      const Shown shown = nights.night(night.day, night.lines, night.board);
      EXPECT_EQ(shown.said, night.said);
      if (!night.screens.empty()) {
        EXPECT_EQ(shown.screens, night.screens);
      }
      // Holds on nights with a held or dropped kind too: the history written then is what carries
      // a held kind's counts to the next night.
      EXPECT_TRUE(shown.written);
    }
  }
}

// A history of Ann, Bob, Cy and Di, taken at `board` (none: by the first release).
std::string history_of(const std::vector<std::string>& names,
                       std::optional<std::string> board = kPath,
                       const std::string& kept_name = "Ann") {
  // Builds the bytes of a history.dat as a run would leave it, so that the tests go through the
  // real reading and judging.
  History history;
  history.board = std::move(board);
  std::vector<Counters> baseline;
  for (std::size_t i = 0; i < names.size(); ++i) {
    history.users.add(names[i], static_cast<uint32_t>(i));
    // Each user starts from 10 calls, so a caller with 12 tonight shows as 2 and one with 10 is
    // not listed.
    baseline.push_back({0, 0, 0, 0, 10, 0});
  }
  BoardStandings standings;
  // The winner of the finished February, shown as "Ann:4" by LASTMONTH. `kept_name` lets a case
  // plant a name with control bytes or a "|" here while the followed users stay ordinary.
  standings.places[static_cast<std::size_t>(RankingKey::calls)][0] = {kept_name, 4, 0};
  // March contains the night of 2027-03-11 that the tests play, so the month goes on from its
  // baseline and does not roll over.
  history.periods.push_back(
      {PeriodKind::month,
       {{2027, 3, 1}, {2027, 3, 31}},
       {2027, 3, 1},
       baseline,
       FinishedPeriod{{2027, 2, 1}, {2027, 2, 28}, kept_standings(standings)},
       {2027, 3, 10}});
  return history_bytes(history);
}

// With four users the limit can be met exactly: 2 gone is half and still this board's, 3 gone is
// another board's.
const std::vector<std::string> kFour = {"Ann", "Bob", "Cy", "Di"};
constexpr char kMonthAndLast[] =
    "Set MONTH \"topmonth.ans\"\nSet LASTMONTH \"toplast.ans\"\n";

TEST(Nights, WhatStandsAtHistoryDat) {
  Settings board_folder;
  board_folder.path = kPath;
  // Taken from the same function that the program uses, so a planted screen lies where
  // period_screen_standing looks.
  const std::string text = text_folder_name(board_folder) + separator();
  const struct {
    const char* what;
    std::string history;  // history.dat's bytes; empty: none
    Board board;
    std::string path = kPath;
    std::vector<std::string> screens = {};  // in the text folder already
    std::vector<std::string> said = {};
    // What the month's bulletins show; none: they are left as they stand.
    std::vector<std::string> shown = {};
    // Whether history.bad must hold the planted bytes afterwards; otherwise no history.bad may
    // exist.
    bool set_aside = false;
  } cases[] = {
      {"a history of this board's",
       history_of(kFour),
       {{"Ann", 12}, {"Bob", 10}, {"Cy", 10}, {"Di", 11}},
       kPath,
       {},
       {},
       {"topmonth.ans 2027-03-01 to 2027-03-11: Ann:2 Di:1",
        "toplast.ans 2027-02-01 to 2027-02-28: Ann:4"}},
      {"half of its users gone: the board's own",
       history_of(kFour),
       {{"Ann", 12}, {"Bob", 10}},
       kPath,
       {},
       {},
       {"topmonth.ans 2027-03-01 to 2027-03-11: Ann:2",
        "toplast.ans 2027-02-01 to 2027-02-28: Ann:4"}},
      {"a renamed user is the board's own",
       history_of(kFour),
       {{"Ann", 12}, {"Robert", 10}, {"Cy", 11}, {"Di", 10}},
       kPath,
       {},
       {},
       {"topmonth.ans 2027-03-01 to 2027-03-11: Ann:2 Cy:1",
        "toplast.ans 2027-02-01 to 2027-02-28: Ann:4"}},
      // Another board's records stand at the same positions, and their names are not
      // taken for renames.
      {"most of its users gone: another board's",
       history_of(kFour),
       {{"Ann", 40}, {"Eve", 900}, {"Fay", 30}},
       kPath,
       {},
       {bad_history_warning({BadHistory::another_board, 3, 4}, AsideStop::none)},
       {"topmonth.ans 2027-03-11 to 2027-03-11:", "toplast.ans  to :"},
       true},
      {"another board's, taken at another folder",
       history_of(kFour, std::string("other") + separator()),
       {{"Eve", 900}, {"Fay", 4215}},
       kPath,
       {},
       {bad_history_warning(
           {BadHistory::another_board, 4, 4, std::string("other") + separator()},
           AsideStop::none)},
       {"topmonth.ans 2027-03-11 to 2027-03-11:", "toplast.ans  to :"},
       true},
      {"this board's, taken at another folder: it goes on, told",
       history_of(kFour, std::string("old") + separator()),
       {{"Ann", 12}, {"Bob", 10}, {"Cy", 10}, {"Di", 10}},
       kPath,
       {},
       {moved_board_warning(std::string("old") + separator(), kPath)},
       {"topmonth.ans 2027-03-01 to 2027-03-11: Ann:2",
        "toplast.ans 2027-02-01 to 2027-02-28: Ann:4"}},
      {"the first release's, which kept no folder",
       history_of(kFour, std::nullopt),
       {{"Ann", 12}, {"Bob", 10}, {"Cy", 10}, {"Di", 10}},
       kPath,
       {},
       {},
       {"topmonth.ans 2027-03-01 to 2027-03-11: Ann:2",
        "toplast.ans 2027-02-01 to 2027-02-28: Ann:4"}},
      {"a kept name with ESC and a code",
       history_of(kFour, kPath, "\x1b[2J|08Ann"),
       {{"Ann", 12}},
       kPath,
       {},
       {bad_history_warning({BadHistory::strange_names}, AsideStop::none)},
       {"topmonth.ans 2027-03-11 to 2027-03-11:", "toplast.ans  to :"},
       true},
      {"a kept name with BEL and CR LF",
       history_of(kFour, kPath, "A\a\r\nB"),
       {{"Ann", 12}},
       kPath,
       {},
       {bad_history_warning({BadHistory::strange_names}, AsideStop::none)},
       {"topmonth.ans 2027-03-11 to 2027-03-11:", "toplast.ans  to :"},
       true},
      {"missing, with a period screen in text\\",
       "",
       {{"Ann", 12}},
       kPath,
       {"toplast.ans"},
       {missing_history_warning(std::string("text") + separator() + "toplast.ans")},
       {"topmonth.ans 2027-03-11 to 2027-03-11:", "toplast.ans  to :"}},
      {"missing, with the stock screens alone in text\\: the first run",
       "",
       {{"Ann", 12}},
       kPath,
       {"topstat1.ans", "topstat2.ans"},
       first(),
       {"topmonth.ans 2027-03-11 to 2027-03-11:", "toplast.ans  to :"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Nights nights;
    MemoryDisk& disk = nights.disk;
    // An empty string plants no file at all, which is the missing history and not an empty one.
    if (!c.history.empty()) disk.files[history_file_name()] = c.history;
    // Only that something stands at the name matters to the judgement, so any content will do.
    for (const std::string& screen : c.screens) disk.files[text + screen] = "old";
    const Shown shown = nights.night({2027, 3, 11}, kMonthAndLast, c.board, c.path);
    EXPECT_EQ(shown.said, c.said);
    EXPECT_EQ(shown.screens, c.shown);
    // A bad or missing history does not stop the write: once the bad file is set aside, the night
    // starts a new one.
    EXPECT_TRUE(shown.written);
    if (c.set_aside) {
      // Compared byte for byte, so the bad file must have been kept whole.
      EXPECT_EQ(disk.files.at(bad_history_file_name()), c.history);
    } else {
      EXPECT_EQ(disk.files.count(bad_history_file_name()), 0u);
    }
    // The history written is this board's, at config.cfg's folder.
    const StoredHistory next = read_stored_history(disk);
    // ASSERT and not EXPECT, because the next line dereferences the history.
    ASSERT_TRUE(next.history);
    EXPECT_EQ(next.history->board, c.path);
    // The next night goes on from it without a word.
    EXPECT_EQ(nights.night({2027, 3, 12}, kMonthAndLast, c.board, c.path).said,
              std::vector<std::string>{});
  }
}

// A history.dat that cannot be read tonight, or a bad one that cannot be kept as
// history.bad: history.dat stays byte for byte, no period screen is made and nothing is
// written; the night says why.
TEST(Nights, AHistoryLeftAsItIs) {
  // Plain text that is judged not_a_history, so the night has to try to set it aside.
  const std::string bad = "Name,Calls\r\nAnn,4\r\n";
  const std::string good = history_of(kFour);
  const std::string bad_name = bad_history_file_name();
  const struct {
    const char* what;
    std::string history;
    // A plain function pointer, which takes only lambdas without captures; that is why the name of
    // history.bad is handed in as an argument.
    void (*plant)(MemoryDisk& disk, const std::string& bad_name);
    std::string said;
  } cases[] = {
      {"a folder at history.bad", bad,
       [](MemoryDisk& disk, const std::string& name) { disk.folders.insert(name); },
       bad_history_warning({BadHistory::not_a_history}, AsideStop::folder)},
      {"history.bad held open", bad,
       [](MemoryDisk& disk, const std::string& name) {
         // The older file has to be there as well as held, since the warning speaks of a
         // history.bad that cannot be replaced.
         disk.files[name] = "an older one";
         disk.held.insert(name);
       },
       bad_history_warning({BadHistory::not_a_history}, AsideStop::held)},
      {"no room for the move", bad,
       [](MemoryDisk& disk, const std::string& name) { disk.unwritable.insert(name); },
       bad_history_warning({BadHistory::not_a_history}, AsideStop::refused)},
      {"another board's, with a folder at history.bad", good,
       [](MemoryDisk& disk, const std::string& name) { disk.folders.insert(name); },
       bad_history_warning({BadHistory::another_board, 4, 4}, AsideStop::folder)},
      {"history.dat held open all along", good,
       [](MemoryDisk& disk, const std::string&) {
         // The same `held` set as above, but on history.dat itself: the read fails, and the night
         // stops before any thought of history.bad.
         disk.held.insert(history_file_name());
       },
       unread_history_warning(UnreadHistory::held_open)},
      {"history.dat too big for the memory", good,
       [](MemoryDisk& disk, const std::string&) {
         disk.too_big.insert(history_file_name());
       },
       unread_history_warning(UnreadHistory::too_big)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Nights nights;
    MemoryDisk& disk = nights.disk;
    disk.files[history_file_name()] = c.history;
    c.plant(disk, bad_name);
    // Copied after the planting, so the comparison below covers the planted files and folders too.
    const MemoryDisk before = disk;
    const bool ours = c.history == good;
    // Eve's board makes all 4 followed users gone, as the another_board case needs. The held-open
    // warning also contains "another", so it gets Eve as well, which changes nothing: that history
    // is never judged against the users.
    const Shown shown = nights.night({2027, 3, 11}, kMonthAndLast,
                                     ours && c.said.find("another") != std::string::npos
                                         ? Board{{"Eve", 5}}
                                         : Board{{"Ann", 12}});
    EXPECT_EQ(shown.said, std::vector<std::string>{c.said});
    EXPECT_EQ(shown.screens, std::vector<std::string>{});
    EXPECT_FALSE(shown.written);
    // Comparing the whole map shows that no file was added, changed or removed, neither
    // history.dat nor a screen.
    EXPECT_EQ(disk.files, before.files);
    EXPECT_EQ(disk.folders, before.folders);
  }
}

}  // namespace
}  // namespace quorvane
