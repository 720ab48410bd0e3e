// The standings as a season reads them from its played matches alone: each team's record, its
// streak, the last ten and 残り, placed by the newspaper's rules (their own cases are
// table_rules_test's); the head-to-head table and 貯金 day by day.
#include "season/standings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hand_made.hpp"

namespace korvanne {
namespace {

using testing::HandMadeSeason;
using testing::Play;

// "rank team games-wins-losses-draws rate 差/首位差(halves) streak last_ten remaining", one row a
// line.
std::string Table(const std::vector<StandingsRow>& rows) {
  std::string text;
  for (const StandingsRow& r : rows) {
    text += std::to_string(r.rank) + " " + std::to_string(r.team) + " " + std::to_string(r.games) +
            "-" + std::to_string(r.wins) + "-" + std::to_string(r.losses) + "-" +
            std::to_string(r.draws) + " " + r.win_rate_text + " " + r.games_behind_above_text +
            "/" + r.games_behind_text + "(" + std::to_string(r.games_behind_above_halves) + "/" +
            std::to_string(r.games_behind_halves) + ") " + r.streak_text + " " + r.last_ten_text +
            " " + std::to_string(r.remaining) + "\n";
  }
  return text;
}

// Four teams, three days played and one to come:
//   day 1: 0@1 3-1, 2@3 2-2; day 2: 1@2 5-0, 3@0 1-4; day 3: 0@2 0-1, 1@3 2-3; day 4: 2@0, 3@1.
Season FourTeams() {
  Season season = HandMadeSeason(
      4, {{1, 0, 1}, {1, 2, 3}, {2, 1, 2}, {2, 3, 0}, {3, 0, 2}, {3, 1, 3}, {4, 2, 0}, {4, 3, 1}});
  Play(season, 1, 3, 1);
  Play(season, 2, 2, 2);
  Play(season, 3, 5, 0);
  Play(season, 4, 1, 4);
  Play(season, 5, 0, 1);
  Play(season, 6, 2, 3);
  return season;
}

TEST(Standings, EqualFiguresShareARankAndGamesBehindGoInHalves) {
  // 2 and 3 are level at .500, in wins and in their one meeting (a draw), so both are second,
  // in the order of the season's lot, and the next is fourth.
  EXPECT_EQ(Table(ComputeStandings(FourTeams())),
            "1 0 3-2-1-0 .667 -/-(0/0) 1連敗 ○○● 1\n"
            "2 3 3-1-1-1 .500 0.5/0.5(1/1) 1連勝 △●○ 1\n"
            "2 2 3-1-1-1 .500 0.0/0.5(0/1) 1連勝 △●○ 1\n"
            "4 1 3-1-2-0 .333 0.5/1.0(1/2) 1連敗 ●○● 1\n");
}

TEST(Standings, BeforeTheFirstMatchEveryTeamLeadsInTheOrderOfTheLot) {
  Season season = FourTeams();
  for (auto& outcome : season.played) outcome.reset();
  EXPECT_EQ(Table(ComputeStandings(season)),
            "1 1 0-0-0-0 .000 -/-(0/0)   4\n"
            "1 3 0-0-0-0 .000 0.0/0.0(0/0)   4\n"
            "1 2 0-0-0-0 .000 0.0/0.0(0/0)   4\n"
            "1 0 0-0-0-0 .000 0.0/0.0(0/0)   4\n");
}

TEST(Standings, EqualRatesShareARankTheMoreWinsFirst) {
  // 0 beats 2 four times in six, 1 beats 2 twice in three: both .667, 0 half a game ahead.
  Season season = HandMadeSeason(3, {{1, 0, 2},
                                     {2, 0, 2},
                                     {3, 0, 2},
                                     {4, 0, 2},
                                     {5, 2, 0},
                                     {6, 2, 0},
                                     {1, 1, 2},
                                     {2, 1, 2},
                                     {3, 2, 1}});
  for (int n = 1; n <= 4; ++n) Play(season, n, 1, 0);
  for (int n = 5; n <= 6; ++n) Play(season, n, 1, 0);  // 2 wins as the visitors
  Play(season, 7, 3, 2);
  Play(season, 8, 0, 2);
  Play(season, 9, 0, 1);  // 1 wins at home
  EXPECT_EQ(Table(ComputeStandings(season)),
            "1 0 6-4-2-0 .667 -/-(0/0) 2連敗 ○○○○●● 0\n"
            "1 1 3-2-1-0 .667 0.5/0.5(1/1) 1連勝 ○●○ 0\n"
            "3 2 9-3-6-0 .333 2.0/2.5(4/5) 1連敗 ●●●●○○●○● 0\n");
}

TEST(Standings, DrawsAreLeftOutOfTheRate) {
  // 0 and 1 draw twice; 2 beats 3. A team with only draws stands between the unbeaten and the
  // beaten, at .000 like a team without a match.
  Season season = HandMadeSeason(4, {{1, 0, 1}, {1, 3, 2}, {2, 1, 0}});
  Play(season, 1, 2, 2);
  Play(season, 2, 0, 5);
  Play(season, 3, 0, 0);
  EXPECT_EQ(Table(ComputeStandings(season)),
            "1 2 1-1-0-0 1.000 -/-(0/0) 1連勝 ○ 0\n"
            "2 1 2-0-0-2 .000 0.5/0.5(1/1) 2分 △△ 0\n"
            "2 0 2-0-0-2 .000 0.0/0.5(0/1) 2分 △△ 0\n"
            "4 3 1-0-1-0 .000 0.5/1.0(1/2) 1連敗 ● 0\n");
}

TEST(Standings, TheLastTenAreTheLatestOldestFirst) {
  // Thirteen meetings: 0 wins three, loses two, then wins eight.
  Season season = HandMadeSeason(2, {});
  for (int n = 1; n <= 13; ++n) season.schedule.push_back({n, n, n % 2, 1 - n % 2, 0});
  season.schedule.push_back({14, 14, 0, 1, 0});
  season.played.resize(season.schedule.size());
  for (int n = 1; n <= 13; ++n) {
    const bool zero_wins = n <= 3 || n >= 6;
    const bool zero_visits = n % 2 == 0;  // match n is (n % 2)@(1 - n % 2)
    Play(season, n, zero_wins == zero_visits ? 4 : 1, zero_wins == zero_visits ? 1 : 4);
  }
  EXPECT_EQ(Table(ComputeStandings(season)),
            "1 0 13-11-2-0 .846 -/-(0/0) 8連勝 ●●○○○○○○○○ 1\n"
            "2 1 13-2-11-0 .154 9.0/9.0(18/18) 8連敗 ○○●●●●●●●● 1\n");
}

// Two leagues, 0 and 1 against 2 and 3: a match within each, two of 交流戦, one left to play,
// and a postseason match played after them that counts for none of the tables.
Season TwoLeagues() {
  Season season =
      HandMadeSeason(4, {{1, 0, 1}, {1, 2, 3}, {2, 0, 2}, {2, 3, 1}, {3, 1, 0}, {4, 0, 1}});
  season.settings.league_names = {U"東", U"西"};
  season.teams[2].league = season.teams[3].league = 1;
  season.schedule[2].stage = season.schedule[3].stage = MatchStage::Interleague;
  season.schedule[5].stage = MatchStage::ClimaxFinal;
  Play(season, 1, 2, 1);
  Play(season, 2, 0, 1);
  Play(season, 3, 1, 3);
  Play(season, 4, 5, 4);
  Play(season, 6, 9, 0);
  return season;
}

TEST(Standings, EachLeagueOverItsWholeRegularSeasonAndThe交流戦ByItself) {
  const Season season = TwoLeagues();
  EXPECT_EQ(Table(ComputeStandings(season, 0)),
            "1 0 2-1-1-0 .500 -/-(0/0) 1連敗 ○● 1\n"
            "2 1 2-0-2-0 .000 1.0/1.0(2/2) 2連敗 ●● 1\n");
  EXPECT_EQ(Table(ComputeStandings(season, 1)),
            "1 3 2-2-0-0 1.000 -/-(0/0) 2連勝 ○○ 0\n"
            "2 2 2-1-1-0 .500 1.0/1.0(2/2) 1連勝 ●○ 0\n");
  // Level teams of the two leagues never meet in the 交流戦: the lot orders them.
  EXPECT_EQ(Table(ComputeInterleagueStandings(season)),
            "1 3 1-1-0-0 1.000 -/-(0/0) 1連勝 ○ 0\n"
            "1 2 1-1-0-0 1.000 0.0/0.0(0/0) 1連勝 ○ 0\n"
            "3 1 1-0-1-0 .000 1.0/1.0(2/2) 1連敗 ● 0\n"
            "3 0 1-0-1-0 .000 0.0/1.0(0/2) 1連敗 ● 0\n");
  EXPECT_EQ(ComputeHeadToHead(season)[0][1].wins, 1);
  EXPECT_EQ(ComputeStandings(season).front().games, 2);
  EXPECT_EQ(SavingsByDay(season), (std::vector<std::vector<int>>{{1, -1, -1, 1}, {0, -2, 0, 2}}));
  Season one_league = FourTeams();
  EXPECT_EQ(Table(ComputeStandings(one_league, 0)), Table(ComputeStandings(one_league)));
  EXPECT_TRUE(ComputeInterleagueStandings(one_league).empty());
}

TEST(HeadToHead, EachCellIsTheRowAgainstTheColumn) {
  const auto table = ComputeHeadToHead(FourTeams());
  ASSERT_EQ(table.size(), 4u);
  std::string text;
  for (const auto& row : table) {
    ASSERT_EQ(row.size(), 4u);
    for (const HeadToHead& cell : row)
      text += std::to_string(cell.wins) + "-" + std::to_string(cell.losses) + "-" +
              std::to_string(cell.draws) + " ";
    text += "\n";
  }
  EXPECT_EQ(text,
            "0-0-0 1-0-0 0-1-0 1-0-0 \n"
            "0-1-0 0-0-0 1-0-0 0-1-0 \n"
            "1-0-0 0-1-0 0-0-0 0-0-1 \n"
            "0-1-0 1-0-0 0-0-1 0-0-0 \n");
}

TEST(SavingsByDay, EachTeamsWinsLessLossesAfterEachDayPlayed) {
  Season season = FourTeams();
  EXPECT_EQ(SavingsByDay(season),
            (std::vector<std::vector<int>>{{1, -1, 0, 0}, {2, 0, -1, -1}, {1, -1, 0, 0}}));
  Play(season, 7, 6, 0);  // half of day 4: 2 wins at 0
  EXPECT_EQ(SavingsByDay(season).back(), (std::vector<int>{0, -1, 1, 0}));
  for (auto& outcome : season.played) outcome.reset();
  EXPECT_TRUE(SavingsByDay(season).empty());
}

}  // namespace
}  // namespace korvanne
