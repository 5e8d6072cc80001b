// A test helper, never shipped: prints the day that the program's clock gives and the
// platform's own local and universal time, so that the end-to-end tests see the clock
// they set for a run (under Wine as well).
#include <cstdio>
#include <utility>

#include "platform/clock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

namespace {

struct Moment {
  int year, month, day, hour, minute, second;
};

void print(const char* what, const Moment& m) {
  std::printf("%s %04d-%02d-%02d %02d:%02d:%02d\n", what, m.year, m.month, m.day, m.hour,
              m.minute, m.second);
}

}  // namespace

int main() {
  const std::optional<quorvane::Date> today = quorvane::LocalClock().today();
  if (today)
    std::printf("today %04d-%02d-%02d\n", today->year, today->month, today->day);
  else
    std::printf("today unknown\n");
#ifdef _WIN32
  SYSTEMTIME local{}, universal{};
  GetLocalTime(&local);
  GetSystemTime(&universal);
  for (const auto& [what, t] :
       {std::pair{"local", local}, std::pair{"universal", universal}})
    print(what, {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond});
#else
  const time_t now = time(nullptr);
  tm local{}, universal{};
  localtime_r(&now, &local);
  gmtime_r(&now, &universal);
  for (const auto& [what, t] :
       {std::pair{"local", local}, std::pair{"universal", universal}})
    print(what,
          {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec});
#endif
  return 0;
}
