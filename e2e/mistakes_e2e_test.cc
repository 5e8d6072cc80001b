// The mistakes a sysop makes, named where the sysop looks: in the night's log of the
// run, and by quorvane-check, which fixes config.cfg where that is safe.
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>

#include "e2e/program.h"
#include "e2e/tree.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

namespace fs = std::filesystem;

const std::vector<UserFields> kUsers = {
    {.name = "Ann", .calls = 7, .uploads = 3},
    {.name = "Guest", .calls = 90},
};

// "{/}" for the platform's separator, "{here}" for the sandbox as the program names it.
std::string placed(std::string text, const Sandbox& box) {
  const std::pair<std::string, std::string> marks[] = {{"{/}", on_win32() ? "\\" : "/"},
                                                       {"{here}", box.program_name("")}};
  for (const auto& [mark, value] : marks)
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
  return text;
}

std::vector<std::string> lines_of(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream stream(out);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The checker's first line: "stops", "well" (nothing amiss), or what follows
// "Nothing here stops quorvane, but ".
std::string verdict_line(const std::string& verdict) {
  if (verdict == "stops") return "quorvane would stop on this setup.";
  if (verdict == "well")
    return "Nothing here stops quorvane, and every token is replaced.";
  return "Nothing here stops quorvane, but " + verdict + ".";
}

int verdict_status(const std::string& verdict) {
  return verdict == "stops" ? 3 : verdict == "well" ? 0 : 1;
}

using Arrange = std::function<void(Sandbox&)>;

// A program folder whose name, with the sandbox's, is over 256 characters long.
const std::string kLongFolder = "quorvane/" + std::string(100, 'a') + "/" +
                                std::string(100, 'b') + "/" + std::string(60, 'c');
// The same with {/} between its names.
std::string long_folder() {
  std::string folder = kLongFolder;
  for (std::size_t at = folder.find('/'); at != std::string::npos;
       at = folder.find('/', at + 3))
    folder.replace(at, 1, "{/}");
  return folder;
}

struct Mistake {
  std::string name;
  Arrange arrange;  // on the standard board
  // The findings of config.cfg that the run warns of, each on its line right after the
  // banner, in the checker's words: the checker prints each as a line of its own too.
  std::vector<std::string> warned;
  // The rest of quorvane's output, with {/} and {here}; "users: NAME" stands for its
  // stop on users.dat, named NAME. Of a run that completes: its other warnings, as the
  // console shows them, or "done" for none.
  std::string run_out;
  int run_status;
  std::string check_line;  // a line of the checker's output, with {/} and {here}
  std::string verdict;     // as verdict_line takes it; its exit status goes with it
  // config.cfg's bytes after --fix, with {/}; none: as before.
  std::optional<std::string> fixed = std::nullopt;
  RunOptions options = {};
};

void config(Sandbox& box, const std::string& text) {
  box.write("config.cfg", placed(text, box));
}

const std::string kSizes = "Set TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n";
const std::string kPath = "Set PATH \"board{/}\"\r\n";
const std::string kConfigRead = "config.cfg is read otherwise than it looks";
// A chunk size of a million digits, counting up from 1 so that its start is seen.
const std::string kMillion = [] {
  std::string digits;
  for (int i = 1; digits.size() < 1000000; ++i) digits += std::to_string(i % 10);
  return digits;
}();
const std::string kTokensLeft = "not every token is replaced";
const std::string kUtf8 = "a template is saved as UTF-8";

const std::vector<Mistake>& mistakes() {
  static const std::vector<Mistake> cases = {
      // The run says nothing more than it always did.
      {"a setup that works",
       nullptr,
       {},
       "done",
       0,
       "  topud.ans: 1 token, all replaced",
       "well"},
      {"no users.dat",
       [](Sandbox& box) { fs::remove(box.dir() / "board/data/users.dat"); },
       {},
       "users: board{/}data{/}users.dat",
       1,
       "  board{/}data{/}users.dat is missing: quorvane stops with \"Unable to "
       "read/open Users.dat!\"; set PATH to the board's folder, the one that holds "
       "data{/}users.dat",
       "stops"},
      {"users.dat a folder",
       [](Sandbox& box) {
         fs::remove(box.dir() / "board/data/users.dat");
         box.make_folder("board/data/users.dat");
       },
       {},
       "users: board{/}data{/}users.dat",
       1,
       "  board{/}data{/}users.dat is no plain file: quorvane stops with \"Unable to "
       "read/open Users.dat!\"; set PATH to the board's folder, the one that holds "
       "data{/}users.dat",
       "stops"},
      {"a wrong PATH",
       [](Sandbox& box) { config(box, "Set PATH \"elsewhere{/}\"\r\n" + kSizes); },
       {},
       "users: elsewhere{/}data{/}users.dat",
       1,
       "  the board's folder elsewhere{/} (PATH) is missing: quorvane stops with "
       "\"Unable to read/open Users.dat!\"; set PATH to the board's folder, the one "
       "that holds data{/}users.dat",
       "stops"},
      {"a PATH without its final separator",
       [](Sandbox& box) { config(box, "Set PATH \"board\"\r\n" + kSizes); },
       {},
       "users: boarddata{/}users.dat",
       1,
       "  config.cfg line 1 [Set PATH \"board\"]: the path does not end with '{/}': "
       "quorvane looks for users.dat as boarddata{/}users.dat; write: Set PATH "
       "\"board{/}\"",
       "stops",
       kPath + kSizes},
      {"a blank after the PATH",
       [](Sandbox& box) { config(box, "Set PATH \"board{/} \"\r\n" + kSizes); },
       {},
       "users: board{/} data{/}users.dat",
       1,
       "  config.cfg line 1 [Set PATH \"board{/} \"]: the path ends with a blank: "
       "quorvane looks for users.dat as board{/} data{/}users.dat; write: Set PATH "
       "\"board{/}\"",
       "stops",
       kPath + kSizes},
      // Warned of as config.cfg is read, before the stop that follows from it.
      {"Set PAHT",
       [](Sandbox& box) { config(box, "Set PAHT \"board{/}\"\r\n" + kSizes); },
       {"config.cfg line 1 [Set PAHT \"board{/}\"]: ignored: Set PAHT is no key (did you "
        "mean Set PATH?); write: Set PATH \"board{/}\""},
       "users: data{/}users.dat",
       1,
       "",
       "stops",
       kPath + kSizes},
      {"set path in small letters",
       [](Sandbox& box) { config(box, "set path \"board{/}\"\r\n" + kSizes); },
       {"config.cfg line 1 [set path \"board{/}\"]: ignored: keys are written \"Set "
        "PATH\", in this case; write: Set PATH \"board{/}\""},
       "users: data{/}users.dat",
       1,
       "",
       "stops",
       kPath + kSizes},
      {"Set TPOUD",
       [](Sandbox& box) {
         config(box, kPath + "Set TPOUD \"66\"\r\nSet TOPPC \"70\"\r\n");
       },
       {"config.cfg line 2 [Set TPOUD \"66\"]: ignored: Set TPOUD is no key (did you "
        "mean Set TOPUD?); write: Set TOPUD \"66\""},
       "done",
       0,
       "",
       kConfigRead,
       kPath + kSizes},
      {"Set FIELD",
       [](Sandbox& box) { config(box, kPath + kSizes + "Set FIELD \"fixed\"\r\n"); },
       {"config.cfg line 4 [Set FIELD \"fixed\"]: ignored: Set FIELD is no key (did you "
        "mean Set FIELDS?); write: Set FIELDS \"fixed\""},
       "done",
       0,
       "",
       kConfigRead,
       kPath + kSizes + "Set FIELDS \"fixed\"\r\n"},
      {"Set TOPUP",
       [](Sandbox& box) { config(box, kPath + "Set TOPUP \"66\"\r\n"); },
       {"config.cfg line 2 [Set TOPUP \"66\"]: ignored: Set TOPUP is no key (did you "
        "mean Set TOPUD?); write: Set TOPUD \"66\""},
       "done",
       0,
       "  config.cfg has no Set TOPPC line: quorvane reads toppc.ans and its twin each "
       "as one chunk (chunk size 0); write: Set TOPPC \"70\"",
       kConfigRead,
       kPath + "Set TOPUD \"66\"\r\n"},
      // The night's log echoes a line of a million characters by its first 100.
      {"Set TOPUP of a million characters",
       [](Sandbox& box) { config(box, kPath + "Set TOPUP \"" + kMillion + "\"\r\n"); },
       {"config.cfg line 2 [Set TOPUP \"" + kMillion.substr(0, 89) +
        "...]: ignored: Set TOPUP is no key (did you mean Set TOPUD?); write: Set TOPUD "
        "\"" +
        kMillion.substr(0, 100) + "...\""},
       "done",
       0,
       "  config.cfg has no Set TOPPC line: quorvane reads toppc.ans and its twin each "
       "as one chunk (chunk size 0); write: Set TOPPC \"70\"",
       kConfigRead,
       kPath + "Set TOPUD \"" + kMillion + "\"\r\n"},
      {"Set EXLCUDE",
       [](Sandbox& box) { config(box, kPath + kSizes + "Set EXLCUDE \"Guest\"\r\n"); },
       {"config.cfg line 4 [Set EXLCUDE \"Guest\"]: ignored: Set EXLCUDE is no key (did "
        "you mean Set EXCLUDE?); write: Set EXCLUDE \"Guest\""},
       "done",
       0,
       "",
       kConfigRead,
       kPath + kSizes + "Set EXCLUDE \"Guest\"\r\n"},
      // Two keys are as near: --fix leaves the line to the sysop.
      {"Set TOPPD",
       [](Sandbox& box) { config(box, kPath + kSizes + "Set TOPPD \"60\"\r\n"); },
       {"config.cfg line 4 [Set TOPPD \"60\"]: ignored: Set TOPPD is no key (did you "
        "mean Set TOPUD or Set TOPPC?)"},
       "done",
       0,
       "",
       kConfigRead},
      {"a value without quotes",
       [](Sandbox& box) { config(box, kPath + "Set TOPUD 66\r\nSet TOPPC \"70\"\r\n"); },
       {"config.cfg line 2 [Set TOPUD 66]: no double quotes: read as chunk size 0, the "
        "whole template as one chunk; write: Set TOPUD \"66\""},
       "done",
       0,
       "",
       kConfigRead,
       kPath + kSizes},
      {"a key in small letters after a good PATH",
       [](Sandbox& box) {
         config(box, kPath + "set topud \"66\"\r\nSet TOPPC \"70\"\r\n");
       },
       {"config.cfg line 2 [set topud \"66\"]: ignored: keys are written \"Set TOPUD\", "
        "in this case; write: Set TOPUD \"66\""},
       "done",
       0,
       "",
       kConfigRead,
       kPath + kSizes},
      // A value that quorvane does not know: the line does nothing, and --fix leaves
      // the choice to the sysop.
      {"a FIELDS value it does not know",
       [](Sandbox& box) { config(box, kPath + kSizes + "Set FIELDS \"fix\"\r\n"); },
       {"config.cfg line 4 [Set FIELDS \"fix\"]: FIELDS knows only \"fixed\": quorvane "
        "fills the tokens as without the line, each value as long as it is; write: Set "
        "FIELDS \"fixed\", or remove the line"},
       "done",
       0,
       "",
       kConfigRead},
      {"a DATES value it does not know",
       [](Sandbox& box) { config(box, kPath + kSizes + "Set DATES \"DD.MM.YY\"\r\n"); },
       {"config.cfg line 4 [Set DATES \"DD.MM.YY\"]: DATES knows \"MM/DD/YY\", "
        "\"DD/MM/YY\", \"YY/MM/DD\" and \"YYYY-MM-DD\": quorvane writes the date as "
        "MM/DD/YY, as without the line; write one of them, or remove the line"},
       "done",
       0,
       "",
       kConfigRead},
      {"a SIZES value it does not know",
       [](Sandbox& box) { config(box, kPath + kSizes + "Set SIZES \"MB\"\r\n"); },
       {"config.cfg line 4 [Set SIZES \"MB\"]: SIZES knows only \"auto\": quorvane "
        "writes kilobytes as without the line; write: Set SIZES \"auto\", or remove the "
        "line"},
       "done",
       0,
       "",
       kConfigRead},
      {"a NUMBERS value it does not know",
       [](Sandbox& box) { config(box, kPath + kSizes + "Set NUMBERS \"1,000\"\r\n"); },
       {"config.cfg line 4 [Set NUMBERS \"1,000\"]: NUMBERS knows only \"grouped\": "
        "quorvane writes numbers as without the line; write: Set NUMBERS \"grouped\", "
        "or remove the line"},
       "done",
       0,
       "",
       kConfigRead},
      {"a FIRSTDAY value it does not know",
       [](Sandbox& box) { config(box, kPath + kSizes + "Set FIRSTDAY \"Sun\"\r\n"); },
       {"config.cfg line 4 [Set FIRSTDAY \"Sun\"]: FIRSTDAY knows \"monday\" and "
        "\"sunday\": quorvane begins the week on Monday, as without the line; write: "
        "Set FIRSTDAY \"sunday\" for weeks from Sunday, or remove the line"},
       "done",
       0,
       "",
       kConfigRead},
      // Read as one line, a remark: no setting at all.
      {"line ends of a CR alone",
       [](Sandbox& box) {
         config(box,
                "# mine\rSet PATH \"board{/}\"\rSet TOPUD \"66\"\rSet TOPPC \"70\"\r");
       },
       {"config.cfg ends lines with a CR alone, not CR LF: quorvane reads the lines so "
        "ended as one, and their settings otherwise than they look; save it with CR LF "
        "line ends (quorvane-check --fix does)"},
       "users: data{/}users.dat",
       1,
       "",
       "stops",
       "# mine\r\n" + kPath + kSizes},
      // The PATH's line ends as it should, the next line with a CR alone.
      {"a line end of a CR alone after a good PATH",
       [](Sandbox& box) {
         config(box, kPath + "Set TOPUD \"66\"\rSet TOPPC \"70\"\r\n");
       },
       {"config.cfg ends lines with a CR alone, not CR LF: quorvane reads the lines so "
        "ended as one, and their settings otherwise than they look; save it with CR LF "
        "line ends (quorvane-check --fix does)"},
       "done",
       0,
       "",
       kConfigRead,
       kPath + kSizes},
      {"config.cfg saved as UTF-16",
       [](Sandbox& box) {
         std::string text = "\xFF\xFE";
         for (char c : placed(kPath + kSizes, box)) text += std::string{c, '\0'};
         box.write("config.cfg", text);
       },
       {},
       "Config file is saved as UTF-16 (\"Unicode\"), of which Quorvane reads no "
       "setting:\n {here}config.cfg\n Save it as plain text (in Notepad: Save As, "
       "Encoding ANSI). Nothing was written.",
       1,
       "  "
       "config.cfg is saved as UTF-16 (\"Unicode\"): quorvane stops with \"Config file "
       "is saved as UTF-16 (\"Unicode\"), of which Quorvane reads no setting\"; save "
       "config.cfg as plain text (in Notepad: Save As, Encoding ANSI)",
       "stops"},
      // Each template is read as one chunk: nothing the callers see changes.
      {"no chunk sizes",
       [](Sandbox& box) { config(box, kPath); },
       {},
       "done",
       0,
       "  config.cfg has no Set TOPPC line: quorvane reads toppc.ans and its twin each "
       "as one chunk (chunk size 0); write: Set TOPPC \"70\"",
       "well"},
      {"a look-alike token",
       [](Sandbox& box) { box.write("toppc.ans", "$CN1 $CC3\r\n"); },
       {},
       look_alike_line("toppc.ans", "line 1, column 6", "$CC3",
                       "not a token: did you mean $CA3 or $CN3?"),
       0,
       "    $CC3  line 1, column 6: not a token: did you mean $CA3 or $CN3?",
       kTokensLeft},
      // Not counted among the tokens, and on the callers' screen as text all the same.
      {"look-alikes in small letters and past the fifth place",
       [](Sandbox& box) { box.write("toppc.ans", "$CN1 $cn2 $PO7\r\n"); },
       {},
       look_alike_line("toppc.ans", "line 1, column 6", "$cn2",
                       "not a token: tokens are upper case") +
           look_alike_line("toppc.ans", "line 1, column 11", "$PO7",
                           "not a token: places are 1 to 5"),
       0,
       "    $PO7  line 1, column 11: not a token: places are 1 to 5; a token of the full "
       "set, which Set FIELDS \"fixed\" in config.cfg makes live",
       kTokensLeft},
      {"the other report's token",
       [](Sandbox& box) { box.write("topud.ans", "$UN1 $CN1\r\n"); },
       {},
       look_alike_line("topud.ans", "line 1, column 6", "$CN1",
                       "not a token of this report: it belongs to the other template"),
       0,
       "    $CN1  line 1, column 6: not a token of this report: it belongs to the other "
       "template; a token of the full set, which Set FIELDS \"fixed\" in config.cfg "
       "makes live",
       kTokensLeft},
      // The first five are told one by one, the rest counted.
      {"look-alike tokens past the count",
       [](Sandbox& box) {
         box.write("topud.ans", "$UN1 $un1 $UN7\r\n$cn1 $UX1\t$CN1 $DN0 $UN9\r\n");
       },
       {},
       look_alike_line("topud.ans", "line 1, column 6", "$un1",
                       "not a token: tokens are upper case") +
           look_alike_line("topud.ans", "line 1, column 11", "$UN7",
                           "not a token: places are 1 to 5") +
           look_alike_line("topud.ans", "line 2, column 1", "$cn1",
                           "not a token: tokens are upper case") +
           look_alike_line("topud.ans", "line 2, column 6", "$UX1",
                           "not a token: did you mean $UF1, $UK1 or $UN1?") +
           look_alike_line("topud.ans", "line 2, column 17", "$CN1",
                           "not a token of this report: it belongs to the other "
                           "template") +
           more_look_alikes_line("topud.ans", 2),
       0,
       "    $UN9  line 2, column 27: not a token: places are 1 to 5; a token of the full "
       "set, which Set FIELDS \"fixed\" in config.cfg makes live",
       kTokensLeft},
      {"a value that overflows its field",
       [](Sandbox& box) {
         config(box, kPath + kSizes + "Set FIELDS \"fixed\"\r\n");
         box.write("toppc.ans", "$CN1|\r\n");
       },
       {},
       "done",
       0,
       "    note: $CN1  line 1, column 1: its field is 4 wide (no room after the token), "
       "its value 5: the rest of the line moves 1 column right",
       "a value overflows its field"},
      {"a board code before a name",
       [](Sandbox& box) { box.write("toppc.ans", "|$CN1\r\n"); },
       {},
       code_before_name_line("toppc.ans", "line 1, column 2", "$CN1"),
       0,
       "    $CN1  line 1, column 2: replaced; right behind a \"|\": a name that would "
       "complete a code there has its first character printed as \"?\"",
       "well"},
      {"a terminal code before names",
       [](Sandbox& box) { box.write("topud.ans", "\x1b$UN1 |$DN1\r\n"); },
       {},
       code_before_name_line("topud.ans", "line 1, column 2", "$UN1", '\x1b', 1),
       0,
       "    $UN1  line 1, column 2: replaced; right behind an ESC: a name that would "
       "complete a code there has its first character printed as \"?\"",
       "well"},
      {"an old ASCII screen without its template",
       [](Sandbox& box) { box.write("board/text/topstat2.asc", "an earlier run's\r\n"); },
       {},
       left_standing_line("topstat2.asc"),
       0,
       "  text{/}topstat2.asc is left from an earlier run, as toppc.asc is gone; delete "
       "text{/}topstat2.asc, or put toppc.asc back",
       "well"},
      {"a template saved as UTF-8 with its mark",
       [](Sandbox& box) { box.write("topud.ans", "\xEF\xBB\xBF$UN1\r\n"); },
       {},
       utf8_template_warning("topud.ans"),
       0,
       "    saved as UTF-8: the board shows its bytes as CP437 characters, and the art "
       "comes out garbled; save it as CP437 (DOS) text",
       kUtf8},
      // A part record is told first, once, before anything of the first report.
      {"a UTF-8 twin and a part record",
       [](Sandbox& box) {
         box.write("toppc.asc", "\xE2\x96\x88 $CN1\r\n");
         box.write("board/data/users.dat", users_file_bytes(kUsers) + "cut off");
       },
       {},
       part_record_warning(7) + utf8_template_warning("toppc.asc"),
       0,
       "  board{/}data{/}users.dat ends with 7 bytes that make no whole record of 585: "
       "quorvane leaves them out; it is no Mystic 1.07 users.dat, or it was cut short: "
       "copy it from the board again",
       kUtf8},
      // Started from the board's folder, with quorvane and its files in a folder below.
      {"started outside its own folder",
       [](Sandbox& box) {
         box.make_folder("quorvane");
         for (const char* file : {"config.cfg", "topud.ans", "toppc.ans"})
           fs::rename(box.dir() / file, box.dir() / "quorvane" / file);
       },
       {},
       "Quorvane's files are in {here}quorvane, not in {now}: start it from its own "
       "folder ({cd}{here}quorvane).",
       1,
       "  Quorvane's files are in {here}quorvane, not in {now}: start it from its own "
       "folder ({cd}{here}quorvane).",
       "stops",
       std::nullopt,
       {.program_folder = "quorvane"}},
      // The program's own name, longer than a first guess of 256 characters.
      {"started outside its own folder of a long name",
       [](Sandbox& box) {
         box.make_folder(kLongFolder);
         for (const char* file : {"config.cfg", "topud.ans", "toppc.ans"})
           fs::rename(box.dir() / file, box.dir() / kLongFolder / file);
       },
       {},
       "Quorvane's files are in {here}" + long_folder() +
           ", not in {now}: start it from "
           "its own folder ({cd}{here}" +
           long_folder() + ").",
       1,
       "  Quorvane's files are in {here}" + long_folder() +
           ", not in {now}: start it "
           "from its own folder ({cd}{here}" +
           long_folder() + ").",
       "stops",
       std::nullopt,
       {.program_folder = kLongFolder}},
  };
  return cases;
}

// Every file and folder of the sandbox, but for copies of the programs.
std::vector<std::string> listing(const Sandbox& box) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(box.dir())) {
    const std::string stem = entry.path().stem().string();
    if (stem != "quorvane" && stem != "quorvane-check")
      names.push_back(entry.path().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class Mistakes : public testing::TestWithParam<std::size_t> {};

// Each mistake in the night's log, in the checker's words and verdict, and in
// config.cfg after --fix.
TEST_P(Mistakes, AreNamedByTheRunAndTheChecker) {
  const Mistake& c = mistakes()[GetParam()];
  Sandbox box;
  box.standard_board(
      {.users = kUsers, .topud_template = "$UN1\r\n", .toppc_template = "$CN1\r\n"});
  if (c.arrange) c.arrange(box);
  auto expected = [&](std::string text) {
    std::string here = box.program_name("");
    here.pop_back();
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{now}", here},
                                      {"{cd}", on_win32() ? "CD /D " : "cd "}})
      for (std::size_t at = text.find(mark); at != std::string::npos;
           at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return placed(text, box);
  };
  const std::string config_name =
      fs::exists(box.dir() / "config.cfg") ? "config.cfg" : "quorvane/config.cfg";
  const std::string config_before = box.read(config_name);
  const std::vector<std::string> before = listing(box);
  const RunResult check = box.run_check({}, c.options);
  EXPECT_EQ(listing(box), before) << "the checker writes nothing";
  const RunResult run = box.run({}, c.options);
  std::string out = banner();
  for (const std::string& finding : c.warned) out += config_warning(expected(finding));
  if (c.run_out.rfind("users: ", 0) == 0)
    out += stopped_with(users_unreadable(expected(c.run_out.substr(7))));
  else if (c.run_status != 0)
    out += stopped_with(expected(c.run_out));
  else
    out += (c.run_out == "done" ? "" : c.run_out) + completed_notice();
  EXPECT_EQ(run.out, out);
  EXPECT_EQ(run.exit_status, c.run_status);
  EXPECT_EQ(check.exit_status, verdict_status(c.verdict)) << check.out << check.err;
  const std::vector<std::string> lines = lines_of(check.out);
  std::vector<std::string> named = {c.check_line};
  for (const std::string& finding : c.warned) named.push_back("  " + finding);
  for (const std::string& line : named) {
    if (line.empty()) continue;
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected(line)), lines.end())
        << expected(line) << "\n"
        << check.out;
  }
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), verdict_line(c.verdict)) << "the verdict comes first";
  if (c.run_status != 0) {
    EXPECT_EQ(listing(box), before) << "a stopped run writes nothing";
  }
  RunOptions fix_options = c.options;
  fix_options.config_may_change = true;
  box.run_check({"--fix"}, fix_options);
  EXPECT_EQ(box.read(config_name), c.fixed ? placed(*c.fixed, box) : config_before);
}

INSTANTIATE_TEST_SUITE_P(Setups, Mistakes,
                         testing::Range<std::size_t>(0, mistakes().size()),
                         [](const auto& info) {
                           return test_name(mistakes()[info.param].name);
                         });

// --fix writes what the setup needs into config.cfg's own lines, and prints each
// change before the check; every other byte of config.cfg stays. Where that is not
// safe it changes nothing, and says why.
struct Fix {
  std::string name;
  std::string before;  // config.cfg's bytes, with {/}; "utf16" for those in UTF-16
  std::string after;   // its bytes afterwards; empty: as before
  std::string said;    // what --fix prints before the check, with {/}
  int status;          // the exit status of the check that follows
  Arrange arrange = nullptr;
  RunOptions options = {};
};

const std::vector<Fix>& fixes() {
  // At 66 and 70 the templates below have a token cut: 64 and 68 are the nearest sizes
  // that replace them.
  static const std::vector<Fix> cases = {
      {"a cut token",
       "# mine\r\nSet PATH \"board{/}\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"0\"\r\n",
       "# mine\r\nSet PATH \"board{/}\"\r\nSet TOPUD \"64\"\r\nSet TOPPC \"0\"\r\n",
       "config.cfg line 3: Set TOPUD \"66\" -> Set TOPUD \"64\"\n\n", 0,
       [](Sandbox& box) { box.write("toppc.ans", "no tokens\r\n"); }},
      {"cut tokens in both reports, LF line ends and an end-of-file byte",
       "Set PATH \"board{/}\"\nSet TOPUD \"66\"\nSet TOPPC \"70\" \n\x1a old notes",
       "Set PATH \"board{/}\"\nSet TOPUD \"64\"\nSet TOPPC \"68\" \n\x1a old notes",
       "config.cfg line 2: Set TOPUD \"66\" -> Set TOPUD \"64\"\n"
       "config.cfg line 3: Set TOPPC \"70\"  -> Set TOPPC \"68\" \n\n",
       0},
      {"a PATH without its final separator",
       "Set PATH \"board\"\r\nSet TOPUD \"0\"\r\nSet TOPPC \"0\"\r\n",
       "Set PATH \"board{/}\"\r\nSet TOPUD \"0\"\r\nSet TOPPC \"0\"\r\n",
       "config.cfg line 1: Set PATH \"board\" -> Set PATH \"board{/}\"\n\n", 0},
      {"nothing to change",
       "Set PATH \"board{/}\"\r\nSet TOPUD \"150\"\r\nSet TOPPC \"0\"\r\n", "",
       "config.cfg: --fix finds nothing in it to mend; --fix changes nothing.\n\n", 0},
      // What the check names in a template is not config.cfg's to mend.
      {"a look-alike in a template",
       "Set PATH \"board{/}\"\r\nSet TOPUD \"150\"\r\nSet TOPPC \"0\"\r\n", "",
       "config.cfg: --fix finds nothing in it to mend; --fix changes nothing.\n\n", 1,
       [](Sandbox& box) { box.write("topud.ans", "$UN1 $cn2\r\n"); }},
      // Without a TOPPC line nothing is cut, and a FIELDS it cannot tell: the checker
      // names them, and --fix names each as one it leaves.
      {"what it cannot mend",
       "Set PATH \"board{/}\"\r\nSet TOPUD \"150\"\r\nSet FIELDS \"yes\"\r\n", "",
       "config.cfg line 3 [Set FIELDS \"yes\"]: --fix cannot mend this (see the check "
       "below).\n"
       "config.cfg has no Set TOPPC line: --fix cannot mend this (see the check "
       "below).\n"
       "config.cfg: nothing of this is for --fix to mend; --fix changes nothing.\n\n",
       1},
      // The key's case mended, then the size that replaces the cut token.
      {"keys and quotes mended",
       "  set path board{/}\r\nSet TPOUD \"0\"\r\nset topud \"66\" \r\nSet TOPPC = 0\r\n",
       "  Set PATH \"board{/}\"\r\nSet TOPUD \"0\"\r\nSet TOPUD \"64\" \r\nSet TOPPC "
       "\"0\"\r\n",
       "config.cfg line 1:   set path board{/} ->   Set PATH \"board{/}\"\n"
       "config.cfg line 2: Set TPOUD \"0\" -> Set TOPUD \"0\"\n"
       "config.cfg line 3: set topud \"66\"  -> Set TOPUD \"64\" \n"
       "config.cfg line 4: Set TOPPC = 0 -> Set TOPPC \"0\"\n\n",
       0},
      {"line ends of a CR alone",
       "# mine\rSet PATH \"board{/}\"\rSet TOPUD \"0\"\rSet TOPPC \"0\"\r\n",
       "# mine\r\nSet PATH \"board{/}\"\r\nSet TOPUD \"0\"\r\nSet TOPPC \"0\"\r\n",
       "config.cfg: 3 line ends of a CR alone -> CR LF\n\n", 0},
      {"saved as UTF-16", "utf16", "",
       "config.cfg: it is saved as UTF-16; save it as plain text first; --fix changes "
       "nothing.\n\n",
       3},
      {"no read access",
       "Set PATH \"board\"\r\n",
       "",
       "config.cfg: quorvane cannot read it (see the check below); --fix changes "
       "nothing.\n\n",
       3,
       [](Sandbox& box) { fs::permissions(box.dir() / "config.cfg", fs::perms::none); },
       {.unprivileged = true}},
  };
  return cases;
}

class FixConfig : public testing::TestWithParam<std::size_t> {};

TEST_P(FixConfig, WritesOnlyWhatTheSetupNeeds) {
  const Fix& c = fixes()[GetParam()];
  Sandbox box;
  box.standard_board({.users = kUsers,
                      .topud_template = std::string(64, '.') + "$UN1\r\n",
                      .toppc_template = std::string(68, '.') + "$CN1\r\n"});
  std::string before = placed(c.before, box);
  if (c.before == "utf16") {
    before = "\xFF\xFE";
    for (char ch : placed(kPath + kSizes, box)) before += std::string{ch, '\0'};
  }
  box.write("config.cfg", before);
  if (c.arrange) c.arrange(box);
  RunOptions options = c.options;
  options.config_may_change = true;
  const RunResult fixed = box.run_check({"--fix"}, options);
  const std::string said = console(placed(c.said, box));
  EXPECT_EQ(fixed.out.substr(0, said.size()), said) << fixed.out;
  EXPECT_GT(fixed.out.size(), said.size()) << "the check follows";
  EXPECT_EQ(fixed.exit_status, c.status) << fixed.out;
  fs::permissions(box.dir() / "config.cfg", fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(box.read("config.cfg"), c.after.empty() ? before : placed(c.after, box));
  for (int index = 0; index < 10; ++index)
    EXPECT_FALSE(box.exists("config.cfg.quorvane-new" +
                            (index > 0 ? std::to_string(index) : std::string())));
}

INSTANTIATE_TEST_SUITE_P(Configs, FixConfig,
                         testing::Range<std::size_t>(0, fixes().size()),
                         [](const auto& info) {
                           return test_name(fixes()[info.param].name);
                         });

// A mend after which the run would stop on a bulletin's line is not written: --fix
// names the line and what to write instead, mends the other lines, and the run that
// follows does what it did before.
struct HeldFix {
  std::string name;
  std::string lines;  // config.cfg after PATH and the chunk sizes, from line 4 on
  std::string after;  // the same after --fix
  std::string said;   // what --fix prints before the check
  Arrange arrange = nullptr;
};

const std::string kHeldNote = "--fix leaves this line as it is: written as ";
const std::string kDeviceWords =
    "its name is a device's on Windows, not a file's (CON, PRN, AUX, NUL, CONIN$, "
    "CONOUT$, COM1 to COM9 and LPT1 to LPT9, with any extension); give it another name";

const std::vector<HeldFix>& held_fixes() {
  static const std::vector<HeldFix> cases = {
      {"a stock screen's name", "Set month \"topstat1.ans\"\r\n", "",
       "config.cfg line 4 [Set month \"topstat1.ans\"]: " + kHeldNote +
           "Set MONTH \"topstat1.ans\", it would stop quorvane, since its screen would "
           "be "
           "one of the stock screens (topstat1.ans, topstat2.ans and their twins in the "
           "text folder); give it a name of its own; write, for example: Set MONTH "
           "\"month.ans\".\n"
           "config.cfg: nothing of this is for --fix to mend; --fix changes "
           "nothing.\n\n"},
      {"a device's name, and another line mended",
       "Set alltime \"con.ans\"\r\nset alltime \"good.ans\"\r\n",
       "Set alltime \"con.ans\"\r\nSet ALLTIME \"good.ans\"\r\n",
       "config.cfg line 4 [Set alltime \"con.ans\"]: " + kHeldNote +
           "Set ALLTIME \"con.ans\", it would stop quorvane, since " + kDeviceWords +
           "; write, for example: Set ALLTIME \"alltime.ans\".\n"
           "config.cfg line 5: set alltime \"good.ans\" -> Set ALLTIME \"good.ans\"\n\n",
       [](Sandbox& box) { box.write("good.ans", "$CN1\r\n"); }},
      {"a folder in the name", "Set week \"..\\x.ans\"\r\n", "",
       "config.cfg line 4 [Set week \"..\\x.ans\"]: " + kHeldNote +
           "Set WEEK \"..\\x.ans\", it would stop quorvane, since its name holds a "
           "folder; "
           "a bulletin's template is a file of quorvane's own folder, named without one; "
           "write, for example: Set WEEK \"week.ans\".\n"
           "config.cfg: nothing of this is for --fix to mend; --fix changes "
           "nothing.\n\n"},
      {"no quotes around a device's name", "Set ALLTIME aux\r\n", "",
       "config.cfg line 4 [Set ALLTIME aux]: " + kHeldNote +
           "Set ALLTIME \"aux\", it would stop quorvane, since " + kDeviceWords +
           "; write, for example: Set ALLTIME \"alltime.ans\".\n"
           "config.cfg: nothing of this is for --fix to mend; --fix changes "
           "nothing.\n\n"},
      {"a clash with an earlier bulletin",
       "Set ALLTIME \"a.ans\"\r\nset lastweek \"A.ANS\"\r\n", "",
       "config.cfg line 5 [set lastweek \"A.ANS\"]: " + kHeldNote +
           "Set LASTWEEK \"A.ANS\", it would stop quorvane, since its screen, or its "
           "twin's, is also the bulletin's of line 4; give each a name of its own; "
           "write, for example: Set LASTWEEK \"lastweek.ans\".\n"
           "config.cfg: nothing of this is for --fix to mend; --fix changes nothing.\n\n",
       [](Sandbox& box) { box.write("a.ans", "$CN1\r\n"); }},
      {"a board's file at its screen", "set alltime \"news.ans\"\r\n", "",
       "config.cfg line 4 [set alltime \"news.ans\"]: " + kHeldNote +
           "Set ALLTIME \"news.ans\", it would stop quorvane, since "
           "board{/}text{/}news.ans "
           "stands in the board's text folder, and quorvane has no record of writing "
           "it; write, for example: Set ALLTIME \"alltime.ans\".\n"
           "config.cfg: nothing of this is for --fix to mend; --fix changes nothing.\n\n",
       [](Sandbox& box) {
         box.write("news.ans", "$CN1\r\n");
         box.write("board/text/news.ans", "the board's news\r\n");
         box.write("screens.dat", screen_record(box, {"board/text/topstat1.ans"}));
       }},
      // The line ends of a CR alone would make a line of a bad bulletin of their own.
      {"line ends that would make a line of a device's name",
       "Set TOPUD \"66\"\rSet ALLTIME \"nul\"\r\n", "",
       "config.cfg: --fix leaves its line ends of a CR alone as they are: with CR LF, "
       "config.cfg's line 5 would stop quorvane, since " +
           kDeviceWords +
           "; mend that line by hand first.\n"
           "config.cfg: nothing of this is for --fix to mend; --fix changes "
           "nothing.\n\n"},
  };
  return cases;
}

class FixHoldsBack : public testing::TestWithParam<std::size_t> {};

TEST_P(FixHoldsBack, AMendThatWouldStopTheRun) {
  const HeldFix& c = held_fixes()[GetParam()];
  Sandbox box;
  box.standard_board({.users = kUsers});
  const std::string start =
      "Set PATH \"board{/}\"\r\nSet TOPUD \"0\"\r\nSet TOPPC \"0\"\r\n";
  const std::string before = placed(start + c.lines, box);
  box.write("config.cfg", before);
  if (c.arrange) c.arrange(box);
  const RunResult ran = box.run();
  const RunResult fixed = box.run_check({"--fix"}, {.config_may_change = true});
  const std::string said = console(placed(c.said, box));
  EXPECT_EQ(fixed.out.substr(0, said.size()), said) << fixed.out;
  EXPECT_EQ(box.read("config.cfg"),
            c.after.empty() ? before : placed(start + c.after, box));
  // The run after it does what it did before: it completes, but for a bulletin without
  // quotes, which it stops on either way.
  EXPECT_EQ(box.run().exit_status, ran.exit_status);
  EXPECT_EQ(ran.exit_status, c.lines.find('"') == std::string::npos ? 1 : 0) << ran.out;
}

INSTANTIATE_TEST_SUITE_P(Configs, FixHoldsBack,
                         testing::Range<std::size_t>(0, held_fixes().size()),
                         [](const auto& info) {
                           return test_name(held_fixes()[info.param].name);
                         });

// A config.cfg that is a link to the sysop's own file is not replaced by a copy: --fix
// leaves both as they are, on both builds (under Wine the final path of the file
// opened there tells the link).
TEST(FixConfigLink, LeavesWhatTheLinkLeadsTo) {
  Sandbox box;
  box.standard_board({.users = kUsers, .config = false});
  const std::string mine = placed("Set PATH \"board\"\r\n" + kSizes, box);
  box.write("mine.cfg", mine);
  fs::create_symlink(box.dir() / "mine.cfg", box.dir() / "config.cfg");
  const RunResult fixed = box.run_check({"--fix"}, {.config_may_change = true});
  EXPECT_EQ(box.read("mine.cfg"), mine);
  EXPECT_EQ(
      fixed.out.rfind(console("config.cfg: it is no plain file (a link); change the "
                              "file it leads to by hand; --fix changes nothing.\n"),
                      0),
      0u)
      << fixed.out;
  EXPECT_TRUE(fs::is_symlink(box.dir() / "config.cfg"));
}

// Real CP437 art is not taken for UTF-8.
TEST(Mistakes, RealArtIsNoUtf8) {
  if (!fs::exists(kAnsiloveExamples)) GTEST_FAIL() << "install Debian's ansilove";
  for (const char* file : {"burps/bs-alove.ans", "cleaner/cl!-al02.ans",
                           "cleaner/cl!-al05.ans", "nail/n-silove.ans"}) {
    SCOPED_TRACE(file);
    Sandbox box;
    box.standard_board({.users = kUsers,
                        .topud = 0,
                        .topud_template = "$UN1" + ansilove_example(file),
                        .toppc_template = "$CN1\r\n"});
    const RunResult run = box.run();
    EXPECT_EQ(run.out, completed_output());
    const RunResult check = box.run_check({"topud.ans"});
    EXPECT_EQ(check.out.find("saved as UTF-8"), std::string::npos) << check.out;
  }
}

// /?, -?, -h, --help, and /h, /help and -help in any case give the usage and touch no
// file: not even config.cfg, which a run would write where there is none.
TEST(Usage, ReadsAndWritesNoFile) {
  for (const char* word :
       {"/?", "-?", "-h", "--help", "/h", "/H", "/help", "/HELP", "-help", "-HELP"}) {
    SCOPED_TRACE(word);
    Sandbox box;
    box.standard_board({.config = false});
    const std::vector<std::string> before = listing(box);
    const RunResult run = box.run({word, "whatever follows"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out.rfind(on_win32() ? "Usage: QUORVANE.EXE" : "Usage: quorvane", 0),
              0u)
        << run.out;
    EXPECT_NE(run.out.find("README.TXT"), std::string::npos) << run.out;
    EXPECT_EQ(listing(box), before);
  }
  // Any other word is no question: the run is the nightly one.
  for (const char* word : {"/hh", "help", "--h", "/?x"}) {
    SCOPED_TRACE(word);
    Sandbox box;
    box.standard_board();
    EXPECT_EQ(box.run({word}).out, completed_output());
  }
}

}  // namespace
}  // namespace quorvane::e2e
