// The period arithmetic in memory: a board's users followed into a baseline, what each
// did in the period, and the baseline that the period goes on with.
#include "history/period_counts.h"

#include <limits>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "history/counters.h"
#include "history/following.h"

namespace quorvane {
namespace {

// Checks the period arithmetic on small boards built in memory, mostly through one table of cases.
// Each case gives the users and counters kept from before and the records on the board now, then
// the users and baselines expected. The table's test follows the board into the kept users,
// measures the baselines, and visits the period's users with those same baselines, so a wrong
// match shows up in both results. Two further tests look at the records behind shared names and at
// the baselines of a period that starts now.
struct Kept {
  std::string name;
  uint32_t position;
  Counters counters;
};

// One board record at this run. The order in which a case lists its records is also the order of
// its expected baselines, whatever their positions: a record at position 7 can be the third entry.
struct Now {
  uint32_t position;
  std::string name;
  Counters counters;
  // False stands for a deleted, excluded or sysop record alike: it is still followed and keeps its
  // baseline, but is not visited.
  bool ranked = true;
};

// A visited user in a form that can be kept and compared. It owns its name, where PeriodUser has
// only a view of one.
struct Shown {
  std::string name;
  PeriodCounts counts;

  friend bool operator==(const Shown&, const Shown&) = default;
};

// Lets a failed comparison print names and counts in readable form.
std::ostream& operator<<(std::ostream& out, const Shown& shown) {
  out << shown.name << ":";
  for (int64_t count : shown.counts) out << " " << count;
  return out;
}

// Counters in their order: uploads, upload_k, downloads, download_k, calls, posts.
Counters c(int32_t uploads, int32_t upload_k, int32_t downloads, int32_t download_k,
           int32_t calls, int32_t posts) {
  return {uploads, upload_k, downloads, download_k, calls, posts};
}

// Takes the same order as the counters above but in 64 bits, since the difference of two 32-bit
// counters may not fit in 32.
PeriodCounts p(int64_t uploads, int64_t upload_k, int64_t downloads, int64_t download_k,
               int64_t calls, int64_t posts) {
  return {uploads, upload_k, downloads, download_k, calls, posts};
}

// From the lowest to the highest value is a growth of 4,294,967,295, more than an int32_t holds.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// One row of the table. `baselines` has an entry for each record in `now`, including those that
// are not shown.
struct Case {
  const char* what;
  std::vector<Kept> kept;
  std::vector<Now> now;
  std::vector<Shown> shown;           // the period's users, in file order
  std::vector<Counters> baselines;    // one per board user, from this run on
  // Has a default so that the rows without a shared name can leave it out.
  std::vector<std::string> shared{};  // names that records share
};

// Each counter has a different value, so two counters mixed up would not pass unseen.
const Counters kBob = c(10, 1000, 20, 2000, 30, 40);

// Downloads are compared modulo 65,536. From 32760 to -32766 is 10 on, since -32766 + 65,536 =
// 32770; from -10 to 5 is 15 on. From 100 to 99 would be 65,535 on, beyond 32,767, so it is a
// reset and the baseline becomes 99. For the two Bobs the highest is taken counter by counter:
// uploads 11 from the first, upload_k 2000 and posts 50 from the second, which gives a baseline
// that neither record has as a whole.
const Case kCases[] = {
    {"a quiet period: nobody is shown",
     {{"Bob", 0, kBob}, {"Ann", 1, c(1, 1, 1, 1, 1, 1)}},
     {{0, "Bob", kBob}, {1, "Ann", c(1, 1, 1, 1, 1, 1)}},
     {},
     {kBob, c(1, 1, 1, 1, 1, 1)}},
    {"each counter counts what it grew; a counter that did not is 0",
     {{"Bob", 0, kBob}},
     {{0, "Bob", c(12, 1500, 20, 2000, 33, 40)}},
     {{"Bob", p(2, 500, 0, 0, 3, 0)}},
     {kBob}},
    {"names are followed with A-Z in either case",
     {{"BOB", 0, kBob}},
     {{0, "bob", c(11, 1000, 20, 2000, 30, 40)}},
     {{"bob", p(1, 0, 0, 0, 0, 0)}},
     {kBob}},
    {"a new user joined during the period: baseline 0",
     {{"Bob", 0, kBob}},
     {{0, "Bob", kBob}, {1, "Newcomer", c(3, 300, 4, 400, 5, 6)}},
     {{"Newcomer", p(3, 300, 4, 400, 5, 6)}},
     {kBob, c(0, 0, 0, 0, 0, 0)}},
    {"a counter that the sysop reset takes its value as its baseline",
     {{"Bob", 0, kBob}},
     {{0, "Bob", c(2, 1100, 20, 2000, 31, 0)}},
     {{"Bob", p(0, 100, 0, 0, 1, 0)}},
     {c(2, 1000, 20, 2000, 30, 0)}},
    {"downloads wrap at 16 bits without a loss",
     {{"Bob", 0, c(0, 0, 32760, 0, 0, 0)}},
     {{0, "Bob", c(0, 0, -32766, 0, 0, 0)}},
     {{"Bob", p(0, 0, 10, 0, 0, 0)}},
     {c(0, 0, 32760, 0, 0, 0)}},
    {"downloads wrap past 65,535 without a loss",
     {{"Bob", 0, c(0, 0, -10, 0, 0, 0)}},
     {{0, "Bob", c(0, 0, 5, 0, 0, 0)}},
     {{"Bob", p(0, 0, 15, 0, 0, 0)}},
     {c(0, 0, -10, 0, 0, 0)}},
    {"downloads more than 32,767 on: a reset",
     {{"Bob", 0, c(0, 0, 100, 0, 0, 0)}},
     {{0, "Bob", c(0, 0, 99, 0, 0, 0)}},
     {},
     {c(0, 0, 99, 0, 0, 0)}},
    {"a difference beyond 32 bits",
     {{"Bob", 0, c(kMin, 0, 0, 0, 0, 0)}},
     {{0, "Bob", c(kMax, 0, 0, 0, 0, 0)}},
     {{"Bob", p(int64_t{kMax} - kMin, 0, 0, 0, 0, 0)}},
     {c(kMin, 0, 0, 0, 0, 0)}},
    {"a renamed user keeps the baseline of the old name",
     {{"Ann", 0, c(1, 1, 1, 1, 1, 1)}, {"Old Timer", 1, kBob}},
     {{0, "Ann", c(1, 1, 1, 1, 1, 1)}, {1, "New Handle", c(10, 1000, 20, 2000, 35, 40)}},
     {{"New Handle", p(0, 0, 0, 0, 5, 0)}},
     {c(1, 1, 1, 1, 1, 1), kBob}},
    {"a name that begins another's: each followed by its own",
     {{"Anna", 0, c(1, 1, 1, 1, 1, 1)}, {"Ann", 1, c(2, 2, 2, 2, 2, 2)}},
     {{0, "ANNA", c(1, 1, 1, 1, 4, 1)}, {1, "ann", c(2, 2, 2, 2, 9, 2)}},
     {{"ANNA", p(0, 0, 0, 0, 3, 0)}, {"ann", p(0, 0, 0, 0, 7, 0)}},
     {c(1, 1, 1, 1, 1, 1), c(2, 2, 2, 2, 2, 2)}},
    {"a renamed first user, at position 0",
     {{"Old Timer", 0, kBob}},
     {{0, "New Handle", c(10, 1000, 20, 2000, 35, 40)}},
     {{"New Handle", p(0, 0, 0, 0, 5, 0)}},
     {kBob}},
    {"a record taken over by a newcomer is no rename: a counter is below the old one's",
     {{"Old Timer", 4, kBob}},
     {{4, "Newcomer", c(0, 0, 0, 0, 3, 0)}},
     {{"Newcomer", p(0, 0, 0, 0, 3, 0)}},
     {c(0, 0, 0, 0, 0, 0)}},
    {"no rename while the old name is still on the board, at another record",
     {{"Old Timer", 4, kBob}},
     {{4, "Newcomer", kBob}, {9, "Old Timer", kBob}},
     {{"Newcomer", p(10, 1000, 20, 2000, 30, 40)}},
     {c(0, 0, 0, 0, 0, 0), kBob}},
    {"users deleted since the baseline and the file packed: the rest followed by name",
     {{"Ann", 0, c(1, 1, 1, 1, 1, 1)}, {"Gone", 1, kBob}, {"Bob", 2, kBob}},
     {{0, "Ann", c(1, 1, 1, 1, 1, 1)}, {1, "Bob", c(10, 1000, 20, 2000, 31, 40)}},
     {{"Bob", p(0, 0, 0, 0, 1, 0)}},
     {c(1, 1, 1, 1, 1, 1), kBob}},
    {"a user deleted but not yet packed, or excluded, or a sysop: followed, not shown",
     {{"Deleted", 0, kBob}, {"Excluded", 1, kBob}, {"Sysop", 2, kBob}},
     {{0, "Deleted", c(11, 1000, 20, 2000, 30, 40), false},
      {1, "Excluded", c(12, 1000, 20, 2000, 30, 40), false},
      {2, "Sysop", c(13, 1000, 20, 2000, 30, 40), false}},
     {},
     {kBob, kBob, kBob}},
    {"two records with one name: left out, and kept once at the highest counters",
     {{"Bob", 0, kBob}},
     {{0, "Bob", c(11, 1000, 20, 2000, 30, 40)},
      {1, "Ann", c(1, 0, 0, 0, 0, 0)},
      {7, "BOB", c(1, 2000, 1, 1, 1, 50)}},
     {{"Ann", p(1, 0, 0, 0, 0, 0)}},
     {c(11, 2000, 20, 2000, 30, 50), c(0, 0, 0, 0, 0, 0), c(11, 2000, 20, 2000, 30, 50)},
     {"Bob"}},
    {"two new records with one name, one at a gone user's position: no rename",
     {{"Gone", 3, c(0, 0, 0, 0, 0, 0)}},
     {{3, "Twin", c(5, 5, 5, 5, 5, 5)}, {4, "twin", c(1, 1, 1, 1, 1, 1)}},
     {},
     {c(5, 5, 5, 5, 5, 5), c(5, 5, 5, 5, 5, 5)},
     {"Twin"}},
};

TEST(PeriodCounts, Table) {
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.what);
    FollowedUsers baseline_users;
    std::vector<Counters> kept;
    for (const Kept& user : test.kept) {
      // The user and its counters are added together, so that a user's index among the baseline
      // users is also its index in `kept`.
      baseline_users.add(user.name, user.position);
      kept.push_back(user.counters);
    }
    BoardRecords board;
    // The order of adding sets the board index, which the expected baselines go by.
    for (const Now& user : test.now)
      board.add(user.position, user.name, user.counters, user.ranked);
    const Following following = follow_users(baseline_users, board.users);
    const std::vector<Counters> baselines = measured_baselines(kept, board, following);
    std::vector<Shown> shown;
    // PeriodUsers only refers to the board, the following and the baselines, so all three are
    // named variables that outlive the visit.
    PeriodUsers{board, following, baselines}.for_each([&shown](const PeriodUser& user) {
      shown.push_back({std::string(user.name), user.counts});
    });
    // Both results are checked without stopping, so one wrong case still reports its baselines and
    // lets the later cases run.
    EXPECT_EQ(shown, test.shown);
    EXPECT_EQ(baselines, test.baselines);
    std::vector<std::string> shared;
    for (const SharedName& name : following.shared) shared.push_back(name.name);
    // A shared name is expected once, spelled as its first record spells it: "Twin" for "Twin" and
    // "twin".
    EXPECT_EQ(shared, test.shared);
  }
}

// The checker names each shared name with the positions of all its records.
TEST(PeriodCounts, SharedNamesTellTheirRecords) {
  BoardRecords board;
  board.add(2, "Bob", {}, true);
  board.add(3, "Ann", {}, true);
  // Not ranked, yet its position is expected below: ranking has no part in whether a name is
  // shared.
  board.add(5, "ann", {}, false);
  board.add(8, "bob", {}, true);
  board.add(9, "ANN", {}, true);
  // No baseline users are needed: shared names come from the board's own records.
  const Following following = follow_users({}, board.users);
  // Stops the test here if the count is wrong, as the lines below index both entries.
  ASSERT_EQ(following.shared.size(), 2u);
  EXPECT_EQ(following.shared[0].name, "Bob");
  EXPECT_EQ(following.shared[0].positions, (std::vector<uint32_t>{2, 8}));
  EXPECT_EQ(following.shared[1].name, "Ann");
  EXPECT_EQ(following.shared[1].positions, (std::vector<uint32_t>{3, 5, 9}));
}

// Covers both sides of a period's start: a lone user's baseline is its own counters, and records
// that share a name get one common baseline.
TEST(PeriodCounts, StartingBaselinesAreTheCountersNow) {
  BoardRecords board;
  board.add(0, "Bob", kBob, true);
  board.add(1, "Ann", c(1, 2, 3, 4, 5, 6), true);
  // Against the record before it, the highest of each pair is 6, 5, 4, 4, 5, 6, so a baseline
  // copied from either record alone would fail.
  board.add(2, "ann", c(6, 5, 4, 3, 2, 1), true);
  const Following following = follow_users({}, board.users);
  const std::vector<Counters> baselines = starting_baselines(board, following);
  EXPECT_EQ(baselines,
            (std::vector<Counters>{kBob, c(6, 5, 4, 4, 5, 6), c(6, 5, 4, 4, 5, 6)}));
  int shown = 0;
  PeriodUsers{board, following, baselines}.for_each(
      [&shown](const PeriodUser&) { ++shown; });
  // Bob has done nothing beyond his baseline, and both Ann records are passed over for their
  // shared name, although their counters differ from their baseline.
  EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace quorvane
