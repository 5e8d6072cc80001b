// config.cfg's period bulletins: the kinds they ask for, each once and in the order of
// the calendar whatever the order of their lines, and the week's first day.
#include "history/period_settings.h"

#include "gtest/gtest.h"
#include "settings/config.h"

namespace quorvane {
namespace {

std::vector<PeriodKind> kinds_of(const std::string& config) {
  Settings settings;
  parse_config_text(config, settings);
  return period_kinds_in_use(settings);
}

TEST(PeriodSettings, TheKindsThatTheBulletinsAskFor) {
  using enum PeriodKind;
  const struct {
    std::string config;
    std::vector<PeriodKind> kinds;
  } cases[] = {
      {"Set PATH \"b\"\r\n", {}},
      {"Set ALLTIME \"topall.ans\"\r\n", {}},
      {"Set LASTYEAR \"a.ans\"\r\nSet WEEK \"b.ans\"\r\n", {week, year}},
      {"Set MONTH \"a.ans\"\r\nSet LASTMONTH \"b.ans\"\r\nSet MONTH \"c.ans\"\r\n",
       {month}},
      {"Set LASTWEEK \"a.ans\"\r\nSet YEAR \"b.ans\"\r\nSet LASTMONTH \"c.ans\"\r\n",
       {week, month, year}},
      // A remark adds nothing; FIRSTDAY is no week's bulletin.
      {"# Set WEEK \"a.ans\"\r\nSet FIRSTDAY \"sunday\"\r\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(kinds_of(c.config), c.kinds) << c.config;
}

TEST(PeriodSettings, TheWeeksFirstDay) {
  const struct {
    std::string value;
    std::optional<WeekStart> named;
  } cases[] = {
      {"sunday", WeekStart::sunday}, {"SUNDAY", WeekStart::sunday},
      {"Monday", WeekStart::monday}, {"", std::nullopt},
      {"sun", std::nullopt},         {"sunday ", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(week_start_named(c.value), c.named) << c.value;
    Settings settings;
    settings.first_day = c.value;
    EXPECT_EQ(week_start_of(settings), c.named.value_or(WeekStart::monday)) << c.value;
  }
}

TEST(PeriodSettings, WhatEachBulletinShows) {
  EXPECT_EQ(period_kind_of(BulletinKind::alltime), std::nullopt);
  EXPECT_EQ(period_kind_of(BulletinKind::last_month), PeriodKind::month);
  EXPECT_TRUE(shows_last_period(BulletinKind::last_year));
  EXPECT_FALSE(shows_last_period(BulletinKind::year));
}

}  // namespace
}  // namespace quorvane
