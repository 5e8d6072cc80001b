// quorvane-check --show and --preview: the filled screen as quorvane writes it, and as
// ansilove draws it.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>

#include "e2e/check_cases.h"
#include "e2e/program.h"
#include "e2e/tree.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

// What --preview says without ansilove, and how to look at the screen then.
std::string no_ansilove() {
  return (on_win32() ? "--preview needs ansilove on the PATH, and none was found there."
                     : "--preview needs ansilove, which is not installed (on Debian: "
                       "apt-get install ansilove).") +
         std::string(
             " To look at the screen without it: quorvane-check --show "
             "topud.ans > LOOK.ANS, then open LOOK.ANS in an ANSI viewer.");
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
    EXPECT_NE(result.out.find(console(no_ansilove() + "\n")), std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("Debian"), std::string::npos) << result.out;
    return;
  }
  RunResult result = box.run_check({"--preview", "top.png", "topud.ans"});
  EXPECT_EQ(result.exit_status, 0) << result.out;
  EXPECT_NE(result.out.find("Preview filled with the board's users."), std::string::npos);
  EXPECT_NE(result.out.find("Preview written to top.png\n"), std::string::npos);
  EXPECT_EQ(box.read("top.png").substr(1, 3), "PNG");
}

// Checked as quorvane is run, --preview without ansilove gives the verdict and exit
// status of the check without it, and says that no picture was made; the ASCII twin
// counts for the verdict though only the ANSI template is drawn.
TEST(Check, PreviewWithoutAnsiloveKeepsTheVerdict) {
  const struct {
    const char* what;
    const char* twin;  // topud.asc; none when empty
    const char* verdict;
    int status;
  } cases[] = {
      {"a clean setup", "", "Nothing here stops quorvane, and every token is replaced.",
       0},
      {"look-alikes in the twin", "$un1 $CC3\r\n",
       "Nothing here stops quorvane, but not every token is replaced.", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    box.standard_board();
    if (*c.twin != '\0') box.write("topud.asc", c.twin);
    box.make_folder("bin");
    const std::string path = (box.dir() / "bin").string();
    const RunOptions without = {.path_variable = on_win32() ? nullptr : path.c_str()};
    const RunResult plain = box.run_check({"--report", "1"}, without);
    const RunResult drawn =
        box.run_check({"--report", "1", "--preview", "top.png"}, without);
    auto last_line = [](const std::string& out) {
      const std::size_t end = out.find_last_not_of("\r\n");
      const std::size_t start = out.find_last_of('\n', end);
      return out.substr(start + 1, end - start);
    };
    EXPECT_EQ(last_line(plain.out), c.verdict) << plain.out;
    EXPECT_EQ(plain.exit_status, c.status);
    EXPECT_EQ(last_line(drawn.out), last_line(plain.out)) << drawn.out;
    EXPECT_EQ(drawn.exit_status, plain.exit_status);
    EXPECT_NE(drawn.out.find("--preview needs ansilove"), std::string::npos) << drawn.out;
    EXPECT_NE(drawn.out.find(console(" viewer.\nNo picture was made.\n")),
              std::string::npos)
        << drawn.out;
    EXPECT_FALSE(box.exists("top.png"));
  }
}

// ansilove stands in for scripts that fail in its ways; an old picture at the name
// must not pass for a new one.
TEST(Check, PreviewThatAnsiloveDoesNotDraw) {
  if (on_win32()) GTEST_SKIP() << "the stand-ins are shell scripts";
  const std::string printout =
      "topud.ans: report 1 (uploads and downloads), chunk size 66 (config.cfg)\n" +
      kTokensByPlace +
      "  $UN1  line 1, column 1: replaced\n"
      "  $UF1  line 1, column 6: replaced\n"
      "  2 of 2 tokens replaced at chunk size 66.\n" +
      kEverySize +
      "  Nearest to 66: 66\n"
      "  Preview filled with the board's users.\n";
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
    box.write("old.png", "last week's picture");
    box.write("bin/ansilove", "#!/bin/sh\n" + c.script + "\n");
    if (!c.script.empty()) {
      std::filesystem::permissions(box.dir() / "bin/ansilove",
                                   std::filesystem::perms::owner_all);
    }
    const std::string path = (box.dir() / "bin").string();
    box.make_folder("tmp");
    RunResult result =
        box.run_check({"--preview", "old.png", "topud.ans"},
                      {.path_variable = path.c_str(),
                       .environment = {"TMPDIR=" + (box.dir() / "tmp").string()}});
    EXPECT_EQ(result.out, printout + c.message + "\nNo picture was made.\n\n");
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
  for (const bool full : {false, true}) {
    const std::string png = full ? "pics/top.png" : "no-such-folder/top.png";
    SCOPED_TRACE(png);
    if (full && !can_use_small_disk()) {
      std::cout << "skipped: a full disk needs a small tmpfs\n";
      continue;
    }
    Sandbox box;
    box.write("topud.ans", "$UN1\r\n");
    // Draws a picture where it is told to: ansilove -q -o PICTURE SCREEN.
    box.write("bin/ansilove", "#!/bin/sh\nprintf '\\211PNG picture' > \"$3\"\n");
    std::filesystem::permissions(box.dir() / "bin/ansilove",
                                 std::filesystem::perms::owner_all);
    box.make_folder("tmp");
    if (full) box.make_folder("pics");
    const std::string path = (box.dir() / "bin").string();
    RunOptions options = {.path_variable = path.c_str(),
                          .environment = {"TMPDIR=" + (box.dir() / "tmp").string()}};
    if (full) {
      options.text_folder_bytes = 64 << 10;
      options.small_folder = "pics";
      options.small_folder_full = true;
    }
    RunResult result = box.run_check({"--preview", png, "topud.ans"}, options);
    EXPECT_NE(result.out.find("\nCannot write the preview to " + png +
                              ": a new file cannot be made beside it, or moved into its "
                              "place.\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("Preview written"), std::string::npos) << result.out;
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_TRUE(std::filesystem::is_empty(box.dir() / "tmp"));
    if (full) {
      EXPECT_EQ(files_in(box.dir() / "pics"), std::vector<std::string>{});
    }
  }
}

// A temporary folder on a full disk: the preview's own folder is made there, its screen
// cannot be, and the folder goes again.
TEST(Check, PreviewOnAFullTemporaryDisk) {
  if (on_win32()) GTEST_SKIP() << "Wine takes its TEMP from the prefix";
  Sandbox box;
  box.write("topud.ans", "$UN1\r\n");
  box.make_folder("tmp");
  const RunResult result =
      box.run_check({"--preview", "new.png", "topud.ans"},
                    {.text_folder_bytes = 64 << 10,
                     .small_folder = "tmp",
                     .small_folder_full = true,
                     .environment = {"TMPDIR=" + (box.dir() / "tmp").string()}});
  EXPECT_NE(result.out.find("\nCannot write the preview's screen to " +
                            (box.dir() / "tmp").string() + "/quorvane-"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("/preview.ans\nNo picture was made.\n\n"), std::string::npos)
      << result.out;
  EXPECT_EQ(result.exit_status, 2);
  EXPECT_TRUE(std::filesystem::is_empty(box.dir() / "tmp"))
      << "the preview's own folder is left behind";
  EXPECT_FALSE(box.exists("new.png"));
}

TEST(Check, PreviewWithoutATemporaryFolder) {
  if (on_win32()) GTEST_SKIP() << "Wine takes its TEMP from the prefix";
  Sandbox box;
  box.write("topud.ans", "$UN1\r\n");
  const std::vector<std::string> command =
      program_command("QUORVANE_CHECK_PROGRAM", {"--preview", "new.png", "topud.ans"});
  std::string line = "cd '" + box.dir().string() + "' && TMPDIR=/nonexistent";
  for (const std::string& word : command) line += " '" + word + "'";
  line += " >out.txt 2>err.txt; echo $?";
  std::FILE* pipe = popen(line.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char status[16] = {};
  const std::size_t got = std::fread(status, 1, sizeof status - 1, pipe);
  pclose(pipe);
  EXPECT_EQ(std::string(status, got), "2\n");
  const std::string out = box.read("out.txt");
  EXPECT_NE(out.find("\n  Preview filled with sample users.\n"
                     "Cannot make a temporary folder for the preview.\n"
                     "No picture was made.\n\n"),
            std::string::npos)
      << out;
  EXPECT_FALSE(box.exists("new.png"));
}

// --show, redirected, gives the very bytes that quorvane writes into the screen file.
TEST(Check, ShowGivesTheScreenFileItself) {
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
    for (int size : {10, 17, 66, 0}) {
      SCOPED_TRACE(name + " at chunk size " + std::to_string(size));
      Sandbox box;
      box.standard_board({.users = kMarkers,
                          .topud = size,
                          .topud_template = art,
                          .toppc_template = ""});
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
  // The defaults' C:\mystic\ holds no board here.
  const std::string why = "quorvane-check: the screen is filled with sample users: ";
  const std::string users =
      on_win32() ? "C:\\mystic\\data\\users.dat" : "C:\\mystic\\data/users.dat";
  EXPECT_EQ(result.err,
            console(why + "there is no board: " + users + " cannot be read\n"));
  // An ASCII twin is checked beside its template, but --show shows the ANSI one.
  box.write("toppc.asc", "$CN1\r\n");
  result = box.run_check({"--report", "2"});
  EXPECT_NE(result.out.find(box.program_name("toppc.asc") + ": report 2"),
            std::string::npos)
      << result.out;
  result = box.run_check({"--show", "--report", "2"});
  EXPECT_EQ(result.out, "Sample User 5 100|Sample User 5 100 $UN1\r\n");
  EXPECT_EQ(result.exit_status, 0);
  box.write("toppc.ans", std::string(68, '.') + "$CN1\r\n");  // cut at 70
  result = box.run_check({"--show", "--report", "2"});
  EXPECT_EQ(result.out, std::string(68, '.') + "$CN1\r\n");
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_FALSE(box.exists("config.cfg"));
  // A board without an eligible user, for --preview too.
  box.make_board({{.name = "Sysop", .level = 255, .calls = 9}});
  box.write_config(66, 0);
  result = box.run_check({"--show", "--report", "2"});
  EXPECT_EQ(result.out, std::string(68, '.') + "Sample User 1\r\n");
  EXPECT_EQ(result.err, console(why + "no user of " + box.board_name("data/users.dat") +
                                " is eligible\n"));
  // Without ansilove (Wine's PATH has none): the note comes before that message.
  result = box.run_check({"--preview", "x.png", "toppc.ans"},
                         {.path_variable = on_win32() ? nullptr : "/nowhere"});
  EXPECT_NE(result.out.find("Preview filled with sample users."), std::string::npos);
  EXPECT_EQ(result.err, console(why + "no user of " + box.board_name("data/users.dat") +
                                " is eligible\n"));
}

// --preview writes its picture as the run writes a screen, never over a file of the
// board's or quorvane's own, by its name or under another, never through a link and
// never into anything that is no plain file; a name that is not a PNG picture's it
// refuses as it reads its arguments. Each refusal names why, and every file stays as it
// was, byte for byte.
TEST(Check, PreviewNeverWritesOverTheBoardsOrQuorvanesFiles) {
  namespace fs = std::filesystem;
  // Each of the files the board and quorvane own, as the sandbox names them.
  const std::vector<std::string> own = {"board/data/users.dat",
                                        "board/mystic.dat",
                                        "config.cfg",
                                        "topud.ans",
                                        "topud.asc",
                                        "toppc.ans",
                                        "toppc.asc",
                                        "topall.ans",
                                        "topall.asc",
                                        "glance.png",
                                        "history.dat",
                                        "history.bad",
                                        "screens.dat",
                                        "board/text/topstat1.ans",
                                        "board/text/topstat1.asc",
                                        "board/text/topstat2.ans",
                                        "board/text/topall.ans",
                                        "board/text/glance.png"};
  struct Case {
    std::string words;
    std::string png;                      // the picture's name
    std::function<void(Sandbox&)> plant;  // what stands there
    std::string why;  // the reason on standard output; on standard error for a bad use
    bool bad_use = false;
  };
  std::vector<Case> cases;
  for (const std::string& file : own) {
    if (file.size() < 4 || file.substr(file.size() - 4) != ".png")
      cases.push_back({"the name " + file, file, nullptr,
                       "quorvane-check: --preview writes a PNG picture, and its name "
                       "must end in .png: " +
                           file + " does not",
                       true});
    cases.push_back({"a link to " + file, "link.png",
                     [file](Sandbox& box) {
                       fs::create_symlink(box.dir() / file, box.dir() / "link.png");
                     },
                     "link.png is a link: --preview writes its picture only as a file of "
                     "its own, never through a link; name a picture of its own."});
  }
  cases.push_back({"the bulletin's template", "glance.png", nullptr,
                   "glance.png is " + std::string("{glance.png}") +
                       ", one of the board's or quorvane's own files, which --preview "
                       "never writes over; name a picture of its own."});
  cases.push_back({"the bulletin's screen",
                   on_win32() ? "board\\text\\glance.png" : "board/text/glance.png",
                   nullptr,
                   "{screen} is {board/text/glance.png}, one of the board's or "
                   "quorvane's own files, which --preview never writes over; name a "
                   "picture of its own."});
  cases.push_back({"a hard link to users.dat", "hard.png",
                   [](Sandbox& box) {
                     fs::create_hard_link(box.dir() / "board/data/users.dat",
                                          box.dir() / "hard.png");
                   },
                   "hard.png is {board/data/users.dat} under another name, one of the "
                   "board's or quorvane's own files, which --preview never writes over; "
                   "name a picture of its own."});
  cases.push_back({"a folder", "dir.png",
                   [](Sandbox& box) { box.make_folder("dir.png"); },
                   "dir.png is a folder; name a picture of its own."});
  cases.push_back(
      {"another name", "top.ans", nullptr,
       "quorvane-check: --preview writes a PNG picture, and its name must end "
       "in .png: top.ans does not",
       true});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    Sandbox box;
    box.standard_board();
    box.write("config.cfg",
              box.read("config.cfg") +
                  "Set ALLTIME \"topall.ans\"\r\nSet ALLTIME \"glance.png\"\r\n");
    for (const std::string& file : own)
      if (!box.exists(file)) box.write(file, "the file " + file + "\r\n");
    box.write("screens.dat",
              screen_record(box, {"board/text/topstat1.ans", "board/text/topstat1.asc",
                                  "board/text/topstat2.ans", "board/text/topall.ans",
                                  "board/text/glance.png"}));
    if (c.plant) c.plant(box);
    // A stand-in that would draw a picture, were it ever started.
    box.write("bin/ansilove", "#!/bin/sh\nprintf '\\211PNG picture' > \"$3\"\n");
    fs::permissions(box.dir() / "bin/ansilove", fs::perms::owner_all);
    const std::string path = (box.dir() / "bin").string();
    const Snapshot before = snapshot(box);
    const RunResult result =
        box.run_check({"--preview", c.png, "topud.ans"},
                      {.path_variable = on_win32() ? nullptr : path.c_str(),
                       .config_may_change = false});
    std::string why = c.why;
    for (const std::string& mark :
         {std::string("{glance.png}"), std::string("{board/text/glance.png}"),
          std::string("{board/data/users.dat}")}) {
      const std::size_t at = why.find(mark);
      if (at == std::string::npos) continue;
      const std::string file = mark.substr(1, mark.size() - 2);
      why.replace(
          at, mark.size(),
          file == "glance.png" ? box.program_name(file) : box.board_name(file.substr(6)));
    }
    if (const std::size_t at = why.find("{screen}"); at != std::string::npos)
      why.replace(at, 8, c.png);
    EXPECT_EQ(result.exit_status, 2) << result.out << result.err;
    if (c.bad_use) {
      EXPECT_EQ(result.err, console(why + "\nTry: quorvane-check --help\n"));
    } else {
      EXPECT_NE(result.out.find(console(why + "\nNo picture was made.\n")),
                std::string::npos)
          << why << "\n"
          << result.out;
    }
    EXPECT_EQ(result.out.find("Preview written"), std::string::npos) << result.out;
    EXPECT_EQ(differences(before, snapshot(box)), "");
  }
}

// A picture of its own is replaced whole, as a new file moved into its place: a file
// that shared it under another name keeps its bytes.
TEST(Check, PreviewReplacesItsOwnPictureWhole) {
  if (on_win32()) GTEST_SKIP() << "the stand-in is a shell script";
  namespace fs = std::filesystem;
  Sandbox box;
  box.standard_board();
  box.write("old.png", "last week's picture");
  fs::create_hard_link(box.dir() / "old.png", box.dir() / "copy.png");
  box.write("bin/ansilove", "#!/bin/sh\nprintf '\\211PNG picture' > \"$3\"\n");
  fs::permissions(box.dir() / "bin/ansilove", fs::perms::owner_all);
  const std::string path = (box.dir() / "bin").string();
  const RunResult result = box.run_check({"--preview", "old.png", "topud.ans"},
                                         {.path_variable = path.c_str()});
  EXPECT_EQ(result.exit_status, 0) << result.out;
  EXPECT_NE(result.out.find("Preview written to old.png\n"), std::string::npos);
  EXPECT_EQ(box.read("old.png"), "\211PNG picture");
  EXPECT_EQ(box.read("copy.png"), "last week's picture");
  for (const std::string& name : files_in(box.dir()))
    EXPECT_EQ(name.find("quorvane-new"), std::string::npos) << name;
}

// On Windows names are one in any case, and so are the options: --show TOPALL.ANS, as
// README.TXT writes it, shows the bulletin of topall.ans; the Linux build takes names
// and options as they are written.
TEST(Check, NamesAndOptionsAsTheSystemComparesThem) {
  Sandbox box;
  box.standard_board();
  box.write("config.cfg", box.read("config.cfg") + "Set ALLTIME \"topall.ans\"\r\n");
  box.write("topall.ans", "$CN1 $CA1\r\n");
  const struct {
    std::vector<std::string> words;
    bool windows_only;  // natively a bad use
  } cases[] = {
      {{"--show", "topall.ans"}, false},
      {{"--show", "TOPALL.ANS"}, true},
      {{"--SHOW", "TopAll.Ans"}, true},
      {{"--Report", "1", "--show"}, true},
  };
  for (const auto& c : cases) {
    std::string words;
    for (const std::string& word : c.words) words += word + " ";
    SCOPED_TRACE(words);
    const RunResult shown = box.run_check(c.words);
    if (c.windows_only && !on_win32()) {
      EXPECT_EQ(shown.exit_status, 2) << shown.err;
      continue;
    }
    EXPECT_EQ(shown.exit_status, 0) << shown.err;
    EXPECT_EQ(shown.out, c.words[0] == "--Report" ? "Ann\r\n" : "Ann 4\r\n");
  }
}

}  // namespace
}  // namespace quorvane::e2e
