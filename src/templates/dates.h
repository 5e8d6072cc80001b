// The date of a run as the screens write it: in one of the board's three date formats
// or as year, month and day.
#ifndef QUORVANE_TEMPLATES_DATES_H_
#define QUORVANE_TEMPLATES_DATES_H_

#include <optional>
#include <string>
#include <string_view>

#include "base/date.h"

namespace quorvane {

// The formats of DATES, in the order of their names in config.cfg's key table
// (kDatesValues).
enum class DateFormat {
  month_day_year,  // "MM/DD/YY", the default
  day_month_year,  // "DD/MM/YY"
  year_month_day,  // "YY/MM/DD"
  iso,             // "YYYY-MM-DD"
};

// The format that DATES names, compared ignoring the case of A-Z; nothing for any other
// text.
std::optional<DateFormat> date_format_named(std::string_view name);

// The date in the format, every field with leading zeros: "12/31/26", "2026-12-31".
std::string date_text(const Date& date, DateFormat format);

// The date of a run as the screens write it, in the format that DATES names (the
// default for any other text); empty when the clock could not tell it.
std::string run_date_text(const std::optional<Date>& today, std::string_view dates);

}  // namespace quorvane

#endif  // QUORVANE_TEMPLATES_DATES_H_
