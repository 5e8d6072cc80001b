// history.dat's bytes: histories written and read back as they were, a history of the
// first release read and upgraded, and tables of bad histories of both versions, each
// told for what it is without a crash: a flipped bit anywhere is damage, and a kept
// name that no run writes is strange.
#include "history/history_file.h"

#include <random>
#include <string>

#include "base/check_value.h"
#include "gtest/gtest.h"

namespace quorvane {
namespace {

// Two users; a year without a finished period, then a month with one. Its layout in
// the first release's format: header 0-18, users 19-34, the year 35-96 (kind 35, days
// 36-47, baselines 48-95, 96 finished), the month from 97 (kind 97, days 98-109,
// baselines 110-157, 158 finished, its days 159-166, rankings 167, places 168, numbers
// a place 169, ...). In today's, with the board "C:\bbs\": header 0-22 (the check value
// 14-17), the board 23-32, users 33-48, the year 49-114 (kind 49, days 50-65, the last
// run's 62-65, baselines 66-113, 114 finished), the month from 115 (kind 115, days
// 116-131, baselines 132-179, 180 finished, its days 181-188, rankings 189, places 190,
// numbers a place 191, the first name 192-195, ...).
History sample() {
  History history;
  history.users.add("Ann", 0);
  history.users.add("Bob", 3);
  history.periods.push_back({PeriodKind::year,
                             {{2027, 1, 1}, {2027, 12, 31}},
                             {2027, 1, 5},
                             {{1, 2, 3, 4, 5, 6}, {-1, -2, -32768, 32767, 0, 2147483647}},
                             std::nullopt,
                             {2027, 3, 12}});
  Standings standings{{{{{"Ann", {7, 700}}, {"", {0, 0}}}}, {{{"Bob", {}}}}},
                      {-5, 1LL << 40}};
  history.periods.push_back({PeriodKind::month,
                             {{2027, 3, 1}, {2027, 3, 31}},
                             {2027, 3, 10},
                             {{0, 0, 0, 0, 0, 0}, {9, 9, 9, 9, 9, 9}},
                             FinishedPeriod{{2027, 1, 5}, {2027, 3, 9}, standings},
                             {2027, 3, 12}});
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
      PeriodKind::week, {{2027, 2, 28}, {2027, 3, 6}}, {2027, 3, 6}, {}, {},
      {2027, 3, 6}};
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
                               {},
                               {2027, 3, 3}});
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

// The CRC-32 of zip and PNG, a bit at a time, as the tests' own model of the check.
uint32_t crc32(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (const char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

// The bytes with their check value made that of the bytes after it.
std::string sealed(std::string bytes) {
  return patched(bytes, 14, le32(crc32(std::string_view(bytes).substr(18))));
}

// A history in the first release's format, written here as that release wrote it.
std::string first_release_bytes(const History& history) {
  std::string out;
  const auto u8 = [&out](uint64_t value) { out.push_back(static_cast<char>(value)); };
  const auto le = [&out](uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
  };
  const auto date = [&](const Date& day) {
    le(static_cast<uint64_t>(day.year), 2);
    u8(static_cast<uint64_t>(day.month));
    u8(static_cast<uint64_t>(day.day));
  };
  const auto name = [&](std::string_view name) {
    u8(name.size());
    out.append(name);
  };
  out.append("QVHIST\x1a\0", 8);
  le(1, 2);
  le(0, 4);  // the size, once known
  u8(history.periods.size());
  le(history.users.size(), 4);
  for (std::size_t user = 0; user < history.users.size(); ++user) {
    name(history.users.name(user));
    le(history.users.position(user), 4);
  }
  for (const PeriodHistory& period : history.periods) {
    u8(static_cast<uint64_t>(period.kind));
    date(period.period.first);
    date(period.period.last);
    date(period.baseline_day);
    for (const Counters& counters : period.baseline)
      for (const int32_t counter : counters) le(static_cast<uint32_t>(counter), 4);
    u8(period.finished ? 1 : 0);
    if (!period.finished) continue;
    date(period.finished->first_day);
    date(period.finished->last_day);
    u8(period.finished->standings.rankings.size());
    for (const KeptRanking& ranking : period.finished->standings.rankings) {
      u8(ranking.places.size());
      u8(ranking.places.empty() ? 0 : ranking.places[0].numbers.size());
      for (const KeptPlace& place : ranking.places) {
        name(place.name);
        for (const int64_t number : place.numbers) le(static_cast<uint64_t>(number), 8);
      }
    }
    u8(period.finished->standings.totals.size());
    for (const int64_t total : period.finished->standings.totals)
      le(static_cast<uint64_t>(total), 8);
  }
  return patched(out, 10, le32(static_cast<uint32_t>(out.size())));
}

// The check value against the tests' own model, on every length around its eight
// bytes a step, and in a history written.
TEST(HistoryFile, TheModelOfTheCheckValue) {
  EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(check_value("123456789"), 0xCBF43926u);
  std::mt19937 random(11);
  std::string bytes;
  for (std::size_t size = 0; size < 70; ++size) {
    EXPECT_EQ(check_value(bytes), crc32(bytes)) << size;
    bytes.push_back(static_cast<char>(random()));
  }
  const std::string history = history_bytes(sample());
  EXPECT_EQ(sealed(history), history);
}

// A history.dat that the first release wrote is read as it was, every kind's last run
// the latest day a baseline was taken, its board unknown; it is written in today's
// format, and read back so.
TEST(HistoryFile, AHistoryOfTheFirstReleaseIsReadAndUpgraded) {
  const HistoryRead read = read_history(first_release_bytes(sample()));
  ASSERT_EQ(read.verdict, HistoryVerdict::fine);
  History expected = sample();
  for (PeriodHistory& period : expected.periods) period.last_run = {2027, 3, 10};
  EXPECT_EQ(read.history, expected);
  EXPECT_FALSE(read.history.board);
  const std::string upgraded = history_bytes(read.history);
  EXPECT_EQ(upgraded.substr(8, 2), std::string("\2\0", 2));
  EXPECT_EQ(read_history(upgraded).history, expected);
  // The first release wrote only histories whose kinds' periods all hold the day of its
  // run: a year that ended before the month's baseline was taken makes no sense.
  History apart = sample();
  apart.periods[0].period = {{2026, 1, 1}, {2026, 12, 31}};
  apart.periods[0].baseline_day = {2026, 5, 1};
  EXPECT_EQ(read_history(first_release_bytes(apart)).verdict,
            HistoryVerdict::makes_no_sense);
}

// The bytes with the file's size written into its header.
std::string sized(std::string bytes) {
  return patched(bytes, 10, le32(static_cast<uint32_t>(bytes.size())));
}

// The sample in the first release's format with the month's finished standings given as
// `standings` (rankings, places, totals), from byte 167 on.
std::string with_standings(std::string_view standings) {
  return sized(first_release_bytes(sample()).substr(0, 167) + std::string(standings));
}

// `count` rankings without places, then `totals` totals of 0.
std::string empty_rankings(std::size_t count, std::size_t totals) {
  return std::string(1, static_cast<char>(count)) + std::string(2 * count, '\0') +
         std::string(1, static_cast<char>(totals)) + std::string(8 * totals, '\0');
}

// One user and two periods, a year and then a week, in the first release's format. Its
// layout: header 0-18, the
// user 19-26, the year from 27 (kind 27, days 28-39, baseline 40-63 with downloads at
// 48, 64 finished), the week from 65.
std::string year_and_week() {
  History history;
  history.users.add("Ann", 0);
  history.periods.push_back(
      {PeriodKind::year, {{2027, 1, 1}, {2027, 12, 31}}, {2027, 1, 5}, {{}}, {}});
  history.periods.push_back(
      {PeriodKind::week, {{2027, 3, 1}, {2027, 3, 7}}, {2027, 3, 2}, {{}}, {}});
  return first_release_bytes(history);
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
      {"a name of 30 characters", first_release_bytes(named)},
      {"a name of 30 characters in today's format", history_bytes(named)},
  };
  for (const auto& c : cases) {
    const HistoryRead read = read_history(c.bytes);
    EXPECT_EQ(read.verdict, HistoryVerdict::fine) << c.what;
    // Written in today's format, it reads back the same.
    EXPECT_EQ(read_history(history_bytes(read.history)).history, read.history) << c.what;
  }
  EXPECT_EQ(read_history(history_bytes(named)).history.users.name(0), thirty);
}

TEST(HistoryFile, BadHistoriesOfTheFirstRelease) {
  const std::string good = first_release_bytes(sample());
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
  std::string thirty_one = first_release_bytes([] {
    History history;
    history.users.add(std::string(30, 'a'), 0);
    return history;
  }());
  thirty_one[19] = 31;
  thirty_one.insert(20, "a");
  // Two users counted, their records cut out: a week follows the header at once.
  std::string users_cut = first_release_bytes([] {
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
      {"a later version", patched(good, 8, std::string("\3\0", 2)), from_the_future},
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
      {"a kept name with ESC", patched(good, 171, "\x1b"), HistoryVerdict::strange_names},
      {"a kept name with a pipe", patched(good, 172, "|"), HistoryVerdict::strange_names},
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

TEST(HistoryFile, BadHistories) {
  History with_board = sample();
  with_board.board = "C:\\bbs\\";
  const std::string good = history_bytes(with_board);
  ASSERT_EQ(good.size(), 252u);
  ASSERT_EQ(good[49], 2);
  ASSERT_EQ(good[115], 1);
  ASSERT_EQ(good[180], 1);
  ASSERT_EQ(good.substr(192, 4), "\3Ann");
  ASSERT_EQ(read_history(good).history, with_board);
  constexpr auto no_sense = HistoryVerdict::makes_no_sense,
                 strange = HistoryVerdict::strange_names;
  struct Case {
    const char* what;
    std::string bytes;
    HistoryVerdict verdict;
  };
  // Each made whole again, its check value that of its bytes: what is wrong is what the
  // case says.
  const Case cases[] = {
      {"a later version", patched(good, 8, std::string("\3\0", 2)),
       HistoryVerdict::from_the_future},
      {"the check value cut short", good.substr(0, 16), HistoryVerdict::cut_short},
      {"a board's flag of 2", sealed(patched(good, 23, "\2")), no_sense},
      {"a board folder past the end", sealed(patched(good, 24, "\xff\xff")), no_sense},
      {"a board folder with a NUL", sealed(patched(good, 28, std::string(1, '\0'))),
       no_sense},
      {"a board folder with a line end", sealed(patched(good, 28, "\n")), no_sense},
      {"a last run before the baseline was taken",
       sealed(patched(good, 62, std::string("\xeb\x07\x01\x04", 4))), no_sense},
      {"a last run after its period",
       sealed(patched(good, 128, std::string("\xeb\x07\x04\x01", 4))), no_sense},
      {"a last run that is no day",
       sealed(patched(good, 128, std::string("\xeb\x07\x03\x20", 4))), no_sense},
      // A "[" of a kept name one bit away from ESC, and the other bytes that no run
      // writes into a name as the screens print it.
      {"a kept name with ESC", sealed(patched(good, 193, "\x1b")), strange},
      {"a kept name with BEL", sealed(patched(good, 194, "\x07")), strange},
      {"a kept name with CR LF", sealed(patched(good, 194, "\r\n")), strange},
      {"a kept name with a pipe code", sealed(patched(good, 193, "|08")), strange},
      {"a kept name with DEL", sealed(patched(good, 195, "\x7f")), strange},
  };
  for (const Case& c : cases) {
    const HistoryRead read = read_history(c.bytes);
    EXPECT_EQ(read.verdict, c.verdict) << c.what;
    EXPECT_EQ(read.history, History{}) << c.what;
  }
  // A board folder with a lone CR, as a PATH of config.cfg may have it, is read as it is.
  const HistoryRead folder = read_history(sealed(patched(good, 28, "\r")));
  ASSERT_EQ(folder.verdict, HistoryVerdict::fine);
  EXPECT_EQ(folder.history.board, "C:\rbbs\\");
  // A followed user's name is the board's own, whatever its bytes: it is read.
  const HistoryRead raw = read_history(sealed(patched(good, 34, "\x1b[|")));
  ASSERT_EQ(raw.verdict, HistoryVerdict::fine);
  EXPECT_EQ(raw.history.users.name(0), "\x1b[|");
  // Every bit flipped after the check value is damage; every beginning is cut short.
  for (std::size_t at = kCheckedFrom; at < good.size(); ++at)
    for (int bit = 0; bit < 8; ++bit) {
      std::string flipped = good;
      flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
      EXPECT_EQ(read_history(flipped).verdict, HistoryVerdict::damaged)
          << at << ":" << bit;
    }
  for (std::size_t size = 0; size < good.size(); ++size)
    EXPECT_EQ(read_history(good.substr(0, size)).verdict, HistoryVerdict::cut_short)
        << size;
}

}  // namespace
}  // namespace quorvane
