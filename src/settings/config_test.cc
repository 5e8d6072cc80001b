// How each line of config.cfg changes the settings.
#include "settings/config.h"

#include <limits>

#include "base/ascii.h"
#include "gtest/gtest.h"
#include "settings/messages.h"
#include "testing/memory_disk.h"

namespace quorvane {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

struct LineCase {
  std::string line;
  std::string path;  // what the settings hold afterwards, starting from "start", 1, 2
  int32_t topud;
  int32_t toppc;
};

TEST(ParseConfigLine, AppliesEachLineAsTheRulesSay) {
  const LineCase cases[] = {
      {"", "start", 1, 2},
      {"   ", "start", 1, 2},
      {"just some text", "start", 1, 2},
      {R"(Set PATH "C:\bbs\")", R"(C:\bbs\)", 1, 2},
      {R"(Set TOPUD "66")", "start", 66, 2},
      {R"(Set TOPPC "70")", "start", 1, 70},
      // A '#' anywhere makes the line a comment.
      {R"(# Set PATH "C:\bbs\")", "start", 1, 2},
      {R"(Set PATH "C:\bbs\" # main board)", "start", 1, 2},
      {R"(Set TOPUD "6#6")", "start", 1, 2},
      // The key may stand anywhere, with anything between it and the value.
      {R"(   Set PATH = "D:\m\")", R"(D:\m\)", 1, 2},
      {R"(xx Set TOPUD="42")", "start", 42, 2},
      // Exact case, exactly one blank after "Set".
      {R"(set path "x\")", "start", 1, 2},
      {R"(SET TOPUD "5")", "start", 1, 2},
      {R"(Set  PATH "x\")", "start", 1, 2},
      // Keys are tried in a fixed order; the value is cut from the start of the line.
      {R"(Set PATH "a\" Set TOPUD "5")", R"(a\)", 1, 2},
      {R"(Set TOPUD "5" Set PATH "a\")", "5", 1, 2},
      {R"(Set TOPPC "9" Set TOPUD "5")", "start", 9, 2},
      {R"("7" Set TOPPC)", "start", 1, 7},
      // Without quotes the whole line is the value; with one quote, the rest of it.
      {R"(Set PATH no quotes)", "Set PATH no quotes", 1, 2},
      {R"(Set TOPUD 77)", "start", 0, 2},
      {R"(  42 Set TOPUD)", "start", 42, 2},
      {R"(Set PATH "C:\open)", R"(C:\open)", 1, 2},
      {R"(Set TOPPC " 33 and more)", "start", 1, 33},
      // Empty quotes, blanks and backslashes kept as they are.
      {R"(Set PATH "")", "", 1, 2},
      {R"(Set TOPUD "")", "start", 0, 2},
      {R"(Set PATH " my board \ ")", R"( my board \ )", 1, 2},
      {R"(Set PATH "C:\mystic")", R"(C:\mystic)", 1, 2},
      // Sizes convert as atoi does, unchecked, held within 32 bits.
      {"Set TOPUD \" \t 12abc\"", "start", 12, 2},
      {"Set TOPUD \"\v12\"", "start", 12, 2},
      {"Set TOPUD \"\f\r\n-12\"", "start", -12, 2},
      {R"(Set TOPUD "abc12")", "start", 0, 2},
      {R"(Set TOPUD "-5")", "start", -5, 2},
      {R"(Set TOPUD "+7")", "start", 7, 2},
      {R"(Set TOPUD "- 7")", "start", 0, 2},
      {R"(Set TOPUD "0")", "start", 0, 2},
      {R"(Set TOPUD "1000")", "start", 1000, 2},
      {R"(Set TOPUD "007")", "start", 7, 2},
      {R"(Set TOPUD "2147483647")", "start", kMax, 2},
      {R"(Set TOPUD "2147483648")", "start", kMax, 2},
      {R"(Set TOPPC "99999999999999999999999")", "start", 1, kMax},
      {R"(Set TOPUD "-2147483648")", "start", kMin, 2},
      {R"(Set TOPUD "-2147483649")", "start", kMin, 2},
      {R"(Set TOPPC "-99999999999999999999999")", "start", 1, kMin},
  };
  for (const LineCase& c : cases) {
    Settings settings{"start", 1, 2, {}};
    parse_config_line(c.line, settings);
    EXPECT_EQ(settings.path, c.path) << c.line;
    EXPECT_EQ(settings.topud_chunk_size, c.topud) << c.line;
    EXPECT_EQ(settings.toppc_chunk_size, c.toppc) << c.line;
  }
}

TEST(ParseConfigLine, TheLaterLineDecides) {
  Settings settings;
  for (const char* line :
       {R"(Set TOPUD "10")", R"(Set TOPUD "20")", R"(Set PATH "a\")", R"(Set PATH "")"}) {
    parse_config_line(line, settings);
  }
  EXPECT_EQ(settings.topud_chunk_size, 20);
  EXPECT_EQ(settings.path, "");
}

TEST(ParseConfigLine, ExcludesNamesInQuotes) {
  const struct {
    std::string line;
    std::vector<std::string> excluded;
    std::string path = "start";
  } cases[] = {
      {R"(Set EXCLUDE "Guest")", {"Guest"}},
      {R"(  Set EXCLUDE = "Test User" and more)", {"Test User"}},
      // Not trimmed, and cut by the quote rules of every key.
      {R"(Set EXCLUDE "Guest ")", {"Guest "}},
      {R"(Set EXCLUDE " Guest)", {" Guest"}},
      // Without a quote, or with nothing between them, nobody.
      {R"(Set EXCLUDE Guest)", {}},
      {R"(Set EXCLUDE "")", {}},
      {R"(Set EXCLUDE ")", {}},
      // A remark, as for every key: a name with '#' cannot be excluded.
      {R"(Set EXCLUDE "Guest" # the guest account)", {}},
      {R"(Set EXCLUDE "#1 Fan")", {}},
      // Exact case, one blank after Set.
      {R"(Set Exclude "Guest")", {}},
      {R"(Set  EXCLUDE "Guest")", {}},
      // A line with one of the other keys is read as that key.
      {R"(Set EXCLUDE "Guest" Set PATH "x")", {}, "Guest"},
      {R"(Set PATH "a\" Set EXCLUDE "Guest")", {}, R"(a\)"},
  };
  for (const auto& c : cases) {
    Settings settings{"start", 1, 2, {}};
    parse_config_line(c.line, settings);
    EXPECT_EQ(settings.excluded_names, c.excluded) << c.line;
    EXPECT_EQ(settings.path, c.path) << c.line;
  }
  Settings settings;
  parse_config_text(
      "Set EXCLUDE \"Guest\"\nSet TOPUD \"9\"\nSet EXCLUDE \"guest\"\n"
      "Set EXCLUDE \"Sysop's Test\"",
      settings);
  EXPECT_EQ(settings.excluded_names,
            (std::vector<std::string>{"Guest", "guest", "Sysop's Test"}));
}

TEST(ParseConfigLine, ReadsFieldsAndVacantAfterTheOtherKeys) {
  const struct {
    std::string line;
    std::string fields;
    std::string vacant;
    std::string path = "start";
  } cases[] = {
      {R"(Set FIELDS "fixed")", "fixed", "old"},
      {R"(Set VACANT "-- vacant --")", "old", "-- vacant --"},
      // As written: the case of "fixed" is the reader's business, and nothing is
      // trimmed.
      {R"(  Set FIELDS = "FIXED " and more)", "FIXED ", "old"},
      {R"(Set VACANT "  (nobody)  ")", "old", "  (nobody)  "},
      // Empty quotes give the empty value; one quote the rest of the line; without a
      // quote the line changes nothing.
      {R"(Set FIELDS "")", "", "old"},
      {R"(Set VACANT "")", "old", ""},
      {R"(Set VACANT "open to the end)", "old", "open to the end"},
      {R"(Set FIELDS fixed)", "old", "old"},
      {R"(Set VACANT nobody)", "old", "old"},
      // A remark, exact case, one blank after Set.
      {R"(Set FIELDS "fixed" # aligned)", "old", "old"},
      {R"(Set VACANT "#1 seat")", "old", "old"},
      {R"(Set Fields "fixed")", "old", "old"},
      {R"(Set  VACANT "x")", "old", "old"},
      // The earlier keys are tried first, FIELDS before VACANT; the value is cut from
      // the start of the line.
      {R"(Set PATH "a\" Set FIELDS "fixed")", "old", "old", R"(a\)"},
      {R"(Set FIELDS "fixed" Set TOPUD "5")", "old", "old"},
      {R"(Set VACANT "x" Set FIELDS "fixed")", "x", "old"},
      {R"(Set FIELDS "fixed" Set VACANT "x")", "fixed", "old"},
  };
  for (const auto& c : cases) {
    Settings settings;
    settings.path = "start";
    settings.fields = settings.vacant = "old";
    parse_config_line(c.line, settings);
    EXPECT_EQ(settings.fields, c.fields) << c.line;
    EXPECT_EQ(settings.vacant, c.vacant) << c.line;
    EXPECT_EQ(settings.path, c.path) << c.line;
  }
  // The last line with a quote decides, also when its value is empty.
  Settings settings;
  parse_config_text(
      "Set FIELDS \"fixed\"\nSet VACANT \"-\"\nSet FIELDS \"\"\nSet VACANT none",
      settings);
  EXPECT_EQ(settings.fields, "");
  EXPECT_EQ(settings.vacant, "-");
}

// Every key of the table is found and cut by its rule, and its value goes to its own
// setting: a key added to the table is read so without more.
TEST(ParseConfigLine, EveryKeyByItsRule) {
  // What a setting holds, as text, whatever its type.
  auto held = [](const Settings& settings, const ConfigKeyText& key) {
    switch (key.rule) {
      case ValueRule::path:
      case ValueRule::text:
        return settings.*key.text_value;
      case ValueRule::chunk_size:
        return std::to_string(settings.*key.number_value);
      case ValueRule::names: {
        std::string names;
        for (const std::string& name : settings.*key.names_value) names += name + ";";
        return names;
      }
      case ValueRule::bulletins: {
        std::string names;
        for (const AddedBulletin& bulletin : settings.bulletins)
          if (bulletin.kind == key.bulletin_kind) names += bulletin.name + ";";
        return names;
      }
    }
    return std::string();
  };
  for (const ConfigKeyText& key : kConfigKeys) {
    SCOPED_TRACE(key.text);
    const std::string name(key.text);
    const Settings start;
    const std::string untouched = held(start, key);
    const bool whole_line =
        key.rule == ValueRule::path || key.rule == ValueRule::chunk_size;
    const struct {
      std::string line;
      ConfigKey read_as;
      std::string value;  // as `held` shows it afterwards
    } cases[] = {
        {name + " \"7\"", key.key, key.many() ? "7;" : "7"},
        {"  " + name + " = \"12 \" and more", key.key,
         key.many()                          ? "12 ;"
         : key.rule == ValueRule::chunk_size ? "12"
                                             : "12 "},
        {name + " \"7\" # mine", ConfigKey::none, untouched},
        {lower_case_ascii(name) + " \"7\"", ConfigKey::none, untouched},
        {"Set  " + std::string(key.name()) + " \"7\"", ConfigKey::none, untouched},
        // Without quotes, the whole line or nothing; for a bulletin, one without a
        // name, which the run stops on.
        {"9 " + name, key.key,
         key.rule == ValueRule::bulletins    ? ";"
         : !whole_line                       ? untouched
         : key.rule == ValueRule::chunk_size ? "9"
                                             : "9 " + name},
    };
    for (const auto& c : cases) {
      Settings settings;
      EXPECT_EQ(parse_config_line(c.line, settings), c.read_as) << c.line;
      EXPECT_EQ(held(settings, key), c.value) << c.line;
      EXPECT_EQ(key_of_line(c.line) == nullptr, c.read_as == ConfigKey::none) << c.line;
    }
    EXPECT_EQ(key_text(key.key), key.text);
    EXPECT_EQ(key_entry(key.key), &key);
  }
  EXPECT_EQ(key_entry(ConfigKey::none), nullptr);
}

TEST(ParseConfigText, ANulByteEndsItsLine) {
  using namespace std::string_literals;
  const struct {
    std::string text;
    std::string path;
  } cases[] = {
      // The closing quote is never seen: the rest of the line is dropped.
      {"Set PATH \"../board/data/users.dat\0x/\"\r\nSet TOPUD \"5\""s,
       "../board/data/users.dat"},
      // A '#' behind the NUL makes no remark, and the NUL starts no new line.
      {"Set PATH \"b/\"\0# remark\0Set PATH \"c/\""s, "b/"},
      {"\0Set PATH \"b/\"\nSet PATH \"c/\""s, "c/"},
  };
  for (const auto& c : cases) {
    Settings settings;
    parse_config_text(c.text, settings);
    EXPECT_EQ(settings.path, c.path);
  }
  EXPECT_EQ(config_lines("a\0b\nc\0\nd"s),
            (std::vector<std::string_view>{"a", "c", "d"}));
}

TEST(ParseConfigText, AppliesEveryLineInOrder) {
  Settings settings;
  parse_config_text("Set TOPUD \"10\"\n\nSet TOPPC \"20\"\nSet TOPUD \"30\"", settings);
  EXPECT_EQ(settings.topud_chunk_size, 30) << "the last line, without a line end, counts";
  EXPECT_EQ(settings.toppc_chunk_size, 20);
}

TEST(DefaultConfig, IsWrittenNewAndReadsBackAsTheDefaultSettings) {
  MemoryDisk disk;
  EXPECT_FALSE(config_exists(disk));
  ASSERT_TRUE(write_default_config(disk).ok());
  EXPECT_TRUE(config_exists(disk));
  EXPECT_EQ(disk.files[config_file_name()].size(), 654u);
  const Result<Settings> settings = read_config(disk);
  ASSERT_TRUE(settings.ok());
  EXPECT_EQ(settings->path, "C:\\mystic\\");
  EXPECT_EQ(settings->topud_chunk_size, 66);
  EXPECT_EQ(settings->toppc_chunk_size, 70);
  EXPECT_TRUE(settings->excluded_names.empty());
  EXPECT_EQ(settings->fields, "");
  EXPECT_EQ(settings->vacant, "");
}

TEST(ConfigFile, FailuresGiveTheirMessages) {
  const std::string name = config_file_name();
  // There but not readable: not missing, and never written over.
  MemoryDisk unreadable;
  unreadable.unopenable.insert(name);
  EXPECT_TRUE(config_exists(unreadable));
  const Result<Settings> read = read_config(unreadable);
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.error().cause(), Cause::config_unreadable);
  EXPECT_EQ(read.error().message(), config_unreadable(name).message());
  Status written = write_default_config(unreadable);
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error().cause(), Cause::config_not_created);
  EXPECT_EQ(written.error().message(), config_not_created(name).message());
  // A full disk.
  MemoryDisk full;
  full.unwritable.insert(name);
  written = write_default_config(full);
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error().message(), config_not_created(name).message());
  EXPECT_FALSE(config_exists(full));
}

}  // namespace
}  // namespace quorvane
