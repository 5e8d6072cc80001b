// Asking the system again, for about a second, for what another program holds up.
#ifndef QUORVANE_PLATFORM_HELD_UP_H_
#define QUORVANE_PLATFORM_HELD_UP_H_

namespace quorvane {

// A board's other nodes hold users.dat's records and the screens only for a moment: a
// caller's read of a record, a bulletin shown. How long a run waits for them.
constexpr int kHeldUpAttempts = 10;
constexpr int kHeldUpWaitMilliseconds = 100;

// Calls `once` until it gives something other than `held_up`, at most kHeldUpAttempts
// times, calling `wait` between two tries; gives what the last try gave, so `held_up`
// when another program held it up all along.
template <typename Outcome, typename Once, typename Wait>
Outcome ask_while_held_up(Outcome held_up, Once once, Wait wait) {
  Outcome outcome = once();
  for (int attempt = 1; outcome == held_up && attempt < kHeldUpAttempts; ++attempt) {
    wait();
    outcome = once();
  }
  return outcome;
}

}  // namespace quorvane

#endif  // QUORVANE_PLATFORM_HELD_UP_H_
