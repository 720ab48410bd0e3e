// The schedule of a season: every pair's meetings and homes, one match a day for each team, one
// team resting with an odd count, the same schedule from the same seed, and the match keys.
#include "season/schedule.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace korvanne {
namespace {

struct Shape {
  int teams, games;
};

// Every team count with every count of games that a season may have.
std::vector<Shape> Shapes() {
  std::vector<Shape> shapes;
  for (int teams = kMinSeasonTeams; teams <= kMaxLeagueTeams; ++teams)
    for (int games = kMinGamesPerPair; games <= kMaxGamesPerPair; ++games)
      shapes.push_back({teams, games});
  return shapes;
}

std::string NameOf(const Shape& s) {
  return std::to_string(s.teams) + " teams, " + std::to_string(s.games) + " a pair";
}

TEST(Schedule, EveryPairMeetsItsGamesHalfAtEachHomeTheExtraAlternatingPairByPair) {
  for (const Shape& s : Shapes()) {
    SCOPED_TRACE(NameOf(s));
    const auto schedule = MakeSchedule(s.teams, s.games, 20261231);
    ASSERT_EQ(schedule.size(), static_cast<std::size_t>(s.teams * (s.teams - 1) / 2 * s.games));
    std::map<std::pair<int, int>, int> hosted;  // [home, visitors]
    for (const ScheduledMatch& m : schedule) {
      ASSERT_NE(m.visitors, m.home);
      ASSERT_GE(m.visitors, 0);
      ASSERT_LT(m.visitors, s.teams);
      ASSERT_GE(m.home, 0);
      ASSERT_LT(m.home, s.teams);
      ++hosted[{m.home, m.visitors}];
    }
    int pair = 0;
    for (int a = 0; a < s.teams; ++a) {
      for (int b = a + 1; b < s.teams; ++b, ++pair) {
        const int extra = s.games % 2;
        const int first_home = s.games / 2 + (pair % 2 == 0 ? extra : 0);
        EXPECT_EQ(hosted[std::pair(a, b)], first_home) << a << "-" << b;
        EXPECT_EQ(hosted[std::pair(b, a)], s.games - first_home) << a << "-" << b;
      }
    }
  }
}

TEST(Schedule, NoTeamTwiceADayAndWithAnOddCountOneRests) {
  for (const Shape& s : Shapes()) {
    SCOPED_TRACE(NameOf(s));
    const auto schedule = MakeSchedule(s.teams, s.games, 7);
    std::map<int, std::vector<int>> teams_of_day;
    for (const ScheduledMatch& m : schedule) {
      teams_of_day[m.day].push_back(m.visitors);
      teams_of_day[m.day].push_back(m.home);
    }
    // Days 1, 2, ... without a gap.
    ASSERT_FALSE(teams_of_day.empty());
    EXPECT_EQ(teams_of_day.begin()->first, 1);
    EXPECT_EQ(teams_of_day.rbegin()->first, static_cast<int>(teams_of_day.size()));
    const std::size_t playing = static_cast<std::size_t>(s.teams / 2 * 2);
    std::vector<int> rests(static_cast<std::size_t>(s.teams));
    for (const auto& [day, teams] : teams_of_day) {
      const std::set<int> distinct(teams.begin(), teams.end());
      EXPECT_EQ(distinct.size(), teams.size()) << "day " << day;
      EXPECT_EQ(teams.size(), playing) << "day " << day;
      for (int t = 0; t < s.teams; ++t) rests[static_cast<std::size_t>(t)] += !distinct.count(t);
    }
    // The rest days fall to every team alike: one for each round of the others' meetings.
    const int rest_days = s.teams % 2 == 0 ? 0 : s.games;
    EXPECT_EQ(rests, std::vector<int>(static_cast<std::size_t>(s.teams), rest_days));
  }
}

TEST(Schedule, NumberedFromOneByDayEachWithItsKey) {
  for (const Shape& s : Shapes()) {
    SCOPED_TRACE(NameOf(s));
    const std::uint32_t seed = 4000000000u;
    const auto schedule = MakeSchedule(s.teams, s.games, seed);
    for (std::size_t i = 0; i < schedule.size(); ++i) {
      ASSERT_EQ(schedule[i].number, static_cast<int>(i) + 1);
      if (i > 0) {
        ASSERT_GE(schedule[i].day, schedule[i - 1].day);
      }
      ASSERT_EQ(schedule[i].seed, SeasonMatchSeed(seed, schedule[i].number));
    }
  }
}

TEST(Schedule, TheSameSeedGivesTheSameScheduleAndAnotherSeedAnother) {
  for (const Shape& s : Shapes()) {
    SCOPED_TRACE(NameOf(s));
    EXPECT_EQ(MakeSchedule(s.teams, s.games, 99), MakeSchedule(s.teams, s.games, 99));
    auto a = MakeSchedule(s.teams, s.games, 99), b = MakeSchedule(s.teams, s.games, 100);
    for (auto* schedule : {&a, &b}) {
      for (ScheduledMatch& m : *schedule) m.seed = 0;
    }
    // Two teams meet every day whatever the seed: only the keys tell the seeds apart.
    if (s.teams > 3) {
      EXPECT_NE(a, b);
    }
  }
}

TEST(Schedule, KeysDifferFromMatchToMatchAndFromSeasonToSeason) {
  std::set<std::uint32_t> keys;
  for (const std::uint32_t season : {0u, 1u, 2u, 20261231u, 0xFFFFFFFFu}) {
    for (int number = 1; number <= 3300; ++number) keys.insert(SeasonMatchSeed(season, number));
  }
  EXPECT_EQ(keys.size(), 5u * 3300u);
  EXPECT_EQ(SeasonMatchSeed(20261231, 17), SeasonMatchSeed(20261231, 17));
}

// The first days of one small season as they are laid out, so that a change of the rule shows.
// Days 1 to 5 are the first round: each pair once, each team at home twice and resting once;
// the homes are the pairs' first homes, which alternate in pair order (0-1 at 0, 0-2 at 2, 0-3 at
// 0, ...). Day 6 starts the second round, with the homes turned round.
TEST(Schedule, FirstDaysOfFiveTeamsAtThreeAPair) {
  const auto schedule = MakeSchedule(5, 3, 1);
  std::string days;
  for (const ScheduledMatch& m : schedule) {
    if (m.day > 6) break;
    days += std::to_string(m.number) + ":" + std::to_string(m.day) + ":" +
            std::to_string(m.visitors) + "@" + std::to_string(m.home) + " ";
  }
  EXPECT_EQ(days,
            "1:1:2@1 2:1:3@4 3:2:0@2 4:2:4@1 5:3:3@0 6:3:4@2 7:4:0@4 8:4:1@3 9:5:1@0 10:5:2@3 "
            "11:6:0@1 12:6:3@2 ");
  ASSERT_EQ(schedule.size(), 30u);
  EXPECT_EQ(schedule.back().day, 15);
}

// One league through the leagues' overload is the one-league schedule, match for match.
TEST(Schedule, OneLeagueIsTheOneLeagueSchedule) {
  for (const Shape& s : Shapes()) {
    SCOPED_TRACE(NameOf(s));
    EXPECT_EQ(MakeSchedule(std::vector<int>{s.teams}, s.games, 3, 77),
              MakeSchedule(s.teams, s.games, 77));
  }
}

struct Leagues {
  int first, second, games, across;
};

// Every pair of league sizes, with counts of games and of 交流戦 meetings from their ranges.
std::vector<Leagues> LeagueShapes() {
  std::vector<Leagues> shapes;
  for (int first = kMinSeasonTeams; first <= kMaxLeagueTeams; ++first)
    for (int second = kMinSeasonTeams; second <= kMaxLeagueTeams; ++second)
      for (const auto& [games, across] : {std::pair(2, 0), std::pair(3, 1), std::pair(25, 3),
                                          std::pair(4, 6), std::pair(kMaxGamesPerPair, 5)})
        shapes.push_back({first, second, games, across});
  return shapes;
}

// Within each league as in a league of its own; across, each pair its 交流戦 meetings with the
// homes alternating from pair to pair and meeting to meeting, all in one block of days after each
// league's first games / 2 round robins; no team twice on a day, no day without a match.
TEST(Schedule, TwoLeaguesWithTheirInterleagueBlockInTheMiddle) {
  for (const Leagues& s : LeagueShapes()) {
    SCOPED_TRACE(std::to_string(s.first) + " and " + std::to_string(s.second) + " teams, " +
                 std::to_string(s.games) + " a pair, " + std::to_string(s.across) + " across");
    const std::uint32_t seed = 31;
    const auto schedule = MakeSchedule({s.first, s.second}, s.games, s.across, seed);
    const int teams = s.first + s.second;
    const auto league = [&](int team) { return team < s.first ? 0 : 1; };
    const int within = (s.first * (s.first - 1) + s.second * (s.second - 1)) / 2 * s.games;
    ASSERT_EQ(schedule.size(), static_cast<std::size_t>(within + s.first * s.second * s.across));

    std::map<std::pair<int, int>, int> hosted, met_before_block;  // [home, visitors]
    std::map<int, std::set<int>> teams_of_day;
    int block_first = 0, block_last = 0;
    for (std::size_t i = 0; i < schedule.size(); ++i) {
      const ScheduledMatch& m = schedule[i];
      ASSERT_EQ(m.number, static_cast<int>(i) + 1);
      ASSERT_EQ(m.seed, SeasonMatchSeed(seed, m.number));
      ASSERT_TRUE(m.visitors >= 0 && m.visitors < teams && m.home >= 0 && m.home < teams);
      if (i > 0) {
        ASSERT_GE(m.day, schedule[i - 1].day);
      }
      const bool across = league(m.visitors) != league(m.home);
      ASSERT_EQ(m.stage, across ? MatchStage::Interleague : MatchStage::Regular);
      if (across) {
        if (block_first == 0) block_first = m.day;
        ASSERT_TRUE(block_last == 0 || block_last == m.day || block_last + 1 == m.day);
        block_last = m.day;
      } else {
        ASSERT_TRUE(block_first == 0 || m.day > block_last || m.day < block_first)
            << "day " << m.day;
        if (block_first == 0)
          ++met_before_block[{std::min(m.visitors, m.home), std::max(m.visitors, m.home)}];
      }
      ++hosted[{m.home, m.visitors}];
      ASSERT_TRUE(teams_of_day[m.day].insert(m.visitors).second) << "day " << m.day;
      ASSERT_TRUE(teams_of_day[m.day].insert(m.home).second) << "day " << m.day;
    }
    EXPECT_EQ(teams_of_day.rbegin()->first, static_cast<int>(teams_of_day.size()));

    for (int l = 0; l < 2; ++l) {
      const int first = l == 0 ? 0 : s.first, size = l == 0 ? s.first : s.second;
      int pair = 0;
      for (int a = first; a < first + size; ++a) {
        for (int b = a + 1; b < first + size; ++b, ++pair) {
          const int first_home = s.games / 2 + (pair % 2 == 0 ? s.games % 2 : 0);
          EXPECT_EQ(hosted[std::pair(a, b)], first_home) << a << "-" << b;
          EXPECT_EQ(hosted[std::pair(b, a)], s.games - first_home) << a << "-" << b;
          if (s.across > 0) {
            EXPECT_EQ(met_before_block[std::pair(a, b)], s.games / 2) << a << "-" << b;
          }
        }
      }
    }
    for (int a = 0; a < s.first; ++a) {
      for (int b = 0; b < s.second; ++b) {
        const int at_a = (s.across + ((a * s.second + b) % 2 == 0 ? 1 : 0)) / 2;
        EXPECT_EQ(hosted[std::pair(a, s.first + b)], at_a) << a << "-" << s.first + b;
        EXPECT_EQ(hosted[std::pair(s.first + b, a)], s.across - at_a) << a << "-" << s.first + b;
      }
    }
    EXPECT_EQ(MakeSchedule({s.first, s.second}, s.games, s.across, seed), schedule);
  }
}

// The NPB's shape: 143 matches a team, 858 in all, 18 days of 交流戦.
TEST(Schedule, TwoLeaguesOfSixAt25APairAnd3Across) {
  const auto schedule = MakeSchedule({6, 6}, 25, 3, 2027);
  ASSERT_EQ(schedule.size(), 858u);
  std::vector<int> games(12);
  std::set<int> interleague_days;
  for (const ScheduledMatch& m : schedule) {
    ++games[static_cast<std::size_t>(m.visitors)];
    ++games[static_cast<std::size_t>(m.home)];
    if (m.stage == MatchStage::Interleague) interleague_days.insert(m.day);
  }
  EXPECT_EQ(games, std::vector<int>(12, 143));
  EXPECT_EQ(interleague_days.size(), 18u);
  EXPECT_EQ(*interleague_days.begin(), 12 * 5 + 1);  // after 12 round robins of 5 days
  EXPECT_EQ(schedule.back().day, 25 * 5 + 18);
}

// The first days of two small leagues as they are laid out, so that a change of the rule shows:
// the leagues' days side by side (the first league's match first), then after one round robin
// the 交流戦 block of 3 days (0-2 at 0's park, 0-3 at 3's, 1-2 at 2's, ..., one of the three
// resting each day), then the second round robins with the homes turned round.
TEST(Schedule, DaysOfTwoLeaguesOfTwoAndThreeAtTwoAPairAndOneAcross) {
  const auto schedule = MakeSchedule({2, 3}, 2, 1, 1);
  std::string days;
  for (const ScheduledMatch& m : schedule) {
    days += std::to_string(m.number) + ":" + std::to_string(m.day) + ":" +
            std::to_string(m.visitors) + "@" + std::to_string(m.home) +
            (m.stage == MatchStage::Interleague ? "*" : "") + " ";
  }
  EXPECT_EQ(days,
            "1:1:1@0 2:1:4@3 3:2:2@4 4:3:3@2 5:4:1@2* 6:4:0@3* 7:5:3@1* 8:5:4@0* 9:6:1@4* "
            "10:6:2@0* 11:7:0@1 12:7:4@2 13:8:2@3 14:9:3@4 ");
}

// MatchesOfDay, NextDay and LastDay over a season part played.
TEST(Schedule, TheDaysOfASeasonAsItIsPlayed) {
  Season season;
  season.schedule = MakeSchedule(4, 2, 5);  // 6 days of two matches
  season.played.resize(season.schedule.size());
  EXPECT_EQ(LastDay(season), 6);
  EXPECT_EQ(NextDay(season), 1);
  const auto day3 = MatchesOfDay(season, 3);
  ASSERT_EQ(day3.size(), 2u);
  EXPECT_EQ(day3[0].number, 5);
  EXPECT_EQ(day3[1].number, 6);
  EXPECT_TRUE(MatchesOfDay(season, 7).empty());
  EXPECT_TRUE(MatchesOfDay(season, 0).empty());
  for (int n = 1; n <= 4; ++n) season.played[static_cast<std::size_t>(n - 1)] = MatchOutcome{n};
  EXPECT_EQ(NextDay(season), 3);
  season.played[4] = MatchOutcome{5};  // half of day 3
  EXPECT_EQ(NextDay(season), 3);
  for (auto& outcome : season.played) outcome = MatchOutcome{};
  EXPECT_EQ(NextDay(season), 0);
  EXPECT_EQ(LastDay(Season{}), 0);
  EXPECT_EQ(NextDay(Season{}), 0);
}

}  // namespace
}  // namespace korvanne
