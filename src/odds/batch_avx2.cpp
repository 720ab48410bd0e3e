// The AVX2 code of batch play: eight matches in one vector of 32-bit lanes (see
// batch_vectors.hpp), for processors without AVX-512. Every function of this file is built for
// AVX2 (the target pragma below, after the headers, so that nothing they define is); the driver
// calls it only where the processor has AVX2.
#include "batch_codes.hpp"

#if defined(__x86_64__)
#include <array>
#include <cstdint>

#include "batch_vectors.hpp"
#include "mt19937_lanes.hpp"

// GCC 12's AVX-512 header, which immintrin.h includes, reads its own undefined vectors.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#pragma GCC push_options
#pragma GCC target("avx2")

namespace korvanne {

namespace {

constexpr int kBlockLanes = Mt19937Lanes::kBlockLanes;

// A side's figures in one 32-bit lane: runs, hits and home runs. A match of at most kMostDraws
// draws fits: each hit takes two draws or more and each home run three, and runs never pass hits.
constexpr int kLaneRunsAt = 0, kLaneHitsAt = 11, kLaneHomeRunsAt = 22;
static_assert(kMostDraws / 2 < (1 << (kLaneHomeRunsAt - kLaneHitsAt)) &&
              kMostDraws / 3 < (1 << (32 - kLaneHomeRunsAt)));

// What the steps read besides the lineup's thresholds (BatchLineup::hit_high, extra_high), in
// tables of a vector's worth: the batter after each (kNextBatterWords), what a plate appearance of
// each result code adds to the hits and home runs, and the bases of an extra-base hit by its kind
// draw (kExtraBaseKind).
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

// A high part's kind draw is undecided where 7 h mod 2^27 reaches kKindUndecidedFrom.
constexpr std::uint32_t kHighMask = (1u << kHighBits) - 1;
constexpr std::uint32_t kKindUndecidedFrom = KindUndecidedFrom(kHighBits);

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

// Eight matches in one AVX2 vector of 32-bit lanes, by the same steps as the AVX-512 code. Without
// mask registers the lanes' choices are vectors of all ones or zeros, and the batters' tables are
// read by permutes of three vectors. A draw is judged by the top 27 bits of its value (its high
// part, first >> 5), and for the kind by KindOfTopBits; where those do not decide (about one
// draw in 2^27) the lane is marked undecided, and the group is played again one match at a time.
// The sides' figures are kept at bat and in the field, so an ended lane's are held as they stand.
struct EightLanes {
  __m256i batter, other, outs, on_base, half, at_bat, fielding, drawn;
  __m256i threshold, other_threshold;  // high parts
  __m256i second, third, done, walkoffs, skipped, undecided;
};

// A table of the 18 batters in three vectors of eight, and which of them a batter's entry is in.
struct BatterTable8 {
  __m256i first, second, third;
};
struct Where8 {
  __m256i past_first, past_second;  // all ones where the batter is 8 or more, 16 or more
};

[[gnu::always_inline]] inline BatterTable8 TableOf8(const std::array<std::uint32_t, 32>& of) {
  const auto at = [&](std::size_t i) { return reinterpret_cast<const __m256i*>(of.data() + i); };
  return {_mm256_loadu_si256(at(0)), _mm256_loadu_si256(at(8)), _mm256_loadu_si256(at(16))};
}

[[gnu::always_inline]] inline Where8 WhereOf(__m256i who) {
  return {_mm256_cmpgt_epi32(who, _mm256_set1_epi32(7)),
          _mm256_cmpgt_epi32(who, _mm256_set1_epi32(15))};
}

[[gnu::always_inline]] inline __m256i Pick8(const BatterTable8& t, __m256i who,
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
[[gnu::always_inline]] inline __m256i HighPartOf8(Mt19937Lanes& lanes, int first_lane, int d) {
  LaneWords8 first;
  FirstWordOf(FirstRoundRowsOf(lanes, first_lane), d, first);
  Temper(first);
  return reinterpret_cast<__m256i>(first >> 5);
}

// One draw of every lane, by the same rules as the plain code: the draw decides a hit (first
// draw), extra bases (second) or their kind (third); a plate appearance that is decided moves the
// runners, counts the figures and the outs, brings up the next batter, and after a third out
// changes sides. kMayEnd: whether a lane may be in a half-inning where the end rules apply.
template <bool kMayEnd>
[[gnu::always_inline]] inline void DrawStep8(const Tables8& t8, __m256i high, int d,
                                             EightLanes& m) {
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
  // NextOnBase, or after a third out the bases empty.
  const V batter_alone = _mm256_set1_epi32(OnBaseOf(0));
  m.on_base = _mm256_blendv_epi8(
      _mm256_or_si256(_mm256_and_si256(moved, _mm256_set1_epi32(kRunnersKept)), batter_alone),
      batter_alone, change);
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
  // The end rules as SkipFromSides and WalkOffFromSides read them, and the third out of the last
  // half-inning (kLastHalf, the walk-off's half-inning).
  const V in_skip_half = _mm256_cmpeq_epi32(m.half, _mm256_set1_epi32(kSkipAfterHalf));
  const V in_last_half = _mm256_cmpeq_epi32(m.half, _mm256_set1_epi32(kWalkOffHalf));
  const V skip = _mm256_and_si256(_mm256_and_si256(change, in_skip_half),
                                  _mm256_cmpgt_epi32(field_runs, bat_runs));
  const V walkoff = _mm256_and_si256(in_last_half, _mm256_cmpgt_epi32(bat_runs, field_runs));
  const V ended = _mm256_and_si256(live, _mm256_or_si256(_mm256_or_si256(skip, walkoff),
                                                         _mm256_and_si256(change, in_last_half)));
  m.half = _mm256_blendv_epi8(m.half, half_next, live);
  m.at_bat = _mm256_blendv_epi8(m.at_bat, at_bat_next, live);
  m.fielding = _mm256_blendv_epi8(m.fielding, fielding_next, live);
  m.drawn = _mm256_blendv_epi8(m.drawn, _mm256_set1_epi32(d + 1), ended);
  m.walkoffs = _mm256_or_si256(m.walkoffs, _mm256_and_si256(ended, walkoff));
  m.skipped = _mm256_or_si256(m.skipped, _mm256_and_si256(ended, skip));
  m.done = _mm256_or_si256(m.done, ended);
}

[[gnu::always_inline]] inline int LanesOf(__m256i mask) {
  return _mm256_movemask_ps(_mm256_castsi256_ps(mask));
}

}  // namespace

bool PlayEightLanes(const BatchLineup& lineup, Mt19937Lanes& lanes, int first_lane,
                    MatchTally* tallies) {
  const Tables8 t8{TableOf8(lineup.hit_high), TableOf8(lineup.extra_high),
                   TableOf8(kNextBatterWords)};
  EightLanes m;
  m.batter = m.outs = m.half = m.at_bat = m.fielding = m.drawn = m.second = m.third = m.done =
      m.walkoffs = m.skipped = m.undecided = _mm256_setzero_si256();
  m.on_base = _mm256_set1_epi32(OnBaseOf(0));
  m.other = _mm256_set1_epi32(kBattingOrder);
  m.threshold = Pick8(t8.hit, m.batter, WhereOf(m.batter));
  m.other_threshold = Pick8(t8.hit, m.other, WhereOf(m.other));
  const __m256i before_end = _mm256_set1_epi32(kFirstHalfThatMayEnd - 1);
  int d = 0;
  for (; !LanesOf(_mm256_cmpgt_epi32(m.half, before_end)); ++d) {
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

}  // namespace korvanne

#pragma GCC pop_options

#else
namespace korvanne {
bool PlayEightLanes(const BatchLineup&, Mt19937Lanes&, int, MatchTally*) {
  return false;
}
}  // namespace korvanne
#endif
