// How one counter's difference from its baseline is taken.
#include "history/counters.h"

namespace quorvane {

// A difference leaves the baseline as it was and only a reset moves it, which is how none_reset
// recognises one.
CounterStep step_counter(Counter counter, int32_t baseline, int32_t now) {
  if (counter == Counter::downloads) {
    // From 32767 to -32768 the subtraction gives 1, so the wrap counts as one.
    const uint16_t difference = static_cast<uint16_t>(static_cast<uint16_t>(now) -
                                                      static_cast<uint16_t>(baseline));
    if (difference > 32767) return {0, now};
    return {difference, baseline};
  }
  if (now < baseline) return {0, now};
  // Widened first, since two int32_t values can differ by more than the type holds.
  return {int64_t{now} - baseline, baseline};
}

bool none_reset(const Counters& baseline, const Counters& now) {
  for (std::size_t i = 0; i < kCounterCount; ++i) {
    const CounterStep step = step_counter(static_cast<Counter>(i), baseline[i], now[i]);
    if (step.baseline != baseline[i]) return false;
  }
  return true;
}

}  // namespace quorvane
