// Today's local date on POSIX: the system's time, in the local time zone.
#include <time.h>

#include "platform/clock.h"

namespace quorvane {

std::optional<Date> LocalClock::today() const {
  const time_t now = time(nullptr);
  if (now == static_cast<time_t>(-1)) return std::nullopt;
  tm local{};
  if (localtime_r(&now, &local) == nullptr) return std::nullopt;
  const Date today{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  if (today.year < kFirstYear || today.year > kLastYear) return std::nullopt;
  return today;
}

}  // namespace quorvane
