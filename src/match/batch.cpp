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

// A hit of `bases` as one shift, for the vector code. The lane keeps the runners one bit up with
// the batter at bit 0, OnBase = runners * 2 + 1; shifted by the bases, its bits 1 to 3 are the
// runners left and its bits from kHomeAt up the runners home.
constexpr int kHomeAt = 4;
constexpr int OnBaseOf(int runners) {
  return runners * 2 + 1;
}
constexpr int OnBaseAfter(int on_base, int bases) {
  return on_base << bases;
}
constexpr int RunnersOf(int moved) {
  return moved >> 1 & 7;
}
static_assert([] {
  for (int runners = 0; runners < 8; ++runners)
    for (int bases = 0; bases <= kHomeRun; ++bases) {
      const RunnerMove m =
          kRunnerMoves[static_cast<std::size_t>(runners)][static_cast<std::size_t>(bases)];
      const int moved = OnBaseAfter(OnBaseOf(runners), bases);
      if (RunnersOf(moved) != m.runners ||
          std::popcount(static_cast<unsigned>(moved >> kHomeAt)) != m.runs)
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
      const std::size_t b = side * kBattingOrder + j;
      lineup.hit[b] = DrawThreshold(t.hit, kHitDraw);
      lineup.extra[b] = DrawThreshold(t.extra, kHitDraw);
      lineup.hit_high[b] = HighPart(lineup.hit[b]);
      lineup.extra_high[b] = HighPart(lineup.extra[b]);
      lineup.hit_top[b] = TopSixteen(lineup.hit[b]);
      lineup.extra_top[b] = TopSixteen(lineup.extra[b]);
    }
  }
  return lineup;
}

BatchLineup MakeBatchLineup(const PlayerTable& PlayerData,
                            const PerSide<std::u32string>& TeamData) {
  return MakeBatchLineup(
      {ReadTeamRatings(PlayerData, TeamData[0]), ReadTeamRatings(PlayerData, TeamData[1])});
}

#if defined(__x86_64__)
#define KORVANNE_WIDE_PLAY 1
// Batch play with vectors: the matches of a group side by side, one to a lane (all 32 in 16-bit
// lanes of an AVX-512 vector, or eight at a time in 32-bit lanes of an AVX2 one), one draw of
// every lane a step. Each lane walks JudgeDaseki's draws as a small machine (the first draw of a
// plate appearance; the second, after a hit; the third, after an extra-base hit), so that every
// lane draws its d-th value at step d: the values come straight from the generator's words,
// with no place of each lane to keep and no values to lay out.
//
// A draw is judged by the top bits of its value's numerator (see NumeratorOf), those of its
// first output, against a threshold's: they decide it unless the two are equal. So only each
// value's first word is twisted (FirstWordOf), and its second only where the value is read
// whole (SecondWordOf), which leaves the seeded words as they are. Both widths are tested against
// LanePlay and Game seed for seed.

// A side's figures in one 32-bit lane: runs, hits and home runs. A match of at most kMostDraws
// draws fits: each hit takes two draws or more and each home run three, and runs never pass hits.
// The vector plays draw the values of the first round of twisting; a longer match (none has come
// near it) is played again one match at a time.
constexpr int kLaneRunsAt = 0, kLaneHitsAt = 11, kLaneHomeRunsAt = 22;
constexpr int kMostDraws = kFirstRoundValues;
static_assert(kMostDraws / 2 < (1 << (kLaneHomeRunsAt - kLaneHitsAt)) &&
              kMostDraws / 3 < (1 << (32 - kLaneHomeRunsAt)));

// What the AVX2 steps read besides the lineup's thresholds (BatchLineup::hit_high, extra_high),
// in tables of a vector's worth (the AVX-512 steps' tables are built from the first): the batter
// after each (side * 9 + slot; NextSlot within the side), what a plate appearance of each result
// code adds to the hits and home runs, and the bases of an extra-base hit by its kind draw
// (kExtraBaseKind).
using BatterWords = std::array<std::uint32_t, 32>;
static_assert(2 * kBattingOrder <= std::tuple_size_v<BatterWords>);
alignas(64) constexpr BatterWords kNextBatterWords = [] {
  BatterWords next{};
  for (std::size_t b = 0; b < 2 * kBattingOrder; ++b) next[b] = kNextBatter[b];
  return next;
}();
alignas(64) constexpr std::array<std::uint32_t, 16> kFiguresOfResult = [] {
  std::array<std::uint32_t, 16> figures{};
  for (int b = kSingle; b <= kHomeRun; ++b)
    figures[static_cast<std::size_t>(b)] =
        1u << kLaneHitsAt | static_cast<std::uint32_t>(b == kHomeRun) << kLaneHomeRunsAt;
  return figures;
}();
alignas(64) constexpr std::array<std::uint32_t, 16> kBasesOfKind = [] {
  std::array<std::uint32_t, 16> bases{};
  for (std::size_t k = 0; k < kExtraBaseKind.size(); ++k)
    bases[k] = static_cast<std::uint32_t>(kExtraBaseKind[k]);
  return bases;
}();

// The kind draw Int(Rnd * 7) from a value's top `bits` bits h: (7 h) >> bits. It is the same for
// every value with those top bits unless a kind's threshold falls among them, which is where
// 7 h mod 2^bits comes within 6 of 2^bits; such a draw is left undecided. The AVX2 play reads 27
// bits (a high part), the AVX-512 play 16.
constexpr int kHighBits = 53 - kLowBits;  // a numerator has 53 bits
constexpr std::uint32_t kHighMask = (1u << kHighBits) - 1;
constexpr std::uint32_t kKindUndecidedFrom = (1u << kHighBits) - (kKindDraw - 1);
constexpr std::uint32_t KindOfTopBits(std::uint32_t top, int bits) {
  return top * kKindDraw >> bits;
}
constexpr bool KindUndecided(std::uint32_t top, int bits) {
  return (top * kKindDraw & ((1u << bits) - 1)) >= (1u << bits) - (kKindDraw - 1);
}
constexpr bool KindsReadRightFrom(int bits) {
  for (std::size_t k = 1; k < kKindThreshold.size(); ++k) {
    const auto at = static_cast<std::uint32_t>(kKindThreshold[k] >> (53 - bits));
    // The threshold's own top bits are left undecided; those on either side read right.
    if (!KindUndecided(at, bits) || KindUndecided(at - 1, bits) || KindUndecided(at + 1, bits))
      return false;
    if (KindOfTopBits(at - 1, bits) != k - 1 || KindOfTopBits(at + 1, bits) != k) return false;
  }
  return KindOfTopBits(0, bits) == 0 && KindOfTopBits((1u << bits) - 1, bits) == kKindDraw - 1;
}
static_assert(KindsReadRightFrom(kHighBits) && KindsReadRightFrom(16));

// The numbers of a finished match from the two sides' figures in 32-bit lanes, as TallyOf.
MatchTally LaneTallyOf(int half, std::uint32_t at_bat, std::uint32_t fielding, int uniform_draws,
                       bool bottom9_skipped, bool walkoff) {
  const auto widen = [](std::uint32_t f) {
    constexpr std::uint32_t kHitsMask = (1u << (kLaneHomeRunsAt - kLaneHitsAt)) - 1;
    return static_cast<std::uint64_t>(f >> kLaneRunsAt & ((1u << kLaneHitsAt) - 1)) << kRunsAt |
           static_cast<std::uint64_t>(f >> kLaneHitsAt & kHitsMask) << kHitsAt |
           static_cast<std::uint64_t>(f >> kLaneHomeRunsAt) << kHomeRunsAt;
  };
  return TallyOf(half, widen(at_bat), widen(fielding), uniform_draws, bottom9_skipped, walkoff);
}

#define KORVANNE_AVX512 "avx512f,avx512bw,avx512vl,avx2"

// Thirty-two matches in one AVX-512 vector of 16-bit lanes: the whole group at once. A draw is
// judged by the top 16 bits of its value: against a threshold's top 16 bits, and for the kind of
// an extra-base hit by (7 v) >> 16, KindOfTopBits. Where those do not
// decide (about one draw in 2^15), the draw is judged in full on the spot (JudgeInFull), so no
// group is played again for it. The figures kept are the visitors' and the match's, not those at
// bat and in the field, so that a lane whose match has ended can play on unread: with no
// threshold it only makes outs, which move no figure.
constexpr int kSixteenLanes = 16;    // 32-bit words of an AVX-512 vector
constexpr int kThirtyTwoLanes = 32;  // 16-bit lanes of an AVX-512 vector
constexpr std::uint32_t kKindUnsureFrom = (1u << 16) - (kKindDraw - 1);  // as KindUndecided

// The lanes of the group (0 to 31) in the order that packing two vectors of 32-bit lanes into one
// of 16-bit lanes leaves them: each 128-bit quarter holds four lanes of the first vector, then
// four of the second.
constexpr int LaneOfPacked(int j) {
  const int quarter = j / 8, r = j % 8;
  return r < 4 ? quarter * 4 + r : kSixteenLanes + quarter * 4 + r - 4;
}

// The hits and home runs of a side, or of the match, in one 16-bit lane: a match of at most
// kMostDraws draws has fewer than 256 of each (a hit takes two draws or more).
constexpr int kHitsAt16 = 0, kHomeRunsAt16 = 8;
static_assert(kMostDraws / 2 < (1 << kHomeRunsAt16) && kMostDraws / 3 < (1 << 8));

// What the steps read besides the lanes' state and the lineup's thresholds (BatchLineup::hit_top,
// extra_top), a vector each: the tables by batter and by result, and the constants, built at
// compile time. The steps read these and the thresholds through pointers that the compiler
// cannot follow from one step to the next (Laundered), as memory operands, which cost no
// instruction; otherwise the compiler holds them in registers and, short of registers for the
// lanes' state, rebuilds the constants at every step.
using Lanes32 = std::array<std::uint16_t, 32>;
struct alignas(64) StepConstants {
  Lanes32 next, bases, figures;  // by batter, by kind draw, by result code
  Lanes32 one, seven, kind_unsure_from, last_out, runners_kept, top9, bottom9;
  std::array<std::uint8_t, 64> bits_count;  // set bits of 0 to 15, in every 128-bit quarter
};

alignas(64) constexpr StepConstants kStepConstants = [] {
  StepConstants c{};
  for (std::size_t b = 0; b < 2 * kBattingOrder; ++b)
    c.next[b] = static_cast<std::uint16_t>(kNextBatterWords[b]);
  for (std::size_t k = 0; k < kExtraBaseKind.size(); ++k)
    c.bases[k] = static_cast<std::uint16_t>(kExtraBaseKind[k]);
  for (int b = kSingle; b <= kHomeRun; ++b)
    c.figures[static_cast<std::size_t>(b)] =
        static_cast<std::uint16_t>(1 << kHitsAt16 | (b == kHomeRun) << kHomeRunsAt16);
  const auto fill = [](Lanes32& lanes, int value) {
    for (auto& lane : lanes) lane = static_cast<std::uint16_t>(value);
  };
  fill(c.one, 1);
  fill(c.seven, kKindDraw);
  fill(c.kind_unsure_from, kKindUnsureFrom);
  fill(c.last_out, kOutsPerHalfInning - 1);
  fill(c.runners_kept, 0b1110);
  fill(c.top9, kTopOfTheNinth);
  fill(c.bottom9, kLastHalfInning);
  for (std::size_t i = 0; i < c.bits_count.size(); ++i)
    c.bits_count[i] = static_cast<std::uint8_t>(std::popcount(i % 16));
  return c;
}();

// An object through a pointer laundered by an empty asm, so that no load of it is hoisted out
// of the steps' loop.
template <class T>
[[gnu::always_inline]] inline const T* Laundered(const T& object) {
  const T* at = &object;
  asm("" : "+r"(at));
  return at;
}

[[gnu::target(KORVANNE_AVX512), gnu::always_inline]] inline __m512i Load(const Lanes32& lanes) {
  return _mm512_load_si512(lanes.data());
}

constexpr std::size_t kVisitors = 0, kMatch = 1;
struct ThirtyTwoLanes {
  __m512i batter, other, outs, on_base, half, drawn;  // on_base: OnBaseOf
  // The top 16 bits (BatchLineup::hit_top, extra_top) of the threshold that the lane's next draw
  // is read against, and of the hit threshold of the other side's batter due up.
  __m512i threshold, other_threshold;
  // The visitors' figures, and the match's (both sides'): the home side's are the difference.
  __m512i runs[2], hits_home_runs[2];  // [kVisitors], [kMatch]
  // The lanes waiting for a plate appearance's second draw, or its third.
  __mmask32 second = 0, third = 0;
  __mmask32 visitors_bat = ~__mmask32{0};
  __mmask32 done = 0, walkoffs = 0, skipped = 0;
};

// The d-th value of every lane: the first outputs of lanes 0-15 and 16-31, tempered as far as
// their top bits (TemperTop), and those top 16 bits packed. The second outputs are twisted only
// where a value is read whole.
struct Draw32 {
  std::array<LaneWords16, 2> first;
  __m512i top;
};

// The group's rows for lanes 0-15 and 16-31.
using HalvesRows = std::array<FirstRoundRows, 2>;
inline HalvesRows HalvesRowsOf(Mt19937Lanes& lanes) {
  return {FirstRoundRowsOf(lanes, 0), FirstRoundRowsOf(lanes, kSixteenLanes)};
}

[[gnu::target(KORVANNE_AVX512), gnu::always_inline]] inline void DrawOf32(const HalvesRows& rows,
                                                                          int d, Draw32& draw) {
  for (std::size_t half = 0; half < 2; ++half) {
    FirstWordOf(rows[half], d, draw.first[half]);
    TemperTop(draw.first[half]);
  }
  draw.top = _mm512_packus_epi32(reinterpret_cast<__m512i>(draw.first[0] >> 16),
                                 reinterpret_cast<__m512i>(draw.first[1] >> 16));
}

// What JudgeInFull reads of the lanes, laid out in memory only when it runs: the steps keep
// their vectors in registers.
struct UnsureDraws {
  alignas(64) std::array<std::array<std::uint32_t, kSixteenLanes>, 2> first, second;  // [half]
  alignas(64) std::array<std::uint16_t, kThirtyTwoLanes> batter, bases;
};

// The draws of the lanes in `unsure` judged from their whole values: the lanes whose first or
// second draw lies below its threshold (`below` with those lanes decided again), and for a third
// draw the bases of its kind (into draws.bases). Out of line: it runs rarely.
[[gnu::noinline]] std::uint32_t JudgeInFull(const BatchLineup& lineup, UnsureDraws& draws,
                                            std::uint32_t unsure, std::uint32_t second,
                                            std::uint32_t third, std::uint32_t below) {
  for (int j = 0; j < kThirtyTwoLanes; ++j) {
    const std::uint32_t bit = 1u << j;
    if (!(unsure & bit)) continue;
    const int lane = LaneOfPacked(j);
    const auto half = static_cast<std::size_t>(lane / kSixteenLanes);
    const auto i = static_cast<std::size_t>(lane % kSixteenLanes);
    std::uint32_t first_output = draws.first[half][i], second_output = draws.second[half][i];
    TemperRest(first_output);
    Temper(second_output);
    const std::uint64_t value = NumeratorOf(first_output, second_output);
    const auto k = static_cast<std::size_t>(j);
    if (third & bit) {
      std::size_t kind = 0;
      while (kind + 1 < kKindThreshold.size() && value >= kKindThreshold[kind + 1]) ++kind;
      draws.bases[k] = static_cast<std::uint16_t>(kExtraBaseKind[kind]);
    } else {
      const std::size_t b = draws.batter[k];
      const std::uint64_t threshold = (second & bit) ? lineup.extra[b] : lineup.hit[b];
      below = value < threshold ? (below | bit) : (below & ~bit);
    }
  }
  return below;
}

// One draw of every lane, by the same rules as LanePlay: the draw decides a hit (first draw),
// extra bases (second) or their kind (third); a plate appearance that is decided moves the
// runners, counts the figures and the outs, brings up the next batter, and after a third out
// changes sides. kMayEnd: whether a lane may be at the top of the ninth or later, where the end
// rules apply; before that every lane plays on and the end rules are not looked at.
template <bool kMayEnd>
[[gnu::target(KORVANNE_AVX512), gnu::always_inline]] inline void DrawStep32(
    const StepConstants& c, const BatchLineup& lineup, const HalvesRows& rows, const Draw32& draw,
    int d, ThirtyTwoLanes& m) {
  using V = __m512i;
  const V one = Load(c.one);
  const V high = draw.top;
  const V next = _mm512_permutexvar_epi16(m.batter, Load(c.next));
  const V extra_threshold = _mm512_permutexvar_epi16(m.batter, Load(lineup.extra_top));
  const V next_threshold = _mm512_permutexvar_epi16(next, Load(lineup.hit_top));
  __mmask32 below = _mm512_cmplt_epu16_mask(high, m.threshold);
  const V seven = Load(c.seven);
  V extra_bases = _mm512_permutexvar_epi16(_mm512_mulhi_epu16(high, seven), Load(c.bases));
  const auto reads_threshold = static_cast<__mmask32>(~(m.third | m.done));
  const __mmask32 threshold_met = _mm512_mask_cmpeq_epi16_mask(reads_threshold, high, m.threshold);
  const __mmask32 kind_unsure = _mm512_mask_cmpge_epu16_mask(
      m.third, _mm512_mullo_epi16(high, seven), Load(c.kind_unsure_from));
  if (!_kortestz_mask32_u8(threshold_met, kind_unsure)) [[unlikely]] {
    const auto unsure = static_cast<__mmask32>(threshold_met | kind_unsure);
    UnsureDraws draws;
    for (std::size_t half = 0; half < 2; ++half) {
      LaneWords16 second;
      SecondWordOf(rows[half], d, second);
      _mm512_storeu_si512(draws.first[half].data(), reinterpret_cast<__m512i>(draw.first[half]));
      _mm512_storeu_si512(draws.second[half].data(), reinterpret_cast<__m512i>(second));
    }
    _mm512_storeu_si512(draws.batter.data(), m.batter);
    below = JudgeInFull(lineup, draws, unsure, m.second, m.third, below);
    extra_bases = _mm512_mask_loadu_epi16(extra_bases, unsure & m.third, draws.bases.data());
  }
  const auto first = static_cast<__mmask32>(~(m.second | m.third));
  const auto out = static_cast<__mmask32>(first & ~below);
  const auto single = static_cast<__mmask32>(m.second & ~below);
  const auto hit = static_cast<__mmask32>(single | m.third);
  const auto decided = static_cast<__mmask32>(out | hit);
  const V bases = _mm512_mask_mov_epi16(_mm512_maskz_mov_epi16(single, one), m.third, extra_bases);
  const V moved = _mm512_sllv_epi16(m.on_base, bases);
  const V bits_count = _mm512_load_si512(c.bits_count.data());
  const V runs = _mm512_shuffle_epi8(bits_count, _mm512_srli_epi16(moved, kHomeAt));
  const V figures = _mm512_permutexvar_epi16(bases, Load(c.figures));
  const __mmask32 change = _mm512_mask_cmpeq_epi16_mask(out, m.outs, Load(c.last_out));
  m.outs = _mm512_mask_mov_epi16(_mm512_mask_add_epi16(m.outs, out, m.outs, one), change,
                                 _mm512_setzero_si512());
  m.on_base = _mm512_mask_mov_epi16(
      _mm512_ternarylogic_epi32(moved, Load(c.runners_kept), one, 0xea), change, one);
  const __mmask32 visitors = m.visitors_bat;
  m.runs[kVisitors] = _mm512_mask_add_epi16(m.runs[kVisitors], visitors, m.runs[kVisitors], runs);
  m.hits_home_runs[kVisitors] = _mm512_mask_add_epi16(m.hits_home_runs[kVisitors], visitors,
                                                      m.hits_home_runs[kVisitors], figures);
  m.runs[kMatch] = _mm512_add_epi16(m.runs[kMatch], runs);
  m.hits_home_runs[kMatch] = _mm512_add_epi16(m.hits_home_runs[kMatch], figures);
  const V half_next = _mm512_mask_add_epi16(m.half, change, m.half, one);
  m.visitors_bat = static_cast<__mmask32>(m.visitors_bat ^ change);
  const V up = _mm512_mask_mov_epi16(m.batter, decided, next);
  m.batter = _mm512_mask_mov_epi16(up, change, m.other);
  m.other = _mm512_mask_mov_epi16(m.other, change, up);
  m.threshold = _mm512_mask_mov_epi16(
      _mm512_mask_mov_epi16(extra_threshold, decided, next_threshold), change, m.other_threshold);
  m.other_threshold = _mm512_mask_mov_epi16(m.other_threshold, change, next_threshold);
  m.third = m.second & below;
  m.second = first & below;
  if constexpr (!kMayEnd) {
    m.half = half_next;
    return;
  }
  const auto live = static_cast<__mmask32>(~m.done);
  const __mmask32 in_top9 = _mm512_cmpeq_epi16_mask(m.half, Load(c.top9));
  const __mmask32 in_bottom9 = _mm512_cmpeq_epi16_mask(m.half, Load(c.bottom9));
  // The home side ahead: the match's runs more than twice the visitors'.
  const V twice_visitors = _mm512_add_epi16(m.runs[kVisitors], m.runs[kVisitors]);
  const __mmask32 skip =
      _mm512_mask_cmpgt_epu16_mask(change & in_top9, m.runs[kMatch], twice_visitors);
  const __mmask32 walkoff =
      _mm512_mask_cmpgt_epu16_mask(in_bottom9, m.runs[kMatch], twice_visitors);
  const auto ended = static_cast<__mmask32>(live & (skip | walkoff | (change & in_bottom9)));
  m.half = half_next;
  m.drawn = _mm512_mask_mov_epi16(m.drawn, ended, _mm512_set1_epi16(static_cast<short>(d + 1)));
  m.walkoffs = static_cast<__mmask32>(m.walkoffs | (ended & walkoff));
  m.skipped = static_cast<__mmask32>(m.skipped | (ended & skip));
  m.done = static_cast<__mmask32>(m.done | ended);
  // An ended lane plays on unread: with no threshold it only makes outs, which move no figure.
  m.threshold = _mm512_maskz_mov_epi16(static_cast<__mmask32>(~m.done), m.threshold);
}

// The 32 matches of the group, drawn straight from the lanes' words, which must be freshly
// seeded, into `played`. False when a match runs past kMostDraws (none has come near it).
[[gnu::target(KORVANNE_AVX512)]] bool PlayThirtyTwoLanes(const BatchLineup& lineup,
                                                         Mt19937Lanes& lanes,
                                                         ThirtyTwoLanes& played) {
  // The lanes' state in a variable of its own, which no store to the words can reach, so that
  // it stays in registers.
  ThirtyTwoLanes m;
  const HalvesRows rows = HalvesRowsOf(lanes);
  m.batter = m.outs = m.half = m.drawn = _mm512_setzero_si512();
  for (std::size_t side = 0; side < 2; ++side)
    m.runs[side] = m.hits_home_runs[side] = _mm512_setzero_si512();
  m.on_base = _mm512_set1_epi16(OnBaseOf(0));
  m.other = _mm512_set1_epi16(kBattingOrder);
  m.threshold = _mm512_permutexvar_epi16(m.batter, Load(lineup.hit_top));
  m.other_threshold = _mm512_permutexvar_epi16(m.other, Load(lineup.hit_top));
  const __m512i before_top9 = _mm512_set1_epi16(kTopOfTheNinth - 1);
  Draw32 draw;
  int d = 0;
  for (; !_mm512_cmpgt_epu16_mask(m.half, before_top9); ++d) {
    if (d == kMostDraws) return false;
    DrawOf32(rows, d, draw);
    DrawStep32<false>(*Laundered(kStepConstants), *Laundered(lineup), rows, draw, d, m);
  }
  for (; m.done != ~__mmask32{0}; ++d) {
    if (d == kMostDraws) return false;
    DrawOf32(rows, d, draw);
    DrawStep32<true>(*Laundered(kStepConstants), *Laundered(lineup), rows, draw, d, m);
  }
  played = m;
  return true;
}

// The tallies of the 32 matches played into m, tallies[l] for lane l.
[[gnu::target(KORVANNE_AVX512)]] void TalliesOf32(const ThirtyTwoLanes& m, MatchTally* tallies) {
  alignas(64) PerSide<std::array<std::uint16_t, kThirtyTwoLanes>> runs, hits_home_runs;
  alignas(64) std::array<std::uint16_t, kThirtyTwoLanes> drawn;
  for (std::size_t side = 0; side < 2; ++side) {
    _mm512_storeu_si512(runs[side].data(), m.runs[side]);
    _mm512_storeu_si512(hits_home_runs[side].data(), m.hits_home_runs[side]);
  }
  _mm512_storeu_si512(drawn.data(), m.drawn);
  for (int j = 0; j < kThirtyTwoLanes; ++j) {
    const auto k = static_cast<std::size_t>(j);
    MatchTally& tally = tallies[LaneOfPacked(j)];
    tally.runs = {runs[kVisitors][k], runs[kMatch][k] - runs[kVisitors][k]};
    const auto figure = [&](std::size_t side, int at) {
      return hits_home_runs[side][k] >> at & 0xff;
    };
    tally.hits = {figure(kVisitors, kHitsAt16),
                  figure(kMatch, kHitsAt16) - figure(kVisitors, kHitsAt16)};
    tally.home_runs = {figure(kVisitors, kHomeRunsAt16),
                       figure(kMatch, kHomeRunsAt16) - figure(kVisitors, kHomeRunsAt16)};
    tally.uniform_draws = drawn[k];
    tally.bottom9_skipped = (m.skipped >> j & 1) != 0;
    tally.walkoff = (m.walkoffs >> j & 1) != 0;
  }
}

// The verdicts as CountsOf32 reads them from the runs: the visitors ahead, the home side ahead,
// level.
static_assert([] {
  for (int v = 0; v < 40; ++v)
    for (int h = 0; h < 40; ++h)
      if (VerdictOf(v, h) != (v > h ? kVisitorsWin : v < h ? kHomeWins : kDraw)) return false;
  return true;
}());

// The sum of a vector's 16-bit lanes in `lanes`.
[[gnu::target(KORVANNE_AVX512), gnu::always_inline]] inline std::uint64_t SumOf(__m512i v,
                                                                                __mmask32 lanes) {
  const __m512i pairs = _mm512_madd_epi16(_mm512_maskz_mov_epi16(lanes, v), _mm512_set1_epi16(1));
  return static_cast<std::uint64_t>(_mm512_reduce_add_epi32(pairs));
}

// A figure of hits_home_runs in every lane: the byte at bit `at`.
[[gnu::target(KORVANNE_AVX512), gnu::always_inline]] inline __m512i FigureOf(__m512i v, int at) {
  return _mm512_and_si512(_mm512_srli_epi16(v, static_cast<unsigned>(at)), _mm512_set1_epi16(0xff));
}

// The counts of the first n matches (lanes 0 to n - 1) played into m, added to out, as Add adds
// their tallies.
[[gnu::target(KORVANNE_AVX512)]] void CountsOf32(const ThirtyTwoLanes& m, int n, BatchCounts& out) {
  __mmask32 valid = 0;
  for (int j = 0; j < kThirtyTwoLanes; ++j)
    if (LaneOfPacked(j) < n) valid |= __mmask32{1} << j;
  const auto count = [](__mmask32 lanes) {
    return static_cast<std::uint64_t>(std::popcount(lanes));
  };
  const __m512i visitors = m.runs[kVisitors];
  const __m512i home = _mm512_sub_epi16(m.runs[kMatch], visitors);
  out.visitor_wins += count(_mm512_mask_cmpgt_epu16_mask(valid, visitors, home));
  out.home_wins += count(_mm512_mask_cmpgt_epu16_mask(valid, home, visitors));
  out.draws += count(_mm512_mask_cmpeq_epi16_mask(valid, visitors, home));
  out.runs[0] += SumOf(visitors, valid);
  out.runs[1] += SumOf(home, valid);
  std::array<std::uint64_t, 2> hits{}, home_runs{};  // [kVisitors], [kMatch]
  for (std::size_t side = 0; side < 2; ++side) {
    hits[side] = SumOf(FigureOf(m.hits_home_runs[side], kHitsAt16), valid);
    home_runs[side] = SumOf(FigureOf(m.hits_home_runs[side], kHomeRunsAt16), valid);
  }
  out.hits[0] += hits[kVisitors];
  out.hits[1] += hits[kMatch] - hits[kVisitors];
  out.home_runs[0] += home_runs[kVisitors];
  out.home_runs[1] += home_runs[kMatch] - home_runs[kVisitors];
  out.uniform_draws += SumOf(m.drawn, valid);
  out.matches += count(valid);
}

// The group played and tallied, or counted: false as PlayThirtyTwoLanes.
[[gnu::target(KORVANNE_AVX512)]] bool PlayAndTally32(const BatchLineup& lineup, Mt19937Lanes& lanes,
                                                     MatchTally* tallies) {
  ThirtyTwoLanes m;
  if (!PlayThirtyTwoLanes(lineup, lanes, m)) return false;
  TalliesOf32(m, tallies);
  return true;
}
[[gnu::target(KORVANNE_AVX512)]] bool PlayAndCount32(const BatchLineup& lineup, Mt19937Lanes& lanes,
                                                     int n, BatchCounts& out) {
  ThirtyTwoLanes m;
  if (!PlayThirtyTwoLanes(lineup, lanes, m)) return false;
  CountsOf32(m, n, out);
  return true;
}

#undef KORVANNE_AVX512

// Eight matches in one AVX2 vector of 32-bit lanes, by the same steps as ThirtyTwoLanes. Without
// mask registers the lanes' choices are vectors of all ones or zeros, and the batters' tables are
// read by permutes of three vectors. A draw is judged by the top 27 bits of its value (its high
// part, first >> 5), and for the kind by KindOfTopBits; where those do not decide (about one
// draw in 2^27) the lane is marked undecided, and the group is played again one match at a time.
// The sides' figures are kept at bat and in the field, so an ended lane's are held as they stand.
struct EightLanes {
  __m256i batter, other, outs, on_base, half, at_bat, fielding, drawn;
  __m256i threshold, other_threshold;  // high parts, as ThirtyTwoLanes keeps their top bits
  __m256i second, third, done, walkoffs, skipped, undecided;
};

// A table of the 18 batters in three vectors of eight, and which of them a batter's entry is in.
struct BatterTable8 {
  __m256i first, second, third;
};
struct Where8 {
  __m256i past_first, past_second;  // all ones where the batter is 8 or more, 16 or more
};

[[gnu::target("avx2"), gnu::always_inline]] inline BatterTable8 TableOf8(
    const std::array<std::uint32_t, 32>& of) {
  const auto at = [&](std::size_t i) { return reinterpret_cast<const __m256i*>(of.data() + i); };
  return {_mm256_loadu_si256(at(0)), _mm256_loadu_si256(at(8)), _mm256_loadu_si256(at(16))};
}

[[gnu::target("avx2"), gnu::always_inline]] inline Where8 WhereOf(__m256i who) {
  return {_mm256_cmpgt_epi32(who, _mm256_set1_epi32(7)),
          _mm256_cmpgt_epi32(who, _mm256_set1_epi32(15))};
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Pick8(const BatterTable8& t, __m256i who,
                                                                 const Where8& where) {
  const __m256i in_first = _mm256_permutevar8x32_epi32(t.first, who);
  const __m256i in_second = _mm256_permutevar8x32_epi32(t.second, who);
  const __m256i in_third = _mm256_permutevar8x32_epi32(t.third, who);
  return _mm256_blendv_epi8(_mm256_blendv_epi8(in_first, in_second, where.past_first), in_third,
                            where.past_second);
}

struct Tables8 {
  BatterTable8 hit, extra, next;
};

// The high part of value d of every lane: its first output's top 27 bits.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i HighPartOf8(Mt19937Lanes& lanes,
                                                                       int first_lane, int d) {
  LaneWords8 first;
  FirstWordOf(FirstRoundRowsOf(lanes, first_lane), d, first);
  Temper(first);
  return reinterpret_cast<__m256i>(first >> 5);
}

// One draw of every lane, as DrawStep32.
template <bool kMayEnd>
[[gnu::target("avx2"), gnu::always_inline]] inline void DrawStep8(const Tables8& t8, __m256i high,
                                                                  int d, EightLanes& m) {
  using V = __m256i;
  const V one = _mm256_set1_epi32(1);
  const Where8 batter = WhereOf(m.batter);
  const V next = Pick8(t8.next, m.batter, batter);
  const V extra_threshold = Pick8(t8.extra, m.batter, batter);
  const V next_threshold = Pick8(t8.hit, next, WhereOf(next));
  const V two_outs = _mm256_cmpeq_epi32(m.outs, _mm256_set1_epi32(kOutsPerHalfInning - 1));
  // High parts stay below 2^31: signed compares read them right.
  const V below = _mm256_cmpgt_epi32(m.threshold, high);
  V undecided = _mm256_andnot_si256(m.third, _mm256_cmpeq_epi32(high, m.threshold));
  const V scaled = _mm256_mullo_epi32(high, _mm256_set1_epi32(kKindDraw));
  const V extra_bases = _mm256_permutevar8x32_epi32(
      _mm256_loadu_si256(reinterpret_cast<const V*>(kBasesOfKind.data())),
      _mm256_srli_epi32(scaled, kHighBits));
  undecided = _mm256_or_si256(
      undecided,
      _mm256_and_si256(m.third,
                       _mm256_cmpgt_epi32(_mm256_and_si256(scaled, _mm256_set1_epi32(kHighMask)),
                                          _mm256_set1_epi32(kKindUndecidedFrom - 1))));
  m.undecided = _mm256_or_si256(m.undecided, undecided);
  const V first = _mm256_xor_si256(_mm256_or_si256(m.second, m.third), _mm256_set1_epi32(-1));
  const V out = _mm256_andnot_si256(below, first);
  const V single = _mm256_andnot_si256(below, m.second);
  const V decided = _mm256_or_si256(_mm256_or_si256(out, single), m.third);
  const V bases =
      _mm256_or_si256(_mm256_and_si256(single, one), _mm256_and_si256(m.third, extra_bases));
  const V moved = _mm256_sllv_epi32(m.on_base, bases);
  const V bits_count = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1, 2,
                                        1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4);
  const V runs = _mm256_shuffle_epi8(bits_count, _mm256_srli_epi32(moved, kHomeAt));
  const V figures = _mm256_loadu_si256(reinterpret_cast<const V*>(kFiguresOfResult.data()));
  const V batted =
      _mm256_add_epi32(_mm256_add_epi32(m.at_bat, _mm256_slli_epi32(runs, kLaneRunsAt)),
                       _mm256_permutevar8x32_epi32(figures, bases));
  const V change = _mm256_and_si256(out, two_outs);
  m.outs = _mm256_andnot_si256(change, _mm256_sub_epi32(m.outs, out));
  m.on_base = _mm256_blendv_epi8(
      _mm256_or_si256(_mm256_and_si256(moved, _mm256_set1_epi32(0b1110)), one), one, change);
  const V half_next = _mm256_sub_epi32(m.half, change);
  const V up = _mm256_blendv_epi8(m.batter, next, decided);
  m.batter = _mm256_blendv_epi8(up, m.other, change);
  m.other = _mm256_blendv_epi8(m.other, up, change);
  m.threshold = _mm256_blendv_epi8(_mm256_blendv_epi8(extra_threshold, next_threshold, decided),
                                   m.other_threshold, change);
  m.other_threshold = _mm256_blendv_epi8(m.other_threshold, next_threshold, change);
  const V at_bat_next = _mm256_blendv_epi8(batted, m.fielding, change);
  const V fielding_next = _mm256_blendv_epi8(m.fielding, batted, change);
  m.third = _mm256_and_si256(m.second, below);
  m.second = _mm256_and_si256(first, below);
  if constexpr (!kMayEnd) {
    m.half = half_next;
    m.at_bat = at_bat_next;
    m.fielding = fielding_next;
    return;
  }
  const V live = _mm256_xor_si256(m.done, _mm256_set1_epi32(-1));
  const V runs_mask = _mm256_set1_epi32(((1 << kLaneHitsAt) - 1) << kLaneRunsAt);
  const V bat_runs = _mm256_and_si256(batted, runs_mask);
  const V field_runs = _mm256_and_si256(m.fielding, runs_mask);
  const V in_top9 = _mm256_cmpeq_epi32(m.half, _mm256_set1_epi32(kTopOfTheNinth));
  const V in_bottom9 = _mm256_cmpeq_epi32(m.half, _mm256_set1_epi32(kLastHalfInning));
  const V skip =
      _mm256_and_si256(_mm256_and_si256(change, in_top9), _mm256_cmpgt_epi32(field_runs, bat_runs));
  const V walkoff = _mm256_and_si256(in_bottom9, _mm256_cmpgt_epi32(bat_runs, field_runs));
  const V ended = _mm256_and_si256(
      live, _mm256_or_si256(_mm256_or_si256(skip, walkoff), _mm256_and_si256(change, in_bottom9)));
  m.half = _mm256_blendv_epi8(m.half, half_next, live);
  m.at_bat = _mm256_blendv_epi8(m.at_bat, at_bat_next, live);
  m.fielding = _mm256_blendv_epi8(m.fielding, fielding_next, live);
  m.drawn = _mm256_blendv_epi8(m.drawn, _mm256_set1_epi32(d + 1), ended);
  m.walkoffs = _mm256_or_si256(m.walkoffs, _mm256_and_si256(ended, walkoff));
  m.skipped = _mm256_or_si256(m.skipped, _mm256_and_si256(ended, skip));
  m.done = _mm256_or_si256(m.done, ended);
}

[[gnu::target("avx2"), gnu::always_inline]] inline int LanesOf(__m256i mask) {
  return _mm256_movemask_ps(_mm256_castsi256_ps(mask));
}

// The eight matches of lanes first_lane .. first_lane + 7, as PlayThirtyTwoLanes; false too when a
// draw was left undecided.
[[gnu::target("avx2")]] bool PlayEightLanes(const BatchLineup& lineup, Mt19937Lanes& lanes,
                                            int first_lane, MatchTally* tallies) {
  const Tables8 t8{TableOf8(lineup.hit_high), TableOf8(lineup.extra_high),
                   TableOf8(kNextBatterWords)};
  EightLanes m;
  m.batter = m.outs = m.half = m.at_bat = m.fielding = m.drawn = m.second = m.third = m.done =
      m.walkoffs = m.skipped = m.undecided = _mm256_setzero_si256();
  m.on_base = _mm256_set1_epi32(OnBaseOf(0));
  m.other = _mm256_set1_epi32(kBattingOrder);
  m.threshold = Pick8(t8.hit, m.batter, WhereOf(m.batter));
  m.other_threshold = Pick8(t8.hit, m.other, WhereOf(m.other));
  const __m256i before_top9 = _mm256_set1_epi32(kTopOfTheNinth - 1);
  int d = 0;
  for (; !LanesOf(_mm256_cmpgt_epi32(m.half, before_top9)); ++d) {
    if (d == kMostDraws) return false;
    DrawStep8<false>(t8, HighPartOf8(lanes, first_lane, d), d, m);
  }
  for (; LanesOf(m.done) != 0xff; ++d) {
    if (d == kMostDraws) return false;
    DrawStep8<true>(t8, HighPartOf8(lanes, first_lane, d), d, m);
  }
  if (LanesOf(m.undecided)) return false;
  alignas(32) std::array<std::uint32_t, kBlockLanes> h, b, f, a;
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(h.data()), m.half);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(b.data()), m.at_bat);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(f.data()), m.fielding);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(a.data()), m.drawn);
  const int skipped = LanesOf(m.skipped), walkoffs = LanesOf(m.walkoffs);
  for (std::size_t k = 0; k < kBlockLanes; ++k)
    tallies[k] = LaneTallyOf(static_cast<int>(h[k]), b[k], f[k], static_cast<int>(a[k]),
                             (skipped >> k & 1) != 0, (walkoffs >> k & 1) != 0);
  return true;
}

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

namespace {

// The group of n matches, seeded already, as PlayMatchGroup; `widest` whether the AVX-512 play
// may run.
void PlaySeededGroup(const BatchLineup& lineup, Mt19937Lanes& lanes, int n,
                     [[maybe_unused]] bool widest, std::array<MatchTally, kLanes>& tallies) {
#if KORVANNE_WIDE_PLAY
  if (Mt19937Lanes::WideVectors()) {
    // Lanes past n are played too and left unread: every lane is seeded.
    bool played = true;
    if (widest)
      played = PlayAndTally32(lineup, lanes, tallies.data());
    else
      for (int l = 0; l < n && played; l += kBlockLanes)
        played = PlayEightLanes(lineup, lanes, l, tallies.data() + l);
    if (played) return;
    // A draw left undecided, or a match past kMostDraws: the group is played again below, one
    // match at a time, from the words as seeded (the vector plays twist into rows of their own).
  }
#endif
  for (int l = 0; l < n; ++l)
    tallies[static_cast<std::size_t>(l)] = LanePlay(lineup, lanes, l).Finish();
}

bool WidestChosen() {
  return WidestChoice().load(std::memory_order_relaxed);
}

// The group seeded first, its n matches counted into out, as PlayMatchGroup and Add of each
// tally: the AVX-512 play counts them in its vectors.
void CountMatchGroup(const BatchLineup& lineup, Mt19937Lanes& lanes, std::uint32_t first, int n,
                     BatchCounts& out) {
  lanes.Seed(first);
  bool widest = KORVANNE_WIDE_PLAY && Mt19937Lanes::WideVectors() && WidestChosen();
#if KORVANNE_WIDE_PLAY
  if (widest && PlayAndCount32(lineup, lanes, n, out)) return;
  widest = false;  // a match past kMostDraws: played again below by the other code
#endif
  std::array<MatchTally, kLanes> tallies;
  PlaySeededGroup(lineup, lanes, n, widest, tallies);
  for (int l = 0; l < n; ++l) Add(tallies[static_cast<std::size_t>(l)], out);
}

}  // namespace

void PlayMatchGroup(const BatchLineup& lineup, Mt19937Lanes& lanes, std::uint32_t first, int n,
                    std::array<MatchTally, kLanes>& tallies) {
  lanes.Seed(first);
  PlaySeededGroup(lineup, lanes, n, WidestChosen(), tallies);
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
  // Read on all threads: a league at one match a fixture spends as long on this as on playing.
  std::vector<BatchLineup> lineups(fixtures.size());
  std::atomic<std::size_t> next_lineup{0};
  pool.RunOnAll([&](unsigned) {
    for (std::size_t f = next_lineup++; f < fixtures.size(); f = next_lineup++)
      lineups[f] = MakeBatchLineup(PlayerData, fixtures[f].TeamData);
  });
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
    for (std::uint64_t g = next.fetch_add(1); g < all; g = next.fetch_add(1)) {
      const std::uint64_t f = g / groups, first = g % groups * kLanes;
      const int n = static_cast<int>(std::min<std::uint64_t>(kLanes, count - first));
      CountMatchGroup(lineups[f], lanes, static_cast<std::uint32_t>(fixtures[f].seed + first), n,
                      out[f]);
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
