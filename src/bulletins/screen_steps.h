// The run's steps of its screens, each warning told on the console at its moment in the
// run: the stock screens, report by report, then the all-time bulletins that config.cfg
// adds.
#ifndef QUORVANE_BULLETINS_SCREEN_STEPS_H_
#define QUORVANE_BULLETINS_SCREEN_STEPS_H_

#include <string_view>

#include "base/error.h"
#include "bulletins/report.h"
#include "disk/env.h"
#include "settings/settings.h"
#include "templates/token_values.h"
#include "users/rankings.h"
#include "users/user_file.h"

namespace quorvane {

// The warnings of an added bulletin's screens, on `console`: a template's findings as
// soon as it has been read, a screen of an earlier run left standing.
ReportEvents bulletin_warnings(Console& console);

// Both reports' screens, the ANSI one of each first, with "$DAT" as `date`; the warnings
// of a part record at users.dat's end (once), of a template's findings and of the
// tokens a chunk size leaves. Each record of the last report's pass goes to
// `last_pass`, where given. Gives the board's standings that the last pass found, which
// the added bulletins show.
Result<BoardStandings> write_stock_screens(Env& env, const Settings& settings,
                                           std::string_view date,
                                           const RecordVisitor& last_pass = nullptr);

// The all-time bulletins, in the order of their lines, filled from `content`.
Status write_alltime_bulletins(Env& env, const Settings& settings,
                               const BulletinContent& content);

}  // namespace quorvane

#endif  // QUORVANE_BULLETINS_SCREEN_STEPS_H_
