// One report run's screens from start to end, on files held in memory.
#include "bulletins/report.h"

#include "bulletins/messages.h"
#include "gtest/gtest.h"
#include "platform/platform.h"
#include "testing/memory_disk.h"
#include "testing/user_file_writer.h"
#include "users/messages.h"

namespace quorvane {
namespace {

// These tests run whole reports against a disk held in memory and compare the screen files and the
// events that come out. SetUp puts a users file and one ANSI template for each of two reports on
// the disk; a test then changes files, settings or read sizes, runs a report and reads its screen
// back. The outcome of each screen that run() handles is appended to written_, which is never
// emptied between runs of one test, so an index there counts through all runs so far. Twins have
// no template until a test puts one.
class WriteScreen : public testing::Test {
 protected:
  void SetUp() override {
    // Each list has its own leader: Bob by uploads (7 to 1) and calls (8 to 4), Ann by downloads
    // (9 to 2). Root's 99s would top the lists if its record were counted.
    disk_.files[users_file_name(settings_)] = users_file_bytes({
        {.name = "Ann", .calls = 4, .downloads = 9, .uploads = 1},
        {.name = "Bob", .calls = 8, .downloads = 2, .uploads = 7},
        {.name = "Root", .level = 255, .calls = 99, .uploads = 99},
    });
    put(kUploadsDownloads.ansi(), "Up $UN1 $UF1\r\nDown $DN1\r\n");
    put(kCallsPosts.ansi(), "Calls $CN1 $CA1\r\n");
  }
  void put(const ScreenDescriptor& screen, const std::string& art) {
    disk_.files[template_file_name(screen)] = art;
  }
  // Only screen_written is listened to here. A test that needs the other events, or changed
  // settings, calls run_report itself.
  Result<BoardStandings> run(const ReportDescriptor& report) {
    ReportEvents events;
    events.screen_written = [this](const ScreenDescriptor&,
                                   const ScreenWritten& written) {
      written_.push_back(written);
    };
    return run_report(disk_, report, settings_, events);
  }
  // The lookup creates an empty file where none stands, so asking for a screen also makes has()
  // true for it. Ask has() first wherever absence matters.
  std::string& screen(const ScreenDescriptor& screen) {
    return disk_.files[screen_file_name(screen, settings_)];
  }
  bool has(const ScreenDescriptor& screen) {
    return disk_.files.count(screen_file_name(screen, settings_)) != 0;
  }

  MemoryDisk disk_;
  // Constant, so a test that needs another chunk size or fixed fields changes a copy. The 7 is
  // small on purpose: it cuts tokens in short templates.
  const Settings settings_{std::string("board") + separator(), 7, 150, {}};
  std::vector<ScreenWritten> written_;
};

TEST_F(WriteScreen, WritesTheFilledScreenAndCountsTheTokensLeft) {
  // $DN1 falls across the third and fourth chunks, so neither holds it whole and it stays on the
  // screen as the one token left.
  ASSERT_TRUE(run(kUploadsDownloads).ok());
  // Chunks of 7: "Up $UN1", " $UF1\nD", "own $DN", "1\n"; the root is left out.
  EXPECT_EQ(screen(kUploadsDownloads.ansi()), "Up Bob 7\r\nDown $DN1\r\n");
  ASSERT_TRUE(run(kCallsPosts).ok());
  // Chunks of 7 would have cut this template inside $CN1 ("Calls $", "CN1 $CA"), so the filled
  // line also shows that this report has a larger chunk size of its own.
  EXPECT_EQ(screen(kCallsPosts.ansi()), "Calls Bob 8\r\n");
  // No twins: nothing is written for them.
  EXPECT_FALSE(has(kUploadsDownloads.screens[1]));
  // Two runs with two screens each. A twin that is passed over is still reported, with written
  // false, so the second report's ANSI screen is at index 2.
  EXPECT_EQ(written_.size(), 4u);
  EXPECT_EQ(written_[0].tokens_left, 1);
  EXPECT_FALSE(written_[1].written);
  EXPECT_EQ(written_[2].tokens_left, 0);
}

// Each event at its moment: the users before any screen, each template before its
// screen is written, each screen before the next template is read.
TEST_F(WriteScreen, TellsEachStepAsItComes) {
  // $UN1 is a token, while $un1 differs from it only in case and is the one look-alike expected
  // below.
  put(kUploadsDownloads.screens[1], "ascii $UN1 $un1\r\n");
  // Sixteen bytes after the last whole record: they are counted in part_bytes and do not stop the
  // run.
  disk_.files[users_file_name(settings_)] += "part of a record";
  std::vector<std::string> told;
  ReportEvents events;
  events.users_read = [&](const UserCounts& counts) {
    told.push_back("users " + std::to_string(counts.part_bytes));
  };
  // Looking for the screen at this very moment is what proves the order: "no" means that its file
  // was not yet there when the template's findings were told.
  events.template_read = [&](const ScreenDescriptor& screen,
                             const TemplateFindings& found) {
    told.push_back("read " + std::string(screen.template_name) + " [" +
                   std::to_string(found.look_alike_count) +
                   " look-alikes] written before: " + (has(screen) ? "yes" : "no"));
  };
  events.screen_written = [&](const ScreenDescriptor& screen, const ScreenWritten&) {
    told.push_back("wrote " + std::string(screen.screen_name));
  };
  ASSERT_TRUE(run_report(disk_, kUploadsDownloads, settings_, events).ok());
  EXPECT_EQ(told, (std::vector<std::string>{
                      "users 16",
                      "read topud.ans [0 look-alikes] written before: no",
                      "wrote topstat1.ans",
                      "read topud.asc [1 look-alikes] written before: no",
                      "wrote topstat1.asc",
                  }));
}

// Within a chunk a token is filled once, at its first place, and the count is taken of what the
// finished screen still holds. With 3 uploads, "$UF1 $UF1" becomes "3 $UF1" in one chunk. Cut at
// 7, the halves "$U" and "F1" meet again on the screen and count as one. Cut at 5, both are filled
// and none is left. Wrong case, unknown letters and a sixth place do not count.
TEST_F(WriteScreen, TokensLeftAreCutRepeatedOrBroughtInByAName) {
  disk_.files[users_file_name(settings_)] =
      users_file_bytes({{.name = "$UN1|$CN1", .uploads = 3}});
  const struct {
    std::string art;
    int32_t size;
    int left;
  } cases[] = {
      {"$UF1 $UN1", 66, 1},  // the name brings $UN1, whose turn has passed
      {"$UF1 $UK1", 66, 0},  // $CN1 is the other report's
      {"$UF1 $UF1", 66, 1},  // a repeat within one chunk
      {"$UF1 $UF1", 7, 1},   // cut at 7: "$UF1 $U", "F1"
      {"$UF1 $UF1", 5, 0},   // each in a chunk of its own
      {"$uf1 $XX1 $UF6", 66, 0},
  };
  for (const auto& c : cases) {
    put(kUploadsDownloads.ansi(), c.art);
    Settings settings = settings_;
    settings.topud_chunk_size = c.size;
    // The users are ranked and the screen written by direct calls, without run_report, so that
    // each case gets its count from the returned value.
    const Result<RankedUsers> users = report_users(disk_, kUploadsDownloads, settings);
    ASSERT_TRUE(users.ok());
    const Result<ScreenWritten> written = write_screen(
        disk_, kUploadsDownloads, kUploadsDownloads.ansi(), settings, users->leaders,
        BulletinContent{users->standings, ""}, files_kept_from_screens(settings));
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(written->tokens_left, c.left) << c.art << " at " << c.size;
  }
}

TEST_F(WriteScreen, ATwinIsWrittenAfterItsAnsiScreen) {
  put(kUploadsDownloads.screens[1], "UP $UN1 $UF1\r\n");
  put(kCallsPosts.screens[1], "$CN1$CN1\r\n");
  // After both runs written_ holds the uploads screen, its twin, the calls screen and its twin, in
  // that order, hence the indexes 1 and 3 below.
  ASSERT_TRUE(run(kUploadsDownloads).ok());
  ASSERT_TRUE(run(kCallsPosts).ok());
  // The same chunk size, the same leaders, its own file.
  EXPECT_EQ(screen(kUploadsDownloads.screens[1]), "UP Bob 7\r\n");
  // A second $CN1 in the same chunk is left as it is, which gives the one token left.
  EXPECT_EQ(screen(kCallsPosts.screens[1]), "Bob$CN1\r\n");
  EXPECT_EQ(written_[1].tokens_left, 0);
  EXPECT_EQ(written_[3].tokens_left, 1);
}

// With fixed fields the template is filled as it is read, piece by piece, in one pass:
// its findings are told once it has been read, before its screen is written.
TEST_F(WriteScreen, FixedFieldsFillTheTemplateAsItIsRead) {
  Settings settings = settings_;
  settings.fields = "fixed";
  // Widths are kept: the 14 columns from $UN1 to the bar hold "Bob" at the left and the 7 one
  // column before the bar. The vacant $UN6 becomes four blanks, and "Ann " keeps the four columns
  // of $DN1, so the cursor move after it starts from the same column. $cn2 stays as text and is
  // told of at column 19.
  const std::string art = "Up $UN1    $UF1  |$cn2 $UN6\r\nDown $DN1\x1b[6C|$DN1\r\n";
  put(kUploadsDownloads.ansi(), art);
  // Pieces of 1 and 3 bytes are shorter than any token, so each token arrives split over several
  // reads; the largest piece takes the whole template at once. The results must not differ.
  for (std::size_t piece : {1, 3, 64, 65536}) {
    SCOPED_TRACE(piece);
    disk_.text_piece = piece;
    std::vector<std::string> told;
    ReportEvents events;
    events.template_read = [&](const ScreenDescriptor& screen,
                               const TemplateFindings& found) {
      std::string line = "read " + std::string(screen.template_name) + ":";
      for (const LookAlike& look_alike : found.look_alikes)
        line += " " + look_alike.text + " " + place_words(look_alike.place);
      told.push_back(line + (has(screen) ? ", written before" : ""));
    };
    events.screen_written = [&](const ScreenDescriptor& screen,
                                const ScreenWritten& written) {
      if (written.written)
        told.push_back("wrote " + std::string(screen.screen_name) + ", " +
                       std::to_string(written.tokens_left) + " left");
    };
    // The screen of the round before would otherwise still stand, and the template's event would
    // report it as written before.
    disk_.files.erase(screen_file_name(kUploadsDownloads.ansi(), settings));
    ASSERT_TRUE(run_report(disk_, kUploadsDownloads, settings, events).ok());
    // With fixed fields the full set is live: the sixth place, vacant here, too.
    EXPECT_EQ(screen(kUploadsDownloads.ansi()),
              "Up Bob         7 |$cn2     \r\nDown Ann \x1b[6C|Ann \r\n");
    EXPECT_EQ(told, (std::vector<std::string>{"read topud.ans: $cn2 line 1, column 19",
                                              "wrote topstat1.ans, 0 left"}));
  }
}

// A twin without its template is not written; a screen that an earlier run wrote for
// it is left as it is, and told of.
TEST_F(WriteScreen, AnOldTwinScreenIsLeftAndTold) {
  const ScreenDescriptor& ascii = kUploadsDownloads.screens[1];
  ASSERT_TRUE(run(kUploadsDownloads).ok());
  // Checked before screen(ascii) is called, since that call itself puts a file there.
  EXPECT_FALSE(written_[1].left_standing);
  screen(ascii) = "an earlier run's\r\n";
  // Emptied so that index 1 is the twin of the second run and not of the first.
  written_.clear();
  ASSERT_TRUE(run(kUploadsDownloads).ok());
  EXPECT_FALSE(written_[1].written);
  EXPECT_TRUE(written_[1].left_standing);
  EXPECT_EQ(screen(ascii), "an earlier run's\r\n");
}

// A failure at the ANSI screen or before it must leave last night's screen whole, even when
// reading breaks off halfway. A failure at the twin comes after the ANSI screen, which has by then
// been replaced.
TEST_F(WriteScreen, FailuresNameTheirScreen) {
  const ScreenDescriptor& ansi = kUploadsDownloads.ansi();
  const ScreenDescriptor& ascii = kUploadsDownloads.screens[1];
  bool fixed = false;
  const struct {
    const char* name;
    std::function<void()> prepare;
    Cause cause;
    std::string message;
    std::string ansi_screen;  // topstat1.ans afterwards
  } cases[] = {
      {"an ANSI template that cannot be read",
       [&] { disk_.unopenable.insert(template_file_name(ansi)); },
       Cause::template_unreadable, template_unreadable(ansi).message(), "last night's"},
      {"a missing ANSI template", [&] { disk_.files.erase(template_file_name(ansi)); },
       Cause::template_unreadable, template_unreadable(ansi).message(), "last night's"},
      {"an ANSI screen that cannot be written",
       [&] { disk_.unwritable.insert(screen_file_name(ansi, settings_)); },
       Cause::screen_not_written, screen_not_written(ansi, settings_).message(),
       "last night's"},
      {"an ASCII template that is there but cannot be read",
       [&] {
         put(ascii, "x");
         disk_.unopenable.insert(template_file_name(ascii));
       },
       Cause::template_unreadable, template_unreadable(ascii).message(),
       "Up Bob 7\r\nDown $DN1\r\n"},
      {"an ASCII screen that cannot be written",
       [&] {
         put(ascii, "x");
         disk_.unwritable.insert(screen_file_name(ascii, settings_));
       },
       Cause::screen_not_written, screen_not_written(ascii, settings_).message(),
       "Up Bob 7\r\nDown $DN1\r\n"},
      {"an ANSI template whose reading fails halfway, with fixed fields",
       [&] {
         disk_.failing_text_reads.insert(template_file_name(ansi));
         disk_.text_piece = 4;
         fixed = true;
       },
       Cause::template_unreadable, template_unreadable(ansi).message(), "last night's"},
      {"users.dat that cannot be read",
       [&] { disk_.files.erase(users_file_name(settings_)); }, Cause::users_unreadable,
       users_unreadable(users_file_name(settings_)).message(), "last night's"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp puts back the users file and both ANSI templates but removes nothing. The twin's
    // template "x" and the read size of 4 therefore stay for later cases, which do not depend on
    // them: they fail at the twin's screen or earlier.
    SetUp();
    // These marks outlive SetUp, and one left from an earlier case would make the next fail for
    // the wrong reason.
    disk_.unopenable.clear();
    disk_.unwritable.clear();
    disk_.failing_text_reads.clear();
    screen(ansi) = "last night's";
    // Reset before prepare(), which may set it through its reference.
    fixed = false;
    c.prepare();
    Settings settings = settings_;
    if (fixed) settings.fields = "fixed";
    const Result<BoardStandings> done =
        run_report(disk_, kUploadsDownloads, settings, {});
    ASSERT_FALSE(done.ok());
    EXPECT_EQ(done.error().cause(), c.cause);
    EXPECT_EQ(done.error().message(), c.message);
    EXPECT_EQ(screen(ansi), c.ansi_screen);
  }
}

}  // namespace
}  // namespace quorvane
