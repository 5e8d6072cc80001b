// quorvane-check seen from outside, and its verdicts held against quorvane's own screens.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>

#include "e2e/program.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

// Every token of both reports gets a value of its own: a name such as "QU1q" for
// $UN1, or a five-digit number. How often a value stands in the report tells how
// often quorvane replaced its token.
std::vector<UserFields> marker_users() {
  // Each place gets four users, one per ranking: uploads, downloads, calls and posts. The figures
  // fall by 100 with each place and no two users tie, so the order in a report is settled by the
  // figures alone.
  std::vector<UserFields> users;
  for (int p = 1; p <= 5; ++p) {
    const std::string n = std::to_string(p);
    // For place 1 this gives QU1q with 80900 uploads and 71900 of upload_k. Both figures fall
    // together, so $UN1, $UF1 and $UK1 come from the same user.
    users.push_back({.name = "QU" + n + "q",
                     .uploads = 81000 - 100 * p,
                     .upload_k = 72000 - 100 * p});
    // The downloads are narrowed to 16 bits, whose largest value is 32767. The highest figure
    // here, 29900, still fits; a base like those of the other rankings would not.
    users.push_back({.name = "QD" + n + "q",
                     .downloads = static_cast<int16_t>(30000 - 100 * p),
                     .download_k = 63000 - 100 * p});
    users.push_back({.name = "QC" + n + "q", .calls = 54000 - 100 * p});
    users.push_back({.name = "QP" + n + "q", .posts = 45000 - 100 * p});
  }
  return users;
}

// Computes from a token what marker_users gave the user at that place, without looking at the
// users. The bases here and there must stay equal. The token must have its four characters, with a
// digit at the end: $UK3 gives 72000 - 300, so "71700", and $DN2 gives "QD2q".
std::string marker_value(const std::string& token) {
  const int p = token[3] - '0';
  const std::string pair = token.substr(1, 2);
  if (pair[1] == 'N') return std::string("Q") + pair[0] + token[3] + "q";
  // The pairs are compared in turn and what is left over takes 45000, the base of the posts: $PO2
  // gives 44800.
  const int base = pair == "UF"   ? 81000
                   : pair == "UK" ? 72000
                   : pair == "DF" ? 30000
                   : pair == "DK" ? 63000
                   : pair == "CA" ? 54000
                                  : 45000;
  return std::to_string(base - 100 * p);
}

// The search goes on one character behind each hit, so overlapping hits count too: "aa" stands
// twice in "aaa". The part should not be empty, since an empty one is found at each position.
int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + 1))
    ++count;
  return count;
}

// Built once when the program starts and only read afterwards, so the tests can share it.
const std::vector<UserFields> kMarkers = marker_users();

// Counts by the token's text, so $UN1 at three places gives one entry of 3. The letters choose the
// report: "UD" for uploads and downloads, "CP" for calls and posts. Lower case letters and places
// outside 1 to 5 do not match.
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
  // The pattern follows the checker's printout to the blank: two spaces, the token, two spaces,
  // its place, the verdict. A change of that wording would leave the map empty. "Replaced" must
  // end the line or be followed by a semicolon and a remark, so "stays: a name brought in the same
  // token, replaced there instead" is not counted.
  const std::regex line("  (\\$...)  line \\d+, column \\d+: replaced(;[^\n]*)?\r?\n");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line);
       it != std::sregex_iterator(); ++it)
    ++counts[(*it)[1].str()];
  return counts;
}

// Puts a token every `step` characters into `art`, cycling through `tokens`.
std::string with_tokens(const std::string& art, std::size_t step,
                        const std::vector<std::string>& tokens) {
  // The art counts as ending at its first 0x1A. When there is none, end is npos, and min picks the
  // size of the art or the step instead.
  const std::size_t end = art.find('\x1a');
  std::string out;
  std::size_t k = 0;
  for (std::size_t at = 0; at < std::min(end, art.size()); at += step) {
    std::string piece = art.substr(at, std::min(step, end - at));
    // After 60 tokens the rest of the art is copied unchanged. Pieces that hold a line end get no
    // token, and as k then stays the same, the next piece takes the token that this one would have
    // had.
    if (k < 60 && piece.find('\n') == std::string::npos) {
      // The token goes into the middle of the piece: after 18 of 37 characters, after 26 of 53. It
      // makes the text longer and overwrites nothing.
      piece.insert(piece.size() / 2, tokens[k % tokens.size()]);
      ++k;
    }
    out += piece;
  }
  // The tail from the 0x1A on is copied without tokens, so a SAUCE record behind the art keeps its
  // bytes.
  return out + (end == std::string::npos ? "" : art.substr(end));
}

// Holds two independent accounts of one template against each other: the checker's list of
// replaced tokens, and a count of the marker values in the screen that quorvane wrote. The test
// knows nothing of chunk rules itself, so a template can be added without working out which of its
// tokens survive.
TEST(Check, NeverDisagreesWithQuorvane) {
  if (!std::filesystem::exists(kAnsiloveExamples))
    GTEST_FAIL() << "install Debian's ansilove";
  // $UN1 is in the list twice and the list is gone through again and again, so repeats of one
  // token fall into the same chunk once chunks are large enough. One chunk replaces a token only
  // once.
  const std::vector<std::string> report1 = {"$UN1", "$UF1", "$UK1", "$DN2", "$DF2",
                                            "$DK5", "$UN1", "$DN3", "$UK4"};
  const std::vector<std::string> report2 = {"$CN1", "$CA1", "$PN2",
                                            "$PO2", "$CN5", "$PO1"};
  // The short templates bring together what real art rarely has: tokens side by side, a NUL, a
  // 0x1A, lone line feeds and a lone carriage return. The one with the NUL needs its explicit
  // length, as a plain C string would end after "ab".
  std::vector<std::pair<std::string, std::string>> templates = {
      {"made up: tokens close together", "$UN1$UF1 $UN1|$DN1\r\n$DN1$DN1 $UK5x$CN1\r\n"},
      {"made up: NUL and 0x1A", std::string("ab\0$UN1 $UN2 and on\r\n$UN3\x1a$UN4", 29)},
      {"made up: LF ends and a lone CR", "$UN1\n\r$UF1\n$DK2 $DK2 $DK2\n"},
  };
  for (const char* file :
       {"burps/bs-alove.ans", "cleaner/cl!-al02.ans", "nail/n-silove.ans"}) {
    // Steps of 37 here and 53 below are no multiples of the chunk sizes tried, so the chunk
    // borders fall at changing distances from the tokens and cut some of them.
    templates.push_back({file, with_tokens(ansilove_example(file), 37, report1)});
  }
  templates.push_back(
      {"toppc from cl!-al05.ans",
       with_tokens(ansilove_example("cleaner/cl!-al05.ans"), 53, report2)});

  for (const auto& [name, art] : templates) {
    // The report is chosen by the first five letters of the name, which is also the trace text. A
    // template for report 2 therefore has to be entered under a name that begins with "toppc".
    const bool calls = name.rfind("toppc", 0) == 0;
    const std::string letters = calls ? "CP" : "UD";
    // 10 and 150 are the ends of the range in the checker's advice, 66 is quorvane's default for
    // topud, and 0 makes the whole template one chunk.
    for (int size : {10, 17, 66, 70, 150, 0}) {
      SCOPED_TRACE(name + " at chunk size " + std::to_string(size));
      Sandbox box;
      // The art goes to one report only and the other gets an empty template. Both chunk sizes are
      // set alike, so the size under test applies whichever report is being looked at.
      box.standard_board({.users = kMarkers,
                          .topud = size,
                          .toppc = size,
                          .topud_template = calls ? "" : art,
                          .toppc_template = calls ? art : ""});
      RunResult check = box.run_check({});
      // 0 says that each token is replaced and 1 that some are not. Anything higher means that the
      // checker took no view of the tokens, and the comparison below would be pointless.
      ASSERT_LE(check.exit_status, 1) << check.out << check.err;
      RunResult run = box.run();
      ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
      const std::string report =
          box.read(calls ? "board/text/topstat2.ans" : "board/text/topstat1.ans");
      // Each token's value stands in the report as often as quorvane replaced it.
      std::map<std::string, int> replaced;
      // Tokens are taken from the part in front of the 0x1A. In a template without one, find
      // returns npos and the whole text is used.
      const std::string before = art.substr(0, art.find('\x1a'));
      for (const auto& [token, count] : count_tokens(before, letters)) {
        // The template's own text may hold the same characters as a value, so those hits are taken
        // off. If a value stands three times in the report and once in the template, the token was
        // replaced twice.
        const int times = occurrences(report, marker_value(token)) -
                          occurrences(before, marker_value(token));
        // Tokens that were left alone get no entry. The checker's map has no entry for them
        // either, and the comparison of the maps takes in their keys as well as their counts.
        if (times != 0) replaced[token] = times;
      }
      EXPECT_EQ(replaced, checked_replaced(check.out)) << check.out;
      // Without this line a printout that the pattern cannot read would pass wherever no token is
      // replaced, as both maps would then be empty.
      EXPECT_NE(check.out.find(" tokens replaced at chunk size"), std::string::npos);
    }
  }
}

// Offsets, counted from 0, explain the verdicts. In chunks of 10 the first $UN1 takes 7 to 10 and
// crosses the border at 10, $UF1 takes 12 to 15 and stays whole, and the second $UN1 takes 18 to
// 21 and crosses the border at 20. In chunks of 11 the borders fall at 11 and 22, and all three
// are whole.
TEST(Check, DescribesASmallTemplateInFull) {
  Sandbox box;
  box.write_config(10, 70);
  box.write("topud-small.ans", "Top 5: $UN1 $UF1\r\n$UN1$DN9 $CN1 $un1\r\n");
  RunResult result = box.run_check({"topud-small.ans"});
  // The whole printout is compared, blanks included. $DN9, $CN1 and $un1 are listed with a reason
  // but not counted: the 3 in the summary are the two $UN1 and the $UF1.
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
  // One token that stays is enough for status 1, although the check itself went well.
  EXPECT_EQ(result.exit_status, 1);
}

// One run of the checker: its arguments, its exit status and the first line it prints
// (on standard output, or on standard error when it prints nothing else).
struct ArgumentCase {
  std::vector<std::string> arguments;
  // 0: no token of the report stays behind; 1: at least one does; 2: the arguments, a file or the
  // preview failed; 3: quorvane would stop on this setup.
  int status;
  std::string first_line;
  std::string also = "";   // a later line it prints as well
  std::string never = "";  // a text it must not print
};

// Standard error is looked at only when standard output is empty, so a message printed beside
// normal output is not taken for the first line. The cut is at the first \r or \n, which serves
// the line ends of both platforms; text without a line end comes back whole.
std::string first_line(const RunResult& result) {
  const std::string& text = result.out.empty() ? result.err : result.out;
  return text.substr(0, text.find_first_of("\r\n"));
}

// Each entry starts the checker in a sandbox of its own and looks at three things: the exit
// status, the first line, and where asked a text that must or must not follow. An entry that
// expects the setup heading gives neither FILE nor --size.
TEST(Check, ArgumentsExitStatusesAndFirstLines) {
  const std::string usage =
      "Usage: quorvane-check [--size N] [--report 1|2] [--preview FILE.png | --show]";
  // Without FILE, the templates are named as quorvane names them: {here} stands for
  // the program's folder.
  const std::string topud = "topud.ans: report 1 (uploads and downloads), chunk size ";
  // The chunk size and its source, "(--size)" or "(config.cfg)", are added by the entries, so one
  // prefix serves several of them.
  const std::string toppc = "toppc.ans: report 2 (calls and posts), chunk size ";
  const std::string here = "{here}";
  // Without FILE and --size, the setup comes first.
  const std::string setup = "Setup, as quorvane will meet it in " + here + ":";
  // Some statuses need the files written below. art.ans holds only $PN1, so under --report 1 it
  // ends with 0: a token of the other report is not counted as one that stays. With --size 66 the
  // tokens of toppc.ans start at 0, 5, 10 and so on; $CA4 takes 65 to 68 and is cut at 66, hence
  // status 1. With --size 3 no token of four characters fits into a chunk.
  const ArgumentCase cases[] = {
      {{"--help"}, 0, usage},
      {{"-h"}, 0, usage},
      {{"/?"}, 0, usage},
      {{"-?"}, 0, usage},
      {{}, 0, setup, "20 of 20 tokens replaced at chunk size 0."},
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
  // The sandbox is made anew for each entry, so the last check in the loop, that no screen was
  // written, speaks for that entry alone.
  for (const ArgumentCase& c : cases) {
    std::string words;
    for (const std::string& word : c.arguments) words += word + " ";
    SCOPED_TRACE(words);
    Sandbox box;
    // toppc gets chunk size 0 and all 20 tokens of its report, which is where "20 of 20 tokens
    // replaced at chunk size 0." comes from.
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
    // Puts the program's folder in for {here}. Only the first mark is replaced, so an expected
    // line may hold one at most.
    auto placed = [&](std::string text) {
      if (const std::size_t at = text.find(here); at != std::string::npos)
        text.replace(at, here.size(), box.program_name(""));
      return text;
    };
    const std::string expected = placed(c.first_line);
    EXPECT_EQ(first_line(result), expected) << result.out << result.err;
    // Both streams are joined for the two searches, so a forbidden text is noticed on either of
    // them.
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
  // In topud-pair.ans the tokens take offsets 4 to 7, 10 to 13 and 15 to 18. Parting the last two
  // takes a border at 14 or 15. As sizes begin at 10, that can only be the first border, and then
  // the first two tokens share the chunk before it. So one of the later two is lost at each size,
  // but not the same one, and the advice has to name both.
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
       // The look-alikes, meant as tokens, stay on the screen: not replaced.
       "$CA1 for real; $CC1 and $XY3, $5.00\r\n",
       1,
       "look.ans: report 2 (calls and posts), chunk size 0 (--size): the whole "
       "template is one chunk\n"
       "  $CA1  line 1, column 1: replaced\n"
       "  $CC1  line 1, column 16: not a token: did you mean $CA1 or $CN1?\n"
       "  $XY3  line 1, column 25: not a token\n"
       "  1 of 3 tokens replaced at chunk size 0.\n" +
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
      {{"topud-twice.ans"},
       "topud-twice.ans",
       "$UN1$UN1\r\n",
       1,
       "topud-twice.ans: report 1 (uploads and downloads), chunk size 66 (config.cfg)\n"
       "  $UN1  line 1, column 1: replaced\n"
       "  $UN1  line 1, column 5: twice in one chunk: this second one stays\n"
       "  1 of 2 tokens replaced at chunk size 66.\n"
       "  No chunk size from 10 to 150 replaces every token: $UN1 (line 1, column 5) "
       "is never replaced: $UN1 (line 1, column 1) takes its turn; one chunk replaces "
       "each token once; move one to another chunk or use another place.\n\n"},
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
  // The name X$UF1 explains the last entry. $UN1 is replaced first and gives "X$UF1 $UF1"; the
  // next replacement takes the leftmost $UF1, the one inside the name, and gives "X5 $UF1". So the
  // template's own token stays. Columns there leave out the escape sequence: $UN1 behind it is at
  // column 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Sandbox box;
    // The leading uploader's name holds a token.
    box.make_board({{.name = "X$UF1", .uploads = 5}});
    // The sizes are for topud and then for toppc. The entries for report 2 give --size 0, so only
    // 66 shows up in the expected printouts.
    box.write_config(66, 70);
    box.write(c.file, c.art);
    RunResult result = box.run_check(c.arguments);
    EXPECT_EQ(result.out, console(c.printout));
    EXPECT_EQ(result.exit_status, c.status);
  }
}

// quorvane would write a default config.cfg when there is none; the checker must work from the
// same defaults and leave the folder as it was.
TEST(Check, WithoutConfigItUsesTheDefaultsAndWritesNothing) {
  Sandbox box;
  box.write("topud.ans", std::string(64, '.') + "$UN1\r\n");  // cut at 66
  box.write("toppc.ans", "$CN1\r\n");
  // The default PATH, C:\mystic\, leads to no board here: quorvane would stop.
  RunResult result = box.run_check({});
  // Without FILE the setup is checked as well, and the missing board gives 3. Naming a FILE, as
  // below, leaves the setup out, so the same sandbox gives 1 for the cut token.
  EXPECT_EQ(result.exit_status, 3);
  result = box.run_check({"topud.ans"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_NE(result.out.find("chunk size 66 (quorvane's default; there is no config.cfg)"),
            std::string::npos)
      << result.out;
  EXPECT_FALSE(box.exists("config.cfg"));
}

// Neither a folder named config.cfg nor a file without read access is taken for a
// missing config.cfg.
class CheckConfigCannotBeRead : public testing::TestWithParam<bool> {};

// Either kind must stop the check with status 3 and the message below. Falling back to the
// defaults would describe a run that quorvane would not make.
TEST_P(CheckConfigCannotBeRead, StopsTheCheck) {
  const bool folder = GetParam();
  Sandbox box;
  box.write_unreadable_config(folder);
  box.write("topud.ans", "$UN1\r\n");
  // File modes do not hold root back, so the file without read access needs an unprivileged run. A
  // folder cannot be read as a file by any account, so that kind needs none.
  RunResult result = box.run_check({}, {.unprivileged = !folder});
  EXPECT_EQ(result.exit_status, 3);
  EXPECT_EQ(result.out, console("Couldn't Open Config File For Reading:\n " +
                                box.program_name("config.cfg") +
                                "\nquorvane stops here too: make config.cfg a file that "
                                "the account running quorvane may read, or delete it "
                                "to have the default written.\n"));
}

// testing::Bool gives false and true; the names below keep the two apart in the test list.
INSTANTIATE_TEST_SUITE_P(Kinds, CheckConfigCannotBeRead, testing::Bool(),
                         [](const auto& info) {
                           return std::string(info.param ? "AFolder" : "NoReadAccess");
                         });

// What --preview says without ansilove, and how to look at the screen then.
std::string no_ansilove() {
  // The Windows text must not mention Debian, which PreviewDrawsTheFilledScreen checks. The second
  // part is a std::string because two plain literals chosen and joined like this cannot be added.
  return (on_win32() ? "--preview needs ansilove on the PATH, and none was found there."
                     : "--preview needs ansilove, which is not installed (on Debian: "
                       "apt-get install ansilove).") +
         std::string(
             " To look at the screen without it: quorvane-check --show "
             "topud.ans > LOOK.ANS, then open LOOK.ANS in an ANSI viewer.");
}

// Needs a real ansilove on the PATH when run natively. The colour codes around $UN1 make it a
// screen with escape sequences, and the marker users make it a board whose users can fill it.
TEST(Check, PreviewDrawsTheFilledScreen) {
  Sandbox box;
  box.make_board(kMarkers);
  box.write_config(66, 70);
  box.write("topud.ans", "\x1b[1;33m$UN1\x1b[0m $UF1\r\n");
  // This branch ends the test: without ansilove there is no picture to look at, only the message
  // and status 2.
  if (on_win32()) {
    // There is no ansilove for Windows on the PATH here: the checker says so.
    RunResult result = box.run_check({"--preview", "top.png", "topud.ans"});
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_NE(result.out.find(console(no_ansilove() + "\n")), std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("Debian"), std::string::npos) << result.out;
    return;
  }
  RunResult result = box.run_check({"--preview", "top.png", "topud.ans"});
  EXPECT_EQ(result.exit_status, 0) << result.out;
  EXPECT_NE(result.out.find("Preview filled with the board's users."), std::string::npos);
  EXPECT_NE(result.out.find("Preview written to top.png\n"), std::string::npos);
  // A PNG file begins with the byte 0x89 and then the letters PNG, so the comparison starts at the
  // second byte. It shows that a picture was written, not what is on it.
  EXPECT_EQ(box.read("top.png").substr(1, 3), "PNG");
}

// ansilove stands in for scripts that fail in its ways; an old picture at the name
// must not pass for a new one.
TEST(Check, PreviewThatAnsiloveDoesNotDraw) {
  // The checker finds ansilove through the PATH, so a script of that name in a folder of the
  // sandbox takes its place.
  if (on_win32()) GTEST_SKIP() << "the stand-ins are shell scripts";
  // The report on the tokens must be printed in full before the preview fails, so this part is the
  // same for each case and only the message behind it changes.
  const std::string printout =
      "topud.ans: report 1 (uploads and downloads), chunk size 66 (config.cfg)\n"
      "  $UN1  line 1, column 1: replaced\n"
      "  $UF1  line 1, column 6: replaced\n"
      "  2 of 2 tokens replaced at chunk size 66.\n" +
      kEverySize +
      "  Nearest to 66: 66\n"
      "  Preview filled with the board's users.\n";
  // The statuses are the shell's: 127 stands for a command that was not found, and a process ended
  // by a signal gives 128 plus the signal's number, so SIGTERM, 15, gives 143. Status 0 without a
  // picture is a failure too, which the exit status alone would not tell.
  const struct {
    std::string name;
    std::string script;  // the stand-in ansilove; empty: there is none on the PATH
    std::string message;
  } cases[] = {
      {"it fails", "exit 3", "ansilove could not draw the preview old.png (status 3)."},
      {"it ends well without drawing", "exit 0",
       "ansilove could not draw the preview old.png (it ended without drawing a "
       "picture)."},
      {"the shell cannot find it", "exit 127", no_ansilove()},
      {"there is none", "", no_ansilove()},
      {"a signal ends it", "kill -TERM $$",
       "ansilove could not draw the preview old.png (status 143)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.make_board(kMarkers);
    box.write_config(66, 70);
    box.write("topud.ans", "$UN1 $UF1\r\n");
    // An older picture under the name asked for. It must keep its bytes, and its being there must
    // not be taken as proof that ansilove drew something.
    box.write("old.png", "last week's picture");
    // The file is written in each case but made executable only where there is a script. In the
    // case "there is none" the folder thus holds a file that cannot be run as ansilove.
    box.write("bin/ansilove", "#!/bin/sh\n" + c.script + "\n");
    if (!c.script.empty()) {
      std::filesystem::permissions(box.dir() / "bin/ansilove",
                                   std::filesystem::perms::owner_all);
    }
    // The PATH has this one folder, so an ansilove installed on the machine cannot step in.
    const std::string path = (box.dir() / "bin").string();
    // TMPDIR points into the sandbox, so that what the checker leaves among its temporary files
    // can be seen afterwards.
    box.make_folder("tmp");
    RunResult result =
        box.run_check({"--preview", "old.png", "topud.ans"},
                      {.path_variable = path.c_str(),
                       .environment = {"TMPDIR=" + (box.dir() / "tmp").string()}});
    EXPECT_EQ(result.out, printout + c.message + "\n\n");
    // Status 2 although both tokens are replaced: a preview that was asked for and failed
    // outweighs the good verdict.
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_EQ(box.read("old.png"), "last week's picture");
    EXPECT_TRUE(std::filesystem::is_empty(box.dir() / "tmp"))
        << "the preview's own folder is left behind";
  }
}

// A picture that ansilove drew but that cannot be put where the sysop asked is no
// preview written: a folder that is not there, a full disk.
TEST(Check, PreviewThatCannotBeWritten) {
  if (on_win32()) GTEST_SKIP() << "the stand-in is a shell script";
  // The two names fail at different moments. The missing folder already refuses to open the file,
  // while /dev/full opens like any file and then refuses the data for lack of space, so success
  // must not be reported before the data is written.
  for (const std::string& png :
       {std::string("no-such-folder/top.png"), std::string("/dev/full")}) {
    SCOPED_TRACE(png);
    Sandbox box;
    box.write("topud.ans", "$UN1\r\n");
    // Draws a picture where it is told to: ansilove -q -o PICTURE SCREEN.
    box.write("bin/ansilove", "#!/bin/sh\nprintf '\\211PNG picture' > \"$3\"\n");
    std::filesystem::permissions(box.dir() / "bin/ansilove",
                                 std::filesystem::perms::owner_all);
    box.make_folder("tmp");
    const std::string path = (box.dir() / "bin").string();
    RunResult result =
        box.run_check({"--preview", png, "topud.ans"},
                      {.path_variable = path.c_str(),
                       .environment = {"TMPDIR=" + (box.dir() / "tmp").string()}});
    // The message must start a line of its own and name the target as it was given, not the
    // temporary picture.
    EXPECT_NE(result.out.find("\nCannot write the preview to " + png + ".\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("Preview written"), std::string::npos) << result.out;
    EXPECT_EQ(result.exit_status, 2);
    // The picture could not be delivered, yet the temporary folder it was drawn in must be gone.
    EXPECT_TRUE(std::filesystem::is_empty(box.dir() / "tmp"));
  }
}

TEST(Check, PreviewWithoutATemporaryFolder) {
  if (on_win32()) GTEST_SKIP() << "Wine takes its TEMP from the prefix";
  Sandbox box;
  box.write("topud.ans", "$UN1\r\n");
  const std::vector<std::string> command =
      program_command("QUORVANE_CHECK_PROGRAM", {"--preview", "new.png", "topud.ans"});
  // The shell line changes into the sandbox and sets TMPDIR for this one command. Each word is put
  // in single quotes, so neither the words nor the sandbox's path may hold a single quote.
  std::string line = "cd '" + box.dir().string() + "' && TMPDIR=/nonexistent";
  for (const std::string& word : command) line += " '" + word + "'";
  // Both outputs go to files, so the only thing that reaches the pipe is the status printed by
  // echo.
  line += " >out.txt 2>err.txt; echo $?";
  std::FILE* pipe = popen(line.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char status[16] = {};
  // One byte of the buffer is left out of the read. The count that fread returns gives the string
  // its length, so an empty answer becomes an empty string and fails the comparison.
  const std::size_t got = std::fread(status, 1, sizeof status - 1, pipe);
  // Its result is left aside, since it is the shell's status after echo and not the checker's.
  pclose(pipe);
  EXPECT_EQ(std::string(status, got), "2\n");
  const std::string out = box.read("out.txt");
  // There is no board in this sandbox, hence the sample users. That note comes first, then the
  // failure.
  EXPECT_NE(out.find("\n  Preview filled with sample users.\n"
                     "Cannot make a temporary folder for the preview.\n\n"),
            std::string::npos)
      << out;
  EXPECT_FALSE(box.exists("new.png"));
}

// The board of the setup checks: two eligible users and one left out for each of the
// board's reasons.
const std::vector<UserFields> kSetupBoard = {
    {.name = "Alice", .calls = 3, .uploads = 2},
    {.name = "Sysop", .level = 255},
    {.flags = 0x04, .name = "Gone"},
    {.name = ""},
    {.name = "Dave", .posts = 4},
};

// `text` in UTF-16, as Notepad saves "Unicode": little-endian, with or without the byte
// order mark.
std::string utf16(const std::string& text, bool mark) {
  // Puts a zero byte behind each character, which is right for ASCII text such as the
  // configurations here: "Se" becomes 53 00 65 00 in hex. The mark FF FE goes in front only when
  // asked for, as the checker has to know the encoding without it too.
  std::string out = mark ? "\xFF\xFE" : "";
  for (char c : text) {
    out += c;
    out += '\0';
  }
  return out;
}

// Every file and folder of the sandbox, with its size.
std::string listing(const Sandbox& box) {
  // Two listings, before and after a run, show files that were added, removed or changed in size.
  // Folders get a line without a size. The contents are not part of it.
  std::string out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(box.dir())) {
    out += entry.path().string();
    if (entry.is_regular_file()) out += " " + std::to_string(entry.file_size());
    out += "\n";
  }
  return out;
}

// The broken setups, and one that works: each a case of its own, which the run
// as `nobody` skips by itself where it cannot be had.
const std::string kStdConfig =
    "Set PATH \"board{/}\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n";
// The mark {/} stands for the separator of the platform and is filled in by the test, so these
// texts serve both programs.
const std::string kUsersDat = "board{/}data{/}users.dat";
const std::string kNoUsers = "quorvane stops with \"Unable to read/open Users.dat!\"";
// Goes behind kNoUsers in several findings, which is why it begins with a semicolon.
const std::string kToBoard =
    "; set PATH to the board's folder, the one that holds data{/}users.dat";
// The count for kSetupBoard: of its 5 records Alice and Dave remain, while Sysop with level 255,
// the deleted Gone and the record without a name each fall to a reason of their own. Changing that
// board means changing this line.
const std::string kCounted =
    "users.dat: 5 records, 2 users eligible; left out: 1 at level 200 or more, 1 "
    "deleted, 1 without a name";
using Arrange = std::function<void(Sandbox&)>;
// A case gives what stands in config.cfg, what else is done to the sandbox, and what the checker
// must then say. The fields behind the first finding may be left out, but only from the end, as
// the table fills them by position.
struct SetupCase {
  std::string name;
  // No value and an empty value differ: the first writes no config.cfg, the second an empty one.
  // The words "utf16 mark" and "utf16" are not contents but ask the test to write kStdConfig in
  // that encoding.
  std::optional<std::string> config;  // with {/} for the separator; none: no file
  // Status 0 goes with findings that do not stop quorvane, such as a chunk size without quotes, so
  // a finding alone does not make a setup fail.
  int status;
  std::string first;  // the first line after the heading, without its indent
  Arrange arrange = nullptr;
  // Needed where a file mode is what stops the run, since root gets past file modes.
  bool unprivileged = false;
  std::string also = "";  // a later line of the setup
};

// The table is a local static, built at the first call and never changed, so the index that a test
// gets leads to the same case for its name and its body.
const std::vector<SetupCase>& setup_cases() {
  // Some findings follow from how values are read. PATH is put directly in front of "data", so
  // "board" without its separator leads to "boarddata". A chunk size is read up to its first
  // character that is no digit: "62abc" gives 62 and "abc" gives 0, the whole template as one
  // chunk. EXCLUDE takes "dave" for Dave, but the blank in "Dave " belongs to the name.
  static const std::vector<SetupCase> cases = {
      {"a setup that works", kStdConfig, 0, kCounted, nullptr, false,
       "Nothing here stops quorvane."},
      {"no backslash after the path", "Set PATH \"board\"\r\n", 3,
       "config.cfg line 1 [Set PATH \"board\"]: the path does not end with '{/}': "
       "quorvane looks for users.dat as boarddata{/}users.dat; write: Set PATH "
       "\"board{/}\"",
       nullptr, false, "boarddata{/}users.dat is missing: " + kNoUsers + kToBoard},
      {"the key in capitals", "SET PATH \"board{/}\"\r\n", 3,
       "config.cfg line 1 [SET PATH \"board{/}\"]: ignored: keys are written \"Set "
       "PATH\", in this case; write: Set PATH \"board{/}\""},
      {"the key in mixed case", "Set Path \"board{/}\"\r\n", 3,
       "config.cfg line 1 [Set Path \"board{/}\"]: ignored: keys are written \"Set "
       "PATH\", in this case; write: Set PATH \"board{/}\"",
       nullptr, false,
       "config.cfg has no Set PATH line: quorvane looks for the board in its own "
       "folder, for data{/}users.dat; write: Set PATH \"C:\\mystic\\\""},
      {"two blanks after Set", "Set  PATH \"board{/}\"\r\n", 3,
       "config.cfg line 1 [Set  PATH \"board{/}\"]: ignored: two blanks after Set; "
       "write: Set PATH \"board{/}\""},
      {"a tab after Set", "Set\tPATH \"board{/}\"\r\n", 3,
       "config.cfg line 1 [Set\tPATH \"board{/}\"]: ignored: a tab after Set; write: "
       "Set PATH \"board{/}\""},
      {"a '#' in the path", "Set PATH \"bo#ard{/}\"\r\n", 3,
       "config.cfg line 1 [Set PATH \"bo#ard{/}\"]: ignored: the '#' in its value makes "
       "this line a remark; quorvane cannot take a path holding '#': move the board to "
       "a folder whose name has none",
       [](Sandbox& box) { box.make_folder("bo#ard/data"); }},
      {"a remark after the value", "Set PATH \"board{/}\" # the main board\r\n", 3,
       "config.cfg line 1 [Set PATH \"board{/}\" # the main board]: ignored: '#' makes "
       "this line a remark; put the remark on a line of its own and write: Set PATH "
       "\"board{/}\""},
      {"no quotes", "Set PATH board{/}\r\n", 3,
       "config.cfg line 1 [Set PATH board{/}]: no double quotes: quorvane takes the "
       "whole line as the path; write: Set PATH \"board{/}\""},
      {"saved as UTF-16", "utf16 mark", 3,
       "config.cfg is saved as UTF-16 (\"Unicode\"): quorvane reads no setting from it; "
       "save config.cfg as plain text (in Notepad: Save As, Encoding ANSI)"},
      {"saved as UTF-16 without a mark", "utf16", 3,
       "config.cfg is saved as UTF-16 (\"Unicode\"): quorvane reads no setting from it; "
       "save config.cfg as plain text (in Notepad: Save As, Encoding ANSI)"},
      {"an empty config.cfg", "", 3,
       "config.cfg has no Set PATH line: quorvane looks for the board in its own "
       "folder, for data{/}users.dat; write: Set PATH \"C:\\mystic\\\""},
      {"no config.cfg", std::nullopt, 3,
       "there is no config.cfg: quorvane writes the default one and runs with it, with "
       "PATH \"C:\\mystic\\\"; run quorvane once, then set PATH in config.cfg to the "
       "board's folder",
       nullptr, false,
       "the board's folder C:\\mystic\\ (PATH) is missing: " + kNoUsers + kToBoard},
      {"a chunk size without quotes", "Set PATH \"board{/}\"\r\nSet TOPUD 62\r\n", 0,
       "config.cfg line 2 [Set TOPUD 62]: no double quotes: read as chunk size 0, the "
       "whole template as one chunk; write: Set TOPUD \"62\""},
      {"a chunk size with letters", "Set PATH \"board{/}\"\r\nSet TOPUD \"62abc\"\r\n", 0,
       "config.cfg line 2 [Set TOPUD \"62abc\"]: read as chunk size 62; write: Set "
       "TOPUD \"62\""},
      {"a chunk size of letters", "Set PATH \"board{/}\"\r\nSet TOPPC \"abc\"\r\n", 0,
       "config.cfg line 2 [Set TOPPC \"abc\"]: read as chunk size 0, the whole template "
       "as one chunk; write: Set TOPPC \"70\""},
      {"an excluded name", kStdConfig + "Set EXCLUDE \"dave\"\r\n", 0,
       "users.dat: 5 records, 1 user eligible; left out: 1 at level 200 or more, 1 "
       "deleted, 1 without a name, 1 excluded"},
      {"an excluded name that no user has", kStdConfig + "Set EXCLUDE \"Nobody\"\r\n", 0,
       "config.cfg line 4 [Set EXCLUDE \"Nobody\"]: no user of users.dat has this "
       "name: it leaves no one out; write the name as the board shows it (letters A to "
       "Z in either case)"},
      {"an empty excluded name", kStdConfig + "Set EXCLUDE \"\"\r\n", 0,
       "config.cfg line 4 [Set EXCLUDE \"\"]: the name is empty: it leaves no one out; "
       "write the user's name between the quotes, or remove the line"},
      {"blanks around an excluded name", kStdConfig + "Set EXCLUDE \"Dave \"\r\n", 0,
       "config.cfg line 4 [Set EXCLUDE \"Dave \"]: the blanks at its ends are part of "
       "the name, which no user has so; write: Set EXCLUDE \"Dave\""},
      {"no board folder",
       "Set PATH \"nowhere{/}\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n", 3,
       "the board's folder nowhere{/} (PATH) is missing: " + kNoUsers + kToBoard},
      {"no users.dat", kStdConfig, 3, kUsersDat + " is missing: " + kNoUsers + kToBoard,
       [](Sandbox& box) { std::filesystem::remove(box.dir() / "board/data/users.dat"); }},
      {"users.dat a folder", kStdConfig, 3,
       kUsersDat + " is no plain file: " + kNoUsers + kToBoard,
       [](Sandbox& box) {
         // The file has to go before a folder can take its name.
         std::filesystem::remove(box.dir() / "board/data/users.dat");
         box.make_folder("board/data/users.dat");
       }},
      {"users.dat read-only", kStdConfig, 3,
       kUsersDat + " cannot be opened for update: " + kNoUsers +
           "; quorvane opens it so only to test that the board would let it be "
           "changed, and writes nothing: let the account that runs quorvane write it "
           "(no read-only mark), and run quorvane while no program holds it",
       [](Sandbox& box) {
         // Read access stays for the owner and for others and write access goes, so a run that
         // only tried to read would find nothing wrong. The finding comes from opening the file
         // for update.
         std::filesystem::permissions(
             box.dir() / "board/data/users.dat",
             std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
       },
       true},
      {"users.dat with a part record", kStdConfig, 0,
       kUsersDat +
           " ends with 100 bytes that make no whole record of 585: quorvane leaves "
           "them out; it is no Mystic 1.07 users.dat, or it was cut short: copy it "
           "from the board again",
       [](Sandbox& box) {
         // Five records of 585 bytes are 2925; the 100 bytes more cannot make a sixth. The whole
         // records still count, so the setup works and the status is 0.
         box.write("board/data/users.dat",
                   users_file_bytes(kSetupBoard) + std::string(100, 'x'));
       }},
      {"Mystic 1.07.03", kStdConfig, 0, "mystic.dat: Mystic 1.07.03",
       [](Sandbox& box) {
         // The first byte, 7, is the length of the text behind it. The two are joined at run time
         // because in one literal the escape would take the 1 as a further hex digit.
         box.write("board/mystic.dat", std::string("\x07") + "1.07.03");
       },
       false, kCounted},
      {"Mystic 1.10", kStdConfig, 3,
       "board{/}mystic.dat names Mystic 1.10: quorvane stops with \"Mystic 1.10 board: "
       "its Users.dat has a layout that Quorvane cannot read (it reads Mystic 1.07 to "
       "1.09).\"; run quorvane on a Mystic 1.07 to 1.09 board only",
       [](Sandbox& box) { box.write("board/mystic.dat", std::string("\x04") + "1.10"); }},
      {"no topud.ans", kStdConfig, 3,
       "{here}topud.ans is missing: quorvane stops with \"Can't Open ANSI Template For "
       "Reading\"; put topud.ans in quorvane's folder",
       [](Sandbox& box) { std::filesystem::remove(box.dir() / "topud.ans"); }},
      {"an ASCII twin that cannot be read", kStdConfig, 3,
       "{here}toppc.asc cannot be read: quorvane stops with \"Can't Open ASCII Template "
       "For Reading\"; make toppc.asc a file that the account running quorvane may read",
       [](Sandbox& box) { box.make_folder("toppc.asc"); }},
      {"no text folder", kStdConfig, 3,
       "the text folder board{/}text is missing: quorvane stops with \"Error creating "
       "ANSI board{/}text{/}topstat1.ans\"; make it, or set PATH to the board's "
       "folder, the one that holds it",
       [](Sandbox& box) { std::filesystem::remove(box.dir() / "board/text"); }},
      {"a text folder that takes no new files", kStdConfig, 3,
       "the text folder takes no new files, and board{/}text{/}topstat1.ans is not "
       "there yet: quorvane stops with \"Error creating ANSI "
       "board{/}text{/}topstat1.ans\"; let the account that runs quorvane make files in "
       "board{/}text",
       [](Sandbox& box) {
         // Read and search access stay and write access goes for the owner and for others, so the
         // checker can look into the folder but no file can be made there. The board has no
         // screens yet, which is what makes this a stop.
         std::filesystem::permissions(box.dir() / "board/text",
                                      std::filesystem::perms::owner_read |
                                          std::filesystem::perms::owner_exec |
                                          std::filesystem::perms::others_read |
                                          std::filesystem::perms::others_exec);
       },
       true},
      // Natively the run keeps a screen its account may not write; as root that is no
      // screen, so this case runs as `nobody`. Under Wine, as root, a file whose mode
      // lets nobody write it has the read-only mark.
      {"a read-only screen", kStdConfig, 3,
       "board{/}text{/}topstat1.ans is read-only: quorvane stops with \"Error creating "
       "ANSI board{/}text{/}topstat1.ans\"; " +
           std::string(on_win32() ? "clear its read-only mark (ATTRIB -R "
                                    "board{/}text{/}topstat1.ans)"
                                  : "let the account that runs quorvane write it (chmod "
                                    "u+w board{/}text{/}topstat1.ans, as its owner)"),
       [](Sandbox& box) {
         // Both screens exist, but only the first loses its write access, so the finding has to
         // name topstat1.ans.
         box.write("board/text/topstat1.ans", "last night\r\n");
         box.write("board/text/topstat2.ans", "last night\r\n");
         std::filesystem::permissions(
             box.dir() / "board/text/topstat1.ans",
             std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
       },
       !on_win32()},
  };
  return cases;
}

class CheckSetup : public testing::TestWithParam<std::size_t> {};

// Writes the board, the templates and the configuration, lets the case change them, runs the
// checker once and compares its lines. The run gets no FILE, because only then does the setup part
// appear.
TEST_P(CheckSetup, EachMistakeGivesItsFinding) {
  const SetupCase& c = setup_cases()[GetParam()];
  const std::string sep = on_win32() ? "\\" : "/";
  Sandbox box;
  box.make_board(kSetupBoard);
  box.write("topud.ans", "$UN1 $UF1\r\n");
  box.write("toppc.ans", "$CN1 $CA1\r\n");
  auto placed = [&](std::string text) {
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{/}", sep},
                                      {"{here}", box.program_name("")}})
      for (std::size_t at = text.find(mark); at != std::string::npos;
           at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
  };
  // Comparing an optional that holds no value with a text gives false, so a case without a
  // config.cfg passes both branches and nothing is written.
  if (c.config == "utf16 mark" || c.config == "utf16") {
    box.write("config.cfg", utf16(placed(kStdConfig), *c.config == "utf16 mark"));
  } else if (c.config) {
    box.write("config.cfg", placed(*c.config));
  }
  // Comes after the board, the templates and config.cfg, as the cases remove or replace those
  // files.
  if (c.arrange) c.arrange(box);
  // Taken after the case's own changes, so a difference at the end can only come from the checker.
  const std::string before = listing(box);
  RunResult result = box.run_check({}, {.unprivileged = c.unprivileged});
  EXPECT_EQ(result.exit_status, c.status) << result.out << result.err;
  const std::string out = console(result.out);
  std::vector<std::string> lines;
  std::istringstream stream(result.out);
  for (std::string line; std::getline(stream, line);) {
    // Lines of the Windows program end in \r\n and getline leaves the \r; without this step the
    // comparisons would fail there.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // An assertion and not an expectation: the lines read by index below must exist.
  ASSERT_GE(lines.size(), 3u) << result.out;
  EXPECT_EQ(lines[0], "Setup, as quorvane will meet it in " + box.program_name("") + ":");
  // The finding has to be the first one behind the heading, not merely somewhere in the printout,
  // so this also fixes the order in which findings are listed.
  EXPECT_EQ(lines[1], "  " + placed(c.first)) << result.out;
  if (!c.also.empty()) {
    // The second text may stand in any line, but the line must match it whole, with its indent of
    // two blanks.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  " + placed(c.also)), lines.end())
        << result.out;
  }
  EXPECT_EQ(listing(box), before) << "the checker writes nothing";
}

// The range takes its size from the table, so a new case needs an entry there and nothing here.
// Its words must give a test name that no other case has.
INSTANTIATE_TEST_SUITE_P(Setups, CheckSetup,
                         testing::Range<std::size_t>(0, setup_cases().size()),
                         [](const auto& info) {
                           return test_name(setup_cases()[info.param].name);
                         });

// A board may exclude thousands of names: each is looked at once, so 200,000 of them
// take a few seconds at most (looked at against all the others, they took hours).
TEST(Check, ManyExcludedNamesTakeLittleTime) {
  // Ann stays eligible. "User 7" is one of the thousand excluded names, so the counts below show
  // that the long list was really applied.
  Sandbox box;
  box.standard_board({.users = {{.name = "Ann", .calls = 2}, {.name = "User 7"}}});
  std::string config = box.read("config.cfg");
  // A thousand names, each written many times in two ways: the checker names each once.
  for (int i = 0; i < 200000; ++i)
    config += std::string("Set EXCLUDE \"") + (i % 2000 < 1000 ? "User " : "USER ") +
              std::to_string(i % 1000) + "\"\r\n";
  // The loop writes 2000 spellings 100 times each: the numbers 0 to 999, first behind "User" and
  // then behind "USER". Without regard to case that makes 1000 names, each written 200 times.
  box.write("config.cfg", config);
  const RunResult check = box.run_check({}, {.time_limit_seconds = 60});
  // 999 of the names belong to no user of the board. Such names are findings that stop nothing, so
  // the status stays 0.
  EXPECT_EQ(check.exit_status, 0);
  EXPECT_NE(check.out.find("1 user eligible; left out: 1 excluded"), std::string::npos);
  // quorvane goes through the same list and gets the same limit of 60 seconds.
  const RunResult run = box.run({}, {.time_limit_seconds = 60});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(box.read("board/text/topstat2.ans"), "Ann\r\n");
}

// What quorvane-check says of a setup and what quorvane then does on it agree: "quorvane
// would stop" (exit status 3) exactly where the run stops, whatever stands at the
// screens' names, whoever owns them, and whatever the disk does.
enum class Needs { nothing, root, small_disk };
// Two expected statuses are kept because Windows treats some names on the disk differently: a FIFO
// at a screen's name ends with 0 natively and with 1 under Wine.
struct Agreement {
  std::string name;
  Arrange arrange;
  int run_status;        // natively
  int win32_run_status;  // quorvane.exe under Wine
  RunOptions options = {};
  Needs needs = Needs::nothing;
};

// Each case says how to spoil a working board and how the run must end then. What the checker must
// say is not entered, as it follows from the run's status.
const std::vector<Agreement>& agreements() {
  namespace fs = std::filesystem;
  // Runs without root's rights while the files keep the owners that the case gave them. The cases
  // about other accounts depend on both.
  const RunOptions as_nobody = {.unprivileged = true, .keep_owners = true};
  static const std::vector<Agreement> cases = {
      {"a setup that works", [](Sandbox&) {}, 0, 0},
      // Windows moves no file over a pipe, which is what Wine shows a host's FIFO as.
      {"a FIFO at a screen's name",
       [](Sandbox& box) {
         // The name must be free for mkfifo. The assertion below returns from this function only,
         // so after a failure the test still goes on to run both programs.
         fs::remove(box.dir() / "board/text/topstat1.ans");
         ASSERT_EQ(mkfifo((box.dir() / "board/text/topstat1.ans").c_str(), 0666), 0);
       },
       0, 1},
      // Wine shows the link as the folder it leads to, and will not move a file over a
      // folder.
      {"a link to a folder at a screen's name",
       [](Sandbox& box) {
         // A folder outside the text folder is the link's target. A native rename replaces the
         // link itself, so the run ends with 0.
         box.make_folder("elsewhere");
         fs::remove(box.dir() / "board/text/topstat1.ans");
         fs::create_directory_symlink(box.dir() / "elsewhere",
                                      box.dir() / "board/text/topstat1.ans");
       },
       0, 1},
      {"a folder at a screen's name",
       [](Sandbox& box) {
         // Unlike a link to a folder, a real folder cannot be replaced by renaming a file onto it,
         // so both platforms stop.
         fs::remove(box.dir() / "board/text/topstat1.ans");
         box.make_folder("board/text/topstat1.ans");
       },
       1, 1},
      {"a folder at the ASCII screen's name, with its template",
       [](Sandbox& box) {
         // The ASCII screen is written only when topud.asc exists. That is why this folder stops
         // the run, and why the next case, the same folder without the template, does not.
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
         // The link's target may be written by everyone, so a run that followed the link could
         // overwrite it. The run has to stop although the target's mode would let it through, and
         // the sticky bit keeps it from replacing the link.
         box.write("victim.txt", "the sysop's own\r\n");
         fs::permissions(box.dir() / "victim.txt", fs::perms::all);
         fs::remove(box.dir() / "board/text/topstat1.ans");
         fs::create_symlink(box.dir() / "victim.txt",
                            box.dir() / "board/text/topstat1.ans");
         among_other_accounts(box, 0, 0, 01777, 0666);
       },
       1, 1, as_nobody, Needs::root},
      {"another account's screen that everyone may write, in a sticky folder",
       [](Sandbox& box) { among_other_accounts(box, 0, 0, 01777, 0666); }, 0, 0,
       as_nobody, Needs::root},
      {"screens of a group that the run's account is in",
       [](Sandbox& box) {
         // Neither the folder, 0770, nor the screens, 0660, are open to other accounts. The run
         // succeeds only because its options put it into that group.
         among_other_accounts(box, kOtherAccount, kOtherGroup, 0770, 0660);
       },
       0,
       0,
       {.unprivileged = true, .keep_owners = true, .groups = {kOtherGroup}},
       Needs::root},
      {"screens of another group that the run may write",
       [](Sandbox& box) {
         // Here the run is not in the group, and the modes for everyone else let it write.
         among_other_accounts(box, kOtherAccount, kOtherGroup, 0777, 0666);
       },
       0, 0, as_nobody, Needs::root},
      {"a screen of another group that has a second name",
       [](Sandbox& box) {
         // A second name for the same file, with owner, group and modes as in the case before. The
         // link alone makes the difference between status 0 there and 1 here.
         fs::create_hard_link(box.dir() / "board/text/topstat1.ans",
                              box.dir() / "board/text/copy.ans");
         among_other_accounts(box, kOtherAccount, kOtherGroup, 0777, 0666);
       },
       1, 1, as_nobody, Needs::root},
      {"a text folder that takes no new files, with writable screens",
       [](Sandbox& box) {
         // With the folder at 0555 no file can be created or renamed in it, so the run can only
         // write into the two files that are there, and both must be writable.
         for (const char* screen : {"board/text/topstat1.ans", "board/text/topstat2.ans"})
           fs::permissions(box.dir() / screen, fs::perms::all);
         fs::permissions(box.dir() / "board/text", static_cast<fs::perms>(0555));
       },
       0,
       0,
       {.unprivileged = true}},
      {"a text folder that takes no new files, without the screens",
       [](Sandbox& box) {
         // The same folder without the screens: there is nothing to write into and nothing can be
         // made, so the run stops.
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
         // The users file is opened to everyone, so its mode cannot be what stops the run. Writing
         // in place would go through the link into the board's data.
         fs::remove(box.dir() / "board/text/topstat1.ans");
         fs::create_symlink(box.dir() / "board/data/users.dat",
                            box.dir() / "board/text/topstat1.ans");
         fs::permissions(box.dir() / "board/data/users.dat", fs::perms::all);
         fs::permissions(box.dir() / "board/text", static_cast<fs::perms>(0555));
       },
       1,
       1,
       {.unprivileged = true}},
      {"a read-only screen",
       [](Sandbox& box) {
         // The folder is left as it is and only this screen becomes read-only, so the stop comes
         // from the file's own mode.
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

TEST_P(CheckAgrees, WithWhatTheRunDoes) {
  const Agreement& c = agreements()[GetParam()];
  // Cases that need root skip themselves when it is missing and do not fail. The skip returns from
  // the test before a sandbox is made.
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
  // The screens of an earlier night have to exist before the case is arranged: its function
  // removes them, links to them or changes their modes.
  box.write("board/text/topstat1.ans", "last night's 1\r\n");
  box.write("board/text/topstat2.ans", "last night's 2\r\n");
  c.arrange(box);
  // The checker must come before the run. It writes nothing, so quorvane meets the same setup,
  // whereas a run that succeeds would replace the screens and perhaps the very thing the case is
  // about.
  const RunResult check = box.run_check({}, c.options);
  const RunResult run = box.run({}, c.options);
  // Checked apart from the agreement, as otherwise two programs that were wrong in the same way
  // would pass.
  EXPECT_EQ(run.exit_status, on_win32() ? c.win32_run_status : c.run_status) << run.out;
  // The two sides are compared as yes or no. Checker 3 and run 1 agree, checker 1 and run 0 agree,
  // checker 3 and run 0 do not.
  EXPECT_EQ(check.exit_status == 3, run.exit_status != 0)
      << "the checker said:\n"
      << check.out << check.err << "quorvane said:\n"
      << run.out;
}

INSTANTIATE_TEST_SUITE_P(Setups, CheckAgrees,
                         testing::Range<std::size_t>(0, agreements().size()),
                         [](const auto& info) {
                           // The words of the case become the name, so a failing setup can be told
                           // from the test list and run alone by a filter.
                           return test_name(agreements()[info.param].name);
                         });

// --show, redirected, gives the very bytes that quorvane writes into the screen file.
TEST(Check, ShowGivesTheScreenFileItself) {
  // A missing package fails the test and does not skip it, so the comparison with real art cannot
  // drop out unnoticed.
  if (!std::filesystem::exists(kAnsiloveExamples))
    GTEST_FAIL() << "install Debian's ansilove";
  const std::vector<std::string> tokens = {"$UN1", "$UF1", "$UK1",
                                           "$DN2", "$DF2", "$DK5"};
  const std::pair<std::string, std::string> templates[] = {
      {"made up", "\x1b[2J\x1b[1;33mTop $UN1 $UF1\x1b[0m\r\n$DN2$DK5 $un1\rx\n"},
      // Real art with its 0x1A and SAUCE record behind.
      {"cl!-al02.ans", with_tokens(ansilove_example("cleaner/cl!-al02.ans"), 41, tokens)},
  };
  for (const auto& [name, art] : templates) {
    // Both templates are tried with cut tokens, with repeats in one chunk and as one whole chunk,
    // because the screen must be the same in those cases too, with the tokens that stay.
    for (int size : {10, 17, 66, 0}) {
      SCOPED_TRACE(name + " at chunk size " + std::to_string(size));
      Sandbox box;
      box.standard_board({.users = kMarkers,
                          .topud = size,
                          .topud_template = art,
                          .toppc_template = ""});
      // Taken before quorvane runs, while there is no screen file yet that it could have been
      // copied from.
      RunResult show = box.run_check({"--show", "topud.ans"});
      RunResult check = box.run_check({"topud.ans"});
      ASSERT_EQ(box.run().exit_status, 0);
      // Byte for byte, so --show may print no heading, note or verdict on standard output.
      EXPECT_EQ(show.out, box.read("board/text/topstat1.ans"));
      EXPECT_EQ(show.exit_status, check.exit_status) << "the status of a check";
    }
  }
}

// One sandbox is built up step by step, and each run depends on the files written before it: first
// no board and no configuration, then an ASCII twin, then a token that is cut, and last a board on
// which nobody is eligible.
TEST(Check, ShowFillsTheScreenWithSampleUsersWithoutABoard) {
  Sandbox box;
  box.write("topud.ans", "$UN1 $UF1 $UK1|$UN5 $UF5 $UK5|$DN5 $DF5 $DK5\r\n");
  box.write("toppc.ans", "$CN5 $CA5|$PN5 $PO5 $UN1\r\n");
  RunResult result = box.run_check({"--show", "topud.ans"});
  // The template is 44 characters long, so the default size of 66 takes it as one chunk and no
  // token is cut. Place 1 has 500 uploads and place 5 has 100.
  EXPECT_EQ(result.out,
            "Sample User 1 500 25000|Sample User 5 100 5000|Sample User 5 100 4000\r\n");
  EXPECT_EQ(result.exit_status, 0);
  // The defaults' C:\mystic\ holds no board here.
  const std::string why = "quorvane-check: the screen is filled with sample users: ";
  // PATH ends with its own backslash and is used as it is, and only the separator behind "data" is
  // the platform's. That is why the native text mixes both kinds.
  const std::string users =
      on_win32() ? "C:\\mystic\\data\\users.dat" : "C:\\mystic\\data/users.dat";
  // The reason goes to standard error, so a screen redirected into a file holds nothing but the
  // screen.
  EXPECT_EQ(result.err,
            console(why + "there is no board: " + users + " cannot be read\n"));
  // An ASCII twin is checked beside its template, but --show shows the ANSI one.
  box.write("toppc.asc", "$CN1\r\n");
  result = box.run_check({"--report", "2"});
  EXPECT_NE(result.out.find(box.program_name("toppc.asc") + ": report 2"),
            std::string::npos)
      << result.out;
  result = box.run_check({"--show", "--report", "2"});
  // $UN1 belongs to the other report and stays as it is, but is not counted as a token that
  // failed, hence status 0 below.
  EXPECT_EQ(result.out, "Sample User 5 100|Sample User 5 100 $UN1\r\n");
  EXPECT_EQ(result.exit_status, 0);
  box.write("toppc.ans", std::string(68, '.') + "$CN1\r\n");  // cut at 70
  result = box.run_check({"--show", "--report", "2"});
  // The token takes offsets 68 to 71 and the border at 70 cuts it, so its four characters are
  // shown unchanged and the status becomes 1.
  EXPECT_EQ(result.out, std::string(68, '.') + "$CN1\r\n");
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_FALSE(box.exists("config.cfg"));
  // A board without an eligible user, for --preview too.
  box.make_board({{.name = "Sysop", .level = 255, .calls = 9}});
  // The size for toppc is now 0. The same template becomes one chunk, and the token that was cut
  // before is replaced below.
  box.write_config(66, 0);
  result = box.run_check({"--show", "--report", "2"});
  EXPECT_EQ(result.out, std::string(68, '.') + "Sample User 1\r\n");
  // There is a board this time, but its one user has level 255 and is left out, so the note gives
  // another reason than before.
  EXPECT_EQ(result.err, console(why + "no user of " + box.board_name("data/users.dat") +
                                " is eligible\n"));
  // Without ansilove (Wine's PATH has none): the note comes before that message.
  result = box.run_check({"--preview", "x.png", "toppc.ans"},
                         {.path_variable = on_win32() ? nullptr : "/nowhere"});
  EXPECT_NE(result.out.find("Preview filled with sample users."), std::string::npos);
  // The note on the sample users goes to standard error for --preview as it does for --show, while
  // the line about the preview's users is on standard output.
  EXPECT_EQ(result.err, console(why + "no user of " + box.board_name("data/users.dat") +
                                " is eligible\n"));
}

}  // namespace
}  // namespace quorvane::e2e
