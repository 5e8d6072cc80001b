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

// `lines` lines of the board's art, CP437 blocks and all.
std::string board_art(int lines);
// kSafetyBoard with `art` after the first screen's line, read as one chunk: a run on it
// writes kScreen1 + art.
Board with_art(const std::string& art);

// The screens that a run makes on kSafetyBoard.
inline constexpr char kScreen1[] = "Uploads: Bob 9\r\n";
inline constexpr char kScreen2[] = "Calls: Ann 7\r\n";
// Last night's second screen (the first is kLastNight1).
inline constexpr char kLastNight2[] = "last night's 2\r\n";

inline constexpr char kTopstat1[] = "board/text/topstat1.ans";
inline constexpr char kTopstat2[] = "board/text/topstat2.ans";
inline constexpr char kUsersDat[] = "board/data/users.dat";

// The names a run tries, in turn, for a screen's new file: NAME.quorvane-new for index
// 0, then NAME.quorvane-new1, NAME.quorvane-new2 and on.
std::string new_file(const std::string& screen, int index);

// What the text folder holds beside the two screens, sorted.
std::vector<std::string> beside_the_screens(const Sandbox& box);

// Checks how a run on kSafetyBoard ended: complete, with both screens written over what
// `before` held and named in quorvane's record of its screens where `recorded` (a run
// that may not write in its own folder writes none), or stopped at topstat1.ans, saying
// `in_the_way` on the line after the stop (see screen_not_written), with nothing
// changed at all.
void expect_outcome(const Sandbox& box, const RunResult& result, const Snapshot& before,
                    bool completes, const std::string& in_the_way = "",
                    bool recorded = true);

}  // namespace quorvane::e2e

#endif  // QUORVANE_E2E_SAFETY_H_
