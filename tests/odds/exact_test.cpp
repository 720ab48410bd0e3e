// The exact odds against cases worked out by hand and against batch play.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/built_in_roster.hpp"
#include "odds/batch_codes.hpp"
#include "odds/exact.hpp"
#include "odds/worker_pool.hpp"

namespace korvanne {
namespace {

TeamRatings Team(Ratings batters, Ratings pitcher) {
  TeamRatings t{};
  for (std::size_t j = 0; j < 9; ++j) t[j] = batters;
  t[9] = pitcher;
  return t;
}

double Total(const ExactOdds& o) {
  return o.visitor_win + o.home_win + o.draw + o.neglected_probability;
}

TEST(ExactOdds, BattersWhoNeverHitScoreNothing) {
  // H = B1 - P1 <= 0 on both sides: every plate appearance is an out.
  const ExactOdds o = ComputeExactOdds({Team({5, 50}, {9, 9}), Team({9, 90}, {5, 5})});
  EXPECT_EQ(o.draw, 1.0);
  EXPECT_EQ(o.visitor_win, 0.0);
  EXPECT_EQ(o.home_win, 0.0);
  EXPECT_EQ(o.runs, (PerSide<double>{0, 0}));
  EXPECT_EQ(o.hits, (PerSide<double>{0, 0}));
  EXPECT_EQ(o.p_bottom9_skipped, 0.0);
  EXPECT_EQ(o.p_walkoff, 0.0);
  EXPECT_EQ(o.neglected_probability, 0.0);
}

// Visitors who never hit against a home side of singles hitters (E <= 0) with hit chance p. A
// half-inning of singles scores nothing while at most three batters reach, which with k hits
// before the third out has probability C(k + 2, 2) p^k (1 - p)^3; call the sum over k <= 3 z.
// The bottom of the ninth is skipped when the home side scored in the first eight (1 - z^8);
// otherwise any run there is a walk-off (z^8 - z^9); a draw is nine empty innings (z^9).
double Scoreless(double p) {
  const double q = 1 - p;
  return q * q * q * (1 + 3 * p + 6 * p * p + 10 * p * p * p);
}

TEST(ExactOdds, LopsidedMatchSkipsTheBottomOfTheNinthAsWorkedOutByHand) {
  for (const int H : {10, 30, 45}) {
    SCOPED_TRACE("H = " + std::to_string(H));
    const double z = Scoreless(H / 100.0);
    const ExactOdds o = ComputeExactOdds({Team({0, 0}, {5, 5}), Team({H + 5, 0}, {50, 50})});
    EXPECT_NEAR(o.draw, std::pow(z, 9), 1e-12);
    EXPECT_NEAR(o.p_bottom9_skipped, 1 - std::pow(z, 8), 1e-12);
    EXPECT_NEAR(o.p_walkoff, std::pow(z, 8) - std::pow(z, 9), 1e-12);
    EXPECT_NEAR(o.home_win, 1 - std::pow(z, 9), 1e-12);
    EXPECT_EQ(o.visitor_win, 0.0);
    EXPECT_EQ(o.home_runs[1], 0.0);
    EXPECT_LT(o.neglected_probability, 1e-12);
    EXPECT_NEAR(Total(o), 1.0, 1e-12);
  }
  // At H = 45 the skip is the rule: nine matches in ten.
  EXPECT_GT(ComputeExactOdds({Team({0, 0}, {5, 5}), Team({50, 0}, {50, 50})}).p_bottom9_skipped,
            0.9);
}

TEST(ExactOdds, TruncatedRunsAreBoundedByTheNeglectedProbability) {
  // Singles nine times in ten: some 24 runs an inning, and innings beyond the run limit.
  const double z = Scoreless(0.9);
  const ExactOdds o = ComputeExactOdds({Team({0, 0}, {5, 5}), Team({95, 0}, {50, 50})});
  EXPECT_GT(o.neglected_probability, 0.0);
  EXPECT_LT(o.neglected_probability, 1e-6);
  EXPECT_NEAR(Total(o), 1.0, 1e-12);
  EXPECT_LE(std::abs(o.draw - std::pow(z, 9)), o.neglected_probability + 1e-15);
  EXPECT_LE(o.home_win, 1 - std::pow(z, 9) + 1e-15);
  EXPECT_GE(o.home_win + o.neglected_probability, 1 - std::pow(z, 9) - 1e-15);
}

TEST(ExactOdds, ATeamThatAlwaysHitsSinglesEndsInTheNeglectedProbability) {
  // H = 100: the home side never makes an out, so its half-innings never end. The computation
  // still ends, and says that it could place none of the matches.
  const ExactOdds o = ComputeExactOdds({Team({0, 0}, {5, 5}), Team({105, 0}, {5, 50})});
  EXPECT_NEAR(o.neglected_probability, 1.0, 1e-12);
  EXPECT_NEAR(Total(o), 1.0, 1e-12);
  EXPECT_LT(o.home_win + o.visitor_win + o.draw, 1e-12);
}

// The league and the best-team search work the odds out on a pool's threads, each with states
// of its own, and the threads end with the run. Every thread's figures are the caller's. Under
// Wine this case also runs with the heap's checks (odds.threads_end_cleanly), which tell a
// thread that frees what is no longer its own as it ends.
TEST(ExactOdds, ThreadsOfPoolsThatEndWorkThemOutTheSame) {
  const PerSide<TeamRatings> teams = {Team({40, 60}, {30, 30}), Team({55, 45}, {25, 35})};
  const ExactOdds alone = ComputeExactOdds(teams);
  for (int pools = 0; pools < 40; ++pools) {
    WorkerPool pool(4);
    std::vector<HalfInningStates> states(pool.Size());
    std::vector<ExactOdds> odds(pool.Size());
    pool.RunOnAll([&](unsigned t) {
      for (int again = 0; again < 2; ++again) odds[t] = ComputeExactOdds(teams, states[t]);
    });
    for (const ExactOdds& o : odds) {
      ASSERT_EQ(o.visitor_win, alone.visitor_win);
      ASSERT_EQ(o.home_win, alone.home_win);
      ASSERT_EQ(o.runs, alone.runs);
    }
  }
}

// Both fixtures of two teams worked out at once are each, to the bit, the fixture alone: with
// the runs long (hard hitters) or short, and a team against its own twin.
TEST(ExactOdds, BothWaysRoundAreEachFixtureAlone) {
  const std::vector<PerSide<TeamRatings>> pairs = {
      {Team({40, 60}, {30, 30}), Team({55, 45}, {25, 35})},
      {Team({95, 90}, {5, 5}), Team({20, 10}, {40, 20})},
      {Team({50, 50}, {20, 20}), Team({50, 50}, {20, 20})}};
  HalfInningStates states;
  for (const PerSide<TeamRatings>& teams : pairs) {
    const PerSide<ExactOdds> both = ComputeExactOddsBothWays(teams, states);
    for (std::size_t way = 0; way < 2; ++way) {
      const ExactOdds alone = ComputeExactOdds({teams[way], teams[1 - way]});
      const ExactOdds& o = both[way];
      EXPECT_EQ(o.visitor_win, alone.visitor_win);
      EXPECT_EQ(o.home_win, alone.home_win);
      EXPECT_EQ(o.draw, alone.draw);
      EXPECT_EQ(o.runs, alone.runs);
      EXPECT_EQ(o.hits, alone.hits);
      EXPECT_EQ(o.home_runs, alone.home_runs);
      EXPECT_EQ(o.p_bottom9_skipped, alone.p_bottom9_skipped);
      EXPECT_EQ(o.p_walkoff, alone.p_walkoff);
      EXPECT_EQ(o.neglected_probability, alone.neglected_probability);
    }
  }
}

// Batch play of many matches lies within the intervals of the exact figures.
TEST(ExactOdds, AgreesWithBatchPlay) {
  const PlayerTable& roster = BuiltInRoster();
  const std::vector<PerSide<std::u32string>> pairings = {
      {U"0098000500770021004900450094009700910082青空クラブ/Ao",
       U"0076007900610060007200570066010000650053紅ツバメ/Krn"},
      {U"0103005000330043010000630013003700420031弱/W",
       U"0005001200770098002100490045009700910032強/S"},
      {U"0024003300380044009101000064006500290053投/A",
       U"0017001800190020002100230024002600270031マ/Mt"},
  };
  constexpr std::uint64_t kMatches = 60000;
  constexpr double kSigmas = 4.5;
  for (const auto& teams : pairings) {
    SCOPED_TRACE(std::string(teams[0].begin(), teams[0].begin() + 4) + " against " +
                 std::string(teams[1].begin(), teams[1].begin() + 4));
    const ExactOdds o =
        ComputeExactOdds({ReadTeamRatings(roster, teams[0]), ReadTeamRatings(roster, teams[1])});
    EXPECT_NEAR(Total(o), 1.0, 1e-12);
    EXPECT_LT(o.neglected_probability, 1e-12);
    const BatchCounts c = PlayMatches(roster, teams, kMatches, 77, 4);
    const auto n = static_cast<double>(kMatches);
    auto near = [&](std::uint64_t count, double p) {
      EXPECT_LE(std::abs(static_cast<double>(count) - n * p),
                kSigmas * std::sqrt(n * p * (1 - p)) + 1)
          << count << " of " << kMatches << " against p = " << p;
    };
    near(c.visitor_wins, o.visitor_win);
    near(c.home_wins, o.home_win);
    near(c.draws, o.draw);
    for (std::size_t s = 0; s < 2; ++s) {
      // Runs and hits per match spread by less than five times the square root of their mean.
      EXPECT_NEAR(static_cast<double>(c.runs[s]) / n, o.runs[s],
                  5 * std::sqrt(o.runs[s] + 1) * kSigmas / std::sqrt(n));
      EXPECT_NEAR(static_cast<double>(c.hits[s]) / n, o.hits[s],
                  5 * std::sqrt(o.hits[s] + 1) * kSigmas / std::sqrt(n));
      EXPECT_NEAR(static_cast<double>(c.home_runs[s]) / n, o.home_runs[s],
                  3 * std::sqrt(o.home_runs[s] + 1) * kSigmas / std::sqrt(n));
    }
    // The ends of a match, counted from the matches themselves.
    const BatchLineup lineup = MakeBatchLineup(roster, teams);
    std::uint64_t skipped = 0, walkoffs = 0;
    constexpr std::uint64_t kEnds = 20000;  // a whole number of groups
    static_assert(kEnds % Mt19937Lanes::kLanes == 0);
    Mt19937Lanes lanes;
    std::array<MatchTally, Mt19937Lanes::kLanes> tallies;
    for (std::uint32_t first = 0; first < kEnds; first += Mt19937Lanes::kLanes) {
      PlayMatchGroup(lineup, lanes, first, Mt19937Lanes::kLanes, tallies);
      for (const MatchTally& m : tallies) {
        skipped += m.bottom9_skipped;
        walkoffs += m.walkoff;
      }
    }
    const auto e = static_cast<double>(kEnds);
    EXPECT_LE(std::abs(static_cast<double>(skipped) - e * o.p_bottom9_skipped),
              kSigmas * std::sqrt(e * o.p_bottom9_skipped * (1 - o.p_bottom9_skipped)) + 1);
    EXPECT_LE(std::abs(static_cast<double>(walkoffs) - e * o.p_walkoff),
              kSigmas * std::sqrt(e * o.p_walkoff * (1 - o.p_walkoff)) + 1);
  }
}

}  // namespace
}  // namespace korvanne
