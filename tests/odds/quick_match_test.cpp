// Batch play's reduced match against Game: the same numbers and the same number of draws, seed
// for seed, on pairings full of walk-offs, skipped ninths and draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/built_in_roster.hpp"
#include "match/engine.hpp"
#include "odds/batch_codes.hpp"

namespace korvanne {
namespace {

// Game playing the matches of one pairing, to hold batch play's tallies against.
class Referee {
 public:
  explicit Referee(const PerSide<std::u32string>& teams)
      : game_(BuiltInRoster(), state_, nullptr, pacer_, rnd_, /*keep_texts=*/false) {
    state_.TeamData = teams;
  }

  // Plays match `seed` with Game and checks every number of the tally against it.
  void Check(const MatchTally& quick, std::uint32_t seed) {
    rnd_.Reseed(seed);
    game_.StartStep();
    while (game_.NextStep() != StepEnd::Ended) {
    }
    for (int side = 0; side < 2; ++side) {
      const auto s = static_cast<std::size_t>(side);
      ASSERT_EQ(quick.runs[s], state_.TeamScore[s]) << "seed " << seed;
      ASSERT_EQ(quick.hits[s], state_.TeamHit[s]) << "seed " << seed;
      ASSERT_EQ(quick.home_runs[s], game_.HomeRuns(side)) << "seed " << seed;
    }
    ASSERT_EQ(static_cast<std::uint64_t>(quick.uniform_draws), rnd_.Draws()) << "seed " << seed;
    ASSERT_EQ(quick.bottom9_skipped, state_.InningScore[8][1] == -1) << "seed " << seed;
    ASSERT_EQ(quick.walkoff, state_.HalfInning == 17 && state_.TeamScore[0] < state_.TeamScore[1])
        << "seed " << seed;
  }

 private:
  MatchState state_;
  NoPacer pacer_;
  MtRandom rnd_{0};
  Game game_;
};

TEST(QuickMatch, EndsInGamesNumbersSeedForSeed) {
  const PlayerTable& roster = BuiltInRoster();
  const std::vector<PerSide<std::u32string>> pairings = {
      {U"0098000500770021004900450094009700910082青空クラブ/Ao",
       U"0076007900610060007200570066010000650053紅ツバメ/Krn"},
      // The hardest hitters against each other: big innings and many walk-offs.
      {U"0005001200770098002100490045009700910032強/S",
       U"0005001200770098002100490045009700910032強/S"},
      // A control-10 pitcher behind weak hitters on both sides: many draws.
      {U"0024003300380044009101000064006500290053投/A",
       U"0024003300380044009101000064006500290105投/B"},
  };
  // Every play code that the processor runs: AVX-512, AVX2, and the one match at a time with the
  // generator's baseline vectors.
  const bool wide = Mt19937Lanes::WideVectors();
  const PlayCode chosen = ChosenPlayCode();
  struct Code {
    bool wide;
    PlayCode play;
  };
  for (const Code code :
       {Code{wide, chosen}, Code{wide, PlayCode::kAvx2}, Code{false, PlayCode::kLanes}}) {
    Mt19937Lanes::UseWideVectors(code.wide);
    UsePlayCode(code.play);
    Mt19937Lanes lanes;
    for (const auto& teams : pairings) {
      const BatchLineup lineup = MakeBatchLineup(roster, teams);
      Referee referee(teams);
      int walkoffs = 0, skipped = 0, draws = 0;
      // Groups of every size, past 2^32 where the seeds wrap.
      std::uint32_t first = 4294966000u;
      for (int n = 1; first != 3000u; n = n % Mt19937Lanes::kLanes + 1) {
        std::array<MatchTally, Mt19937Lanes::kLanes> tallies;
        PlayMatchGroup(lineup, lanes, first, n, tallies);
        for (int l = 0; l < n && first != 3000u; ++l, ++first) {
          const MatchTally& quick = tallies[static_cast<std::size_t>(l)];
          ASSERT_NO_FATAL_FAILURE(referee.Check(quick, first));
          walkoffs += quick.walkoff;
          skipped += quick.bottom9_skipped;
          draws += quick.runs[0] == quick.runs[1];
        }
      }
      // The pairings do reach the rare endings.
      EXPECT_GT(walkoffs, 0);
      EXPECT_GT(skipped, 0);
      EXPECT_GT(draws, 0);
    }
  }
  Mt19937Lanes::UseWideVectors(wide);
  UsePlayCode(chosen);
}

// The vector codes judge a draw by the top 16 bits of its value. In each of these groups of 32
// matches one draw's top 27 bits (and so its top 16) do not decide it, and its lower bits decide
// the plate appearance the other way from a guess on the top bits: in the first two a draw's top
// bits equal those of the batter's threshold, in the third an extra-base hit's kind draw falls
// where a kind's threshold lies. The group must be played in full, as Game plays it, by every play
// code.
TEST(QuickMatch, ADrawWhoseTopBitsMeetTheThresholdIsReadWhole) {
  struct Group {
    PerSide<std::u32string> teams;
    std::uint32_t first;
  };
  const Group groups[] = {
      {{U"0098000500770021004900450094009700910082青空クラブ/Ao",
        U"0076007900610060007200570066010000650053紅ツバメ/Krn"},
       1003008u},
      {{U"0005001200770098002100490045009700910032強/S",
        U"0005001200770098002100490045009700910032強/S"},
       1606432u},
      {{U"0098000500770021004900450094009700910082青空クラブ/Ao",
        U"0076007900610060007200570066010000650053紅ツバメ/Krn"},
       3542944u},
  };
  const PlayCode chosen = ChosenPlayCode();
  for (const PlayCode code : {chosen, PlayCode::kAvx2}) {
    UsePlayCode(code);
    Mt19937Lanes lanes;
    for (const Group& g : groups) {
      const BatchLineup lineup = MakeBatchLineup(BuiltInRoster(), g.teams);
      Referee referee(g.teams);
      std::array<MatchTally, Mt19937Lanes::kLanes> tallies;
      PlayMatchGroup(lineup, lanes, g.first, Mt19937Lanes::kLanes, tallies);
      for (std::uint32_t l = 0; l < Mt19937Lanes::kLanes; ++l)
        ASSERT_NO_FATAL_FAILURE(referee.Check(tallies[l], g.first + l));
    }
  }
  UsePlayCode(chosen);
}

// Matches longer than the vector plays draw (every batter hits four times in five, so a match
// draws some 500 values) are played again one match at a time, from the words as the vector
// plays left them: every code gives the tallies of the one-match-at-a-time code on fresh words.
TEST(QuickMatch, MatchesPastTheVectorPlaysBoundArePlayedOneAtATime) {
  TeamRatings team;
  team.fill({85, 30});
  team[kPitcherSlot] = {5, 5};
  const BatchLineup lineup = MakeBatchLineup(PerSide<TeamRatings>{team, team});
  const bool wide = Mt19937Lanes::WideVectors();
  const PlayCode chosen = ChosenPlayCode();
  const auto play = [&](bool code_wide, PlayCode code) {
    Mt19937Lanes::UseWideVectors(code_wide);
    UsePlayCode(code);
    Mt19937Lanes lanes;
    std::array<MatchTally, Mt19937Lanes::kLanes> tallies;
    PlayMatchGroup(lineup, lanes, 77u, Mt19937Lanes::kLanes, tallies);
    return tallies;
  };
  const auto expected = play(false, PlayCode::kLanes);
  for (const MatchTally& t : expected) ASSERT_GT(t.uniform_draws, kFirstRoundValues);
  for (const PlayCode code : {chosen, PlayCode::kAvx2}) {
    const auto got = play(wide, code);
    for (std::size_t l = 0; l < got.size(); ++l) {
      SCOPED_TRACE("code " + std::to_string(static_cast<int>(code)) + ", lane " +
                   std::to_string(l));
      EXPECT_EQ(got[l].runs, expected[l].runs);
      EXPECT_EQ(got[l].hits, expected[l].hits);
      EXPECT_EQ(got[l].home_runs, expected[l].home_runs);
      EXPECT_EQ(got[l].uniform_draws, expected[l].uniform_draws);
      EXPECT_EQ(got[l].bottom9_skipped, expected[l].bottom9_skipped);
      EXPECT_EQ(got[l].walkoff, expected[l].walkoff);
    }
  }
  Mt19937Lanes::UseWideVectors(wide);
  UsePlayCode(chosen);
}

// A league's fixtures played together, their groups' lanes spread over several fixtures at a
// few matches a fixture (and over a fixture's end at more), give each fixture the counts of its
// matches played alone, seed for seed, with every code, past 2^32 where the seeds wrap.
TEST(QuickMatch, FixturesPlayedTogetherCountAsEachPlayedAlone) {
  const PlayerTable& roster = BuiltInRoster();
  const std::vector<std::u32string> lines = {
      U"0098000500770021004900450094009700910082青空クラブ/Ao",
      U"0076007900610060007200570066010000650053紅ツバメ/Krn",
      U"0005001200770098002100490045009700910032強/S",
      U"0024003300380044009101000064006500290053投/A"};
  std::vector<TeamRatings> teams;
  for (const auto& line : lines) teams.push_back(ReadTeamRatings(roster, line));
  std::vector<Fixture> fixtures;
  for (std::size_t a = 0; a < lines.size(); ++a)
    for (std::size_t b = 0; b < lines.size(); ++b)
      if (a != b) fixtures.push_back({{a, b}});
  const bool wide = Mt19937Lanes::WideVectors();
  const PlayCode chosen = ChosenPlayCode();
  WorkerPool pool(3);
  BatchThreads kept(pool);
  for (const std::uint64_t count : {1u, 5u, 45u}) {
    const std::uint32_t seed = 4294967200u;
    std::vector<BatchCounts> alone;  // by the code the processor chooses, a fixture at a time
    for (std::size_t k = 0; k < fixtures.size(); ++k)
      alone.push_back(PlayMatches(roster,
                                  {lines[fixtures[k].teams[0]], lines[fixtures[k].teams[1]]}, count,
                                  static_cast<std::uint32_t>(seed + k * count), 1));
    for (const PlayCode code : {chosen, PlayCode::kAvx2, PlayCode::kLanes}) {
      Mt19937Lanes::UseWideVectors(code == PlayCode::kLanes ? false : wide);
      UsePlayCode(code);
      const std::vector<BatchCounts> together =
          PlayFixtures(teams, fixtures, count, seed, pool, kept);
      for (std::size_t k = 0; k < fixtures.size(); ++k)
        EXPECT_EQ(together[k], alone[k])
            << "count " << count << ", code " << static_cast<int>(code) << ", fixture " << k;
    }
    Mt19937Lanes::UseWideVectors(wide);
    UsePlayCode(chosen);
  }
}

}  // namespace
}  // namespace korvanne
