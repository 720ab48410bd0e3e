// Inside batch play: what its three codes share. The plain code plays one match at a time
// (batch_lanes.cpp) and is the reference; the AVX2 code (batch_avx2.cpp) plays sixteen matches to a
// vector, two vectors side by side, and the AVX-512 code (batch_avx512.cpp) thirty-two; batch.cpp
// chooses between them and drives them. All give the same tallies, seed for seed, as Game does.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "batch.hpp"
#include "data/roster.hpp"
#include "match/mt19937.hpp"
#include "match/rules.hpp"
#include "match/state.hpp"
#include "mt19937_lanes.hpp"

namespace korvanne {

// The smallest numerator (see NumeratorOf) whose value gives Int(Rnd * n) >= value, rounding as
// JudgeDaseki does; 2^53 when none does. Int(Rnd * n) >= value then reads: numerator >=
// threshold.
constexpr std::uint64_t DrawThreshold(int value, int n) {
  constexpr std::uint64_t kNone = std::uint64_t{1} << 53;
  // Int(Rnd * n) only grows with Rnd: search for the first numerator that reaches value.
  std::uint64_t low = 0, high = kNone;
  while (low < high) {
    const std::uint64_t mid = low + (high - low) / 2;
    if (static_cast<int>(static_cast<double>(mid) * kUniformScale * n) >= value)
      high = mid;
    else
      low = mid + 1;
  }
  return low;
}

// DrawThreshold(value, kHitDraw) without its search, for a league that builds a lineup for
// every fixture: the numerator of value / kHitDraw, moved by the same arithmetic to the first
// that reaches the value (a step or none).
std::uint64_t HitDrawThreshold(int value);

// Int(Rnd * kKindDraw) >= k reads numerator >= kKindThreshold[k].
inline constexpr std::array<std::uint64_t, kKindDraw> kKindThreshold = [] {
  std::array<std::uint64_t, kKindDraw> at{};
  for (int k = 0; k < kKindDraw; ++k) at[static_cast<std::size_t>(k)] = DrawThreshold(k, kKindDraw);
  return at;
}();

// The batter after batter index side * 9 + slot: the same side's next slot.
inline constexpr std::array<std::uint8_t, 2 * kBattingOrder> kNextBatter = [] {
  std::array<std::uint8_t, 2 * kBattingOrder> next{};
  for (int i = 0; i < 2 * kBattingOrder; ++i)
    next[static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>(i / kBattingOrder * kBattingOrder + NextSlot(i % kBattingOrder));
  return next;
}();

// A numerator's top 16 bits (of 53), 0xffff for 2^53 (no numerator), as the vector codes compare
// draws.
constexpr std::uint16_t TopSixteen(std::uint64_t numerator) {
  return static_cast<std::uint16_t>(std::min<std::uint64_t>(numerator >> (53 - 16), 0xffff));
}

// What batch play reads of the two teams: per side and slot of the batting order (index
// side * 9 + slot), the hit and extra-base thresholds against the other side's pitcher as the
// numerators below which a draw is a hit, or an extra-base hit (see DrawThreshold). Read once
// per batch instead of out of the records at every plate appearance.
struct BatchLineup {
  std::array<std::uint64_t, 2 * kBattingOrder> hit{}, extra{};
  // Their top 16 bits, in a table of 32 entries (the rest 0), as the AVX-512 code compares draws;
  // and the chances out of kHitDraw (ChanceOf), as the AVX2 code does.
  alignas(64) std::array<std::uint16_t, 32> hit_top{}, extra_top{};
  std::array<std::uint8_t, 2 * kBattingOrder> hit_chance{}, extra_chance{};
};
BatchLineup MakeBatchLineup(const PerSide<TeamRatings>& teams);
// A chance out of kHitDraw (ChanceOf) as a lineup holds it: its threshold (HitDrawThreshold) and
// that threshold's top bits, worked out once for all 101 chances.
struct ChanceThreshold {
  std::uint64_t whole;
  std::uint16_t top;
};
const std::array<ChanceThreshold, kHitDraw + 1>& ChanceThresholds();
// The same into `lineup`, which keeps its memory: the entries past 2 * 9 are left as they were.
void FillBatchLineup(const TeamRatings& visitors, const TeamRatings& home, BatchLineup& lineup);
BatchLineup MakeBatchLineup(const PlayerTable& PlayerData, const PerSide<std::u32string>& TeamData);

// The numbers of one match, as Game with a fresh generator ends it.
struct MatchTally {
  PerSide<int> runs{}, hits{}, home_runs{};
  int uniform_draws = 0;  // uniform values drawn
  bool bottom9_skipped = false;
  bool walkoff = false;
};

// A side's figures in one 64-bit word, as the plain code counts them: runs, hits and home runs,
// each a field of kFieldBits.
inline constexpr int kFieldBits = 18;
inline constexpr std::uint64_t kFieldMask = (std::uint64_t{1} << kFieldBits) - 1;
inline constexpr int kRunsAt = 0, kHitsAt = kRunsAt + kFieldBits,
                     kHomeRunsAt = kHitsAt + kFieldBits;

// The numbers of a finished match from the two sides' figures, the side at bat's first: the side
// of the half-inning now due (or cut short) by a walk-off or a skipped bottom of the ninth.
MatchTally TallyOf(int half, std::uint64_t at_bat, std::uint64_t fielding, int uniform_draws,
                   bool bottom9_skipped, bool walkoff);

// The matches seeded first .. first + n - 1 (n at most Mt19937Lanes::kLanes), by the same rules
// and the same draws as Game, counting only the numbers: tallies[l] is match first + l.
void PlayMatchGroup(const BatchLineup& lineup, Mt19937Lanes& lanes, std::uint32_t first, int n,
                    std::array<MatchTally, Mt19937Lanes::kLanes>& tallies);

// The code that plays: one match at a time, sixteen matches to an AVX2 vector, or the 32 of a
// group in one AVX-512 vector. Made once from the processor (the widest it runs, AVX-512 only
// where the generator's AVX2 code runs too); tests and the benchmark may narrow it.
enum class PlayCode { kLanes, kAvx2, kAvx512 };
PlayCode ChosenPlayCode();
// Chooses `code`, or the widest below it that the processor runs; returns the previous choice.
PlayCode UsePlayCode(PlayCode code);

// The codes themselves, for the driver. A lane's words must be freshly seeded.
//
// The plain code: the match of lane `lane` played to its end.
MatchTally PlayLane(const BatchLineup& lineup, Mt19937Lanes& lanes, int lane);
// The AVX2 code: the 32 matches of the group into tallies[0..31]. False when a match ran past
// the vector plays' bound; the lanes' words as seeded are left as they were, for the plain code
// to play them again.
bool PlayAndTallyAvx2(const BatchLineup& lineup, Mt19937Lanes& lanes, MatchTally* tallies);
// The AVX-512 code: the 32 matches of the group, tallied into tallies[0..31] or the first n
// counted into out. False when a match ran past the vector plays' bound, as above.
bool PlayAndTallyAvx512(const BatchLineup& lineup, Mt19937Lanes& lanes, MatchTally* tallies);
bool PlayAndCountAvx512(const BatchLineup& lineup, Mt19937Lanes& lanes, int n, BatchCounts& out);
// The same for a group whose lanes play different fixtures: lane l between the teams teams[l]
// (visitors, home), whose thresholds it works out itself.
using LaneTeams = std::array<PerSide<const TeamRatings*>, Mt19937Lanes::kLanes>;
bool PlayAndTallyMixedAvx512(const LaneTeams& teams, Mt19937Lanes& lanes, MatchTally* tallies);

// A tally added to the counts.
void Add(const MatchTally& m, BatchCounts& out);

}  // namespace korvanne
