// Many matches between two teams at once, for measuring team strength. Match i has its own
// generator seeded with (seed + i) mod 2^32, so the counts do not depend on the thread count.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "data/roster.hpp"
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
  std::uint64_t draws_rnd = 0;  // uniform values drawn in all
  friend bool operator==(const BatchCounts&, const BatchCounts&) = default;
};

// TeamData holds two team lines that passed the match checks. progress, when given, is raised by
// one for every match played, so another thread can show how far the run is.
BatchCounts PlayMatches(const PlayerTable& PlayerData, const PerSide<std::u32string>& TeamData,
                        std::uint64_t count, std::uint32_t seed, unsigned threads,
                        std::atomic<std::uint64_t>* progress = nullptr);

}  // namespace korvanne
