// The users that the period lists follow, held compactly: every name and position comes
// back as it was added, across blocks of names and positions past 16 bits, and keeping
// some of them keeps the rest as they were.
#include "history/followed_users.h"

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "gtest/gtest.h"

namespace quorvane {
namespace {

using Model = std::vector<std::pair<std::string, uint32_t>>;

void expect_holds(const FollowedUsers& users, const Model& model) {
  ASSERT_EQ(users.size(), model.size());
  std::size_t bytes = 0;
  for (std::size_t user = 0; user < model.size(); ++user) {
    ASSERT_EQ(users.name(user), model[user].first) << user;
    ASSERT_EQ(users.position(user), model[user].second) << user;
    bytes += model[user].first.size();
  }
  EXPECT_EQ(users.name_bytes(), bytes);
}

// Names of every length from 0 to 30, positions that step by 1 and by leaps over
// 65,536 and up to the last that 32 bits hold.
Model many_users(std::mt19937& random, std::size_t count) {
  Model model;
  uint32_t position = 0;
  for (std::size_t user = 0; user < count; ++user) {
    const std::size_t length = random() % (kLongestName + 1);
    std::string name;
    for (std::size_t i = 0; i < length; ++i)
      name += static_cast<char>('a' + random() % 26);
    model.push_back({name, position});
    const uint32_t leap = random() % 50 == 0 ? 70000 + random() % 200000 : 1;
    position += leap;
  }
  model.push_back({std::string(kLongestName, 'z'), 0xFFFFFFFEu});
  model.push_back({"last", 0xFFFFFFFFu});
  return model;
}

TEST(FollowedUsers, GivesBackWhatWasAdded) {
  std::mt19937 random(11);
  for (std::size_t count : {0u, 1u, 255u, 256u, 257u, 3000u}) {
    SCOPED_TRACE(count);
    const Model model = many_users(random, count);
    FollowedUsers users;
    for (const auto& [name, position] : model) users.add(name, position);
    expect_holds(users, model);
  }
}

TEST(FollowedUsers, KeepingSomeKeepsThemAsTheyWere) {
  std::mt19937 random(12);
  const Model model = many_users(random, 3000);
  // None, all, every other one, the first and last blocks' users only, and at random.
  const std::vector<std::function<bool(std::size_t)>> choices = {
      [](std::size_t) { return false; },
      [](std::size_t) { return true; },
      [](std::size_t user) { return user % 2 == 1; },
      [&](std::size_t user) { return user < 300 || user + 300 > model.size(); },
      [&](std::size_t) { return random() % 3 != 0; },
  };
  for (std::size_t choice = 0; choice < choices.size(); ++choice) {
    SCOPED_TRACE(choice);
    FollowedUsers users;
    for (const auto& [name, position] : model) users.add(name, position);
    std::vector<bool> keep;
    Model kept;
    for (std::size_t user = 0; user < model.size(); ++user) {
      keep.push_back(choices[choice](user));
      if (keep.back()) kept.push_back(model[user]);
    }
    users.keep_only(keep);
    expect_holds(users, kept);
    // The same as the users added anew.
    FollowedUsers added;
    for (const auto& [name, position] : kept) added.add(name, position);
    EXPECT_TRUE(users == added);
    // Users added after the kept ones go on from them.
    if (kept.empty() || kept.back().second < 0xFFFFFFFFu) {
      users.add("after", 0xFFFFFFFFu);
      kept.push_back({"after", 0xFFFFFFFFu});
      expect_holds(users, kept);
    }
  }
}

}  // namespace
}  // namespace quorvane
