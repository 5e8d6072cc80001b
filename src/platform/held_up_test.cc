// How often a run asks again for what another node holds up, and what it then gives.
#include "platform/held_up.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

enum class Try { done, failed, held_up };

struct HeldUpCase {
  const char* what;
  int held_up_tries;  // tries held up before the one that gives `then`
  Try then;
  Try gives;
  int tries;
  int waits;
};

TEST(AskWhileHeldUp, AsksAgainForAboutASecondThenGivesUp) {
  const HeldUpCase cases[] = {
      {"not held up", 0, Try::done, Try::done, 1, 0},
      {"a failure is not asked again", 0, Try::failed, Try::failed, 1, 0},
      {"held up once", 1, Try::done, Try::done, 2, 1},
      {"held up once, then a failure", 1, Try::failed, Try::failed, 2, 1},
      {"let go at the last try", kHeldUpAttempts - 1, Try::done, Try::done,
       kHeldUpAttempts, kHeldUpAttempts - 1},
      {"let go one try too late", kHeldUpAttempts, Try::done, Try::held_up,
       kHeldUpAttempts, kHeldUpAttempts - 1},
      {"held up all along", 1000, Try::done, Try::held_up, kHeldUpAttempts,
       kHeldUpAttempts - 1},
  };
  for (const HeldUpCase& c : cases) {
    int tries = 0, waits = 0;
    const Try gives = ask_while_held_up(
        Try::held_up,
        [&] {
          // Each try comes after as many waits as tries before it.
          EXPECT_EQ(waits, tries) << c.what;
          return tries++ < c.held_up_tries ? Try::held_up : c.then;
        },
        [&] { ++waits; });
    EXPECT_EQ(gives, c.gives) << c.what;
    EXPECT_EQ(tries, c.tries) << c.what;
    EXPECT_EQ(waits, c.waits) << c.what;
  }
}

}  // namespace
}  // namespace quorvane
