// The board as Mystic keeps it, seen from outside: who appears on the bulletins, names
// printed as text, the sysop's exclusions, the boards of a later Mystic, the ASCII twins
// and the warning when tokens stay on a screen.
#include <functional>

#include "e2e/program.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

namespace fs = std::filesystem;

// A board whose users are given in file order; each report's template shows the names
// of its first ranking's five places.
void board_of(Sandbox& box, const std::string& users_dat) {
  box.write("board/data/users.dat", users_dat);
  box.make_folder("board/text");
  box.write_config(150, 150);
  box.write("topud.ans", "$UN1/$UN2/$UN3/$UN4/$UN5\r\n");
  box.write("toppc.ans", "$CN1/$CN2/$CN3\r\n");
}

// A record of nothing but zeros apart from its calls and uploads, as the board leaves
// a slot it never filled.
std::string blank_record(int calls) {
  std::string record(585, '\0');
  record[385] = static_cast<char>(calls);
  record[403] = static_cast<char>(calls);
  return record;
}

TEST(BoardRules, WhoAppearsOnTheBulletins) {
  const struct {
    const char* name;
    std::string users_dat;
    std::string topstat1;
  } cases[] = {
      {"deleted users are left out",
       users_file_bytes({{.flags = 0x04, .name = "Gone", .uploads = 90},
                         {.name = "Ann", .uploads = 5}}),
       "Ann////\r\n"},
      {"also when the board is never to delete them for good",
       users_file_bytes({{.flags = 0x0C, .name = "Kept", .uploads = 90},
                         {.name = "Ann", .uploads = 5}}),
       "Ann////\r\n"},
      {"a locked-out user keeps his place",
       users_file_bytes({{.flags = 0x01, .name = "Locked", .uploads = 90},
                         {.name = "Ann", .uploads = 5}}),
       "Locked/Ann///\r\n"},
      {"off the last-callers list, and every other flag",
       users_file_bytes({{.flags = 0x10, .name = "Quiet", .uploads = 90},
                         {.flags = 0xFB, .name = "Flags", .uploads = 80},
                         {.name = "Ann", .uploads = 5}}),
       "Quiet/Flags/Ann//\r\n"},
      {"a blank record is no user",
       blank_record(99) + users_file_bytes({{.name = "Ann", .uploads = 5}}),
       "Ann////\r\n"},
      {"nor is one whose name's length is 0 or negative",
       users_file_bytes({{.name = "Zero", .name_length = 0, .uploads = 90},
                         {.name = "Minus", .name_length = 200, .uploads = 80},
                         {.name = "Ann", .uploads = 5}}),
       "Ann////\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    board_of(box, c.users_dat);
    RunResult result = box.run();
    EXPECT_EQ(result.out, completed_output());
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(box.read("board/text/topstat1.ans"), c.topstat1);
  }
}

TEST(BoardRules, NamesPrintAsText) {
  const struct {
    std::string name;
    std::string printed;
  } cases[] = {
      // The board's display codes: a colour, clearing the screen, the caller's name.
      {"|12Red Baron",
       "\xb3"
       "12Red Baron"},
      {"Wiper|CL|PA",
       "Wiper\xb3"
       "CL\xb3"
       "PA"},
      {"Me|UN", "Me\xb3UN"},
      // Control bytes: an ANSI sequence, a bell, the end of a display file.
      {"\x1b[2J\x1b[1;31mRed", "?[2J?[1;31mRed"},
      {"Bell\x07", "Bell?"},
      {std::string("Cut\x1a") + "Off", "Cut?Off"},
      // The rest of a name stays: dollars and the art's own characters.
      {"$5 \xdb\xb3 Caf\x82", "$5 \xdb\xb3 Caf\x82"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printed);
    Sandbox box;
    board_of(box, users_file_bytes({{.name = c.name, .calls = 3, .uploads = 5}}));
    RunResult result = box.run();
    EXPECT_EQ(result.out, completed_output());
    EXPECT_EQ(box.read("board/text/topstat1.ans"), c.printed + "////\r\n");
    EXPECT_EQ(box.read("board/text/topstat2.ans"), c.printed + "//\r\n");
  }
}

// A name never completes a code that the template begins: right behind "|" a name
// that begins with two digits or two capitals, right behind ESC any name, has its
// first character printed as "?", with fixed fields or without. The run says so once.
TEST(BoardRules, NamesNeverCompleteACode) {
  const struct {
    const char* what;
    std::string name;  // empty: no user
    std::string chunked;
    std::string fields;
  } cases[] = {
      {"two digits", "07Bob", "|?7Bob \x1b?7Bob\r\n", "|?7Bob     |\x1b?7Bob     |\r\n"},
      {"two capitals", "CLyde", "|?Lyde \x1b?Lyde\r\n",
       "|?Lyde     |\x1b?Lyde     |\r\n"},
      {"a capital and a lower case letter", "Clara", "|Clara \x1b?lara\r\n",
       "|Clara     |\x1b?lara     |\r\n"},
      {"lower case", "clyde", "|clyde \x1b?lyde\r\n", "|clyde     |\x1b?lyde     |\r\n"},
      {"a digit and a capital", "0A", "|0A \x1b?A\r\n",
       "|0A        |\x1b?A        |\r\n"},
      {"one character", "X", "|X \x1b?\r\n", "|X         |\x1b?         |\r\n"},
      {"an empty place", "", "| \x1b\r\n", "|          |\x1b          |\r\n"},
  };
  for (const auto& c : cases) {
    for (const bool fixed : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (fixed ? ", with fixed fields" : ""));
      Sandbox box;
      box.make_board(
          c.name.empty()
              ? std::vector<UserFields>{}
              : std::vector<UserFields>{{.name = c.name, .downloads = 3, .uploads = 2}});
      box.write("config.cfg", "Set PATH \"" + box.path_setting("board") +
                                  "\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n" +
                                  (fixed ? "Set FIELDS \"fixed\"\r\n" : ""));
      box.write("topud.ans",
                fixed ? "|$UN1      |\x1b$DN1      |\r\n" : "|$UN1 \x1b$DN1\r\n");
      box.write("toppc.ans", "$CN1\r\n");
      const RunResult result = box.run();
      EXPECT_EQ(result.out, banner() +
                                code_before_name_line("topud.ans", "line 1, column 2",
                                                      "$UN1", '|', 1) +
                                completed_notice());
      EXPECT_EQ(box.read("board/text/topstat1.ans"), fixed ? c.fields : c.chunked);
    }
  }
}

TEST(BoardRules, TheSysopsExclusions) {
  const struct {
    const char* name;
    std::string config;  // what config.cfg holds beside PATH and TOPPC
    std::string topstat1;
    std::string warnings = "";  // the run's, before it completes
  } cases[] = {
      {"a name excluded", "Set EXCLUDE \"Guest\"\r\nSet TOPUD \"66\"\r\n", "Ann/Bob\r\n"},
      {"in another case", "Set EXCLUDE \"gUEST\"\r\n", "Ann/Bob\r\n"},
      {"two of them", "Set EXCLUDE \"guest\"\r\nSet EXCLUDE \"ANN\"\r\n", "Bob/\r\n"},
      // The run warns of the blank, which makes it another name.
      {"a whole name only", "Set EXCLUDE \"Gue\"\r\nSet EXCLUDE \"Guest \"\r\n",
       "Guest/Ann\r\n",
       config_warning(
           "config.cfg line 4 [Set EXCLUDE \"Guest \"]: the blanks at its ends "
           "are part of the name, which no user has so; write: Set EXCLUDE "
           "\"Guest\"")},
      {"a line with '#' is a remark", "Set EXCLUDE \"Guest\" # the guest account\r\n",
       "Guest/Ann\r\n"},
      // The run warns of the line without quotes, and reads it as it is.
      {"an empty value excludes nobody", "Set EXCLUDE \"\"\r\nSet EXCLUDE Guest\r\n",
       "Guest/Ann\r\n",
       config_warning(
           "config.cfg line 4 [Set EXCLUDE Guest]: no double quotes: it leaves "
           "no one out; write: Set EXCLUDE \"Guest\"")},
      {"a line that also holds Set TOPUD is read as that",
       "Set TOPUD \"66\" Set EXCLUDE \"Guest\"\r\n", "Guest/Ann\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.make_board({{.name = "Guest", .uploads = 9},
                    {.name = "Ann", .uploads = 5},
                    {.name = "Bob", .uploads = 1}});
    box.write("config.cfg", "Set PATH \"" + box.path_setting("board") +
                                "\"\r\nSet TOPPC \"70\"\r\n" + c.config);
    box.write("topud.ans", "$UN1/$UN2\r\n");
    box.write("toppc.ans", "\r\n");
    RunResult result = box.run();
    EXPECT_EQ(result.out, banner() + c.warnings + completed_notice());
    EXPECT_EQ(box.read("board/text/topstat1.ans"), c.topstat1);
  }
}

TEST(BoardRules, ABoardOfALaterMysticIsRefused) {
  using namespace std::string_literals;
  const std::string rest(40, '\xa5');
  const struct {
    const char* name;
    std::string mystic_dat;  // empty: none
    std::string message;     // empty: the run completes
  } cases[] = {
      {"1.07.03",
       "\x07"
       "1.07.03" +
           rest,
       ""},
      {"1.09",
       "\x04"
       "1.09" +
           rest,
       ""},
      {"1.10 A38",
       "\x08"
       "1.10 A38" +
           rest,
       board_too_new("1.10 A38")},
      {"2.0",
       "\x03"
       "2.0" +
           rest,
       board_too_new("2.0")},
      {"control bytes in the version",
       "\x05"
       "1.1\x1b\x7f" +
           rest,
       ""},
      {"control bytes in a newer version",
       "\x06"
       "1.10\x1b\x07" +
           rest,
       board_too_new("1.10??")},
      {"an empty text", "\x00"s + rest, ""},
      {"a length byte of 200",
       "\xc8"
       "1.10" +
           rest,
       ""},
      {"none", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.make_board({{.name = "Ann", .calls = 1, .uploads = 1}});
    box.write_config(66, 70);
    box.write("topud.ans", "$UN1\r\n");
    box.write("toppc.ans", "$CN1\r\n");
    box.write("board/text/topstat1.ans", "last night's\r\n");
    if (!c.mystic_dat.empty()) box.write("board/mystic.dat", c.mystic_dat);
    RunResult result = box.run();
    if (c.message.empty()) {
      EXPECT_EQ(result.out, completed_output());
      EXPECT_EQ(result.exit_status, 0);
      EXPECT_EQ(box.read("board/text/topstat1.ans"), "Ann\r\n");
    } else {
      EXPECT_EQ(result.out, banner() + stopped_with(c.message));
      EXPECT_EQ(result.exit_status, 1);
      EXPECT_EQ(box.read("board/text/topstat1.ans"), "last night's\r\n");
      EXPECT_FALSE(box.exists("board/text/topstat2.ans"));
    }
  }
  // A mystic.dat that is no regular file is none.
  Sandbox box;
  box.make_board({{.name = "Ann", .uploads = 1}});
  box.write_config(66, 70);
  box.write("topud.ans", "$UN1\r\n");
  box.write("toppc.ans", "\r\n");
  box.make_folder("board/mystic.dat");
  EXPECT_EQ(box.run().out, completed_output());
}

TEST(BoardRules, TheRefusalComesAfterTheMissingConfigMessage) {
  if (on_win32()) GTEST_SKIP() << "C:\\mystic\\ is the Wine prefix's own folder";
  // On Linux the default path is a relative name: a folder called C:\mystic\.
  Sandbox box;
  box.write("C:\\mystic\\data/users.dat", users_file_bytes({{.name = "Ann"}}));
  box.write("C:\\mystic\\mystic.dat",
            "\x04"
            "1.10");
  box.write("topud.ans", "$UN1\r\n");
  box.write("toppc.ans", "$CN1\r\n");
  RunResult result = box.run();
  EXPECT_EQ(result.out,
            banner() + config_missing_notice() + stopped_with(board_too_new("1.10")));
  EXPECT_EQ(result.exit_status, 1);
}

// Each report's ASCII twin, for the callers whom the board sends NAME.asc.
class AsciiTwins : public testing::Test {
 protected:
  void SetUp() override {
    box_.make_board({{.name = "Ann", .calls = 7, .uploads = 3},
                     {.name = "Bob", .calls = 2, .uploads = 9}});
    box_.write_config(66, 70);
    box_.write("topud.ans", "\x1b[1;33m$UN1\x1b[0m\r\n");
    box_.write("toppc.ans", "\x1b[1;36m$CN1\x1b[0m\r\n");
  }
  Sandbox box_;
};

TEST_F(AsciiTwins, AreFilledBesideTheAnsiScreens) {
  box_.write("topud.asc", "Top uploader: $UN1 ($UF1 files)\r\n");
  box_.write("toppc.asc", "Top caller: $CN1 ($CA1 calls)\n");
  RunResult result = box_.run();
  EXPECT_EQ(result.out, completed_output());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(box_.read("board/text/topstat1.ans"), "\x1b[1;33mBob\x1b[0m\r\n");
  EXPECT_EQ(box_.read("board/text/topstat1.asc"), "Top uploader: Bob (9 files)\r\n");
  EXPECT_EQ(box_.read("board/text/topstat2.asc"), "Top caller: Ann (7 calls)\r\n");
}

// The old twin stays as it was, and the run says so.
TEST_F(AsciiTwins, WithoutItsTemplateNothingChanges) {
  box_.write("toppc.asc", "$CN1\r\n");
  box_.write("board/text/topstat1.asc", "an old twin\r\n");
  RunResult result = box_.run();
  EXPECT_EQ(result.out,
            banner() + left_standing_line("topstat1.asc") + completed_notice());
  EXPECT_EQ(box_.read("board/text/topstat1.asc"), "an old twin\r\n");
  EXPECT_EQ(box_.read("board/text/topstat2.asc"), "Ann\r\n");
}

TEST(AsciiTwin, FailuresComeAfterTheAnsiScreenIsWritten) {
  const struct {
    const char* name;
    const char* folder;  // a folder made where a file should be
    std::function<std::string(const Sandbox&)> message;
  } cases[] = {
      {"a template that cannot be read", "topud.asc",
       [](const Sandbox& box) {
         return template_unreadable(box.program_name("topud.asc"));
       }},
      // Windows refuses the move over a folder as over a screen held open, and then
      // finds no plain file to write where it stands.
      {"a screen that cannot be written", "board/text/topstat1.asc",
       [](const Sandbox& box) {
         return screen_not_written(box.board_name("text/topstat1.asc"),
                                   on_win32() ? kNoPlainFile : "");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.make_board({{.name = "Bob", .uploads = 9}});
    box.write_config(66, 70);
    box.write("topud.ans", "$UN1\r\n");
    box.write("toppc.ans", "$CN1\r\n");
    box.make_folder(c.folder);
    if (!box.exists("topud.asc")) box.write("topud.asc", "$UN1\r\n");
    RunResult result = box.run();
    EXPECT_EQ(result.out, banner() + stopped_with(c.message(box)));
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(box.read("board/text/topstat1.ans"), "Bob\r\n");
    EXPECT_FALSE(box.exists("board/text/topstat2.ans"));
  }
}

TEST(TokensLeft, AWarningAfterEachScreenThatKeepsThem) {
  const struct {
    const char* name;
    std::string topud;
    int size;
    std::string warnings;  // for {size}: the lines the run prints
  } cases[] = {
      {"none", "$UN1 $UF1\r\n", 66, ""},
      {"cut by a chunk boundary", "0123456$UN1xyz", 10,
       tokens_left_line("topud.ans", 1, "topstat1.ans", 10)},
      {"twice in one chunk", "$UF1 $UF1 $UF1\r\n", 66,
       tokens_left_line("topud.ans", 2, "topstat1.ans", 66)},
      {"brought in by a name", "$DN1\r\n", 0,
       tokens_left_line("topud.ans", 1, "topstat1.ans", 0)},
      // A chunk of one character cuts every token; below that, one chunk.
      {"at the smallest chunk size", "$UN1\r\n", 1,
       tokens_left_line("topud.ans", 1, "topstat1.ans", 1)},
      {"at a negative chunk size", "$DN1\r\n", -5,
       tokens_left_line("topud.ans", 1, "topstat1.ans", -5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    // The top downloader's name holds a token whose turn has passed.
    box.make_board({{.name = "Ann", .uploads = 9}, {.name = "$UN1 fan", .downloads = 4}});
    box.write_config(c.size, 70);
    box.write("topud.ans", c.topud);
    box.write("toppc.ans", "$CN1\r\n");
    RunResult result = box.run();
    EXPECT_EQ(result.out, banner() + c.warnings + completed_notice());
    EXPECT_EQ(result.exit_status, 0);
  }
}

TEST(TokensLeft, EachWarningComesRightAfterItsScreen) {
  Sandbox box;
  box.make_board({{.name = "Ann", .uploads = 9}});
  box.write_config(66, 70);
  box.write("topud.ans", "$UN1$UN1\r\n");
  box.write("topud.asc", "$UN1$UN1$UN1\r\n");
  box.write("toppc.ans", "$CN1$CN1\r\n");
  box.write("toppc.asc", "$PO1$PO1\r\n");
  RunResult result = box.run();
  EXPECT_EQ(result.out, banner() + tokens_left_line("topud.ans", 1, "topstat1.ans", 66) +
                            tokens_left_line("topud.asc", 2, "topstat1.asc", 66) +
                            tokens_left_line("toppc.ans", 1, "topstat2.ans", 70) +
                            tokens_left_line("toppc.asc", 1, "topstat2.asc", 70) +
                            completed_notice());
  EXPECT_EQ(result.exit_status, 0);
  // Before a later fatal error, too; the exit status is that of the error.
  fs::remove(box.dir() / "toppc.ans");
  result = box.run();
  EXPECT_EQ(result.out,
            banner() + tokens_left_line("topud.ans", 1, "topstat1.ans", 66) +
                tokens_left_line("topud.asc", 2, "topstat1.asc", 66) +
                stopped_with(template_unreadable(box.program_name("toppc.ans"))));
  EXPECT_EQ(result.exit_status, 1);
}

// A look-alike is told as its template is read, so that a stop later in the run has it
// before it: a template that cannot be read, and a screen that cannot be written.
TEST(LookAlikes, AreToldBeforeALaterStop) {
  const struct {
    const char* name;
    std::function<void(Sandbox&)> arrange;
    std::function<std::string(const Sandbox&)> message;
  } cases[] = {
      {"toppc.ans missing", [](Sandbox& box) { fs::remove(box.dir() / "toppc.ans"); },
       [](const Sandbox& box) {
         return template_unreadable(box.program_name("toppc.ans"));
       }},
      {"a folder at topstat2.ans",
       [](Sandbox& box) { box.make_folder("board/text/topstat2.ans"); },
       [](const Sandbox& box) {
         return screen_not_written(box.board_name("text/topstat2.ans"),
                                   on_win32() ? kNoPlainFile : "");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.standard_board({.topud_template = "$UN1 $cn2\r\n"});
    c.arrange(box);
    RunResult result = box.run();
    EXPECT_EQ(result.out, banner() +
                              look_alike_line("topud.ans", "line 1, column 6", "$cn2",
                                              "not a token: tokens are upper case") +
                              stopped_with(c.message(box)));
    EXPECT_EQ(result.exit_status, 1);
  }
}

}  // namespace
}  // namespace quorvane::e2e
