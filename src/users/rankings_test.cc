// The ten places of a ranking: descending keys, ties in file order, chosen as the
// users are offered, the same as sorting the whole board; and the board's totals.
#include "users/rankings.h"

#include <algorithm>
#include <limits>
#include <random>

#include "gtest/gtest.h"
#include "testing/user_file_writer.h"

namespace quorvane {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

UserFields with_key(const std::string& name, RankingKey key, int32_t value) {
  UserFields user{.name = name};
  switch (key) {
    case RankingKey::uploads:
      user.uploads = value;
      break;
    case RankingKey::downloads:
      user.downloads = static_cast<int16_t>(value);
      break;
    case RankingKey::calls:
      user.calls = value;
      break;
    case RankingKey::posts:
      user.posts = value;
      break;
  }
  return user;
}

TopTen selected(const std::vector<UserRecord>& users, RankingKey key) {
  PlaceSelection selection(key);
  for (const UserRecord& record : users) selection.offer(user_counters(record));
  return selection.places();
}

// The names of the places, each followed by a blank; the first `count` places.
std::string names(const TopTen& places, std::size_t count = kTopPlaces) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += places[i].name + " ";
  return out;
}

// The order the rankings had when every user was kept: the whole board sorted by
// descending key, stable, so that ties keep file order; then its first ten places.
TopTen sorted_whole(std::vector<UserRecord> users, RankingKey key) {
  std::stable_sort(users.begin(), users.end(),
                   [key](const UserRecord& a, const UserRecord& b) {
                     return ranking_key(a, key) > ranking_key(b, key);
                   });
  TopTen places;
  for (std::size_t i = 0; i < std::min(users.size(), places.size()); ++i) {
    places[i].name = std::string(user_name(users[i]));
    places[i].count = ranking_key(users[i], key);
    places[i].kilobytes = key == RankingKey::uploads     ? upload_k(users[i])
                          : key == RankingKey::downloads ? download_k(users[i])
                                                         : 0;
  }
  return places;
}

struct RankingCase {
  RankingKey key;
  std::vector<std::pair<std::string, int32_t>> users;  // in file order
  std::string places;
};

// The first five places, as the stock screens show them.
TEST(PlaceSelection, DescendingKeysWithTiesInFileOrder) {
  using enum RankingKey;
  const RankingCase cases[] = {
      {uploads, {}, "     "},
      {uploads, {{"A", 5}, {"B", 9}, {"C", 5}, {"D", 7}}, "B D A C  "},
      {calls, {{"A", 3}, {"B", 3}, {"C", 3}, {"D", 3}, {"E", 3}, {"F", 3}}, "A B C D E "},
      {posts, {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 5}, {"F", 6}}, "F E D C B "},
      // A sixth with the key of the fifth stays out; a greater one goes in.
      {posts, {{"A", 5}, {"B", 4}, {"C", 3}, {"D", 2}, {"E", 1}, {"F", 1}}, "A B C D E "},
      {posts, {{"A", 5}, {"B", 4}, {"C", 3}, {"D", 2}, {"E", 1}, {"F", 2}}, "A B C D F "},
      // The 16-bit downloads counter is signed: FF FF is -1, behind 0.
      {downloads,
       {{"Minus", -1}, {"Zero", 0}, {"Top", 32767}, {"Low", -32768}},
       "Top Zero Minus Low  "},
      // The 32-bit keys compare as plain signed numbers, however far apart.
      {posts, {{"Minus", -1}, {"Max", kMax}}, "Max Minus    "},
      {uploads, {{"One", 1}, {"Min", kMin}}, "One Min    "},
      {calls,
       {{"Min", kMin}, {"Max", kMax}, {"Zero", 0}, {"Min2", kMin}},
       "Max Zero Min Min2  "},
  };
  for (const RankingCase& c : cases) {
    std::vector<UserFields> users;
    for (const auto& [name, value] : c.users)
      users.push_back(with_key(name, c.key, value));
    EXPECT_EQ(names(selected(converted_users(users), c.key)), c.places);
  }
}

TEST(PlaceSelection, GivesTheFirstTenOfTheWholeBoardSorted) {
  std::mt19937 random(1026);
  const int32_t extremes[] = {kMin, kMin + 1, -1, 0, 1, kMax - 1, kMax};
  for (int board = 0; board < 300; ++board) {
    // Boards of 0 to 40 users, with few distinct keys so that ties are common.
    const int count = static_cast<int>(random() % 41);
    std::vector<UserFields> users;
    for (int i = 0; i < count; ++i) {
      auto value = [&]() -> int32_t {
        return random() % 4 == 0 ? extremes[random() % 7]
                                 : static_cast<int32_t>(random() % 7) - 3;
      };
      std::string name = "U";
      name += std::to_string(i);  // not "U" + ...: GCC 12 warns falsely on that
      users.push_back({.name = name,
                       .calls = value(),
                       .downloads = static_cast<int16_t>(value()),
                       .download_k = value(),
                       .uploads = value(),
                       .upload_k = value(),
                       .posts = value()});
    }
    const std::vector<UserRecord> records = converted_users(users);
    for (RankingKey key : {RankingKey::uploads, RankingKey::downloads, RankingKey::calls,
                           RankingKey::posts}) {
      const TopTen got = selected(records, key);
      const TopTen want = sorted_whole(records, key);
      for (std::size_t i = 0; i < kBoardPlaces; ++i) {
        EXPECT_EQ(got[i].name, want[i].name) << "board " << board << " place " << i;
        EXPECT_EQ(got[i].count, want[i].count) << "board " << board << " place " << i;
        EXPECT_EQ(got[i].kilobytes, want[i].kilobytes)
            << "board " << board << " place " << i;
      }
    }
  }
}

// Places 6 to 10 follow the same rule as the first five.
TEST(PlaceSelection, TheTenthPlaceAndBehindIt) {
  const auto ranked = [](std::vector<int32_t> posts) {
    std::vector<UserFields> users;
    for (std::size_t i = 0; i < posts.size(); ++i)
      users.push_back(with_key(std::string(1, static_cast<char>('A' + i)),
                               RankingKey::posts, posts[i]));
    return names(selected(converted_users(users), RankingKey::posts), kBoardPlaces);
  };
  struct {
    const char* what;
    std::vector<int32_t> posts;
    std::string places;
  } cases[] = {
      {"fewer than ten: the rest vacant", {1, 2, 3, 4, 5, 6, 7}, "G F E D C B A    "},
      {"ten", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, "A B C D E F G H I J "},
      {"an eleventh with the tenth's key stays out",
       {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1},
       "A B C D E F G H I J "},
      {"an eleventh above the tenth takes its place",
       {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 2},
       "A B C D E F G H I K "},
      {"a late leader moves every place down",
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5},
       "K A B C D E F G H I "},
      {"all equal: the first ten in file order", std::vector<int32_t>(12, 0),
       "A B C D E F G H I J "},
  };
  for (const auto& c : cases) EXPECT_EQ(ranked(c.posts), c.places) << c.what;
}

// The rankings take a user's name and counters from anywhere, not only from a record:
// the name is printed as the screens print a record's.
TEST(PlaceSelection, TakesCountersFromAnywhere) {
  PlaceSelection selection(RankingKey::downloads);
  selection.offer({.name = "Pipe|Bell\x07", .downloads = 7, .download_k = 70});
  selection.offer({.name = "Second", .uploads = 99, .downloads = 3, .download_k = 30});
  const TopTen& places = selection.places();
  EXPECT_EQ(places[0].name,
            "Pipe\xb3"
            "Bell?");
  EXPECT_EQ(places[0].count, 7);
  EXPECT_EQ(places[0].kilobytes, 70);
  EXPECT_EQ(places[1].name, "Second");
  EXPECT_EQ(places[1].kilobytes, 30);
  EXPECT_EQ(places[2].name, "");
}

TEST(UserCounters, AreTheRecordsSixCounters) {
  const UserRecord record = converted_users({{.name = "Ann",
                                              .calls = 1,
                                              .downloads = -2,
                                              .download_k = 3,
                                              .uploads = 4,
                                              .upload_k = 5,
                                              .posts = 6}})[0];
  const UserCounters user = user_counters(record);
  EXPECT_EQ(user.name, "Ann");
  EXPECT_EQ(user.calls, 1);
  EXPECT_EQ(user.downloads, -2);
  EXPECT_EQ(user.download_k, 3);
  EXPECT_EQ(user.uploads, 4);
  EXPECT_EQ(user.upload_k, 5);
  EXPECT_EQ(user.posts, 6);
  for (RankingKey key : kAllRankingKeys)
    EXPECT_EQ(ranking_key(user, key), ranking_key(record, key));
}

// The totals count each value above 0, in 64 bits; per ranking, the users whose count
// is above 0; and every user offered.
TEST(StandingsTally, TotalsCountEachValueAboveZero) {
  struct {
    const char* what;
    std::vector<UserCounters> users;
    BoardTotals totals;
  } cases[] = {
      {"no users", {}, {}},
      {"zero and negative values count for nothing",
       {{.name = "Z"},
        {.name = "N",
         .uploads = -1,
         .upload_k = -5,
         .downloads = -1,
         .download_k = kMin,
         .calls = -3,
         .posts = kMin}},
       {{}, 2}},
      {"kilobytes above 0 count without files",
       {{.name = "K", .uploads = 0, .upload_k = 7, .downloads = -1, .download_k = 9}},
       {{{{0, 0, 7}, {0, 0, 9}, {0, 0, 0}, {0, 0, 0}}}, 1}},
      {"each ranking's users are those with a count above 0",
       {{.name = "A", .uploads = 2, .upload_k = 20, .calls = 1},
        {.name = "B", .downloads = 3, .download_k = 30, .calls = 1, .posts = 4},
        {.name = "C", .calls = 0, .posts = -4}},
       {{{{1, 2, 20}, {1, 3, 30}, {2, 2, 0}, {1, 4, 0}}}, 3}},
      {"sums past 32 bits",
       {{.name = "A", .uploads = kMax, .upload_k = kMax, .calls = kMax, .posts = kMax},
        {.name = "B", .uploads = kMax, .upload_k = kMax, .calls = kMax, .posts = kMax},
        {.name = "C", .uploads = kMax, .upload_k = kMax, .calls = kMax, .posts = kMax},
        {.name = "D", .downloads = 32767, .download_k = kMax}},
       {{{{3, 3 * int64_t{kMax}, 3 * int64_t{kMax}},
          {1, 32767, kMax},
          {3, 3 * int64_t{kMax}, 0},
          {3, 3 * int64_t{kMax}, 0}}},
        4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StandingsTally tally;
    for (const UserCounters& user : c.users) tally.offer(user);
    const BoardTotals totals = std::move(tally).standings().totals;
    EXPECT_EQ(totals.users, c.totals.users);
    for (RankingKey key : kAllRankingKeys) {
      SCOPED_TRACE(static_cast<int>(key));
      EXPECT_EQ(totals.of(key).users, c.totals.of(key).users);
      EXPECT_EQ(totals.of(key).count, c.totals.of(key).count);
      EXPECT_EQ(totals.of(key).kilobytes, c.totals.of(key).kilobytes);
    }
  }
}

// The standings hold each ranking's ten places; a report's leaders are the first five
// of its two rankings.
TEST(StandingsTally, PlacesOfEveryRankingAndAReportsLeaders) {
  StandingsTally tally;
  for (int i = 1; i <= 12; ++i) {
    std::string name = "U";
    name += std::to_string(i);
    // Uploads rise with i, posts fall, calls are all equal, downloads alternate.
    tally.offer({.name = name,
                 .uploads = i,
                 .upload_k = 10 * i,
                 .downloads = i % 2,
                 .calls = 5,
                 .posts = 100 - i});
  }
  const BoardStandings standings = std::move(tally).standings();
  EXPECT_EQ(names(standings.of(RankingKey::uploads), kBoardPlaces),
            "U12 U11 U10 U9 U8 U7 U6 U5 U4 U3 ");
  EXPECT_EQ(standings.of(RankingKey::uploads)[9].kilobytes, 30);
  EXPECT_EQ(names(standings.of(RankingKey::downloads), kBoardPlaces),
            "U1 U3 U5 U7 U9 U11 U2 U4 U6 U8 ");
  EXPECT_EQ(names(standings.of(RankingKey::calls), kBoardPlaces),
            "U1 U2 U3 U4 U5 U6 U7 U8 U9 U10 ");
  EXPECT_EQ(names(standings.of(RankingKey::posts), kBoardPlaces),
            "U1 U2 U3 U4 U5 U6 U7 U8 U9 U10 ");

  const Leaders leaders =
      report_leaders(standings, RankingKey::calls, RankingKey::uploads);
  std::string first, second;
  for (std::size_t i = 0; i < kTopPlaces; ++i) {
    first += leaders.first[i].name + " ";
    second += leaders.second[i].name + " ";
  }
  EXPECT_EQ(first, "U1 U2 U3 U4 U5 ");
  EXPECT_EQ(second, "U12 U11 U10 U9 U8 ");
  EXPECT_EQ(leaders.second[0].count, 12);
  EXPECT_EQ(leaders.second[0].kilobytes, 120);
}

}  // namespace
}  // namespace quorvane
