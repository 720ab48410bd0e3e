// What the two vector codes of batch play share (batch_avx2.cpp, batch_avx512.cpp): the matches
// of a group side by side, one to a lane (all 32 in 16-bit lanes of an AVX-512 vector, or sixteen
// at a time in an AVX2 one), one draw of every lane a step. Each lane walks
// JudgeDaseki's draws as a small machine (the first draw of a plate appearance; the second, after
// a hit; the third, after an extra-base hit), so that every lane draws its d-th value at step d:
// the values come straight from the generator's words, with no place of each lane to keep and no
// values to lay out.
//
// A draw is judged by the top bits of its value's numerator (see NumeratorOf), those of its
// first output, against a threshold's: they decide it unless the two are equal. So only each
// value's first word is twisted (FirstWordOf), and its second only where the value is read
// whole (SecondWordOf), which leaves the seeded words as they are. Both widths are tested against
// the plain code and Game seed for seed.
//
// The rules the lanes apply as masks are stated here as the vectors read them and checked
// against rules.hpp at compile time: the runners' moves, the end rules.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "batch_codes.hpp"
#include "match/rules.hpp"
#include "mt19937_lanes.hpp"

namespace korvanne {

// The vector plays draw the values of the first round of twisting; a longer match (none has come
// near it) is played again by the plain code.
inline constexpr int kMostDraws = kFirstRoundValues;

// ---- The runners --------------------------------------------------------------------------

// A hit of `bases` as one shift. The lane keeps the runners one bit up with the batter at bit 0,
// OnBase = runners * 2 + 1; shifted by the bases, its bits 1 to 3 are the runners left and its
// bits from kHomeAt up the runners home. The next batter then stands at bit 0 again: the
// runners left kept (kRunnersKept) and OnBaseOf(0) set.
inline constexpr int kHomeAt = 4;
constexpr int OnBaseOf(int runners) {
  return runners * 2 + 1;
}
constexpr int OnBaseAfter(int on_base, int bases) {
  return on_base << bases;
}
constexpr int RunnersOf(int moved) {
  return moved >> 1 & 7;
}
inline constexpr int kRunnersKept = 7 << 1;
constexpr int NextOnBase(int moved) {
  return (moved & kRunnersKept) | OnBaseOf(0);
}
static_assert([] {
  for (int runners = 0; runners < 8; ++runners)
    for (int bases = 0; bases <= kHomeRun; ++bases) {
      const RunnerMove m =
          kRunnerMoves[static_cast<std::size_t>(runners)][static_cast<std::size_t>(bases)];
      const int moved = OnBaseAfter(OnBaseOf(runners), bases);
      if (RunnersOf(moved) != m.runners ||
          std::popcount(static_cast<unsigned>(moved >> kHomeAt)) != m.runs ||
          NextOnBase(moved) != OnBaseOf(m.runners))
        return false;
    }
  return true;
}());

// ---- The kind of an extra-base hit --------------------------------------------------------

// The kind draw Int(Rnd * 7) from a value's top `bits` bits h: (7 h) >> bits. It is the same for
// every value with those top bits unless a kind's threshold falls among them, which is where
// 7 h mod 2^bits comes within 6 of 2^bits; such a draw is left undecided. Both vector codes read
// 16 bits.
constexpr std::uint32_t KindOfTopBits(std::uint32_t top, int bits) {
  return top * kKindDraw >> bits;
}
constexpr std::uint32_t KindUndecidedFrom(int bits) {
  return (1u << bits) - (kKindDraw - 1);
}
constexpr bool KindUndecided(std::uint32_t top, int bits) {
  return (top * kKindDraw & ((1u << bits) - 1)) >= KindUndecidedFrom(bits);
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
static_assert(KindsReadRightFrom(16));

// The batter after each (side * 9 + slot), in a table of a vector's worth.
using BatterWords = std::array<std::uint32_t, 32>;
static_assert(2 * kBattingOrder <= std::tuple_size_v<BatterWords>);
alignas(64) inline constexpr BatterWords kNextBatterWords = [] {
  BatterWords next{};
  for (std::size_t b = 0; b < 2 * kBattingOrder; ++b) next[b] = kNextBatter[b];
  return next;
}();

// ---- A draw against a chance ---------------------------------------------------------------

// The AVX2 code reads a plate appearance's draw Int(Rnd * kHitDraw) from its value's top 16 bits
// t as DrawOfTop(t) = (100 t) >> 16, and compares it with the chance of a hit or of extra bases
// (ChanceOf the threshold). The values with those top bits all give that draw, or the next one
// where a boundary of Int(Rnd * 100) falls among them (BoundaryAmong); the compare is unsure only
// where that boundary is the chance itself, and such a draw is judged from its whole value. A
// test holds this to DrawThreshold for every chance and all top bits.
constexpr int DrawOfTop(std::uint32_t top) {
  return static_cast<int>(top * kHitDraw >> 16);
}
constexpr bool BoundaryAmong(std::uint32_t top) {
  return (top * kHitDraw & 0xffff) > 0x10000 - kHitDraw;
}
constexpr bool BelowChance(std::uint32_t top, int chance) {
  return DrawOfTop(top) < chance;
}
constexpr bool ChanceUnsure(std::uint32_t top, int chance) {
  return BoundaryAmong(top) && DrawOfTop(top) + 1 == chance;
}

// ---- The figures a lane keeps -------------------------------------------------------------

// The lanes of `words` * 2 matches in the order that packing two vectors of `words` 32-bit lanes
// into one of 16-bit lanes leaves them: each 128-bit part holds four lanes of the first vector,
// then four of the second.
constexpr int LaneOfPacked(int j, int words) {
  const int part = j / 8, r = j % 8;
  return r < 4 ? part * 4 + r : words + part * 4 + r - 4;
}

// The hits and home runs of a side, or of the match, in one 16-bit lane: a match of at most
// kMostDraws draws has fewer than 256 of each (a hit takes two draws or more).
inline constexpr int kHitsAt16 = 0, kHomeRunsAt16 = 8;
static_assert(kMostDraws / 2 < (1 << kHomeRunsAt16) && kMostDraws / 3 < (1 << 8));

// The figures are the visitors' and the match's (both sides'): the home side's are the
// difference.
inline constexpr std::size_t kVisitors = 0, kMatch = 1;

// A match's runs, hits and home runs from its lane's figures, read out of the vectors.
constexpr void TallyFigures(const PerSide<std::uint16_t>& runs,
                            const PerSide<std::uint16_t>& hits_home_runs, MatchTally& tally) {
  tally.runs = {runs[kVisitors], runs[kMatch] - runs[kVisitors]};
  const auto figure = [&](std::size_t side, int at) { return hits_home_runs[side] >> at & 0xff; };
  tally.hits = {figure(kVisitors, kHitsAt16),
                figure(kMatch, kHitsAt16) - figure(kVisitors, kHitsAt16)};
  tally.home_runs = {figure(kVisitors, kHomeRunsAt16),
                     figure(kMatch, kHomeRunsAt16) - figure(kVisitors, kHomeRunsAt16)};
}

// ---- The end of a match -------------------------------------------------------------------

// The half-inning in which a rule of the end first applies, for some score: the vectors compare
// a lane's half-inning with it.
template <class Rule>
constexpr int FirstHalfWhere(Rule rule) {
  for (int half = 0; half < kHalfInnings; ++half)
    for (int visitors = 0; visitors < 3; ++visitors)
      for (int home = 0; home < 3; ++home)
        if (rule(half, visitors, home)) return half;
  return -1;
}
// After its third out the bottom of the ninth may be skipped.
inline constexpr int kSkipAfterHalf = FirstHalfWhere(BottomOfTheNinthSkipped);
// In it a hit may end the match, and after its third out the match ends.
inline constexpr int kWalkOffHalf = FirstHalfWhere(WalkOff);
inline constexpr int kLastHalf =
    FirstHalfWhere([](int half, int, int) { return LastHalfInningOver(half); });
static_assert(kWalkOffHalf == kLastHalf, "the vectors mark both ends with one mask");
// Before the first of them, no lane's match can end and the steps leave the end rules alone.
inline constexpr int kFirstHalfThatMayEnd =
    kSkipAfterHalf < kWalkOffHalf ? kSkipAfterHalf : kWalkOffHalf;

// The rules as the AVX2 lanes read them, from the runs at bat and in the field: at the third out
// of kSkipAfterHalf, the side in the field ahead; in kWalkOffHalf, the side at bat ahead.
constexpr bool SkipFromSides(int half, int at_bat_runs, int fielding_runs) {
  return half == kSkipAfterHalf && fielding_runs > at_bat_runs;
}
constexpr bool WalkOffFromSides(int half, int at_bat_runs, int fielding_runs) {
  return half == kWalkOffHalf && at_bat_runs > fielding_runs;
}
// As the AVX-512 lanes read them, from the visitors' runs and the match's (both sides'): the home
// side ahead is the match's runs more than twice the visitors'.
constexpr bool HomeAheadFromMatch(int visitor_runs, int match_runs) {
  return match_runs > 2 * visitor_runs;
}

// Both readings say what rules.hpp says, for every half-inning and every score a lane holds.
static_assert([] {
  constexpr int kRuns = 40;
  for (int half = 0; half < kHalfInnings; ++half)
    for (int at_bat = 0; at_bat < kRuns; ++at_bat)
      for (int fielding = 0; fielding < kRuns; ++fielding) {
        const bool visitors_bat = AttackSideOf(half) == 0;
        const int visitors = visitors_bat ? at_bat : fielding;
        const int home = visitors_bat ? fielding : at_bat;
        if (SkipFromSides(half, at_bat, fielding) != BottomOfTheNinthSkipped(half, visitors, home))
          return false;
        if (WalkOffFromSides(half, at_bat, fielding) != WalkOff(half, visitors, home)) return false;
        const bool home_ahead = HomeAheadFromMatch(visitors, visitors + home);
        if ((half == kSkipAfterHalf && home_ahead) != BottomOfTheNinthSkipped(half, visitors, home))
          return false;
        if ((half == kWalkOffHalf && home_ahead) != WalkOff(half, visitors, home)) return false;
        if (half < kFirstHalfThatMayEnd &&
            (BottomOfTheNinthSkipped(half, visitors, home) || WalkOff(half, visitors, home) ||
             LastHalfInningOver(half)))
          return false;
      }
  return true;
}());

}  // namespace korvanne
