// The period lists as config.cfg asks for them: the kinds of period that its bulletins
// show, and the day the week begins on.
#ifndef QUORVANE_HISTORY_PERIOD_SETTINGS_H_
#define QUORVANE_HISTORY_PERIOD_SETTINGS_H_

#include <optional>
#include <string_view>
#include <vector>

#include "history/calendar.h"
#include "settings/settings.h"

namespace quorvane {

// The kind of period a bulletin shows, and whether it is the last finished one; nothing
// for an all-time bulletin.
std::optional<PeriodKind> period_kind_of(BulletinKind kind);
bool shows_last_period(BulletinKind kind);

// The kinds of period that the added bulletins show, each once, week before month
// before year: none when config.cfg adds no period bulletin, and the run then reads
// and writes no history.
std::vector<PeriodKind> period_kinds_in_use(const Settings& settings);

// The day that FIRSTDAY names, compared ignoring the case of A-Z: "monday" or "sunday";
// nothing for any other text.
std::optional<WeekStart> week_start_named(std::string_view name);

// The day the run's weeks begin on: FIRSTDAY's, else Monday.
WeekStart week_start_of(const Settings& settings);

}  // namespace quorvane

#endif  // QUORVANE_HISTORY_PERIOD_SETTINGS_H_
