// The box score the engine keeps as it plays: each batter's plate appearances, hits, home runs,
// runs batted in and runs, with the runners followed base by base so that each run is the
// runner's and the batter's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures.hpp"

namespace korvanne::test {
namespace {

// "PA H HR RBI R" of one batter.
std::string LineOf(const BatterBox& b) {
  return std::to_string(b.plate_appearances) + " " + std::to_string(b.hits) + " " +
         std::to_string(b.home_runs) + " " + std::to_string(b.runs_batted_in) + " " +
         std::to_string(b.runs);
}

std::vector<std::string> LinesOf(const MatchState& m, std::size_t side) {
  std::vector<std::string> lines;
  for (const auto& slot : m.Box.batters) lines.push_back(LineOf(slot[side]));
  return lines;
}

using OnBase = std::array<std::int8_t, 3>;
constexpr std::int8_t _ = kNoRunner;

// Plate appearances of the visitors in the top of the first, from empty bases.
struct BoxCase {
  const char* name;
  std::vector<std::vector<double>> pas;
  std::vector<std::string> lines;  // slots 0..8 of the visitors, "PA H HR RBI R"
  OnBase on_base;
};
void PrintTo(const BoxCase& c, std::ostream* os) {
  *os << c.name;
}

class BoxScoreTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxScoreTest, CreditsEachRunToItsRunnerAndToTheBatter) {
  const BoxCase& c = GetParam();
  Script script;
  for (const auto& pa : c.pas) script.Then(pa);
  Rig rig(script);
  rig.game.StartStep();
  for (std::size_t i = 0; i < c.pas.size(); ++i) ASSERT_EQ(rig.game.NextStep(), StepEnd::Waiting);
  EXPECT_EQ(rig.rnd.Left(), 0u);
  EXPECT_EQ(LinesOf(rig.state, 0), c.lines);
  EXPECT_EQ(rig.state.Box.on_base, c.on_base);
  // Where the runners stand agrees with the bases the engine marks.
  for (std::size_t b = 0; b < 3; ++b)
    EXPECT_EQ(rig.state.Box.on_base[b] != kNoRunner, ((rig.state.RunnerBits >> b) & 1) != 0) << b;
  const std::vector<std::string> nobody(9, "0 0 0 0 0");
  EXPECT_EQ(LinesOf(rig.state, 1), nobody);
}

const std::string k0 = "0 0 0 0 0";
INSTANTIATE_TEST_SUITE_P(
    TopOfTheFirst, BoxScoreTest,
    ::testing::Values(
        BoxCase{"BasesLoadedHomeRun",
                {kSingle, kSingle, kSingle, kHomer},
                {"1 1 0 0 1", "1 1 0 0 1", "1 1 0 0 1", "1 1 1 4 1", k0, k0, k0, k0, k0},
                {_, _, _}},
        BoxCase{"SoloHomeRun", {kHomer}, {"1 1 1 1 1", k0, k0, k0, k0, k0, k0, k0, k0}, {_, _, _}},
        BoxCase{"BasesLoadedSingleScoresTheRunnerFromThird",
                {kSingle, kSingle, kSingle, kSingle},
                {"1 1 0 0 1", "1 1 0 0 0", "1 1 0 0 0", "1 1 0 1 0", k0, k0, k0, k0, k0},
                {3, 2, 1}},
        BoxCase{"DoubleAfterDouble",
                {kDouble, kDouble},
                {"1 1 0 0 1", "1 1 0 1 0", k0, k0, k0, k0, k0, k0, k0},
                {_, 1, _}},
        BoxCase{"DoubleWithRunnerOnFirstScoresNobody",
                {kSingle, kDouble},
                {"1 1 0 0 0", "1 1 0 0 0", k0, k0, k0, k0, k0, k0, k0},
                {_, 1, 0}},
        BoxCase{"BasesLoadedTripleClearsTheBases",
                {kSingle, kSingle, kSingle, kTriple},
                {"1 1 0 0 1", "1 1 0 0 1", "1 1 0 0 1", "1 1 0 3 0", k0, k0, k0, k0, k0},
                {_, _, 3}},
        // An out moves nobody; the next hit's runners are still those who stood there.
        BoxCase{"OutsBetweenHits",
                {kSingle, kOut, kDouble, kOut, kSingle},
                {"1 1 0 0 1", "1 0 0 0 0", "1 1 0 0 0", "1 0 0 0 0", "1 1 0 1 0", k0, k0, k0, k0},
                {4, _, 2}}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(BoxScore, TheThirdOutLeavesItsRunnersAndTheNextHalfInningStartsWithEmptyBases) {
  // Top of the first: two singles and three outs; bottom: a double.
  Rig rig(Script().Then(kSingle, 2).Outs(3).Then(kDouble));
  rig.game.StartStep();
  for (int i = 0; i < 5; ++i) rig.game.NextStep();
  EXPECT_EQ(rig.state.Box.on_base, (OnBase{_, _, _}));
  rig.game.NextStep();
  EXPECT_EQ(rig.state.Box.on_base, (OnBase{_, 0, _}));
  EXPECT_EQ(LinesOf(rig.state, 0),
            (std::vector<std::string>{"1 1 0 0 0", "1 1 0 0 0", "1 0 0 0 0", "1 0 0 0 0",
                                      "1 0 0 0 0", k0, k0, k0, k0}));
  EXPECT_EQ(LineOf(rig.state.Box.batters[0][1]), "1 1 0 0 0");
}

TEST(BoxScore, AWalkOffHomeRunCountsEveryRunOfIt) {
  // Seventeen quiet half-innings: the home side has batted 24 times, slots 0-5 three times and
  // 6-8 twice. Then in the bottom of the ninth 7番 singles and 8番 homers.
  Rig rig(Script().QuietHalves(17).Then(kSingle).Then(kHomer));
  rig.game.StartStep();
  EXPECT_EQ(rig.PlayOut(), StepEnd::Ended);
  EXPECT_EQ(rig.rnd.Left(), 0u);
  EXPECT_EQ(
      LinesOf(rig.state, 1),
      (std::vector<std::string>{"3 0 0 0 0", "3 0 0 0 0", "3 0 0 0 0", "3 0 0 0 0", "3 0 0 0 0",
                                "3 0 0 0 0", "3 1 0 0 1", "3 1 1 2 1", "2 0 0 0 0"}));
  EXPECT_EQ(LinesOf(rig.state, 0), std::vector<std::string>(9, "3 0 0 0 0"));
  EXPECT_EQ(rig.state.TeamScore[1], 2);
}

TEST(BoxScore, AWalkOffSingleLeavesItsBatterOnFirst) {
  Rig rig(Script().QuietHalves(17).Then(kTriple).Then(kSingle));
  rig.game.StartStep();
  EXPECT_EQ(rig.PlayOut(), StepEnd::Ended);
  EXPECT_EQ(LineOf(rig.state.Box.batters[6][1]), "3 1 0 0 1");
  EXPECT_EQ(LineOf(rig.state.Box.batters[7][1]), "3 1 0 1 0");
  EXPECT_EQ(rig.state.Box.on_base, (OnBase{7, _, _}));
}

TEST(BoxScore, ASecondMatchStartsFromAnEmptyBox) {
  Rig rig(Script().Then(kSingle).Then(kHomer).Outs(3).QuietHalves(17));
  rig.game.StartStep();
  ASSERT_EQ(rig.PlayOut(), StepEnd::Ended);
  ASSERT_EQ(LineOf(rig.state.Box.batters[1][0]), "4 1 1 2 1");
  rig.rnd.Add(Script().QuietHalves(18).Draws());
  rig.game.StartStep();
  ASSERT_EQ(rig.PlayOut(), StepEnd::Ended);
  EXPECT_EQ(LinesOf(rig.state, 0), std::vector<std::string>(9, "3 0 0 0 0"));
}

std::size_t Count(std::u32string_view text, std::u32string_view piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != text.npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// Real teams and the real generator: the box of a batch match (no texts, one state reused) is
// the box of the same match with its texts, and it adds up to the match's own figures.
TEST(BoxScore, AddsUpToTheScoreboardAndTheHistoriesOverManyMatches) {
  PlayerTable roster;
  LoadPlayerData(roster);
  const PerSide<std::u32string> teams = {U"0098000500770021004900450094009700910082青空クラブ/Ao",
                                         U"0051001200840071008700990107003800440014山猫団/Y"};
  MatchState batch_state;
  batch_state.TeamData = teams;
  NoPacer pacer;
  MtRandom batch_rnd(0);
  Game batch(roster, batch_state, nullptr, pacer, batch_rnd, /*keep_texts=*/false);
  int grand_slams = 0;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    batch_rnd.Reseed(seed);
    batch.StartStep();
    while (batch.NextStep() == StepEnd::Waiting) {
    }
    MatchState state;
    state.TeamData = teams;
    MtRandom rnd(seed);
    Game with_texts(roster, state, nullptr, pacer, rnd);
    with_texts.StartStep();
    while (with_texts.NextStep() == StepEnd::Waiting) {
    }
    for (std::size_t s = 0; s < 2; ++s) {
      EXPECT_EQ(LinesOf(batch_state, s), LinesOf(state, s));
      int runs = 0, rbi = 0, hits = 0, homers = 0;
      for (std::size_t j = 0; j < 9; ++j) {
        const BatterBox& b = state.Box.batters[j][s];
        runs += b.runs;
        rbi += b.runs_batted_in;
        hits += b.hits;
        homers += b.home_runs;
        grand_slams += b.runs_batted_in >= 4 && b.home_runs > 0;
        const std::u32string& history = state.DasekiResult[j][s];
        EXPECT_EQ(static_cast<std::size_t>(b.plate_appearances), Count(history, U"／"));
        EXPECT_EQ(static_cast<std::size_t>(b.hits),
                  Count(history, U"／") - Count(history, U"アウト／"));
        EXPECT_EQ(static_cast<std::size_t>(b.home_runs), Count(history, U"本塁打／"));
        EXPECT_LE(b.home_runs, b.runs);
        EXPECT_LE(b.home_runs, b.runs_batted_in);
      }
      EXPECT_EQ(runs, state.TeamScore[s]);
      EXPECT_EQ(rbi, state.TeamScore[s]);
      EXPECT_EQ(hits, state.TeamHit[s]);
      EXPECT_EQ(homers, with_texts.HomeRuns(static_cast<int>(s)));
    }
  }
  EXPECT_GT(grand_slams, 0);  // the matches above include heavy scoring
}

}  // namespace
}  // namespace korvanne::test
