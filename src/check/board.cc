// The settings and the users quorvane-check fills the screens with.
#include "check/board.h"

#include "board/files.h"
#include "bulletins/report.h"
#include "history/board_records.h"
#include "history/history_store.h"
#include "history/night.h"
#include "history/period_settings.h"
#include "settings/config.h"
#include "templates/dates.h"

namespace quorvane {

// Supplies the checker with settings and with the names and numbers that fill a screen. Settings
// come first, as every reader of the board here needs them; board_leaders then ranks the board's
// users for one report, and period_leaders starts from that result and replaces its content for a
// period bulletin. Where the board gives no usable users, the sample functions fill in, and
// board_users and why_samples carry that fact to the caller.
Result<CheckSettings> load_settings(Disk& disk) {
  if (!config_exists(disk)) {
    CheckSettings defaults;
    // The default text goes through the parser like any config text, so the defaults need no
    // second list here.
    parse_config_text(default_config_text(), defaults.settings);
    defaults.source = "quorvane's default; there is no config.cfg";
    defaults.config_missing = true;
    return defaults;
  }
  Result<Settings> read = read_config(disk);
  if (!read.ok())
    return Error(read.error().cause(),
                 read.error().message() +
                     "quorvane stops here too: make config.cfg a file that the account "
                     "running quorvane may read, or delete it to have the default "
                     "written.");
  return CheckSettings{std::move(*read), std::string(kConfigFileName), false};
}

BoardLeaders board_leaders(Disk& disk, const Settings& settings,
                           const ReportDescriptor& report,
                           const std::optional<Date>& today) {
  // A failed read is not passed on as an error: it becomes sample users with a reason, so a screen
  // can still be filled.
  const Result<RankedUsers> users = report_users(disk, report, settings);
  const std::string name = users_file_name(settings);
  // "$DAT" as the run would write it today.
  const std::string date = run_date_text(today, settings.dates);
  if (!users.ok())
    return {sample_leaders(),
            {sample_standings(), date},
            false,
            "there is no board: " + name + " cannot be read"};
  if (users->counts.eligible == 0)
    return {sample_leaders(),
            {sample_standings(), date},
            false,
            "no user of " + name + " is eligible"};
  return {users->leaders, {users->standings, date}, true, ""};
}

BoardLeaders period_leaders(Disk& disk, const Settings& settings,
                            const AddedBulletin& bulletin, const BoardLeaders& base,
                            const std::optional<Date>& today) {
  const std::optional<PeriodKind> kind = period_kind_of(bulletin.kind);
  BoardLeaders shown = base;
  // A bulletin without a period, or a clock without a day, leaves the base as it is.
  if (!kind || !today) return shown;
  if (!base.board_users) {
    // Sample users have no history to measure against, so the period begins and ends today.
    shown.content.begin = shown.content.end = run_date_text(today, settings.dates);
    return shown;
  }
  Result<BoardRecords> records = read_board_records(disk, settings);
  // The board was readable for `base` but its records are not now; the base's content is shown
  // unchanged.
  if (!records.ok()) return shown;
  // Judged as the next run judges it: a history that it would set aside gives lists
  // that start today; one that it would leave, and the screen with it, no one at all.
  const PeriodNight night =
      period_night(disk, read_stored_history(disk), std::move(*records), settings, *today,
                   NightLook::check);
  if (!night.run) {
    // Empty standings with the date kept: the content lists no one.
    shown.content = {{}, base.content.date};
    return shown;
  }
  shown.content =
      period_bulletin_content(*night.run->of(*kind), shows_last_period(bulletin.kind),
                              base.content.date, settings);
  return shown;
}

BoardStandings sample_standings() {
  const Leaders five = sample_leaders();
  BoardStandings standings;
  for (const RankingKey key : kAllRankingKeys) {
    TopTen& places = standings.places[static_cast<std::size_t>(key)];
    const bool second = key == RankingKey::downloads || key == RankingKey::posts;
    // The first five places come from sample_leaders. They are copied from its first ranking, then
    // overwritten from its second for downloads and posts, which differ in kilobytes.
    std::copy(five.first.begin(), five.first.end(), places.begin());
    if (second) std::copy(five.second.begin(), five.second.end(), places.begin());
    for (std::size_t place = kTopPlaces + 1; place <= kBoardPlaces; ++place) {
      // Carries on below the fifth sample's 100: place 6 gets 50 and place 10 gets 10, so the list
      // stays in falling order. More than ten places would bring the number to zero and below.
      const int32_t number = 110 - 10 * static_cast<int32_t>(place);
      std::string name = "Sample User ";
      name += std::to_string(place);
      places[place - 1] = {name, number, number * (second ? 40 : 50)};
    }
    // Summed from the places so that totals and list agree: the counts make 1500 + 150 = 1650, and
    // the kilobytes 82500, or 66000 at 40 each.
    RankingTotals& totals = standings.totals.rankings[static_cast<std::size_t>(key)];
    for (const TopPlace& place : places) {
      totals.users += 1;
      totals.count += place.count;
      totals.kilobytes += place.kilobytes;
    }
  }
  // The same ten names stand in every ranking, so the board has ten users, not ten for each
  // ranking.
  standings.totals.users = static_cast<int64_t>(kBoardPlaces);
  return standings;
}

Leaders sample_leaders() {
  Leaders leaders;
  for (std::size_t place = 1; place <= kTopPlaces; ++place) {
    // Place 1 gets 500 and place 5 gets 100. At 50 kilobytes each the first has 25000, and 20000
    // in the second ranking, where 40 is used.
    const int32_t number = 600 - 100 * static_cast<int32_t>(place);
    std::string name = "Sample User ";
    name += std::to_string(place);  // appended: GCC 12 warns falsely on "..." + string
    const TopPlace sample{name, number, number * 50};
    leaders.first[place - 1] = sample;
    leaders.second[place - 1] = sample;
    leaders.second[place - 1].kilobytes = number * 40;
  }
  return leaders;
}

}  // namespace quorvane
