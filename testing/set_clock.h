// A clock that the tests set to any day, or to no day at all.
#ifndef QUORVANE_TESTING_SET_CLOCK_H_
#define QUORVANE_TESTING_SET_CLOCK_H_

#include <optional>

#include "platform/clock.h"

namespace quorvane {

class SetClock final : public Clock {
 public:
  explicit SetClock(std::optional<Date> date) : date_(date) {}
  void set(std::optional<Date> date) { date_ = date; }
  std::optional<Date> today() const override { return date_; }

 private:
  std::optional<Date> date_;
};

}  // namespace quorvane

#endif  // QUORVANE_TESTING_SET_CLOCK_H_
