// quorvane-check's findings on a setup: config.cfg's mistakes, the board's files, and
// the defaults where there is no config.cfg.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>

#include "e2e/check_cases.h"
#include "e2e/program.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

// Two runs over the same folder separate the verdict on the whole setup from the verdict on one
// template. With no argument the missing board counts and the status is 3; with topud.ans named,
// only what is wrong with that template is left and the status is 1.
TEST(Check, WithoutConfigItUsesTheDefaultsAndWritesNothing) {
  Sandbox box;
  // The 64 dots put "$UN1" at offsets 64 to 67. A first chunk of 66 bytes therefore ends in "$U"
  // and the next one starts with "N1", so neither chunk holds the whole token. Moving the token,
  // or changing the default size, takes away the reason for status 1 below.
  box.write("topud.ans", std::string(64, '.') + "$UN1\r\n");  // cut at 66
  box.write("toppc.ans", "$CN1\r\n");
  // The default PATH, C:\mystic\, leads to no board here: quorvane would stop.
  RunResult result = box.run_check({});
  EXPECT_EQ(result.exit_status, 3);
  result = box.run_check({"topud.ans"});
  EXPECT_EQ(result.exit_status, 1);
  // The finding must say where the 66 came from, since a user without a config.cfg has never seen
  // that number.
  EXPECT_NE(result.out.find("chunk size 66 (quorvane's default; there is no config.cfg)"),
            std::string::npos)
      << result.out;
  // Looked at after both runs, so neither way of calling the checker may leave the default file
  // that quorvane itself would write.
  EXPECT_FALSE(box.exists("config.cfg"));
}

// Neither a folder named config.cfg nor a file without read access is taken for a
// missing config.cfg.
class CheckConfigCannotBeRead : public testing::TestWithParam<bool> {};

// The parameter picks the obstacle: true puts a folder in the file's place, false a file that may
// not be read.
TEST_P(CheckConfigCannotBeRead, StopsTheCheck) {
  const bool folder = GetParam();
  Sandbox box;
  box.write_unreadable_config(folder);
  box.write("topud.ans", "$UN1\r\n");
  // A folder cannot be read as a file by any account, so that case runs as usual. A mode without
  // read access does not hold back root, so the other case has to run under an account without
  // privileges.
  RunResult result = box.run_check({}, {.unprivileged = !folder});
  EXPECT_EQ(result.exit_status, 3);
  // The whole output is compared, not a part of it: after this message the checker must add no
  // findings on the template or the board, because without the settings it cannot judge them.
  EXPECT_EQ(result.out, console("Couldn't Open Config File For Reading:\n " +
                                box.program_name("config.cfg") +
                                "\nquorvane stops here too: make config.cfg a file that "
                                "the account running quorvane may read, or delete it "
                                "to have the default written.\n"));
}

// Bool() yields false and true, and the lambda turns them into test names. Googletest takes only
// letters, digits and underscores there, and each name once.
INSTANTIATE_TEST_SUITE_P(Kinds, CheckConfigCannotBeRead, testing::Bool(),
                         [](const auto& info) {
                           return std::string(info.param ? "AFolder" : "NoReadAccess");
                         });

// `text` in UTF-16, as Notepad saves "Unicode": little-endian, with or without the byte
// order mark.
std::string utf16(const std::string& text, bool mark) {
  // FF FE is the byte order mark U+FEFF with its low byte first, which is what marks the text as
  // little-endian.
  std::string out = mark ? "\xFF\xFE" : "";
  // Each character becomes its own byte followed by a zero byte, so "Set" gives 53 00 65 00 74 00.
  // This holds for ASCII only; a byte of 80 or above would need a real conversion.
  for (char c : text) {
    out += c;
    // The zero is appended as a char. As a string literal, "\0" would count as empty and add
    // nothing.
    out += '\0';
  }
  return out;
}

// Every file and folder of the sandbox, with its size.
std::string listing(const Sandbox& box) {
  // Two listings are compared as plain strings, one from before the run and one from after it. A
  // file that appears, vanishes or changes its size shows up; contents and modes are not part of
  // the listing.
  std::string out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(box.dir())) {
    out += entry.path().string();
    // Only regular files have a size that is the same on all platforms; for a folder the standard
    // leaves file_size to the implementation.
    if (entry.is_regular_file()) out += " " + std::to_string(entry.file_size());
    out += "\n";
  }
  return out;
}

// The broken setups, and one that works: each a case of its own, which the run
// as `nobody` skips by itself where it cannot be had.
const std::string kStdConfig =
    "Set PATH \"board{/}\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n";
// These shared pieces keep their {/} marks, which the test replaces when it runs. A piece used in
// an expected line must match the checker's words to the letter, since whole lines are compared.
const std::string kUsersDat = "board{/}data{/}users.dat";
const std::string kNoUsers = "quorvane stops with \"Unable to read/open Users.dat!\"";
// Starts with its own "; " because it is joined straight onto the quoted message before it.
const std::string kToBoard =
    "; set PATH to the board's folder, the one that holds data{/}users.dat";
// The numbers describe kSetupBoard and must add up: 2 eligible and 3 left out make the 5 records.
// The case that excludes "dave" moves one user across, to 1 eligible and 4 left out. A change to
// that board changes both lines.
const std::string kCounted =
    "users.dat: 5 records, 2 users eligible; left out: 1 at level 200 or more, 1 "
    "deleted, 1 without a name";
// One row of the table: what to put in the sandbox, and what the checker must then say. Rows are
// filled in by position, so a row that needs only `also` must still give `arrange` and
// `unprivileged` before it.
struct SetupCase {
  // Becomes the test's name through test_name, so two rows must not come out alike there.
  std::string name;
  // No value and an empty string are different cases: the first leaves config.cfg out, the second
  // writes a file of 0 bytes. The values "utf16" and "utf16 mark" are not written as they stand;
  // they ask the test for the standard config in that encoding.
  std::optional<std::string> config;  // with {/} for the separator; none: no file
  // 3 when quorvane would stop, 1 when it would run but something comes out wrong, 0 when every
  // token is replaced. A row may have status 0 and still expect a finding, as "62abc" does, which
  // is read as 62.
  int status;
  std::string first;  // the first line after the heading, without its indent
  // Runs last, on a complete working setup, so it need only break the one thing its row is about.
  Arrange arrange = nullptr;
  // Set for rows that rest on file modes, which root would pass over.
  bool unprivileged = false;
  std::string also = "";  // a later line of the setup
};

// The table is built at the first call and lives until the program ends, so the references and
// indexes that the tests keep into it stay valid.
const std::vector<SetupCase>& setup_cases() {
  static const std::vector<SetupCase> cases = {
      {"a setup that works", kStdConfig, 0, kCounted, nullptr, false,
       "topud.ans: 2 tokens, all replaced"},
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
       "config.cfg is saved as UTF-16 (\"Unicode\"): quorvane stops with \"Config file "
       "is saved as UTF-16 (\"Unicode\"), of which Quorvane reads no setting\"; save "
       "config.cfg as plain text (in Notepad: Save As, Encoding ANSI)"},
      {"saved as UTF-16 without a mark", "utf16", 3,
       "config.cfg is saved as UTF-16 (\"Unicode\"): quorvane stops with \"Config file "
       "is saved as UTF-16 (\"Unicode\"), of which Quorvane reads no setting\"; save "
       "config.cfg as plain text (in Notepad: Save As, Encoding ANSI)"},
      {"an empty config.cfg", "", 3,
       "config.cfg has no Set PATH line: quorvane looks for the board in its own "
       "folder, for data{/}users.dat; write: Set PATH \"C:\\mystic\\\""},
      {"no config.cfg", std::nullopt, 3,
       "there is no config.cfg: quorvane writes the default one and runs with it, with "
       "PATH \"C:\\mystic\\\"; run quorvane once, then set PATH in config.cfg to the "
       "board's folder",
       nullptr, false,
       "the board's folder C:\\mystic\\ (PATH) is missing: " + kNoUsers + kToBoard},
      // The archives ship sample.cfg beside the programs: that is the one to start from.
      {"no config.cfg, and sample.cfg beside the programs", std::nullopt, 3,
       "there is no config.cfg: quorvane writes the default one and runs with it, with "
       "PATH \"C:\\mystic\\\"; before its first run, copy sample.cfg to config.cfg and "
       "set PATH in it to the board's folder",
       [](Sandbox& box) { box.write("sample.cfg", "Set FIELDS \"fixed\"\r\n"); }},
      {"a chunk size without quotes", "Set PATH \"board{/}\"\r\nSet TOPUD 62\r\n", 1,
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
      {"blanks around an excluded name", kStdConfig + "Set EXCLUDE \"Dave \"\r\n", 1,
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
         // The file has to go first: a folder cannot be made under a name that a file already
         // holds.
         std::filesystem::remove(box.dir() / "board/data/users.dat");
         box.make_folder("board/data/users.dat");
       }},
      {"users.dat read-only", kStdConfig, 3,
       kUsersDat + " cannot be opened for update: " + kNoUsers +
           "; quorvane opens it so only to test that the board would let it be "
           "changed, and writes nothing: let the account that runs quorvane write it "
           "(no read-only mark), and run quorvane while no program holds it",
       [](Sandbox& box) {
         // permissions() replaces the whole mode by default, so all write bits go. Read access
         // stays for the owner and for others, so that the unprivileged account can still read the
         // records and fails only at opening the file for update.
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
         // Five records of 585 bytes are 2925; with 100 more the file has 3025, and 3025 modulo
         // 585 leaves the 100 that the finding names. The whole records still count, hence status
         // 0.
         box.write("board/data/users.dat",
                   users_file_bytes(kSetupBoard) + std::string(100, 'x'));
       }},
      {"Mystic 1.07.03", kStdConfig, 0, "mystic.dat: Mystic 1.07.03",
       [](Sandbox& box) {
         // The first byte gives the length of the text: 7 for "1.07.03", and 4 for "1.10" in the
         // next row. It stands in a literal of its own because a hex escape takes in every hex
         // digit after it: "\x071.07.03" would start with the character 71.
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
      {"a file where the text folder should be", kStdConfig, 3,
       "the text folder board{/}text is a file, not a folder: quorvane stops with "
       "\"Error creating ANSI board{/}text{/}topstat1.ans\"; put that file away and make "
       "the folder, or set PATH to the board's folder, the one that holds it",
       [](Sandbox& box) {
         // remove() deletes a folder only when it is empty, so this relies on make_board leaving
         // nothing in text.
         std::filesystem::remove(box.dir() / "board/text");
         box.write("board/text", "a file\r\n");
       }},
      {"a text folder that takes no new files", kStdConfig, 3,
       "the text folder takes no new files, and board{/}text{/}topstat1.ans is not "
       "there yet: quorvane stops with \"Error creating ANSI "
       "board{/}text{/}topstat1.ans\"; let the account that runs quorvane make files in "
       "board{/}text",
       [](Sandbox& box) {
         // Read and execute stay on, so the folder can still be listed and its names looked up, by
         // the checker and by listing() alike. Only the write bits are gone, and making a new file
         // needs those.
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
         // The screen must exist here: a missing one in a folder that takes no files is the row
         // above, with another finding and another remedy.
         box.write("board/text/topstat1.ans", "last night\r\n");
         box.write("board/text/topstat2.ans", "last night\r\n");
         // Only the first screen loses its write bits, so the finding has to name topstat1.ans and
         // not its neighbour.
         std::filesystem::permissions(
             box.dir() / "board/text/topstat1.ans",
             std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
       },
       !on_win32()},
  };
  return cases;
}

// The parameter is an index into setup_cases(), not the row itself.
class CheckSetup : public testing::TestWithParam<std::size_t> {};

// Builds a setup that works, puts in the row's one mistake, then checks the status, the verdict
// line, the first finding and that nothing on disk has changed.
TEST_P(CheckSetup, EachMistakeGivesItsFinding) {
  const SetupCase& c = setup_cases()[GetParam()];
  const std::string sep = on_win32() ? "\\" : "/";
  Sandbox box;
  // The board and both templates come before config.cfg and `arrange`, which may remove or replace
  // them.
  box.make_board(kSetupBoard);
  // Two tokens, as the working row expects in "topud.ans: 2 tokens, all replaced".
  box.write("topud.ans", "$UN1 $UF1\r\n");
  box.write("toppc.ans", "$CN1 $CA1\r\n");
  // Fills in the marks of a config or an expected line, so that one table serves both platforms:
  // "board{/}text" becomes "board/text", or "board\text" on Windows. The text is taken by value
  // because it is changed in place.
  auto placed = [&](std::string text) {
    // After each replacement the search goes on behind the inserted value, so that value is not
    // searched for the same mark again. {here} comes second, so the folder name it brings in is
    // not searched for {/} either.
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{/}", sep},
                                      {"{here}", box.program_name("")}})
      for (std::size_t at = text.find(mark); at != std::string::npos;
           at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
  };
  // An optional without a value equals no string, so a row without a config passes by both
  // branches and no file is written. The UTF-16 rows use the standard settings, which leaves the
  // encoding as their only mistake.
  if (c.config == "utf16 mark" || c.config == "utf16") {
    box.write("config.cfg", utf16(placed(kStdConfig), *c.config == "utf16 mark"));
  } else if (c.config) {
    box.write("config.cfg", placed(*c.config));
  }
  // Must come before the listing below, or the row's own changes would be taken for something the
  // checker wrote.
  if (c.arrange) c.arrange(box);
  const std::string before = listing(box);
  RunResult result = box.run_check({}, {.unprivileged = c.unprivileged});
  EXPECT_EQ(result.exit_status, c.status) << result.out << result.err;
  const std::string out = console(result.out);
  std::vector<std::string> lines;
  std::istringstream stream(result.out);
  for (std::string line; std::getline(stream, line);) {
    // getline takes off the "\n" only; where the program ends its lines with "\r\n", the "\r"
    // would make every comparison below fail.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // The verdict first, then the setup.
  ASSERT_GE(lines.size(), 4u) << result.out;
  // The verdict line must agree with the exit status, so a script and a reader get the same
  // answer.
  if (c.status == 3) {
    EXPECT_EQ(lines[0], "quorvane would stop on this setup.");
  } else if (c.status == 1) {
    // rfind from position 0 can match only at the very start, which makes it a prefix test. The
    // rest of the line is left open, as it differs from row to row.
    EXPECT_EQ(lines[0].rfind("Nothing here stops quorvane, but ", 0), 0u) << lines[0];
  } else {
    EXPECT_EQ(lines[0], "Nothing here stops quorvane, and every token is replaced.");
  }
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "Setup, as quorvane will meet it in " + box.program_name("") + ":");
  // The row's finding must be the very first under the heading, so this also tests the order of
  // the findings, not just that this one is there.
  EXPECT_EQ(lines[3], "  " + placed(c.first)) << result.out;
  if (!c.also.empty()) {
    // `also` may stand anywhere in the output, but as a whole line with the indent of two blanks.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  " + placed(c.also)), lines.end())
        << result.out;
  }
  EXPECT_EQ(listing(box), before) << "the checker writes nothing";
}

// Range leaves out its end, so the indexes run from 0 to size - 1, and a row added to the table is
// run without a change here.
INSTANTIATE_TEST_SUITE_P(Setups, CheckSetup,
                         testing::Range<std::size_t>(0, setup_cases().size()),
                         [](const auto& info) {
                           return test_name(setup_cases()[info.param].name);
                         });

// Quorvane unpacked into a folder of the board, with PATH still wrong: the checker
// names the folder above its own, which holds the board's users.dat.
TEST(Check, NamesTheBoardAboveQuorvanesFolder) {
  Sandbox box;
  // The sandbox's own folder plays the board: data lies beside the quorvane folder, one level
  // above the programs.
  box.make_folder("data");
  box.write("data/users.dat", users_file_bytes(kSetupBoard));
  box.make_folder("quorvane");
  const std::string sep = on_win32() ? "\\" : "/";
  // No folder named elsewhere is made, so PATH leads nowhere and the checker has to look around
  // for the board by itself.
  box.write("quorvane/config.cfg", "Set PATH \"elsewhere" + sep +
                                       "\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n");
  box.write("quorvane/topud.ans", "$UN1\r\n");
  box.write("quorvane/toppc.ans", "$CN1\r\n");
  const RunResult result =
      box.run_check({}, {.folder = "quorvane", .program_folder = "quorvane"});
  EXPECT_EQ(result.exit_status, 3);
  // With an empty name this gives the sandbox folder as the program spells it, separator at the
  // end included, so it can stand in the suggested Set PATH line as it is.
  const std::string board = box.program_name("");
  EXPECT_NE(result.out.find(console(
                "  the board's folder elsewhere" + sep +
                " (PATH) is missing: quorvane stops with \"Unable to read/open "
                "Users.dat!\"; set PATH to the board's folder, the one that holds data" +
                sep + "users.dat: " + board + " holds one (write: Set PATH \"" + board +
                "\")\n")),
            std::string::npos)
      << result.out;
}

// A board may exclude thousands of names: each is looked at once, so 200,000 of them
// take a few seconds at most (looked at against all the others, they took hours).
TEST(Check, ManyExcludedNamesTakeLittleTime) {
  Sandbox box;
  // Two users, one of them on the list of names below, so the result shows that the exclusions
  // still work and not only that they are quick.
  box.standard_board({.users = {{.name = "Ann", .calls = 2}, {.name = "User 7"}}});
  // The names are added to the standard config, whose other settings must stay for quorvane to
  // run.
  std::string config = box.read("config.cfg");
  // A thousand names, each written many times in two ways: the checker names each once.
  for (int i = 0; i < 200000; ++i)
    config += std::string("Set EXCLUDE \"") + (i % 2000 < 1000 ? "User " : "USER ") +
              std::to_string(i % 1000) + "\"\r\n";
  box.write("config.cfg", config);
  // Comparing 200,000 lines pairwise would take some 20 billion comparisons, far beyond this
  // limit, while a slow machine still has room for one pass. Status 0 also shows that the 999
  // names no user has do not count as a failure.
  const RunResult check = box.run_check({}, {.time_limit_seconds = 60});
  EXPECT_EQ(check.exit_status, 0);
  // "User 7" is matched by 200 of the lines, 100 in each spelling, and still counts as 1 excluded.
  EXPECT_NE(check.out.find("1 user eligible; left out: 1 excluded"), std::string::npos);
  // quorvane reads the same config under the same limit, so both programs have to cope with the
  // long list.
  const RunResult run = box.run({}, {.time_limit_seconds = 60});
  EXPECT_EQ(run.exit_status, 0);
  // Ann alone is on the screen, so the run leaves out the same user as the checker said it would.
  EXPECT_EQ(box.read("board/text/topstat2.ans"), "Ann\r\n");
}

}  // namespace
}  // namespace quorvane::e2e
