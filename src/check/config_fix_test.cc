// What quorvane-check --fix writes into config.cfg, and what it leaves as it was.
#include "check/config_fix.h"

#include "platform/text_mode.h"
#include "gtest/gtest.h"
#include "platform/platform.h"
#include "bulletins/report.h"
#include "testing/memory_disk.h"
#include "testing/user_file_writer.h"

namespace quorvane {
namespace {

EditedConfig edited(const std::string& bytes, const std::vector<ConfigEdit>& edits) {
  return edit_config(bytes, from_text_mode(bytes), edits);
}

TEST(EditConfig, ChangesOnlyTheValueOfTheDecidingLine) {
  const struct {
    const char* what;
    std::string before;
    std::vector<ConfigEdit> edits;
    std::string after;  // the same bytes: no change
    std::vector<int> lines;
  } cases[] = {
      {"the last of two lines decides",
       "# sizes\r\nSet TOPUD \"66\"\r\nSet TOPUD \"60\" \r\nSet TOPPC \"70\"\r\n",
       {{ConfigKey::topud, "71"}},
       "# sizes\r\nSet TOPUD \"66\"\r\nSet TOPUD \"71\" \r\nSet TOPPC \"70\"\r\n",
       {3}},
      {"LF line ends, a lone CR and what follows an end-of-file byte stay",
       "Set PATH \"C:\\bbs\"\nSet TOPPC \"70\"\rx\n\x1aSet TOPPC \"9\"\r\n",
       {{ConfigKey::path, "C:\\bbs\\"}, {ConfigKey::toppc, "74"}},
       "Set PATH \"C:\\bbs\\\"\nSet TOPPC \"74\"\rx\n\x1aSet TOPPC \"9\"\r\n",
       {1, 2}},
      {"a lone quote: the rest of the line",
       "Set TOPUD \"66\r\n",
       {{ConfigKey::topud, "80"}},
       "Set TOPUD \"80\r\n",
       {1}},
      {"text around the key and after the value stays",
       "  Set TOPUD = \"66\" (uploads)\r\n",
       {{ConfigKey::topud, "12"}},
       "  Set TOPUD = \"12\" (uploads)\r\n",
       {1}},
      {"no double quote: the line is left to the sysop",
       "Set TOPUD 66\r\n",
       {{ConfigKey::topud, "70"}},
       "",
       {}},
      {"no line for the key", "Set PATH \"x\\\"\r\n", {{ConfigKey::topud, "70"}}, "", {}},
      {"the value it has already",
       "Set TOPUD \"70\"\r\n",
       {{ConfigKey::topud, "70"}},
       "",
       {}},
      // A remark is no setting line.
      {"a line with a '#'",
       "Set TOPUD \"66\" # mine\r\n",
       {{ConfigKey::topud, "70"}},
       "",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const EditedConfig result = edited(c.before, c.edits);
    EXPECT_EQ(result.bytes, c.after.empty() ? c.before : c.after);
    std::vector<int> lines;
    for (const ConfigChange& change : result.changes) lines.push_back(change.line);
    EXPECT_EQ(lines, c.lines);
  }
  const EditedConfig shown =
      edited("Set PATH \"b\"\r\nSet TOPUD \"66\"\r\n", {{ConfigKey::topud, "71"}});
  ASSERT_EQ(shown.changes.size(), 1u);
  EXPECT_EQ(shown.changes[0].before, "Set TOPUD \"66\"");
  EXPECT_EQ(shown.changes[0].after, "Set TOPUD \"71\"");
}

// The mends: line ends of a CR alone as CR LF, then each line that its finding says
// how to write; every other byte as it was.
TEST(MendConfig, WritesEachLineAsItsFindingSays) {
  const struct {
    const char* what;
    std::string before;
    std::string after;  // empty: no change
    std::vector<int> lines;
    int line_ends = 0;
  } cases[] = {
      {"keys, the case and quotes",
       "# mine\r\nset path \"b\\\"\r\nSet TOPUP \"66\"\r\nSet TOPPC 70 \r\nSet FIELDS "
       "\"fixed\"\r\n",
       "# mine\r\nSet PATH \"b\\\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\" \r\nSet "
       "FIELDS "
       "\"fixed\"\r\n",
       {2, 3, 4}},
      {"LF line ends, a NUL and an end-of-file byte stay",
       std::string("Set  TOPUD \"66\"\0old\nSet TOPPC \"70\"\n\x1aset path x\n", 43),
       std::string("Set TOPUD \"66\"\0old\nSet TOPPC \"70\"\n\x1aset path x\n", 42),
       {1}},
      {"what has no one way to be written stays",
       "Set TOPPD \"66\"\r\nSet TOPUD abc\r\nSet FIELDS \"yes\"\r\nSet PATH \"b\"\r\n",
       "",
       {}},
      {"line ends of a CR alone, then a line mended",
       "# mine\rset topud \"66\"\rSet TOPPC \"70\"\r\n\rSet PATH \"b\\\"\r\x1a\r",
       "# mine\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n\r\nSet PATH \"b\\\"\r\n\x1a\r",
       {2},
       4},
      {"a CR alone at the end of the last line joins nothing",
       "Set PATH \"b\\\"\r",
       "",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const EditedConfig mended = mend_config(c.before);
    EXPECT_EQ(mended.bytes, c.after.empty() ? c.before : c.after);
    std::vector<int> lines;
    for (const ConfigChange& change : mended.changes) lines.push_back(change.line);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(mended.line_ends, c.line_ends);
  }
  const EditedConfig shown = mend_config("x\r\nset topud 62\r\n");
  ASSERT_EQ(shown.changes.size(), 1u);
  EXPECT_EQ(shown.changes[0].before, "set topud 62");
  EXPECT_EQ(shown.changes[0].after, "Set TOPUD \"62\"");
}

// The mends and then the edits: a line changed by both is shown once, from the line as
// it was to the line as it is written.
TEST(EditedAfter, ShowsEachLineOnceFromFirstToLast) {
  const std::string bytes = "set topud \"66\"\r\nSet TOPPC 70\r\nSet PATH \"b\"\r\n";
  const EditedConfig mended = mend_config(bytes);
  const EditedConfig both = edited_after(
      mended, edit_config(mended.bytes, from_text_mode(mended.bytes),
                          {{ConfigKey::topud, "64"}, {ConfigKey::path, "b\\"}}));
  EXPECT_EQ(both.bytes, "Set TOPUD \"64\"\r\nSet TOPPC \"70\"\r\nSet PATH \"b\\\"\r\n");
  ASSERT_EQ(both.changes.size(), 3u);
  EXPECT_EQ(both.changes[0].line, 1);
  EXPECT_EQ(both.changes[0].before, "set topud \"66\"");
  EXPECT_EQ(both.changes[0].after, "Set TOPUD \"64\"");
  EXPECT_EQ(both.changes[1].after, "Set TOPPC \"70\"");
  EXPECT_EQ(both.changes[2].before, "Set PATH \"b\"");
}

class ConfigEdits : public testing::Test {
 protected:
  void SetUp() override {
    disk_.files[users_file_name(settings_)] =
        users_file_bytes({{.name = "Ann", .calls = 3, .uploads = 2}});
  }
  void put(const ScreenDescriptor& screen, const std::string& art) {
    disk_.files[template_file_name(screen)] = art;
  }
  std::vector<ConfigEdit> edits() { return config_edits(disk_, settings_, &notes_); }

  MemoryDisk disk_;
  Settings settings_{std::string("board") + separator(), 66, 70, {}};
  std::vector<std::string> notes_;
};

TEST_F(ConfigEdits, TheNearestSizeThatReplacesEveryTokenOfBothTemplates) {
  // At 66 "$UN1" is cut; 67 and up replace it, and below 64 too.
  put(kUploadsDownloads.ansi(), std::string(64, '.') + "$UN1\r\n");
  put(kCallsPosts.ansi(), "$CN1\r\n");
  std::vector<ConfigEdit> made = edits();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].key, ConfigKey::topud);
  EXPECT_EQ(made[0].value, "64");
  // The twin cuts its token at 64 and below 30: the size must suit both.
  put(kUploadsDownloads.screens[1], std::string(62, '.') + "$UN1\r\n");
  made = edits();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].value, "68");
  EXPECT_TRUE(notes_.empty());
}

// With fixed fields the templates are expanded whole: the chunk sizes are not used, and
// --fix leaves them as they are, whatever they would cut.
TEST_F(ConfigEdits, NoSizeWithFixedFields) {
  put(kUploadsDownloads.ansi(), std::string(64, '.') + "$UN1     |\r\n");
  put(kCallsPosts.ansi(), "....$CN1\r\n");
  settings_.toppc_chunk_size = 5;
  ASSERT_EQ(edits().size(), 2u);
  settings_.fields = "FIXED";
  EXPECT_TRUE(edits().empty());
  EXPECT_TRUE(notes_.empty());
  settings_.path = "board";
  const std::vector<ConfigEdit> made = edits();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].key, ConfigKey::path);
}

TEST_F(ConfigEdits, NothingWhereNoTokenIsCutAndANoteWhereNoSizeHelps) {
  put(kUploadsDownloads.ansi(), "$UN1 $UN1\r\n");  // twice in one chunk, not cut
  put(kCallsPosts.ansi(), "$CN1\r\n");
  EXPECT_TRUE(edits().empty());
  // Ten characters before and one after: cut at every size from 10 to 150 or twice.
  put(kCallsPosts.ansi(), "$CN1$CN1$CN1$CN1$CN1$CN1$CN1$CN1$CN1$CN1$CN1\r\n");
  settings_.toppc_chunk_size = 10;
  EXPECT_TRUE(edits().empty());
  ASSERT_EQ(notes_.size(), 1u);
  EXPECT_EQ(notes_[0],
            "no chunk size from 10 to 150 replaces every token of toppc.ans: Set TOPPC "
            "is left as it is; see the check below");
}

TEST_F(ConfigEdits, APathWithoutItsSeparator) {
  put(kUploadsDownloads.ansi(), "$UN1\r\n");
  put(kCallsPosts.ansi(), "$CN1\r\n");
  settings_.path = "C:" + std::string(1, separator()) + "mystic ";
  const std::vector<ConfigEdit> made = edits();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].key, ConfigKey::path);
  EXPECT_EQ(made[0].value, "C:" + std::string(1, separator()) + "mystic" + separator());
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

// --fix names each finding of config.cfg as it will be: what it cannot mend.
TEST(FixedConfig, NamesWhatItLeaves) {
  MemoryDisk disk;
  const Settings settings{std::string("board") + separator(), 66, 70, {}};
  disk.files[users_file_name(settings)] = users_file_bytes({{.name = "Ann", .calls = 3}});
  const std::string path = "Set PATH \"board" + std::string(1, separator()) + "\"\r\n";
  std::vector<std::string> notes;
  const EditedConfig fixed = fixed_config(
      disk, path + "set topud \"66\"\r\nSet FIELDS \"yes\"\r\nSet EXCLUDE \"Nobody\"\r\n",
      &notes);
  EXPECT_EQ(fixed.bytes, path +
                             "Set TOPUD \"66\"\r\nSet FIELDS \"yes\"\r\nSet EXCLUDE "
                             "\"Nobody\"\r\n");
  EXPECT_EQ(notes,
            (std::vector<std::string>{
                "config.cfg line 3 [Set FIELDS \"yes\"]: --fix cannot mend this (see the "
                "check below)",
                "config.cfg line 4 [Set EXCLUDE \"Nobody\"]: --fix cannot mend this (see "
                "the check below)",
                "config.cfg has no Set TOPPC line: --fix cannot mend this (see the check "
                "below)"}));
}

// The lines of the bulletins' and the numbers' keys are the sysop's as they stand: --fix
// mends the lines around them and writes a chunk size and PATH, and leaves each of
// them byte for byte, in whatever case their values are written.
TEST(FixedConfig, LeavesTheBulletinsAndNumbersLines) {
  const std::vector<std::string> kept = {
      "Set ALLTIME \"topall.ans\"",    "Set ALLTIME \"myboard.ans\"  ",
      "Set DATES \"dd/mm/yy\"",        "Set SIZES \"auto\"",
      "Set NUMBERS \"Grouped\"",       "Set WEEK \"topweek.ans\"",
      "Set MONTH \"topmonth.ans\"",    "Set YEAR \"topyear.ans\"",
      "Set LASTWEEK \"lastweek.ans\"", "Set LASTMONTH \"toplast.ans\"",
      "Set LASTYEAR \"lastyear.ans\"", "Set FIRSTDAY \"sunday\""};
  const std::string sep(1, separator());
  for (const char* end : {"\r\n", "\n"}) {
    SCOPED_TRACE(std::string(end) == "\n" ? "LF line ends" : "CR LF line ends");
    MemoryDisk disk;
    const Settings settings{"board" + sep, 66, 70, {}};
    disk.files[users_file_name(settings)] =
        users_file_bytes({{.name = "Ann", .calls = 3, .uploads = 2}});
    // At 66 the token is cut: --fix writes 64.
    disk.files[template_file_name(kUploadsDownloads.ansi())] =
        std::string(64, '.') + "$UN1\r\n";
    disk.files[template_file_name(kCallsPosts.ansi())] = "$CN1\r\n";
    std::string before = "set path \"board\"";
    std::string after = "Set PATH \"board" + sep + "\"";
    for (std::size_t i = 0; i < kept.size(); ++i) {
      before += end + kept[i];
      after += end + kept[i];
      if (i == 4) {
        before += std::string(end) + "Set TOPUD \"66\"" + end + "Set TOPPC 70";
        after += std::string(end) + "Set TOPUD \"64\"" + end + "Set TOPPC \"70\"";
      }
    }
    before += end;
    after += end;
    std::vector<std::string> notes;
    const EditedConfig fixed = fixed_config(disk, before, &notes);
    EXPECT_EQ(fixed.bytes, after);
    std::vector<int> lines;
    for (const ConfigChange& change : fixed.changes) lines.push_back(change.line);
    EXPECT_EQ(lines, (std::vector<int>{1, 7, 8}));
  }
}

}  // namespace
}  // namespace quorvane
