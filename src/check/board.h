// What quorvane-check reads of the program's folder and the board: the settings, and
// the users whose names and numbers fill the screens.
#ifndef QUORVANE_CHECK_BOARD_H_
#define QUORVANE_CHECK_BOARD_H_

#include <optional>
#include <string>

#include "base/date.h"
#include "base/error.h"
#include "disk/disk.h"
#include "settings/settings.h"
#include "templates/report_descriptor.h"
#include "templates/token_values.h"
#include "users/rankings.h"

namespace quorvane {

// The settings as quorvane would read them.
struct CheckSettings {
  Settings settings;
  std::string source;  // where the chunk sizes come from, for the printout
  bool config_missing = false;
};

// config.cfg as quorvane reads it; when it is missing, the defaults quorvane would
// write, without writing them. quorvane's own message, and what to do, when it is
// there but cannot be read.
Result<CheckSettings> load_settings(Disk& disk);

// The leaders that fill a report's screen, and the whole standings and the date that
// fill the full set's tokens.
struct BoardLeaders {
  Leaders leaders;
  BulletinContent content;
  bool board_users = false;  // from the board's users.dat; else the sample users
  std::string why_samples;   // for the sample users: why the board's are not used
};

// The board's users when config.cfg's path leads to a users.dat that quorvane can
// read and that has an eligible user; else sample users whose names and numbers fill
// every place. "$DAT" shows `today` as the run would write it.
BoardLeaders board_leaders(Disk& disk, const Settings& settings,
                           const ReportDescriptor& report,
                           const std::optional<Date>& today = std::nullopt);

// What a period bulletin would show if the next run were made today: the board's users
// measured against history.dat as it stands, which is not changed (no roll-over is
// written, a bad history is not set aside); the base's sample users, with today as
// their days, where the board's cannot be read or the clock tells no day.
BoardLeaders period_leaders(Disk& disk, const Settings& settings,
                            const AddedBulletin& bulletin, const BoardLeaders& base,
                            const std::optional<Date>& today);

// Five sample users in each ranking: "Sample User 1" to "Sample User 5".
Leaders sample_leaders();
// Ten in each ranking, the first five those of sample_leaders, and their totals.
BoardStandings sample_standings();

}  // namespace quorvane

#endif  // QUORVANE_CHECK_BOARD_H_
