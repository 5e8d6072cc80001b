// The five places of a ranking: descending keys, ties in file order, chosen as the
// users are offered, the same as sorting the whole board.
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

TopFive selected(const std::vector<UserRecord>& users, RankingKey key) {
  TopFiveSelection selection(key);
  for (const UserRecord& record : users) selection.offer(record);
  return selection.places();
}

std::string names(const TopFive& places) {
  std::string out;
  for (const TopPlace& place : places) out += place.name + " ";
  return out;
}

// The order the rankings had when every user was kept: the whole board sorted by
// descending key, stable, so that ties keep file order; then its first five places.
TopFive sorted_whole(std::vector<UserRecord> users, RankingKey key) {
  std::stable_sort(users.begin(), users.end(),
                   [key](const UserRecord& a, const UserRecord& b) {
                     return ranking_key(a, key) > ranking_key(b, key);
                   });
  TopFive places;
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

TEST(TopFiveSelection, DescendingKeysWithTiesInFileOrder) {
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

TEST(TopFiveSelection, GivesTheFirstFiveOfTheWholeBoardSorted) {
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
      const TopFive got = selected(records, key);
      const TopFive want = sorted_whole(records, key);
      for (std::size_t i = 0; i < kTopPlaces; ++i) {
        EXPECT_EQ(got[i].name, want[i].name) << "board " << board << " place " << i;
        EXPECT_EQ(got[i].count, want[i].count) << "board " << board << " place " << i;
        EXPECT_EQ(got[i].kilobytes, want[i].kilobytes)
            << "board " << board << " place " << i;
      }
    }
  }
}

}  // namespace
}  // namespace quorvane
