// The calls ranking of standings as the tests read it: "Ann:3 Bob:1", vacant places
// left out.
#ifndef QUORVANE_TESTING_CALLS_TEXT_H_
#define QUORVANE_TESTING_CALLS_TEXT_H_

#include <string>

#include "users/rankings.h"

namespace quorvane {

inline std::string calls_text(const BoardStandings& standings) {
  std::string text;
  for (const TopPlace& place : standings.of(RankingKey::calls))
    if (!place.name.empty())
      text += (text.empty() ? "" : " ") + place.name + ":" + std::to_string(place.count);
  return text;
}

}  // namespace quorvane

#endif  // QUORVANE_TESTING_CALLS_TEXT_H_
