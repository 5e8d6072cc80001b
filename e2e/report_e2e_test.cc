// The report screens, seen from outside: chunks, tokens and the files they end up in.
#include <functional>
#include <optional>

#include "e2e/program.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

// Bob leads the uploads, Ann the downloads; Cal the calls and Pia the posts.
// clang-format off
const std::vector<UserFields> kUsers = {
    {.name = "Ann", .calls = 10, .downloads = 90, .download_k = 900, .uploads = 1, .upload_k = 10, .posts = 5},
    {.name = "Bob", .calls = 20, .downloads = 5, .download_k = 50, .uploads = 70, .upload_k = 7000, .posts = 6},
    {.name = "Cal", .calls = 99, .downloads = 1, .download_k = 2, .uploads = 3, .upload_k = 4, .posts = 7},
    {.name = "Pia", .calls = 1, .downloads = 2, .download_k = 3, .uploads = 2, .upload_k = 5, .posts = 800},
};
// clang-format on

struct ReportCase {
  std::string name;
  std::string topud;  // template bytes
  // Zero or less takes the whole template as one chunk, as the cases of size 0 and -5 expect.
  int size;           // TOPUD chunk size
  std::string report;
  // Above zero, the run must also print a warning that counts them, and still exit with 0.
  int tokens_left = 0;  // tokens that still stand on the report
};

TEST(Report, CutsTheTemplateIntoChunksAndExpandsEach) {
  // The expected texts follow from the chunks. At size 10, "0123456$UN1xyz" splits into
  // "0123456$UN" and "1xyz", so neither chunk holds a whole token and it stays; at size 11 the
  // first chunk ends right after $UN1 and Bob goes in. Of two equal tokens in a chunk only the
  // first is replaced: "$UN1 $UN1/" becomes "Bob $UN1/", and the next chunk starts afresh. $UN5
  // asks for a fifth user where kUsers has four, so it comes out empty.
  const ReportCase cases[] = {
      {"shorter than a chunk", "Top: $UN1\r\n", 66, "Top: Bob\r\n"},
      {"exactly two chunks", "0123456789abcdefghij", 10, "0123456789abcdefghij"},
      {"token cut by the boundary", "0123456$UN1xyz", 10, "0123456$UN1xyz", 1},
      {"token inside one chunk", "0123456$UN1xyz", 11, "0123456Bobxyz"},
      {"NUL ends its chunk's text", std::string("ab\0defghijKLMNOPQRST", 20), 10,
       "abKLMNOPQRST"},
      {"0x1A ends the template",
       "before $UN1\r\n\x1a"
       "after $UN2\r\n",
       66, "before Bob\r\n"},
      {"CR LF counts as one character", "$UN1\r\n$UN2\r\n", 5, "Bob\r\nCal\r\n"},
      {"LF ends become CR LF", "$UN1\n$UN2\n", 5, "Bob\r\nCal\r\n"},
      {"a lone CR stays", "a\rb $DN1\r\n", 66, "a\rb Ann\r\n"},
      {"empty template", "", 66, ""},
      {"0x1A first", "\x1a$UN1", 66, ""},
      {"a token twice in one chunk", "$UN1 $UN1/$UN1", 10, "Bob $UN1/Bob", 1},
      {"every field", "$UN1 $UF1 $UK1 $DN1 $DF1 $DK1 $UN5.", 150,
       "Bob 70 7000 Ann 90 900 ."},
      {"size 0 reads one chunk", "0123456$UN1xyz" + repeat("-", 200) + "$UN2", 0,
       "0123456Bobxyz" + repeat("-", 200) + "Cal"},
      {"negative size reads one chunk", "xx$UN1", -5, "xxBob"},
      {"the largest size", "xx$UN1", 2147483647, "xxBob"},
      {"chunks above 151 characters", repeat("$UN1$UN2$UN3$UN4", 1) + repeat(".", 300),
       400, "BobCalPiaAnn" + repeat(".", 300)},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    // The second template is the same in each case, so topstat2.ans must come out as one fixed
    // text whatever the first template holds.
    box.standard_board({.users = kUsers,
                        .topud = c.size,
                        .topud_template = c.topud,
                        .toppc_template = "$CN1 $CA1 $PN1 $PO1\r\n"});
    RunResult result = box.run();
    const std::string warning =
        c.tokens_left == 0
            ? ""
            : tokens_left_line("topud.ans", c.tokens_left, "topstat1.ans", c.size);
    EXPECT_EQ(result.out, banner() + warning + completed_notice());
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(box.read("board/text/topstat1.ans"), c.report);
    EXPECT_EQ(box.read("board/text/topstat2.ans"), "Cal 99 Pia 800\r\n");
  }
}

// A run that cannot make a screen: it stops with the message, the screen it could not
// make stays as it was, and the second report is not begun.
struct Failure {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // or underscores.
  const char* name;
  // Spoils a finished standard board just before the run; by default it changes nothing.
  std::function<void(Sandbox&)> prepare = [](Sandbox&) {};
  // The template the message names; without one, it names topstat1.ans.
  const char* template_name = "";
  // Left unset, the file must not exist after the run.
  std::optional<std::string> screen1 = {};  // topstat1.ans afterwards, if any
};

class ReportFailure : public testing::TestWithParam<Failure> {};

TEST_P(ReportFailure, StopsTheRunAndKeepsTheScreen) {
  const Failure& c = GetParam();
  Sandbox box;
  box.standard_board({.users = kUsers});
  c.prepare(box);
  RunResult result = box.run();
  const std::string message =
      *c.template_name != '\0' ? template_unreadable(box.program_name(c.template_name))
                               : screen_not_written(box.board_name("text/topstat1.ans"));
  EXPECT_EQ(result.out, banner() + stopped_with(message));
  EXPECT_EQ(result.exit_status, 1);
  if (c.screen1) {
    EXPECT_EQ(box.read("board/text/topstat1.ans"), *c.screen1);
  } else {
    EXPECT_FALSE(box.exists("board/text/topstat1.ans"));
  }
  // A stopped run must not leave its unfinished file beside the screen.
  EXPECT_FALSE(box.exists("board/text/topstat1.ans.quorvane-new"));
  EXPECT_FALSE(box.exists("board/text/topstat2.ans"));
}

// Gives the run an old screen to lose, so that a case can tell a kept screen from one that was
// never there.
void last_nights_screen(Sandbox& box) {
  box.write("board/text/topstat1.ans", "last night's report");
}

// With the folder gone topstat1.ans cannot exist either, so the cases that use this leave screen1
// unset.
void no_text_folder(Sandbox& box) {
  std::filesystem::remove_all(box.dir() / "board/text");
}

INSTANTIATE_TEST_SUITE_P(
    Causes, ReportFailure,
    testing::Values(Failure{.name = "MissingTemplate",
                            .prepare =
                                [](Sandbox& box) {
                                  std::filesystem::remove(box.dir() / "topud.ans");
                                  last_nights_screen(box);
                                },
                            .template_name = "topud.ans",
                            .screen1 = "last night's report"},
                    Failure{.name = "SecondTemplateMissing",
                            .prepare =
                                [](Sandbox& box) {
                                  // Only the second template is gone, so the first report is
                                  // already done when the run stops: topstat1.ans holds the new
                                  // "Bob".
                                  std::filesystem::remove(box.dir() / "toppc.ans");
                                },
                            .template_name = "toppc.ans",
                            .screen1 = "Bob\r\n"},
                    Failure{.name = "TemplateThatCannotBeRead",
                            .prepare =
                                [](Sandbox& box) {
                                  std::filesystem::remove(box.dir() / "topud.ans");
                                  // A folder at the template's name can be found but not read as a
                                  // file, even when the test runs as root, whom permission bits
                                  // would not stop.
                                  box.make_folder("topud.ans");
                                },
                            .template_name = "topud.ans"},
                    Failure{.name = "BoardWithoutTextFolder", .prepare = no_text_folder},
                    // The template is read before the text folder is looked for.
                    Failure{.name = "MissingTemplateIsToldBeforeAMissingTextFolder",
                            .prepare =
                                [](Sandbox& box) {
                                  no_text_folder(box);
                                  std::filesystem::remove(box.dir() / "topud.ans");
                                },
                            .template_name = "topud.ans"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Report, ReplacesALongerReportInFull) {
  Sandbox box;
  box.standard_board({.users = kUsers});
  // The old text is 100 lines of 17 bytes, 1700 in all, against five bytes for the new report; a
  // run that wrote over the start without cutting the rest would leave old lines behind it.
  box.write("board/text/topstat1.ans", repeat("old report line\r\n", 100));
  box.write("board/text/topstat2.ans", repeat("old report line\r\n", 100));
  RunResult result = box.run();
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(box.read("board/text/topstat1.ans"), "Bob\r\n");
  EXPECT_EQ(box.read("board/text/topstat2.ans"), "Cal\r\n");
}

TEST(Report, EmptyPathPutsTheBoardInTheProgramsFolder) {
  Sandbox box;
  // The files are written one by one because standard_board puts the board in a folder of its own;
  // here data and text stand beside the templates.
  box.write("data/users.dat", users_file_bytes(kUsers));
  box.make_folder("text");
  // Only the two chunk sizes are set, with no path to a board.
  box.write("config.cfg", "Set TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n");
  box.write("topud.ans", "$UN1\r\n");
  box.write("toppc.ans", "$PN1\r\n");
  RunResult result = box.run();
  EXPECT_EQ(result.out, completed_output());
  EXPECT_EQ(box.read("text/topstat1.ans"), "Bob\r\n");
  EXPECT_EQ(box.read("text/topstat2.ans"), "Pia\r\n");
}

// Each search goes on behind the text just put in, so turning LF into CR LF does not find its own
// LF again. `from` must not be empty: it would be found at every place and the loop would not end.
std::string replace_all(std::string text, const std::string& from,
                        const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos;
       at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

// Real BBS art from Debian's ansilove package, with tokens put in at chunk starts.
TEST(Report, RealAnsiArtComesOutWithOnlyTheTokensReplaced) {
  const char* files[] = {"burps/bs-alove.ans", "burps/bs-ansilove.ans",
                         "cleaner/cl!-al02.ans", "cleaner/cl!-al05.ans",
                         "nail/n-silove.ans"};
  // Missing art fails the test instead of skipping it, so the check cannot drop out unnoticed.
  if (!std::filesystem::exists(kAnsiloveExamples))
    GTEST_FAIL() << "install Debian's ansilove";
  // tokens[i] comes out as values[i], worked out from kUsers: $UN2 is Cal, whose 3 uploads come
  // next after Bob's 70. All five differ, which matters at size 0, where they share one chunk and
  // a repeated token would be replaced only once. Each is four characters long, as the piece
  // length below counts on.
  const std::string tokens[] = {"$UN1", "$UF1", "$DN1", "$DK1", "$UN2"};
  const std::string values[] = {"Bob", "70", "Ann", "900", "Cal"};
  for (const char* file : files) {
    for (int size : {66, 100, 0}) {
      SCOPED_TRACE(std::string(file) + " at chunk size " + std::to_string(size));
      const std::string art = ansilove_example(file);
      // The text and the tail are both cut at this byte; without one, taking the tail with substr
      // would throw.
      ASSERT_NE(art.find('\x1a'), std::string::npos);
      // The art's characters as text mode reads them: up to 0x1A, CR LF as one.
      std::string text = replace_all(art.substr(0, art.find('\x1a')), "\r\n", "\n");
      // With no $ in the art itself, the tokens put in below are the only ones the run can find.
      ASSERT_EQ(text.find('$'), std::string::npos);
      // Tokens go in at the start of chunks 1, 3, 5, ... so that none is cut, and
      // none right behind an ESC or a "|", which would keep a name from a code.
      const int step = size > 0 ? size : 500;
      std::string with_tokens, expected;
      std::size_t placed = 0;
      for (std::size_t at = 0, chunk = 0; at < text.size(); ++chunk) {
        // Chunk 0 is even and gets no token, so with_tokens already holds a character whenever
        // back() is called.
        const bool token = chunk % 2 == 1 && placed < 5 && with_tokens.back() != '\x1b' &&
                           with_tokens.back() != '|';
        // The token takes four places of its chunk: at size 66 it is followed by 62 characters of
        // art, and the next chunk still starts where the program will start it.
        std::string piece = text.substr(at, step - (token ? 4 : 0));
        at += piece.size();
        if (token) {
          // From here the two texts part: with_tokens takes the token, while piece becomes the
          // expected output with the value in its place.
          with_tokens += tokens[placed] + piece;
          piece = values[placed++] + piece;
        } else {
          with_tokens += piece;
        }
        // A NUL byte in the art ends its chunk's text.
        if (size > 0) piece = piece.substr(0, piece.find('\0'));
        expected += piece;
      }
      if (size <= 0) {
        // One chunk: its text ends at the art's first NUL byte.
        expected = expected.substr(0, expected.find('\0'));
      }
      Sandbox box;
      // The line ends become CR LF again, and the art's own tail from 0x1A on is put back, which
      // must not show on the screen.
      box.standard_board({.users = kUsers,
                          .topud = size,
                          .topud_template = replace_all(with_tokens, "\n", "\r\n") +
                                            art.substr(art.find('\x1a')),
                          .toppc_template = ""});
      RunResult result = box.run();
      EXPECT_EQ(result.out, completed_output());
      EXPECT_EQ(box.read("board/text/topstat1.ans"), replace_all(expected, "\n", "\r\n"));
    }
  }
}

}  // namespace
}  // namespace quorvane::e2e
