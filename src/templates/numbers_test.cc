// Counts and kilobytes as the screens write them: plain, grouped by three, and sized in
// KB, MB, GB and TB at each unit's edges.
#include "templates/numbers.h"

#include <limits>

#include "gtest/gtest.h"

namespace quorvane {
namespace {

// Checks count_text and kilobytes_text against tables of exact texts, and the two functions that
// read the name of a style. A row gives one number with its text ungrouped and grouped, and a loop
// runs it through the styles that its table covers. Both tables go down to 0 and below, where the
// text is empty, and up to the largest 64-bit number. A failure in a loop prints the number, which
// tells the row.
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
// Counted in kilobytes, the unit that kilobytes_text takes, so kKB is 1 and kTB is 2^30.
constexpr int64_t kKB = 1, kMB = 1024 * kKB, kGB = 1024 * kMB, kTB = 1024 * kGB;

struct NumberCase {
  int64_t number;
  const char* plain;
  const char* grouped;
};

TEST(CountText, DigitsGroupedByThreeFromOneToTenDigitsAndPast32Bits) {
  const NumberCase cases[] = {
      {1, "1", "1"},
      {12, "12", "12"},
      {123, "123", "123"},
      {1234, "1234", "1,234"},
      {41230, "41230", "41,230"},
      {123456, "123456", "123,456"},
      {1234567, "1234567", "1,234,567"},
      {12345678, "12345678", "12,345,678"},
      {123456789, "123456789", "123,456,789"},
      {1000000000, "1000000000", "1,000,000,000"},
      {2147483647, "2147483647", "2,147,483,647"},
      {4294967296, "4294967296", "4,294,967,296"},
      {kMax64, "9223372036854775807", "9,223,372,036,854,775,807"},
      // What prints as nothing today still does.
      {0, "", ""},
      {-1, "", ""},
      {-1234, "", ""},
      {std::numeric_limits<int64_t>::min(), "", ""},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(count_text(c.number, {}), c.plain) << c.number;
    EXPECT_EQ(count_text(c.number, {.grouped = true}), c.grouped) << c.number;
    // A count is never sized; kilobytes unsized are a count.
    EXPECT_EQ(count_text(c.number, {.sized = true}), c.plain) << c.number;
    EXPECT_EQ(kilobytes_text(c.number, {}), c.plain) << c.number;
    EXPECT_EQ(kilobytes_text(c.number, {.grouped = true}), c.grouped) << c.number;
  }
}

TEST(KilobytesText, SizedInTheLargestUnitAtItsEdges) {
  // Many rows stand in pairs on both sides of a change in the text, such as 1023 and 1024. kMax64
  // is 8589934591 whole TB and a rest one kilobyte short of another, so it rounds up; multiplying
  // the kilobytes themselves by 10 would overflow there.
  const NumberCase cases[] = {
      {1, "1 KB", "1 KB"},
      {999, "999 KB", "999 KB"},
      {1023, "1023 KB", "1,023 KB"},
      {1024, "1.0 MB", "1.0 MB"},
      {1075, "1.0 MB", "1.0 MB"},     // 1.0498
      {1076, "1.1 MB", "1.1 MB"},     // 1.0508
      {1280, "1.3 MB", "1.3 MB"},     // 1.25 exactly: half up
      {39117, "38.2 MB", "38.2 MB"},  // 38.2002
      {102348, "99.9 MB", "99.9 MB"},
      {102349, "100 MB", "100 MB"},  // 99.9502 rounds to 100.0: no decimal
      {102399, "100 MB", "100 MB"},
      {102400, "100 MB", "100 MB"},
      {102911, "100 MB", "100 MB"},  // 100.499
      {102912, "101 MB", "101 MB"},  // 100.5: half up
      {512 * kMB, "512 MB", "512 MB"},
      {1023 * kMB, "1023 MB", "1,023 MB"},
      {1023 * kMB + 511, "1023 MB", "1,023 MB"},  // 1023.499
      {1023 * kMB + 512, "1.0 GB", "1.0 GB"},     // 1023.5 rounds to 1,024
      {kGB - 1, "1.0 GB", "1.0 GB"},
      {kGB, "1.0 GB", "1.0 GB"},
      {1468006, "1.4 GB", "1.4 GB"},
      {100 * kGB - 1, "100 GB", "100 GB"},
      {1023 * kGB + 512 * kMB, "1.0 TB", "1.0 TB"},
      {kTB, "1.0 TB", "1.0 TB"},
      {1024 * kTB, "1024 TB", "1,024 TB"},  // no unit beyond
      {5000 * kTB, "5000 TB", "5,000 TB"},
      {kMax64, "8589934592 TB", "8,589,934,592 TB"},
      {0, "", ""},
      {-1, "", ""},
      {-2048, "", ""},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(kilobytes_text(c.number, {.sized = true}), c.plain) << c.number;
    // Grouping shows only from four digits on, as in "1,023 KB"; the form with a decimal stays
    // below 100 and needs no comma.
    EXPECT_EQ(kilobytes_text(c.number, {.grouped = true, .sized = true}), c.grouped)
        << c.number;
  }
}

TEST(NumberStyle, NamedIgnoringTheCaseOfAToZ) {
  EXPECT_TRUE(groups_numbers("grouped"));
  EXPECT_TRUE(groups_numbers("GROUPED"));
  // The whole text must match: a trailing blank is not trimmed, and "automatic" below is not taken
  // for "auto".
  EXPECT_FALSE(groups_numbers("grouped "));
  EXPECT_FALSE(groups_numbers(""));
  EXPECT_TRUE(sizes_in_units("Auto"));
  EXPECT_FALSE(sizes_in_units("automatic"));
}

}  // namespace
}  // namespace quorvane
