// Today's date by the machine's local clock, behind one small interface so that the
// period lists can be tested on any day.
#ifndef QUORVANE_PLATFORM_CLOCK_H_
#define QUORVANE_PLATFORM_CLOCK_H_

#include <optional>

#include "base/date.h"

namespace quorvane {

class Clock {
 public:
  virtual ~Clock() = default;
  // Today's local date; nothing when the clock cannot tell it, or tells a year outside
  // kFirstYear to kLastYear.
  virtual std::optional<Date> today() const = 0;
};

// The machine's own clock in its local time (time zone and summer time as the system
// has them).
class LocalClock final : public Clock {
 public:
  std::optional<Date> today() const override;
};

}  // namespace quorvane

#endif  // QUORVANE_PLATFORM_CLOCK_H_
