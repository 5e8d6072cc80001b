// quorvane-check's printout of a template, seen from outside: the arguments that choose
// what it checks, each verdict and its advice, and its exit statuses.
#include <algorithm>
#include <string>
#include <vector>

#include "e2e/check_cases.h"
#include "e2e/program.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

// In chunks of 10 the text splits before offsets 10, 20 and 30. Counting from 0, the first $UN1
// takes 7 to 10 and the second 18 to 21, so both straddle a boundary, while $UF1 at 12 to 15 lies
// whole in the second chunk: 1 of 3 replaced, and status 1. At size 11 the first chunk ends after
// offset 10, which keeps the first $UN1 whole, and the second runs from 11 to 21 and takes in the
// other two tokens whole.
TEST(Check, DescribesASmallTemplateInFull) {
  Sandbox box;
  box.write_config(10, 70);
  // $DN9, $CN1 and $un1 get a verdict of their own but stay out of the count of 3. $DN9 and $CN1
  // appear again in the list of the full set, where the lower-case $un1 is absent.
  box.write("topud-small.ans", "Top 5: $UN1 $UF1\r\n$UN1$DN9 $CN1 $un1\r\n");
  RunResult result = box.run_check({"topud-small.ans"});
  EXPECT_EQ(
      result.out,
      console("topud-small.ans: report 1 (uploads and downloads), chunk size 10 "
              "(config.cfg)\n" +
              kTokensByPlace +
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
              "  Tokens of the full set that stay as text here, since the fields are "
              "not fixed:\n"
              "  $DN9  line 2, column 5\n"
              "  $CN1  line 2, column 10\n"
              "  To make them live, write Set FIELDS \"fixed\" in config.cfg (every "
              "token then fills the room drawn behind it), or copy this template to a "
              "name of its own and add it as a bulletin: Set ALLTIME \"name.ans\".\n"
              "  Chunk sizes from 10 to 150 that replace every token:\n"
              "    11 12 16 17\n"
              "  Nearest to 10: 11\n"
              "\n"));
  EXPECT_EQ(result.exit_status, 1);
}

// The sizes the checker advises keep every token whole in a template and its twin
// together, as quorvane reads both at the same size, and --fix writes the same.
TEST(Check, AdvisesSizesForATemplateAndItsTwinTogether) {
  Sandbox box;
  box.make_board(kMarkers);
  box.write_config(66, 70);
  // topud.ans's $UN1 at characters 64 to 67 is cut at 65, 66 and 67; topud.asc's at 62
  // to 65 at 63, 64 and 65: 64, as near to 66 as 68, cuts the twin.
  box.write("topud.ans", std::string(64, '.') + "$UN1\r\n");
  box.write("toppc.ans", "$CN1\r\n");
  RunResult result = box.run_check({"topud.ans"});
  EXPECT_NE(result.out.find(console("  Chunk sizes from 10 to 150 that replace every "
                                    "token:\n")),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(console("  Nearest to 66: 64\n")), std::string::npos)
      << result.out;
  box.write("topud.asc", std::string(62, '.') + "$UN1\r\n");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"topud.ans"}, std::vector<std::string>{"--verbose"}}) {
    result = box.run_check(arguments);
    EXPECT_NE(result.out.find(console("  Chunk sizes from 10 to 150 that replace every "
                                      "token of this template and of its twin "
                                      "topud.asc:\n")),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find(console("  Nearest to 66: 68\n")), std::string::npos)
        << result.out;
    // The list of topud.ans's sizes, up to its end.
    const std::size_t list = result.out.find("of its twin topud.asc:");
    ASSERT_NE(list, std::string::npos);
    EXPECT_EQ(
        result.out.substr(list, result.out.find("Nearest", list) - list).find(" 64 "),
        std::string::npos)
        << result.out;
  }
  // Its twin's advice is the same.
  result = box.run_check({"topud.asc"});
  EXPECT_NE(result.out.find(console("every token of this template and of its twin "
                                    "topud.ans:\n")),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(console("  Nearest to 66: 68\n")), std::string::npos)
      << result.out;
  // A template and a twin that no size suits together.
  box.write("topud.asc", "$UF1 $UF1\r\n");
  result = box.run_check({"topud.ans"});
  EXPECT_NE(result.out.find(console(
                "  No chunk size from 10 to 150 replaces every token of this template "
                "and of its twin topud.asc together; with Set FIELDS \"fixed\" the chunk "
                "sizes are not used, and every token is replaced.\n")),
            std::string::npos)
      << result.out;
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

// Stopping at a carriage return or a line feed gives the same line on both builds. Standard error
// is read only when standard output is empty; text without a line end comes back whole, since
// substr() takes npos as the rest.
std::string first_line(const RunResult& result) {
  const std::string& text = result.out.empty() ? result.err : result.out;
  return text.substr(0, text.find_first_of("\r\n"));
}

TEST(Check, ArgumentsExitStatusesAndFirstLines) {
  const std::string usage =
      "Usage: quorvane-check [--verbose] [--size N] [--report 1|2] [FILE...]";
  const std::string usage_all =
      "Usage: quorvane-check [--verbose] [--size N] [--report 1|2]";
  // Without FILE, the templates are named as quorvane names them: {here} stands for
  // the program's folder.
  const std::string topud = "topud.ans: report 1 (uploads and downloads), chunk size ";
  const std::string toppc = "toppc.ans: report 2 (calls and posts), chunk size ";
  const std::string here = "{here}";
  // Without FILE and --size, the verdict comes first, then the setup.
  const std::string setup = "Nothing here stops quorvane, and every token is replaced.";
  const ArgumentCase cases[] = {
      {{"--help"},
       0,
       usage,
       "Only --fix (config.cfg) and --preview (its picture) write a file."},
      {{"--help", "all"}, 0, usage_all, "  --fix               write into config.cfg"},
      {{"-h"}, 0, usage},
      {{"/?"}, 0, usage},
      {{"-?"}, 0, usage},
      {{}, 0, setup, "  toppc.ans: 20 tokens, all replaced"},
      {{"--verbose"}, 0, setup, "20 of 20 tokens replaced at chunk size 0."},
      // 20 tokens of toppc.ans in 66-character chunks: one is cut.
      {{"--size", "66"}, 1, here + topud + "66 (--size)", "", "Setup"},
      // The size given reaches the check and its printout.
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
    box.standard_board({.users = kMarkers,
                        .toppc = 0,
                        .topud_template = "$UN1 $UF1\r\n",
                        .toppc_template =
                            "$CN1 $CA1 $PN1 $PO1 $CN2 $CA2 $PN2 $PO2 $CN3 $CA3 "
                            "$PN3 $PO3 $CN4 $CA4 $PN4 $PO4 $CN5 $CA5 $PN5 "
                            "$PO5\r\n"});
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

// A bad use says what is wrong and where the usage is, on standard error alone; the
// usage fits a console of 24 lines, and says which options write a file.
TEST(Check, ABadUseNamesTheHelp) {
  Sandbox box;
  box.standard_board();
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"--colour"},
        std::vector<std::string>{"--fix", "x.ans"}}) {
    const RunResult result = box.run_check(words);
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              console("quorvane-check: " +
                      std::string(words[0] == "--fix"
                                      ? "--fix mends config.cfg for the whole setup: "
                                        "give it alone"
                                      : "unknown option --colour") +
                      "\nTry: quorvane-check --help\n"));
  }
  const RunResult usage = box.run_check({"--help"});
  std::vector<std::string> lines;
  // Splits at line feeds. A closing line feed adds no empty line to the count, since the loop ends
  // once the position reaches the size; a last line without one is still taken, as substr() cuts
  // an oversized length to what is left.
  for (std::size_t at = 0; at < usage.out.size();) {
    const std::size_t end = usage.out.find('\n', at);
    lines.push_back(usage.out.substr(at, end - at));
    at = end == std::string::npos ? usage.out.size() : end + 1;
  }
  EXPECT_LE(lines.size(), 24u) << usage.out;
  for (std::string line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // 79 characters leave the last column of an 80-column console free, so a line does not wrap
    // there.
    EXPECT_LE(line.size(), 79u) << line;
  }
  EXPECT_NE(usage.out.find("--help all"), std::string::npos);
  const RunResult all = box.run_check({"--help", "all"});
  EXPECT_GT(all.out.size(), usage.out.size());
  // The full usage covers --fix and --preview, which do write a file, so this sentence would be
  // untrue there.
  EXPECT_EQ(all.out.find("It changes no file"), std::string::npos) << all.out;
}

// The whole printout for templates that show every other verdict and piece of advice.
TEST(Check, PrintsEachVerdictAndItsAdvice) {
  // In topud-pair.ans the three $UN1 start at offsets 4, 10 and 15. Size 10 puts the last two in
  // one chunk, 11 to 13 cut the second, 14 and 15 join the first two, 16 to 18 cut the third, and
  // from 19 up all three share a chunk. This is why its printout finds no size that works.
  struct {
    std::vector<std::string> arguments;
    std::string file;
    // The last row holds a NUL byte and so gives its length, 32, to the constructor; without it
    // the string would end at the NUL and $UN2 would be lost.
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
       // The look-alikes, meant as tokens, stay on the screen: not replaced.
       "$CA1 for real; $CC1 and $XY3, $5.00\r\n",
       1,
       "look.ans: report 2 (calls and posts), chunk size 0 (--size): the whole "
       "template is one chunk\n" +
           kTokensByPlace +
           "  $CA1  line 1, column 1: replaced\n"
           "  $CC1  line 1, column 16: not a token: did you mean $CA1 or $CN1?\n"
           "  $XY3  line 1, column 25: not a token\n"
           "  1 of 3 tokens replaced at chunk size 0.\n" +
           kEverySize + "\n"},
      {{"topud-pair.ans"},
       "topud-pair.ans",
       "....$UN1..$UN1.$UN1\r\n",
       1,
       "topud-pair.ans: report 1 (uploads and downloads), chunk size 66 (config.cfg)\n" +
           kTokensByPlace +
           "  $UN1  line 1, column 5: replaced\n"
           "  $UN1  line 1, column 11: twice in one chunk: this second one stays\n"
           "  $UN1  line 1, column 16: twice in one chunk: this second one stays\n"
           "  1 of 3 tokens replaced at chunk size 66.\n"
           "  No chunk size from 10 to 150 replaces every token: at every size $UN1 "
           "(line "
           "1, column 11) or $UN1 (line 1, column 16) is not: $UN1 (line 1, column 5) "
           "takes "
           "its turn; one chunk replaces each token once; move one to another chunk or "
           "use "
           "another place.\n\n"},
      {{"topud-twice.ans"},
       "topud-twice.ans",
       "$UN1$UN1\r\n",
       1,
       "topud-twice.ans: report 1 (uploads and downloads), chunk size 66 (config.cfg)\n" +
           kTokensByPlace +
           "  $UN1  line 1, column 1: replaced\n"
           "  $UN1  line 1, column 5: twice in one chunk: this second one stays\n"
           "  1 of 2 tokens replaced at chunk size 66.\n"
           "  No chunk size from 10 to 150 replaces every token: $UN1 (line 1, column 5) "
           "is never replaced: $UN1 (line 1, column 1) takes its turn; one chunk "
           "replaces "
           "each token once; move one to another chunk or use another place.\n\n"},
      {{"topud.ans"},
       "topud.ans",
       std::string("\x1b[2J$UN1 $UF1 $UNx\r\n  ab\0 $UN2\r\n", 32),
       1,
       "topud.ans: report 1 (uploads and downloads), chunk size 66 (config.cfg)\n" +
           kTokensByPlace +
           // Columns of the file: the clearing code before $UN1 takes four.
           "  $UN1  line 1, column 5: replaced\n"
           "  $UF1  line 1, column 10: stays: a name brought in the same token, replaced "
           "there instead\n"
           "  $UN2  line 2, column 7: after a NUL byte in its chunk: left out of the "
           "screen\n"
           "  1 of 3 tokens replaced at chunk size 66.\n"
           "  No chunk size from 10 to 150 replaces every token: $UF1 (line 1, column "
           "10) "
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

// The sample setup as README.TXT has the sysop make it, the period bulletins too, after
// its first night: the checker's printout fits a console of 25 lines with its prompt,
// the verdict first and a line for each template; --verbose lists every token.
TEST(Check, TheSampleSetupFitsAConsole) {
  const std::string source = QUORVANE_SOURCE_DIR;
  Sandbox box;
  std::vector<UserFields> users = kSetupBoard;
  for (int i = 0; i < 10; ++i)
    users.push_back({.name = "Caller " + std::to_string(i),
                     .calls = 10 + i,
                     .downloads = static_cast<int16_t>(i),
                     .uploads = i,
                     .posts = 3 * i});
  box.make_board(users);
  std::string config = read_file(source + "/dist/sample.cfg");
  const std::string path = "Set PATH \"C:\\mystic\\\"";
  config.replace(config.find(path), path.size(),
                 "Set PATH \"" + box.path_setting("board") + "\"");
  for (const std::string key : {"#Set MONTH", "#Set LASTMONTH"})
    config.erase(config.find(key), 1);
  box.write("config.cfg", config);
  for (const std::string name : {"topud", "toppc", "topall", "topmonth", "toplast"})
    for (const std::string ending : {".ans", ".asc"})
      box.write(name + ending, read_file(source + "/demo/" + name + ending));
  const RunOptions day = {.date = "2027-03-09 fixed"};
  ASSERT_EQ(box.run({}, day).exit_status, 0);
  const RunResult check = box.run_check({}, day);
  EXPECT_EQ(check.exit_status, 0) << check.out;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < check.out.size();) {
    const std::size_t end = std::min(check.out.find('\n', at), check.out.size());
    std::string line = check.out.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  // The rows of an 80-column console that the lines take; the sandbox's own folder
  // is longer than a sysop's.
  const std::size_t folder = box.program_name("").size() - std::string("C:\\Q\\").size();
  std::size_t rows = 0;
  for (const std::string& line : lines)
    rows += 1 + (line.size() > folder ? line.size() - folder - 1 : 0) / 80;
  EXPECT_LE(rows, 24u) << check.out;
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Nothing here stops quorvane, and every token is replaced.");
  // A line for each template, and nothing more of it.
  for (const std::string name : {"topud", "toppc", "topall", "topmonth", "toplast"})
    for (const std::string ending : {".ans", ".asc"}) {
      const auto line =
          std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind("  " + name + ending + ": ", 0) == 0;
          });
      ASSERT_NE(line, lines.end()) << name << ending;
      EXPECT_NE(line->find(" tokens, all replaced"), std::string::npos) << *line;
    }
  const RunResult verbose = box.run_check({"--verbose"}, day);
  EXPECT_GT(verbose.out.size(), 10 * check.out.size());
  EXPECT_EQ(verbose.exit_status, 0);
}

}  // namespace
}  // namespace quorvane::e2e
