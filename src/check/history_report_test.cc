// quorvane-check's report on history.dat, on files held in memory: nothing where none
// stands, what a good history holds and what the next run does with it, a bad one as
// the run would set it aside, a clock behind its period, and names that records share.
#include "check/history_report.h"

#include <algorithm>

#include "board/files.h"
#include "gtest/gtest.h"
#include "history/board_records.h"
#include "history/history_file.h"
#include "history/night.h"
#include "history/period_standings.h"
#include "platform/platform.h"
#include "testing/memory_disk.h"
#include "testing/user_file_writer.h"

namespace quorvane {
namespace {

// A board with a week's and a month's bulletin.
Settings with_periods() {
  // The case of a missing history in SaysWhatTheRunSays spells out this same folder to plant a
  // screen, so a change here has to be made there too.
  Settings settings{std::string("board") + separator(), 66, 70, {}};
  settings.bulletins = {{BulletinKind::week, "topweek.ans", "", 4},
                        {BulletinKind::last_month, "toplast.ans", "", 5}};
  return settings;
}
// Shared by the tests and never changed: a test that needs other bulletins copies it first.
const Settings kSettings = with_periods();

// Ann and Bob followed since March 2; the week's last one ended March 1 with Ann ahead
// in calls and posts; no month has ended yet.
History sample() {
  History history;
  // The baseline rows below stand in the order of these additions: the row with 12 and 4 is Ann's,
  // the one with 3 and 0 Bob's, and each of the two periods holds a row for both.
  history.users.add("Ann", 0);
  history.users.add("Bob", 1);
  BoardStandings standings;
  // Only calls and posts get places. Those for uploads and downloads stay empty, and the report
  // prints them as "none".
  standings.places[static_cast<std::size_t>(RankingKey::calls)][0] = {"Ann", 12, 0};
  standings.places[static_cast<std::size_t>(RankingKey::calls)][1] = {"Bob", 3, 0};
  standings.places[static_cast<std::size_t>(RankingKey::posts)][0] = {"Ann", 4, 0};
  standings.totals.users = 2;
  // The baseline day, March 2, is a day later than the start of both periods, March 1. The report
  // prints the two apart, and a clock at March 1 already counts as behind, though that day lies in
  // the week.
  history.periods.push_back(
      {PeriodKind::week,
       {{2027, 3, 1}, {2027, 3, 7}},
       {2027, 3, 2},
       {{0, 0, 0, 0, 12, 4}, {0, 0, 0, 0, 3, 0}},
       FinishedPeriod{{2027, 2, 22}, {2027, 3, 1}, kept_standings(standings)},
       {2027, 3, 2}});
  history.periods.push_back({PeriodKind::month,
                             {{2027, 3, 1}, {2027, 3, 31}},
                             {2027, 3, 2},
                             {{0, 0, 0, 0, 12, 4}, {0, 0, 0, 0, 3, 0}},
                             std::nullopt,
                             {2027, 3, 2}});
  return history;
}

// The history is the same sample whatever the users are, so the names passed in decide whether it
// fits users.dat: Ann and Bob match it, while Eve and Fay make it another board's.
MemoryDisk board(const std::vector<UserFields>& users) {
  MemoryDisk disk;
  disk.files[users_file_name(kSettings)] = users_file_bytes(users);
  disk.files[history_file_name()] = history_bytes(sample());
  return disk;
}

TEST(HistoryReport, NoneWhereNoHistoryStands) {
  // Neither a history nor an old screen stands on this disk. Both matter: in SaysWhatTheRunSays a
  // missing history with the week's screen still in place does give a report.
  MemoryDisk disk;
  EXPECT_FALSE(history_report(disk, kSettings, Date{2027, 3, 4}));
}

// March 9 is past the week's end, March 7, but within the month, which ends March 31, so only the
// week's line speaks of the next run. Last week's calls come from the standings kept in the
// history, Ann 12, and not from the 20 that users.dat holds now.
TEST(HistoryReport, WhatTheHistoryHoldsAndWhatTheNextRunDoes) {
  MemoryDisk disk = board({{.name = "Ann", .calls = 20}, {.name = "Bob", .calls = 3}});
  const MemoryDisk before = disk;
  const std::optional<HistoryReport> report =
      history_report(disk, kSettings, Date{2027, 3, 9});
  ASSERT_TRUE(report);
  EXPECT_EQ(report->findings, std::vector<std::string>{});
  EXPECT_EQ(report->lines,
            (std::vector<std::string>{
                "2 users followed",
                "week: 2027-03-01 to 2027-03-07, its baseline taken 2027-03-02 of 2 "
                "users; the next run ends it and starts a new week",
                "last week, 2027-02-22 to 2027-03-01: 2 users active; uploads: none; "
                "downloads: none; calls: Ann 12, Bob 3; posts: Ann 4",
                "month: 2027-03-01 to 2027-03-31, its baseline taken 2027-03-02 of 2 "
                "users",
                "last month: none has ended yet",
            }));
  // Compared with the copy taken before the call, so a report that wrote, moved or removed a file
  // would fail here.
  EXPECT_EQ(disk.files, before.files);
  // Without a day from the clock, nothing is said of the next run.
  EXPECT_EQ(history_report(disk, kSettings, std::nullopt)->lines[1],
            "week: 2027-03-01 to 2027-03-07, its baseline taken 2027-03-02 of 2 users");
}

// From February 27 to March 2 are 3 days, as February 2027 has 28: the 28th, March 1 and March 2.
TEST(HistoryReport, AClockBehindTheHistorysPeriodIsAFinding) {
  MemoryDisk disk = board({{.name = "Ann"}, {.name = "Bob"}});
  const std::optional<HistoryReport> report =
      history_report(disk, kSettings, Date{2027, 2, 27});
  ASSERT_TRUE(report);
  // The sample holds two periods, both counting from March 2, and two findings come. Only the
  // first, the week's, is compared word for word.
  ASSERT_EQ(report->findings.size(), 2u);
  EXPECT_EQ(report->findings[0],
            "the clock is behind history.dat: quorvane warns \"Warning: today, "
            "2027-02-27, is 3 days behind history.dat, whose week (2027-03-01 to "
            "2027-03-07) counts from 2027-03-02: nothing rolls back, its lists count "
            "from that day, and history.dat is left as it is\"; set the machine's date, "
            "and the period lists go on from there");
}

TEST(HistoryReport, WithoutAPeriodBulletinOnlyThatItIsLeftAlone) {
  MemoryDisk disk = board({{.name = "Ann"}});
  Settings settings = kSettings;
  // An all-time list is no period bulletin, so the history is named as left alone and, with
  // `lines` empty, nothing of its contents is told.
  settings.bulletins = {{BulletinKind::alltime, "topall.ans", "", 4}};
  const std::optional<HistoryReport> report =
      history_report(disk, settings, Date{2027, 3, 4});
  ASSERT_TRUE(report);
  EXPECT_EQ(
      report->findings,
      std::vector<std::string>{
          "history.dat stands here, but config.cfg adds no period bulletin (WEEK, "
          "MONTH, YEAR, LASTWEEK, LASTMONTH or LASTYEAR): quorvane neither reads nor "
          "writes it"});
  EXPECT_EQ(report->lines, std::vector<std::string>{});
}

TEST(HistoryReport, ABadHistoryIsAFinding) {
  MemoryDisk disk;
  disk.files[users_file_name(kSettings)] = users_file_bytes({{.name = "Ann"}});
  // The file ends right after these few bytes, which is what the finding calls cut short.
  disk.files[history_file_name()] = "QVHIST\x1a";
  const std::optional<HistoryReport> report =
      history_report(disk, kSettings, Date{2027, 3, 4});
  ASSERT_TRUE(report);
  EXPECT_EQ(
      report->findings,
      std::vector<std::string>{
          "history.dat cannot be used: quorvane warns \"Warning: history.dat is cut "
          "short (kept as history.bad); the period lists start again today\", "
          "keeps it as history.bad and starts every period list again; put back a "
          "good history.dat from the board's backup before the next run, or let "
          "that run start them"});
  EXPECT_EQ(report->lines, std::vector<std::string>{"nothing that quorvane can use"});
  // The finding speaks of history.bad in the run's words, but the report itself sets nothing
  // aside, so no such file may appear.
  EXPECT_EQ(disk.files.count(bad_history_file_name()), 0u);
}

TEST(HistoryReport, NamesThatRecordsShare) {
  // Upper and lower case make no difference to a name, records are numbered from 1, and the
  // finding shows the first record's spelling: Ann and ANN give "Ann", records 1 and 3. Record 6
  // has a level of its own and is still counted with 4 and 5.
  MemoryDisk disk = board({{.name = "Ann"},
                           {.name = "Bob"},
                           {.name = "ANN"},
                           {.name = "Cy"},
                           {.name = "cy"},
                           {.name = "CY", .level = 250}});
  const std::optional<HistoryReport> report =
      history_report(disk, kSettings, Date{2027, 3, 4});
  ASSERT_TRUE(report);
  EXPECT_EQ(
      report->findings,
      (std::vector<std::string>{
          "the name \"Ann\" is held by records 1 and 3 of users.dat: quorvane leaves "
          "them out of every period bulletin; rename or delete all but one of them "
          "on the board",
          "the name \"Cy\" is held by records 4, 5 and 6 of users.dat: quorvane "
          "leaves them out of every period bulletin; rename or delete all but one "
          "of them on the board"}));
}

// The checker says what the run would say of history.dat, every line of it, in the
// same words, and its verdict follows what callers would see; it changes nothing.
TEST(HistoryReport, SaysWhatTheRunSays) {
  const std::string sep(1, separator());
  const struct {
    const char* what;
    // A plain function pointer, so the lambdas below can capture nothing and work out what they
    // need themselves, such as the path of the week's screen.
    void (*plant)(MemoryDisk& disk);
    std::vector<UserFields> users;
    Date today;
    // Empty where the run has a line to say but callers see no change, as with a history taken at
    // another folder or a clock that is behind.
    std::string amiss;
  } cases[] = {
      {"another board's",
       [](MemoryDisk&) {},
       {{.name = "Eve"}, {.name = "Fay"}},
       {2027, 3, 4},
       "the period lists start again"},
      {"another board's, with a folder at history.bad",
       [](MemoryDisk& disk) { disk.folders.insert(bad_history_file_name()); },
       {{.name = "Eve"}, {.name = "Fay"}},
       {2027, 3, 4},
       "the period bulletins keep their old screens"},
      {"a bad one, with history.bad held open",
       [](MemoryDisk& disk) {
         disk.files[history_file_name()] = "QVHIST\x1a";
         // With history.bad held the bad file cannot be moved there, so the screens stay old;
         // where nothing is in the way, the same bad file makes the lists start again.
         disk.files[bad_history_file_name()] = "older";
         disk.held.insert(bad_history_file_name());
       },
       {{.name = "Ann"}, {.name = "Bob"}},
       {2027, 3, 4},
       "the period bulletins keep their old screens"},
      {"held open all along",
       [](MemoryDisk& disk) { disk.held.insert(history_file_name()); },
       {{.name = "Ann"}, {.name = "Bob"}},
       {2027, 3, 4},
       "the period bulletins keep their old screens"},
      {"too big for the memory",
       [](MemoryDisk& disk) { disk.too_big.insert(history_file_name()); },
       {{.name = "Ann"}, {.name = "Bob"}},
       {2027, 3, 4},
       "the period bulletins keep their old screens"},
      {"missing, its week's screen standing",
       [](MemoryDisk& disk) {
         disk.files.erase(history_file_name());
         disk.files[std::string("board") + separator() + "text" + separator() +
                    "topweek.ans"] = "last week's";
       },
       {{.name = "Ann"}, {.name = "Bob"}},
       {2027, 3, 4},
       "the period lists start again"},
      {"taken at another folder",
       [](MemoryDisk& disk) {
         // The users still match and only `board` differs: the run must say something of it, yet
         // `amiss` stays empty.
         History moved = sample();
         moved.board = "old";
         disk.files[history_file_name()] = history_bytes(moved);
       },
       {{.name = "Ann"}, {.name = "Bob"}},
       {2027, 3, 4},
       ""},
      {"a kind that no line shows, kept",
       [](MemoryDisk&) {},
       {{.name = "Ann"}, {.name = "Bob"}},
       {2027, 3, 4},
       ""},
      {"a kind that no line shows, dropped",
       [](MemoryDisk&) {},
       {{.name = "Ann"}, {.name = "Bob"}},
       {2027, 3, 30},
       ""},
      {"the clock behind",
       [](MemoryDisk&) {},
       {{.name = "Ann"}, {.name = "Bob"}},
       {2027, 3, 1},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryDisk disk = board(c.users);
    c.plant(disk);
    // The words "no line" in a case's name choose the settings with the month alone, so renaming a
    // case, or adding one with these words, can change what it tests.
    Settings settings = kSettings;
    // Only the month is shown in the cases of a kind that no line shows.
    if (std::string(c.what).find("no line") != std::string::npos)
      settings.bulletins = {{BulletinKind::month, "topmonth.ans", "", 4}};
    // Copied after the case has changed the disk, so both sides start from the same state. The run
    // works on a copy of its own, and what it does there cannot touch the files compared here.
    const MemoryDisk before = disk;
    const std::optional<HistoryReport> report = history_report(disk, settings, c.today);
    // A failure here ends the whole test, and the cases after it do not run; the EXPECT checks
    // below let the loop go on.
    ASSERT_TRUE(report);
    EXPECT_EQ(disk.files, before.files);
    EXPECT_EQ(disk.folders, before.folders);
    EXPECT_EQ(report->amiss, c.amiss);
    MemoryDisk run_disk = before;
    Result<BoardRecords> records = read_board_records(run_disk, settings);
    ASSERT_TRUE(records.ok());
    const PeriodNight night =
        period_night(run_disk, read_stored_history(run_disk), std::move(*records),
                     settings, c.today, NightLook::run);
    // Without a line the loop below would compare nothing and pass, so each case has to be one in
    // which the run has something to say.
    ASSERT_FALSE(night.lines.empty());
    for (const std::string& line : night.lines) {
      // The findings quote a line without its last character, so it is dropped and the closing
      // quote follows at once. A finding that gives only the beginning of a line does not match.
      const std::string quoted =
          "quorvane warns \"" + line.substr(0, line.size() - 1) + "\"";
      // One finding is enough for a line, and the quote may stand anywhere in it, since advice can
      // follow. Findings that quote no line of the run do not fail the test.
      EXPECT_TRUE(std::any_of(report->findings.begin(), report->findings.end(),
                              [&](const std::string& finding) {
                                return finding.find(quoted) != std::string::npos;
                              }))
          << line;
    }
  }
}

}  // namespace
}  // namespace quorvane
