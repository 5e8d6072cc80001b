// A whole run in memory, step by step: on a MemoryDisk, a set clock and a console that
// keeps its text, each way a run ends, each warning at its moment, the added bulletins
// in their order and the period lists from their first run on.
#include "run/run.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bulletins/messages.h"
#include "bulletins/screen_record.h"
#include "gtest/gtest.h"
#include "history/history_store.h"
#include "history/messages.h"
#include "platform/platform.h"
#include "platform/text_mode.h"
#include "run/messages.h"
#include "settings/config.h"
#include "settings/config_findings.h"
#include "settings/messages.h"
#include "templates/messages.h"
#include "templates/report_descriptor.h"
#include "templates/template_findings.h"
#include "testing/memory_disk.h"
#include "testing/test_env.h"
#include "testing/user_file_writer.h"
#include "users/messages.h"

namespace quorvane {
namespace {

const std::string kSep(1, separator());
const std::string kStockConfig =
    "Set PATH \"board" + kSep + "\"\r\nSet TOPUD \"0\"\r\nSet TOPPC \"0\"\r\n";

// A program folder with config.cfg, both stock templates and a board of two users.
class Board {
 public:
  explicit Board(const std::string& more_config = "") {
    config(kStockConfig + more_config);
    put("topud.ans", "Up $UN1 $UF1\r\n");
    put("toppc.ans", "Calls $CN1 $CA1\r\n");
    users({{.name = "Ann", .calls = 4, .uploads = 1},
           {.name = "Bob", .calls = 8, .uploads = 7}});
  }
  void config(const std::string& text) { disk.files[config_file_name()] = text; }
  void put(const std::string& template_name, const std::string& art) {
    disk.files[in_current_folder(template_name)] = art;
  }
  void users(const std::vector<UserFields>& users) {
    disk.files[users_file_name(settings())] = users_file_bytes(users);
  }
  Settings settings() const {
    Settings settings;
    settings.path = "board" + kSep;
    return settings;
  }
  // A screen's name in the board's text folder, as the run forms it.
  std::string text(const std::string& screen_name) const {
    return "board" + kSep + "text" + kSep + screen_name;
  }
  std::string screen(const std::string& screen_name) {
    return disk.files[text(screen_name)];
  }
  // A run on `today`: its exit status, and what it put on the console after its banner.
  int run(std::optional<Date> today, std::string* console = nullptr) {
    TestEnv test(disk, today);
    if (elsewhere) {
      test.env.program_folder = "own";
      test.env.current_folder = "here";
    }
    const int status = run_quorvane(test.env);
    const std::string& text = test.console.text;
    EXPECT_EQ(text.substr(0, banner().size()), banner());
    if (console != nullptr) *console = text.substr(banner().size());
    return status;
  }

  MemoryDisk disk;
  bool elsewhere = false;  // started in "here", while quorvane's folder is "own"
};

constexpr Date kMonday = {2027, 3, 1};
constexpr Date kWednesday = {2027, 3, 3};
constexpr Date kNextWednesday = {2027, 3, 10};

std::string stop(const Error& error) {
  return error.message() + std::string(kPauseMark);
}

const std::string kDone(kCompletedNotice);

TEST(RunInMemory, EndsAsEachStepLetsIt) {
  struct Case {
    const char* name;
    std::function<void(Board&)> set_up;
    std::function<std::string(Board&)> console;  // after the banner
    int status;
    std::optional<Date> today = kWednesday;
  };
  const ScreenDescriptor& topud = kUploadsDownloads.ansi();
  const ScreenDescriptor& toppc = kCallsPosts.ansi();
  const Case cases[] = {
      {"a run that goes well", [](Board&) {}, [](Board&) { return kDone; }, 0},
      {"a clock that tells no day, without a period bulletin", [](Board&) {},
       [](Board&) { return kDone; }, 0, std::nullopt},
      {"started outside quorvane's folder, which holds config.cfg",
       [](Board& b) {
         b.elsewhere = true;
         b.disk.files["own" + kSep + "config.cfg"] = kStockConfig;
         b.disk.files.erase(config_file_name());
         b.disk.files.erase(in_current_folder("topud.ans"));
         b.disk.files.erase(in_current_folder("toppc.ans"));
       },
       [](Board&) { return stop(started_elsewhere("own", "here")); }, 1},
      {"started outside a folder that holds none of quorvane's files",
       [](Board& b) { b.elsewhere = true; }, [](Board&) { return kDone; }, 0},
      {"no config.cfg: the default one, whose PATH has no users.dat",
       [](Board& b) { b.disk.files.erase(config_file_name()); },
       [](Board&) {
         Settings defaults;
         parse_config_text(default_config_text(), defaults);
         return std::string(kConfigMissingNotice) +
                stop(users_unreadable(users_file_name(defaults)));
       },
       1},
      {"no config.cfg, and none can be made",
       [](Board& b) {
         b.disk.files.erase(config_file_name());
         b.disk.unwritable.insert(config_file_name());
       },
       [](Board&) {
         return std::string(kConfigMissingNotice) +
                stop(config_not_created(config_file_name()));
       },
       1},
      {"a config.cfg that cannot be read",
       [](Board& b) { b.disk.unopenable.insert(config_file_name()); },
       [](Board&) { return stop(config_unreadable(config_file_name())); }, 1},
      {"a bulletin's name that cannot be taken, before anything is written",
       [](Board& b) { b.config(kStockConfig + "Set ALLTIME \"toppc.ans\"\r\n"); },
       [](Board&) {
         return stop(
             bad_bulletin_name({BulletinKind::alltime, "toppc.ans", "toppc.asc", 4},
                               BulletinNameProblem::own_file));
       },
       1},
      {"a bulletin's name that Windows refuses, on either build",
       [](Board& b) {
         b.config(kStockConfig + "Set ALLTIME \"Con .ans\"\r\n");
         b.put("Con .ans", "$CN1\r\n");
       },
       [](Board&) {
         return stop(bad_bulletin_name({BulletinKind::alltime, "Con .ans", "Con .asc", 4},
                                       BulletinNameProblem::device));
       },
       1},
      {"a config.cfg saved as UTF-16",
       [](Board& b) {
         std::string utf16 = "\xff\xfe";
         for (const char c : kStockConfig) utf16 += std::string{c, '\0'};
         b.config(utf16);
       },
       [](Board&) { return stop(config_in_utf16(config_file_name())); }, 1},
      {"a screen in the text folder that quorvane did not write, before anything is "
       "written",
       [](Board& b) {
         b.config(kStockConfig + "Set ALLTIME \"newuser.ans\"\r\n");
         b.put("newuser.ans", "$CN1\r\n");
         b.disk.files[b.text("newuser.ans")] = "the board's own\r\n";
       },
       [](Board& b) {
         EXPECT_EQ(b.disk.files.count(b.text("topstat1.ans")), 0u);
         EXPECT_EQ(b.screen("newuser.ans"), "the board's own\r\n");
         return stop(screen_not_quorvanes(
             {BulletinKind::alltime, "newuser.ans", "newuser.asc", 4},
             b.text("newuser.ans"), AtName::file));
       },
       1},
      {"a record of the screens that is no record of quorvane's",
       [](Board& b) {
         b.config(kStockConfig + "Set ALLTIME \"topall.ans\"\r\n");
         b.put("topall.ans", "$CN1\r\n");
         b.disk.files[screen_record_file_name()] = "someone else's\r\n";
       },
       [](Board& b) {
         EXPECT_EQ(b.disk.files.count(b.text("topstat1.ans")), 0u);
         return stop(screen_record_unusable(false));
       },
       1},
      {"a record of the screens that cannot be written, after the stock screens",
       [](Board& b) {
         b.config(kStockConfig + "Set ALLTIME \"topall.ans\"\r\n");
         b.put("topall.ans", "All $CN1\r\n");
         b.disk.unwritable.insert(screen_record_file_name());
       },
       [](Board& b) {
         EXPECT_EQ(b.screen("topstat2.ans"), "Calls Bob 8\r\n");
         EXPECT_EQ(b.disk.files.count(b.text("topall.ans")), 0u);
         return stop(screen_record_not_written({WriteStop::no_room}));
       },
       1},
      {"the first night after an upgrade: the screens of an earlier release kept aside",
       [](Board& b) {
         b.config(kStockConfig + "Set ALLTIME \"topall.ans\"\r\n");
         b.put("topall.ans", "All $CN1\r\n");
         b.disk.files[b.text("topstat1.ans")] = "last night's\r\n";
         b.disk.files[b.text("topall.ans")] = "last night's all\r\n";
       },
       [](Board& b) {
         EXPECT_EQ(b.screen("topall.ans"), "All Bob\r\n");
         EXPECT_EQ(b.screen("topall.ans.quorvane-old"), "last night's all\r\n");
         const Result<ScreenRecord> record = read_screen_record(b.disk);
         EXPECT_TRUE(record.ok() && record->holds(full_path(b.text("topall.ans"))));
         return kept_aside_warning({BulletinKind::alltime, "topall.ans", "topall.asc", 4},
                                   b.text("topall.ans"),
                                   b.text("topall.ans.quorvane-old")) +
                kDone;
       },
       0},
      {"a board too new",
       [](Board& b) {
         b.disk.files[board_data_file_name(b.settings())] = std::string(
             "\x04"
             "1.10");
       },
       [](Board&) { return stop(board_too_new("1.10")); }, 1},
      {"a mystic.dat that cannot be read",
       [](Board& b) {
         const std::string name = board_data_file_name(b.settings());
         b.disk.files[name] = "";
         b.disk.unopenable.insert(name);
       },
       [](Board&) { return unreadable_board_data_warning() + kDone; }, 0},
      {"no users.dat",
       [](Board& b) { b.disk.files.erase(users_file_name(b.settings())); },
       [](Board& b) { return stop(users_unreadable(users_file_name(b.settings()))); }, 1},
      {"no template",
       [](Board& b) { b.disk.files.erase(in_current_folder("toppc.ans")); },
       [toppc](Board&) { return stop(template_unreadable(toppc)); }, 1},
      {"a screen that cannot be written",
       [topud](Board& b) {
         b.disk.unwritable.insert(screen_file_name(topud, b.settings()));
       },
       [topud](Board& b) {
         return stop(screen_not_written(topud, b.settings(), {WriteStop::no_room}));
       },
       1},
      {"history.dat that cannot be written, after every screen",
       [](Board& b) {
         b.config(kStockConfig + "Set WEEK \"topweek.ans\"\r\n");
         b.put("topweek.ans", "Week $CN1\r\n");
         b.disk.unwritable.insert(history_file_name());
       },
       [](Board& b) {
         // Its first run counts from today: no one has done anything in the week yet.
         // No history.dat stood before it, so none is kept.
         EXPECT_EQ(b.screen("topweek.ans"), "Week \r\n");
         return first_history_notice() +
                stop(history_not_written({WriteStop::no_room}, false));
       },
       1},
      {"history.dat that cannot be written, where a good one stands",
       [](Board& b) {
         b.config(kStockConfig + "Set WEEK \"topweek.ans\"\r\n");
         b.put("topweek.ans", "Week $CN1\r\n");
         Board first("Set WEEK \"topweek.ans\"\r\n");
         first.put("topweek.ans", "Week $CN1\r\n");
         EXPECT_EQ(first.run(kMonday), 0);
         b.disk.files[history_file_name()] = first.disk.files[history_file_name()];
         b.disk.unwritable.insert(history_file_name());
       },
       [](Board&) { return stop(history_not_written({WriteStop::no_room})); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board board;
    c.set_up(board);
    std::string console;
    EXPECT_EQ(board.run(c.today, &console), c.status);
    EXPECT_EQ(console, c.console(board));
  }
}

TEST(RunInMemory, WritesTheScreensOfAWholeRun) {
  Board board("Set ALLTIME \"topall.ans\"\r\n");
  board.put("topall.ans", "All $UN1 $USR\r\n");
  ASSERT_EQ(board.run(kWednesday), 0);
  EXPECT_EQ(board.screen("topstat1.ans"), "Up Bob 7\r\n");
  EXPECT_EQ(board.screen("topstat2.ans"), "Calls Bob 8\r\n");
  EXPECT_EQ(board.screen("topall.ans"), "All Bob 2\r\n");
  // No period bulletin: no history.dat.
  EXPECT_EQ(board.disk.files.count(history_file_name()), 0u);
}

// Each warning comes at its moment: config.cfg's as it is read, then the board's, then
// users.dat's with the first report's pass, then each template's as it is read and each
// screen's as it is written.
TEST(RunInMemory, TellsEachWarningInTheOrderOfTheRun) {
  Board board;
  board.config("Set PATH \"board" + kSep +
               "\"\r\nSet TOPUD \"4\"\r\nSet TOPPC \"0\"\r\n" +
               "Set ALLTIME \"topall.ans\"\r\n" + "set NUMBERS \"grouped\"\r\n");
  const std::string mystic = board_data_file_name(board.settings());
  board.disk.files[mystic] = "";
  board.disk.unopenable.insert(mystic);
  board.disk.files[users_file_name(board.settings())] += "part";
  board.put("toppc.ans", "Calls $CN1 \xe2\x94\x80\r\n");
  // Six look-alikes, of which the warnings list five, and a name right behind a code.
  board.put("topall.ans", "All $cn2 $cn3 $cn4 $cn5 $cn6 $cn7 |$UN1\r\n");
  // A twin of an earlier run, whose template is gone.
  const ScreenDescriptor& twin = kUploadsDownloads.screens[1];
  board.disk.files[screen_file_name(twin, board.settings())] = "last night's\r\n";
  std::string console;
  ASSERT_EQ(board.run(kWednesday, &console), 0);

  std::string expected;
  for (const ConfigFinding& finding :
       config_warnings(from_text_mode(board.disk.files[config_file_name()])))
    expected += config_warning(finding.text);
  EXPECT_NE(expected, "");
  expected += unreadable_board_data_warning();
  expected += part_record_warning(4);
  // topud.ans at chunk size 4: "Up $", "UN1 ", "$UF1", "\n" leave $UN1 on its screen.
  expected += tokens_left_warning(kUploadsDownloads.ansi(), 4, false, 1);
  expected += left_standing_warning(twin);
  expected += utf8_template_warning(kCallsPosts.ansi());
  EXPECT_EQ(console.substr(0, expected.size()), expected);
  // The added bulletin's five look-alikes, how many more, its name behind a code, then
  // the end.
  const std::string rest = console.substr(expected.size());
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < rest.size();) {
    const std::size_t end = rest.find('\n', at);
    lines.push_back(rest.substr(at, end + 1 - at));
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), 8u) << rest;
  for (int i = 0; i < 5; ++i) {
    const std::string start = "Warning: topall.ans line 1, column " +
                              std::to_string(5 + 5 * i) + ": $cn" +
                              std::to_string(2 + i) + " is ";
    EXPECT_EQ(lines[i].rfind(start, 0), 0u) << lines[i];
  }
  const ScreenDescriptor topall = {"ANSI", "topall.ans", "topall.ans", true};
  EXPECT_EQ(lines[5], more_look_alikes_warning(topall, 1));
  EXPECT_EQ(lines[6].rfind("Warning: topall.ans line 1, column 36: $UN1 stands ", 0), 0u)
      << lines[6];
  EXPECT_EQ(lines[7], kDone);
}

// The all-time bulletins first, then the period bulletins, each kind in the order of its
// lines: each template tells its look-alike as it is read.
TEST(RunInMemory, MakesTheAddedBulletinsInTheirOrder) {
  Board board(
      "Set MONTH \"topmonth.ans\"\r\nSet ALLTIME \"topall.ans\"\r\n"
      "Set LASTWEEK \"toplastw.ans\"\r\nSet ALLTIME \"second.ans\"\r\n");
  for (const char* name : {"topmonth.ans", "topall.ans", "toplastw.ans", "second.ans"})
    board.put(name, "$cn2\r\n");
  std::string console;
  ASSERT_EQ(board.run(kWednesday, &console), 0);
  std::vector<std::string> told;
  for (std::size_t at = console.find("Warning: "); at != std::string::npos;
       at = console.find("Warning: ", at + 1))
    told.push_back(console.substr(at + 9, console.find(' ', at + 9) - at - 9));
  EXPECT_EQ(told, (std::vector<std::string>{"topall.ans", "second.ans", "topmonth.ans",
                                            "toplastw.ans"}));
}

// The period lists from their first run: history.dat made, a week that rolls over
// into the last week's standings, a clock behind the history and one that tells no day.
TEST(RunInMemory, KeepsThePeriodListsFromRunToRun) {
  const std::string periods =
      "Set WEEK \"topweek.ans\"\r\nSet LASTWEEK \"toplastw.ans\"\r\n";
  Board board(periods);
  board.put("topweek.ans", "Week $CN1 $CA1 $BEG $END\r\n");
  board.put("toplastw.ans", "Last $CN1 $CA1 $BEG $END\r\n");
  std::string console;

  // The first run: the week's counts start today, from nothing; no last week yet. A
  // place without a user shows an empty name, a count of 0 nothing.
  ASSERT_EQ(board.run(kWednesday, &console), 0);
  EXPECT_EQ(console, first_history_notice() + kDone);
  EXPECT_EQ(board.screen("topweek.ans"), "Week   03/03/27 03/03/27\r\n");
  EXPECT_EQ(board.screen("toplastw.ans"), "Last    \r\n");
  ASSERT_EQ(board.disk.files.count(history_file_name()), 1u);

  // Later the same week, Ann calls six more times.
  board.users({{.name = "Ann", .calls = 10, .uploads = 1},
               {.name = "Bob", .calls = 8, .uploads = 7}});
  ASSERT_EQ(board.run(Date{2027, 3, 5}, &console), 0);
  EXPECT_EQ(board.screen("topweek.ans"), "Week Ann 6 03/03/27 03/05/27\r\n");

  // The next week: the last one is kept with the days its numbers cover, up to the day
  // before this run, and the new one counts from this run on.
  ASSERT_EQ(board.run(kNextWednesday, &console), 0);
  EXPECT_EQ(console, kDone);
  EXPECT_EQ(board.screen("toplastw.ans"), "Last Ann 6 03/03/27 03/09/27\r\n");
  EXPECT_EQ(board.screen("topweek.ans"), "Week   03/10/27 03/10/27\r\n");

  // A clock gone back before that week: the lists count on from it, history.dat as it is.
  const std::string kept = board.disk.files[history_file_name()];
  ASSERT_EQ(board.run(kMonday, &console), 0);
  EXPECT_EQ(console, clock_behind_history_warning(kMonday, {PeriodKind::week,
                                                            {{2027, 3, 8}, {2027, 3, 14}},
                                                            kNextWednesday}) +
                         kDone);
  // Its days are the history's own, never a range that ends before it begins.
  EXPECT_EQ(board.screen("topweek.ans"), "Week   03/10/27 03/10/27\r\n");
  EXPECT_EQ(board.disk.files[history_file_name()], kept);

  // A clock that tells no day: the period bulletins and history.dat are left.
  const std::string week = board.screen("topweek.ans");
  ASSERT_EQ(board.run(std::nullopt, &console), 0);
  EXPECT_EQ(console, no_date_warning() + kDone);
  EXPECT_EQ(board.screen("topweek.ans"), week);
  EXPECT_EQ(board.disk.files[history_file_name()], kept);

  // A history.dat of another program's: kept as history.bad, the lists start today.
  board.disk.files[history_file_name()] = "not a history";
  ASSERT_EQ(board.run(kNextWednesday, &console), 0);
  EXPECT_EQ(console,
            bad_history_warning({BadHistory::not_a_history}, AsideStop::none) + kDone);
  EXPECT_EQ(board.disk.files[bad_history_file_name()], "not a history");
  EXPECT_EQ(board.screen("topweek.ans"), "Week   03/10/27 03/10/27\r\n");
}

// What history.dat holds, or what stands at its name, never costs the stock and
// all-time screens nor stops the run: a bad one is kept as history.bad and the lists
// start again; one that cannot be set aside, or that is held open, is left byte for
// byte with the period screens, and no history is written; a missing one is told.
TEST(RunInMemory, KeepsEveryHistoryItCannotUse) {
  const std::string lines = "Set ALLTIME \"topall.ans\"\r\nSet WEEK \"topweek.ans\"\r\n";
  const std::string bad = "not a history";
  const std::string text = "board" + kSep + "text" + kSep;
  const struct {
    const char* what;
    std::function<void(Board&)> set_up;
    std::string said;  // after the stock screens, before the end
    bool week_made;    // the week's screen is made anew
    bool history_written;
  } cases[] = {
      {"a bad history, set aside",
       [&](Board& b) { b.disk.files[history_file_name()] = bad; },
       bad_history_warning({BadHistory::not_a_history}, AsideStop::none), true, true},
      {"a bad history, with a folder at history.bad",
       [&](Board& b) {
         b.disk.files[history_file_name()] = bad;
         b.disk.folders.insert(bad_history_file_name());
       },
       bad_history_warning({BadHistory::not_a_history}, AsideStop::folder), false, false},
      {"a good history held open all along",
       [&](Board& b) {
         Board first(lines);
         first.put("topall.ans", "All\r\n");
         first.put("topweek.ans", "Week $CN1\r\n");
         EXPECT_EQ(first.run(kMonday), 0);
         b.disk.files[history_file_name()] = first.disk.files[history_file_name()];
         b.disk.held.insert(history_file_name());
       },
       unread_history_warning(UnreadHistory::held_open), false, false},
      {"no history, and the week's screen of an earlier run", [](Board&) {},
       missing_history_warning("text" + kSep + "topweek.ans"), true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Board board(lines);
    board.put("topall.ans", "All $CN1\r\n");
    board.put("topweek.ans", "Week $CN1\r\n");
    board.disk.files[text + "topweek.ans"] = "last night's\r\n";
    // Last night's run wrote it, and its record names it.
    board.disk.files[screen_record_file_name()] =
        to_text_mode(screen_record_text({true, {full_path(text + "topweek.ans")}}));
    c.set_up(board);
    const MemoryDisk before = board.disk;
    std::string console;
    ASSERT_EQ(board.run(kWednesday, &console), 0);
    EXPECT_EQ(console, c.said + kDone);
    EXPECT_EQ(board.screen("topstat2.ans"), "Calls Bob 8\r\n");
    EXPECT_EQ(board.screen("topall.ans"), "All Bob\r\n");
    EXPECT_EQ(board.screen("topweek.ans"),
              c.week_made ? "Week \r\n" : "last night's\r\n");
    const std::string& history = board.disk.files[history_file_name()];
    if (c.history_written)
      EXPECT_NE(history, before.files.count(history_file_name()) != 0
                             ? before.files.at(history_file_name())
                             : "");
    else
      EXPECT_EQ(history, before.files.at(history_file_name()));
  }
}

}  // namespace
}  // namespace quorvane
