#include "batch.hpp"

#include <algorithm>
#include <thread>
#include <vector>

#include "engine.hpp"
#include "pacer.hpp"
#include "random.hpp"

namespace korvanne {

namespace {

constexpr std::uint64_t kChunk = 64;  // matches handed to a thread at a time

void PlayShare(const PlayerTable& PlayerData, const PerSide<std::u32string>& TeamData,
               std::uint64_t count, std::uint32_t seed, std::atomic<std::uint64_t>& next,
               std::atomic<std::uint64_t>* progress, BatchCounts& result) {
  BatchCounts out;  // counted locally: the threads' results lie side by side in memory
  MatchState state;
  state.TeamData = TeamData;
  NoPacer pacer;
  MtRandom rnd(seed);
  // No view and no texts: nobody reads the play-by-play of a batch.
  Game game(PlayerData, state, nullptr, pacer, rnd, /*keep_texts=*/false);
  for (std::uint64_t first = next.fetch_add(kChunk); first < count;
       first = next.fetch_add(kChunk)) {
    const std::uint64_t last = std::min(count, first + kChunk);
    for (std::uint64_t i = first; i < last; ++i) {
      rnd.Reseed(static_cast<std::uint32_t>(seed + i));
      game.StartStep();
      while (game.NextStep() != StepEnd::Ended) {
      }
      const auto& s = state.TeamScore;
      ++(s[0] > s[1] ? out.visitor_wins : s[0] < s[1] ? out.home_wins : out.draws);
      for (int side = 0; side < 2; ++side) {
        out.runs[side] += static_cast<std::uint64_t>(state.TeamScore[side]);
        out.hits[side] += static_cast<std::uint64_t>(state.TeamHit[side]);
        out.home_runs[side] += static_cast<std::uint64_t>(game.HomeRuns(side));
      }
      out.draws_rnd += rnd.Draws();
    }
    out.matches += last - first;
    if (progress) progress->fetch_add(last - first, std::memory_order_relaxed);
  }
  result = out;
}

}  // namespace

BatchCounts PlayMatches(const PlayerTable& PlayerData, const PerSide<std::u32string>& TeamData,
                        std::uint64_t count, std::uint32_t seed, unsigned threads,
                        std::atomic<std::uint64_t>* progress) {
  threads = std::max(1u, threads);
  std::atomic<std::uint64_t> next{0};
  std::vector<BatchCounts> shares(threads);
  std::vector<std::thread> workers;
  for (unsigned t = 1; t < threads; ++t)
    workers.emplace_back(PlayShare, std::cref(PlayerData), std::cref(TeamData), count, seed,
                         std::ref(next), progress, std::ref(shares[t]));
  PlayShare(PlayerData, TeamData, count, seed, next, progress, shares[0]);
  for (auto& w : workers) w.join();

  BatchCounts total;
  for (const auto& s : shares) {
    total.matches += s.matches;
    total.visitor_wins += s.visitor_wins;
    total.home_wins += s.home_wins;
    total.draws += s.draws;
    for (int side = 0; side < 2; ++side) {
      total.runs[side] += s.runs[side];
      total.hits[side] += s.hits[side];
      total.home_runs[side] += s.home_runs[side];
    }
    total.draws_rnd += s.draws_rnd;
  }
  return total;
}

}  // namespace korvanne
