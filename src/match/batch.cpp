#include "batch.hpp"

#include <algorithm>

namespace korvanne {

namespace {

constexpr int kLanes = Mt19937Lanes::kLanes;

// An extra-base hit's kind from the draw's numerator, without a branch: Int(Rnd * kKindDraw) >= k
// reads numerator >= kKindThreshold[k], and the kinds grow with k, so the bases are the first
// kind plus every step up that the draw reaches.
constexpr std::array<std::uint64_t, kKindDraw> kKindThreshold = [] {
  std::array<std::uint64_t, kKindDraw> at{};
  for (int k = 0; k < kKindDraw; ++k) at[static_cast<std::size_t>(k)] = DrawThreshold(k, kKindDraw);
  return at;
}();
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
constexpr int kFiguresAt = 3, kFieldBits = 18;
constexpr std::uint64_t kFieldMask = (std::uint64_t{1} << kFieldBits) - 1;
constexpr int kRunsAt = 0, kHitsAt = kRunsAt + kFieldBits, kHomeRunsAt = kHitsAt + kFieldBits;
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

// The batter after batter index side * 9 + slot: the same side's next slot.
constexpr std::array<std::uint8_t, 2 * kBattingOrder> kNextBatter = [] {
  std::array<std::uint8_t, 2 * kBattingOrder> next{};
  for (int i = 0; i < 2 * kBattingOrder; ++i)
    next[static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>(i / kBattingOrder * kBattingOrder + NextSlot(i % kBattingOrder));
  return next;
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
    MatchTally t;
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
    // The side at bat is the one of the half-inning now due (or cut short).
    const PerSide<std::uint64_t> figures = AttackSideOf(half_) == 0
                                               ? PerSide<std::uint64_t>{at_bat_, fielding_}
                                               : PerSide<std::uint64_t>{fielding_, at_bat_};
    for (std::size_t side = 0; side < 2; ++side) {
      t.runs[side] = Runs(figures[side]);
      t.hits[side] = static_cast<int>(figures[side] >> kHitsAt & kFieldMask);
      t.home_runs[side] = static_cast<int>(figures[side] >> kHomeRunsAt & kFieldMask);
    }
    t.uniform_draws = at_;
    return t;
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

void Add(const MatchTally& m, BatchCounts& out) {
  const auto& s = m.runs;
  const Verdict verdict = VerdictOf(s[0], s[1]);
  ++(verdict == kVisitorsWin ? out.visitor_wins : verdict == kHomeWins ? out.home_wins : out.draws);
  for (std::size_t side = 0; side < 2; ++side) {
    out.runs[side] += static_cast<std::uint64_t>(m.runs[side]);
    out.hits[side] += static_cast<std::uint64_t>(m.hits[side]);
    out.home_runs[side] += static_cast<std::uint64_t>(m.home_runs[side]);
  }
  out.uniform_draws += static_cast<std::uint64_t>(m.uniform_draws);
  ++out.matches;
}

void Add(const BatchCounts& s, BatchCounts& total) {
  total.matches += s.matches;
  total.visitor_wins += s.visitor_wins;
  total.home_wins += s.home_wins;
  total.draws += s.draws;
  for (std::size_t side = 0; side < 2; ++side) {
    total.runs[side] += s.runs[side];
    total.hits[side] += s.hits[side];
    total.home_runs[side] += s.home_runs[side];
  }
  total.uniform_draws += s.uniform_draws;
}

}  // namespace

BatchLineup MakeBatchLineup(const PerSide<TeamRatings>& teams) {
  BatchLineup lineup;
  for (std::size_t side = 0; side < 2; ++side) {
    const Ratings pitcher = teams[1 - side][kPitcherSlot];
    for (std::size_t j = 0; j < kBattingOrder; ++j) {
      const Thresholds t = ThresholdsOf(teams[side][j], pitcher);
      lineup.hit[side * kBattingOrder + j] = DrawThreshold(t.hit, kHitDraw);
      lineup.extra[side * kBattingOrder + j] = DrawThreshold(t.extra, kHitDraw);
    }
  }
  return lineup;
}

BatchLineup MakeBatchLineup(const PlayerTable& PlayerData,
                            const PerSide<std::u32string>& TeamData) {
  return MakeBatchLineup(
      {ReadTeamRatings(PlayerData, TeamData[0]), ReadTeamRatings(PlayerData, TeamData[1])});
}

void PlayMatchGroup(const BatchLineup& lineup, Mt19937Lanes& lanes, std::uint32_t first, int n,
                    std::array<MatchTally, kLanes>& tallies) {
  lanes.Seed(first);
  for (int l = 0; l < n; ++l)
    tallies[static_cast<std::size_t>(l)] = LanePlay(lineup, lanes, l).Finish();
}

MatchTally PlayQuickMatch(const BatchLineup& lineup, std::uint32_t seed) {
  Mt19937Lanes lanes;
  std::array<MatchTally, kLanes> tallies;
  PlayMatchGroup(lineup, lanes, seed, 1, tallies);
  return tallies[0];
}

std::vector<BatchCounts> PlayFixtures(const PlayerTable& PlayerData,
                                      const std::vector<Fixture>& fixtures, std::uint64_t count,
                                      WorkerPool& pool, std::atomic<std::uint64_t>* progress) {
  std::vector<BatchLineup> lineups;
  for (const Fixture& f : fixtures) lineups.push_back(MakeBatchLineup(PlayerData, f.TeamData));
  // The work is handed out a group of kLanes matches of one fixture at a time, over all the
  // fixtures at once, so that no thread waits for the others at the end of each fixture.
  const std::uint64_t groups = (count + kLanes - 1) / kLanes;
  const std::uint64_t all = groups * fixtures.size();
  std::atomic<std::uint64_t> next{0};
  std::vector<std::vector<BatchCounts>> shares(pool.Size(),
                                               std::vector<BatchCounts>(fixtures.size()));
  pool.RunOnAll([&](unsigned t) {
    std::vector<BatchCounts> out(fixtures.size());  // counted locally, away from the others'
    Mt19937Lanes lanes;
    std::array<MatchTally, kLanes> tallies;
    for (std::uint64_t g = next.fetch_add(1); g < all; g = next.fetch_add(1)) {
      const std::uint64_t f = g / groups, first = g % groups * kLanes;
      const int n = static_cast<int>(std::min<std::uint64_t>(kLanes, count - first));
      PlayMatchGroup(lineups[f], lanes, static_cast<std::uint32_t>(fixtures[f].seed + first), n,
                     tallies);
      for (int l = 0; l < n; ++l) Add(tallies[static_cast<std::size_t>(l)], out[f]);
      if (progress) progress->fetch_add(static_cast<std::uint64_t>(n), std::memory_order_relaxed);
    }
    shares[t] = std::move(out);
  });
  std::vector<BatchCounts> totals(fixtures.size());
  for (const auto& share : shares)
    for (std::size_t f = 0; f < fixtures.size(); ++f) Add(share[f], totals[f]);
  return totals;
}

BatchCounts PlayMatches(const PlayerTable& PlayerData, const PerSide<std::u32string>& TeamData,
                        std::uint64_t count, std::uint32_t seed, unsigned threads,
                        std::atomic<std::uint64_t>* progress) {
  WorkerPool pool(threads);
  return PlayFixtures(PlayerData, {Fixture{TeamData, seed}}, count, pool, progress).front();
}

}  // namespace korvanne
