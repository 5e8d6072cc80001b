// The period lists that config.cfg asks for.
#include "history/period_settings.h"

#include <algorithm>

#include "settings/config.h"

namespace quorvane {

// Turns the added bulletins of the settings into the kinds of period to follow, and a day's name
// into the start of the week. period_kind_of folds a current and a last bulletin into one kind,
// which shows_last_period tells apart again. period_kinds_in_use puts that mapping to the
// bulletins once for each kind, so order and uniqueness come from its own loop.
std::optional<PeriodKind> period_kind_of(BulletinKind kind) {
  switch (kind) {
    case BulletinKind::week:
    case BulletinKind::last_week:
      return PeriodKind::week;
    case BulletinKind::month:
    case BulletinKind::last_month:
      return PeriodKind::month;
    case BulletinKind::year:
    case BulletinKind::last_year:
      return PeriodKind::year;
    case BulletinKind::alltime:
      break;
  }
  return std::nullopt;
}

bool shows_last_period(BulletinKind kind) {
  return kind == BulletinKind::last_week || kind == BulletinKind::last_month ||
         kind == BulletinKind::last_year;
}

std::vector<PeriodKind> period_kinds_in_use(const Settings& settings) {
  std::vector<PeriodKind> kinds;
  for (PeriodKind kind : {PeriodKind::week, PeriodKind::month, PeriodKind::year})
    if (std::any_of(settings.bulletins.begin(), settings.bulletins.end(),
                    [kind](const AddedBulletin& bulletin) {
                      // An all-time bulletin gives nullopt here, which equals no kind.
                      return period_kind_of(bulletin.kind) == kind;
                    }))
      kinds.push_back(kind);
  return kinds;
}

std::optional<WeekStart> week_start_named(std::string_view name) {
  const std::optional<std::size_t> known =
      known_value(*key_entry(ConfigKey::first_day), name);
  if (!known) return std::nullopt;
  // The number is cast as it stands, so first_day's known values must keep in step with
  // WeekStart's.
  return static_cast<WeekStart>(*known);
}

WeekStart week_start_of(const Settings& settings) {
  return week_start_named(settings.first_day).value_or(WeekStart::monday);
}

}  // namespace quorvane
