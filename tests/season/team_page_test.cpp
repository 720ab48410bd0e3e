// A team's page: its matches in number order with the score from its side, its home and away
// records and its record against each team over the regular season alone, and its players' lines
// as the leaders count them.
#include "season/team_page.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/built_in_roster.hpp"
#include "hand_made.hpp"

namespace korvanne {
namespace {

using testing::HandMadeSeason;
using testing::Play;

std::string Line(const TeamMatch& m) {
  const auto score = [&] {
    return m.runs_for ? std::to_string(*m.runs_for) + "-" + std::to_string(*m.runs_against)
                      : std::string("未");
  };
  return std::to_string(m.match.number) + " " + std::to_string(m.match.day) + "日 " +
         (m.home ? "vs" : "@") + std::to_string(m.opponent) + " " + score() + " " +
         (m.result_text.empty() ? "-" : m.result_text) + " " + std::to_string(m.match.seed);
}

std::string Record(const HeadToHead& r) {
  return std::to_string(r.wins) + "-" + std::to_string(r.losses) + "-" + std::to_string(r.draws);
}

// Three teams; team 0 wins at 1, draws at home with 2, loses at home to 1, and then plays 1 in a
// postseason match (won) and has one regular match still to play.
//   1: 0@1 5-3; 2: 2@0 2-2; 3: 1@2 4-0 (not its own); 4: 1@0 6-1; 5: 0@2 (to come);
//   6: 1@0 0-1, a ClimaxFinal match.
Season ThreeTeams() {
  Season season =
      HandMadeSeason(3, {{1, 0, 1}, {2, 2, 0}, {3, 1, 2}, {4, 1, 0}, {5, 0, 2}, {6, 1, 0}});
  season.schedule[5].stage = MatchStage::ClimaxFinal;
  Play(season, 1, 5, 3);
  Play(season, 2, 2, 2);
  Play(season, 3, 4, 0);
  Play(season, 4, 6, 1);
  Play(season, 6, 0, 1);
  return season;
}

TEST(TeamPage, ItsMatchesInNumberOrderScoredFromItsSide) {
  const TeamPage page = ComputeTeamPage(BuiltInRoster(), ThreeTeams(), 0);
  EXPECT_EQ(page.team, 0);
  std::vector<std::string> lines;
  for (const TeamMatch& m : page.matches) lines.push_back(Line(m));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "1 1日 @1 5-3 ○ 1001",
                       "2 2日 vs2 2-2 △ 1002",
                       "4 4日 vs1 1-6 ● 1004",
                       "5 5日 @2 未 - 1005",
                       "6 6日 vs1 1-0 ○ 1006",
                   }));
  EXPECT_EQ(page.matches[4].match.stage, MatchStage::ClimaxFinal);
}

TEST(TeamPage, RecordsCountTheRegularSeasonAlone) {
  const TeamPage page = ComputeTeamPage(BuiltInRoster(), ThreeTeams(), 0);
  EXPECT_EQ(Record(page.home), "0-1-1");
  EXPECT_EQ(Record(page.away), "1-0-0");
  ASSERT_EQ(page.against.size(), 3u);
  EXPECT_EQ(Record(page.against[0]), "0-0-0");
  EXPECT_EQ(Record(page.against[1]), "1-1-0");
  EXPECT_EQ(Record(page.against[2]), "0-0-1");
  const TeamPage other = ComputeTeamPage(BuiltInRoster(), ThreeTeams(), 2);
  EXPECT_EQ(Record(other.home), "0-1-0");
  EXPECT_EQ(Record(other.away), "0-0-1");
}

TEST(TeamPage, ItsPlayersAreTheLeadersLinesOfItsTeam) {
  const Season season = ThreeTeams();
  const Leaders leaders = ComputeLeaders(BuiltInRoster(), season);
  const TeamPage page = ComputeTeamPage(BuiltInRoster(), season, 1);
  ASSERT_EQ(page.batting.size(), 9u);
  for (int slot = 0; slot < 9; ++slot) {
    const BattingTotals& b = page.batting[static_cast<std::size_t>(slot)];
    const BattingTotals& expected = leaders.batting[static_cast<std::size_t>(9 + slot)];
    EXPECT_EQ(b.team, 1);
    EXPECT_EQ(b.slot, slot);
    EXPECT_EQ(b.name, expected.name);
    EXPECT_EQ(b.plate_appearances, expected.plate_appearances);
  }
  EXPECT_EQ(page.pitching.team, 1);
  EXPECT_EQ(page.pitching.name, leaders.pitching[1].name);
  EXPECT_EQ(page.pitching.wins, leaders.pitching[1].wins);
  EXPECT_EQ(page.pitching.losses, leaders.pitching[1].losses);
}

}  // namespace
}  // namespace korvanne
