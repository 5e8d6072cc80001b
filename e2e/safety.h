// What the cases of the board's safety share: a board of two users, the screens that a
// run makes on it, and how a run there ends, told by every name it leaves behind.
#ifndef QUORVANE_E2E_SAFETY_H_
#define QUORVANE_E2E_SAFETY_H_

#include <string>
#include <vector>

#include "e2e/program.h"

namespace quorvane::e2e {

// Ann leads the calls, Bob the uploads.
extern const std::vector<UserFields> kAnnAndBob;
// Both of them on a board whose chunk sizes cut no token of its templates.
extern const Board kSafetyBoard;

// The screens that a run makes on kSafetyBoard.
inline constexpr char kScreen1[] = "Uploads: Bob 9\r\n";
inline constexpr char kScreen2[] = "Calls: Ann 7\r\n";
// Last night's second screen (the first is kLastNight1).
inline constexpr char kLastNight2[] = "last night's 2\r\n";

inline constexpr char kTopstat1[] = "board/text/topstat1.ans";
inline constexpr char kTopstat2[] = "board/text/topstat2.ans";
inline constexpr char kUsersDat[] = "board/data/users.dat";

// The names a run tries, in turn, for a screen's new file: NAME.quorvane-new for index
// 0, then NAME.quorvane-new1 to NAME.quorvane-new9.
std::string new_file(const std::string& screen, int index);

// Checks how a run on kSafetyBoard ended: complete, with both screens written over what
// `before` held (the first at `screen1_at`, where a link led the write), or stopped at
// topstat1.ans with nothing changed at all.
void expect_outcome(const Sandbox& box, const RunResult& result, const Snapshot& before,
                    bool completes, const std::string& screen1_at = kTopstat1);

}  // namespace quorvane::e2e

#endif  // QUORVANE_E2E_SAFETY_H_
