// A day of the calendar as the machine's local clock names it: year, month and day.
#ifndef QUORVANE_BASE_DATE_H_
#define QUORVANE_BASE_DATE_H_

#include <compare>
#include <cstdint>

namespace quorvane {

// The years a date may have: those the clocks of both platforms can name.
constexpr int32_t kFirstYear = 1601;
constexpr int32_t kLastYear = 9999;

struct Date {
  int32_t year = 0;
  int32_t month = 0;  // 1 to 12
  int32_t day = 0;    // 1 to the month's last day

  friend constexpr auto operator<=>(const Date&, const Date&) = default;
};

}  // namespace quorvane

#endif  // QUORVANE_BASE_DATE_H_
