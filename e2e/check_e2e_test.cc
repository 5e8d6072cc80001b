// quorvane-check seen from outside, and its verdicts held against quorvane's own screens.
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "e2e/program.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

// Every token of both reports gets a value of its own: a name such as "QU1q" for
// $UN1, or a five-digit number. How often a value stands in the report tells how
// often quorvane replaced its token.
std::vector<UserFields> marker_users() {
  std::vector<UserFields> users;
  for (int p = 1; p <= 5; ++p) {
    const std::string n = std::to_string(p);
    users.push_back({.name = "QU" + n + "q",
                     .uploads = 81000 - 100 * p,
                     .upload_k = 72000 - 100 * p});
    users.push_back({.name = "QD" + n + "q",
                     .downloads = static_cast<int16_t>(30000 - 100 * p),
                     .download_k = 63000 - 100 * p});
    users.push_back({.name = "QC" + n + "q", .calls = 54000 - 100 * p});
    users.push_back({.name = "QP" + n + "q", .posts = 45000 - 100 * p});
  }
  return users;
}

std::string marker_value(const std::string& token) {
  const int p = token[3] - '0';
  const std::string pair = token.substr(1, 2);
  if (pair[1] == 'N') return std::string("Q") + pair[0] + token[3] + "q";
  const int base = pair == "UF"   ? 81000
                   : pair == "UK" ? 72000
                   : pair == "DF" ? 30000
                   : pair == "DK" ? 63000
                   : pair == "CA" ? 54000
                                  : 45000;
  return std::to_string(base - 100 * p);
}

int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + 1))
    ++count;
  return count;
}

const std::vector<UserFields> kMarkers = marker_users();

std::string read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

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
  const std::regex line("  (\\$...)  line \\d+, column \\d+: replaced\r?\n");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line);
       it != std::sregex_iterator(); ++it)
    ++counts[(*it)[1].str()];
  return counts;
}

// Puts a token every `step` characters into `art`, cycling through `tokens`.
std::string with_tokens(const std::string& art, std::size_t step,
                        const std::vector<std::string>& tokens) {
  const std::size_t end = art.find('\x1a');
  std::string out;
  std::size_t k = 0;
  for (std::size_t at = 0; at < std::min(end, art.size()); at += step) {
    std::string piece = art.substr(at, std::min(step, end - at));
    if (k < 60 && piece.find('\n') == std::string::npos) {
      piece.insert(piece.size() / 2, tokens[k % tokens.size()]);
      ++k;
    }
    out += piece;
  }
  return out + (end == std::string::npos ? "" : art.substr(end));
}

TEST(Check, NeverDisagreesWithQuorvane) {
  const std::string examples = "/usr/share/doc/ansilove/examples/";
  if (!std::filesystem::exists(examples)) GTEST_FAIL() << "install Debian's ansilove";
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
    templates.push_back({file, with_tokens(read_file(examples + file), 37, report1)});
  }
  templates.push_back(
      {"toppc from cl!-al05.ans",
       with_tokens(read_file(examples + "cleaner/cl!-al05.ans"), 53, report2)});

  for (const auto& [name, art] : templates) {
    const bool calls = name.rfind("toppc", 0) == 0;
    const std::string letters = calls ? "CP" : "UD";
    for (int size : {10, 17, 66, 70, 150, 0}) {
      SCOPED_TRACE(name + " at chunk size " + std::to_string(size));
      Sandbox box;
      box.make_board(kMarkers);
      box.write_config(size, size);
      box.write(calls ? "toppc.ans" : "topud.ans", art);
      box.write(calls ? "topud.ans" : "toppc.ans", "");
      RunResult check = box.run_check({});
      ASSERT_LE(check.exit_status, 1) << check.out << check.err;
      RunResult run = box.run();
      ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
      const std::string report =
          box.read(calls ? "board/text/topstat2.ans" : "board/text/topstat1.ans");
      // Each token's value stands in the report as often as quorvane replaced it.
      std::map<std::string, int> replaced;
      const std::string before = art.substr(0, art.find('\x1a'));
      for (const auto& [token, count] : count_tokens(before, letters)) {
        const int times = occurrences(report, marker_value(token)) -
                          occurrences(before, marker_value(token));
        if (times != 0) replaced[token] = times;
      }
      EXPECT_EQ(replaced, checked_replaced(check.out)) << check.out;
      EXPECT_NE(check.out.find(" tokens replaced at chunk size"), std::string::npos);
    }
  }
}

TEST(Check, DescribesASmallTemplateInFull) {
  Sandbox box;
  box.write_config(10, 70);
  box.write("topud-small.ans", "Top 5: $UN1 $UF1\r\n$UN1$DN9 $CN1 $un1\r\n");
  RunResult result = box.run_check({"topud-small.ans"});
  EXPECT_EQ(
      result.out,
      console("topud-small.ans: report 1 (uploads and downloads), chunk size 10 "
              "(config.cfg)\n"
              "  $UN1  line 1, column 8: cut by a chunk boundary: shows as its four "
              "characters\n"
              "  $UF1  line 1, column 13: replaced\n"
              "  $UN1  line 2, column 1: cut by a chunk boundary: shows as its four "
              "characters\n"
              "  $DN9  line 2, column 5: not a token: places are 1 to 5\n"
              "  $CN1  line 2, column 10: not a token of this report: it belongs to "
              "the other template\n"
              "  $un1  line 2, column 15: not a token: tokens are upper case\n"
              "  1 of 3 tokens replaced at chunk size 10.\n"
              "  Chunk sizes from 10 to 150 that replace every token:\n"
              "    11 12 16 17\n"
              "  Nearest to 10: 11\n"
              "\n"));
  EXPECT_EQ(result.exit_status, 1);
}

// One run of the checker: its arguments, its exit status and the first line it prints
// (on standard output, or on standard error when it prints nothing else).
struct ArgumentCase {
  std::vector<std::string> arguments;
  int status;
  std::string first_line;
  std::string also = "";   // a later line it prints as well
  std::string never = "";  // a text it must not print
};

std::string first_line(const RunResult& result) {
  const std::string& text = result.out.empty() ? result.err : result.out;
  return text.substr(0, text.find_first_of("\r\n"));
}

TEST(Check, ArgumentsExitStatusesAndFirstLines) {
  const std::string usage =
      "Usage: quorvane-check [--size N] [--report 1|2] [--preview FILE.png | --show]";
  // Without FILE, the templates are named as quorvane names them: {here} stands for
  // the program's folder.
  const std::string topud = "topud.ans: report 1 (uploads and downloads), chunk size ";
  const std::string toppc = "toppc.ans: report 2 (calls and posts), chunk size ";
  const std::string here = "{here}";
  // Without FILE and --size, the setup comes first.
  const std::string setup = "Setup, as quorvane will meet it in " + here + ":";
  const ArgumentCase cases[] = {
      {{"--help"}, 0, usage},
      {{"-h"}, 0, usage},
      {{"/?"}, 0, usage},
      {{"-?"}, 0, usage},
      {{}, 0, setup, "20 of 20 tokens replaced at chunk size 0."},
      // 20 tokens of toppc.ans in 66-character chunks: one is cut.
      {{"--size", "66"}, 1, here + topud + "66 (--size)", "", "Setup"},
      {{"--size", "11", "topud.ans"}, 0, topud + "11 (--size)"},
      {{"--size", "9", "topud.ans"}, 0, topud + "9 (--size)"},
      {{"--size", "19", "topud.ans"}, 0, topud + "19 (--size)"},
      {{"--size", "90", "topud.ans"}, 0, topud + "90 (--size)"},
      {{"--size", "-4", "topud.ans"},
       0,
       topud + "-4 (--size): the whole template is one chunk"},
      {{"--size", "3", "topud.ans"}, 1, topud + "3 (--size)", "cut by a chunk boundary"},
      {{"--report", "1"}, 0, setup, topud + "66 (config.cfg)", "toppc.ans"},
      {{"--report", "2"},
       0,
       setup,
       toppc + "0 (config.cfg): the whole template is one chunk",
       "topud.ans"},
      {{"--report", "1", "art.ans"},
       0,
       "art.ans: report 1 (uploads and downloads), chunk size 66 (config.cfg)"},
      {{"--report", "2", "art.ans"},
       0,
       "art.ans: report 2 (calls and posts), chunk size 0 (config.cfg): the whole "
       "template is one chunk"},
      {{"my-TopPC.ans"},
       0,
       "my-TopPC.ans: report 2 (calls and posts), chunk size 0 (config.cfg): the whole "
       "template is one chunk"},
      {{"--size", "ten"}, 2, "quorvane-check: --size needs a whole number"},
      {{"--size", "12345678901"}, 2, "quorvane-check: --size needs a whole number"},
      {{"--size"}, 2, "quorvane-check: --size needs a whole number"},
      {{"--report", "3"}, 2, "quorvane-check: --report needs 1 or 2"},
      {{"--report"}, 2, "quorvane-check: --report needs 1 or 2"},
      {{"--preview"}, 2, "quorvane-check: --preview needs the name of a PNG file"},
      {{"--colour"}, 2, "quorvane-check: unknown option --colour"},
      {{"art.ans"},
       2,
       "quorvane-check: cannot tell which report art.ans is for: name it topud or "
       "toppc, or give --report 1 or 2"},
      // A lone "-" is a file name, not an option.
      {{"-"},
       2,
       "quorvane-check: cannot tell which report - is for: name it topud or toppc, or "
       "give --report 1 or 2"},
      {{"--report", "1", "-"}, 2, "-: cannot be read"},
      {{"topud-missing.ans"}, 2, "topud-missing.ans: cannot be read"},
      {{"--preview", "x.png"},
       2,
       "quorvane-check: --preview draws one template: name one FILE or give --report"},
  };
  for (const ArgumentCase& c : cases) {
    std::string words;
    for (const std::string& word : c.arguments) words += word + " ";
    SCOPED_TRACE(words);
    Sandbox box;
    box.make_board(kMarkers);
    box.write_config(66, 0);
    box.write("topud.ans", "$UN1 $UF1\r\n");
    box.write("toppc.ans",
              "$CN1 $CA1 $PN1 $PO1 $CN2 $CA2 $PN2 $PO2 $CN3 $CA3 $PN3 $PO3 "
              "$CN4 $CA4 $PN4 $PO4 $CN5 $CA5 $PN5 $PO5\r\n");
    box.write("art.ans", "$PN1\r\n");
    box.write("my-TopPC.ans", "$PN1\r\n");
    RunResult result = box.run_check(c.arguments);
    EXPECT_EQ(result.exit_status, c.status) << result.out << result.err;
    auto placed = [&](std::string text) {
      if (const std::size_t at = text.find(here); at != std::string::npos)
        text.replace(at, here.size(), box.program_name(""));
      return text;
    };
    const std::string expected = placed(c.first_line);
    EXPECT_EQ(first_line(result), expected) << result.out << result.err;
    const std::string all = result.out + result.err;
    if (!c.also.empty()) {
      EXPECT_NE(all.find(c.also), std::string::npos) << all;
    }
    if (!c.never.empty()) {
      EXPECT_EQ(all.find(c.never), std::string::npos) << all;
    }
    EXPECT_FALSE(box.exists("board/text/topstat1.ans")) << "the checker writes no report";
  }
}

// The advice for a template whose every token is replaced at every size.
const std::string kEverySize =
    "  Chunk sizes from 10 to 150 that replace every token:\n"
    "    10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34\n"
    "    35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59\n"
    "    60 61 62 63 64 65 66 67 68 69 70 71 72 73 74 75 76 77 78 79 80 81 82 83 84\n"
    "    85 86 87 88 89 90 91 92 93 94 95 96 97 98 99 100 101 102 103 104 105 106\n"
    "    107 108 109 110 111 112 113 114 115 116 117 118 119 120 121 122 123 124 125\n"
    "    126 127 128 129 130 131 132 133 134 135 136 137 138 139 140 141 142 143 144\n"
    "    145 146 147 148 149 150\n";

// The whole printout for templates that show every other verdict and piece of advice.
TEST(Check, PrintsEachVerdictAndItsAdvice) {
  struct {
    std::vector<std::string> arguments;
    std::string file;
    std::string art;
    int status;
    std::string printout;
  } cases[] = {
      {{"--report", "2", "--size", "0", "art.ans"},
       "art.ans",
       "\x1b[2J\x1b[1;37mNo tokens: $5.00, $$$ and $UNx only\r\n",
       0,
       "art.ans: report 2 (calls and posts), chunk size 0 (--size): the whole template "
       "is one chunk\n"
       "  no tokens\n"
       "  0 of 0 tokens replaced at chunk size 0.\n" +
           kEverySize + "\n"},
      {{"--report", "2", "--size", "0", "look.ans"},
       "look.ans",
       "$CA1 for real; $CC1 and $XY3, $5.00\r\n",
       0,
       "look.ans: report 2 (calls and posts), chunk size 0 (--size): the whole "
       "template is one chunk\n"
       "  $CA1  line 1, column 1: replaced\n"
       "  $CC1  line 1, column 16: not a token: did you mean $CA1 or $CN1?\n"
       "  $XY3  line 1, column 25: not a token\n"
       "  1 of 1 tokens replaced at chunk size 0.\n" +
           kEverySize + "\n"},
      {{"topud-pair.ans"},
       "topud-pair.ans",
       "....$UN1..$UN1.$UN1\r\n",
       1,
       "topud-pair.ans: report 1 (uploads and downloads), chunk size 66 (config.cfg)\n"
       "  $UN1  line 1, column 5: replaced\n"
       "  $UN1  line 1, column 11: twice in one chunk: this second one stays\n"
       "  $UN1  line 1, column 16: twice in one chunk: this second one stays\n"
       "  1 of 3 tokens replaced at chunk size 66.\n"
       "  No chunk size from 10 to 150 replaces every token: at every size $UN1 (line "
       "1, column 11) or $UN1 (line 1, column 16) is not: $UN1 (line 1, column 5) takes "
       "its turn; one chunk replaces each token once; move one to another chunk or use "
       "another place.\n\n"},
      {{"topud.ans"},
       "topud.ans",
       std::string("\x1b[2J$UN1 $UF1 $UNx\r\n  ab\0 $UN2\r\n", 32),
       1,
       "topud.ans: report 1 (uploads and downloads), chunk size 66 (config.cfg)\n"
       "  $UN1  line 1, column 1: replaced\n"
       "  $UF1  line 1, column 6: stays: a name brought in the same token, replaced "
       "there instead\n"
       "  $UN2  line 2, column 7: after a NUL byte in its chunk: left out of the "
       "screen\n"
       "  1 of 3 tokens replaced at chunk size 66.\n"
       "  No chunk size from 10 to 150 replaces every token: $UF1 (line 1, column 6) "
       "is never replaced.\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Sandbox box;
    // The leading uploader's name holds a token.
    box.make_board({{.name = "X$UF1", .uploads = 5}});
    box.write_config(66, 70);
    box.write(c.file, c.art);
    RunResult result = box.run_check(c.arguments);
    EXPECT_EQ(result.out, console(c.printout));
    EXPECT_EQ(result.exit_status, c.status);
  }
}

TEST(Check, WithoutConfigItUsesTheDefaultsAndWritesNothing) {
  Sandbox box;
  box.write("topud.ans", std::string(64, '.') + "$UN1\r\n");  // cut at 66
  box.write("toppc.ans", "$CN1\r\n");
  // The default PATH, C:\mystic\, leads to no board here: quorvane would stop.
  RunResult result = box.run_check({});
  EXPECT_EQ(result.exit_status, 3);
  result = box.run_check({"topud.ans"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_NE(result.out.find("chunk size 66 (quorvane's default; there is no config.cfg)"),
            std::string::npos)
      << result.out;
  EXPECT_FALSE(box.exists("config.cfg"));
}

TEST(Check, ConfigThatCannotBeRead) {
  // Neither is taken for a missing config.cfg.
  for (const bool folder : {true, false}) {
    SCOPED_TRACE(folder ? "a folder" : "no read access");
    if (!folder && !can_run_unprivileged()) GTEST_SKIP() << kNoUnprivilegedWine;
    Sandbox box;
    box.write_unreadable_config(folder);
    box.write("topud.ans", "$UN1\r\n");
    RunResult result = box.run_check({}, {.unprivileged = !folder});
    EXPECT_EQ(result.exit_status, 3);
    EXPECT_EQ(result.out,
              console("Couldn't Open Config File For Reading:\n " +
                      box.program_name("config.cfg") +
                      "\nquorvane stops here too: make config.cfg a file that the "
                      "account running quorvane may read, or delete it to have the "
                      "default written.\n"));
  }
}

TEST(Check, PreviewDrawsTheFilledScreen) {
  Sandbox box;
  box.make_board(kMarkers);
  box.write_config(66, 70);
  box.write("topud.ans", "\x1b[1;33m$UN1\x1b[0m $UF1\r\n");
  if (on_win32()) {
    // There is no ansilove for Windows on the PATH here: the checker says so.
    RunResult result = box.run_check({"--preview", "top.png", "topud.ans"});
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_NE(result.out.find("--preview needs ansilove, which is not installed"),
              std::string::npos)
        << result.out;
    return;
  }
  RunResult result = box.run_check({"--preview", "top.png", "topud.ans"});
  EXPECT_EQ(result.exit_status, 0) << result.out;
  EXPECT_NE(result.out.find("Preview filled with the board's users."), std::string::npos);
  EXPECT_EQ(box.read("top.png").substr(1, 3), "PNG");
  // An ansilove that fails.
  box.write("failing/ansilove", "#!/bin/sh\nexit 3\n");
  std::filesystem::permissions(box.dir() / "failing/ansilove",
                               std::filesystem::perms::owner_all);
  const std::string failing = (box.dir() / "failing").string();
  box.write("topud-plain.ans", "$UN1 $UF1\r\n");
  result = box.run_check({"--preview", "bad.png", "topud-plain.ans"},
                         {.path_variable = failing.c_str()});
  EXPECT_EQ(
      result.out,
      "topud-plain.ans: report 1 (uploads and downloads), chunk size 66 (config.cfg)\n"
      "  $UN1  line 1, column 1: replaced\n"
      "  $UF1  line 1, column 6: replaced\n"
      "  2 of 2 tokens replaced at chunk size 66.\n" +
          kEverySize +
          "  Nearest to 66: 66\n"
          "  Preview filled with the board's users.\n"
          "ansilove could not draw the preview bad.png (status 3).\n"
          "\n");
  EXPECT_EQ(result.exit_status, 2);
  EXPECT_FALSE(box.exists("bad.png"));
  result = box.run_check({"--preview", "none.png", "topud.ans"},
                         {.path_variable = "/nowhere"});
  EXPECT_EQ(result.exit_status, 2);
  EXPECT_NE(result.out.find("--preview needs ansilove, which is not installed"),
            std::string::npos)
      << result.out;
  EXPECT_FALSE(box.exists("none.png"));
}

// --show, redirected, gives the very bytes that quorvane writes into the screen file.
TEST(Check, ShowGivesTheScreenFileItself) {
  const std::string examples = "/usr/share/doc/ansilove/examples/";
  if (!std::filesystem::exists(examples)) GTEST_FAIL() << "install Debian's ansilove";
  const std::vector<std::string> tokens = {"$UN1", "$UF1", "$UK1",
                                           "$DN2", "$DF2", "$DK5"};
  const std::pair<std::string, std::string> templates[] = {
      {"made up", "\x1b[2J\x1b[1;33mTop $UN1 $UF1\x1b[0m\r\n$DN2$DK5 $un1\rx\n"},
      // Real art with its 0x1A and SAUCE record behind.
      {"cl!-al02.ans",
       with_tokens(read_file(examples + "cleaner/cl!-al02.ans"), 41, tokens)},
  };
  for (const auto& [name, art] : templates) {
    for (int size : {10, 17, 66, 0}) {
      SCOPED_TRACE(name + " at chunk size " + std::to_string(size));
      Sandbox box;
      box.make_board(kMarkers);
      box.write_config(size, 70);
      box.write("topud.ans", art);
      box.write("toppc.ans", "");
      RunResult show = box.run_check({"--show", "topud.ans"});
      RunResult check = box.run_check({"topud.ans"});
      ASSERT_EQ(box.run().exit_status, 0);
      EXPECT_EQ(show.out, box.read("board/text/topstat1.ans"));
      EXPECT_EQ(show.exit_status, check.exit_status) << "the status of a check";
    }
  }
}

TEST(Check, ShowFillsTheScreenWithSampleUsersWithoutABoard) {
  Sandbox box;
  box.write("topud.ans", "$UN1 $UF1 $UK1|$UN5 $UF5 $UK5|$DN5 $DF5 $DK5\r\n");
  box.write("toppc.ans", "$CN5 $CA5|$PN5 $PO5 $UN1\r\n");
  RunResult result = box.run_check({"--show", "topud.ans"});
  EXPECT_EQ(result.out,
            "Sample User 1 500 25000|Sample User 5 100 5000|Sample User 5 100 4000\r\n");
  EXPECT_EQ(result.exit_status, 0);
  result = box.run_check({"--show", "--report", "2"});
  EXPECT_EQ(result.out, "Sample User 5 100|Sample User 5 100 $UN1\r\n");
  EXPECT_EQ(result.exit_status, 0);
  box.write("toppc.ans", std::string(68, '.') + "$CN1\r\n");  // cut at 70
  result = box.run_check({"--show", "--report", "2"});
  EXPECT_EQ(result.out, std::string(68, '.') + "$CN1\r\n");
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_FALSE(box.exists("config.cfg"));
}

}  // namespace
}  // namespace quorvane::e2e
