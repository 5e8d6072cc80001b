// The Mystic version a board's mystic.dat names: Mystic 1.10 and later keep their users
// in another layout, which Quorvane cannot read.
#ifndef QUORVANE_USERS_BOARD_VERSION_H_
#define QUORVANE_USERS_BOARD_VERSION_H_

#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "board/files.h"
#include "disk/disk.h"
#include "disk/env.h"
#include "settings/settings.h"

namespace quorvane {

// The version at the start of mystic.dat: a length byte of 1 to 8 and that many
// characters. Nothing when the file is missing, cannot be read, is no regular file, or
// begins otherwise; `unreadable`, when given, tells whether it is a regular file that
// could not be read.
std::optional<std::string> board_version(Disk& disk, const Settings& settings,
                                         bool* unreadable = nullptr);

// True for a version that begins with 1.10 or later: digits, a ".", digits, each read
// as a number ("1.10 A38", "2.0"; not "1.1", "1.09" or "1.07.03").
bool has_newer_user_layout(std::string_view version);

// What the run learns of the board from mystic.dat when it goes on.
struct BoardVersionCheck {
  bool unreadable = false;  // mystic.dat is a file that cannot be read: no version
};

// Stops the run on a board whose mystic.dat names Mystic 1.10 or later.
Result<BoardVersionCheck> check_board_version(Disk& disk, const Settings& settings);

// The run's step of the board: the stop on such a board, or the warning that its
// mystic.dat cannot be read, and the run goes on.
Status check_run_board(Env& env, const Settings& settings);

}  // namespace quorvane

#endif  // QUORVANE_USERS_BOARD_VERSION_H_
