// The AVX2 code of batch play: the 32 matches of a group as two vectors of sixteen 16-bit lanes,
// stepped side by side (see batch_vectors.hpp), for processors without AVX-512, by the same steps
// as the AVX-512 code at half its width. The two vectors' steps do not wait on each other, so
// that the processor overlaps them: a step waits on the one before it. Every function of this file
// is built for AVX2 (the target pragma below, after the headers, so that nothing they define is);
// the driver calls it only where the processor has AVX2.
#include "batch_codes.hpp"

#if defined(__x86_64__)
#include <array>
#include <bit>
#include <cstdint>

#include "batch_vectors.hpp"
#include "mt19937_lanes.hpp"
#include "vector_intrinsics.hpp"

// GCC and clang each state it their own way.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace korvanne {

namespace {

// A draw is judged by the top 16 bits of its value: against a chance by DrawOfTop (see
// BelowChance), and for the kind of an extra-base hit by (7 v) >> 16, KindOfTopBits. Where those do
// not decide (about one draw in 2^15), the draw is judged in full on the spot (JudgeInFull). AVX2
// has neither mask registers nor permutes of 16-bit lanes, nor their shifts by lane: the lanes'
// choices are vectors of all ones or zeros, the batters' tables are read by byte shuffles
// (ByteTable), a shift by the bases is a product with 2^bases, and the unsigned 16-bit compares are
// signed ones on values with their top bit flipped (Flipped).
constexpr int kWords = 8;   // 32-bit words of a vector: the lanes of a block of the generator
constexpr int kLanes = 16;  // 16-bit lanes of a vector
constexpr int kFlip = 0x8000;
constexpr std::uint32_t kKindUnsureFrom = KindUndecidedFrom(16);

constexpr std::uint16_t Flipped(std::uint32_t value) {
  return static_cast<std::uint16_t>(value ^ kFlip);
}

// A table of up to 16 bytes, in both 128-bit halves, for a byte shuffle; index bytes with the
// top bit set read 0.
using ByteTable = std::array<std::uint8_t, 32>;

// What the steps read besides the lanes' state, a vector each: the tables by slot of each side
// (the chances of a hit and of extra bases), by kind draw and by bases, and the constants.
struct alignas(32) StepTables {
  std::array<ByteTable, 2> hit, extra;  // [side]
  ByteTable bases_of_kind, power_of_bases, bits_count;
};

// A lane's slot is kept as the index of a byte shuffle: the slot in the low byte, kSlotMark in
// the high byte, which reads byte kSlotMark of a table. The tables by slot hold 0 there, so that
// the slot's entry comes out alone in the low byte; the table of the next slot holds kSlotMark
// there, so that the next slot comes out in the same form.
constexpr std::uint8_t kSlotMark = 15;
static_assert(kBattingOrder <= kSlotMark);
constexpr std::uint16_t SlotIndex(int slot) {
  return static_cast<std::uint16_t>(kSlotMark << 8 | slot);
}
using Lanes16 = std::array<std::uint16_t, kLanes>;
struct alignas(32) StepConstants {
  Lanes16 one, flip, seven, hundred, boundary_from, kind_unsure_from, last_out, runners_kept,
      hit_figure, home_run, home_run_figure, skip_half, last_half;
  ByteTable next_slot;
};

alignas(32) constexpr StepConstants kStepConstants = [] {
  StepConstants c{};
  const auto fill = [](Lanes16& lanes, std::uint32_t value) {
    for (auto& lane : lanes) lane = static_cast<std::uint16_t>(value);
  };
  fill(c.one, 1);
  fill(c.flip, kFlip);
  fill(c.seven, kKindDraw);
  fill(c.hundred, kHitDraw);
  fill(c.boundary_from, Flipped(0x10000 - kHitDraw));  // as BoundaryAmong
  fill(c.kind_unsure_from, Flipped(kKindUnsureFrom - 1));
  fill(c.last_out, kOutsPerHalfInning - 1);
  fill(c.runners_kept, kRunnersKept);
  fill(c.hit_figure, 1 << kHitsAt16);
  fill(c.home_run, kHomeRun);
  fill(c.home_run_figure, 1 << kHomeRunsAt16);
  fill(c.skip_half, kSkipAfterHalf);
  fill(c.last_half, kWalkOffHalf);  // also kLastHalf
  for (std::size_t half = 0; half < 32; half += 16) {
    for (int slot = 0; slot < kBattingOrder; ++slot)
      c.next_slot[half + static_cast<std::size_t>(slot)] =
          static_cast<std::uint8_t>(NextSlot(slot));
    c.next_slot[half + kSlotMark] = kSlotMark;
  }
  return c;
}();

void Fill(ByteTable& table, int at, std::uint8_t value) {
  table[static_cast<std::size_t>(at)] = table[static_cast<std::size_t>(at + 16)] = value;
}

StepTables TablesOf(const BatchLineup& lineup) {
  StepTables t{};
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < kBattingOrder; ++slot) {
      const auto b = static_cast<std::size_t>(side * kBattingOrder + slot);
      Fill(t.hit[static_cast<std::size_t>(side)], slot, lineup.hit_chance[b]);
      Fill(t.extra[static_cast<std::size_t>(side)], slot, lineup.extra_chance[b]);
    }
  }
  for (int k = 0; k < kKindDraw; ++k)
    Fill(t.bases_of_kind, k,
         static_cast<std::uint8_t>(kExtraBaseKind[static_cast<std::size_t>(k)]));
  for (int b = 0; b <= kHomeRun; ++b) Fill(t.power_of_bases, b, static_cast<std::uint8_t>(1 << b));
  for (int i = 0; i < 16; ++i)
    Fill(t.bits_count, i, static_cast<std::uint8_t>(std::popcount(static_cast<unsigned>(i))));
  return t;
}

[[gnu::always_inline]] inline __m256i Load(const Lanes16& lanes) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes.data()));
}
[[gnu::always_inline]] inline __m256i Load(const ByteTable& table) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(table.data()));
}

// b where the mask's lanes are all ones, else a. The blend stated in assembly: GCC otherwise
// compares every mask that is not itself a compare's result with zero first.
[[gnu::always_inline]] inline __m256i Select(__m256i a, __m256i b, __m256i mask) {
  __m256i chosen;
  asm("vpblendvb %3, %2, %1, %0" : "=x"(chosen) : "x"(a), "x"(b), "x"(mask));
  return chosen;
}

// The slots' entries of a side's table, each lane reading its side's: `slot` a slot index
// (SlotIndex).
[[gnu::always_inline]] inline __m256i Lookup(const std::array<ByteTable, 2>& t, __m256i slot,
                                             __m256i home_bats) {
  return Select(_mm256_shuffle_epi8(Load(t[0]), slot), _mm256_shuffle_epi8(Load(t[1]), slot),
                home_bats);
}

[[gnu::always_inline]] inline int Bits(__m256i mask) {
  return _mm256_movemask_epi8(mask);
}

// Where a lane's match ended, in one 16-bit lane: the values drawn, and from bit kEndHalfAt the
// half-inning in which it ended. With the runs that tells the rest: a match that ended in
// kSkipAfterHalf skipped the bottom of the ninth; one that ended in kWalkOffHalf with the home side
// ahead ended on a walk-off (had the home side led there before, the match would have ended
// then), otherwise on its last out.
constexpr int kEndHalfAt = 9;
static_assert(kMostDraws < (1 << kEndHalfAt) && kHalfInnings <= (1 << (16 - kEndHalfAt)));
static_assert(AttackSideOf(kWalkOffHalf) == 1 && kSkipAfterHalf != kWalkOffHalf);
struct End {
  int uniform_draws = 0;
  bool bottom9_skipped = false, walkoff = false;
};
constexpr End EndOf(std::uint16_t ended_at, bool home_ahead) {
  const int half = ended_at >> kEndHalfAt;
  return {ended_at & ((1 << kEndHalfAt) - 1), half == kSkipAfterHalf,
          half == kWalkOffHalf && home_ahead};
}

struct SixteenLanes {
  __m256i slot, other, outs, on_base, half;  // on_base: OnBaseOf
  // The chance that the lane's next draw is read against, and the hit chance of the other side's
  // batter due up.
  __m256i threshold, other_threshold;
  // The visitors' figures, and the match's (both sides'): the home side's are the difference.
  __m256i runs[2], hits_home_runs[2];  // [kVisitors], [kMatch]
  // The lanes waiting for a plate appearance's second draw, or its third.
  __m256i second, third;
  // The lanes whose match has ended, and where it ended (EndOf).
  __m256i done, ended_at;
};

// The d-th value of every lane: the first outputs of the two blocks, tempered as far as their
// top bits (TemperTop), and those top 16 bits packed.
struct Draw16 {
  std::array<LaneWords8, 2> first;
  __m256i top;
};

using HalvesRows = std::array<FirstRoundRows, 2>;

[[gnu::always_inline]] inline void DrawOf16(const HalvesRows& rows, int d, Draw16& draw) {
  for (std::size_t half = 0; half < 2; ++half) {
    FirstWordOf(rows[half], d, draw.first[half]);
    TemperTop(draw.first[half]);
  }
  draw.top = _mm256_packus_epi32(reinterpret_cast<__m256i>(draw.first[0] >> 16),
                                 reinterpret_cast<__m256i>(draw.first[1] >> 16));
}

// What JudgeInFull reads of the lanes, laid out in memory only when it runs.
struct UnsureDraws {
  alignas(32) std::array<std::array<std::uint32_t, kWords>, 2> first, second;  // [half]
  alignas(32) std::array<std::uint16_t, kLanes> slot, home_bats, second_draw,
      third_draw, below, bases;
};

// The draws of the lanes in `unsure` (bits of a byte mask, two a lane) judged from their whole
// values: below decided again for a first or second draw, the bases of its kind for a third.
// Out of line: it runs rarely.
[[gnu::noinline]] void JudgeInFull(const BatchLineup& lineup, UnsureDraws& draws,
                                   std::uint32_t unsure) {
  for (int j = 0; j < kLanes; ++j) {
    if (!(unsure >> (2 * j) & 1)) continue;
    const int lane = LaneOfPacked(j, kWords);
    const auto half = static_cast<std::size_t>(lane / kWords);
    const auto i = static_cast<std::size_t>(lane % kWords);
    std::uint32_t first_output = draws.first[half][i], second_output = draws.second[half][i];
    TemperRest(first_output);
    Temper(second_output);
    const std::uint64_t value = NumeratorOf(first_output, second_output);
    const auto k = static_cast<std::size_t>(j);
    if (draws.third_draw[k]) {
      std::size_t kind = 0;
      while (kind + 1 < kKindThreshold.size() && value >= kKindThreshold[kind + 1]) ++kind;
      draws.bases[k] = static_cast<std::uint16_t>(kExtraBaseKind[kind]);
    } else {
      const std::size_t b = (draws.home_bats[k] ? kBattingOrder : 0) + (draws.slot[k] & 0xff);
      const std::uint64_t threshold = draws.second_draw[k] ? lineup.extra[b] : lineup.hit[b];
      draws.below[k] = value < threshold ? 0xffff : 0;  // as DrawThreshold reads the draw
    }
  }
}

// One draw of every lane, by the same rules as the plain code: the draw decides a hit (first
// draw), extra bases (second) or their kind (third); a plate appearance that is decided moves the
// runners, counts the figures and the outs, brings up the next batter, and after a third out
// changes sides. kMayEnd: whether a lane may be in a half-inning where the end rules apply;
// before that every lane plays on and the end rules are not looked at.
template <bool kMayEnd>
[[gnu::always_inline]] inline void DrawStep16(const StepConstants& c, const StepTables& t,
                                              const BatchLineup& lineup, const HalvesRows& rows,
                                              const Draw16& draw, int d, SixteenLanes& m) {
  using V = __m256i;
  const V one = Load(c.one);
  const V top = draw.top;
  // The home side bats in the odd half-innings (AttackSideOf).
  const V home_bats = _mm256_srai_epi16(_mm256_slli_epi16(m.half, 15), 15);
  // The next slot, and the thresholds: the extra bases' of this batter, the hit's of the next.
  const V next = _mm256_shuffle_epi8(Load(c.next_slot), m.slot);
  const V extra_threshold = Lookup(t.extra, m.slot, home_bats);
  const V next_threshold = Lookup(t.hit, next, home_bats);
  // BelowChance and ChanceUnsure.
  const V drawn = _mm256_mulhi_epu16(top, Load(c.hundred));
  V below = _mm256_cmpgt_epi16(m.threshold, drawn);
  const V boundary =
      _mm256_cmpgt_epi16(_mm256_xor_si256(_mm256_mullo_epi16(top, Load(c.hundred)), Load(c.flip)),
                         Load(c.boundary_from));
  const V scaled = _mm256_mullo_epi16(top, Load(c.seven));
  V extra_bases = _mm256_shuffle_epi8(
      Load(t.bases_of_kind), _mm256_or_si256(_mm256_mulhi_epu16(top, Load(c.seven)), Load(c.flip)));
  // An ended lane's chance is 0, which no draw meets.
  const V threshold_met = _mm256_andnot_si256(
      m.third,
      _mm256_and_si256(boundary, _mm256_cmpeq_epi16(_mm256_add_epi16(drawn, one), m.threshold)));
  const V kind_unsure = _mm256_and_si256(
      m.third,
      _mm256_cmpgt_epi16(_mm256_xor_si256(scaled, Load(c.flip)), Load(c.kind_unsure_from)));
  if (const int unsure = Bits(_mm256_or_si256(threshold_met, kind_unsure))) [[unlikely]] {
    UnsureDraws draws;
    for (std::size_t half = 0; half < 2; ++half) {
      LaneWords8 second_word;
      SecondWordOf(rows[half], d, second_word);
      _mm256_store_si256(reinterpret_cast<V*>(draws.first[half].data()),
                         reinterpret_cast<V>(draw.first[half]));
      _mm256_store_si256(reinterpret_cast<V*>(draws.second[half].data()),
                         reinterpret_cast<V>(second_word));
    }
    const auto store = [](std::array<std::uint16_t, kLanes>& to, V v) {
      _mm256_store_si256(reinterpret_cast<V*>(to.data()), v);
    };
    store(draws.slot, m.slot);
    store(draws.home_bats, home_bats);
    store(draws.second_draw, m.second);
    store(draws.third_draw, m.third);
    store(draws.below, below);
    store(draws.bases, extra_bases);
    JudgeInFull(lineup, draws, static_cast<std::uint32_t>(unsure));
    below = _mm256_load_si256(reinterpret_cast<const V*>(draws.below.data()));
    extra_bases = _mm256_load_si256(reinterpret_cast<const V*>(draws.bases.data()));
  }
  const V first = _mm256_xor_si256(_mm256_or_si256(m.second, m.third), _mm256_set1_epi32(-1));
  const V out = _mm256_andnot_si256(below, first);
  const V single = _mm256_andnot_si256(below, m.second);
  const V hit = _mm256_or_si256(single, m.third);
  const V decided = _mm256_or_si256(out, hit);
  const V bases =
      _mm256_or_si256(_mm256_and_si256(single, one), _mm256_and_si256(m.third, extra_bases));
  // OnBaseAfter as a product: the shift by the bases is a product with 2^bases.
  const V moved = _mm256_mullo_epi16(
      m.on_base, _mm256_shuffle_epi8(Load(t.power_of_bases), _mm256_or_si256(bases, Load(c.flip))));
  const V runs = _mm256_shuffle_epi8(Load(t.bits_count), _mm256_srli_epi16(moved, kHomeAt));
  const V figures = _mm256_or_si256(
      _mm256_and_si256(hit, Load(c.hit_figure)),
      _mm256_and_si256(_mm256_cmpeq_epi16(bases, Load(c.home_run)), Load(c.home_run_figure)));
  const V change = _mm256_and_si256(out, _mm256_cmpeq_epi16(m.outs, Load(c.last_out)));
  m.outs = _mm256_andnot_si256(change, _mm256_sub_epi16(m.outs, out));
  // NextOnBase, or after a third out the bases empty: the batter alone is OnBaseOf(0).
  m.on_base = _mm256_or_si256(
      _mm256_andnot_si256(change, _mm256_and_si256(moved, Load(c.runners_kept))), one);
  const V visitors = _mm256_andnot_si256(home_bats, _mm256_set1_epi32(-1));
  m.runs[kVisitors] = _mm256_add_epi16(m.runs[kVisitors], _mm256_and_si256(visitors, runs));
  m.hits_home_runs[kVisitors] =
      _mm256_add_epi16(m.hits_home_runs[kVisitors], _mm256_and_si256(visitors, figures));
  m.runs[kMatch] = _mm256_add_epi16(m.runs[kMatch], runs);
  m.hits_home_runs[kMatch] = _mm256_add_epi16(m.hits_home_runs[kMatch], figures);
  const V half_next = _mm256_sub_epi16(m.half, change);
  const V up = Select(m.slot, next, decided);
  m.slot = Select(up, m.other, change);
  m.other = Select(m.other, up, change);
  m.threshold = Select(Select(extra_threshold, next_threshold, decided), m.other_threshold, change);
  m.other_threshold = Select(m.other_threshold, next_threshold, change);
  m.third = _mm256_and_si256(m.second, below);
  m.second = _mm256_and_si256(first, below);
  if constexpr (!kMayEnd) {
    m.half = half_next;
    return;
  }
  // The end rules as HomeAheadFromMatch reads them: a walk-off in the last half-inning, a third
  // out there, or a third out in kSkipAfterHalf with the home side ahead.
  const V in_skip_half = _mm256_cmpeq_epi16(m.half, Load(c.skip_half));
  const V in_last_half = _mm256_cmpeq_epi16(m.half, Load(c.last_half));
  const V home_ahead =
      _mm256_cmpgt_epi16(m.runs[kMatch], _mm256_add_epi16(m.runs[kVisitors], m.runs[kVisitors]));
  const V ends = _mm256_or_si256(
      _mm256_and_si256(in_last_half, home_ahead),
      _mm256_and_si256(change,
                       _mm256_or_si256(in_last_half, _mm256_and_si256(in_skip_half, home_ahead))));
  const V ended = _mm256_andnot_si256(m.done, ends);
  m.ended_at = Select(m.ended_at,
                      _mm256_or_si256(_mm256_set1_epi16(static_cast<short>(d + 1)),
                                      _mm256_slli_epi16(m.half, kEndHalfAt)),
                      ended);
  m.half = half_next;
  m.done = _mm256_or_si256(m.done, ended);
  // An ended lane plays on unread: with a chance of 0 it only makes outs, which move no figure.
  m.threshold = _mm256_andnot_si256(m.done, m.threshold);
}

// The 16 matches of lanes first_lane .. first_lane + 15, drawn straight from the lanes' words,
// which must be freshly seeded, into `played`. False when a match runs past kMostDraws.
// The lanes' state before the first draw.
void Start(const BatchLineup& lineup, SixteenLanes& m) {
  m.outs = m.half = m.ended_at = m.second = m.third = m.done = _mm256_setzero_si256();
  m.slot = m.other = _mm256_set1_epi16(static_cast<short>(SlotIndex(0)));
  for (std::size_t side = 0; side < 2; ++side)
    m.runs[side] = m.hits_home_runs[side] = _mm256_setzero_si256();
  m.on_base = _mm256_set1_epi16(OnBaseOf(0));
  m.threshold = _mm256_set1_epi16(lineup.hit_chance[0]);
  m.other_threshold = _mm256_set1_epi16(lineup.hit_chance[kBattingOrder]);
}

// The 32 matches of the group, drawn straight from the lanes' words, which must be freshly
// seeded, into `played`: lanes 0-15 and 16-31. False when a match runs past kMostDraws.
bool PlayTwoVectors(const BatchLineup& lineup, Mt19937Lanes& lanes,
                    std::array<SixteenLanes, 2>& played) {
  const StepTables tables = TablesOf(lineup);
  const std::array<HalvesRows, 2> rows = {
      HalvesRows{FirstRoundRowsOf(lanes, 0), FirstRoundRowsOf(lanes, kWords)},
      HalvesRows{FirstRoundRowsOf(lanes, 2 * kWords), FirstRoundRowsOf(lanes, 3 * kWords)}};
  // The lanes' state in variables of their own, which no store to the words can reach.
  SixteenLanes a, b;
  Start(lineup, a);
  Start(lineup, b);
  const __m256i before_end = _mm256_set1_epi16(kFirstHalfThatMayEnd - 1);
  Draw16 da, db;
  int d = 0;
  for (; !Bits(_mm256_cmpgt_epi16(_mm256_max_epi16(a.half, b.half), before_end)); ++d) {
    if (d == kMostDraws) return false;
    DrawOf16(rows[0], d, da);
    DrawOf16(rows[1], d, db);
    DrawStep16<false>(*Laundered(kStepConstants), *Laundered(tables), lineup, rows[0], da, d, a);
    DrawStep16<false>(*Laundered(kStepConstants), *Laundered(tables), lineup, rows[1], db, d, b);
  }
  for (; Bits(_mm256_and_si256(a.done, b.done)) != -1; ++d) {
    if (d == kMostDraws) return false;
    DrawOf16(rows[0], d, da);
    DrawOf16(rows[1], d, db);
    DrawStep16<true>(*Laundered(kStepConstants), *Laundered(tables), lineup, rows[0], da, d, a);
    DrawStep16<true>(*Laundered(kStepConstants), *Laundered(tables), lineup, rows[1], db, d, b);
  }
  played = {a, b};
  return true;
}

// The tallies of the 16 matches played into m, tallies[l] for its lane l.
void TalliesOf16(const SixteenLanes& m, MatchTally* tallies) {
  alignas(32) PerSide<std::array<std::uint16_t, kLanes>> runs, hits_home_runs;
  alignas(32) std::array<std::uint16_t, kLanes> ended_at;
  const auto store = [](std::array<std::uint16_t, kLanes>& to, __m256i v) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(to.data()), v);
  };
  for (std::size_t side = 0; side < 2; ++side) {
    store(runs[side], m.runs[side]);
    store(hits_home_runs[side], m.hits_home_runs[side]);
  }
  store(ended_at, m.ended_at);
  for (int j = 0; j < kLanes; ++j) {
    const auto k = static_cast<std::size_t>(j);
    MatchTally& tally = tallies[LaneOfPacked(j, kWords)];
    TallyFigures({runs[kVisitors][k], runs[kMatch][k]},
                 {hits_home_runs[kVisitors][k], hits_home_runs[kMatch][k]}, tally);
    const End end = EndOf(ended_at[k], tally.runs[0] < tally.runs[1]);
    tally.uniform_draws = end.uniform_draws;
    tally.bottom9_skipped = end.bottom9_skipped;
    tally.walkoff = end.walkoff;
  }
}

}  // namespace

bool PlayAndTallyAvx2(const BatchLineup& lineup, Mt19937Lanes& lanes, MatchTally* tallies) {
  std::array<SixteenLanes, 2> m;
  if (!PlayTwoVectors(lineup, lanes, m)) return false;
  TalliesOf16(m[0], tallies);
  TalliesOf16(m[1], tallies + kLanes);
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
bool PlayAndTallyAvx2(const BatchLineup&, Mt19937Lanes&, MatchTally*) {
  return false;
}
}  // namespace korvanne
#endif
