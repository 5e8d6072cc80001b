// A period's standings: only what users did in the period is ranked, a quiet counter
// leaves its places vacant, ties go in file order, and history.dat keeps the standings
// for the LAST bulletins as they were.
#include "history/period_standings.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "history/history_file.h"

namespace quorvane {
namespace {

// Builds small boards in memory and compares the places and totals that come out. standings_of
// turns pairs of baseline and current counters into a period's standings, and names writes the
// filled places of one ranking as a line of text. One test takes the standings through
// kept_standings, the bytes of history.dat and shown_standings, and compares both ends; the last
// gives shown_standings shapes that kept_standings does not write.
struct Now {
  std::string name;
  Counters baseline, now;
};

// The standings of users whose baselines and counters are given, followed by name.
BoardStandings standings_of(const std::vector<Now>& users) {
  BoardRecords board;
  std::vector<Counters> baselines;
  for (std::size_t user = 0; user < users.size(); ++user) {
    board.add(static_cast<uint32_t>(user), users[user].name, users[user].now, true);
    // Kept in the order of the records, so that a user and its baseline share an index.
    baselines.push_back(users[user].baseline);
  }
  Following following;
  following.followed.assign(users.size(), 0);
  return period_standings(PeriodUsers{board, following, baselines});
}

std::string names(const TopTen& places) {
  // Vacant places leave no trace in the text: a ranking with nobody in it gives "".
  std::string text;
  for (const TopPlace& place : places)
    if (!place.name.empty())
      text += (text.empty() ? "" : " ") + place.name + ":" + std::to_string(place.count);
  return text;
}

TEST(PeriodStandings, OnlyWhatHappenedInThePeriodIsRanked) {
  //                uploads, upload_k, downloads, download_k, calls, posts
  const BoardStandings standings = standings_of({
      {"Old-timer", {900, 9000, 900, 9000, 900, 900}, {900, 9000, 900, 9000, 901, 900}},
      {"Newcomer", {0, 0, 0, 0, 0, 0}, {40, 4000, 0, 0, 3, 0}},
      {"Quiet", {5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5}},
      {"Tied", {0, 0, 0, 0, 10, 0}, {0, 0, 0, 0, 13, 2}},
  });
  // 40 - 0 for the newcomer; the old-timer's 900 - 900 is nothing, so its large counter earns no
  // place.
  EXPECT_EQ(names(standings.of(RankingKey::uploads)), "Newcomer:40");
  EXPECT_EQ(standings.of(RankingKey::uploads)[0].kilobytes, 4000);
  EXPECT_EQ(names(standings.of(RankingKey::downloads)), "");
  // 3 - 0 and 13 - 10 tie at 3, and the newcomer comes first as the earlier record; 901 - 900
  // leaves 1.
  EXPECT_EQ(names(standings.of(RankingKey::calls)), "Newcomer:3 Tied:3 Old-timer:1");
  EXPECT_EQ(names(standings.of(RankingKey::posts)), "Tied:2");
  // The quiet user is no period user: "$USR" counts those with any activity.
  EXPECT_EQ(standings.totals.users, 3);
  const RankingTotals calls = standings.totals.of(RankingKey::calls);
  EXPECT_EQ(calls.users, 3);
  // 3 + 3 + 1.
  EXPECT_EQ(calls.count, 7);
  EXPECT_EQ(standings.totals.of(RankingKey::uploads).kilobytes, 4000);
}

TEST(PeriodStandings, AQuietPeriodHasOnlyVacantPlaces) {
  const BoardStandings standings =
      standings_of({{"Quiet", {5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5}}});
  for (const TopTen& places : standings.places) EXPECT_EQ(names(places), "");
  EXPECT_EQ(standings.totals.users, 0);
}

TEST(PeriodStandings, KeptAsTheyWereThroughHistoryDat) {
  // More users than places, so that the totals cover users the places leave out. User 0 has no
  // uploads, and user % 3 gives 9 of the 14 users any downloads, so that ranking goes through with
  // a vacant place. The posts are the same for all, the largest 32-bit count.
  std::vector<Now> users;
  for (int user = 0; user < 14; ++user)
    users.push_back({"User " + std::to_string(user),
                     {},
                     {user, user * 100, user % 3, 7, user * 2, 2147483647}});
  const BoardStandings standings = standings_of(users);
  History history;
  history.periods.push_back(
      {PeriodKind::month,
       {{2027, 4, 1}, {2027, 4, 30}},
       {2027, 4, 1},
       {},
       FinishedPeriod{{2027, 3, 2}, {2027, 3, 31}, kept_standings(standings)},
       {2027, 4, 1}});
  // Goes through the file's bytes, so that the writer and the reader are tested along with the two
  // conversions.
  const HistoryRead read = read_history(history_bytes(history));
  // Asserted, since the lines below reach into the first period and its finished part.
  ASSERT_EQ(read.verdict, HistoryVerdict::fine);
  const BoardStandings shown =
      shown_standings(read.history.periods[0].finished->standings);
  for (std::size_t key = 0; key < kRankingKeys; ++key)
    for (std::size_t at = 0; at < kBoardPlaces; ++at) {
      EXPECT_EQ(shown.places[key][at].name, standings.places[key][at].name);
      EXPECT_EQ(shown.places[key][at].count, standings.places[key][at].count);
      EXPECT_EQ(shown.places[key][at].kilobytes, standings.places[key][at].kilobytes);
    }
  EXPECT_EQ(shown.totals.users, standings.totals.users);
  for (std::size_t key = 0; key < kRankingKeys; ++key) {
    EXPECT_EQ(shown.totals.rankings[key].users, standings.totals.rankings[key].users);
    EXPECT_EQ(shown.totals.rankings[key].count, standings.totals.rankings[key].count);
    EXPECT_EQ(shown.totals.rankings[key].kilobytes,
              standings.totals.rankings[key].kilobytes);
  }
  // Posts past 32 bits in total: 14 users of 2,147,483,647 each.
  EXPECT_EQ(shown.totals.of(RankingKey::posts).count, 14 * 2147483647LL);
}

TEST(PeriodStandings, KeptStandingsOfAnotherShapeShowWhatTheyHold) {
  // One ranking instead of four, two places instead of ten, one and three numbers where a place
  // has two, and two totals instead of 13.
  Standings kept{{KeptRanking{{{"Ann", {7}}, {"Bob", {3, 300, 9}}}}}, {2, 2}};
  const BoardStandings shown = shown_standings(kept);
  EXPECT_EQ(names(shown.of(RankingKey::uploads)), "Ann:7 Bob:3");
  EXPECT_EQ(shown.of(RankingKey::uploads)[0].kilobytes, 0);
  // Bob's third number, 9, is not looked at.
  EXPECT_EQ(shown.of(RankingKey::uploads)[1].kilobytes, 300);
  EXPECT_EQ(names(shown.of(RankingKey::calls)), "");
  EXPECT_EQ(shown.totals.users, 2);
  // The second total is the uploads' users; their count would be the third, which is not there,
  // and so reads 0.
  EXPECT_EQ(shown.totals.of(RankingKey::uploads).users, 2);
  EXPECT_EQ(shown.totals.of(RankingKey::uploads).count, 0);
  EXPECT_EQ(shown_standings({}).totals.users, 0);
}

}  // namespace
}  // namespace quorvane
