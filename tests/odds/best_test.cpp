// The search for the strongest team on a roster small enough to try every legal team.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "data/team_checks.hpp"
#include "data/text.hpp"
#include "odds/best.hpp"

namespace korvanne {
namespace {

// Nine copies of a strong, dear fielder and nine of a plain, cheap one, and three pitchers from
// dear and good to cheap and poor. With the cap, a team holds two or three of the strong ones,
// and which pitcher pays best, and where the strong batters bat, is for the search to find.
struct SmallRoster {
  PlayerTable table;
  SmallRoster() {
    int id = 1;
    auto add = [&](const char* body) {
      char record[32];
      std::snprintf(record, sizeof record, "%04d%s", id, body);
      table[static_cast<std::size_t>(id - 1)] = FromUtf8(record);
      ++id;
    };
    for (int i = 0; i < 9; ++i) add("F563609AA0強打者");  // ratings 56, 36; cost 9
    for (int i = 0; i < 9; ++i) add("F303003CC0普通");    // ratings 30, 30; cost 3
    add("P100909SSS大投手");                              // ratings 10, 9; cost 9
    add("P060505BBB中投手");                              // ratings 6, 5; cost 5
    add("P010101EEE小投手");                              // ratings 1, 1; cost 1
  }
};

// Every legal team of the small roster, the strong batters' places as a bit set.
double Exhaustive(const SmallRoster& r, const TeamRatings& opponent, int side) {
  std::vector<std::array<std::int16_t, 10>> teams;
  for (std::int16_t pitcher = 18; pitcher < 21; ++pitcher) {
    for (int places = 0; places < 512; ++places) {
      std::array<std::int16_t, 10> t{};
      std::int16_t strong = 0, plain = 9;
      int cost = CostDigit(r.table[static_cast<std::size_t>(pitcher)]);
      for (std::size_t j = 0; j < 9; ++j) {
        t[j] = (places >> j) & 1 ? strong++ : plain++;
        cost += CostDigit(r.table[static_cast<std::size_t>(t[j])]);
      }
      t[9] = pitcher;
      if (cost <= MaxCost) teams.push_back(t);
    }
  }
  std::vector<double> wins(teams.size());
  std::vector<std::thread> workers;
  const unsigned threads = std::max(2u, std::thread::hardware_concurrency());
  for (unsigned w = 0; w < threads; ++w) {
    workers.emplace_back([&, w] {
      for (std::size_t i = w; i < teams.size(); i += threads)
        wins[i] = WinProbability(r.table, teams[i], opponent, side);
    });
  }
  for (auto& w : workers) w.join();
  EXPECT_EQ(teams.size(), 46u + 46u + 130u);  // two, two and three strong batters at most
  return *std::max_element(wins.begin(), wins.end());
}

TEST(BestTeam, FindsTheBestOfEveryLegalTeamOnASmallRoster) {
  const SmallRoster r;
  TeamRatings opponent{};
  for (std::size_t j = 0; j < 9; ++j) opponent[j] = {35 + static_cast<int>(j), 40};
  opponent[9] = {4, 4};
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE("side " + std::to_string(side));
    SearchProgress progress;
    // One climb: the search keeps the best of its climbs, so if the first finds the best team,
    // more climbs do too.
    const TeamChoice found = FindBestTeam(r.table, opponent, side, 4, &progress, 1);
    EXPECT_DOUBLE_EQ(found.win, Exhaustive(r, opponent, side));
    EXPECT_DOUBLE_EQ(found.win, WinProbability(r.table, found.players, opponent, side));
    EXPECT_EQ(progress.done.load(), progress.total.load());
    // A legal team: nine distinct fielders, a pitcher, within the cap.
    int cost = 0;
    for (std::size_t j = 0; j < 10; ++j) {
      const std::u32string& record = r.table[static_cast<std::size_t>(found.players[j])];
      EXPECT_EQ(record[4], j < 9 ? U'F' : U'P');
      cost += CostDigit(record);
    }
    EXPECT_EQ(cost, found.cost);
    EXPECT_LE(cost, MaxCost);
    auto fielders = std::vector<std::int16_t>(found.players.begin(), found.players.begin() + 9);
    std::sort(fielders.begin(), fielders.end());
    EXPECT_EQ(std::adjacent_find(fielders.begin(), fielders.end()), fielders.end());
  }
}

TEST(BestTeam, NoTeamWithoutAPitcher) {
  SmallRoster r;
  for (std::size_t i = 18; i < 21; ++i) r.table[i].clear();
  const TeamChoice found = FindBestTeam(r.table, TeamRatings{}, 0, 1);
  EXPECT_EQ(found.players[0], -1);
  EXPECT_EQ(found.win, 0.0);
}

}  // namespace
}  // namespace korvanne
