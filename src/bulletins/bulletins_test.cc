// The full token set and the bulletins that config.cfg adds: every token's value from
// the board's standings, the names a run takes or stops on, and a run of added
// bulletins on files held in memory.
#include "bulletins/bulletins.h"

#include "bulletins/messages.h"
#include "bulletins/report.h"
#include "gtest/gtest.h"
#include "platform/platform.h"
#include "settings/config.h"
#include "templates/dates.h"
#include "templates/one_pass.h"
#include "testing/memory_disk.h"
#include "testing/user_file_writer.h"

namespace quorvane {
namespace {

// It ends in the separator because it is used as a prefix: the tests put "text" and a screen's
// name straight after it.
const std::string kBoard = std::string("board") + separator();

Settings board_settings(const std::string& lines = "") {
  Settings settings;
  parse_config_text("Set PATH \"" + kBoard + "\"\n" + lines, settings);
  return settings;
}

// The users go through the bytes of a user file and back through read_board_users, so the
// standings are ranked and summed by the code that a run uses, not built by hand. After a failed
// read the test is marked as failed and goes on with empty standings.
BoardStandings standings_of(const std::vector<UserFields>& users) {
  MemoryDisk disk;
  const Settings settings = board_settings();
  disk.files[users_file_name(settings)] = users_file_bytes(users);
  Result<BoardUsers> read = read_board_users(disk, settings);
  EXPECT_TRUE(read.ok());
  return read.ok() ? std::move(read->standings) : BoardStandings{};
}

// The same rules go to both steps: to full_token_values, which makes the text of each value, and
// to expand_in_one_pass, which puts it in the template's text.
std::string filled(const std::string& text, const BulletinContent& content,
                   const FieldRules& rules = {}) {
  return expand_in_one_pass(text, full_token_values(content, rules), rules);
}

// Eleven users N01 to N11: N<i> has i uploads of i*100 KB, 12-i downloads of i KB,
// i*10 calls and 11-i posts (N11 none); above them a sysop and a deleted user, whom
// no list shows.
std::vector<UserFields> eleven_users() {
  // Their 9999 is above anything N01 to N11 have, so if either were counted it would take a first
  // place from them and swell the totals: the calls of the eleven come to 660.
  std::vector<UserFields> users = {
      {.name = "Sysop", .level = 255, .calls = 9999, .uploads = 9999, .posts = 9999},
      {.flags = 0x04, .name = "Gone", .calls = 9999, .uploads = 9999}};
  for (int i = 1; i <= 11; ++i) {
    // The padded number keeps the names equally long, N01 to N11.
    const std::string name = std::string("N") + (i < 10 ? "0" : "") + std::to_string(i);
    users.push_back({.name = name,
                     .calls = i * 10,
                     .downloads = static_cast<int16_t>(12 - i),
                     .download_k = i,
                     .uploads = i,
                     .upload_k = i * 100,
                     .posts = 11 - i});
  }
  return users;
}

// The digit 0 in a token is the tenth place. By uploads, N11 leads with 11, so the sixth is N06
// with 6 and the tenth N02 with 2; the total is 1 + 2 + ... + 11 = 66. By downloads and posts the
// order turns round: N01 leads, and N10 is tenth. The posts are 10 + 9 + ... + 1 = 55, from ten
// users.
TEST(FullTokenSet, PlacesSixToTenAndTheTotalsOfEveryCounter) {
  const BulletinContent content{standings_of(eleven_users()), "12/31/26"};
  const struct {
    const char* text;
    const char* screen;
  } cases[] = {
      {"$UN6 $UF6 $UK6|$UN0 $UF0 $UK0|$UNT $UFT $UKT", "N06 6 600|N02 2 200|11 66 6600"},
      {"$DN6 $DF6 $DK6|$DN0 $DF0 $DK0|$DNT $DFT $DKT", "N06 6 6|N10 2 10|11 66 66"},
      {"$CN6 $CA6|$CN0 $CA0|$CNT $CAT", "N06 60|N02 20|11 660"},
      // N11 has no posts: not counted in PNT, and no place of the posts.
      {"$PN6 $PO6|$PN0 $PO0|$PNT $POT", "N06 5|N10 1|10 55"},
      {"$UN1 $UN7 $UN8 $UN9 $DN1 $CN1 $PN1", "N11 N05 N04 N03 N01 N11 N01"},
      {"$USR users on $DAT", "11 users on 12/31/26"},
      // Not of the set: left as they stand.
      {"$UNX $UAT $DA1 $USX $US1 $un1 $XYT", "$UNX $UAT $DA1 $USX $US1 $un1 $XYT"},
  };
  for (const auto& c : cases) EXPECT_EQ(filled(c.text, content), c.screen) << c.text;
}

// Totals take in the values above 0 and leave out the rest. The uploaded KB are 2147483647 twice,
// from A and C, which makes 4294967294; B's -5 does not lower it. C's KB count although C has no
// uploads, while $UNT counts just A and B. $USR is still 3, since it counts users whatever their
// counters are.
TEST(FullTokenSet, FewUsersNegativeAndZeroValuesAndSumsPast32Bits) {
  constexpr int32_t kMost = 2147483647;
  const BulletinContent content{
      standings_of({
          {.name = "A",
           .calls = kMost,
           .downloads = -3,
           .download_k = -7,
           .uploads = kMost,
           .upload_k = kMost,
           .posts = 0},
          {.name = "B",
           .calls = 0,
           .downloads = 32767,
           .download_k = kMost,
           .uploads = kMost,
           .upload_k = -5,
           .posts = -1},
          {.name = "C", .calls = kMost, .uploads = 0, .upload_k = kMost, .posts = kMost},
      }),
      ""};
  // The "-" stands in for the name of a place that nobody holds. The numbers of such a place stay
  // empty, so [$UN4][$UF4] gives [-][].
  const FieldRules vacant{false, "-"};
  // C has 0 uploads and still holds the third place with its name and its KB; just the 0 itself is
  // shown as nothing. By downloads the order is B with 32767, C with 0, A with -3.
  const struct {
    const char* text;
    const char* screen;
  } cases[] = {
      {"$UNT $UFT $UKT", "2 4294967294 4294967294"},
      {"$DNT $DFT $DKT", "1 32767 2147483647"},
      {"$CNT $CAT|$PNT $POT|$USR", "2 4294967294|1 2147483647|3"},
      // Fewer than ten users: the empty places show the filler and no numbers.
      {"[$UN3][$UF3][$UK3][$UN4][$UF4][$UN0][$UK0]", "[C][][2147483647][-][][-][]"},
      // A count of 0 takes a place before one below 0, with empty numbers, as in
      // the stock lists.
      {"[$DN2][$DF2][$DK2][$DN3]", "[C][][][A]"},
      // No date from the clock: an empty date.
      {"[$DAT]", "[]"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(filled(c.text, content, vacant), c.screen) << c.text;
  // With no users at all the totals and the count of users are empty text, not "0".
  const BulletinContent none{standings_of({}), ""};
  EXPECT_EQ(filled("[$UFT][$UNT][$USR][$CAT]", none), "[][][][]");
}

// SIZES and NUMBERS on places and totals, grouped and sized as the callers read them.
TEST(FullTokenSet, SizesAndNumbersOnPlacesAndTotals) {
  // The values lie on both sides of the steps between units. A's 102399 KB is a hair under 100 MB
  // and the total of 102400 KB is exactly 100 MB, and both show as "100 MB". 1023 KB stays in KB,
  // and one more makes "1.0 MB". Both users have one download, and A takes the first place, so
  // $DK1 is 1023.
  const BulletinContent content{standings_of({{.name = "A",
                                               .calls = 41230,
                                               .downloads = 1,
                                               .download_k = 1023,
                                               .uploads = 1234567,
                                               .upload_k = 102399},
                                              {.name = "B",
                                               .calls = 1,
                                               .downloads = 1,
                                               .download_k = 1,
                                               .uploads = 1,
                                               .upload_k = 1}}),
                                ""};
  // The words of SIZES and NUMBERS are taken in either case, "AUTO" as "auto". With both set,
  // counts get commas, and a size gets them after its unit is chosen: 1023 KB becomes "1,023 KB".
  const struct {
    const char* lines;
    const char* screen;
  } cases[] = {
      {"", "41231 1234567 102399 102400 1023 1024 41230"},
      {"Set NUMBERS \"Grouped\"\n",
       "41,231 1,234,567 102,399 102,400 1,023 1,024 41,230"},
      {"Set SIZES \"AUTO\"\n", "41231 1234567 100 MB 100 MB 1023 KB 1.0 MB 41230"},
      {"Set SIZES \"auto\"\nSet NUMBERS \"grouped\"\n",
       "41,231 1,234,567 100 MB 100 MB 1,023 KB 1.0 MB 41,230"},
  };
  for (const auto& c : cases) {
    // The rules come from parsed config lines, not from a FieldRules made here, so the reading of
    // SIZES and NUMBERS is tested along with their effect.
    const FieldRules rules = field_rules(board_settings(c.lines));
    EXPECT_EQ(filled("$CAT $UF1 $UK1 $UKT $DK1 $DKT $CA1", content, rules), c.screen)
        << c.lines;
  }
}

TEST(FullTokenSet, TheDateInEachFormatOfDates) {
  // A month and a day of one digit that differ show both the padding with zeros and their order.
  // An empty format and one that is not known, such as "2027", both give MM/DD/YY.
  const Date day{2027, 3, 9};
  const struct {
    const char* dates;
    const char* text;
  } cases[] = {
      {"", "03/09/27"},         {"MM/DD/YY", "03/09/27"},     {"dd/mm/yy", "09/03/27"},
      {"YY/MM/DD", "27/03/09"}, {"yyyy-mm-dd", "2027-03-09"}, {"2027", "03/09/27"},
  };
  for (const auto& c : cases) EXPECT_EQ(run_date_text(day, c.dates), c.text) << c.dates;
  // Without a date the text is empty, even when the format is a good one.
  EXPECT_EQ(run_date_text(std::nullopt, "YYYY-MM-DD"), "");
}

// A stock template keeps its own table without fixed fields, and has the full set with
// them; an added bulletin has it either way.
TEST(LiveSets, WhereTheFullSetIsLive) {
  // The column tells just the case without FIELDS, the one where the answers differ; the other two
  // sets must hold each token listed. $UN1 is live there and $UN6 is not, so a stock template
  // without FIELDS leaves a sixth place as it stands.
  const struct {
    const char* token;
    bool stock;  // in topud.ans without FIELDS
  } cases[] = {{"$UN1", true},  {"$DK5", true},  {"$UN6", false}, {"$UN0", false},
               {"$UFT", false}, {"$CN1", false}, {"$USR", false}, {"$DAT", false}};
  for (const auto& c : cases) {
    // The token is parsed from its text first, and ASSERT_TRUE ends the test on a name that cannot
    // be read, before the optional is dereferenced below.
    const std::optional<TokenName> token = read_token_name(c.token);
    ASSERT_TRUE(token) << c.token;
    EXPECT_EQ(stock_live_set(kUploadsDownloads, false).contains(*token), c.stock)
        << c.token;
    EXPECT_TRUE(stock_live_set(kUploadsDownloads, true).contains(*token)) << c.token;
    EXPECT_TRUE(kBulletinLiveSet.contains(*token)) << c.token;
  }
}

TEST(BulletinNames, PlainNamesOfQuorvanesFolderAreTaken) {
  const Settings settings = board_settings(
      "Set ALLTIME \"topall.ans\"\nSet ALLTIME \"Glance.ANS\"\nSet ALLTIME \"news\"\n"
      "Set ALLTIME \"a..b.ans\"\n");
  // ASSERT, not EXPECT: the checks below index the bulletins, which would run past the end if one
  // were not parsed.
  ASSERT_EQ(settings.bulletins.size(), 4u);
  EXPECT_TRUE(check_bulletin_names(settings).ok());
  // The twin's extension follows the case of the name's own: .ans gives .asc, and .ANS gives .ASC.
  // A name without that extension, like "news", has no twin and so makes one screen, not two.
  EXPECT_EQ(settings.bulletins[0].twin, "topall.asc");
  EXPECT_EQ(settings.bulletins[1].twin, "Glance.ASC");
  EXPECT_EQ(settings.bulletins[2].twin, "");
  EXPECT_EQ(settings.bulletins[1].line, 3u);
  // Every screen of the run, in its order.
  std::vector<std::string> screens;
  // The descriptors refer to the names held in `settings`; the strings made here are copies for
  // the comparison.
  for (const ScreenDescriptor& screen : run_screens(settings))
    screens.push_back(std::string(screen.template_name) + ">" +
                      std::string(screen.screen_name));
  // The stock reports have a template and a screen of different names, while a bulletin's two
  // share one name, in different folders. The dots within "a..b.ans" do no harm: a name is refused
  // for dots when it has nothing else or ends in one.
  EXPECT_EQ(screens, (std::vector<std::string>{
                         "topud.ans>topstat1.ans", "topud.asc>topstat1.asc",
                         "toppc.ans>topstat2.ans", "toppc.asc>topstat2.asc",
                         "topall.ans>topall.ans", "topall.asc>topall.asc",
                         "Glance.ANS>Glance.ANS", "Glance.ASC>Glance.ASC", "news>news",
                         "a..b.ans>a..b.ans", "a..b.asc>a..b.asc"}));
}

// Each name is judged as Windows judges a file's name, on every build.
TEST(BulletinNames, BadNamesAndClashesStopTheRun) {
  using P = BulletinNameProblem;
  // Just as long as a name may be. The case that adds one more "x" is the first length refused,
  // since the check is for a size greater than the limit.
  const std::string longest(kLongestBulletinName, 'x');
  const struct {
    std::string lines;  // after one good bulletin on line 2
    // No problem here means that the name must be taken.
    std::optional<BulletinNameProblem> problem;
    std::size_t other_line = 0;
  } cases[] = {
      {"Set ALLTIME \"\"", P::empty},
      {"Set ALLTIME topall.ans", P::unquoted},
      {"Set ALLTIME", P::unquoted},
      {"Set ALLTIME \"to\x01p.ans\"", P::control_byte},
      {"Set ALLTIME \"to\x7Fp.ans\"", P::control_byte},
      {"Set ALLTIME \"text/x.ans\"", P::folder},
      {"Set ALLTIME \"..\\x.ans\"", P::folder},
      {"Set ALLTIME \"/etc/passwd\"", P::folder},
      {"Set ALLTIME \"C:x.ans\"", P::drive},
      {"Set ALLTIME \"x.ans:stream\"", P::drive},
      {"Set ALLTIME \"a<b.ans\"", P::forbidden},
      {"Set ALLTIME \"a>b.ans\"", P::forbidden},
      {"Set ALLTIME \"a|b.ans\"", P::forbidden},
      {"Set ALLTIME \"a?b.ans\"", P::forbidden},
      {"Set ALLTIME \"*.ans\"", P::forbidden},
      // A lone quote takes the rest of the line, a second quote among it.
      {"Set ALLTIME \"a\"b.ans", std::nullopt},
      {"Set ALLTIME \"..\"", P::dots},
      {"Set ALLTIME \".\"", P::dots},
      {"Set ALLTIME \"topud.ans.\"", P::trailing},
      {"Set ALLTIME \"x.ans \"", P::trailing},
      {"Set ALLTIME \"con.ans\"", P::device},
      {"Set ALLTIME \"CON\"", P::device},
      {"Set ALLTIME \"CON .ans\"", P::device},
      {"Set ALLTIME \"Nul.tar.gz\"", P::device},
      {"Set ALLTIME \"prn.ans\"", P::device},
      {"Set ALLTIME \"AUX\"", P::device},
      {"Set ALLTIME \"conin$\"", P::device},
      {"Set ALLTIME \"CONOUT$.ans\"", P::device},
      {"Set ALLTIME \"COM1\"", P::device},
      {"Set ALLTIME \"lpt9.ans\"", P::device},
      {"Set ALLTIME \"COM\xB9.ans\"", P::device},
      {"Set ALLTIME \"lpt\xC2\xB3.ans\"", P::device},
      {"Set ALLTIME \"COM0.ans\"", std::nullopt},
      {"Set ALLTIME \"COM10.ans\"", std::nullopt},
      {"Set ALLTIME \"console.ans\"", std::nullopt},
      {"Set ALLTIME \"x.con\"", std::nullopt},
      {"Set ALLTIME \"" + longest + "x\"", P::long_name},
      {"Set ALLTIME \"config.cfg\"", P::own_file},
      {"Set ALLTIME \"TOPUD.ANS\"", P::own_file},
      {"Set ALLTIME \"toppc.asc\"", P::own_file},
      {"Set ALLTIME \"topstat1.ans\"", P::stock_screen},
      {"Set ALLTIME \"TopStat2.asc\"", P::stock_screen},
      {"Set ALLTIME \"first.ans\"", P::other_bulletin, 2},
      // The twin of a name: first.ans's twin is first.asc.
      {"Set ALLTIME \"FIRST.ASC\"", P::other_bulletin, 2},
      // Names that the sweep of a killed run's leftovers would take: history.dat's new
      // file, a screen's, in any case; a name that only holds the words is a name.
      {"Set ALLTIME \"history.dat.quorvane-new\"", P::new_file_name},
      {"Set MONTH \"topall.ans.QUORVANE-NEW12\"", P::new_file_name},
      {"Set WEEK \"first.ans.quorvane-new\"", P::new_file_name},
      {"Set ALLTIME \"x.quorvane-new.ans\"", std::nullopt},
      {"Set ALLTIME \"quorvane-new\"", std::nullopt},
      {"Set ALLTIME \"other.ans\"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    const Settings settings = board_settings("Set ALLTIME \"first.ans\"\n" + c.lines);
    // Even an empty or unquoted name must come out of the parser as a bulletin. The faults are
    // found by the later check, which can then stop the run instead of the line being lost.
    ASSERT_EQ(settings.bulletins.size(), 2u);
    // The second bulletin is judged with a span of just the first one as those before it.
    const std::optional<NameClash> clash =
        bulletin_name_problem(settings.bulletins[1], {settings.bulletins.data(), 1});
    ASSERT_EQ(clash.has_value(), c.problem.has_value());
    // The same name goes through the check of a whole run too. That one finds clashes in its own
    // sorted list of names and not through bulletin_name_problem, so this holds the two ways to
    // the same verdict.
    const Status checked = check_bulletin_names(settings);
    EXPECT_EQ(checked.ok(), !c.problem.has_value());
    if (!c.problem) continue;
    EXPECT_EQ(clash->problem, *c.problem);
    EXPECT_EQ(clash->other_line, c.other_line);
    EXPECT_EQ(checked.error().cause(), Cause::bad_bulletin_name);
    // The first 39 characters reach just into the quoted line, "(Se". What comes after them
    // differs from case to case.
    EXPECT_EQ(checked.error().message().substr(0, 39),
              "Bad bulletin in config.cfg's line 3 (Se");
  }
}

// A name that fits a file's name may still be too long with the folders before it.
TEST(BulletinNames, ANameTooLongForItsFolders) {
  // The name has the greatest length allowed, so it passes the check of the name by itself, and
  // what stops it can only be long_path, not long_name.
  const std::string name(kLongestBulletinName, 'x');
  // Where the separator is a backslash, a name this long is too much even with a board folder of
  // one letter; elsewhere it fits. The last folder's own name is one byte over the longest file
  // name, so it is refused on either system.
  const struct {
    std::string path;
    bool fits;
  } cases[] = {
      {kBoard, separator() != '\\'},
      {std::string("b") + separator(), separator() != '\\'},
      // A board folder of its own so long that no name fits it.
      {std::string(kLongestFileName + 1, 'p') + separator(), false},
  };
  for (const auto& c : cases) {
    Settings settings;
    parse_config_text("Set PATH \"" + c.path + "\"\nSet ALLTIME \"" + name + "\"\n",
                      settings);
    EXPECT_EQ(fits_its_folders(settings.bulletins[0], settings), c.fits) << c.path;
    const Status checked = check_bulletin_names(settings);
    EXPECT_EQ(checked.ok(), c.fits);
    if (!c.fits) {
      // The expected text is built with long_path as the problem, so a stop for another reason
      // would not match.
      EXPECT_EQ(checked.error().message(),
                bad_bulletin_name(settings.bulletins[0], BulletinNameProblem::long_path)
                    .message());
    }
  }
  // A short name fits as well when config.cfg has no PATH line.
  Settings settings;
  parse_config_text("Set ALLTIME \"a.ans\"\n", settings);
  EXPECT_TRUE(fits_its_folders(settings.bulletins[0], settings));
}

// The two names differ only in case, and Windows would open one file for both, so the later line
// is the one refused. The headline is the first line of the message without its colon.
TEST(BulletinNames, TheStopNamesTheLineAndWhatIsWrong) {
  const Settings settings =
      board_settings("Set ALLTIME \"a.ans\"\nSet ALLTIME \"A.ANS\"\n");
  const Status checked = check_bulletin_names(settings);
  ASSERT_FALSE(checked.ok());
  EXPECT_EQ(
      checked.error().message(),
      "Bad bulletin in config.cfg's line 3 (Set ALLTIME \"A.ANS\"):\n its screen, or "
      "its twin's, is also the bulletin's of line 2; give each a name of its own. "
      "Nothing was written.\n");
  EXPECT_EQ(stop_headline(checked.error()),
            "Bad bulletin in config.cfg's line 3 (Set ALLTIME \"A.ANS\")");
}

// Ann leads in downloads and posts, Bob in uploads and calls, so a token filled from the wrong
// list shows the wrong name. The second bulletin has no twin template on the disk.
class AddedBulletins : public testing::Test {
 protected:
  void SetUp() override {
    disk_.files[users_file_name(settings_)] = users_file_bytes({
        {.name = "Ann", .calls = 4, .downloads = 9, .uploads = 1, .posts = 3},
        {.name = "Bob", .calls = 8, .downloads = 2, .uploads = 7},
    });
    disk_.files[in_current_folder("one.ans")] = "$CN1 $PN1 $UN2 $USR $DAT $UN3|\r\n";
    disk_.files[in_current_folder("one.asc")] = "$CA1 $POT\r\n";
    disk_.files[in_current_folder("two.ans")] = "$DN1\r\n";
  }
  // Asking for a screen that is not there adds an empty one to the disk. A test that a screen was
  // not written must therefore look with count instead.
  std::string& screen(const std::string& name) {
    return disk_.files[kBoard + "text" + separator() + name];
  }
  // As in a run, the users are read once and the bulletins share one content. The first failure
  // returns at once, and the bulletins after it are not tried.
  Status run_all() {
    const Result<BoardUsers> users = read_board_users(disk_, settings_);
    EXPECT_TRUE(users.ok());
    const BulletinContent content{users->standings, "03/09/27"};
    for (const AddedBulletin& bulletin : settings_.bulletins)
      if (Status done = run_bulletin(disk_, bulletin, settings_, content, {}); !done.ok())
        return done;
    return {};
  }

  MemoryDisk disk_;
  Settings settings_ = board_settings(
      "Set ALLTIME \"one.ans\"\nSet ALLTIME \"two.ans\"\nSet VACANT \"-\"\n");
};

TEST_F(AddedBulletins, EachIsFilledWithTheFullSetWithoutFields) {
  ASSERT_TRUE(run_all().ok());
  // Bob has the most calls, 8; Ann has the most posts and is second in uploads, 1 against 7.
  EXPECT_EQ(screen("one.ans"), "Bob Ann Ann 2 03/09/27 -|\r\n");
  EXPECT_EQ(screen("one.asc"), "8 3\r\n");
  EXPECT_EQ(screen("two.ans"), "Ann\r\n");
  // A twin whose template is missing is passed over: the run succeeds and makes no screen for it.
  EXPECT_EQ(disk_.files.count(kBoard + "text" + separator() + "two.asc"), 0u);
  // The templates are kept from every screen's write.
  const std::vector<std::string> kept = files_kept_from_screens(settings_);
  // two.asc is among them although no such template exists: the names come from the settings, not
  // from what is on the disk.
  for (const char* name : {"one.ans", "one.asc", "two.ans", "two.asc"})
    EXPECT_NE(std::find(kept.begin(), kept.end(), in_current_folder(name)), kept.end())
        << name;
}

// A field is the token with the blanks after it, and the value takes up exactly that width. "$DN1"
// and four blanks hold "Ann" in eight columns. The total 9 + 2 = 11 stands to the right in its
// six, with one blank after it.
TEST_F(AddedBulletins, WithFieldsTheValuesFillTheirFields) {
  settings_.fields = "fixed";
  disk_.files[in_current_folder("two.ans")] = "[$DN1    ][$DFT  ]\r\n";
  ASSERT_TRUE(run_all().ok());
  EXPECT_EQ(screen("two.ans"), "[Ann     ][   11 ]\r\n");
}

// A failure of the second bulletin stops there: the first has its new screen, the
// second keeps its old one, and the stop names the second's line.
TEST_F(AddedBulletins, AFailureOfTheSecondKeepsTheFirstsNewScreenAndItsOwnOld) {
  const struct {
    const char* what;
    std::function<void(MemoryDisk&)> prepare;
    std::string message;
  } cases[] = {
      {"its template is missing",
       [](MemoryDisk& disk) { disk.files.erase(in_current_folder("two.ans")); },
       "ERROR!!!!! Can't Open ANSI Template For Reading:\n " +
           in_current_folder("two.ans") +
           "\n This is the bulletin of config.cfg's line 3 (Set ALLTIME \"two.ans\").\n"},
      {"its template cannot be read",
       [](MemoryDisk& disk) {
         // The file stays on the disk and just its reading fails; the stop has the same words as
         // for a missing one.
         disk.failing_text_reads.insert(in_current_folder("two.ans"));
       },
       "ERROR!!!!! Can't Open ANSI Template For Reading:\n " +
           in_current_folder("two.ans") +
           "\n This is the bulletin of config.cfg's line 3 (Set ALLTIME \"two.ans\").\n"},
      {"its screen cannot be written",
       [](MemoryDisk& disk) {
         disk.unwritable.insert(kBoard + "text" + separator() + "two.ans");
       },
       "\n\nError creating ANSI " + kBoard + "text" + separator() +
           "two.ans\n This is the bulletin of config.cfg's line 3 (Set ALLTIME "
           "\"two.ans\").\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case damages the disk, and SetUp runs by itself just once for the whole test, so the
    // disk is emptied and filled again here. The order matters: the old screens go in after that,
    // and the damage comes last, or SetUp would put the erased template back.
    disk_ = MemoryDisk();
    SetUp();
    screen("one.ans") = "old one";
    screen("two.ans") = "old two";
    c.prepare(disk_);
    const Status done = run_all();
    ASSERT_FALSE(done.ok());
    EXPECT_EQ(done.error().message(), c.message);
    EXPECT_EQ(screen("one.ans"), "Bob Ann Ann 2 03/09/27 -|\r\n");
    // The old text is intact in each case, also when the write itself fails.
    EXPECT_EQ(screen("two.ans"), "old two");
  }
}

}  // namespace
}  // namespace quorvane
