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

struct StatusCase {
  std::vector<std::string> arguments;
  int status;
  std::string message;  // part of what it prints, on standard output or error
};

TEST(Check, ExitStatusesAndMessages) {
  const StatusCase cases[] = {
      {{"--help"}, 0, "Usage: quorvane-check [--size N] [--report 1|2]"},
      {{}, 0, "20 of 20 tokens replaced at chunk size 0."},
      {{"--size", "11", "topud.ans"}, 0, "chunk size 11 (--size)"},
      {{"--size", "3", "topud.ans"}, 1, "cut by a chunk boundary"},
      {{"--report", "2", "art.ans"}, 0, "art.ans: report 2"},
      {{"--size", "ten"}, 2, "--size needs a whole number"},
      {{"--size"}, 2, "--size needs a whole number"},
      {{"--report", "3"}, 2, "--report needs 1 or 2"},
      {{"--colour"}, 2, "unknown option --colour"},
      {{"art.ans"}, 2, "cannot tell which report art.ans is for"},
      {{"topud-missing.ans"}, 2, "topud-missing.ans: cannot be read"},
      {{"--preview", "x.png"}, 2, "--preview draws one template"},
  };
  for (const StatusCase& c : cases) {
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
    RunResult result = box.run_check(c.arguments);
    EXPECT_EQ(result.exit_status, c.status) << result.out << result.err;
    EXPECT_NE((result.out + result.err).find(c.message), std::string::npos)
        << result.out << result.err;
    EXPECT_FALSE(box.exists("board/text/topstat1.ans")) << "the checker writes no report";
  }
}

TEST(Check, WithoutConfigItUsesTheDefaultsAndWritesNothing) {
  Sandbox box;
  box.write("topud.ans", std::string(64, '.') + "$UN1\r\n");  // cut at 66
  box.write("toppc.ans", "$CN1\r\n");
  RunResult result = box.run_check({});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_NE(result.out.find("chunk size 66 (quorvane's default; there is no config.cfg)"),
            std::string::npos)
      << result.out;
  EXPECT_FALSE(box.exists("config.cfg"));
}

TEST(Check, ConfigThatCannotBeRead) {
  Sandbox box;
  box.make_folder("config.cfg");
  box.write("topud.ans", "$UN1\r\n");
  RunResult result = box.run_check({});
  EXPECT_EQ(result.exit_status, 2);
  EXPECT_NE(result.out.find("Cannot read config.cfg: " + box.program_name("config.cfg")),
            std::string::npos)
      << result.out;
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
  result = box.run_check({"--preview", "none.png", "topud.ans"},
                         {.path_variable = "/nowhere"});
  EXPECT_EQ(result.exit_status, 2);
  EXPECT_NE(result.out.find("--preview needs ansilove, which is not installed"),
            std::string::npos)
      << result.out;
  EXPECT_FALSE(box.exists("none.png"));
}

}  // namespace
}  // namespace quorvane::e2e
