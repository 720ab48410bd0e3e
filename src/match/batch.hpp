// Many matches between two teams at once, for measuring team strength. Match i has its own
// generator seeded with (seed + i) mod 2^32, so the counts do not depend on the thread count.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "data/roster.hpp"
#include "mt19937.hpp"
#include "mt19937_lanes.hpp"
#include "rules.hpp"
#include "state.hpp"
#include "worker_pool.hpp"

namespace korvanne {

struct BatchCounts {
  std::uint64_t matches = 0;
  std::uint64_t visitor_wins = 0;
  std::uint64_t home_wins = 0;
  std::uint64_t draws = 0;
  PerSide<std::uint64_t> runs{};
  PerSide<std::uint64_t> hits{};
  PerSide<std::uint64_t> home_runs{};
  std::uint64_t uniform_draws = 0;  // uniform values drawn in all
  friend bool operator==(const BatchCounts&, const BatchCounts&) = default;
};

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

// A numerator's high part, its top 27 bits: numerator = high * 2^26 + low.
inline constexpr int kLowBits = 26;
constexpr std::uint32_t HighPart(std::uint64_t numerator) {
  return static_cast<std::uint32_t>(numerator >> kLowBits);
}

// A numerator's top 16 bits (of 53), 0xffff for 2^53 (no numerator).
constexpr std::uint16_t TopSixteen(std::uint64_t numerator) {
  return static_cast<std::uint16_t>(std::min<std::uint64_t>(numerator >> (53 - 16), 0xffff));
}

// What batch play reads of the two teams: per side and slot of the batting order (index
// side * 9 + slot), the hit and extra-base thresholds against the other side's pitcher as the
// numerators below which a draw is a hit, or an extra-base hit (see DrawThreshold). Read once
// per batch instead of out of the records at every plate appearance.
struct BatchLineup {
  std::array<std::uint64_t, 2 * kBattingOrder> hit{}, extra{};
  // Their high parts, as the vector play compares them, in a table of 32 entries (the rest 0),
  // and their top 16 bits, as the AVX-512 play compares them.
  std::array<std::uint32_t, 32> hit_high{}, extra_high{};
  alignas(64) std::array<std::uint16_t, 32> hit_top{}, extra_top{};
};
BatchLineup MakeBatchLineup(const PerSide<TeamRatings>& teams);
BatchLineup MakeBatchLineup(const PlayerTable& PlayerData, const PerSide<std::u32string>& TeamData);

// The numbers of one match, as Game with a fresh generator ends it.
struct MatchTally {
  PerSide<int> runs{}, hits{}, home_runs{};
  int uniform_draws = 0;  // uniform values drawn
  bool bottom9_skipped = false;
  bool walkoff = false;
};

// The matches seeded first .. first + n - 1 (n at most Mt19937Lanes::kLanes), by the same rules
// and the same draws as Game, counting only the numbers: tallies[l] is match first + l.
void PlayMatchGroup(const BatchLineup& lineup, Mt19937Lanes& lanes, std::uint32_t first, int n,
                    std::array<MatchTally, Mt19937Lanes::kLanes>& tallies);

// Whether PlayMatchGroup plays the 32 matches of a group in one AVX-512 vector of 16-bit lanes, a
// draw of each a step, straight from the generator's words, where the processor has AVX-512 and
// the generator's AVX2 code runs; otherwise eight matches to an AVX2 vector, or one match at a
// time. All give the same tallies.
bool WidestPlay();
// For tests: keep to the AVX2 play even where AVX-512 is there. Returns the previous choice.
bool UseWidestPlay(bool widest);

// One match seeded `seed`, as PlayMatchGroup plays it.
MatchTally PlayQuickMatch(const BatchLineup& lineup, std::uint32_t seed);

// One pairing of a league or of odds: TeamData holds two team lines that passed the match checks;
// its matches are seeded seed, seed + 1, ...
struct Fixture {
  PerSide<std::u32string> TeamData;
  std::uint32_t seed = 0;
};

// count matches of every fixture, on all threads of the pool at once, the counts per fixture.
// progress, when given, is raised by the matches played, so another thread can show how far the
// run is.
std::vector<BatchCounts> PlayFixtures(const PlayerTable& PlayerData,
                                      const std::vector<Fixture>& fixtures, std::uint64_t count,
                                      WorkerPool& pool,
                                      std::atomic<std::uint64_t>* progress = nullptr);

BatchCounts PlayMatches(const PlayerTable& PlayerData, const PerSide<std::u32string>& TeamData,
                        std::uint64_t count, std::uint32_t seed, unsigned threads,
                        std::atomic<std::uint64_t>* progress = nullptr);

}  // namespace korvanne
