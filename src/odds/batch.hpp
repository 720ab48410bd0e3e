// Many matches between two teams at once, for measuring team strength. Match i has its own
// generator seeded with (seed + i) mod 2^32, so the counts do not depend on the thread count.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/roster.hpp"
#include "match/rules.hpp"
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

// One pairing of a league: its two teams (visitors, home) by their place among the league's.
struct Fixture {
  PerSide<std::size_t> teams{};
};

// What each thread of a pool keeps for batch play from one call to the next (its generators and
// its counts), so that a league's batches of fixtures do not take that memory anew every time.
class BatchThreads {
 public:
  explicit BatchThreads(const WorkerPool& pool);
  ~BatchThreads();
  BatchThreads(const BatchThreads&) = delete;
  BatchThreads& operator=(const BatchThreads&) = delete;
  struct Thread;
  Thread& Of(unsigned thread) { return *threads_[thread]; }

 private:
  std::vector<std::unique_ptr<Thread>> threads_;
};

// count matches of every fixture, on all threads of the pool at once, the counts per fixture.
// teams holds every team's ratings, read once from team lines that passed the match checks.
// The fixtures' matches are seeded one after another from seed on: match i of fixture k is
// seeded seed + k * count + i (mod 2^32). progress, when given, is raised by the matches
// played, so another thread can show how far the run is.
std::vector<BatchCounts> PlayFixtures(const std::vector<TeamRatings>& teams,
                                      const std::vector<Fixture>& fixtures, std::uint64_t count,
                                      std::uint32_t seed, WorkerPool& pool, BatchThreads& threads,
                                      std::atomic<std::uint64_t>* progress = nullptr);
// The same, each fixture's counts handed to `counted` once all its matches are played: on the
// pool's thread `thread` that played the last of them, once for each fixture, calls for
// different fixtures at the same time on different threads. Nothing grows with the fixtures.
using FixtureCounted =
    std::function<void(unsigned thread, std::uint64_t fixture, const BatchCounts& counts)>;
void PlayFixtures(const std::vector<TeamRatings>& teams, const std::vector<Fixture>& fixtures,
                  std::uint64_t count, std::uint32_t seed, WorkerPool& pool, BatchThreads& threads,
                  const FixtureCounted& counted, std::atomic<std::uint64_t>* progress = nullptr);

BatchCounts PlayMatches(const PlayerTable& PlayerData, const PerSide<std::u32string>& TeamData,
                        std::uint64_t count, std::uint32_t seed, unsigned threads,
                        std::atomic<std::uint64_t>* progress = nullptr);

}  // namespace korvanne
