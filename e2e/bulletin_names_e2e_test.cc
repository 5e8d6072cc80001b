// The names of the bulletins that config.cfg adds, judged as Windows judges a file's
// name on both builds: each bad one stops the run before anything is written, with its
// reason, and quorvane-check names each in the same words, opens none of its files and
// never waits on a device's name.
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/program.h"
#include "e2e/tree.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

namespace fs = std::filesystem;

// What is wrong with a name, in the words of the stop and of the checker.
const std::string kControl =
    "its name holds a control byte, which no file name on Windows may hold; name it "
    "without one";
const std::string kFolder =
    "its name holds a folder; a bulletin's template is a file of quorvane's own folder, "
    "named without one";
const std::string kDrive =
    "its name holds a \":\"; a bulletin's template is a file of quorvane's own folder, "
    "named without a drive";
const std::string kForbidden =
    "its name holds one of < > \" | ? *, which no file name on Windows may hold; name "
    "it without them";
const std::string kTrailing =
    "its name ends with a dot or a blank, which Windows drops from a file's name; name "
    "it without them at its end";
const std::string kDevice =
    "its name is a device's on Windows, not a file's (CON, PRN, AUX, NUL, CONIN$, "
    "CONOUT$, COM1 to COM9 and LPT1 to LPT9, with any extension); give it another name";
const std::string kEmpty =
    "its name is empty; write the file name of its template between the quotes";
const std::string kUnquoted =
    "it gives no name in double quotes; write the file name of its template between "
    "double quotes";
const std::string kDots =
    "its name is a folder's (\".\" or \"..\"), not a file's; give it a file's name";
const std::string kLongName =
    "its name is longer than a file's name may be with the ending of the new file that "
    "quorvane writes first (.quorvane-new and a number); give it a name of at most 232 "
    "characters";
const std::string kLongPath =
    "its name is longer than the system takes with the board's folder before its "
    "screen, or with quorvane's before its template; give it a shorter name, or move "
    "the board or quorvane to a folder with a shorter name";

// config.cfg's lines before the bulletins: the board and the stock chunk sizes.
std::string config_start(const Sandbox& box) {
  return "Set PATH \"" + box.path_setting("board") +
         "\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n";
}

// A name's line in the stop and in the checker's finding: line 4, the first after
// config_start.
std::string stop_of(const std::string& line_words, const std::string& why) {
  return "Bad bulletin in config.cfg's line 4 (" + line_words + "):\n " + why +
         ". Nothing was written.";
}

// The control bytes of a name, as the messages show them.
std::string shown(const std::string& name) {
  std::string text = name;
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return text;
}

struct NameCase {
  std::string words;  // the case's name
  std::string line;   // the line of config.cfg after config_start, without its end
  std::string why;    // what is wrong, in the stop's words
  // The line as the stop names it; empty: Set ALLTIME and the name in its quotes.
  std::string line_words = "";
  std::string warned = "";  // the run's warning of the line, before its stop
};

// Set ALLTIME with `name` in its quotes; a name longer than a console's line is
// named by its first 100 characters.
NameCase named(const std::string& words, const std::string& name,
               const std::string& why) {
  const std::string named = name.size() > 100 ? name.substr(0, 100) + "..." : name;
  return {words, "Set ALLTIME \"" + name + "\"", why,
          "Set ALLTIME \"" + shown(named) + "\""};
}

// The forms in which Windows reads `device` as a device's name: in either case, with
// an extension, with blanks before the dot; `all` gives three more.
std::vector<NameCase> device_forms(const std::string& device, bool all = false) {
  std::string lower = device;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  std::vector<std::string> names = {device, lower + ".ans", device + "  .tar.gz"};
  if (all) names.insert(names.end(), {lower, device + ".ANS", lower + " .txt"});
  std::vector<NameCase> forms;
  for (const std::string& name : names)
    forms.push_back(named(device + " as " + name, name, kDevice));
  return forms;
}

const std::vector<std::string>& devices() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const std::string port : {"COM", "LPT"}) {
      for (char digit = '1'; digit <= '9'; ++digit) all.push_back(port + digit);
      // The superscripts one, two and three, in Windows' own code page and in UTF-8.
      for (const std::string superscript :
           {"\xB9", "\xB2", "\xB3", "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"})
        all.push_back(port + superscript);
    }
    return all;
  }();
  return names;
}

const std::vector<NameCase>& name_cases() {
  static const std::vector<NameCase> cases = [] {
    std::vector<NameCase> all = {
        {"no quotes", "Set ALLTIME topall.ans", kUnquoted, "Set ALLTIME \"\"",
         "config.cfg line 4 [Set ALLTIME topall.ans]: no double quotes: the run stops on "
         "a bulletin without a name; write: Set ALLTIME \"topall.ans\""},
        {"no name at all", "Set ALLTIME", kUnquoted, "Set ALLTIME \"\"",
         "config.cfg line 4 [Set ALLTIME]: no double quotes: the run stops on a bulletin "
         "without a name; write the file name of its template between double quotes"},
        named("empty quotes", "", kEmpty),
        named("a dot", ".", kDots),
        named("two dots", "..", kDots),
        named("a slash", "text/x.ans", kFolder),
        named("a backslash", "..\\x.ans", kFolder),
        named("a full path", on_win32() ? "C:\\mystic\\x.ans" : "/home/bbs/x.ans",
              kFolder),
        named("a drive", "C:x.ans", kDrive),
        named("a stream", "x.ans:two", kDrive),
        named("a trailing dot", "x.ans.", kTrailing),
        named("a trailing blank", "x.ans ", kTrailing),
        named("a dot and a blank at its end", "x. ", kTrailing),
        named("a name one character too long", std::string(229, 'x') + ".ans", kLongName),
        named("a name of 243 characters", std::string(243, 'x'), kLongName),
    };
    for (const char c : std::string("<>|?*"))
      all.push_back(named(std::string("the character ") + c,
                          std::string("a") + c + "b.ans", kForbidden));
    for (const char c : std::string("\x01\t\x1b\x1f\x7f", 5))
      all.push_back(named("the control byte " + std::to_string(static_cast<int>(c)),
                          std::string("a") + c + "b.ans", kControl));
    for (const std::string& device : devices())
      for (NameCase form : device_forms(device)) all.push_back(std::move(form));
    return all;
  }();
  return cases;
}

class BulletinNames : public testing::TestWithParam<std::size_t> {};

// Each bad name stops the run before anything is written, in its words; the checker
// names it in the same words, its verdict a stop, and writes nothing; neither waits.
TEST_P(BulletinNames, StopTheRunAndAreNamedByTheChecker) {
  const NameCase& c = name_cases()[GetParam()];
  Sandbox box;
  box.standard_board();
  box.write("board/text/topstat1.ans", "last night's\r\n");
  box.write("config.cfg", config_start(box) + c.line + "\r\n");
  const Snapshot before = snapshot(box);
  const RunOptions within = {.time_limit_seconds = 30};
  const RunResult run = box.run({}, within);
  const std::string stop = stop_of(c.line_words, c.why);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.out, banner() + (c.warned.empty() ? "" : config_warning(c.warned)) +
                         stopped_with(stop));
  EXPECT_EQ(differences(before, snapshot(box)), "");
  const RunResult check = box.run_check({}, within);
  EXPECT_EQ(check.exit_status, 3) << check.out;
  const std::string finding = "  quorvane stops with \"" +
                              stop.substr(0, stop.find(":\n")) + "\": " + c.why + "\n";
  EXPECT_NE(check.out.find(console(finding)), std::string::npos) << finding << check.out;
  EXPECT_EQ(differences(before, snapshot(box)), "");
}

INSTANTIATE_TEST_SUITE_P(Names, BulletinNames,
                         testing::Range<std::size_t>(0, name_cases().size()),
                         [](const auto& info) {
                           std::string name = test_name(name_cases()[info.param].words);
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name + "_" + std::to_string(info.param);
                         });

// Every device's form at once: the checker names each line, and opens none of them.
TEST(BulletinNames, TheCheckerNamesEveryDevicesFormAndOpensNone) {
  Sandbox box;
  box.standard_board();
  std::string config = config_start(box);
  std::vector<std::string> findings;
  std::size_t line = 4;
  for (const std::string& device : devices())
    for (const NameCase& form : device_forms(device, true)) {
      config += form.line + "\r\n";
      findings.push_back("  quorvane stops with \"Bad bulletin in config.cfg's line " +
                         std::to_string(line++) + " (" + form.line_words +
                         ")\": " + kDevice + "\n");
    }
  box.write("config.cfg", config);
  const Snapshot before = snapshot(box);
  const RunResult check = box.run_check({}, {.time_limit_seconds = 60});
  EXPECT_EQ(check.exit_status, 3);
  for (const std::string& finding : findings)
    EXPECT_NE(check.out.find(console(finding)), std::string::npos)
        << finding << check.out;
  EXPECT_EQ(differences(before, snapshot(box)), "");
  // Named as a file to check, a device is not opened either.
  for (const std::string file : {"COM1", "aux.ans", "sub/LPT2.ANS"}) {
    const RunResult named =
        box.run_check({"--report", "1", file}, {.time_limit_seconds = 30});
    EXPECT_EQ(named.exit_status, 2) << file;
    EXPECT_EQ(named.err, console("quorvane-check: " + file +
                                 " is a device's name on Windows, not a file's: "
                                 "quorvane-check opens no such name\nTry: quorvane-check "
                                 "--help\n"));
  }
}

// A long name that fits a file's name: the Windows build takes 259 characters of a
// full path, more than the sandbox's folder and such a name leave; the Linux build
// writes it.
TEST(BulletinNames, ANameTooLongForTheBoardsFolderOnWindows) {
  const std::string name = std::string(228, 'x') + ".ans";
  Sandbox box;
  box.standard_board();
  box.write("config.cfg", config_start(box) + "Set ALLTIME \"" + name + "\"\r\n");
  box.write(name, "$CN1\r\n");
  const Snapshot before = snapshot(box);
  const RunResult run = box.run();
  const RunResult check = box.run_check({});
  if (on_win32()) {
    const std::string stop =
        stop_of("Set ALLTIME \"" + name.substr(0, 100) + "...\"", kLongPath);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.out, banner() + stopped_with(stop));
    EXPECT_EQ(differences(before, snapshot(box)), "");
    EXPECT_EQ(check.exit_status, 3);
    EXPECT_NE(check.out.find(console("\": " + kLongPath + "\n")), std::string::npos)
        << check.out;
  } else {
    EXPECT_EQ(run.exit_status, 0) << run.out;
    EXPECT_EQ(box.read("board/text/" + name), "Ann\r\n");
    EXPECT_EQ(check.exit_status, 0) << check.out;
  }
}

// Quorvane's files in the board's text folder, by a PATH of "..": each bulletin's
// screen would be its own template. A stop of its own where config.cfg adds a
// bulletin; without one the run goes on as ever.
TEST(BulletinNames, QuorvanesFolderAsTheBoardsTextFolder) {
  for (const bool bulletin : {true, false}) {
    SCOPED_TRACE(bulletin ? "with a bulletin" : "without one");
    Sandbox box;
    box.make_board({{.name = "Ann", .calls = 4, .uploads = 3}});
    const std::string up = on_win32() ? "..\\" : "../";
    box.write("board/text/config.cfg",
              "Set PATH \"" + up + "\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n" +
                  (bulletin ? "Set ALLTIME \"topall.ans\"\r\n" : ""));
    box.write("board/text/topud.ans", "$UN1\r\n");
    box.write("board/text/toppc.ans", "$CN1\r\n");
    box.write("board/text/topall.ans", "$CN1 $CA1\r\n");
    const Snapshot before = snapshot(box);
    const RunOptions there = {.folder = "board/text"};
    const RunResult run = box.run({}, there);
    const RunResult check = box.run_check({}, there);
    if (!bulletin) {
      EXPECT_EQ(run.exit_status, 0) << run.out;
      EXPECT_EQ(box.read("board/text/topall.ans"), "$CN1 $CA1\r\n");
      EXPECT_EQ(check.exit_status, 0) << check.out;
      continue;
    }
    const std::string folder = box.program_name("board/text");
    const std::string headline =
        "Bad setup: quorvane's folder is the board's text folder, " + folder;
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.out,
              banner() + stopped_with(headline +
                                      ":\n each bulletin that config.cfg adds would "
                                      "write its screen over its own template there. "
                                      "Move quorvane's files to a folder of their own, "
                                      "start it from there, and set PATH to the board's "
                                      "folder. Nothing was written."));
    EXPECT_EQ(differences(before, snapshot(box)), "");
    EXPECT_EQ(check.exit_status, 3) << check.out;
    EXPECT_NE(check.out.find(console("  quorvane's folder is the board's text folder, " +
                                     folder + ": quorvane stops with \"" + headline +
                                     "\"; move quorvane's files to a folder of their "
                                     "own, start it from there, and set PATH to the "
                                     "board's folder\n")),
              std::string::npos)
        << check.out;
    // Its template is not looked at as a bulletin's.
    EXPECT_EQ(check.out.find("the bulletin of config.cfg's line 4"), std::string::npos)
        << check.out;
  }
}

}  // namespace
}  // namespace quorvane::e2e
