// A run's date in each format of DATES, and the formats' names.
#include "templates/dates.h"

#include "gtest/gtest.h"

namespace quorvane {
namespace {

// The dates are chosen to tell mistakes apart: day 31 can't pass for a month, 2027-01-02 needs
// zeros in both fields, 2000 must give "00" and not an empty year, 2105 loses its century except
// in the ISO form, and 987 needs a zero to reach four digits.
TEST(DateText, EachFormatWithLeadingZeros) {
  struct {
    Date date;
    const char* month_day_year;
    const char* day_month_year;
    const char* year_month_day;
    const char* iso;
  } cases[] = {
      {{2026, 12, 31}, "12/31/26", "31/12/26", "26/12/31", "2026-12-31"},
      {{2027, 1, 2}, "01/02/27", "02/01/27", "27/01/02", "2027-01-02"},
      {{2000, 2, 29}, "02/29/00", "29/02/00", "00/02/29", "2000-02-29"},
      {{1999, 10, 9}, "10/09/99", "09/10/99", "99/10/09", "1999-10-09"},
      {{2105, 7, 15}, "07/15/05", "15/07/05", "05/07/15", "2105-07-15"},
      {{987, 3, 4}, "03/04/87", "04/03/87", "87/03/04", "0987-03-04"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(date_text(c.date, DateFormat::month_day_year), c.month_day_year);
    EXPECT_EQ(date_text(c.date, DateFormat::day_month_year), c.day_month_year);
    EXPECT_EQ(date_text(c.date, DateFormat::year_month_day), c.year_month_day);
    EXPECT_EQ(date_text(c.date, DateFormat::iso), c.iso);
  }
}

TEST(DateFormat, NamedIgnoringTheCaseOfAToZ) {
  // An optional equals an enumerator only when it holds one, so these lines also check that the
  // name was found.
  EXPECT_EQ(date_format_named("MM/DD/YY"), DateFormat::month_day_year);
  EXPECT_EQ(date_format_named("dd/mm/yy"), DateFormat::day_month_year);
  EXPECT_EQ(date_format_named("Yy/Mm/Dd"), DateFormat::year_month_day);
  EXPECT_EQ(date_format_named("yyyy-mm-dd"), DateFormat::iso);
  // Near misses must give nothing, a leading blank included; the fallback to the default format
  // belongs to run_date_text.
  for (const char* other : {"", "MM/DD/YYYY", "MM-DD-YY", " MM/DD/YY", "YYYY/MM/DD"})
    EXPECT_EQ(date_format_named(other), std::nullopt) << other;
}

}  // namespace
}  // namespace quorvane
