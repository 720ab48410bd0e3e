#include "batch.hpp"

#include <algorithm>
#include <bit>

#if defined(__x86_64__) || defined(__i386__)
// GCC 12's AVX-512 header reads its own undefined vectors, which warns once inlined here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

namespace korvanne {

namespace {

constexpr int kLanes = Mt19937Lanes::kLanes;
constexpr int kBlockLanes = Mt19937Lanes::kBlockLanes;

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

// A hit of `bases` from `runners` as bit arithmetic, for the vector code: every runner shifted up
// by the bases, the batter put on the base the hit reaches; bits 3 up are the runners home.
constexpr int MovedBits(int runners, int bases) {
  return bases == 0 ? runners : (runners << bases) | (1 << (bases - 1));
}
static_assert([] {
  for (int runners = 0; runners < 8; ++runners)
    for (int bases = 0; bases <= kHomeRun; ++bases) {
      const RunnerMove m =
          kRunnerMoves[static_cast<std::size_t>(runners)][static_cast<std::size_t>(bases)];
      const int moved = MovedBits(runners, bases);
      if ((moved & 7) != m.runners || std::popcount(static_cast<unsigned>(moved >> 3)) != m.runs)
        return false;
    }
  return true;
}());

int Runs(std::uint64_t figures) {
  return static_cast<int>(figures >> kRunsAt & kFieldMask);
}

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

#if defined(__x86_64__)  // the step moves 64-bit lane values to general registers
#define KORVANNE_WIDE_PLAY 1
// Four lanes' matches at once in AVX2, one plate appearance of each per step, by the same tables
// as LanePlay; a lane whose match has ended keeps its numbers while the others play on. Tested
// against LanePlay and Game seed for seed.
struct FourLanes {
  __m256i rows;  // where each lane's values start, from the first lane's
  __m256i at, batter, other, outs, runners, half, at_bat, fielding;
  __m256i done, walkoffs, skipped;
};

// kMayEnd: whether a lane may be at the top of the ninth or later, where the end rules apply;
// before that every lane plays on and the end rules are not looked at.
template <bool kMayEnd>
[[gnu::target("avx2"), gnu::always_inline]] inline void PlayStep(const long long* thresholds,
                                                                 const long long* base,
                                                                 FourLanes& m) {
  using V = __m256i;
  const V one = _mm256_set1_epi64x(1), three = _mm256_set1_epi64x(kOutsPerHalfInning);
  const V seven = _mm256_set1_epi64x(7);
  const V order = _mm256_set1_epi64x(kBattingOrder);
  const V runs_mask = _mm256_set1_epi64x(static_cast<long long>(kFieldMask << kRunsAt));
  // Each lane's next four values in one load, turned so that u0, u1 and u2 hold the first,
  // second and third of every lane (loads are cheaper than gathers here).
  alignas(32) long long index[4];
  _mm256_store_si256(reinterpret_cast<V*>(index), _mm256_add_epi64(m.rows, m.at));
  const V r0 = _mm256_loadu_si256(reinterpret_cast<const V*>(base + index[0]));
  const V r1 = _mm256_loadu_si256(reinterpret_cast<const V*>(base + index[1]));
  const V r2 = _mm256_loadu_si256(reinterpret_cast<const V*>(base + index[2]));
  const V r3 = _mm256_loadu_si256(reinterpret_cast<const V*>(base + index[3]));
  const V low01 = _mm256_unpacklo_epi64(r0, r1), high01 = _mm256_unpackhi_epi64(r0, r1);
  const V low23 = _mm256_unpacklo_epi64(r2, r3), high23 = _mm256_unpackhi_epi64(r2, r3);
  const V u0 = _mm256_permute2x128_si256(low01, low23, 0x20);
  const V u1 = _mm256_permute2x128_si256(high01, high23, 0x20);
  const V u2 = _mm256_permute2x128_si256(low01, low23, 0x31);
  // The batters' two thresholds lie side by side: one 16-byte load a lane, no gather.
  const __m128i who_low = _mm256_castsi256_si128(m.batter);
  const __m128i who_high = _mm256_extracti128_si256(m.batter, 1);
  const auto at_pair = [&](long long who) {
    return reinterpret_cast<const __m128i*>(thresholds + 2 * who);
  };
  const V pairs02 = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(at_pair(_mm_cvtsi128_si64(who_low)))),
      _mm_loadu_si128(at_pair(_mm_cvtsi128_si64(who_high))), 1);
  const V pairs13 = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(at_pair(_mm_extract_epi64(who_low, 1)))),
      _mm_loadu_si128(at_pair(_mm_extract_epi64(who_high, 1))), 1);
  const V hit = _mm256_cmpgt_epi64(_mm256_unpacklo_epi64(pairs02, pairs13), u0);
  const V extra =
      _mm256_and_si256(hit, _mm256_cmpgt_epi64(_mm256_unpackhi_epi64(pairs02, pairs13), u1));
  V extra_bases = _mm256_set1_epi64x(kExtraBaseKind[0]);
  for (std::size_t k = 1; k < kKindThreshold.size(); ++k) {
    const long long step = kExtraBaseKind[k] - kExtraBaseKind[k - 1];
    if (step == 0) continue;
    const V reached =
        _mm256_cmpgt_epi64(u2, _mm256_set1_epi64x(static_cast<long long>(kKindThreshold[k]) - 1));
    extra_bases =
        _mm256_add_epi64(extra_bases, _mm256_and_si256(reached, _mm256_set1_epi64x(step)));
  }
  const V bases = _mm256_add_epi64(_mm256_and_si256(hit, one),
                                   _mm256_and_si256(extra, _mm256_sub_epi64(extra_bases, one)));
  const V at_next = _mm256_sub_epi64(_mm256_sub_epi64(_mm256_add_epi64(m.at, one), hit), extra);
  // The runner moves as MovedBits works them out (checked against kRunnerMoves at compile time).
  const V moved = _mm256_or_si256(_mm256_sllv_epi64(m.runners, bases),
                                  _mm256_sllv_epi64(one, _mm256_sub_epi64(bases, one)));
  const V bits_count = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1, 2,
                                        1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4);
  const V runs = _mm256_shuffle_epi8(bits_count, _mm256_srli_epi64(moved, 3));
  const V home_run = _mm256_cmpeq_epi64(bases, _mm256_set1_epi64x(kHomeRun));
  const V batted = _mm256_add_epi64(
      _mm256_add_epi64(m.at_bat, _mm256_slli_epi64(runs, kRunsAt)),
      _mm256_add_epi64(_mm256_slli_epi64(_mm256_and_si256(hit, one), kHitsAt),
                       _mm256_slli_epi64(_mm256_and_si256(home_run, one), kHomeRunsAt)));
  V outs_next = _mm256_add_epi64(_mm256_add_epi64(m.outs, one), hit);
  const V change = _mm256_cmpeq_epi64(outs_next, three);
  outs_next = _mm256_andnot_si256(change, outs_next);
  const V runners_next = _mm256_andnot_si256(change, _mm256_and_si256(moved, seven));
  const V half_next = _mm256_sub_epi64(m.half, change);
  // NextSlot within the batter's side: the ninth is followed by the first.
  const V wraps =
      _mm256_or_si256(_mm256_cmpeq_epi64(m.batter, _mm256_set1_epi64x(kBattingOrder - 1)),
                      _mm256_cmpeq_epi64(m.batter, _mm256_set1_epi64x(2 * kBattingOrder - 1)));
  const V next = _mm256_sub_epi64(_mm256_add_epi64(m.batter, one), _mm256_and_si256(wraps, order));
  const V batter_next = _mm256_blendv_epi8(next, m.other, change);
  const V other_next = _mm256_blendv_epi8(m.other, next, change);
  const V at_bat_next = _mm256_blendv_epi8(batted, m.fielding, change);
  const V fielding_next = _mm256_blendv_epi8(m.fielding, batted, change);
  if constexpr (!kMayEnd) {
    m.at = at_next;
    m.batter = batter_next;
    m.other = other_next;
    m.outs = outs_next;
    m.runners = runners_next;
    m.half = half_next;
    m.at_bat = at_bat_next;
    m.fielding = fielding_next;
    return;
  }
  const V live = _mm256_xor_si256(m.done, _mm256_set1_epi64x(-1));
  // The end rules, as BottomOfTheNinthSkipped, WalkOff and LastHalfInningOver state them:
  // before the change of sides the side at bat is that of `half`.
  const V bat_runs = _mm256_and_si256(batted, runs_mask);
  const V field_runs = _mm256_and_si256(m.fielding, runs_mask);
  const V in_top9 = _mm256_cmpeq_epi64(m.half, _mm256_set1_epi64x(kTopOfTheNinth));
  const V in_bottom9 = _mm256_cmpeq_epi64(m.half, _mm256_set1_epi64x(kLastHalfInning));
  const V skip =
      _mm256_and_si256(_mm256_and_si256(change, in_top9), _mm256_cmpgt_epi64(field_runs, bat_runs));
  const V walkoff = _mm256_and_si256(in_bottom9, _mm256_cmpgt_epi64(bat_runs, field_runs));
  const V ended = _mm256_and_si256(
      live, _mm256_or_si256(_mm256_or_si256(skip, walkoff), _mm256_and_si256(change, in_bottom9)));
  // An ended lane keeps what its tally reads (and its place in its values, so that it reads no
  // further); the rest of it may run on unread.
  m.at = _mm256_blendv_epi8(m.at, at_next, live);
  m.batter = batter_next;
  m.other = other_next;
  m.outs = outs_next;
  m.runners = runners_next;
  m.half = _mm256_blendv_epi8(m.half, half_next, live);
  m.at_bat = _mm256_blendv_epi8(m.at_bat, at_bat_next, live);
  m.fielding = _mm256_blendv_epi8(m.fielding, fielding_next, live);
  m.walkoffs = _mm256_or_si256(m.walkoffs, _mm256_and_si256(ended, walkoff));
  m.skipped = _mm256_or_si256(m.skipped, _mm256_and_si256(ended, skip));
  m.done = _mm256_or_si256(m.done, ended);
}

// Whether a lane has reached the top of the ninth.
[[gnu::target("avx2"), gnu::always_inline]] inline bool AnyInTheNinth(const FourLanes& m) {
  return _mm256_movemask_pd(_mm256_castsi256_pd(
             _mm256_cmpgt_epi64(m.half, _mm256_set1_epi64x(kTopOfTheNinth - 1)))) != 0;
}

[[gnu::target("avx2"), gnu::always_inline]] inline bool AllDone(const FourLanes& m) {
  return _mm256_movemask_pd(_mm256_castsi256_pd(m.done)) == 0xf;
}

// The draws a plate appearance may need, for the lane that has drawn furthest: four values are
// read at once, three a plate appearance may need and one more.
[[gnu::target("avx2"), gnu::always_inline]] inline void MakeReady(Mt19937Lanes& lanes,
                                                                  int first_lane,
                                                                  std::array<FourLanes, 2>& sets,
                                                                  const long long*& base) {
  const __m256i need = _mm256_set1_epi64x(lanes.Ready(first_lane) - 4);
  if (!_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_or_si256(
          _mm256_cmpgt_epi64(sets[0].at, need), _mm256_cmpgt_epi64(sets[1].at, need)))))
    return;
  alignas(32) long long drawn[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(drawn), sets[0].at);
  _mm256_store_si256(reinterpret_cast<__m256i*>(drawn + 4), sets[1].at);
  lanes.MakeReady(first_lane, static_cast<int>(*std::max_element(drawn, drawn + 8)) + 4);
  base = reinterpret_cast<const long long*>(lanes.Values(first_lane));
  const long long stride = lanes.Values(first_lane + 1) - lanes.Values(first_lane);
  for (int q = 0; q < 2; ++q)
    sets[static_cast<std::size_t>(q)].rows = _mm256_mul_epu32(
        _mm256_setr_epi64x(4 * q, 4 * q + 1, 4 * q + 2, 4 * q + 3), _mm256_set1_epi64x(stride));
}

// The eight lanes of a block, as two sets of four side by side, so that the core has the other
// set's draws to work on while one waits for its own.
[[gnu::target("avx2")]] void PlayEightLanes(const BatchLineup& lineup, Mt19937Lanes& lanes,
                                            int first_lane, MatchTally* tallies) {
  constexpr int kSets = 2;
  // Per batter (side * 9 + slot) the hit threshold, then the extra-base one.
  std::array<long long, 4 * kBattingOrder> thresholds;
  for (std::size_t b = 0; b < 2 * kBattingOrder; ++b) {
    thresholds[2 * b] = static_cast<long long>(lineup.hit[b]);
    thresholds[2 * b + 1] = static_cast<long long>(lineup.extra[b]);
  }
  std::array<FourLanes, kSets> sets;
  const long long* base = nullptr;
  const long long stride0 = lanes.Values(first_lane + 1) - lanes.Values(first_lane);
  base = reinterpret_cast<const long long*>(lanes.Values(first_lane));
  for (int q = 0; q < kSets; ++q) {
    FourLanes& m = sets[static_cast<std::size_t>(q)];
    m.rows = _mm256_mul_epu32(_mm256_setr_epi64x(4 * q, 4 * q + 1, 4 * q + 2, 4 * q + 3),
                              _mm256_set1_epi64x(stride0));
    m.at = m.batter = m.outs = m.runners = m.half = m.at_bat = m.fielding = _mm256_setzero_si256();
    m.done = m.walkoffs = m.skipped = _mm256_setzero_si256();
    m.other = _mm256_set1_epi64x(kBattingOrder);
  }
  // Both sets step together until both have ended: the core overlaps their steps, which pays
  // better than sparing the steps of a set that has ended first. Until a lane reaches the top of
  // the ninth no match can end, and the steps leave out the end rules.
  while (!(AnyInTheNinth(sets[0]) || AnyInTheNinth(sets[1]))) {
    MakeReady(lanes, first_lane, sets, base);
    PlayStep<false>(thresholds.data(), base, sets[0]);
    PlayStep<false>(thresholds.data(), base, sets[1]);
  }
  while (!(AllDone(sets[0]) && AllDone(sets[1]))) {
    MakeReady(lanes, first_lane, sets, base);
    PlayStep<true>(thresholds.data(), base, sets[0]);
    PlayStep<true>(thresholds.data(), base, sets[1]);
  }
  for (int q = 0; q < kSets; ++q) {
    const FourLanes& m = sets[static_cast<std::size_t>(q)];
    alignas(32) long long a[4], h[4], b[4], f[4], w[4], s[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(a), m.at);
    _mm256_store_si256(reinterpret_cast<__m256i*>(h), m.half);
    _mm256_store_si256(reinterpret_cast<__m256i*>(b), m.at_bat);
    _mm256_store_si256(reinterpret_cast<__m256i*>(f), m.fielding);
    _mm256_store_si256(reinterpret_cast<__m256i*>(w), m.walkoffs);
    _mm256_store_si256(reinterpret_cast<__m256i*>(s), m.skipped);
    for (int k = 0; k < 4; ++k)
      tallies[4 * q + k] =
          TallyOf(static_cast<int>(h[k]), static_cast<std::uint64_t>(b[k]),
                  static_cast<std::uint64_t>(f[k]), static_cast<int>(a[k]), s[k] != 0, w[k] != 0);
  }
}

// Sixteen matches in one AVX-512 vector of 32-bit lanes, one draw of every lane a step. Each lane
// walks JudgeDaseki's draws as a small machine (the first draw of a plate appearance; the second,
// after a hit; the third, after an extra-base hit), so that every lane draws its d-th value at
// step d: the values come straight from the generator's words (TwistWord), with no place of each
// lane to keep and no values to lay out.
//
// A draw is judged by the high part of its value's numerator (see NumeratorOf), first >> 5, its
// top 27 of 53 bits, against a threshold's high part: that decides it unless the two are equal.
// Equal parts are rare (about one comparison in 2^27), and a set of matches that meets one is
// played again one match at a time, where the whole value is read. So the second output of each
// value is twisted but never tempered here.
#define KORVANNE_AVX512 "avx512f,avx512bw,avx512vl,avx2"

// A side's figures in one 32-bit lane: runs, hits and home runs. A match of at most kMostDraws
// draws fits: each hit takes two draws or more and each home run three, and runs never pass hits.
constexpr int kRuns16At = 0, kHits16At = 11, kHomeRuns16At = 22;
constexpr int kMostDraws = 2046;
static_assert(kMostDraws / 2 < (1 << (kHomeRuns16At - kHits16At)) &&
              kMostDraws / 3 < (1 << (32 - kHomeRuns16At)));

constexpr int kSixteenLanes = 16;  // 32-bit lanes of an AVX-512 vector

// A numerator's high part: numerator = high * 2^26 + low.
constexpr int kLowBits = 26;
constexpr std::uint32_t HighPart(std::uint64_t numerator) {
  return static_cast<std::uint32_t>(numerator >> kLowBits);
}

// One entry per batter (side * 9 + slot), in the two vectors that a two-source permute reads.
struct BatterTable16 {
  __m512i low, high;
};
static_assert(2 * kBattingOrder <= 32);

[[gnu::target(KORVANNE_AVX512), gnu::always_inline]] inline BatterTable16 TableOf(
    const std::array<std::uint32_t, 2 * kBattingOrder>& of) {
  alignas(64) std::array<std::uint32_t, 32> at{};
  std::copy(of.begin(), of.end(), at.begin());
  return {_mm512_load_si512(at.data()), _mm512_load_si512(at.data() + 16)};
}

[[gnu::target(KORVANNE_AVX512), gnu::always_inline]] inline __m512i Pick(const BatterTable16& t,
                                                                         __m512i who) {
  return _mm512_permutex2var_epi32(t.low, who, t.high);
}

// The high parts of the batters' thresholds, the batter after each (NextSlot within the side),
// and what a plate appearance of each result code adds to the hits and home runs.
struct Tables16 {
  BatterTable16 hit, extra, next;
  __m512i figures;
};

[[gnu::target(KORVANNE_AVX512), gnu::always_inline]] inline Tables16 TablesOf(
    const BatchLineup& lineup) {
  std::array<std::uint32_t, 2 * kBattingOrder> hit, extra, next;
  for (std::size_t b = 0; b < 2 * kBattingOrder; ++b) {
    hit[b] = HighPart(lineup.hit[b]);
    extra[b] = HighPart(lineup.extra[b]);
    next[b] = kNextBatter[b];
  }
  alignas(64) std::array<std::uint32_t, kSixteenLanes> figures{};
  for (int b = kSingle; b <= kHomeRun; ++b)
    figures[static_cast<std::size_t>(b)] = 1u << kHits16At | (b == kHomeRun) << kHomeRuns16At;
  return {TableOf(hit), TableOf(extra), TableOf(next), _mm512_load_si512(figures.data())};
}

struct SixteenLanes {
  __m512i batter, other, outs, runners, half, at_bat, fielding, drawn;
  // The high part of the threshold that the lane's next draw is read against, and of the hit
  // threshold of the other side's batter due up.
  __m512i threshold, other_threshold;
  // The lanes waiting for a plate appearance's second draw, or its third.
  __mmask16 second = 0, third = 0;
  __mmask16 done = 0, walkoffs = 0, skipped = 0;
  // Nonzero in the lanes where a draw's high part met a threshold's: left undecided here. (A
  // vector: the mask registers are all in use.)
  __m512i undecided;
};

// The high part of value d of every lane; the value's second output is only twisted.
[[gnu::target(KORVANNE_AVX512), gnu::always_inline]] inline __m512i HighPartOf(std::uint32_t* words,
                                                                               int d) {
  LaneWords16 first, second;
  TwistedWord(words, 2 * d, first);
  TwistWord(words, 2 * d + 1, second);
  return reinterpret_cast<__m512i>(first >> 5);
}

// One draw of every lane, by the same rules as LanePlay: the draw decides a hit (first draw),
// extra bases (second) or their kind (third); a plate appearance that is decided moves the
// runners, counts the figures and the outs, brings up the next batter, and after a third out
// changes sides. kMayEnd as in PlayStep.
template <bool kMayEnd>
[[gnu::target(KORVANNE_AVX512), gnu::always_inline]] inline void DrawStep16(const Tables16& t,
                                                                            __m512i high, int d,
                                                                            SixteenLanes& m) {
  using V = __m512i;
  const V one = _mm512_set1_epi32(1);
  // Fetched while this draw is judged: after a hit the next draw is read against the batter's
  // extra-base threshold, after a decided plate appearance against the next batter's hit
  // threshold, after a third out against the other side's batter's.
  const V next = Pick(t.next, m.batter);
  const V extra_threshold = Pick(t.extra, m.batter);
  const V next_threshold = Pick(t.hit, next);
  const __mmask16 two_outs =
      _mm512_cmpeq_epi32_mask(m.outs, _mm512_set1_epi32(kOutsPerHalfInning - 1));
  // The first draw against the batter's hit threshold, the second against his extra-base one,
  // the third against the kinds below.
  const auto reads_threshold = static_cast<__mmask16>(~m.third);
  const __mmask16 below = _mm512_cmplt_epu32_mask(high, m.threshold);
  m.undecided = _mm512_mask_mov_epi32(
      m.undecided, _mm512_mask_cmpeq_epi32_mask(reads_threshold, high, m.threshold), one);
  V extra_bases = _mm512_set1_epi32(kExtraBaseKind[0]);
  for (std::size_t k = 1; k < kKindThreshold.size(); ++k) {
    const int step = kExtraBaseKind[k] - kExtraBaseKind[k - 1];
    if (step == 0) continue;
    const V at = _mm512_set1_epi32(static_cast<int>(HighPart(kKindThreshold[k])));
    // Reached: the numerator is at least the kind's threshold. A threshold whose low part is 0
    // is reached exactly where its high part is.
    const bool whole = (kKindThreshold[k] & ((std::uint64_t{1} << kLowBits) - 1)) == 0;
    const __mmask16 reached =
        whole ? _mm512_cmpge_epu32_mask(high, at) : _mm512_cmpgt_epu32_mask(high, at);
    if (!whole)
      m.undecided =
          _mm512_mask_mov_epi32(m.undecided, _mm512_mask_cmpeq_epi32_mask(m.third, high, at), one);
    extra_bases = _mm512_mask_add_epi32(extra_bases, reached, extra_bases, _mm512_set1_epi32(step));
  }
  const auto first = static_cast<__mmask16>(~(m.second | m.third));
  const auto out = static_cast<__mmask16>(first & ~below);
  const auto single = static_cast<__mmask16>(m.second & ~below);
  const auto hit = static_cast<__mmask16>(single | m.third);
  const auto decided = static_cast<__mmask16>(out | hit);
  const V bases = _mm512_mask_mov_epi32(_mm512_maskz_mov_epi32(single, one), m.third, extra_bases);
  // The runner moves as MovedBits works them out (checked against kRunnerMoves at compile time);
  // no bases leave the runners where they are.
  const V moved = _mm512_or_si512(_mm512_sllv_epi32(m.runners, bases),
                                  _mm512_srli_epi32(_mm512_sllv_epi32(one, bases), 1));
  const V bits_count =
      _mm512_broadcast_i32x4(_mm_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4));
  const V runs = _mm512_shuffle_epi8(bits_count, _mm512_srli_epi32(moved, 3));
  const V batted = _mm512_add_epi32(_mm512_add_epi32(m.at_bat, _mm512_slli_epi32(runs, kRuns16At)),
                                    _mm512_permutexvar_epi32(bases, t.figures));
  const auto change = static_cast<__mmask16>(out & two_outs);
  const auto stay = static_cast<__mmask16>(~change);
  m.outs = _mm512_maskz_mov_epi32(stay, _mm512_mask_add_epi32(m.outs, out, m.outs, one));
  m.runners = _mm512_maskz_and_epi32(stay, moved, _mm512_set1_epi32(7));
  const V half_next = _mm512_mask_add_epi32(m.half, change, m.half, one);
  const V up = _mm512_mask_mov_epi32(m.batter, decided, next);
  m.batter = _mm512_mask_mov_epi32(up, change, m.other);
  m.other = _mm512_mask_mov_epi32(m.other, change, up);
  m.threshold = _mm512_mask_mov_epi32(
      _mm512_mask_mov_epi32(extra_threshold, decided, next_threshold), change, m.other_threshold);
  // A change of sides follows a decided plate appearance: the side leaving has `next` due up.
  m.other_threshold = _mm512_mask_mov_epi32(m.other_threshold, change, next_threshold);
  const V at_bat_next = _mm512_mask_mov_epi32(batted, change, m.fielding);
  const V fielding_next = _mm512_mask_mov_epi32(m.fielding, change, batted);
  m.third = m.second & below;
  m.second = first & below;
  if constexpr (!kMayEnd) {
    m.half = half_next;
    m.at_bat = at_bat_next;
    m.fielding = fielding_next;
    return;
  }
  const auto live = static_cast<__mmask16>(~m.done);
  // The end rules, as BottomOfTheNinthSkipped, WalkOff and LastHalfInningOver state them:
  // before the change of sides the side at bat is that of `half`.
  const V runs_mask = _mm512_set1_epi32(((1 << kHits16At) - 1) << kRuns16At);
  const V bat_runs = _mm512_and_si512(batted, runs_mask);
  const V field_runs = _mm512_and_si512(m.fielding, runs_mask);
  const __mmask16 in_top9 = _mm512_cmpeq_epi32_mask(m.half, _mm512_set1_epi32(kTopOfTheNinth));
  const __mmask16 in_bottom9 = _mm512_cmpeq_epi32_mask(m.half, _mm512_set1_epi32(kLastHalfInning));
  const __mmask16 skip = _mm512_mask_cmpgt_epu32_mask(change & in_top9, field_runs, bat_runs);
  const __mmask16 walkoff = _mm512_mask_cmpgt_epu32_mask(in_bottom9, bat_runs, field_runs);
  const auto ended = static_cast<__mmask16>(live & (skip | walkoff | (change & in_bottom9)));
  // An ended lane keeps what its tally reads; the rest of it may run on unread.
  m.half = _mm512_mask_mov_epi32(m.half, live, half_next);
  m.at_bat = _mm512_mask_mov_epi32(m.at_bat, live, at_bat_next);
  m.fielding = _mm512_mask_mov_epi32(m.fielding, live, fielding_next);
  m.drawn = _mm512_mask_mov_epi32(m.drawn, ended, _mm512_set1_epi32(d + 1));
  m.walkoffs = static_cast<__mmask16>(m.walkoffs | (ended & walkoff));
  m.skipped = static_cast<__mmask16>(m.skipped | (ended & skip));
  m.done = static_cast<__mmask16>(m.done | ended);
}

// The numbers of a finished match from the two sides' figures in 32-bit lanes, as TallyOf.
MatchTally TallyOf16(int half, std::uint32_t at_bat, std::uint32_t fielding, int uniform_draws,
                     bool bottom9_skipped, bool walkoff) {
  const auto widen = [](std::uint32_t f) {
    constexpr std::uint32_t kHitsMask = (1u << (kHomeRuns16At - kHits16At)) - 1;
    return static_cast<std::uint64_t>(f >> kRuns16At & ((1u << kHits16At) - 1)) << kRunsAt |
           static_cast<std::uint64_t>(f >> kHits16At & kHitsMask) << kHitsAt |
           static_cast<std::uint64_t>(f >> kHomeRuns16At) << kHomeRunsAt;
  };
  return TallyOf(half, widen(at_bat), widen(fielding), uniform_draws, bottom9_skipped, walkoff);
}

// The sixteen matches of lanes first_lane .. first_lane + 15, drawn straight from the lanes'
// words, which must be freshly seeded. False, and no tallies, when a draw was left undecided or a
// match ran past kMostDraws (none has come near it): the matches are to be played again.
[[gnu::target(KORVANNE_AVX512)]] bool PlaySixteenLanes(const BatchLineup& lineup,
                                                       Mt19937Lanes& lanes, int first_lane,
                                                       MatchTally* tallies) {
  const Tables16 t = TablesOf(lineup);
  std::uint32_t* words = lanes.Words() + first_lane;
  SixteenLanes m;
  m.batter = m.outs = m.runners = m.half = m.at_bat = m.fielding = m.drawn = m.undecided =
      _mm512_setzero_si512();
  m.other = _mm512_set1_epi32(kBattingOrder);
  m.threshold = Pick(t.hit, m.batter);
  m.other_threshold = Pick(t.hit, m.other);
  const __m512i before_top9 = _mm512_set1_epi32(kTopOfTheNinth - 1);
  int d = 0;
  // Until a lane reaches the top of the ninth no match can end, and the steps leave out the end
  // rules.
  for (; !_mm512_cmpgt_epi32_mask(m.half, before_top9); ++d) {
    if (d == kMostDraws) return false;
    DrawStep16<false>(t, HighPartOf(words, d), d, m);
  }
  for (; m.done != 0xffff; ++d) {
    if (d == kMostDraws) return false;
    DrawStep16<true>(t, HighPartOf(words, d), d, m);
  }
  if (_mm512_test_epi32_mask(m.undecided, m.undecided)) return false;
  alignas(64) std::array<std::uint32_t, kSixteenLanes> h, b, f, a;
  _mm512_store_si512(h.data(), m.half);
  _mm512_store_si512(b.data(), m.at_bat);
  _mm512_store_si512(f.data(), m.fielding);
  _mm512_store_si512(a.data(), m.drawn);
  for (std::size_t k = 0; k < kSixteenLanes; ++k)
    tallies[k] = TallyOf16(static_cast<int>(h[k]), b[k], f[k], static_cast<int>(a[k]),
                           (m.skipped >> k & 1) != 0, (m.walkoffs >> k & 1) != 0);
  return true;
}
#undef KORVANNE_AVX512

bool ProcessorHasAvx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vl");
}
#else
bool ProcessorHasAvx512() {
  return false;
}
#define KORVANNE_WIDE_PLAY 0
#endif

// The choice of play code, made once from the processor (tests may narrow it).
std::atomic<bool>& WidestChoice() {
  static std::atomic<bool> widest{ProcessorHasAvx512()};
  return widest;
}

void PlayMatchGroup(const BatchLineup& lineup, Mt19937Lanes& lanes, std::uint32_t first, int n,
                    std::array<MatchTally, kLanes>& tallies) {
  lanes.Seed(first);
#if KORVANNE_WIDE_PLAY
  if (Mt19937Lanes::WideVectors()) {
    // Lanes past n are played too and left unread: every lane is seeded.
    if (WidestChoice().load(std::memory_order_relaxed)) {
      bool played = true;
      for (int l = 0; l < n && played; l += kSixteenLanes)
        played = PlaySixteenLanes(lineup, lanes, l, tallies.data() + l);
      if (played) return;
      // A draw left undecided, or a match past kMostDraws: the group is played again below, one
      // match at a time.
      lanes.Seed(first);
    } else {
      for (int l = 0; l < n; l += kBlockLanes) PlayEightLanes(lineup, lanes, l, tallies.data() + l);
      return;
    }
  }
#endif
  for (int l = 0; l < n; ++l)
    tallies[static_cast<std::size_t>(l)] = LanePlay(lineup, lanes, l).Finish();
}

bool WidestPlay() {
  return WidestChoice().load();
}

bool UseWidestPlay(bool widest) {
  return WidestChoice().exchange(widest && ProcessorHasAvx512());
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
