// Many matches between two teams at once, for measuring team strength. Match i has its own
// generator seeded with (seed + i) mod 2^32, so the counts do not depend on the thread count.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "data/roster.hpp"
#include "match/state.hpp"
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
