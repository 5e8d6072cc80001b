// Fixed-width fields and the filler of empty places, seen from outside: config.cfg's
// FIELDS and VACANT on every screen, the samples' shape, and what quorvane-check says.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "e2e/program.h"
#include "gtest/gtest.h"
#include "history/messages.h"

namespace quorvane::e2e {
namespace {

// Bartholomew leads the uploads and the calls, Ann the downloads and the posts; the
// places from 3 on are empty.
// clang-format off
const std::vector<UserFields> kTwoUsers = {
    {.name = "Bartholomew", .calls = 50, .downloads = 2, .download_k = 20, .uploads = 12, .upload_k = 3400, .posts = 0},
    {.name = "Ann", .calls = 9, .downloads = 30, .download_k = 300, .uploads = 7, .upload_k = 0, .posts = 5},
};
// clang-format on

// config.cfg pointing at board/, with the chunk sizes (by default the default ones) and
// `lines` after them.
void write_config(Sandbox& box, const std::string& lines, int topud = 66) {
  box.write("config.cfg", "Set PATH \"" + box.path_setting("board") +
                              "\"\r\nSet TOPUD \"" + std::to_string(topud) +
                              "\"\r\nSet TOPPC \"70\"\r\n" + lines);
}

struct Screens {
  std::string topstat1;
  std::string topstat1_ascii;
  std::string topstat2;
};

const Screens kAsToday = {"|Bartholomew     |12   |3400|\r\n|     |   |\r\n",
                          "Ann  30  300\r\n", "[Ann    ][9  ][    ]\r\n"};
const Screens kFixed = {"|Bartholomew |    12 |3400|\r\n|         |       |\r\n",
                        "Ann      30  300\r\n", "[Ann     ][    9 ][        ]\r\n"};
const Screens kFixedVacant = {
    "|Bartholomew |    12 |3400|\r\n|-- vacant -- |       |\r\n", "Ann      30  300\r\n",
    "[Ann     ][    9 ][-- vacant -- ]\r\n"};
const Screens kVacant = {"|Bartholomew     |12   |3400|\r\n|-- vacant --     |   |\r\n",
                         "Ann  30  300\r\n", "[Ann    ][9  ][-- vacant --    ]\r\n"};

TEST(Fields, FillEveryScreenAsConfigSays) {
  const struct {
    const char* what;
    std::string lines;
    const Screens& screens;
    std::string warnings = "";  // the run's, before it completes
  } cases[] = {
      {"neither line", "", kAsToday},
      {"fixed fields", "Set FIELDS \"fixed\"\r\n", kFixed},
      {"fixed in capitals, and a filler",
       "Set FIELDS \"FIXED\"\r\nSet VACANT \"-- vacant --\"\r\n", kFixedVacant},
      {"a filler alone", "Set VACANT \"-- vacant --\"\r\n", kVacant},
      {"another value", "Set FIELDS \"yes\"\r\n", kAsToday,
       config_warning("config.cfg line 4 [Set FIELDS \"yes\"]: FIELDS knows only "
                      "\"fixed\": quorvane fills the tokens as without the line, each "
                      "value as long as it is; write: Set FIELDS \"fixed\", or remove "
                      "the line")},
      // The run warns of each line, and reads them as they are.
      {"no quotes", "Set FIELDS fixed\r\nSet VACANT -- vacant --\r\n", kAsToday,
       config_warning("config.cfg line 4 [Set FIELDS fixed]: no double quotes: quorvane "
                      "ignores the line; write: Set FIELDS \"fixed\"") +
           config_warning("config.cfg line 5 [Set VACANT -- vacant --]: no double "
                          "quotes: quorvane ignores the line; write: Set VACANT \"-- "
                          "vacant --\"")},
      {"the last lines decide, empty as today",
       "Set FIELDS \"fixed\"\r\nSet VACANT \"x\"\r\nSet FIELDS \"\"\r\nSet VACANT "
       "\"\"\r\n",
       kAsToday,
       config_warning("config.cfg line 6 [Set FIELDS \"\"]: FIELDS knows only \"fixed\": "
                      "quorvane fills the tokens as without the line, each value as long "
                      "as it is; write: Set FIELDS \"fixed\", or remove the line")},
      {"a remark", "Set FIELDS \"fixed\" # columns\r\n", kAsToday},
      {"read as the earlier key", "Set TOPUD \"66\" Set FIELDS \"fixed\"\r\n", kAsToday},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    box.standard_board(
        {.users = kTwoUsers,
         .topud_template = "|$UN1     |$UF1   |$UK1|\r\n|$UN3     |$UF3   |\r\n",
         .toppc_template = "[$CN2    ][$CA2  ][$PN3    ]\r\n"});
    box.write("topud.asc", "$DN1  $DF1  $DK1\r\n");
    write_config(box, c.lines);
    const RunResult result = box.run();
    // The box's border stands right behind the names of topud.ans.
    EXPECT_EQ(result.out,
              banner() + c.warnings +
                  code_before_name_line("topud.ans", "line 1, column 2", "$UN1", '|', 1) +
                  completed_notice());
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(box.read("board/text/topstat1.ans"), c.screens.topstat1);
    EXPECT_EQ(box.read("board/text/topstat1.asc"), c.screens.topstat1_ascii);
    EXPECT_EQ(box.read("board/text/topstat2.ans"), c.screens.topstat2);
  }
}

// The lengths of a file's lines, without their line ends.
std::vector<std::size_t> line_lengths(const std::string& text) {
  std::vector<std::size_t> lengths;
  std::size_t start = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos;
       start = end + 2, end = text.find("\r\n", start))
    lengths.push_back(end - start);
  lengths.push_back(text.size() - start);
  return lengths;
}

std::string sample(const std::string& name) {
  return read_file(std::string(QUORVANE_SOURCE_DIR) + "/demo/" + name);
}

// With sample.cfg's FIELDS and VACANT, every line of the samples' screens is as long as
// the template's, whatever the names from 1 to 30 characters and the numbers up to 10
// digits: the right borders stay put, at the sample's own chunk sizes.
TEST(Fields, TheSamplesKeepTheirShape) {
  std::string settings;
  const std::string config =
      read_file(std::string(QUORVANE_SOURCE_DIR) + "/dist/sample.cfg");
  for (std::size_t at = config.find("Set "); at != std::string::npos;
       at = config.find("Set ", at + 1)) {
    const std::string line = config.substr(at, config.find('\n', at) - at + 1);
    if (line.find("FIELDS") != std::string::npos ||
        line.find("VACANT") != std::string::npos)
      settings += line;
  }
  ASSERT_EQ(settings, "Set FIELDS \"fixed\"\nSet VACANT \"-- vacant --\"\n");
  const int32_t most = 2147483647;
  const std::string thirty = "Thirty characters of name here";
  const std::vector<std::vector<UserFields>> boards = {
      {{.name = "A",
        .calls = 1,
        .downloads = 1,
        .download_k = 1,
        .uploads = 1,
        .upload_k = 1,
        .posts = 1},
       {.name = "Bo"},
       {.name = "Cy"},
       {.name = "Di"},
       {.name = "Ed"}},
      {{.name = thirty,
        .calls = most,
        .downloads = 32767,
        .download_k = most,
        .uploads = most,
        .upload_k = most,
        .posts = most},
       {.name = thirty,
        .calls = most,
        .downloads = 32767,
        .download_k = most,
        .uploads = most,
        .upload_k = most,
        .posts = most}},
      {},
  };
  for (const std::vector<UserFields>& users : boards) {
    SCOPED_TRACE(std::to_string(users.size()) + " users");
    Sandbox box;
    box.make_board(users);
    write_config(box, settings);
    for (const char* name : {"topud.ans", "toppc.ans", "topud.asc", "toppc.asc"})
      box.write(name, sample(name));
    ASSERT_EQ(box.run().exit_status, 0);
    const std::pair<const char*, const char*> screens[] = {{"topud.ans", "topstat1.ans"},
                                                           {"toppc.ans", "topstat2.ans"},
                                                           {"topud.asc", "topstat1.asc"},
                                                           {"toppc.asc", "topstat2.asc"}};
    for (const auto& [from, to] : screens) {
      const std::string screen = box.read(std::string("board/text/") + to);
      EXPECT_EQ(line_lengths(screen), line_lengths(sample(from))) << to;
      EXPECT_EQ(screen.find('$'), std::string::npos) << to << " holds a token";
    }
    if (users.empty()) {
      EXPECT_NE(box.read("board/text/topstat2.asc").find("| 5. -- vacant --   "),
                std::string::npos);
    }
  }
}

TEST(Fields, TheCheckerNotesFieldsNarrowerThanTheirValues) {
  Sandbox box;
  box.make_board(kTwoUsers);
  // Line 2's field of $DN2 runs over what was a chunk boundary at 66: it keeps its 24
  // columns, as the template is expanded whole.
  box.write("topud.ans", "$UN1     |$UF1|$UK1 |$DN1|\r\n" + std::string(30, '.') +
                             "$DN2" + std::string(20, ' ') + "|\r\n");
  const std::string notes = console(
      "  note: $UN1  line 1, column 1: its field is 9 wide (the token and 5 columns of "
      "room: blanks and cursor moves), its value 11 and the column of room kept after "
      "it: the rest of the line moves 3 columns right\n"
      "  5 of 5 tokens replaced.\n\n");
  write_config(box, "Set FIELDS \"fixed\"\r\n");
  RunResult result = box.run_check({"topud.ans"});
  EXPECT_NE(result.out.find(console("  $DN2  line 2, column 31: replaced\n") + notes),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(console(
                "topud.ans: report 1 (uploads and downloads), expanded whole in one pass "
                "with Set FIELDS \"fixed\": the chunk sizes are not used\n")),
            std::string::npos)
      << result.out;
  EXPECT_EQ(result.out.find("Chunk sizes"), std::string::npos) << result.out;
  EXPECT_EQ(result.exit_status, 0) << "notes change no exit status";
  // Without fixed fields there is nothing to note.
  write_config(box, "");
  result = box.run_check({"topud.ans"});
  EXPECT_EQ(result.out.find("note:"), std::string::npos) << result.out;
  // A value as wide as a field without room behind its token, and room that an ANSI
  // editor saved as a cursor move.
  box.write("toppc.ans", "$CN1|$CA1|\r\n$CN1\x1b[3C|\r\n");
  write_config(box, "Set FIELDS \"fixed\"\r\n");
  result = box.run_check({"toppc.ans"});
  EXPECT_NE(result.out.find(console(
                "  note: $CN1  line 1, column 1: its field is 4 wide (no room after the "
                "token), its value 11: the rest of the line moves 7 columns right\n"
                "  note: $CN1  line 2, column 1: its field is 7 wide (the token and 3 "
                "columns of room: blanks and cursor moves), its value 11 and the column "
                "of room kept after it: the rest of the line moves 5 columns right\n")),
            std::string::npos)
      << result.out;
}

// A run of blanks that an ANSI editor saved as a cursor move is room as well: each
// field keeps its width, and writes the room its value leaves as a cursor move where
// the art had one. The ASCII twin of the same art has blanks there.
TEST(Fields, ACursorMoveIsRoom) {
  Sandbox box;
  box.make_board(kTwoUsers);
  write_config(box, "Set FIELDS \"fixed\"\r\n");
  // Bartholomew leads the uploads with 12 files of 3,400 KB, Ann has 7; Ann leads the
  // downloads.
  box.write("topud.ans",
            "$UN2\x1b[C|\r\n"       // ESC [ C: one column
            "$UF1\x1b[1C|\r\n"      // ESC [ 1 C
            "$UN2\x1b[12C|\r\n"     // ESC [ 12 C
            "$UK1  \x1b[4C  |\r\n"  // a move among blanks
            "$DN1\x1b[40C|\r\n"     // a move larger than the room needed
            "$UN1\x1b[3C|\r\n");    // a value longer than the room
  box.write("topud.asc", "$UN2 |\r\n$UF1 |\r\n$UN2" + std::string(12, ' ') + "|\r\n$UK1" +
                             std::string(8, ' ') + "|\r\n$DN1" + std::string(40, ' ') +
                             "|\r\n$UN1   |\r\n");
  box.write("toppc.ans", "$CN1\r\n");
  const RunResult result = box.run();
  EXPECT_EQ(result.out, completed_output());
  EXPECT_EQ(box.read("board/text/topstat1.ans"),
            "Ann \x1b[C|\r\n"
            "  12\x1b[1C|\r\n"
            "Ann \x1b[12C|\r\n"
            "      \x1b[1C3400 |\r\n"
            "Ann \x1b[40C|\r\n"
            "Bartholomew\x1b[1C|\r\n");
  EXPECT_EQ(box.read("board/text/topstat1.asc"),
            "Ann  |\r\n  12 |\r\nAnn" + std::string(13, ' ') + "|\r\n" +
                std::string(7, ' ') + "3400 |\r\nAnn" + std::string(41, ' ') +
                "|\r\nBartholomew |\r\n");
  // The checker tells the same fields, in room.
  const RunResult check = box.run_check({"topud.ans"});
  EXPECT_NE(check.out.find(console(
                "  note: $UN1  line 6, column 1: its field is 7 wide (the token and 3 "
                "columns of room: blanks and cursor moves), its value 11 and the column "
                "of room kept after it: the rest of the line moves 5 columns right\n")),
            std::string::npos)
      << check.out;
}

// The columns a screen's line takes: a cursor move to the right its own, any other
// ANSI sequence none, every other character one.
std::size_t columns_of(std::string_view line) {
  std::size_t columns = 0;
  for (std::size_t at = 0; at < line.size(); ++at) {
    if (line[at] != '\x1b' || at + 1 >= line.size() || line[at + 1] != '[') {
      ++columns;
      continue;
    }
    std::size_t end = at + 2;
    while (end < line.size() && !(line[end] >= '@' && line[end] <= '~')) ++end;
    if (end < line.size() && line[end] == 'C')
      columns +=
          std::max(1, std::atoi(std::string(line.substr(at + 2, end - at - 2)).c_str()));
    at = end;
  }
  return columns;
}

// What the screen shows: each cursor move as its blanks, colours left out, CP437's box
// lines as ASCII ones.
std::string as_seen(const std::string& screen) {
  std::string seen;
  for (std::size_t at = 0; at < screen.size(); ++at) {
    const char c = screen[at];
    if (c == '\x1b' && at + 1 < screen.size() && screen[at + 1] == '[') {
      std::size_t end = at + 2;
      while (end < screen.size() && !(screen[end] >= '@' && screen[end] <= '~')) ++end;
      if (screen[end] == 'C')
        seen.append(std::max(1, std::atoi(screen.substr(at + 2, end - at - 2).c_str())),
                    ' ');
      at = end;
    } else if (c == '\xba') {
      seen += '|';
    } else if (c == '\xc9' || c == '\xbb' || c == '\xc8' || c == '\xbc') {
      seen += '+';
    } else if (c == '\xcd') {
      seen += '=';
    } else {
      seen += c;
    }
  }
  return seen;
}

// The rows ansilove draws of an ANSI screen (16 pixels each), from its PNG's header.
int drawn_rows(const std::filesystem::path& screen, const std::filesystem::path& png) {
  const std::string command =
      "ansilove -q -o '" + png.string() + "' '" + screen.string() + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return -1;
  const std::string picture = read_file(png);
  if (picture.size() < 24 || picture.substr(1, 3) != "PNG") return -1;
  const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(picture[i]); };
  return ((byte(20) << 24) | (byte(21) << 16) | (byte(22) << 8) | byte(23)) / 16;
}

// Art saved as an ANSI editor saves it: a box drawn in CP437, colours, and every run of
// two blanks or more as a cursor move. Filled with the longest names and numbers, and
// on a board with empty places, each row stays as wide as drawn, within 80 columns:
// ansilove draws it in as many rows as it has lines.
TEST(Fields, EditorArtComesOutAsDrawn) {
  if (std::system("ansilove -h >/dev/null 2>&1") != 0 &&
      !std::filesystem::exists("/usr/bin/ansilove"))
    GTEST_FAIL() << "install Debian's ansilove (scripts/setup.sh)";
  // The rows as drawn, blanks and all: a name field of 31 columns, number fields of 12.
  std::vector<std::string> rows = {"\xc9" + repeat("\xcd", 59) + "\xbb",
                                   "\xba" + std::string(17, ' ') +
                                       "T O P   U P L O A D E R S" +
                                       std::string(17, ' ') + "\xba",
                                   "\xba #  Name" + std::string(26, ' ') +
                                       "Files       KB" + std::string(11, ' ') + "\xba"};
  for (int place = 1; place <= 5; ++place) {
    const std::string n = std::to_string(place);
    rows.push_back("\xba " + n + ". $UN" + n + std::string(27, ' ') + "$UF" + n +
                   std::string(8, ' ') + "$UK" + n + std::string(7, ' ') + "\xba");
  }
  rows.push_back("\xc8" + repeat("\xcd", 59) + "\xbc");
  // As the editor saves them: colours, and runs of blanks as cursor moves.
  auto saved = [](const std::string& row, std::size_t index) {
    std::string out = index < 3 || index == 8 ? "\x1b[1;34m" : "\x1b[0;36m";
    for (std::size_t at = 0; at < row.size();) {
      const std::size_t run = row.find_first_not_of(' ', at) - at;
      if (row[at] == ' ' && run > 1) {
        out += "\x1b[" + std::to_string(run) + "C";
        at += run;
      } else {
        if (row.compare(at, 3, "$UN") == 0) out += "\x1b[1;33m";
        if (row.compare(at, 3, "$UF") == 0) out += "\x1b[0;32m";
        out += row[at++];
      }
    }
    return out + "\r\n";
  };
  std::string art = "\x1b[0m\x1b[2J";
  std::string twin;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    art += saved(rows[i], i);
    twin += as_seen(rows[i]) + "\r\n";
  }
  for (const std::string& row : rows) ASSERT_LE(columns_of(row), 79u) << row;

  const int32_t most = 2147483647;
  const std::string thirty = "Thirty characters of name here";
  const std::vector<std::vector<UserFields>> boards = {
      std::vector<UserFields>(5, {.name = thirty, .uploads = most, .upload_k = most}),
      kTwoUsers};
  for (const std::vector<UserFields>& users : boards) {
    SCOPED_TRACE(std::to_string(users.size()) + " users");
    Sandbox box;
    box.make_board(users);
    write_config(box, "Set FIELDS \"fixed\"\r\nSet VACANT \"-- vacant --\"\r\n");
    box.write("topud.ans", art);
    box.write("topud.asc", twin);
    box.write("toppc.ans", "$CN1\r\n");
    const RunResult result = box.run();
    ASSERT_EQ(result.out, completed_output());
    const std::string screen = box.read("board/text/topstat1.ans");
    EXPECT_EQ(screen.find('$'), std::string::npos) << screen;
    // Row by row as wide as drawn.
    std::size_t start = screen.find("\x1b[2J") + 4, row = 0;
    for (std::size_t end = screen.find("\r\n", start); end != std::string::npos;
         start = end + 2, end = screen.find("\r\n", start), ++row) {
      ASSERT_LT(row, rows.size());
      EXPECT_EQ(columns_of(std::string_view(screen).substr(start, end - start)),
                columns_of(rows[row]))
          << row;
    }
    EXPECT_EQ(row, rows.size());
    // The twin, with blanks where the art has cursor moves, shows the same.
    EXPECT_EQ(as_seen(screen.substr(screen.find("\x1b[2J") + 4)),
              box.read("board/text/topstat1.asc"));
    if (users.size() == 2) {
      EXPECT_NE(screen.find("-- vacant --"), std::string::npos);
    }
    EXPECT_EQ(drawn_rows(box.dir() / "board/text/topstat1.ans", box.dir() / "drawn.png"),
              static_cast<int>(rows.size()));
  }
}

// A bulletin's screen made from the sample of its name: line by line as long as the
// sample, no token left, and every line within 79 columns.
void expect_sample_shape(const Sandbox& box, const std::string& name) {
  SCOPED_TRACE(name);
  const std::string screen = box.read("board/text/" + name);
  EXPECT_EQ(line_lengths(screen), line_lengths(sample(name)));
  EXPECT_EQ(screen.find('$'), std::string::npos) << "a token left";
  for (std::size_t start = 0, end = screen.find("\r\n"); end != std::string::npos;
       start = end + 2, end = screen.find("\r\n", start))
    EXPECT_LE(columns_of(std::string_view(screen).substr(start, end - start)), 79u);
}

// The board at a glance, the bulletin that sample.cfg adds, filled with the longest
// values its fields hold (names of 25 characters; counts and sizes of 10 characters as
// NUMBERS and SIZES write them, totals of 12) or with empty places: every line of the
// screen and of its twin is as long as the template's, within 79 columns, and
// ansilove draws it in the 24 rows it has. Without SIZES and NUMBERS every number of
// users.dat fits as it is, up to 10 digits.
TEST(Fields, TheBoardAtAGlanceKeepsItsShape) {
  if (std::system("ansilove -h >/dev/null 2>&1") != 0 &&
      !std::filesystem::exists("/usr/bin/ansilove"))
    GTEST_FAIL() << "install Debian's ansilove (scripts/setup.sh)";
  // sample.cfg's lines but its path and chunk sizes, and those without SIZES and
  // NUMBERS.
  std::string settings, plain;
  const std::string config =
      read_file(std::string(QUORVANE_SOURCE_DIR) + "/dist/sample.cfg");
  for (std::size_t at = config.find("\nSet "); at != std::string::npos;
       at = config.find("\nSet ", at + 1)) {
    const std::string line = config.substr(at + 1, config.find('\n', at + 1) - at);
    if (line.find("PATH") != std::string::npos || line.find("TOP") == 4) continue;
    settings += line;
    if (line.find("SIZES") == std::string::npos &&
        line.find("NUMBERS") == std::string::npos)
      plain += line;
  }
  ASSERT_NE(settings.find("Set ALLTIME \"topall.ans\""), std::string::npos) << settings;
  ASSERT_NE(settings.find("Set NUMBERS"), std::string::npos) << settings;
  const std::string name = "Twenty-five characters ok";
  ASSERT_EQ(name.size(), 25u);
  const int32_t most = 2147483647;
  // Ten users of `count` calls, posts and uploads, and the most kilobytes and downloads.
  auto ten = [&](int32_t count) {
    return std::vector<UserFields>(10, {.name = name,
                                        .calls = count,
                                        .downloads = 32767,
                                        .download_k = most,
                                        .uploads = count,
                                        .upload_k = most,
                                        .posts = count});
  };
  const struct {
    const char* what;
    std::string lines;
    std::vector<UserFields> users;
  } boards[] = {
      {"ten places of the longest values as sample.cfg writes them", settings,
       ten(99999999)},
      {"ten places of the largest numbers, without SIZES and NUMBERS", plain, ten(most)},
      {"two users", settings, kTwoUsers},
      {"no users", settings, {}},
  };
  for (const auto& board : boards) {
    SCOPED_TRACE(board.what);
    Sandbox box;
    box.make_board(board.users);
    write_config(box, board.lines);
    for (const char* sample_name : {"topud.ans", "toppc.ans", "topall.ans", "topall.asc"})
      box.write(sample_name, sample(sample_name));
    ASSERT_EQ(box.run().out, completed_output());
    for (const char* screen_name : {"topall.ans", "topall.asc"})
      expect_sample_shape(box, screen_name);
    EXPECT_EQ(drawn_rows(box.dir() / "board/text/topall.ans", box.dir() / "drawn.png"),
              24);
    const RunResult check = box.run_check({"topall.ans"});
    EXPECT_EQ(check.out.find("note:"), std::string::npos) << check.out;
    EXPECT_EQ(check.exit_status, 0) << check.out;
  }
}

// This month's leaders and last month's winners, as sample.cfg's remarks add them: on
// the first run ever, at the first run of a month and within it, with ten users of a
// busy month's numbers (names of 25 characters, dates of 10), every line of each screen
// and of its twin is as long as the template's, within 79 columns, and ansilove draws
// each in as many rows as its template has lines.
TEST(Fields, TheMonthsBulletinsKeepTheirShape) {
  if (std::system("ansilove -h >/dev/null 2>&1") != 0 &&
      !std::filesystem::exists("/usr/bin/ansilove"))
    GTEST_FAIL() << "install Debian's ansilove (scripts/setup.sh)";
  // sample.cfg's lines but its path and chunk sizes, and those of its remarks.
  std::string settings = "Set DATES \"YYYY-MM-DD\"\n";
  const std::string config =
      read_file(std::string(QUORVANE_SOURCE_DIR) + "/dist/sample.cfg");
  for (const std::string start : {"\nSet ", "\n#Set "})
    for (std::size_t at = config.find(start); at != std::string::npos;
         at = config.find(start, at + 1)) {
      const std::size_t from = at + start.size() - 4;
      const std::string line = config.substr(from, config.find('\n', from) - from + 1);
      if (line.find("PATH") == std::string::npos && line.find("TOP") != 4)
        settings += line;
    }
  ASSERT_NE(settings.find("Set MONTH \"topmonth.ans\""), std::string::npos) << settings;
  ASSERT_NE(settings.find("Set LASTMONTH \"toplast.ans\""), std::string::npos)
      << settings;
  // Ten users who did `times` a busy month's work.
  auto ten = [](int times) {
    std::vector<UserFields> users;
    for (int i = 0; i < 10; ++i)
      users.push_back({.name = "Twenty-five characters o" + std::to_string(i),
                       .calls = 999999 * times,
                       .downloads = static_cast<int16_t>(3000 * times),
                       .download_k = 200000000 * times,
                       .uploads = 99999 * times,
                       .upload_k = 200000000 * times,
                       .posts = 999999 * times});
    return users;
  };
  Sandbox box;
  box.make_board(ten(0));
  write_config(box, settings);
  for (const char* sample_name :
       {"topud.ans", "toppc.ans", "topall.ans", "topall.asc", "topmonth.ans",
        "topmonth.asc", "toplast.ans", "toplast.asc"})
    box.write(sample_name, sample(sample_name));
  const struct {
    const char* day;
    int times;
  } runs[] = {{"2026-11-02", 0}, {"2026-12-01", 1}, {"2026-12-20", 2}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.day);
    box.make_board(ten(run.times));
    // The first run says that the period lists start.
    ASSERT_EQ(box.run({}, {.date = std::string(run.day) + " 01:00 fixed"}).out,
              &run == &runs[0]
                  ? banner() + console(first_history_notice()) + completed_notice()
                  : completed_output());
    for (const char* screen_name :
         {"topmonth.ans", "topmonth.asc", "toplast.ans", "toplast.asc"})
      expect_sample_shape(box, screen_name);
    for (const auto& [screen_name, rows] :
         {std::pair{"topmonth.ans", 24}, {"toplast.ans", 19}})
      EXPECT_EQ(
          drawn_rows(box.dir() / "board/text" / screen_name, box.dir() / "drawn.png"),
          rows)
          << screen_name;
  }
  // Last month's winners as the first run of December kept them.
  EXPECT_NE(box.read("board/text/toplast.asc").find("2026-11-02 to 2026-11-30"),
            std::string::npos)
      << box.read("board/text/toplast.asc");
  EXPECT_NE(box.read("board/text/topmonth.asc").find("999,999"), std::string::npos)
      << box.read("board/text/topmonth.asc");
}

TEST(Fields, TheCheckerNamesSettingsThatDoNothing) {
  Sandbox box;
  box.standard_board({.users = kTwoUsers});
  write_config(box, "Set FIELDS \"fix\"\r\nSet VACANT \"\"\r\n");
  const RunResult result = box.run_check({});
  EXPECT_NE(
      result.out.find(console(
          "  config.cfg line 4 [Set FIELDS \"fix\"]: FIELDS knows only \"fixed\": "
          "quorvane fills the tokens as without the line, each value as long as it "
          "is; write: Set FIELDS \"fixed\", or remove the line\n"
          "  config.cfg line 5 [Set VACANT \"\"]: the filler is empty: an empty place "
          "shows no name, as without the line; write the text between the quotes, "
          "or remove the line\n")),
      std::string::npos)
      << result.out;
  // The fields the sysop asked for are not fixed: the callers see them otherwise.
  EXPECT_NE(result.out.find(console(
                "Nothing here stops quorvane, but config.cfg is read otherwise than it "
                "looks.\n")),
            std::string::npos)
      << result.out;
  EXPECT_EQ(result.exit_status, 1);
}

// --show fills the screen as quorvane does, at chunk sizes that cut fields too.
TEST(Fields, ShowFillsAsQuorvaneDoes) {
  if (!std::filesystem::exists(kAnsiloveExamples))
    GTEST_FAIL() << "install Debian's ansilove";
  std::string art = ansilove_example("burps/bs-alove.ans");
  art = art.substr(0, art.find('\x1a'));
  // A token with room behind it at the start of every line.
  const std::string tokens[] = {"$UN1        ", "$UF1   ", "$DN2 ",
                                "$UK5      ",   "$DK1",    "$UN4      "};
  std::string filled;
  std::size_t k = 0;
  for (std::size_t start = 0, end; start < art.size(); start = end + 1) {
    end = art.find('\n', start);
    if (end == std::string::npos) end = art.size();
    filled += tokens[k++ % std::size(tokens)] + art.substr(start, end - start + 1);
  }
  for (int size : {10, 66, 0}) {
    SCOPED_TRACE("chunk size " + std::to_string(size));
    Sandbox box;
    box.standard_board(
        {.users = kTwoUsers, .topud_template = filled, .toppc_template = ""});
    write_config(box, "Set FIELDS \"fixed\"\r\nSet VACANT \"(none)\"\r\n", size);
    const RunResult show = box.run_check({"--show", "topud.ans"});
    ASSERT_EQ(box.run().exit_status, 0);
    EXPECT_EQ(show.out, box.read("board/text/topstat1.ans"));
    EXPECT_NE(show.out.find("(none)"), std::string::npos);
  }
}

}  // namespace
}  // namespace quorvane::e2e
