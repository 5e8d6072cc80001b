// A-Z told and compared as the board does: only those letters fold, and a name that
// begins another comes before it.
#include "base/ascii.h"

#include "gtest/gtest.h"

namespace quorvane {
namespace {

int sign(int order) {
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

TEST(Ascii, ComparedIgnoringCase) {
  const struct {
    std::string_view a;
    std::string_view b;
    int order;  // -1, 0 or 1 as a comes before, with or after b
  } cases[] = {
      {"Ann", "Ann", 0},   {"ANN", "ann", 0},     {"Ann", "Anna", -1},
      {"Anna", "Ann", 1},  {"", "A", -1},         {"A", "", 1},
      {"", "", 0},         {"Ann", "Bob", -1},    {"bob", "ANN", 1},
      {"a_", "A[", 1},     {"Z", "_", 1},         {"\x84", "\x8e", -1},
      {"\xe9", "\xc9", 1}, {"Ann\x80", "ann", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sign(compare_ignoring_case(c.a, c.b)), c.order) << c.a << " " << c.b;
    EXPECT_EQ(same_ignoring_case(c.a, c.b), c.order == 0) << c.a << " " << c.b;
  }
}

TEST(Ascii, OnlyAToZFold) {
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    const bool upper = c >= 'A' && c <= 'Z';
    EXPECT_EQ(ascii_lower(ch), upper ? static_cast<char>(c + 32) : ch) << c;
    EXPECT_EQ(is_ascii_upper(ch), upper) << c;
    EXPECT_EQ(is_ascii_letter(ch), upper || (c >= 'a' && c <= 'z')) << c;
  }
}

}  // namespace
}  // namespace quorvane
