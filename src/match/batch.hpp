// Many matches between two teams at once, for measuring team strength. Match i has its own
// generator seeded with (seed + i) mod 2^32, so the counts do not depend on the thread count.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "data/roster.hpp"
#include "mt19937.hpp"
#include "state.hpp"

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
std::uint64_t DrawThreshold(int value, int n);

// What batch play reads of the two teams: per side and slot of the batting order, the hit
// threshold H = B1 - P1 and the extra-base threshold E = B2 - P2 against the other side's
// pitcher, as the numerators below which a draw is a hit (see DrawThreshold). Read once per
// batch instead of out of the records at every plate appearance.
struct BatchLineup {
  PerSide<std::array<std::uint64_t, 9>> hit{}, extra{};
};
BatchLineup MakeBatchLineup(const PlayerTable& PlayerData, const PerSide<std::u32string>& TeamData);

// The numbers of one match, as Game with a fresh generator ends it.
struct MatchTally {
  PerSide<int> runs{}, hits{}, home_runs{};
  int uniform_draws = 0;  // uniform values drawn
  bool bottom9_skipped = false;
  bool walkoff = false;
};

// One whole match by the same rules and the same draws as Game, counting only the numbers.
MatchTally PlayQuickMatch(const BatchLineup& lineup, Mt19937& gen);

// TeamData holds two team lines that passed the match checks. progress, when given, is raised by
// one for every match played, so another thread can show how far the run is.
BatchCounts PlayMatches(const PlayerTable& PlayerData, const PerSide<std::u32string>& TeamData,
                        std::uint64_t count, std::uint32_t seed, unsigned threads,
                        std::atomic<std::uint64_t>* progress = nullptr);

}  // namespace korvanne
