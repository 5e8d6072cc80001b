// Writing a run's date in the formats of DATES.
#include "templates/dates.h"

#include "settings/config.h"

namespace quorvane {

namespace {

// The number's last `width` decimal digits, with leading zeros.
std::string padded(int number, int width) {
  std::string text(static_cast<std::size_t>(width), '0');
  // Digits are filled in from the right, so whatever exceeds the width is dropped at the front:
  // 2105 at width 2 gives "05", and 987 at width 4 gives "0987".
  for (int i = width - 1; i >= 0; --i, number /= 10)
    text[static_cast<std::size_t>(i)] = static_cast<char>('0' + number % 10);
  return text;
}

}  // namespace

std::optional<DateFormat> date_format_named(std::string_view name) {
  const std::optional<std::size_t> known =
      known_value(*key_entry(ConfigKey::dates), name);
  if (!known) return std::nullopt;
  // The table index is the enumerator's value, so reordering the names or the enumerators alone
  // would silently pick another format.
  return static_cast<DateFormat>(*known);
}

std::string run_date_text(const std::optional<Date>& today, std::string_view dates) {
  if (!today) return "";
  return date_text(*today, date_format_named(dates).value_or(DateFormat::month_day_year));
}

std::string date_text(const Date& date, DateFormat format) {
  const std::string year = padded(date.year, 2);
  const std::string month = padded(date.month, 2);
  const std::string day = padded(date.day, 2);
  switch (format) {
    case DateFormat::month_day_year:
      return month + "/" + day + "/" + year;
    case DateFormat::day_month_year:
      return day + "/" + month + "/" + year;
    case DateFormat::year_month_day:
      return year + "/" + month + "/" + day;
    case DateFormat::iso:
      // The year is padded afresh from the date, since the two-digit text above has already lost
      // the century.
      return padded(date.year, 4) + "-" + month + "-" + day;
  }
  // Reached only by a value outside the four enumerators.
  return {};
}

}  // namespace quorvane
