// The order of the rankings: descending keys, ties in file order.
#include "users/rankings.h"

#include <algorithm>
#include <limits>
#include <random>

#include "gtest/gtest.h"
#include "users/user_file_writer.h"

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

// The insertion rule, one record at a time: in front of the first listed entry it
// outranks, or at the end. The rankings must give this order.
void insert_ranked(UserList& ranking, const UserRecord& record, RankingKey key) {
  auto place =
      std::find_if(ranking.begin(), ranking.end(), [&](const UserRecord& listed) {
        return ranking_key(record, key) > ranking_key(listed, key);
      });
  ranking.insert(place, record);
}

Rankings ranked(const UserList& eligible, RankingKey first, RankingKey second) {
  Rankings rankings;
  Error error;
  EXPECT_TRUE(build_rankings(eligible, first, second, &rankings, &error));
  return rankings;
}

std::string names(const UserList& ranking) {
  std::string out;
  for (const UserRecord& entry : ranking) out += std::string(user_name(entry)) + " ";
  return out;
}

struct RankingCase {
  RankingKey key;
  std::vector<std::pair<std::string, int32_t>> users;  // in file order
  std::string ranking;
};

TEST(BuildRankings, OrdersByDescendingKeyWithTiesInFileOrder) {
  using enum RankingKey;
  const RankingCase cases[] = {
      {uploads, {}, ""},
      {uploads, {{"A", 5}, {"B", 9}, {"C", 5}, {"D", 7}}, "B D A C "},
      {calls, {{"A", 3}, {"B", 3}, {"C", 3}}, "A B C "},
      {posts,
       {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 5}, {"F", 6}},
       "F E D C B A "},
      // The 16-bit downloads counter is signed: FF FF is -1, behind 0.
      {downloads,
       {{"Minus", -1}, {"Zero", 0}, {"Top", 32767}, {"Low", -32768}},
       "Top Zero Minus Low "},
      // The 32-bit keys compare as plain signed numbers, however far apart.
      {posts, {{"Minus", -1}, {"Max", kMax}}, "Max Minus "},
      {uploads, {{"One", 1}, {"Min", kMin}}, "One Min "},
      {calls,
       {{"Min", kMin}, {"Max", kMax}, {"Zero", 0}, {"Min2", kMin}},
       "Max Zero Min Min2 "},
  };
  for (const RankingCase& c : cases) {
    std::vector<UserFields> users;
    for (const auto& [name, value] : c.users)
      users.push_back(with_key(name, c.key, value));
    UserList eligible = converted_users(users);
    const Rankings rankings = ranked(eligible, c.key, RankingKey::uploads);
    EXPECT_EQ(names(rankings.first), c.ranking);
    EXPECT_EQ(rankings.second.size(), eligible.size());
  }
}

TEST(BuildRankings, GivesTheOrderOfInsertingOneRecordAtATime) {
  std::mt19937 random(1026);
  const int32_t extremes[] = {kMin, kMin + 1, -1, 0, 1, kMax - 1, kMax};
  for (RankingKey key : {RankingKey::uploads, RankingKey::downloads, RankingKey::posts}) {
    std::vector<UserFields> users;
    for (int i = 0; i < 300; ++i) {
      int32_t value =
          (i % 3 == 0) ? extremes[random() % 7] : static_cast<int32_t>(random() % 9) - 4;
      std::string name = "U";
      name += std::to_string(i);  // not "U" + ...: GCC 12 warns falsely on that
      users.push_back(with_key(name, key, value));
    }
    UserList eligible = converted_users(users);
    UserList inserted;
    for (const UserRecord& record : eligible) insert_ranked(inserted, record, key);
    const Rankings rankings = ranked(eligible, key, RankingKey::calls);
    EXPECT_EQ(names(rankings.first), names(inserted));
  }
}

TEST(BuildRankings, EachRankingHoldsItsOwnCopies) {
  UserList eligible = converted_users(
      {{.name = "A", .uploads = 1, .posts = 2}, {.name = "B", .uploads = 2, .posts = 1}});
  const Rankings rankings = ranked(eligible, RankingKey::uploads, RankingKey::posts);
  EXPECT_EQ(names(rankings.first), "B A ");
  EXPECT_EQ(names(rankings.second), "A B ");
  EXPECT_EQ(rankings.first[0].bytes, eligible[1].bytes);
  eligible.clear();
  EXPECT_EQ(names(rankings.first), "B A ");
}

}  // namespace
}  // namespace quorvane
