// The AVX-512 code of batch play: the 32 matches of a group in one vector of 16-bit lanes (see
// batch_vectors.hpp). Every function of this file is built for AVX-512 (the target pragma below,
// after the headers, so that nothing they define is); the driver calls it only where the
// processor has AVX-512 (F, BW and VL) and AVX2.
#include "batch_codes.hpp"

#if defined(__x86_64__)
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "batch_vectors.hpp"
#include "mt19937_lanes.hpp"
#include "vector_intrinsics.hpp"

// GCC and clang each state it their own way.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw,avx512vl,avx2"))), \
                             apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vl,avx2")
#endif

namespace korvanne {

namespace {

// Thirty-two matches in one AVX-512 vector of 16-bit lanes: the whole group at once. A draw is
// judged by the top 16 bits of its value: against a threshold's top 16 bits, and for the kind of
// an extra-base hit by (7 v) >> 16, KindOfTopBits. Where those do not
// decide (about one draw in 2^15), the draw is judged in full on the spot (JudgeInFull), so no
// group is played again for it. The figures kept are the visitors' and the match's, not those at
// bat and in the field, so that a lane whose match has ended can play on unread: with no
// threshold it only makes outs, which move no figure.
constexpr int kSixteenLanes = 16;    // 32-bit words of an AVX-512 vector
constexpr int kThirtyTwoLanes = 32;  // 16-bit lanes of an AVX-512 vector
constexpr std::uint32_t kKindUnsureFrom = KindUndecidedFrom(16);

// The immediate of a ternary-logic instruction for a function of three bits: bit (a b c) of it,
// a the first operand's bit, is the function's value there.
template <class Function>
constexpr int TernaryTable(Function f) {
  int table = 0;
  for (int i = 0; i < 8; ++i) table |= static_cast<int>(f(i >> 2 & 1, i >> 1 & 1, i & 1)) << i;
  return table;
}
// NextOnBase in one instruction: the moved runners where kept, or the batter's bit.
constexpr int kKeptOrBatter =
    TernaryTable([](int moved, int kept, int batter) { return (moved & kept) | batter; });
static_assert([] {
  for (int moved = 0; moved < 1 << (kHomeAt + kHomeRun); ++moved) {
    int bits = 0;  // the instruction, bit by bit
    for (int i = 0; i < 16; ++i) {
      const int at = (moved >> i & 1) << 2 | (kRunnersKept >> i & 1) << 1 | (OnBaseOf(0) >> i & 1);
      bits |= (kKeptOrBatter >> at & 1) << i;
    }
    if (bits != NextOnBase(moved)) return false;
  }
  return true;
}());

// What the steps read besides the lanes' state and the lineup's thresholds (BatchLineup::hit_top,
// extra_top), a vector each: the tables by batter and by result, and the constants, built at
// compile time. The steps read these and the thresholds through pointers that the compiler
// cannot follow from one step to the next (Laundered), as memory operands, which cost no
// instruction; otherwise the compiler holds them in registers and, short of registers for the
// lanes' state, rebuilds the constants at every step.
using Lanes32 = std::array<std::uint16_t, 32>;
struct alignas(64) StepConstants {
  Lanes32 next, bases, figures;  // by batter, by kind draw, by result code
  Lanes32 one, seven, kind_unsure_from, last_out, runners_kept, skip_half, last_half;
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
  fill(c.runners_kept, kRunnersKept);
  fill(c.skip_half, kSkipAfterHalf);
  fill(c.last_half, kWalkOffHalf);  // also kLastHalf
  for (std::size_t i = 0; i < c.bits_count.size(); ++i)
    c.bits_count[i] = static_cast<std::uint8_t>(std::popcount(i % 16));
  return c;
}();

[[gnu::always_inline]] inline __m512i Load(const Lanes32& lanes) {
  return _mm512_load_si512(lanes.data());
}

// Where the lanes' thresholds come from: one lineup for the whole group, its top bits by batter
// a permutation of one table.
struct OneLineup {
  const BatchLineup& lineup;
  struct State {};  // nothing kept between the steps
  [[gnu::always_inline]] __m512i Hit(__m512i batter) const {
    return _mm512_permutexvar_epi16(batter, Load(lineup.hit_top));
  }
  [[gnu::always_inline]] void Start(State&, __m512i, __m512i) const {}
  // The extra-base threshold of the batter at the plate, and the hit threshold of the next.
  [[gnu::always_inline]] __m512i Extra(__m512i batter, const State&) const {
    return _mm512_permutexvar_epi16(batter, Load(lineup.extra_top));
  }
  [[gnu::always_inline]] __m512i NextHit(__m512i next, State&) const { return Hit(next); }
  // After a step: the lanes whose batter made way for the next (decided), and for the other
  // side's (change).
  [[gnu::always_inline]] void Advance(State&, __mmask32, __mmask32) const {}
  // The lanes whose matches have ended, which need no more thresholds.
  [[gnu::always_inline]] void Ended(State&, __mmask32) const {}
  // The whole hit or extra-base threshold of batter b (of the lane at position j).
  std::uint64_t Whole(int, std::size_t b, bool extra) const {
    return extra ? lineup.extra[b] : lineup.hit[b];
  }
};

// Or a lineup per lane, for a group whose lanes play different fixtures: the top bits of the
// batter b of the lane at position j (of the 16-bit lanes), the hit threshold's and above them
// the extra-base threshold's, at tops[j][b], gathered; and the two chances, for the rare draw
// that the top bits do not decide. Only the 18 batters are filled.
struct LaneLineups {
  alignas(64) std::array<std::array<std::uint32_t, 32>, 32> tops;  // [position][batter]
  std::array<std::array<std::uint8_t, 2 * kBattingOrder>, 32> hit_chance, extra_chance;
};

// The top bits of a chance's threshold, TopSixteen(DrawThreshold(v, kHitDraw)), worked out:
// floor(v 2^16 / 100) below 2^16, as 655 v + floor(9 v / 25), that floor as (9 v 41) >> 10.
constexpr int TopOfChance(int v) {
  return std::min(655 * v + ((9 * v * 41) >> 10), 0xffff);
}
static_assert([] {
  for (int v = 0; v <= kHitDraw; ++v)
    if (TopOfChance(v) != TopSixteen(DrawThreshold(v, kHitDraw))) return false;
  return true;
}());
[[gnu::always_inline]] inline __m512i TopsOfChances(__m512i v) {
  const __m512i parts =
      _mm512_add_epi32(_mm512_mullo_epi32(v, _mm512_set1_epi32(655)),
                       _mm512_srli_epi32(_mm512_mullo_epi32(v, _mm512_set1_epi32(9 * 41)), 10));
  return _mm512_min_epi32(parts, _mm512_set1_epi32(0xffff));
}

// A lane's thresholds (LaneLineups) between the two teams of `pair`, as FillBatchLineup works
// them out: per side and batter the chances of a hit and of extra bases against the other
// side's pitcher, ChanceOf(batter - pitcher), and their top bits.
void FillLaneLineup(const PerSide<const TeamRatings*>& pair, std::uint32_t* tops,
                    std::uint8_t* hit_chance, std::uint8_t* extra_chance) {
  static_assert(sizeof(Ratings) == 2 * sizeof(int) && sizeof(TeamRatings) == 10 * sizeof(Ratings));
  const __m512i none = _mm512_setzero_si512(), all = _mm512_set1_epi32(kHitDraw);
  for (std::size_t side = 0; side < 2; ++side) {
    const TeamRatings& batters = *pair[side];
    const Ratings pitcher = (*pair[1 - side])[kPitcherSlot];
    const std::size_t at = side * kBattingOrder;
    // Batters 0 to 7: their two ratings side by side in a vector, less the pitcher's.
    const __m512i ratings = _mm512_loadu_si512(batters.data());
    const __m512i against = _mm512_set1_epi64(static_cast<long long>(
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(pitcher.second)) << 32 |
        static_cast<std::uint32_t>(pitcher.first)));
    const __m512i chance =
        _mm512_min_epi32(_mm512_max_epi32(_mm512_sub_epi32(ratings, against), none), all);
    const __m512i top = TopsOfChances(chance);
    // Each batter's two tops, hit below and extra-base above, in one 32-bit entry.
    const __m512i packed = _mm512_or_si512(_mm512_srli_epi64(top, 16),
                                           _mm512_and_si512(top, _mm512_set1_epi64(0xffff)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(tops + at), _mm512_cvtepi64_epi32(packed));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(hit_chance + at), _mm512_cvtepi64_epi8(chance));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(extra_chance + at),
                     _mm512_cvtepi64_epi8(_mm512_srli_epi64(chance, 32)));
    // Batter 8.
    const Thresholds t = ThresholdsOf(batters[kBattingOrder - 1], pitcher);
    const int hit = ChanceOf(t.hit), extra = ChanceOf(t.extra);
    const std::size_t b = at + kBattingOrder - 1;
    tops[b] = static_cast<std::uint32_t>(TopOfChance(hit) | TopOfChance(extra) << 16);
    hit_chance[b] = static_cast<std::uint8_t>(hit);
    extra_chance[b] = static_cast<std::uint8_t>(extra);
  }
}

// Vectors of 32-bit entries for positions 0-15 and 16-31.
struct PositionHalves {
  __m512i low, high;
};

// The entries tops[j][batter j] at the positions j of `fresh`, the rest of `kept` as they are.
[[gnu::always_inline]] inline PositionHalves GatherTops(const LaneLineups& lineups, __m512i batter,
                                                        const PositionHalves& kept,
                                                        __mmask32 fresh) {
  const __m512i positions =
      _mm512_setr_epi32(0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 480);
  const __m512i low =
      _mm512_add_epi32(_mm512_cvtepu16_epi32(_mm512_castsi512_si256(batter)), positions);
  const __m512i high = _mm512_add_epi32(_mm512_cvtepu16_epi32(_mm512_extracti64x4_epi64(batter, 1)),
                                        _mm512_add_epi32(positions, _mm512_set1_epi32(16 * 32)));
  return {_mm512_mask_i32gather_epi32(kept.low, static_cast<__mmask16>(fresh), low,
                                      lineups.tops.data(), 4),
          _mm512_mask_i32gather_epi32(kept.high, static_cast<__mmask16>(fresh >> 16), high,
                                      lineups.tops.data(), 4)};
}
// The entries tops[j][batter j].
[[gnu::always_inline]] inline PositionHalves GatherTops(const LaneLineups& lineups,
                                                        __m512i batter) {
  const __m512i positions =
      _mm512_setr_epi32(0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 480);
  const __m512i low =
      _mm512_add_epi32(_mm512_cvtepu16_epi32(_mm512_castsi512_si256(batter)), positions);
  const __m512i high = _mm512_add_epi32(_mm512_cvtepu16_epi32(_mm512_extracti64x4_epi64(batter, 1)),
                                        _mm512_add_epi32(positions, _mm512_set1_epi32(16 * 32)));
  return {_mm512_i32gather_epi32(low, lineups.tops.data(), 4),
          _mm512_i32gather_epi32(high, lineups.tops.data(), 4)};
}
// The low or the high 16 bits of two vectors of 32-bit entries, as one vector of 16-bit lanes.
[[gnu::always_inline]] inline __m512i LowHalves(const PositionHalves& v) {
  return _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvtepi32_epi16(v.low)),
                            _mm512_cvtepi32_epi16(v.high), 1);
}
[[gnu::always_inline]] inline __m512i HighHalves(const PositionHalves& v) {
  return LowHalves({_mm512_srli_epi32(v.low, 16), _mm512_srli_epi32(v.high, 16)});
}

// One gather a step, of the next batter's two thresholds: the batter's own extra-base threshold
// is kept from the step that brought him up, and the other side's batter's from the change.
struct PerLaneLineups {
  const LaneLineups& lineups;
  // next_tops: the last gathered entries of each lane's next batter, gathered again only where
  // the batter has changed since (stale).
  struct State {
    __m512i extra, other_extra, next_extra;
    PositionHalves next_tops;
    __mmask32 stale;
  };
  [[gnu::always_inline]] __m512i Hit(__m512i batter) const {
    return LowHalves(GatherTops(lineups, batter));
  }
  [[gnu::always_inline]] void Start(State& state, __m512i batter, __m512i other) const {
    state.extra = HighHalves(GatherTops(lineups, batter));
    state.other_extra = HighHalves(GatherTops(lineups, other));
    state.next_tops = {_mm512_setzero_si512(), _mm512_setzero_si512()};
    state.stale = ~__mmask32{0};
  }
  [[gnu::always_inline]] __m512i Extra(__m512i, const State& state) const { return state.extra; }
  [[gnu::always_inline]] __m512i NextHit(__m512i next, State& state) const {
    const PositionHalves tops = GatherTops(lineups, next, state.next_tops, state.stale);
    state.next_tops = tops;
    state.next_extra = HighHalves(tops);
    return LowHalves(tops);
  }
  [[gnu::always_inline]] void Advance(State& state, __mmask32 decided, __mmask32 change) const {
    const __m512i up = _mm512_mask_mov_epi16(state.extra, decided, state.next_extra);
    state.extra = _mm512_mask_mov_epi16(up, change, state.other_extra);
    state.other_extra = _mm512_mask_mov_epi16(state.other_extra, change, up);
    state.stale = static_cast<__mmask32>(decided | change);
  }
  [[gnu::always_inline]] void Ended(State& state, __mmask32 done) const {
    state.stale = static_cast<__mmask32>(state.stale & ~done);
  }
  std::uint64_t Whole(int j, std::size_t b, bool extra) const {
    const auto k = static_cast<std::size_t>(j);
    const std::uint8_t chance = extra ? lineups.extra_chance[k][b] : lineups.hit_chance[k][b];
    return ChanceThresholds()[chance].whole;
  }
};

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

[[gnu::always_inline]] inline void DrawOf32(const HalvesRows& rows, int d, Draw32& draw) {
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
template <class Lineups>
[[gnu::noinline]] std::uint32_t JudgeInFull(const Lineups& lineups, UnsureDraws& draws,
                                            std::uint32_t unsure, std::uint32_t second,
                                            std::uint32_t third, std::uint32_t below) {
  for (int j = 0; j < kThirtyTwoLanes; ++j) {
    const std::uint32_t bit = 1u << j;
    if (!(unsure & bit)) continue;
    const int lane = LaneOfPacked(j, kSixteenLanes);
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
      const std::uint64_t threshold = lineups.Whole(j, b, (second & bit) != 0);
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
template <bool kMayEnd, class Lineups>
[[gnu::always_inline]] inline void DrawStep32(const StepConstants& c, const Lineups& lineup,
                                              typename Lineups::State& kept, const HalvesRows& rows,
                                              const Draw32& draw, int d, ThirtyTwoLanes& m) {
  using V = __m512i;
  const V one = Load(c.one);
  const V high = draw.top;
  const V next = _mm512_permutexvar_epi16(m.batter, Load(c.next));
  const V extra_threshold = lineup.Extra(m.batter, kept);
  const V next_threshold = lineup.NextHit(next, kept);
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
      _mm512_ternarylogic_epi32(moved, Load(c.runners_kept), one, kKeptOrBatter), change, one);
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
  lineup.Advance(kept, decided, change);
  m.third = m.second & below;
  m.second = first & below;
  if constexpr (!kMayEnd) {
    m.half = half_next;
    return;
  }
  const auto live = static_cast<__mmask32>(~m.done);
  // The end rules as HomeAheadFromMatch reads them, and the third out of the last half-inning.
  const __mmask32 in_skip_half = _mm512_cmpeq_epi16_mask(m.half, Load(c.skip_half));
  const __mmask32 in_last_half = _mm512_cmpeq_epi16_mask(m.half, Load(c.last_half));
  // The home side ahead: the match's runs more than twice the visitors'.
  const V twice_visitors = _mm512_add_epi16(m.runs[kVisitors], m.runs[kVisitors]);
  const __mmask32 skip =
      _mm512_mask_cmpgt_epu16_mask(change & in_skip_half, m.runs[kMatch], twice_visitors);
  const __mmask32 walkoff =
      _mm512_mask_cmpgt_epu16_mask(in_last_half, m.runs[kMatch], twice_visitors);
  const auto ended = static_cast<__mmask32>(live & (skip | walkoff | (change & in_last_half)));
  m.half = half_next;
  m.drawn = _mm512_mask_mov_epi16(m.drawn, ended, _mm512_set1_epi16(static_cast<short>(d + 1)));
  m.walkoffs = static_cast<__mmask32>(m.walkoffs | (ended & walkoff));
  m.skipped = static_cast<__mmask32>(m.skipped | (ended & skip));
  m.done = static_cast<__mmask32>(m.done | ended);
  lineup.Ended(kept, m.done);
  // An ended lane plays on unread: with no threshold it only makes outs, which move no figure.
  m.threshold = _mm512_maskz_mov_epi16(static_cast<__mmask32>(~m.done), m.threshold);
}

// The 32 matches of the group, drawn straight from the lanes' words, which must be freshly
// seeded, into `played`. False when a match runs past kMostDraws (none has come near it).
template <class Lineups, class LineupsData>
bool PlayThirtyTwoLanes(const LineupsData& lineup, Mt19937Lanes& lanes, ThirtyTwoLanes& played) {
  // The lanes' state in a variable of its own, which no store to the words can reach, so that
  // it stays in registers.
  ThirtyTwoLanes m;
  const HalvesRows rows = HalvesRowsOf(lanes);
  m.batter = m.outs = m.half = m.drawn = _mm512_setzero_si512();
  for (std::size_t side = 0; side < 2; ++side)
    m.runs[side] = m.hits_home_runs[side] = _mm512_setzero_si512();
  m.on_base = _mm512_set1_epi16(OnBaseOf(0));
  m.other = _mm512_set1_epi16(kBattingOrder);
  m.threshold = Lineups{lineup}.Hit(m.batter);
  m.other_threshold = Lineups{lineup}.Hit(m.other);
  typename Lineups::State kept;
  Lineups{lineup}.Start(kept, m.batter, m.other);
  const __m512i before_end = _mm512_set1_epi16(kFirstHalfThatMayEnd - 1);
  Draw32 draw;
  int d = 0;
  for (; !_mm512_cmpgt_epu16_mask(m.half, before_end); ++d) {
    if (d == kMostDraws) return false;
    DrawOf32(rows, d, draw);
    DrawStep32<false>(*Laundered(kStepConstants), Lineups{*Laundered(lineup)}, kept, rows, draw, d,
                      m);
  }
  for (; m.done != ~__mmask32{0}; ++d) {
    if (d == kMostDraws) return false;
    DrawOf32(rows, d, draw);
    DrawStep32<true>(*Laundered(kStepConstants), Lineups{*Laundered(lineup)}, kept, rows, draw, d,
                     m);
  }
  played = m;
  return true;
}

// The tallies of the 32 matches played into m, tallies[l] for lane l.
void TalliesOf32(const ThirtyTwoLanes& m, MatchTally* tallies) {
  alignas(64) PerSide<std::array<std::uint16_t, kThirtyTwoLanes>> runs, hits_home_runs;
  alignas(64) std::array<std::uint16_t, kThirtyTwoLanes> drawn;
  for (std::size_t side = 0; side < 2; ++side) {
    _mm512_storeu_si512(runs[side].data(), m.runs[side]);
    _mm512_storeu_si512(hits_home_runs[side].data(), m.hits_home_runs[side]);
  }
  _mm512_storeu_si512(drawn.data(), m.drawn);
  for (int j = 0; j < kThirtyTwoLanes; ++j) {
    const auto k = static_cast<std::size_t>(j);
    MatchTally& tally = tallies[LaneOfPacked(j, kSixteenLanes)];
    TallyFigures({runs[kVisitors][k], runs[kMatch][k]},
                 {hits_home_runs[kVisitors][k], hits_home_runs[kMatch][k]}, tally);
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
[[gnu::always_inline]] inline std::uint64_t SumOf(__m512i v, __mmask32 lanes) {
  const __m512i pairs = _mm512_madd_epi16(_mm512_maskz_mov_epi16(lanes, v), _mm512_set1_epi16(1));
  return static_cast<std::uint64_t>(_mm512_reduce_add_epi32(pairs));
}

// A figure of hits_home_runs in every lane: the byte at bit `at`.
[[gnu::always_inline]] inline __m512i FigureOf(__m512i v, int at) {
  return _mm512_and_si512(_mm512_srli_epi16(v, static_cast<unsigned>(at)), _mm512_set1_epi16(0xff));
}

// The counts of the first n matches (lanes 0 to n - 1) played into m, added to out, as Add adds
// their tallies.
void CountsOf32(const ThirtyTwoLanes& m, int n, BatchCounts& out) {
  __mmask32 valid = 0;
  for (int j = 0; j < kThirtyTwoLanes; ++j)
    if (LaneOfPacked(j, kSixteenLanes) < n) valid |= __mmask32{1} << j;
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

}  // namespace

bool PlayAndTallyAvx512(const BatchLineup& lineup, Mt19937Lanes& lanes, MatchTally* tallies) {
  ThirtyTwoLanes m;
  if (!PlayThirtyTwoLanes<OneLineup>(lineup, lanes, m)) return false;
  TalliesOf32(m, tallies);
  return true;
}
bool PlayAndTallyMixedAvx512(const LaneTeams& teams, Mt19937Lanes& lanes, MatchTally* tallies) {
  // Each lane's thresholds worked out from the two teams' ratings, as FillBatchLineup does; a
  // lane of the same fixture as the one filled before it copies that one's.
  LaneLineups by_lane;
  std::size_t filled = 0;  // the position filled last
  for (int j = 0; j < kThirtyTwoLanes; ++j) {
    const auto k = static_cast<std::size_t>(j);
    const PerSide<const TeamRatings*>& pair =
        teams[static_cast<std::size_t>(LaneOfPacked(j, kSixteenLanes))];
    const PerSide<const TeamRatings*>& before =
        teams[static_cast<std::size_t>(LaneOfPacked(static_cast<int>(filled), kSixteenLanes))];
    if (j > 0 && pair == before) {
      std::copy_n(by_lane.tops[filled].begin(), 2 * kBattingOrder, by_lane.tops[k].begin());
      by_lane.hit_chance[k] = by_lane.hit_chance[filled];
      by_lane.extra_chance[k] = by_lane.extra_chance[filled];
      continue;
    }
    FillLaneLineup(pair, by_lane.tops[k].data(), by_lane.hit_chance[k].data(),
                   by_lane.extra_chance[k].data());
    filled = k;
  }
  ThirtyTwoLanes m;
  if (!PlayThirtyTwoLanes<PerLaneLineups>(by_lane, lanes, m)) return false;
  TalliesOf32(m, tallies);
  return true;
}
bool PlayAndCountAvx512(const BatchLineup& lineup, Mt19937Lanes& lanes, int n, BatchCounts& out) {
  ThirtyTwoLanes m;
  if (!PlayThirtyTwoLanes<OneLineup>(lineup, lanes, m)) return false;
  CountsOf32(m, n, out);
  return true;
}

}  // namespace korvanne

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#else
namespace korvanne {
bool PlayAndTallyAvx512(const BatchLineup&, Mt19937Lanes&, MatchTally*) {
  return false;
}
bool PlayAndCountAvx512(const BatchLineup&, Mt19937Lanes&, int, BatchCounts&) {
  return false;
}
bool PlayAndTallyMixedAvx512(const LaneTeams&, Mt19937Lanes&, MatchTally*) {
  return false;
}
}  // namespace korvanne
#endif
