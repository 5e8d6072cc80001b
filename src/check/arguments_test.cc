// quorvane-check's reading of numbers and of the report a template's name tells.
#include "check/arguments.h"

#include "gtest/gtest.h"

namespace quorvane {
namespace {

// Checks the number reader, the matching of file names to reports, and the parser's handling of a
// repeated --report. All three are called directly with literal words, without a disk or console.
// The number cases stand on both sides of the 32-bit limits and of the ten-digit limit.
TEST(WholeNumber, TakesDecimalNumbersWithin32Bits) {
  const struct {
    std::string text;
    std::optional<int32_t> number;
  } cases[] = {
      {"0", 0},
      {"9", 9},
      {"19", 19},
      {"90", 90},
      {"-4", -4},
      {"+7", 7},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", {}},
      {"12345678901", {}},
      {"", {}},
      {"-", {}},
      {"ten", {}},
      {"1e3", {}},
      {" 5", {}},
      {"5 ", {}},
  };
  // The text is added to the message because one EXPECT serves the whole table and could not
  // otherwise tell which row failed.
  for (const auto& c : cases) EXPECT_EQ(whole_number(c.text), c.number) << c.text;
}

TEST(ReportNamedBy, TheTemplatesNameInAnyCase) {
  EXPECT_EQ(report_named_by("topud.ans"), &kUploadsDownloads);
  EXPECT_EQ(report_named_by("MY-TOPPC-2.ANS"), &kCallsPosts);
  EXPECT_EQ(report_named_by("art/new_TopUd.ans"), &kUploadsDownloads);
  // "art" is no report's stem, so there is nothing to match.
  EXPECT_EQ(report_named_by("art.ans"), nullptr);
  // Only the file's own name counts.
  EXPECT_EQ(report_named_by("topud/art.ans"), nullptr);
  EXPECT_EQ(report_named_by("toppc\\art.ans"), nullptr);
}

TEST(ParseArguments, TheLastReportGivenMustBeOneToo) {
  EXPECT_EQ(parse_arguments({"--report", "2"})->report, &kCallsPosts);
  // Each of the first two lists starts with a good --report, so they fail only if the later one
  // clears it: once with an unknown number, once with no value at all.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"--report", "1", "--report", "3"},
        std::vector<std::string>{"--report", "2", "--report"},
        std::vector<std::string>{"--report", "0"}}) {
    const Result<Options> parsed = parse_arguments(words);
    // ASSERT rather than EXPECT, because the next line reads error(), which needs a failed result.
    ASSERT_FALSE(parsed.ok()) << words.size();
    EXPECT_EQ(parsed.error().message(), "--report needs 1 or 2");
  }
}

}  // namespace
}  // namespace quorvane
