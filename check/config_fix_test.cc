// What quorvane-check --fix writes into config.cfg, and what it leaves as it was.
#include "check/config_fix.h"

#include "disk/text_mode.h"
#include "gtest/gtest.h"
#include "platform/platform.h"
#include "reports/report.h"
#include "testing/memory_disk.h"
#include "testing/user_file_writer.h"

namespace quorvane {
namespace {

// Derives the text from the same bytes, so that both arguments of edit_config describe one file.
// It matches lines by index in the two and would write at the wrong offset if they disagreed.
EditedConfig edited(const std::string& bytes, const std::vector<ConfigEdit>& edits) {
  return edit_config(bytes, from_text_mode(bytes), edits);
}

TEST(EditConfig, ChangesOnlyTheValueOfTheDecidingLine) {
  const struct {
    const char* what;
    std::string before;
    std::vector<ConfigEdit> edits;
    std::string after;  // the same bytes: no change
    // Numbers of the changed lines, from 1 and ascending, since edit_config sorts its edits by
    // line before it copies.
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
    // An empty `after` stands for `before` unchanged, so no case can expect an empty file.
    EXPECT_EQ(result.bytes, c.after.empty() ? c.before : c.after);
    std::vector<int> lines;
    for (const ConfigChange& change : result.changes) lines.push_back(change.line);
    EXPECT_EQ(lines, c.lines);
  }
  // The PATH line lacks its separator but stays, as edit_config makes only the edits it is given.
  // The reported lines carry no CR.
  const EditedConfig shown =
      edited("Set PATH \"b\"\r\nSet TOPUD \"66\"\r\n", {{ConfigKey::topud, "71"}});
  ASSERT_EQ(shown.changes.size(), 1u);
  EXPECT_EQ(shown.changes[0].before, "Set TOPUD \"66\"");
  EXPECT_EQ(shown.changes[0].after, "Set TOPUD \"71\"");
}

class ConfigEdits : public testing::Test {
 protected:
  void SetUp() override {
    // Stored under the name that settings_ gives now; a test that changes settings_ later does not
    // move it.
    disk_.files[users_file_name(settings_)] =
        users_file_bytes({{.name = "Ann", .calls = 3, .uploads = 2}});
  }
  void put(const ScreenDescriptor& screen, const std::string& art) {
    disk_.files[template_file_name(screen)] = art;
  }
  // Reads disk_ and settings_ as they stand at each call, so a test can change them between two
  // calls. Notes add up in notes_ over the calls.
  std::vector<ConfigEdit> edits() { return config_edits(disk_, settings_, &notes_); }

  MemoryDisk disk_;
  // The path ends with its separator, so a test that leaves it alone gets no PATH edit in its
  // counts.
  Settings settings_{std::string("board") + separator(), 66, 70, {}};
  std::vector<std::string> notes_;
};

// The token takes offsets 64 to 67: a chunk of 64 ends just before it, one of 68 just after it.
// Both are 2 away from 66, and nearest_size keeps the first of equals, so 64 is expected.
TEST_F(ConfigEdits, TheNearestSizeThatReplacesEveryTokenOfBothTemplates) {
  // At 66 "$UN1" is cut; 67 and up replace it, and below 64 too.
  put(kUploadsDownloads.ansi(), std::string(64, '.') + "$UN1\r\n");
  // A token at the very start is whole at 70, so this report adds no edit.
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
  // The first five characters are "....$", so this token is cut too.
  settings_.toppc_chunk_size = 5;
  // Shows that both reports do yield an edit without fixed fields; otherwise the empty result
  // below would prove nothing.
  ASSERT_EQ(edits().size(), 2u);
  settings_.fields = "FIXED";
  EXPECT_TRUE(edits().empty());
  EXPECT_TRUE(notes_.empty());
  // The PATH edit does not depend on the field rules and is still made.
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
  // At 70 all 44 characters fit one chunk, nothing is cut and no note would come. At 10 the third
  // token is cut, so sizes are searched; but a first chunk of 10 or more holds two equal tokens,
  // and only one of them is replaced.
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
  // The blank must go before the separator is added. The one-character string is needed because
  // adding a char to a literal would move its pointer.
  settings_.path = "C:" + std::string(1, separator()) + "mystic ";
  const std::vector<ConfigEdit> made = edits();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].key, ConfigKey::path);
  EXPECT_EQ(made[0].value, "C:" + std::string(1, separator()) + "mystic" + separator());
}

}  // namespace
}  // namespace quorvane
