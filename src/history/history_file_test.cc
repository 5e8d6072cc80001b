// history.dat's bytes: histories written and read back as they were, and a table of
// bad histories, each told for what it is without a crash.
#include "history/history_file.h"

#include <random>
#include <string>

#include "gtest/gtest.h"

namespace quorvane {
namespace {

// Two users; a year without a finished period, then a month with one. Its layout:
// header 0-18, users 19-34, the year 35-96 (kind 35, days 36-47, baselines 48-95, 96
// finished), the month from 97 (kind 97, days 98-109, baselines 110-157, 158 finished,
// its days 159-166, rankings 167, places 168, numbers a place 169, ...).
History sample() {
  History history;
  history.users.add("Ann", 0);
  history.users.add("Bob", 3);
  history.periods.push_back({PeriodKind::year,
                             {{2027, 1, 1}, {2027, 12, 31}},
                             {2027, 1, 5},
                             {{1, 2, 3, 4, 5, 6}, {-1, -2, -32768, 32767, 0, 2147483647}},
                             std::nullopt});
  Standings standings{{{{{"Ann", {7, 700}}, {"", {0, 0}}}}, {{{"Bob", {}}}}},
                      {-5, 1LL << 40}};
  history.periods.push_back({PeriodKind::month,
                             {{2027, 3, 1}, {2027, 3, 31}},
                             {2027, 3, 10},
                             {{0, 0, 0, 0, 0, 0}, {9, 9, 9, 9, 9, 9}},
                             FinishedPeriod{{2027, 1, 5}, {2027, 3, 9}, standings}});
  return history;
}

TEST(HistoryFile, ReadsBackWhatItWrote) {
  std::mt19937 random(7);
  History many;
  for (uint32_t user = 0; user < 500; ++user) {
    std::string name(1 + random() % 30, ' ');
    for (char& c : name) c = static_cast<char>(1 + random() % 255);
    name += std::to_string(user);
    if (name.size() > 30) name.erase(0, name.size() - 30);
    many.users.add(name, user * 2 + 1);
  }
  PeriodHistory week{
      PeriodKind::week, {{2027, 2, 28}, {2027, 3, 6}}, {2027, 3, 6}, {}, {}};
  for (uint32_t user = 0; user < 500; ++user)
    week.baseline.push_back(
        {static_cast<int32_t>(random()), static_cast<int32_t>(random()),
         static_cast<int16_t>(random()), static_cast<int32_t>(random()),
         static_cast<int32_t>(random()), static_cast<int32_t>(random())});
  many.periods.push_back(std::move(week));
  for (const History& history : {History{}, sample(), many}) {
    const std::string bytes = history_bytes(history);
    const HistoryRead read = read_history(bytes);
    ASSERT_EQ(read.verdict, HistoryVerdict::fine);
    EXPECT_EQ(read.history, history);
    EXPECT_EQ(history_bytes(read.history), bytes);
  }
}

// A file's size: each user's name, position and six counters for each period kind.
TEST(HistoryFile, AboutSixtyBytesAUserAndPeriodKind) {
  History history;
  for (uint32_t user = 0; user < 1000; ++user) {
    history.users.add(
        std::to_string(user) + std::string(30 - std::to_string(user).size(), 'x'), user);
  }
  for (PeriodKind kind : {PeriodKind::week, PeriodKind::month, PeriodKind::year})
    history.periods.push_back({kind,
                               period_of({2027, 3, 3}, kind, WeekStart::monday),
                               {2027, 3, 3},
                               std::vector<Counters>(1000),
                               {}});
  EXPECT_LE(history_bytes(history).size(), 1000u * 60 * 3);
}

std::string patched(std::string bytes, std::size_t offset, std::string_view with) {
  bytes.replace(offset, with.size(), with);
  return bytes;
}

std::string le32(uint32_t value) {
  return {static_cast<char>(value), static_cast<char>(value >> 8),
          static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
}

// The bytes with the file's size written into its header.
std::string sized(std::string bytes) {
  return patched(bytes, 10, le32(static_cast<uint32_t>(bytes.size())));
}

// The sample with the month's finished standings given as `standings` (rankings,
// places, totals), from byte 167 on.
std::string with_standings(std::string_view standings) {
  return sized(history_bytes(sample()).substr(0, 167) + std::string(standings));
}

// `count` rankings without places, then `totals` totals of 0.
std::string empty_rankings(std::size_t count, std::size_t totals) {
  return std::string(1, static_cast<char>(count)) + std::string(2 * count, '\0') +
         std::string(1, static_cast<char>(totals)) + std::string(8 * totals, '\0');
}

// One user and two periods, a year and then a week. Its layout: header 0-18, the
// user 19-26, the year from 27 (kind 27, days 28-39, baseline 40-63 with downloads at
// 48, 64 finished), the week from 65.
std::string year_and_week() {
  History history;
  history.users.add("Ann", 0);
  history.periods.push_back(
      {PeriodKind::year, {{2027, 1, 1}, {2027, 12, 31}}, {2027, 1, 5}, {{}}, {}});
  history.periods.push_back(
      {PeriodKind::week, {{2027, 3, 1}, {2027, 3, 7}}, {2027, 3, 2}, {{}}, {}});
  return history_bytes(history);
}

// Limits that a history may reach, each with every byte present.
TEST(HistoryFile, ReadsWhatTheLimitsAllow) {
  const std::string thirty(30, 'a');
  History named;
  named.users.add(thirty, 0);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"16 rankings", with_standings(empty_rankings(16, 0))},
      {"64 totals", with_standings(empty_rankings(0, 64))},
      {"a name of 30 characters", history_bytes(named)},
  };
  for (const auto& c : cases) {
    const HistoryRead read = read_history(c.bytes);
    EXPECT_EQ(read.verdict, HistoryVerdict::fine) << c.what;
    EXPECT_EQ(history_bytes(read.history), c.bytes) << c.what;
  }
  EXPECT_EQ(read_history(history_bytes(named)).history.users.name(0), thirty);
}

TEST(HistoryFile, BadHistories) {
  const std::string good = history_bytes(sample());
  ASSERT_EQ(good[97], 1);
  ASSERT_EQ(good[169], 2);
  const std::size_t totals = good.size() - 17;
  ASSERT_EQ(good[totals], 2);
  const auto cut = [&good](std::size_t size) { return good.substr(0, size); };
  constexpr auto cut_short = HistoryVerdict::cut_short,
                 not_a_history = HistoryVerdict::not_a_history,
                 from_the_future = HistoryVerdict::from_the_future,
                 no_sense = HistoryVerdict::makes_no_sense;
  struct Case {
    const char* what;
    std::string bytes;
    HistoryVerdict verdict;
  };
  std::string thirty_one = history_bytes([] {
    History history;
    history.users.add(std::string(30, 'a'), 0);
    return history;
  }());
  thirty_one[19] = 31;
  thirty_one.insert(20, "a");
  // Two users counted, their records cut out: a week follows the header at once.
  std::string users_cut = history_bytes([] {
    History history = sample();
    history.periods = {
        {PeriodKind::week, {{2027, 2, 28}, {2027, 3, 6}}, {2027, 3, 1}, {{}, {}}, {}}};
    return history;
  }());
  users_cut.erase(19, 16);
  const std::string year_week = year_and_week();
  ASSERT_EQ(year_week[65], 0);
  std::string loud_year = patched(year_week, 48, le32(32768));
  // Without the year's finished flag the rest reads on as the week.
  loud_year.erase(64, 1);
  std::string part_year = patched(year_week, 32, std::string("\xeb\x07\x0c\x1e", 4));
  // Without the year's baseline and flag the rest reads on as the week.
  part_year.erase(40, 25);
  const Case cases[] = {
      {"an empty file", "", cut_short},
      {"the magic cut short", cut(5), cut_short},
      {"the version cut short", cut(9), cut_short},
      {"the header cut short", cut(16), cut_short},
      {"the users cut short", cut(30), cut_short},
      {"the last byte missing", cut(good.size() - 1), cut_short},
      {"a size that the file does not reach", patched(good, 10, le32(good.size() + 1)),
       cut_short},
      {"a text file", "Week's top ten\r\n", not_a_history},
      {"a Windows program", "MZ\x90\0\3\0\0\0\4\0\0\0", not_a_history},
      {"another program's magic", patched(good, 3, "X"), not_a_history},
      {"a later version", patched(good, 8, std::string("\2\0", 2)), from_the_future},
      {"a later version, shorter", patched(good, 8, std::string("\7\1", 2)).substr(0, 10),
       from_the_future},
      {"version 0", patched(good, 8, std::string("\0\0", 2)), no_sense},
      {"a byte beyond its size", good + "x", no_sense},
      {"a size short of its contents", patched(good, 10, le32(good.size() - 1)) + "",
       no_sense},
      {"four periods", patched(good, 14, "\4"), no_sense},
      {"more users than the bytes hold", patched(good, 15, le32(0xFFFFFFFF)), no_sense},
      {"one user more than there are", patched(good, 15, le32(3)), no_sense},
      {"a name of no characters", patched(good, 19, std::string(1, '\0')), no_sense},
      {"a name of 31 characters", patched(good, 19, "\x1f"), no_sense},
      {"a name of 31 characters, every one there", sized(thirty_one), no_sense},
      {"two users counted, their records cut out, a week following", sized(users_cut),
       no_sense},
      {"a NUL in a name", patched(good, 21, std::string(1, '\0')), no_sense},
      {"positions that do not rise", patched(good, 31, le32(0)), no_sense},
      {"two users of one name", patched(good, 28, "aNN"), no_sense},
      {"a fourth kind of period", patched(good, 35, "\3"), no_sense},
      {"one kind twice", patched(good, 97, std::string(1, '\2')), no_sense},
      {"February 30th", patched(good, 36, std::string("\xeb\x07\x02\x1e", 4)), no_sense},
      {"the year 1600", patched(good, 36, std::string("\x40\x06\x01\x01", 4)), no_sense},
      {"a period that is no year", patched(good, 39, "\2"), no_sense},
      {"a baseline taken outside its period", patched(good, 106, "\xea"), no_sense},
      {"downloads beyond 16 bits", patched(good, 56, le32(32768)), no_sense},
      {"downloads beyond 16 bits, a whole week after them", sized(loud_year), no_sense},
      {"a year that ends on December 30th, a whole week after its days", sized(part_year),
       no_sense},
      {"a finished period's flag of 2", patched(good, 158, "\2"), no_sense},
      {"a finished period's flag of 2, another period after it", patched(good, 96, "\2"),
       no_sense},
      {"a finished period that ends on the baseline's day",
       patched(good, 163, std::string("\xeb\x07\x03\x0a", 4)), no_sense},
      {"a finished period that ends before it begins",
       patched(good, 159, std::string("\xeb\x07\x03\x09", 4))
           .replace(163, 4, std::string("\xeb\x07\x03\x08", 4)),
       no_sense},
      {"17 rankings", patched(good, 167, "\x11"), no_sense},
      {"17 rankings, every one there", with_standings(empty_rankings(17, 0)), no_sense},
      {"17 rankings counted in the file's last byte", with_standings("\x11"), no_sense},
      {"100 places", patched(good, 168, "\x64"), no_sense},
      {"9 numbers a place", patched(good, 169, "\x09"), no_sense},
      {"numbers a place where there are no places",
       patched(good, 168, std::string("\0\1", 2)), no_sense},
      {"65 totals", patched(good, totals, "\x41"), no_sense},
      {"65 totals, every one there", with_standings(empty_rankings(0, 65)), no_sense},
      {"65 totals counted in the file's last byte",
       with_standings(std::string("\0\x41", 2)), no_sense},
  };
  for (const Case& c : cases) {
    const HistoryRead read = read_history(c.bytes);
    EXPECT_EQ(read.verdict, c.verdict) << c.what;
    EXPECT_EQ(read.history, History{}) << c.what;
  }
  // Every beginning of a history is one cut short.
  for (std::size_t size = 0; size < good.size(); ++size)
    EXPECT_EQ(read_history(cut(size)).verdict, cut_short) << size;
}

}  // namespace
}  // namespace quorvane
