// Who is a user of the rankings: the level, the board's deleted flag, a name, and the
// sysop's exclusions.
#include "users/eligibility.h"

#include "gtest/gtest.h"
#include "testing/user_file_writer.h"

namespace quorvane {
namespace {

UserRecord converted(const UserFields& fields) {
  UserRecord record = make_user_record(fields);
  convert_name(record);
  return record;
}

TEST(LeftOutBecause, TheBoardsFlagsLevelAndName) {
  const struct {
    UserFields user;
    LeftOut reason;
  } cases[] = {
      {{.name = "Ann"}, LeftOut::no},
      // Deleted, also when it is never to be deleted for good.
      {{.flags = 0x04, .name = "Ann"}, LeftOut::deleted},
      {{.flags = 0x0C, .name = "Ann"}, LeftOut::deleted},
      {{.flags = 0xFF, .name = "Ann"}, LeftOut::deleted},
      // Locked out, no ratio, never delete, off the last callers: still ranked.
      {{.flags = 0x01, .name = "Ann"}, LeftOut::no},
      {{.flags = 0x02, .name = "Ann"}, LeftOut::no},
      {{.flags = 0x08, .name = "Ann"}, LeftOut::no},
      {{.flags = 0x10, .name = "Ann"}, LeftOut::no},
      {{.flags = 0xFB, .name = "Ann"}, LeftOut::no},
      // The level comes first.
      {{.flags = 0x04, .name = "Sysop", .level = 255}, LeftOut::level},
      {{.name = "Ann", .level = 199}, LeftOut::no},
      {{.name = "Ann", .level = 200}, LeftOut::level},
      {{.name = "Ann", .level = -1}, LeftOut::no},
      // No name: a length of 0 or a negative one, or a NUL as the first character.
      {{.name = "Ann", .name_length = 0}, LeftOut::no_name},
      {{.name = "Ann", .name_length = 200}, LeftOut::no_name},
      {{.name = std::string("\0nn", 3)}, LeftOut::no_name},
      {{.name = ""}, LeftOut::no_name},
      {{.name = " "}, LeftOut::no},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(left_out_because(converted(c.user), ExcludedNames()), c.reason)
        << c.user.name << " flags " << int{c.user.flags} << " level " << c.user.level;
  }
  // A record of nothing but zeros, as a board's blank slot holds.
  UserRecord blank;
  EXPECT_EQ(left_out_because(blank, ExcludedNames()), LeftOut::no_name);
}

// Names the same but for the case of A-Z hash alike; names a letter apart do not.
TEST(LeftOutBecause, ExcludedNamesHashByTheirFoldedLetters) {
  const ExcludedNames::FoldedHash hash;
  EXPECT_EQ(hash("Guest1"), hash("gUEST1"));
  EXPECT_EQ(hash(""), hash(""));
  const std::string_view others[] = {"Guest1",  "Guest2",    "Guest",
                                     "Guest11", "Guets1",    "1Guest",
                                     "",        "sysop\xc4", "sysop\xe4"};
  for (std::string_view a : others)
    for (std::string_view b : others)
      if (a != b) {
        EXPECT_NE(hash(a), hash(b)) << a << " " << b;
      }
}

TEST(LeftOutBecause, ExcludedNamesMatchWholeAndIgnoreTheCaseOfAToZ) {
  const std::vector<std::string> excluded = {"Guest", "Test Account", "SYSOP\xc4"};
  const struct {
    std::string name;
    int by;  // the excluded name that matches, -1 for none
  } cases[] = {
      {"Guest", 0},
      {"guest", 0},
      {"GUEST", 0},
      {"gUeSt", 0},
      {"Guests", -1},
      {"Guest ", -1},
      {" Guest", -1},
      {"Gues", -1},
      {"test account", 1},
      {"TestAccount", -1},
      // Only A-Z: the CP437 letters of other cases are other letters.
      {"sysop\xc4", 2},
      {"sysop\xe4", -1},
  };
  const ExcludedNames names(excluded);
  for (const auto& c : cases) {
    EXPECT_EQ(names.index_of(c.name), c.by) << c.name;
    EXPECT_EQ(left_out_because(converted({.name = c.name}), names),
              c.by >= 0 ? LeftOut::excluded : LeftOut::no)
        << c.name;
  }
  // The first of two names that are the same but for case is the one that counts.
  EXPECT_EQ(ExcludedNames({"Bob", "Guest", "GUEST"}).index_of("guest"), 1);
  EXPECT_EQ(ExcludedNames().index_of("Guest"), -1);
  // The name as the screen would show it: its first 30 characters.
  const std::string long_name = "A very long name of a test user, cut";
  EXPECT_EQ(left_out_because(converted({.name = long_name, .name_length = 36}),
                             ExcludedNames({long_name.substr(0, 30)})),
            LeftOut::excluded);
  EXPECT_EQ(left_out_because(converted({.name = long_name, .name_length = 36}),
                             ExcludedNames({long_name})),
            LeftOut::no);
}

}  // namespace
}  // namespace quorvane
