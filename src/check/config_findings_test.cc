// config.cfg's lines that quorvane ignores or reads otherwise than they look, and how
// each is to be written.
#include "settings/config_findings.h"

#include "check/config_review.h"
#include "gtest/gtest.h"
#include "platform/platform.h"
#include "settings/config.h"

namespace quorvane {
namespace {

// "{/}" stands for the platform's separator.
std::string placed(std::string_view text) {
  // Only the marks change; the backslashes of a suggested "C:\mystic\" are not marks and stay
  // backslashes on every platform.
  std::string out;
  // The loop has no step of its own: each turn searches what is left of `text` and the body
  // shortens it, so `at` always counts from the new start. With '/' as the separator, "b{/}c{/}"
  // gives "b/" in the first turn and "c/" in the second; the third search finds nothing and ends
  // the loop.
  for (std::size_t at; (at = text.find("{/}")) != std::string_view::npos;) {
    // What stands before the mark is copied first, while `at` still fits `text`; after
    // remove_prefix it would point at other characters.
    out.append(text.substr(0, at));
    out += separator();
    // The mark is 3 characters long. Since find met all of it at `at`, at + 3 is at most the
    // length of `text`, which remove_prefix requires. A mark of another length would need another
    // number here.
    text.remove_prefix(at + 3);
  }
  // The rest after the last mark, or the whole text when it holds none; without this, a text with
  // no mark would come out empty.
  out.append(text);
  return out;
}

// Chunk-size lines to end a case's config.cfg with, where the case is not about them.
const std::string kSizes = "Set TOPUD \"66\"\nSet TOPPC \"70\"\n";

std::string joined(const std::vector<ConfigFinding>& findings) {
  std::string out;
  for (const ConfigFinding& finding : findings)
    out += std::to_string(finding.line) + ": " + finding.text + "\n";
  // No findings give an empty string, which is what the cases with "" expect.
  return out;
}

// The built-in config must pass the checker's own rules. A new finding that strikes one of its
// lines, or a new default line that breaks a rule, fails here first.
TEST(ConfigFindings, TheDefaultConfigGivesNone) {
  EXPECT_EQ(joined(config_findings(default_config_text())), "");
}

// Each case pairs a config with the exact words for it, so changing the wording of a finding means
// changing it here too. Most texts end in a line to write instead. Where a chunk size begins with
// a number, that number is kept: "62abc" gives "62" and "+66x" gives "+66". Where there is none,
// as in "abc" or "", the usual 66 for TOPUD or 70 for TOPPC is offered.
TEST(ConfigFindings, TellWhatQuorvaneMakesOfEachLine) {
  const std::string path = "Set PATH \"b{/}\"\n";
  const struct {
    // Must end with a line feed: the loop adds the size lines straight after it, and without one
    // the first of them would run into the case's last line.
    std::string text;
    // All findings for `text`, in the form that `joined` gives, with the same separator marks;
    // empty when the config is in order.
    std::string findings;
  } cases[] = {
      {path + "Set TOPUD \"66\"\nSet EXCLUDE \"Bob\"\n# Set PATH \"x\"\n  #Set TOPPC 5\n",
       ""},
      // Blanks before the number and a sign are what atoi reads; text after the
      // closing quote is left alone.
      {path + "Set TOPUD \" -5\"\nSet TOPPC \"+70\" and so on\n", ""},
      {path + "SET TOPUD \"66\"\n",
       "2: config.cfg line 2 [SET TOPUD \"66\"]: ignored: keys are written \"Set "
       "TOPUD\", "
       "in this case; write: Set TOPUD \"66\"\n"},
      {path + "set topPC \"70\"\n",
       "2: config.cfg line 2 [set topPC \"70\"]: ignored: keys are written \"Set "
       "TOPPC\", "
       "in this case; write: Set TOPPC \"70\"\n"},
      {path + "Set   TOPUD \"66\"\n",
       "2: config.cfg line 2 [Set   TOPUD \"66\"]: ignored: 3 blanks after Set; write: "
       "Set TOPUD \"66\"\n"},
      {path + "Set TOPUD \"+66x\"\nSet TOPPC \"-x\"\n",
       "2: config.cfg line 2 [Set TOPUD \"+66x\"]: read as chunk size 66; write: Set "
       "TOPUD \"+66\"\n"
       "3: config.cfg line 3 [Set TOPPC \"-x\"]: read as chunk size 0, the whole "
       "template as one chunk; write: Set TOPPC \"70\"\n"},
      {path + "Set  TOPUD \"66\"\nSet\tTOPPC \"70\"\nSet \t EXCLUDE \"Bob\"\n",
       "2: config.cfg line 2 [Set  TOPUD \"66\"]: ignored: two blanks after Set; write: "
       "Set TOPUD \"66\"\n"
       "3: config.cfg line 3 [Set\tTOPPC \"70\"]: ignored: a tab after Set; write: Set "
       "TOPPC \"70\"\n"
       "4: config.cfg line 4 [Set \t EXCLUDE \"Bob\"]: ignored: a tab after Set; write: "
       "Set EXCLUDE \"Bob\"\n"},
      {path + "Set TOPUD \"66\" # the ANSI buffer\n",
       "2: config.cfg line 2 [Set TOPUD \"66\" # the ANSI buffer]: ignored: '#' makes "
       "this line a remark; put the remark on a line of its own and write: Set TOPUD "
       "\"66\"\n"},
      {"Set PATH \"C:{/}bbs#1{/}\"\n",
       "1: config.cfg line 1 [Set PATH \"C:{/}bbs#1{/}\"]: ignored: the '#' in its value "
       "makes this line a remark; quorvane cannot take a path holding '#': move the "
       "board to a folder whose name has none\n"
       "0: config.cfg has no Set PATH line: quorvane looks for the board in its own "
       "folder, for data{/}users.dat; write: Set PATH \"C:\\mystic\\\"\n"},
      {path + "Set TOPPC \"7#0\"\nSet EXCLUDE \"#1 fan\"\n",
       "2: config.cfg line 2 [Set TOPPC \"7#0\"]: ignored: the '#' in its value makes "
       "this line a remark; write: Set TOPPC \"7\"\n"
       "3: config.cfg line 3 [Set EXCLUDE \"#1 fan\"]: ignored: the '#' in its value "
       "makes this line a remark; quorvane cannot exclude a name holding '#'\n"},
      {"Set PATH b{/}\n",
       "1: config.cfg line 1 [Set PATH b{/}]: no double quotes: quorvane takes the whole "
       "line as the path; write: Set PATH \"b{/}\"\n"},
      {path + "Set TOPUD 62\nSet EXCLUDE Bob\n",
       "2: config.cfg line 2 [Set TOPUD 62]: no double quotes: read as chunk size 0, the "
       "whole template as one chunk; write: Set TOPUD \"62\"\n"
       "3: config.cfg line 3 [Set EXCLUDE Bob]: no double quotes: it leaves no one out; "
       "write: Set EXCLUDE \"Bob\"\n"},
      {path +
           "Set TOPUD \"62abc\"\nSet TOPPC \"abc\"\nSet TOPUD \"\"\nSet TOPPC \"70 \"\n",
       "2: config.cfg line 2 [Set TOPUD \"62abc\"]: read as chunk size 62; write: Set "
       "TOPUD \"62\"\n"
       "3: config.cfg line 3 [Set TOPPC \"abc\"]: read as chunk size 0, the whole "
       "template as one chunk; write: Set TOPPC \"70\"\n"
       "4: config.cfg line 4 [Set TOPUD \"\"]: read as chunk size 0, the whole template "
       "as one chunk; write: Set TOPUD \"66\"\n"
       "5: config.cfg line 5 [Set TOPPC \"70 \"]: read as chunk size 70; write: Set "
       "TOPPC \"70\"\n"},
      {path + "Set EXCLUDE \"\"\nSet EXCLUDE \" Bob\"\n",
       "2: config.cfg line 2 [Set EXCLUDE \"\"]: the name is empty: it leaves no one "
       "out; write the user's name between the quotes, or remove the line\n"
       "3: config.cfg line 3 [Set EXCLUDE \" Bob\"]: the blanks at its ends are part of "
       "the name, which no user has so; write: Set EXCLUDE \"Bob\"\n"},
      // The path: the last PATH line counts.
      {"Set PATH \"C:{/}mystic\"\n",
       "1: config.cfg line 1 [Set PATH \"C:{/}mystic\"]: the path does not end with "
       "'{/}': quorvane looks for users.dat as C:{/}mysticdata{/}users.dat; write: Set "
       "PATH \"C:{/}mystic{/}\"\n"},
      {"Set PATH \"a\"\nSet TOPUD 5\nSet PATH \"b{/}\"\n",
       "2: config.cfg line 2 [Set TOPUD 5]: no double quotes: read as chunk size 0, the "
       "whole template as one chunk; write: Set TOPUD \"5\"\n"},
      {"Set TOPUD 5\nSet PATH \"\"\n",
       "1: config.cfg line 1 [Set TOPUD 5]: no double quotes: read as chunk size 0, the "
       "whole template as one chunk; write: Set TOPUD \"5\"\n"
       "2: config.cfg line 2 [Set PATH \"\"]: an empty path: quorvane looks for the "
       "board in its own folder, for data{/}users.dat; write: Set PATH "
       "\"C:\\mystic\\\"\n"},
      // Blanks alone: no path to keep.
      {"Set PATH \"  \"\n",
       "1: config.cfg line 1 [Set PATH \"  \"]: the path ends with a blank: quorvane "
       "looks for users.dat as   data{/}users.dat; write: Set PATH \"C:\\mystic\\\"\n"},
      // A '#' before the setting: a remark, as meant.
      {"; #Set PATH \"x{/}\"\nSet PATH \"b{/}\"\n", ""},
      {"Set Path \"b{/}\"\n",
       "1: config.cfg line 1 [Set Path \"b{/}\"]: ignored: keys are written \"Set "
       "PATH\", in this case; write: Set PATH \"b{/}\"\n"
       "0: config.cfg has no Set PATH line: quorvane looks for the board in its own "
       "folder, for data{/}users.dat; write: Set PATH \"C:\\mystic\\\"\n"},
  };
  // The first case that fails does not stop the others, since EXPECT_EQ goes on; one run shows all
  // the cases that a change has touched.
  for (const auto& c : cases) {
    // The size lines come last so that they do not shift the line numbers of the case. Without
    // them, cases that set no size would also get the findings about a missing TOPUD or TOPPC
    // line.
    const std::string text = placed(c.text) + kSizes;
    // The config is printed with a failure because nothing else tells which case of the table it
    // was.
    EXPECT_EQ(joined(config_findings(text)), placed(c.findings)) << text;
  }
}

// A line of "Set" and a word that is no key: the key nearest to the word, by how many
// letters differ. A size that no line sets, nor tries to.
TEST(ConfigFindings, MisspeltAndMissingKeys) {
  // Present in most cases so that the finding about a missing PATH stays out of them; the PAHT
  // case leaves it out and expects that finding as well.
  const std::string path = "Set PATH \"b{/}\"\n";
  const struct {
    std::string text;
    std::string findings;
  } cases[] = {
      {path + "Set TOPUP \"66\"\nSet TOPPC \"70\"\n",
       "2: config.cfg line 2 [Set TOPUP \"66\"]: ignored: Set TOPUP is no key (did you "
       "mean Set TOPUD?); write: Set TOPUD \"66\"\n"
       "0: config.cfg has no Set TOPUD line: quorvane reads topud.ans and its twin each "
       "as one chunk (chunk size 0); write: Set TOPUD \"66\"\n"},
      {path + "Set TOPUD \"66\"\n  Set EXLCUDE \"Guest\"\nset toppcc \"70\"\n",
       "3: config.cfg line 3 [  Set EXLCUDE \"Guest\"]: ignored: Set EXLCUDE is no key "
       "(did you mean Set EXCLUDE?); write: Set EXCLUDE \"Guest\"\n"
       "4: config.cfg line 4 [set toppcc \"70\"]: ignored: keys are written \"Set "
       "TOPPC\", in this case; write: Set TOPPC \"70\"\n"},
      {"Set PAHT \"b{/}\"\nSet TOPUD \"66\"\nSet TOPPC \"70\"\nSettings below\n",
       "1: config.cfg line 1 [Set PAHT \"b{/}\"]: ignored: Set PAHT is no key (did you "
       "mean Set PATH?); write: Set PATH \"b{/}\"\n"
       "0: config.cfg has no Set PATH line: quorvane looks for the board in its own "
       "folder, for data{/}users.dat; write: Set PATH \"C:\\mystic\\\"\n"},
      // Three letters added, at most half of the key's seven: the nearest, named.
      {path + kSizes + "Set EXCL \"Guest\"\n",
       "4: config.cfg line 4 [Set EXCL \"Guest\"]: ignored: Set EXCL is no key (did you "
       "mean Set EXCLUDE?); write: Set EXCLUDE \"Guest\"\n"},
      // In small letters, and with two letters too many: A-Z in either case alike,
      // and a letter left out as near as one changed.
      {path + kSizes + "set topup \"66\"\nSet EXCLUUDEE \"Guest\"\n",
       "4: config.cfg line 4 [set topup \"66\"]: ignored: set topup is no key (did you "
       "mean Set TOPUD?); write: Set TOPUD \"66\"\n"
       "5: config.cfg line 5 [Set EXCLUUDEE \"Guest\"]: ignored: Set EXCLUUDEE is no key "
       "(did you mean Set EXCLUDE?); write: Set EXCLUDE \"Guest\"\n"},
      // One letter from TOPPC, two from TOPUD.
      {path + "Set TOPUD \"66\"\nSet TOPPU \"70\"\n",
       "3: config.cfg line 3 [Set TOPPU \"70\"]: ignored: Set TOPPU is no key (did you "
       "mean Set TOPPC?); write: Set TOPPC \"70\"\n"
       "0: config.cfg has no Set TOPPC line: quorvane reads toppc.ans and its twin each "
       "as one chunk (chunk size 0); write: Set TOPPC \"70\"\n"},
      // One letter from both: no way to write it is the one.
      {path + kSizes + "Set TOPPD \"70\"\n",
       "4: config.cfg line 4 [Set TOPPD \"70\"]: ignored: Set TOPPD is no key (did you "
       "mean Set TOPUD or Set TOPPC?)\n"},
      // Nothing near: no key is named for it.
      {path + kSizes + "Set BOARD \"x\"\nset up the board below\n",
       "4: config.cfg line 4 [Set BOARD \"x\"]: ignored: Set BOARD is no key; write one "
       "of the keys that README.TXT lists\n"
       "5: config.cfg line 5 [set up the board below]: ignored: set up is no key; write "
       "one of the keys that README.TXT lists\n"},
      {path + "# Set TOPUP \"66\"\nSet TOPUD \"66\"\nSet TOPPC \"70\"\n", ""},
      {path,
       "0: config.cfg has no Set TOPUD line: quorvane reads topud.ans and its twin each "
       "as one chunk (chunk size 0); write: Set TOPUD \"66\"\n"
       "0: config.cfg has no Set TOPPC line: quorvane reads toppc.ans and its twin each "
       "as one chunk (chunk size 0); write: Set TOPPC \"70\"\n"},
      // A trailing blank is taken out of the path, not kept before a backslash.
      {"Set PATH \"C:{/}mystic{/} \"\nSet TOPUD \"66\"\nSet TOPPC \"70\"\n",
       "1: config.cfg line 1 [Set PATH \"C:{/}mystic{/} \"]: the path ends with a blank: "
       "quorvane looks for users.dat as C:{/}mystic{/} data{/}users.dat; write: Set "
       "PATH \"C:{/}mystic{/}\"\n"},
  };
  // Unlike in the test before, each text is used as it stands, with nothing added to it.
  for (const auto& c : cases) {
    // No size lines are appended here, because a missing size is one of the things tested. A case
    // that is not about sizes has to bring its own, or expect the two findings for them.
    const std::string text = placed(c.text);
    EXPECT_EQ(joined(config_findings(text)), placed(c.findings)) << text;
  }
  // A line that quorvane reads as TOPUD, though it looks like FIELDS: TOPUD has its
  // line.
  for (const ConfigFinding& finding : config_findings(
           placed(path + "Set FIELDS \"fixed\" Set TOPUD 5\nSet TOPPC \"70\"\n")))
    EXPECT_NE(finding.problem, ConfigProblem::no_chunk_size) << finding.text;
  // fixed_path gives the path as it should be written, here with the separator that was missing at
  // its end.
  EXPECT_EQ(fixed_path(placed("C:{/}mystic")), placed("C:{/}mystic{/}"));
  // The blanks are cut off before the end is looked at, so the separator already there is found
  // and not doubled.
  EXPECT_EQ(fixed_path(placed("C:{/}mystic{/}  ")), placed("C:{/}mystic{/}"));
  // A path that needs no change gives no value rather than the same path again, so a caller can
  // tell that there is nothing to write.
  EXPECT_EQ(fixed_path(placed("C:{/}mystic{/}")), std::nullopt);
  // An empty path, and below it one of blanks alone, gives nothing either. Adding a separator to
  // it would make a path of the separator alone, which names the root folder.
  EXPECT_EQ(fixed_path(""), std::nullopt);
  EXPECT_EQ(fixed_path("   "), std::nullopt);
}

// For keys with a fixed set of values, letters match in either case: "Auto", "GROUPED" and
// "MONDAY" pass. Any other value is a finding that tells what quorvane does instead, which is the
// same as without the line. ALLTIME and the period keys take a file name, and none of the names
// here is questioned.
TEST(ConfigFindings, TheNewKeysAndTheirValues) {
  const std::string path = "Set PATH \"b{/}\"\n";
  // A key may stand on several lines: the first case sets DATES twice and expects no finding,
  // since both values are known ones.
  const struct {
    std::string text;
    std::string findings;
  } cases[] = {
      {path + "Set ALLTIME \"topall.ans\"\nSet DATES \"yyyy-mm-dd\"\nSet SIZES \"Auto\"\n"
              "Set NUMBERS \"GROUPED\"\nSet DATES \"DD/MM/YY\"\n",
       ""},
      {path + "Set DATES \"DD.MM.YY\"\nSet SIZES \"MB\"\nSet NUMBERS \"\"\n",
       "2: config.cfg line 2 [Set DATES \"DD.MM.YY\"]: DATES knows \"MM/DD/YY\", "
       "\"DD/MM/YY\", \"YY/MM/DD\" and \"YYYY-MM-DD\": quorvane writes the date as "
       "MM/DD/YY, as without the line; write one of them, or remove the line\n"
       "3: config.cfg line 3 [Set SIZES \"MB\"]: SIZES knows only \"auto\": quorvane "
       "writes kilobytes as without the line; write: Set SIZES \"auto\", or remove the "
       "line\n"
       "4: config.cfg line 4 [Set NUMBERS \"\"]: NUMBERS knows only \"grouped\": "
       "quorvane writes numbers as without the line; write: Set NUMBERS \"grouped\", "
       "or remove the line\n"},
      // A key misspelt is named with its nearest.
      {path + "Set ALLTIM \"topall.ans\"\nSet NUMBER \"grouped\"\nSet DATE \"YY/MM/DD\"\n"
              "Set SIZE \"auto\"\n",
       "2: config.cfg line 2 [Set ALLTIM \"topall.ans\"]: ignored: Set ALLTIM is no key "
       "(did you mean Set ALLTIME?); write: Set ALLTIME \"topall.ans\"\n"
       "3: config.cfg line 3 [Set NUMBER \"grouped\"]: ignored: Set NUMBER is no key "
       "(did you mean Set NUMBERS?); write: Set NUMBERS \"grouped\"\n"
       "4: config.cfg line 4 [Set DATE \"YY/MM/DD\"]: ignored: Set DATE is no key "
       "(did you mean Set DATES?); write: Set DATES \"YY/MM/DD\"\n"
       "5: config.cfg line 5 [Set SIZE \"auto\"]: ignored: Set SIZE is no key "
       "(did you mean Set SIZES?); write: Set SIZES \"auto\"\n"},
      // The period keys, and the week's first day in any case.
      {path + "Set WEEK \"w.ans\"\nSet LASTWEEK \"lw.ans\"\nSet MONTH \"m.ans\"\n"
              "Set LASTMONTH \"lm.ans\"\nSet YEAR \"y.ans\"\nSet LASTYEAR \"ly.ans\"\n"
              "Set FIRSTDAY \"Sunday\"\nSet FIRSTDAY \"MONDAY\"\n",
       ""},
      {path + "Set FIRSTDAY \"Sun\"\nSet LASTMONHT \"lm.ans\"\n",
       "2: config.cfg line 2 [Set FIRSTDAY \"Sun\"]: FIRSTDAY knows \"monday\" and "
       "\"sunday\": quorvane begins the week on Monday, as without the line; write: "
       "Set FIRSTDAY \"sunday\" for weeks from Sunday, or remove the line\n"
       "3: config.cfg line 3 [Set LASTMONHT \"lm.ans\"]: ignored: Set LASTMONHT is no "
       "key (did you mean Set LASTMONTH?); write: Set LASTMONTH \"lm.ans\"\n"},
  };
  // Each case is judged alone, from its own text; nothing carries over from one config to the
  // next.
  for (const auto& c : cases) {
    // These cases set no chunk sizes, so the size lines are added to keep findings about them
    // away.
    const std::string text = placed(c.text) + kSizes;
    EXPECT_EQ(joined(config_findings(text)), placed(c.findings)) << text;
  }
}

// FIELDS takes one word, in either case but with nothing around it: "fixed " with a blank at its
// end is refused. VACANT takes free text, so the blanks of " -- " belong to the filler and are no
// finding; only an empty filler is.
TEST(ConfigFindings, FieldsAndVacant) {
  const std::string path = "Set PATH \"b{/}\"\n";
  // A line gets one finding even where two would fit: VACANT with no quotes also has no filler,
  // but only the quotes are told. A '#' likewise comes before the value: "fi#xed" is reported as a
  // remark, not as an unknown word.
  const struct {
    std::string text;
    std::string findings;
  } cases[] = {
      {path + "Set FIELDS \"fixed\"\nSet FIELDS \"FIXED\"\nSet VACANT \" -- \"\n", ""},
      {path + "Set FIELDS \"yes\"\nSet FIELDS \"fixed \"\nSet FIELDS \"\"\n",
       "2: config.cfg line 2 [Set FIELDS \"yes\"]: FIELDS knows only \"fixed\": "
       "quorvane fills the tokens as without the line, each value as long as it is; "
       "write: Set FIELDS \"fixed\", or remove the line\n"
       "3: config.cfg line 3 [Set FIELDS \"fixed \"]: FIELDS knows only \"fixed\": "
       "quorvane fills the tokens as without the line, each value as long as it is; "
       "write: Set FIELDS \"fixed\", or remove the line\n"
       "4: config.cfg line 4 [Set FIELDS \"\"]: FIELDS knows only \"fixed\": "
       "quorvane fills the tokens as without the line, each value as long as it is; "
       "write: Set FIELDS \"fixed\", or remove the line\n"},
      // No quotes and so no filler: one finding for the line.
      {path + "Set VACANT\n",
       "2: config.cfg line 2 [Set VACANT]: no double quotes: quorvane ignores the line; "
       "write: Set VACANT \"\"\n"},
      {path + "Set VACANT \"\"\n",
       "2: config.cfg line 2 [Set VACANT \"\"]: the filler is empty: an empty place "
       "shows no name, as without the line; write the text between the quotes, or "
       "remove the line\n"},
      {path + "Set FIELDS fixed\nSet VACANT -- vacant --\n",
       "2: config.cfg line 2 [Set FIELDS fixed]: no double quotes: quorvane ignores the "
       "line; write: Set FIELDS \"fixed\"\n"
       "3: config.cfg line 3 [Set VACANT -- vacant --]: no double quotes: quorvane "
       "ignores the line; write: Set VACANT \"-- vacant --\"\n"},
      {path + "Set FIELDS \"fixed\" # columns\nSet VACANT \"#1 open\"\n"
              "Set FIELDS \"fi#xed\"\n",
       "2: config.cfg line 2 [Set FIELDS \"fixed\" # columns]: ignored: '#' makes this "
       "line a remark; put the remark on a line of its own and write: Set FIELDS "
       "\"fixed\"\n"
       "3: config.cfg line 3 [Set VACANT \"#1 open\"]: ignored: the '#' in its value "
       "makes this line a remark; quorvane cannot show a filler holding '#'\n"
       "4: config.cfg line 4 [Set FIELDS \"fi#xed\"]: ignored: the '#' in its value "
       "makes this line a remark; write: Set FIELDS \"fixed\"\n"},
      {path + "set Fields \"fixed\"\nSet  VACANT \"-\"\n",
       "2: config.cfg line 2 [set Fields \"fixed\"]: ignored: keys are written \"Set "
       "FIELDS\", in this case; write: Set FIELDS \"fixed\"\n"
       "3: config.cfg line 3 [Set  VACANT \"-\"]: ignored: two blanks after Set; "
       "write: Set VACANT \"-\"\n"},
  };
  for (const auto& c : cases) {
    const std::string text = placed(c.text) + kSizes;
    EXPECT_EQ(joined(config_findings(text)), placed(c.findings)) << text;
  }
}

// Each line that the findings say how to write, written so: the key as quorvane reads
// it, the value in quotes, everything else of the line as it was.
TEST(ConfigFindings, TheLinesThatHaveOneWayToBeWritten) {
  // One example traced: in "Set TOPUD = -62" with a blank and a tab after it, the equals sign
  // goes, the number gets its quotes, and the blank and tab stay. Lines are left alone where the
  // key is in doubt (TOPPD is as near to TOPUD as to TOPPC), where there is no value to quote, or
  // where a '#' follows.
  const struct {
    // One line without its line end, which the loop adds; `mended` has none either.
    std::string line;
    std::optional<std::string> mended;  // none: it is left to the sysop
  } cases[] = {
      {"set path \"C:\\bbs\\\"", "Set PATH \"C:\\bbs\\\""},
      {"  SET  TOPUD \"66\" (uploads)", "  Set TOPUD \"66\" (uploads)"},
      {"Set\tVacant \"--\"", "Set VACANT \"--\""},
      {"Set TOPUP \"66\"", "Set TOPUD \"66\""},
      {"Set TOPUD 62", "Set TOPUD \"62\""},
      {"Set TOPUD = -62 \t", "Set TOPUD \"-62\" \t"},
      {"Set PATH C:\\bbs\\", "Set PATH \"C:\\bbs\\\""},
      {"Set EXCLUDE Bob Smith", "Set EXCLUDE \"Bob Smith\""},
      {"Set FEILDS fixed", "Set FIELDS \"fixed\""},
      // A chunk size that is no number keeps its words; the key is mended all the same.
      {"set topud 62abc", "Set TOPUD 62abc"},
      {"Set TOPUD abc", std::nullopt},
      {"Set FIELDS", std::nullopt},
      {"Set TOPPD \"1\"", std::nullopt},
      {"Set TOPUP \"66\" # uploads", std::nullopt},
      {"\"x\" set topud 5", std::nullopt},
      {"Set TOPUD \"6x\"", std::nullopt},
  };
  for (const auto& c : cases) {
    // Names the case in every failure below it, the ASSERT included, so the checks need no message
    // of their own.
    SCOPED_TRACE(c.line);
    const std::vector<ConfigFinding> found = config_findings(c.line + "\n" + kSizes);
    // Must be an ASSERT: the next lines read found[0], which does not exist in an empty vector. It
    // leaves the whole test, so later cases are not run after it fails.
    ASSERT_FALSE(found.empty());
    // Guards the comparison below: a finding about another line, or about the file, would
    // otherwise be compared with the wrong expectation.
    EXPECT_EQ(found[0].line, 1);
    // Both sides are optional, so no value matches only no value; a line mended to empty text
    // would not pass for one left to the sysop.
    EXPECT_EQ(found[0].mended, c.mended);
  }
}

// A CR alone that text follows joins two lines into one, as quorvane reads them: that
// is the one finding, since the lines found otherwise are not those the sysop sees.
TEST(ConfigFindings, LineEndsOfACrAlone) {
  const std::string finding =
      "0: config.cfg ends lines with a CR alone, not CR LF: quorvane reads the lines so "
      "ended as one, and their settings otherwise than they look; save it with CR LF "
      "line ends (quorvane-check --fix does)\n";
  // One such CR is enough: the second text has proper line feeds elsewhere and a lone CR only
  // between x and y. In the third, two CRs in a row before more text count as well.
  for (const std::string text :
       {"# mine\rSet PATH \"b\"\rSet TOPUD \"66\"\r", "Set PATH \"b\"\nx\ry\n",
        "Set PATH \"b\"\r\rSet TOPUD \"1\"\n"}) {
    SCOPED_TRACE(text);
    // The test on the text is checked apart from the finding, so a failure shows which of the two
    // went wrong.
    EXPECT_TRUE(has_lone_cr(text));
    // None of these texts has a TOPPC line, yet no finding about it may appear: the lone CR
    // silences all the others.
    EXPECT_EQ(joined(config_findings(text)), finding);
  }
  // A CR at a line's end, with nothing after it on that line, joins nothing.
  for (const std::string& text :
       {std::string("Set PATH \"b\"\r"), std::string("Set PATH \"b\"\r\r\nSet TOPUD"),
        std::string("Set PATH \"b\"\0\rx", 16), std::string()})
    EXPECT_FALSE(has_lone_cr(text)) << text;
}

// The run warns of its findings in the checker's words: the same findings, the same
// texts.
TEST(ConfigWarnings, AreTheCheckersFindingsThatTheRunWarnsOf) {
  // These configs have no size lines, and their paths lack the separator at the end. Both are
  // findings for the checker, but the run does not warn of them. So PATH "b" with FIELDS "fix" and
  // then "Fixed" counts 1: the line with "fix" alone.
  const struct {
    std::string text;
    // Written out by hand because the comparison of the two lists is not enough: if a kind of
    // finding dropped out of both at once, they would still agree, and only this number would
    // fail.
    std::size_t warnings;
  } cases[] = {
      {default_config_text(), 0},
      {"set path \"b\"\nSet TPOUD \"66\"\nSet TOPPC 70\nSet FIELD \"fixed\"\n"
       "Set TOPUD \"6x\"\nSet FIELDS \"yes\"\nSet TOPUP \"1\" # x\nSet  VACANT \"-\"\n"
       "Set EXCLUDE \" Bob\"\nSet PATH \"b\"\n# Set TOPPD\nSet PATH b\n",
       9},
      // An excluded name with blanks at its ends, or of blanks alone.
      {"Set PATH \"b\"\nSet EXCLUDE \"Vrrdex \"\nSet EXCLUDE \"  \"\nSet EXCLUDE "
       "\"Ann\"\n",
       2},
      // A value that quorvane does not know, one key a line; a known one in another
      // case is none.
      {"Set PATH \"b\"\nSet FIELDS \"fix\"\nSet FIELDS \"Fixed\"\n", 1},
      {"Set PATH \"b\"\nSet DATES \"DD.MM.YYYY\"\nSet DATES \"dd/mm/yy\"\n", 1},
      {"Set PATH \"b\"\nSet SIZES \"MB\"\nSet SIZES \"AUTO\"\n", 1},
      {"Set PATH \"b\"\nSet NUMBERS \"1,000\"\nSet NUMBERS \"Grouped\"\n", 1},
      {"# mine\rSet PATH \"b\"\r", 1},
      {std::string("S\0e\0t\0 \0P\0", 10), 0},
      {"", 0},
  };
  // The texts hold no separator marks, so they go in without `placed`.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The list to compare with: the checker's findings, kept in their order and narrowed to the
    // kinds that warned_by_run names.
    std::vector<ConfigFinding> warned;
    for (const ConfigFinding& finding : config_findings(c.text))
      if (warned_by_run(finding.problem)) warned.push_back(finding);
    // Made from the same text by the function under test, without the help of the filter above.
    const std::vector<ConfigFinding> warnings = config_warnings(c.text);
    // An EXPECT, so that a wrong count still lets the lists be compared and shows more of what
    // changed.
    EXPECT_EQ(warnings.size(), c.warnings);
    // An ASSERT, because the loop below uses one index for both lists and would read past the end
    // of the shorter one.
    ASSERT_EQ(warnings.size(), warned.size());
    // Comparing place by place checks the order too, not only that the same findings are in both.
    for (std::size_t i = 0; i < warned.size(); ++i) {
      EXPECT_EQ(warnings[i].line, warned[i].line);
      EXPECT_EQ(warnings[i].text, warned[i].text);
    }
  }
}

// UTF-16 is recognised with or without a byte order mark and in either byte order. It must be the
// only finding: the text has no line that can be read, and reports of missing settings would hide
// the real cause.
TEST(ConfigFindings, UTF16TextIsOneFinding) {
  const std::string finding =
      "0: config.cfg is saved as UTF-16 (\"Unicode\"): quorvane reads no setting from "
      "it; save config.cfg as plain text (in Notepad: Save As, Encoding ANSI)\n";
  // The lengths are given because the texts hold zero bytes; a string made from the literal alone
  // would end at the first of them. In turn: low byte first with a mark, high byte first with a
  // mark, then the same two orders without one.
  for (const std::string& text :
       {std::string("\xFF\xFES\0e\0t\0", 8), std::string("\xFE\xFF\0S", 4),
        std::string("S\0e\0t\0 \0P\0A\0T\0H\0", 16), std::string("\0S\0e", 4)}) {
    EXPECT_EQ(joined(config_findings(text)), finding);
  }
  EXPECT_FALSE(is_utf16("Set PATH \"b\"\n"));
  // One byte is less than a single UTF-16 unit, so it cannot be such text; the function must cope
  // with having no second byte to look at.
  EXPECT_FALSE(is_utf16("S"));
  EXPECT_FALSE(is_utf16(""));
  // Two bytes, as many as the shortest UTF-16 text has, but neither is zero: the length alone must
  // not decide.
  EXPECT_FALSE(is_utf16("S\n"));
  // The shortest UTF-16 text: one character, two bytes.
  EXPECT_TRUE(is_utf16(std::string("S\0", 2)));
}

// Whether a name leaves anyone out can only be told from the users, so the findings take a count
// for each EXCLUDE line from the caller.
TEST(ConfigFindings, ExcludedNamesThatLeaveNoOneOut) {
  const std::string text = placed(
      "Set PATH \"b{/}\"\nSet EXCLUDE \"Bob\"\nSet EXCLUDE \"Nobody\"\nSet EXCLUDE "
      "\"BOB\"\n" +
      kSizes);
  const std::vector<int> counts = {2, 0, 0};
  // The third repeats the first, in another case: the first has taken its users.
  EXPECT_EQ(
      joined(config_findings(text, &counts)),
      "3: config.cfg line 3 [Set EXCLUDE \"Nobody\"]: no user of users.dat has this "
      "name: it leaves no one out; write the name as the board shows it (letters A "
      "to Z in either case)\n");
  // The counts are optional. Left out, they mean unknown and not zero, so "Nobody" is not
  // reported.
  EXPECT_EQ(joined(config_findings(text)), "") << "without users.dat, nothing is known";
}

}  // namespace
}  // namespace quorvane
