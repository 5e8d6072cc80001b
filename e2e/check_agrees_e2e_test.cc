// quorvane-check held against quorvane itself: its verdicts on templates and on setups
// agree with the screens that the run writes and with where it stops.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <regex>

#include "e2e/check_cases.h"
#include "e2e/program.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

// Steps on by one character after a match, so matches that overlap count too: "1111" stands twice
// in "11111".
int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + 1))
    ++count;
  return count;
}

// `letters` becomes a character class of the pattern: "UD" finds $UN1 and $DK5 but neither $CN1
// nor $UN6. A token that does not stand in `text` gets no entry at all, rather than a zero, which
// matters where the maps are compared.
std::map<std::string, int> count_tokens(const std::string& text,
                                        const std::string& letters) {
  std::map<std::string, int> counts;
  const std::regex token("\\$[" + letters + "][NFKAO][1-5]");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), token);
       it != std::sregex_iterator(); ++it)
    ++counts[it->str()];
  return counts;
}

// The tokens quorvane-check calls replaced, by their text.
std::map<std::string, int> checked_replaced(const std::string& out) {
  std::map<std::string, int> counts;
  // "replaced" has to follow the column directly, so a line such as "stays: a name brought in the
  // same token, replaced there instead" does not count. The optional \r lets one pattern serve
  // both builds' line ends.
  const std::regex line("  (\\$...)  line \\d+, column \\d+: replaced(;[^\n]*)?\r?\n");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line);
       it != std::sregex_iterator(); ++it)
    ++counts[(*it)[1].str()];
  return counts;
}

// Fills each template at several chunk sizes with both programs, then compares two counts by
// token: how often its marker value turned up in the screen, and how often the checker's --verbose
// list calls it replaced.
TEST(Check, NeverDisagreesWithQuorvane) {
  if (!std::filesystem::exists(kAnsiloveExamples))
    GTEST_FAIL() << "install Debian's ansilove";
  // $UN1 stands twice in this cycle of nine. At a step of 37 the second is three steps, about 111
  // characters, before the next cycle's first, so the large sizes can bring the same token twice
  // into one chunk.
  const std::vector<std::string> report1 = {"$UN1", "$UF1", "$UK1", "$DN2", "$DF2",
                                            "$DK5", "$UN1", "$DN3", "$UK4"};
  const std::vector<std::string> report2 = {"$CN1", "$CA1", "$PN2",
                                            "$PO2", "$CN5", "$PO1"};
  std::vector<std::pair<std::string, std::string>> templates = {
      {"made up: tokens close together", "$UN1$UF1 $UN1|$DN1\r\n$DN1$DN1 $UK5x$CN1\r\n"},
      {"made up: NUL and 0x1A", std::string("ab\0$UN1 $UN2 and on\r\n$UN3\x1a$UN4", 29)},
      {"made up: LF ends and a lone CR", "$UN1\n\r$UF1\n$DK2 $DK2 $DK2\n"},
  };
  for (const char* file :
       {"burps/bs-alove.ans", "cleaner/cl!-al02.ans", "nail/n-silove.ans"}) {
    templates.push_back({file, with_tokens(ansilove_example(file), 37, report1)});
  }
  templates.push_back(
      {"toppc from cl!-al05.ans",
       with_tokens(ansilove_example("cleaner/cl!-al05.ans"), 53, report2)});

  for (const auto& [name, art] : templates) {
    // The name alone decides which report a template is for: one that starts with "toppc" goes to
    // report 2, with the token letters C and P, any other to report 1. A new report 2 entry needs
    // that start.
    const bool calls = name.rfind("toppc", 0) == 0;
    const std::string letters = calls ? "CP" : "UD";
    // 10 and 150 are the ends of the range the checker advises from, and 0 makes the whole
    // template one chunk.
    for (int size : {10, 17, 66, 70, 150, 0}) {
      SCOPED_TRACE(name + " at chunk size " + std::to_string(size));
      Sandbox box;
      box.standard_board({.users = kMarkers,
                          .topud = size,
                          .toppc = size,
                          .topud_template = calls ? "" : art,
                          .toppc_template = calls ? art : ""});
      RunResult check = box.run_check({"--verbose"});
      // Statuses 0 and 1 both let the run go on, 1 telling of tokens left. 2 (the check itself
      // failed) or 3 (quorvane would stop) leaves nothing to compare.
      ASSERT_LE(check.exit_status, 1) << check.out << check.err;
      RunResult run = box.run();
      ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
      const std::string report =
          box.read(calls ? "board/text/topstat2.ans" : "board/text/topstat1.ans");
      // Each token's value stands in the report as often as quorvane replaced it. A
      // name right behind an ESC shows "?" for its first character: the others tell.
      std::map<std::string, int> replaced;
      // Tokens behind a 0x1A are not looked for. Without one, find gives npos and substr takes the
      // whole template.
      const std::string before = art.substr(0, art.find('\x1a'));
      for (const auto& [token, count] : count_tokens(before, letters)) {
        // For a name the first character is dropped, so "Qu1q" is sought as "u1q"; numbers are
        // sought whole.
        const std::string value = marker_value(token).substr(token[2] == 'N' ? 1 : 0);
        // The art may hold the same characters by chance: a value found three times in the screen
        // and once in the template was put in twice.
        const int times = occurrences(report, value) - occurrences(before, value);
        // A token that was never replaced must stay out of the map, since checked_replaced has no
        // entry for it either. A negative count is kept and fails the comparison.
        if (times != 0) replaced[token] = times;
      }
      EXPECT_EQ(replaced, checked_replaced(check.out)) << check.out;
      // When no token is replaced both maps are empty and agree even if the list is missing; this
      // line shows that the check was really printed.
      EXPECT_NE(check.out.find(" tokens replaced at chunk size"), std::string::npos);
    }
  }
}

// What quorvane-check says of a setup and what quorvane then does on it agree: "quorvane
// would stop" (exit status 3) exactly where the run stops, whatever stands at the
// screens' names, whoever owns them, and whatever the disk does.
enum class Needs { nothing, root, small_disk };
// One setup and what the run should make of it. The checker's status is not stored: the test
// derives it from the run's, so a row cannot state a disagreement.
struct Agreement {
  std::string name;
  Arrange arrange;
  int run_status;        // natively
  int win32_run_status;  // quorvane.exe under Wine
  // Given to the checker and the run alike, so that both meet the same rights and limits.
  RunOptions options = {};
  Needs needs = Needs::nothing;
};

// Built at the first call and kept to the end, so references into it stay valid. The tests know a
// row by its index, and the same table gives their number and names.
const std::vector<Agreement>& agreements() {
  namespace fs = std::filesystem;
  // Goes with Needs::root in each row that uses it, as files of other accounts can only be laid
  // out by root.
  const RunOptions as_nobody = {.unprivileged = true, .keep_owners = true};
  static const std::vector<Agreement> cases = {
      {"a setup that works", [](Sandbox&) {}, 0, 0},
      // The board's folder from the root of the current drive, as Windows takes it.
      {"a PATH from the root",
       [](Sandbox& box) {
         std::string board = box.program_name("board");
         // Drops the drive, as in "C:\q\board", which becomes "\q\board" and, after the loop
         // below, "/q/board".
         if (on_win32()) board = board.substr(2);
         for (char& c : board)
           if (c == '\\') c = '/';
         box.write("config.cfg", "Set PATH \"" + board +
                                     "/\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n");
       },
       0, 0},
      {"config.cfg saved as UTF-16",
       [](Sandbox& box) {
         // The byte order mark of little-endian UTF-16. The loop then puts a zero byte behind each
         // character, which is right for ASCII text only.
         std::string text = "\xFF\xFE";
         for (char c : box.read("config.cfg")) text += std::string{c, '\0'};
         box.write("config.cfg", text);
       },
       1, 1},
      {"a template saved as UTF-8",
       [](Sandbox& box) { box.write("topud.ans", "\xEF\xBB\xBF$UN1 \xE2\x96\x88\r\n"); },
       0, 0},
      // Windows moves no file over a pipe, which is what Wine shows a host's FIFO as.
      {"a FIFO at a screen's name",
       [](Sandbox& box) {
         // The test has already written last night's screen here, and mkfifo fails on a name that
         // exists.
         fs::remove(box.dir() / "board/text/topstat1.ans");
         // A failed ASSERT leaves only this lambda: the test is marked as failed but still goes on
         // to both runs.
         ASSERT_EQ(mkfifo((box.dir() / "board/text/topstat1.ans").c_str(), 0666), 0);
       },
       0, 1},
      // Wine shows the link as the folder it leads to, and will not move a file over a
      // folder.
      {"a link to a folder at a screen's name",
       [](Sandbox& box) {
         box.make_folder("elsewhere");
         fs::remove(box.dir() / "board/text/topstat1.ans");
         fs::create_directory_symlink(box.dir() / "elsewhere",
                                      box.dir() / "board/text/topstat1.ans");
       },
       0, 1},
      {"a file where the text folder should be",
       [](Sandbox& box) {
         // The folder holds last night's screens, so a plain remove would throw.
         fs::remove_all(box.dir() / "board/text");
         box.write("board/text", "a file\r\n");
       },
       1, 1},
      // Under Wine the final path of what opens there tells the link.
      {"a link to a template at a screen's name, in a text folder that takes no new "
       "files",
       [](Sandbox& box) {
         fs::remove(box.dir() / "board/text/topstat1.ans");
         fs::create_symlink(box.dir() / "toppc.ans",
                            box.dir() / "board/text/topstat1.ans");
         // Comes last, since a folder without write permission takes no link either. With no new
         // file and no rename possible there, only the name itself is left to open, and that leads
         // to toppc.ans. Root would pass over these permissions, hence the unprivileged run.
         fs::permissions(box.dir() / "board/text", static_cast<fs::perms>(0555));
       },
       1,
       1,
       {.unprivileged = true}},
      {"a folder at a screen's name",
       [](Sandbox& box) {
         fs::remove(box.dir() / "board/text/topstat1.ans");
         box.make_folder("board/text/topstat1.ans");
       },
       1, 1},
      {"a folder at the ASCII screen's name, with its template",
       [](Sandbox& box) {
         // The template makes the difference: the same folder without topud.asc, in the next case
         // but one's place below, stops nothing.
         box.write("topud.asc", "$UN1\r\n");
         box.make_folder("board/text/topstat1.asc");
       },
       1, 1},
      {"a folder at the ASCII screen's name, without its template",
       [](Sandbox& box) { box.make_folder("board/text/topstat1.asc"); }, 0, 0},
      // The process's own memory file: a regular file that gives an I/O error.
      {"a users.dat that gives read errors",
       [](Sandbox& box) {
         fs::remove(box.dir() / "board/data/users.dat");
         // Whichever program opens the link gets its own memory, and reading that from address 0,
         // where nothing is mapped, fails.
         fs::create_symlink("/proc/self/mem", box.dir() / "board/data/users.dat");
       },
       1, 1},
      {"a text folder on a read-only file system",
       [](Sandbox&) {},
       1,
       1,
       {.text_folder_bytes = 1 << 20, .text_folder_read_only = true},
       Needs::small_disk},
      {"another account's link at a screen's name in a sticky folder",
       [](Sandbox& box) {
         box.write("victim.txt", "the sysop's own\r\n");
         // Open to everyone, so the file's own permissions are not what stops the run.
         fs::permissions(box.dir() / "victim.txt", fs::perms::all);
         fs::remove(box.dir() / "board/text/topstat1.ans");
         fs::create_symlink(box.dir() / "victim.txt",
                            box.dir() / "board/text/topstat1.ans");
         // Called once the link stands, so that the link is there when the owners are set. In a
         // 01777 folder only the owner of an entry or of the folder, or root, may rename or remove
         // it.
         among_other_accounts(box, 0, 0, 01777, 0666);
       },
       1, 1, as_nobody, Needs::root},
      {"another account's screen that everyone may write, in a sticky folder",
       [](Sandbox& box) { among_other_accounts(box, 0, 0, 01777, 0666); }, 0, 0,
       as_nobody, Needs::root},
      {"screens of a group that the run's account is in",
       [](Sandbox& box) {
         // 0770 and 0660 leave nothing to accounts outside the group, so this row works only
         // through the `groups` in its options.
         among_other_accounts(box, kOtherAccount, kOtherGroup, 0770, 0660);
       },
       0,
       0,
       {.unprivileged = true, .keep_owners = true, .groups = {kOtherGroup}},
       Needs::root},
      {"screens of another group that the run may write",
       [](Sandbox& box) {
         among_other_accounts(box, kOtherAccount, kOtherGroup, 0777, 0666);
       },
       0, 0, as_nobody, Needs::root},
      {"a screen of another group that has a second name",
       [](Sandbox& box) {
         // Both names lead to one file, and a new file moved over the first would leave the second
         // with the old contents. The second name is all that sets this row apart from the one
         // above, which runs through.
         fs::create_hard_link(box.dir() / "board/text/topstat1.ans",
                              box.dir() / "board/text/copy.ans");
         among_other_accounts(box, kOtherAccount, kOtherGroup, 0777, 0666);
       },
       1, 1, as_nobody, Needs::root},
      {"a text folder that takes no new files, with writable screens",
       [](Sandbox& box) {
         for (const char* screen : {"board/text/topstat1.ans", "board/text/topstat2.ans"})
           fs::permissions(box.dir() / screen, fs::perms::all);
         // Writing into an existing file asks for the file's permission, not the folder's, so the
         // run can still succeed here. The next case takes the screens away and it cannot.
         fs::permissions(box.dir() / "board/text", static_cast<fs::perms>(0555));
       },
       0,
       0,
       {.unprivileged = true}},
      {"a text folder that takes no new files, without the screens",
       [](Sandbox& box) {
         fs::remove(box.dir() / "board/text/topstat1.ans");
         fs::remove(box.dir() / "board/text/topstat2.ans");
         fs::permissions(box.dir() / "board/text", static_cast<fs::perms>(0555));
       },
       1,
       1,
       {.unprivileged = true}},
      // Under Wine the link looks like users.dat itself: the run knows that file.
      {"a link to users.dat at a screen's name, in a text folder that takes no new files",
       [](Sandbox& box) {
         fs::remove(box.dir() / "board/text/topstat1.ans");
         fs::create_symlink(box.dir() / "board/data/users.dat",
                            box.dir() / "board/text/topstat1.ans");
         // Made writable so that a refused write cannot be the reason for the stop.
         fs::permissions(box.dir() / "board/data/users.dat", fs::perms::all);
         fs::permissions(box.dir() / "board/text", static_cast<fs::perms>(0555));
       },
       1,
       1,
       {.unprivileged = true}},
      {"a users.dat that the run may not read",
       [](Sandbox& box) {
         fs::permissions(box.dir() / "board/data/users.dat", fs::perms::none);
       },
       1,
       1,
       {.unprivileged = true}},
      // The run says that it does not check the board's version, and goes on, even
      // where that is a later Mystic's.
      {"a mystic.dat that the run may not read",
       [](Sandbox& box) {
         // "\x04" stands apart because a hex escape takes in all hex digits that follow, and would
         // swallow the 1 of "1.10".
         box.write("board/mystic.dat",
                   "\x04"
                   "1.10" +
                       std::string(40, '\xa5'));
         fs::permissions(box.dir() / "board/mystic.dat", fs::perms::none);
       },
       0,
       0,
       {.unprivileged = true}},
      {"a read-only screen",
       [](Sandbox& box) {
         // The folder is left as it was: the screen's own read-only mode is what stops the run.
         fs::permissions(box.dir() / "board/text/topstat1.ans",
                         static_cast<fs::perms>(0444));
       },
       1,
       1,
       {.unprivileged = true}},
  };
  return cases;
}

class CheckAgrees : public testing::TestWithParam<std::size_t> {};

// Lays out one row's setup, asks the checker, lets quorvane run on the same board and compares the
// two statuses.
TEST_P(CheckAgrees, WithWhatTheRunDoes) {
  const Agreement& c = agreements()[GetParam()];
  // Skips before a sandbox is made, so a row that this machine cannot lay out does not count as a
  // failure.
  switch (c.needs) {
    case Needs::nothing:
      break;
    case Needs::root:
      if (on_win32() || geteuid() != 0)
        GTEST_SKIP() << "natively as root: other accounts' files and a run as nobody";
      break;
    case Needs::small_disk:
      if (!can_use_small_disk()) GTEST_SKIP() << "mounting a tmpfs needs root";
      break;
  }
  Sandbox box;
  box.standard_board(
      {.users = kSetupBoard, .topud_template = "$UN1\r\n", .toppc_template = "$CN1\r\n"});
  // Old screens stand at both names before `arrange`, which many rows remove, link over or close.
  box.write("board/text/topstat1.ans", "last night's 1\r\n");
  box.write("board/text/topstat2.ans", "last night's 2\r\n");
  c.arrange(box);
  // The checker goes first: the run writes the screens and would change what there is to judge.
  const RunResult check = box.run_check({}, c.options);
  const RunResult run = box.run({}, c.options);
  EXPECT_EQ(run.exit_status, on_win32() ? c.win32_run_status : c.run_status) << run.out;
  // Compares two yes-or-no answers: a checker status of 0 or 1 agrees with a run that ends with 0,
  // while a run that stops needs exactly 3, so a 2 there fails.
  EXPECT_EQ(check.exit_status == 3, run.exit_status != 0)
      << "the checker said:\n"
      << check.out << check.err << "quorvane said:\n"
      << run.out;
}

// The range leaves out its upper end, so the last index is size() - 1 and a new row is picked up
// by itself.
INSTANTIATE_TEST_SUITE_P(Setups, CheckAgrees,
                         testing::Range<std::size_t>(0, agreements().size()),
                         [](const auto& info) {
                           // gtest wants names that are unique within the suite, so two rows may
                           // not differ only in what test_name drops.
                           return test_name(agreements()[info.param].name);
                         });

}  // namespace
}  // namespace quorvane::e2e
