// Today's local date on Windows, as the system's clock and time zone give it.
#include <windows.h>

#include "platform/clock.h"

namespace quorvane {

std::optional<Date> LocalClock::today() const {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  if (local.wYear < kFirstYear || local.wYear > kLastYear) return std::nullopt;
  return Date{local.wYear, local.wMonth, local.wDay};
}

}  // namespace quorvane
