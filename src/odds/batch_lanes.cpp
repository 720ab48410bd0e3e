// The plain code of batch play, one match at a time: the reference that the vector codes are
// held to. Its tables come from rules.hpp at compile time: the runners' moves from kRunnerMoves,
// the batting order from NextSlot, the kinds of an extra-base hit from kExtraBaseKind, and the
// end rules are the predicates themselves.
#include <algorithm>

#include "batch_codes.hpp"

namespace korvanne {

namespace {

// An extra-base hit's kind from the draw's numerator, without a branch: the kinds grow with k
// (kKindThreshold), so the bases are the first kind plus every step up that the draw reaches.
static_assert(std::is_sorted(kExtraBaseKind.begin(), kExtraBaseKind.end()));

inline int ExtraBases(std::uint64_t draw) {
  int bases = kExtraBaseKind[0];
  for (std::size_t k = 1; k < kKindThreshold.size(); ++k)
    bases += (kExtraBaseKind[k] - kExtraBaseKind[k - 1]) * (draw >= kKindThreshold[k]);
  return bases;
}

// What a hit of each kind does, from kRunnerMoves: the runners left (bits 0-2) and, from bit
// kFiguresAt on, the runs, the hit and the home run it adds to the side's figures, each a field
// of kFieldBits. kMoves[runners * 5 + bases]; an out (0 bases) leaves all as it was.
constexpr int kFiguresAt = 3;
constexpr std::array<std::uint64_t, 8 * 5> kMoves = [] {
  std::array<std::uint64_t, 8 * 5> table{};
  for (int runners = 0; runners < 8; ++runners) {
    for (int b = 0; b <= kHomeRun; ++b) {
      const RunnerMove m =
          kRunnerMoves[static_cast<std::size_t>(runners)][static_cast<std::size_t>(b)];
      std::uint64_t figures = static_cast<std::uint64_t>(m.runs) << kRunsAt;
      figures |= static_cast<std::uint64_t>(b != kOut) << kHitsAt;
      figures |= static_cast<std::uint64_t>(b == kHomeRun) << kHomeRunsAt;
      table[static_cast<std::size_t>(runners * 5 + b)] =
          static_cast<std::uint64_t>(m.runners) | figures << kFiguresAt;
    }
  }
  return table;
}();

int Runs(std::uint64_t figures) {
  return static_cast<int>(figures >> kRunsAt & kFieldMask);
}

// One match of a lane, its plate appearances in one loop without a branch on the result or on
// the change of sides (the rules are applied through tables and masks), so that the processor
// mispredicts little more than the end of the match. The end rules are looked at only where they
// can apply: after the top of the ninth, and during the bottom of the ninth.
class LanePlay {
 public:
  LanePlay(const BatchLineup& lineup, Mt19937Lanes& lanes, int lane)
      : lineup_(lineup),
        lanes_(lanes),
        lane_(lane),
        values_(lanes.Values(lane)),
        ready_(lanes.Ready(lane)),
        hit_below_(lineup.hit[0]),
        extra_below_(lineup.extra[0]) {}

  // Whether the match is still before the bottom of the ninth, with the draws of a plate
  // appearance ready.
  bool BeforeTheNinthsBottom() const { return half_ <= kTopOfTheNinth; }
  bool Ready() const { return at_ + 3 <= ready_; }
  // The draws a plate appearance may need. Made ready outside the loops that play, so that those
  // loops call nothing and keep the match in registers. Values of every lane may move.
  void MakeReady() {
    lanes_.MakeReady(lane_, at_ + 3);
    Refresh();
  }
  void Refresh() {
    values_ = lanes_.Values(lane_);
    ready_ = lanes_.Ready(lane_);
  }

  // One plate appearance: JudgeDaseki's draws (one for an out, two for a single, three for an
  // extra-base hit), AdvanceRunners's moves, NextBatter, and after a third out the change of
  // sides to the next half-inning. The next batter's thresholds are fetched for both cases
  // before it is known whether the sides change, so that the next draw need not wait for them.
  void PlateAppearance() {
    const std::uint64_t* draw = values_ + at_;
    const int hit = draw[0] < hit_below_;
    const int extra = hit & (draw[1] < extra_below_);
    const int bases = hit + ((ExtraBases(draw[2]) - 1) & -extra);
    at_ += 1 + hit + extra;
    const std::uint64_t move = kMoves[runners_ * 5 + static_cast<std::size_t>(bases)];
    at_bat_ += move >> kFiguresAt;
    outs_ += 1 - hit;
    const bool change = outs_ == kOutsPerHalfInning;
    const std::size_t keep = change ? 0 : ~std::size_t{0};
    runners_ = move & 7 & keep;
    outs_ &= static_cast<int>(keep);
    half_ += change;
    const std::size_t next = kNextBatter[batter_];
    const std::uint64_t next_hit = lineup_.hit[next], next_extra = lineup_.extra[next];
    const std::uint64_t other_hit = lineup_.hit[other_batter_];
    const std::uint64_t other_extra = lineup_.extra[other_batter_];
    hit_below_ = change ? other_hit : next_hit;
    extra_below_ = change ? other_extra : next_extra;
    batter_ = change ? other_batter_ : next;
    other_batter_ = change ? next : other_batter_;
    const std::uint64_t swap_figures = (at_bat_ ^ fielding_) & ~keep;
    at_bat_ ^= swap_figures;
    fielding_ ^= swap_figures;
  }

  // Plays the rest of the match.
  MatchTally Finish() {
    Refresh();
    struct {
      bool bottom9_skipped = false, walkoff = false;
    } t;
    while (BeforeTheNinthsBottom()) {
      MakeReady();
      while (BeforeTheNinthsBottom() && Ready()) PlateAppearance();
    }
    // The sides have changed: the home side is at bat.
    t.bottom9_skipped = BottomOfTheNinthSkipped(kTopOfTheNinth, Runs(fielding_), Runs(at_bat_));
    while (!t.bottom9_skipped && half_ == kLastHalfInning) {
      if (!Ready()) MakeReady();
      PlateAppearance();
      // A walk-off can only follow a hit: before it, the home side did not lead.
      t.walkoff = half_ == kLastHalfInning && WalkOff(half_, Runs(fielding_), Runs(at_bat_));
      if (t.walkoff) break;
    }
    return TallyOf(half_, at_bat_, fielding_, at_, t.bottom9_skipped, t.walkoff);
  }

 private:
  const BatchLineup& lineup_;
  Mt19937Lanes& lanes_;
  int lane_;
  const std::uint64_t* values_;
  int ready_;
  int at_ = 0;  // uniform values drawn
  int half_ = 0, outs_ = 0;
  std::size_t runners_ = 0;
  std::size_t batter_ = 0, other_batter_ = kBattingOrder;  // side * 9 + slot due up
  std::uint64_t hit_below_, extra_below_;                  // the batter's thresholds
  std::uint64_t at_bat_ = 0, fielding_ = 0;  // the two sides' figures, the side at bat's first
};

}  // namespace

// The numbers of a finished match from the two sides' figures, the side at bat's first: the side
// of the half-inning now due (or cut short) by a walk-off or a skipped bottom of the ninth.
MatchTally TallyOf(int half, std::uint64_t at_bat, std::uint64_t fielding, int uniform_draws,
                   bool bottom9_skipped, bool walkoff) {
  MatchTally t;
  const PerSide<std::uint64_t> figures = AttackSideOf(half) == 0
                                             ? PerSide<std::uint64_t>{at_bat, fielding}
                                             : PerSide<std::uint64_t>{fielding, at_bat};
  for (std::size_t side = 0; side < 2; ++side) {
    t.runs[side] = Runs(figures[side]);
    t.hits[side] = static_cast<int>(figures[side] >> kHitsAt & kFieldMask);
    t.home_runs[side] = static_cast<int>(figures[side] >> kHomeRunsAt & kFieldMask);
  }
  t.uniform_draws = uniform_draws;
  t.bottom9_skipped = bottom9_skipped;
  t.walkoff = walkoff;
  return t;
}

MatchTally PlayLane(const BatchLineup& lineup, Mt19937Lanes& lanes, int lane) {
  return LanePlay(lineup, lanes, lane).Finish();
}

}  // namespace korvanne
