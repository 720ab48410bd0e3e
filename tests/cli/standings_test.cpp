// The standings' rules: 勝率 as printed, its ranks and ゲーム差.
#include "standings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvanne::sim {
namespace {

// The game count is derived from the other three figures, so an entry cannot contradict itself.
// They are doubles because expected figures are fractions, such as 15.8 wins.
Entry Team(const std::string& path, double wins, double losses, double draws = 0) {
  Entry e;
  e.path = path;
  e.wins = wins;
  e.losses = losses;
  e.draws = draws;
  e.games = wins + losses + draws;
  return e;
}

TEST(Standings, RateIsRoundedHalfUpToThreePlaces) {
  const struct {
    double wins, losses;
    const char* played;
  } cases[] = {
      {9, 7, ".563"}, {1, 15, ".063"}, {5, 11, ".313"},   {13, 3, ".813"},
      {5, 3, ".625"}, {2, 1, ".667"},  {1, 2, ".333"},    {10, 0, "1.000"},
      {0, 4, ".000"}, {0, 0, "-"},     {1, 1999, ".001"}, {1, 2001, ".000"},
  };
  // Whole figures must print alike with either flag. 9-7 is exactly 0.5625 and goes up to .563;
  // 1-1999 is exactly 0.0005 and gives .001, while 1-2001 falls just short and gives .000.
  for (const auto& c : cases) {
    EXPECT_EQ(RateText(Team("t", c.wins, c.losses), false), c.played) << c.wins << "-" << c.losses;
    EXPECT_EQ(RateText(Team("t", c.wins, c.losses), true), c.played) << c.wins << "-" << c.losses;
  }
  // Expected figures a rounding step below the half still round up.
  EXPECT_EQ(RateText(Team("t", 9 - 1e-13, 7 + 1e-13), true), ".563");
}

TEST(Standings, EqualRatesShareARankAndATeamWithoutADecidedGameStandsAlone) {
  std::vector<Entry> entries = {Team("drawn", 0, 0, 6), Team("beaten", 0, 3, 3),
                                Team("two-one", 2, 1, 3), Team("four-two", 4, 2),
                                Team("one-five", 1, 5)};
  // Rank also sorts the entries in place, so names are read after the call and ranks[i] belongs to
  // the sorted entries[i].
  const std::vector<int> ranks = Rank(entries, false);
  std::vector<std::string> order;
  for (const Entry& e : entries) order.push_back(e.path);
  EXPECT_EQ(order,
            (std::vector<std::string>{"four-two", "two-one", "one-five", "drawn", "beaten"}));
  // 4-2 and 2-1 are both two thirds and share rank 1, so the next rank is 3.
  EXPECT_EQ(ranks, (std::vector<int>{1, 1, 3, 4, 5}));
  std::vector<std::string> behind;
  for (const Entry& e : entries) behind.push_back(GamesBehindText(GamesBehind(entries[0], e)));
  // Half the sum of the lead in wins and the lead in losses: for 2-1 behind 4-2, (2 - 1) / 2 =
  // 0.5. The figures need not rise with rank.
  EXPECT_EQ(behind, (std::vector<std::string>{"0.0", "0.5", "3.0", "1.0", "2.5"}));
  EXPECT_EQ(RateText(entries[3], false), "-");
}

TEST(Standings, ExpectedFiguresTieWithinTheirRoundingNoise) {
  // The same team three times: each figure summed in another order.
  std::vector<Entry> entries = {Team("a", 15.8, 15.8), Team("b", 15.8 + 4e-15, 15.8 - 4e-15),
                                Team("c", 15.8 - 4e-15, 15.8)};
  // Compared exactly, b would come first, its rate being a few units in the last place higher.
  EXPECT_EQ(Rank(entries, true), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(entries[0].path, "a");  // in the order given
  EXPECT_EQ(entries[2].path, "c");
  EXPECT_EQ(GamesBehindText(GamesBehind(entries[0], entries[2])), "0.0");
  // A real difference still ranks.
  std::vector<Entry> apart = {Team("a", 15.8, 15.8), Team("b", 15.9, 15.7)};
  EXPECT_EQ(Rank(apart, true), (std::vector<int>{1, 2}));
  EXPECT_EQ(apart[0].path, "b");
}

}  // namespace
}  // namespace korvanne::sim
