// The settings and the users quorvane-check fills the screens with.
#include "check/board.h"

#include "platform/error.h"
#include "settings/config.h"
#include "users/rankings.h"
#include "users/user_file.h"

namespace quorvane {

// Without a config.cfg the default text is parsed in memory and nothing is written, unlike in a
// run of quorvane itself. On failure only the error is set and the source stays as it was.
bool load_settings(Disk& disk, CheckSettings* settings, std::string* error) {
  if (!config_exists(disk)) {
    parse_config_text(default_config_text(), settings->settings);
    settings->source = "quorvane's default; there is no config.cfg";
    return true;
  }
  Error failure;
  if (!read_config(disk, &settings->settings, &failure)) {
    *error = "Cannot read config.cfg: " + config_file_name();
    return false;
  }
  settings->source = "config.cfg";
  return true;
}

// When the users cannot be read or ranked, the error is dropped and sample leaders stand in; the
// flag beside them tells the caller which of the two it got.
BoardLeaders board_leaders(Disk& disk, const Settings& settings,
                           const ReportDescriptor& report) {
  UserList eligible_users;
  Rankings rankings;
  Error error;
  if (collect_eligible_users(disk, settings, &eligible_users, &error) &&
      build_rankings(eligible_users, report.first_key, report.second_key, &rankings,
                     &error))
    return {leaders_of(rankings, report), true};
  return {sample_leaders(), false};
}

Leaders sample_leaders() {
  Leaders leaders;
  for (int place = 1; place <= kTopPlaces; ++place) {
    // Place 1 gets 500, with 25000 as its second number in the first list and 20000 in the second;
    // place 2 gets 400.
    const int32_t number = 600 - 100 * place;
    std::string name = "Sample User ";
    name += std::to_string(place);  // appended: GCC 12 warns falsely on "..." + string
    const TopPlace sample{name, number, number * 50};
    leaders.first[place - 1] = sample;
    leaders.second[place - 1] = sample;
    leaders.second[place - 1].second_number = number * 40;
  }
  return leaders;
}

}  // namespace quorvane
