// The plate-appearance rule: its thresholds, the boundaries of each draw and how many draws it
// takes; then the rates it gives over many plate appearances with the real generator.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "fixtures.hpp"

namespace korvanne::test {
namespace {

struct JudgeCase {
  const char* name;
  int b1, b2, p1, p2;
  std::vector<double> draws;  // all of them are used
  int result;
};
void PrintTo(const JudgeCase& c, std::ostream* os) {
  *os << c.name;
}

class JudgeDasekiTest : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(JudgeDasekiTest, GivesTheResultWithOnlyTheDrawsItNeeds) {
  const JudgeCase& c = GetParam();
  ScriptedRandom rnd(c.draws);
  EXPECT_EQ(JudgeDaseki(RecordWith(c.b1, c.b2), RecordWith(c.p1, c.p2), rnd), c.result);
  EXPECT_EQ(rnd.Used(), c.draws.size());
  EXPECT_EQ(rnd.Left(), 0u);
}

// Int(Rnd * 100) of (r + 0.5) / 100 is r; Int(Rnd * 7) of (k + 0.5) / 7 is k.
constexpr double R(int r) {
  return (r + 0.5) / 100;
}
constexpr double K(int k) {
  return (k + 0.5) / 7;
}

INSTANTIATE_TEST_SUITE_P(Boundaries, JudgeDasekiTest,
                         ::testing::Values(
                             // H = B1 - P1: r >= H is an out.
                             JudgeCase{"HZeroOutOnLowestDraw", 30, 40, 30, 0, {0.0}, 0},
                             JudgeCase{"HNegativeOut", 12, 60, 40, 0, {0.0}, 0},
                             JudgeCase{"HOneHitsOnlyOnZero", 31, 10, 30, 10, {0.0, R(99)}, 1},
                             JudgeCase{"HOneOutOnOne", 31, 10, 30, 10, {R(1)}, 0},
                             JudgeCase{"RBelowHHits", 45, 10, 5, 10, {R(39), R(99)}, 1},
                             JudgeCase{"REqualHOut", 45, 10, 5, 10, {R(40)}, 0},
                             JudgeCase{"H99HitsOn98", 99, 0, 0, 0, {R(98), 0.0}, 1},
                             JudgeCase{"H99OutOnHighestDraw", 99, 0, 0, 0, {0.9999999}, 0},
                             // E = B2 - P2: r >= E is a single.
                             JudgeCase{"EZeroSingleOnLowestDraw", 50, 30, 5, 30, {0.0, 0.0}, 1},
                             JudgeCase{"ENegativeSingle", 50, 10, 5, 40, {0.0, 0.0}, 1},
                             JudgeCase{"RBelowEExtra", 45, 40, 5, 8, {0.0, R(31), K(0)}, 2},
                             JudgeCase{"REqualESingle", 45, 40, 5, 8, {0.0, R(32)}, 1},
                             // Kind of extra-base hit: 0-3 double, 4 triple, 5-6 home run.
                             JudgeCase{"KZeroDouble", 60, 60, 0, 0, {0.0, 0.0, 0.0}, 2},
                             JudgeCase{"KThreeDouble", 60, 60, 0, 0, {0.0, 0.0, K(3)}, 2},
                             JudgeCase{"KFourTriple", 60, 60, 0, 0, {0.0, 0.0, K(4)}, 3},
                             JudgeCase{"KFiveHomer", 60, 60, 0, 0, {0.0, 0.0, K(5)}, 4},
                             JudgeCase{"KSixHomer", 60, 60, 0, 0, {0.0, 0.0, 0.9999999}, 4}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(JudgeDaseki, ReadsOnlyTheTwoRatingsOfEachRecord) {
  // Same ratings, different IDs, kinds, costs, grades and names: same draws, same results.
  const std::u32string batter_a = U"0001F4540609AA0長い長い名前";
  const std::u32string batter_b = U"0099P4540001??S短";
  const std::u32string pitcher_a = U"0002P050809AAS投";
  const std::u32string pitcher_b = U"0110F050800000";
  for (double v : {0.1, 0.35, 0.39, 0.4, 0.75}) {
    ScriptedRandom a({v, v, v}), b({v, v, v});
    EXPECT_EQ(JudgeDaseki(batter_a, pitcher_a, a), JudgeDaseki(batter_b, pitcher_b, b)) << v;
    EXPECT_EQ(a.Used(), b.Used());
  }
}

TEST(JudgeDaseki, ExampleRatesOverManyDrawsWithTheRealGenerator) {
  // Batter 45/40 against pitcher 05/08: H = 40, E = 32.
  const std::u32string batter = RecordWith(45, 40), pitcher = RecordWith(5, 8);
  MtRandom rnd(20261220);
  constexpr int kN = 200000;
  std::array<int, 5> count{};
  for (int i = 0; i < kN; ++i) ++count[static_cast<std::size_t>(JudgeDaseki(batter, pitcher, rnd))];

  const int hits = kN - count[0];
  const int extra = count[2] + count[3] + count[4];
  EXPECT_EQ(rnd.Draws(), static_cast<std::uint64_t>(count[0] + 2 * count[1] + 3 * extra));
  // Each within about five standard deviations of its expectation.
  EXPECT_NEAR(count[0] / double(kN), 0.60, 0.006);
  EXPECT_NEAR(extra / double(hits), 0.32, 0.009);
  EXPECT_NEAR(count[2] / double(extra), 4.0 / 7, 0.016);
  EXPECT_NEAR(count[3] / double(extra), 1.0 / 7, 0.011);
  EXPECT_NEAR(count[4] / double(extra), 2.0 / 7, 0.014);
}

}  // namespace
}  // namespace korvanne::test
