// The newspaper's rules on records made by hand: the standings' order, its shared ranks and the
// chain that orders teams of equal 勝率, 差 and 首位差 (negative ones too), the figures as
// printed, and 規定打席 and 規定投球回 at their edges.
#include "season/table_rules.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvanne {
namespace {

// One pair's record, given once from the side of `team`; Table fills in the other side. It has no
// draws because Table writes 0 for them.
struct Meeting {
  int team, other, wins, losses;  // team's record against other
};

// A row of input and the table it must print. `records` are whole-season figures and `meetings`
// only the games between listed pairs, so the two need not add up. The seed matters only where
// rate, wins and meetings all leave teams level.
struct StandingsCase {
  const char* what;
  std::vector<Record> records;
  std::vector<Meeting> meetings;
  std::uint32_t seed;
  const char* table;  // "rank team rate 差 首位差", one team a line, in order
};

// Prints what PlaceTeams returns, so that rank, order and figures are compared as one string. Team
// numbers are positions in `records`.
std::string Table(const StandingsCase& c) {
  const std::size_t n = c.records.size();
  std::vector<std::vector<Record>> against(n, std::vector<Record>(n));
  // Each meeting is written twice, mirrored, so the matrix agrees from both sides: {0, 1, 1, 2}
  // gives 0 a 1-2 against 1, and 1 a 2-1 against 0. Pairs not listed keep a default Record.
  // Listing a pair twice would overwrite, not add.
  for (const Meeting& m : c.meetings) {
    against[static_cast<std::size_t>(m.team)][static_cast<std::size_t>(m.other)] = {m.wins,
                                                                                    m.losses, 0};
    against[static_cast<std::size_t>(m.other)][static_cast<std::size_t>(m.team)] = {m.losses,
                                                                                    m.wins, 0};
  }
  std::string text;
  for (const Placing& p : PlaceTeams(c.records, against, c.seed))
    text += std::to_string(p.rank) + " " + std::to_string(p.team) + " " + p.win_rate_text + " " +
            p.behind_above_text + " " + p.behind_leader_text + "\n";
  return text;
}

TEST(TableRules, TheStandingsOrderSharedRanksAndGamesBehind) {
  // 差 is half the gap in wins less losses to the team above. In the second case 30-10 is +20 under
  // a leader at +1, so (1 - 20) / 2 = -9.5; 20-20 then stands (20 - 0) / 2 = 10.0 below that team
  // but 0.5 below the leader. Wins, meetings and the lot settle the order only: teams of equal
  // rate still share the rank.
  const StandingsCase cases[] = {
      {"equal 勝率 share a rank, the more wins first, half a game apart",
       {{2, 1, 0}, {4, 2, 0}, {1, 5, 0}},
       {},
       1,
       "1 1 .667 - -\n"
       "1 0 .667 0.5 0.5\n"
       "3 2 .167 2.5 3.0\n"},
      {"a better 勝率 ranks above more 貯金: 差 and 首位差 below zero",
       {{30, 10, 0}, {1, 0, 0}, {20, 20, 0}},
       {},
       1,
       "1 1 1.000 - -\n"
       "2 0 .750 -9.5 -9.5\n"
       "3 2 .500 10.0 0.5\n"},
      {"draws left out: a team with none decided stands between the unbeaten and the beaten",
       {{0, 1, 3}, {0, 0, 6}, {1, 0, 0}},
       {},
       1,
       "1 2 1.000 - -\n"
       "2 1 .000 0.5 0.5\n"
       "3 0 .000 0.5 1.0\n"},
      {"equal 勝率 and wins: the one that won the meetings first",
       {{6, 4, 0}, {6, 4, 0}},
       {{0, 1, 1, 2}},
       1,
       "1 1 .600 - -\n"
       "1 0 .600 0.0 0.0\n"},
      {"more wins come before the meetings",
       {{2, 1, 0}, {4, 2, 0}},
       {{0, 1, 1, 0}},
       1,
       "1 1 .667 - -\n"
       "1 0 .667 0.5 0.5\n"},
      {"four level: the meetings among all four, and those still level again between "
       "themselves",
       {{10, 10, 0}, {10, 10, 0}, {10, 10, 0}, {10, 10, 0}},
       // Among the four: 0 4-2, 3 6-4, 1 and 2 3-5, of which 2 beat 1 twice.
       {{0, 1, 2, 0}, {0, 2, 1, 1}, {0, 3, 1, 1}, {1, 2, 0, 2}, {1, 3, 3, 1}, {2, 3, 0, 4}},
       1,
       "1 0 .500 - -\n"
       "1 3 .500 0.0 0.0\n"
       "1 2 .500 0.0 0.0\n"
       "1 1 .500 0.0 0.0\n"},
      {"level in everything: the lot of the season's seed",
       {{3, 3, 0}, {3, 3, 0}, {1, 5, 0}},
       {{0, 1, 1, 1}},
       1,
       "1 1 .500 - -\n"
       "1 0 .500 0.0 0.0\n"
       "3 2 .167 2.0 2.0\n"},
      {"the same with another seed",
       {{3, 3, 0}, {3, 3, 0}, {1, 5, 0}},
       {{0, 1, 1, 1}},
       3,
       "1 0 .500 - -\n"
       "1 1 .500 0.0 0.0\n"
       "3 2 .167 2.0 2.0\n"},
      {"expected figures, each summed in another order, tie within their noise",
       {{Count::Expected(15.8), Count::Expected(15.8), 0},
        {Count::Expected(15.8 + 4e-15), Count::Expected(15.8 - 4e-15), 0},
        {Count::Expected(15.9), Count::Expected(15.7), 0}},
       {},
       7,
       "1 2 .503 - -\n"
       "2 1 .500 0.1 0.1\n"
       "2 0 .500 0.0 0.1\n"},
  };
  // EXPECT lets the remaining cases run after a failure, and `what` tells which one failed.
  for (const StandingsCase& c : cases) EXPECT_EQ(Table(c), c.table) << c.what;
}

TEST(TableRules, FiguresAsPrinted) {
  const struct {
    Count part, whole;
    const char* three;
  } rates[] = {{9, 16, ".563"},
               {1, 16, ".063"},
               {2, 3, ".667"},
               {10, 10, "1.000"},
               {0, 4, ".000"},
               {1, 2000, ".001"},
               {1, 2001, ".000"},
               {1999, 2000, "1.000"},
               // An expected half a hair below still rounds up.
               {Count::Expected(9 - 1e-13), Count::Expected(16), ".563"}};
  // Halves round up: 9/16 is .5625 and prints .563, 1/2000 is .0005 and prints .001, while 1/2001
  // falls just short. 1999/2000 is .9995 and carries into 1.000.
  for (const auto& c : rates)
    EXPECT_EQ(ThreePlaces(c.part, c.whole), c.three) << c.part.Value() << "/" << c.whole.Value();
  // With nothing decided the rate is printed as .000, unlike an ERA or average with nothing to
  // divide by, which is a dash.
  EXPECT_EQ(WinRateText({0, 0, 3}), ".000");
  EXPECT_EQ(TwoPlaces(27, 8), "3.38");
  EXPECT_EQ(TwoPlaces(1, 200), "0.01");
  EXPECT_EQ(TwoPlaces(135, 1), "135.00");
  EXPECT_EQ(EraText(3, 0), "-");
  // The second argument is outs, not innings: 1 run in 3 outs is 27 × 1 / 3 = 9.00.
  EXPECT_EQ(EraText(1, 3), "9.00");
  EXPECT_EQ(AverageText(1, 0), "-");
  EXPECT_EQ(CountText(12), "12");
  // An expected count keeps one decimal, a whole one none.
  EXPECT_EQ(CountText(Count::Expected(11.64)), "11.6");

  const struct {
    Count halves;
    const char* text;
  } behind[] = {{0, "0.0"},
                {1, "0.5"},
                {3, "1.5"},
                {-1, "-0.5"},
                {-19, "-9.5"},
                {207, "103.5"},
                {Count::Expected(-1e-12), "0.0"},
                {Count::Expected(3 - 1e-9), "1.5"}};
  // The argument is in halves, so -19 prints -9.5. A tiny negative left by summing must print 0.0,
  // without a minus sign.
  for (const auto& c : behind) EXPECT_EQ(HalfGamesText(c.halves), c.text) << c.halves.Value();
}

TEST(TableRules, QualificationAtItsEdges) {
  // 3.1 a match, rounded half up: 5 matches ask 15.5, so 16.
  const struct {
    std::int64_t games, plate_appearances;
  } edges[] = {{1, 3}, {5, 16}, {10, 31}, {21, 65}, {42, 130}, {143, 443}};
  // Checking the threshold and one below it pins the edge from both sides: 21 matches ask 65.1, so
  // 65 is enough and 64 is not.
  for (const auto& e : edges) {
    EXPECT_EQ(QualifyingPlateAppearances(e.games), e.plate_appearances) << e.games;
    EXPECT_TRUE(QualifiesToBat(e.plate_appearances, e.games)) << e.games;
    EXPECT_FALSE(QualifiesToBat(e.plate_appearances - 1, e.games)) << e.games;
  }
  // Zero matches ask for zero appearances, so a bare comparison would let 0 pass; a team without a
  // match qualifies no one.
  EXPECT_FALSE(QualifiesToBat(0, 0));
  // Pitching is counted in outs, three a match: 143 × 3 = 429.
  EXPECT_TRUE(QualifiesToPitch(429, 143));
  EXPECT_FALSE(QualifiesToPitch(428, 143));
  EXPECT_FALSE(QualifiesToPitch(0, 0));
}

TEST(TableRules, TitleTablesRankTheQualifiedFirst) {
  // `qualified` is set by hand, as the tables take the flag as given. With only appearances and
  // hits filled in, 3 in 10 is .300.
  const auto batter = [](int pa, int hits, bool qualified) {
    BattingTotals b;
    b.plate_appearances = pa;
    b.hits = hits;
    b.qualified = qualified;
    return b;
  };
  // .300 twice (shared), .250, then the unqualified: .500 and one without a plate appearance.
  const std::vector<BattingTotals> batting = {batter(0, 0, false), batter(10, 3, true),
                                              batter(2, 1, false), batter(20, 6, true),
                                              batter(12, 3, true)};
  std::string text;
  // `index` is the line's position in the input. Rank 0 marks the unqualified, who follow the
  // ranked whatever their figures: .500 comes after .250.
  for (const LeaderPlace& p : BattingTitleTable(batting))
    text += std::to_string(p.index) + ":" + std::to_string(p.rank) + " ";
  EXPECT_EQ(text, "1:1 3:1 4:3 2:0 0:0 ");

  const auto pitcher = [](int outs, int runs, bool qualified) {
    PitchingTotals p;
    p.outs = outs;
    p.runs = runs;
    p.qualified = qualified;
    return p;
  };
  // Lowest first: 1 run in 30 outs is 0.90, while 3 in 30 and 6 in 60 are both 2.70 and share
  // second. The unqualified pitcher has no outs, hence no ERA, and goes last.
  const std::vector<PitchingTotals> pitching = {pitcher(30, 3, true), pitcher(0, 2, false),
                                                pitcher(60, 6, true), pitcher(30, 1, true)};
  text.clear();
  for (const LeaderPlace& p : EraTitleTable(pitching))
    text += std::to_string(p.index) + ":" + std::to_string(p.rank) + " ";
  EXPECT_EQ(text, "3:1 0:2 2:2 1:0 ");
}

}  // namespace
}  // namespace korvanne
