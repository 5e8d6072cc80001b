// The six counters of a user that the period lists follow, and how one counter's
// difference from its baseline is taken.
#ifndef QUORVANE_HISTORY_COUNTERS_H_
#define QUORVANE_HISTORY_COUNTERS_H_

#include <array>
#include <cstddef>
#include <cstdint>

namespace quorvane {

enum class Counter : uint8_t { uploads, upload_k, downloads, download_k, calls, posts };
constexpr std::size_t kCounterCount = 6;

constexpr std::size_t counter_index(Counter counter) {
  return static_cast<std::size_t>(counter);
}

// A user's counters as users.dat holds them (downloads widened from 16 bits with its
// sign), in the order of Counter.
using Counters = std::array<int32_t, kCounterCount>;
// What happened in a period, counter by counter: never negative.
using PeriodCounts = std::array<int64_t, kCounterCount>;

// One counter at this run, against its baseline.
struct CounterStep {
  int64_t difference = 0;  // what the period counts; 0 where the counter was reset
  int32_t baseline = 0;    // the baseline from this run on
};

// A counter below its baseline has been reset by the sysop: the current value becomes
// its baseline and the period counts nothing of it at this run. Downloads are a 16-bit
// counter: its difference is taken modulo 65,536, so that a wrap loses nothing, and a
// difference above 32,767 is a reset.
CounterStep step_counter(Counter counter, int32_t baseline, int32_t now);

// True when no counter of `now` is reset against `baseline`.
bool none_reset(const Counters& baseline, const Counters& now);

}  // namespace quorvane

#endif  // QUORVANE_HISTORY_COUNTERS_H_
