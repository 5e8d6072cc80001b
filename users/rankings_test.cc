// The order of the rankings: descending keys, ties in file order.
#include "users/rankings.h"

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
    UserList first, second;
    build_rankings(eligible, first, c.key, second, RankingKey::uploads);
    EXPECT_EQ(names(first), c.ranking);
    EXPECT_EQ(second.size(), eligible.size());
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
    UserList first, second;
    build_rankings(eligible, first, key, second, RankingKey::calls);
    EXPECT_EQ(names(first), names(inserted));
    for (std::size_t i = 1; i < first.size(); ++i)
      ASSERT_FALSE(outranks(first[i], first[i - 1], key));
  }
}

TEST(BuildRankings, EachRankingHoldsItsOwnCopies) {
  UserList eligible = converted_users(
      {{.name = "A", .uploads = 1, .posts = 2}, {.name = "B", .uploads = 2, .posts = 1}});
  UserList first, second;
  build_rankings(eligible, first, RankingKey::uploads, second, RankingKey::posts);
  EXPECT_EQ(names(first), "B A ");
  EXPECT_EQ(names(second), "A B ");
  EXPECT_EQ(first[0].bytes, eligible[1].bytes);
  eligible.clear();
  EXPECT_EQ(names(first), "B A ");
}

}  // namespace
}  // namespace quorvane
