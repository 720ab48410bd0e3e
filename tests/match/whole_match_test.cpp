// Whole matches with the real roster and the real generator: the batch mode (no view, no texts,
// one state reused) ends every match in the same numbers as a watched match with every text, and
// a watched match's texts agree with its numbers.
#include <gtest/gtest.h>

#include <string>

#include "fixtures.hpp"
#include "match/report.hpp"

namespace korvanne::test {
namespace {

const PerSide<std::u32string> kTeams = {U"0098000500770021004900450094009700910082青空クラブ/Ao",
                                        U"0076007900610060007200570066010000650053紅ツバメ/Krn"};

std::size_t Count(std::u32string_view text, std::u32string_view piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != text.npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

TEST(WholeMatch, WithoutViewOrTextsEndsInTheSameNumbers) {
  PlayerTable roster;
  LoadPlayerData(roster);

  MatchState batch_state;  // reused from match to match, as a batch does
  batch_state.TeamData = kTeams;
  NoPacer no_pacer;
  MtRandom batch_rnd(0);
  Game batch(roster, batch_state, nullptr, no_pacer, batch_rnd, /*keep_texts=*/false);

  int walk_offs = 0, skipped_ninths = 0, draws = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::size_t marks = 0;
    batch_rnd.Reseed(seed);
    ASSERT_EQ(batch.StartStep(), StepEnd::Waiting);
    int steps = 0;
    while (batch.NextStep() == StepEnd::Waiting) ASSERT_LT(++steps, 2000);

    MatchState state;
    state.TeamData = kTeams;
    Log log;
    RecordingView view(log);
    RecordingPacer pacer(log);
    MtRandom rnd(seed);
    Game watched(roster, state, &view, pacer, rnd);
    watched.StartStep();
    while (watched.NextStep() == StepEnd::Waiting) {
    }

    EXPECT_EQ(Dump(batch_state, true), Dump(state, true));
    EXPECT_EQ(batch_rnd.Draws(), rnd.Draws());
    EXPECT_TRUE(batch.GameOver());
    EXPECT_EQ(batch_state.GameLog, U"");
    for (int s = 0; s < 2; ++s) {
      const auto side = static_cast<std::size_t>(s);
      EXPECT_EQ(batch.HomeRuns(s), watched.HomeRuns(s));
      EXPECT_EQ(batch_state.HomerList[side], U"");
      for (std::size_t j = 0; j < 10; ++j) EXPECT_EQ(batch_state.DasekiResult[j][side], U"");

      // The watched match's texts and board agree with its numbers.
      int runs = 0;
      for (std::size_t i = 0; i < 9; ++i) runs += std::max<int>(0, state.InningScore[i][side]);
      EXPECT_EQ(state.TeamScore[side], runs);
      std::size_t hits = 0, homers = 0, outs = 0;
      for (std::size_t j = 0; j < 9; ++j) {
        const std::u32string& h = state.DasekiResult[j][side];
        hits += Count(h, U"ヒット／") + Count(h, U"二塁打／") + Count(h, U"三塁打／") +
                Count(h, U"本塁打／");
        homers += Count(h, U"本塁打／");
        outs += Count(h, U"アウト／");
      }
      marks += hits + outs;
      EXPECT_EQ(static_cast<std::size_t>(state.TeamHit[side]), hits);
      EXPECT_EQ(static_cast<std::size_t>(watched.HomeRuns(s)), homers);
      EXPECT_EQ(Count(state.HomerList[side], U"回)"), homers);
      EXPECT_FALSE(state.HomerList[side].ends_with(U"／"));
      EXPECT_EQ(view.Text(Field::lblTscore, s), Decimal(state.TeamScore[side]));
      EXPECT_EQ(view.Text(Field::lblTHit, s), Decimal(state.TeamHit[side]));
      // Every half-inning but a walk-off one ends with its third out.
      const std::size_t halves = side == 0 ? 9 : state.HalfInning == 16 ? 8 : 9;
      const bool walk_off = side == 1 && state.HalfInning == 17 && state.OutCount < 3;
      EXPECT_EQ(outs, 3 * halves - (walk_off ? 3 - static_cast<std::size_t>(state.OutCount) : 0));
    }
    EXPECT_EQ(Count(state.GameLog, U"\t"), marks);  // one play-by-play line per plate appearance
    EXPECT_TRUE(state.GameLog.ends_with(U"試合終了"));
    EXPECT_EQ(view.Text(Field::lblResult), U"ゲームセット");

    const bool skipped = state.InningScore[8][1] == -1;
    skipped_ninths += skipped;
    walk_offs += state.HalfInning == 17 && state.OutCount < 3;
    draws += state.TeamScore[0] == state.TeamScore[1];
    EXPECT_EQ(skipped, state.HalfInning == 16);
    const std::u32string report = BuildMatchReport(state, roster);
    EXPECT_TRUE(report.ends_with(U"\r\n試合終了\r\n\r\n"));
  }
  // These seeds end in every way: the bottom of the ninth skipped, a walk-off, a draw.
  EXPECT_GT(skipped_ninths, 0);
  EXPECT_GT(walk_offs, 0);
  EXPECT_GT(draws, 0);
}

}  // namespace
}  // namespace korvanne::test
