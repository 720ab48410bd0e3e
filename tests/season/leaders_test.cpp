// The leaders: every batter's and every pitcher's totals over the played matches, 打率 with its
// 規定打席 of 3.1 a match rounded, and 防御率 from the outs made against the pitcher.
#include "season/leaders.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/built_in_roster.hpp"
#include "data/text.hpp"
#include "hand_made.hpp"

namespace korvanne {
namespace {

using testing::HandMadeSeason;
using testing::Play;

// "PA H HR RBI R" for each slot 0..8 of one side.
using Lines = std::array<std::array<int, 5>, 9>;

// The match must have been given to Play first: the optional is dereferenced here, and a later
// Play would replace the outcome and lose these lines. Side 0 is the visitors, 1 the home team,
// and the side's hits are summed from the lines so that the two agree.
void SetLines(Season& season, int number, int side, const Lines& lines) {
  MatchOutcome& outcome = *season.played[static_cast<std::size_t>(number - 1)];
  std::int16_t hits = 0;
  for (std::size_t j = 0; j < 9; ++j) {
    const auto& l = lines[j];
    BatterBox& b = outcome.batters[j][static_cast<std::size_t>(side)];
    b = {static_cast<std::int16_t>(l[0]), static_cast<std::int16_t>(l[1]),
         static_cast<std::int16_t>(l[2]), static_cast<std::int16_t>(l[3]),
         static_cast<std::int16_t>(l[4])};
    hits = static_cast<std::int16_t>(hits + l[1]);
  }
  outcome.hits[static_cast<std::size_t>(side)] = hits;
}

// Batters with 2, 3 or 4 plate appearances and nothing else to show.
constexpr std::array<int, 5> k2 = {2, 0, 0, 0, 0}, k3 = {3, 0, 0, 0, 0}, k4 = {4, 0, 0, 0, 0};

// Three teams, each at two matches:
//   1: 0@1 3-1, nine innings; 2: 2@0 1-2, the bottom of the ninth not played;
//   3: 1@2 1-2, won by 2 with two out in the bottom of the ninth. Match 4, 0@1, is still to come.
Season ThreeTeams() {
  // Match 4 stays unplayed. If it counted, teams 0 and 1 would have three matches and need 9 plate
  // appearances (9.3 rounded), which none of their batters has.
  Season season = HandMadeSeason(3, {{1, 0, 1}, {1, 2, 0}, {2, 1, 2}, {3, 0, 1}});
  Play(season, 1, 3, 1);
  // Plate appearances less hits give the outs: 30 - 3 = 27, nine full innings.
  SetLines(season, 1, 0, {{{4, 2, 1, 2, 1}, {4, 1, 0, 1, 2}, k4, k3, k3, k3, k3, k3, k3}});
  SetLines(season, 1, 1, {{k4, k3, k3, {4, 2, 1, 1, 1}, k3, k3, k3, k3, k3}});
  Play(season, 2, 1, 2);
  SetLines(season, 2, 0, {{k3, k3, k3, {4, 1, 0, 0, 1}, {4, 1, 0, 1, 0}, k3, k3, k3, k3}});
  // 27 - 3 = 24 outs, the eight innings the home team batted.
  SetLines(season, 2, 1, {{{3, 1, 0, 0, 1}, {3, 2, 1, 2, 1}, k3, k3, k3, k3, k3, k3, k3}});
  Play(season, 3, 1, 2);
  SetLines(season, 3, 0, {{{4, 1, 0, 0, 1}, {4, 1, 0, 1, 0}, k3, k3, k3, k3, k3, k3, k3}});
  // 28 - 2 = 26 outs, one short of nine innings. The k2 pair also leaves the last two batters at 3
  // + 2 = 5 plate appearances over their two matches.
  SetLines(season, 3, 1, {{k4, k3, k3, k3, k3, {4, 1, 0, 0, 1}, {4, 1, 1, 2, 1}, k2, k2}});
  return season;
}

// One line of text per batter lets a failed comparison show all his figures together. Slots count
// from 0 but are printed from 1, and 規定 appears only for the qualified.
std::string Batting(const BattingTotals& b) {
  return std::to_string(b.team) + " " + std::to_string(b.slot + 1) + "番 " + ToUtf8(b.name) + " " +
         std::to_string(b.plate_appearances) + " " + std::to_string(b.hits) + " " +
         std::to_string(b.home_runs) + " " + std::to_string(b.runs_batted_in) + " " +
         std::to_string(b.runs) + " " + b.average_text + (b.qualified ? " 規定" : "");
}

std::string Pitching(const PitchingTotals& p) {
  return std::to_string(p.team) + " " + ToUtf8(p.name) + " " + std::to_string(p.wins) + "勝" +
         std::to_string(p.losses) + "敗 " + p.innings_text + "回(" + std::to_string(p.outs) + ") " +
         std::to_string(p.runs) + "失 " + std::to_string(p.hits) + "安 " +
         std::to_string(p.home_runs) + "本 " + p.era_text + (p.qualified ? " 規定" : "");
}

TEST(Leaders, EveryPitcherWithHisTeamsDecisionsAndTheOutsAgainstHim) {
  // Each pitcher is charged with what the opposing side did. Team 1's faced 27 outs in match 1 and
  // 26 in match 3, so 53 outs are 17 2/3 innings, and 5 runs give 5 * 27 / 53 = 2.55.
  const Leaders leaders = ComputeLeaders(BuiltInRoster(), ThreeTeams());
  std::vector<std::string> pitching;
  for (const PitchingTotals& p : leaders.pitching) pitching.push_back(Pitching(p));
  EXPECT_EQ(pitching, (std::vector<std::string>{
                          "0 ザンバラ 2勝0敗 18回(54) 2失 4安 1本 1.00 規定",
                          "1 金城鋼 0勝2敗 17 2/3回(53) 5失 5安 2本 2.55 規定",
                          "2 皆川嘉門 1勝1敗 17回(51) 3失 5安 1本 1.59 規定",
                      }));
}

TEST(Leaders, EveryBatterInTeamAndBattingOrderQualifiedAtThreePointOneAMatchRounded) {
  const Leaders leaders = ComputeLeaders(BuiltInRoster(), ThreeTeams());
  ASSERT_EQ(leaders.batting.size(), 27u);
  std::vector<std::string> batting;
  for (const BattingTotals& b : leaders.batting) batting.push_back(Batting(b));
  // Two matches each: 3.1 a match is 6.2, rounded half up to 6, so all nine qualify.
  const std::vector<std::string> team0(batting.begin(), batting.begin() + 9);
  // The first batter has 4 + 3 plate appearances and 2 + 1 hits, so 3 / 7 = .429. Names taken from
  // the result itself are not checked here, beyond the test at the end that none is empty.
  EXPECT_EQ(team0, (std::vector<std::string>{
                       "0 1番 綾瀬一輝 7 3 1 2 2 .429 規定",
                       "0 2番 鳴海蒼馬 7 3 1 3 3 .429 規定",
                       "0 3番 " + ToUtf8(leaders.batting[2].name) + " 7 0 0 0 0 .000 規定",
                       "0 4番 " + ToUtf8(leaders.batting[3].name) + " 6 0 0 0 0 .000 規定",
                       "0 5番 " + ToUtf8(leaders.batting[4].name) + " 6 0 0 0 0 .000 規定",
                       "0 6番 " + ToUtf8(leaders.batting[5].name) + " 6 0 0 0 0 .000 規定",
                       "0 7番 " + ToUtf8(leaders.batting[6].name) + " 6 0 0 0 0 .000 規定",
                       "0 8番 " + ToUtf8(leaders.batting[7].name) + " 6 0 0 0 0 .000 規定",
                       "0 9番 " + ToUtf8(leaders.batting[8].name) + " 6 0 0 0 0 .000 規定",
                   }));
  // Nine batters a team and no pitchers in this list, so team t's slot s is at t * 9 + s: 9 is
  // team 1's lead-off batter, with 1 hit in 8.
  EXPECT_EQ(batting[9], "1 1番 柿崎雄飛 8 1 0 0 1 .125 規定");
  EXPECT_EQ(batting[12], "1 4番 " + ToUtf8(leaders.batting[12].name) + " 7 2 1 1 1 .286 規定");
  EXPECT_EQ(batting[18], "2 1番 緑川康成 7 0 0 0 0 .000 規定");
  EXPECT_EQ(batting[21], "2 4番 " + ToUtf8(leaders.batting[21].name) + " 7 1 0 0 1 .143 規定");
  // 5 plate appearances are below the 6 needed, so the text ends without 規定.
  EXPECT_EQ(batting[25], "2 8番 " + ToUtf8(leaders.batting[25].name) + " 5 0 0 0 0 .000");
  EXPECT_EQ(batting[26], "2 9番 " + ToUtf8(leaders.batting[26].name) + " 5 0 0 0 0 .000");
  for (std::size_t i = 0; i < batting.size(); ++i) EXPECT_FALSE(leaders.batting[i].name.empty());
}

TEST(Leaders, BeforeTheFirstMatchEveryPlayerIsListedWithoutFigures) {
  Season season = ThreeTeams();
  for (auto& outcome : season.played) outcome.reset();
  const Leaders leaders = ComputeLeaders(BuiltInRoster(), season);
  ASSERT_EQ(leaders.batting.size(), 27u);
  ASSERT_EQ(leaders.pitching.size(), 3u);
  // With no match played the minimum would be 0 and 0 would reach it, yet nobody may be marked as
  // qualified; a rate with nothing to divide by is shown as a dash.
  EXPECT_EQ(Batting(leaders.batting[0]), "0 1番 綾瀬一輝 0 0 0 0 0 -");
  EXPECT_EQ(Pitching(leaders.pitching[2]), "2 皆川嘉門 0勝0敗 0回(0) 0失 0安 0本 -");
}

}  // namespace
}  // namespace korvanne
