// Matches per second of the batch simulation beside two baselines that only seed the same number
// of generators and draw the same number of uniform values, so that the engine's own cost is the
// gap: BM_Baseline with std::mt19937 through MtRandom, one generator at a time, and BM_Floor, the
// fastest way to draw those values: the project's own MT19937 (same streams), generators seeded
// side by side in groups of eight.
#include <benchmark/benchmark.h>

#include "data/roster.hpp"
#include "match/batch.hpp"
#include "match/exact.hpp"
#include "match/mt19937.hpp"

#include <array>
#include <vector>
#include "match/random.hpp"

namespace korvanne {
namespace {

constexpr std::uint64_t kMatches = 32768;
constexpr std::uint32_t kSeed = 20261220;

struct Fixture {
  PlayerTable PlayerData;
  PerSide<std::u32string> TeamData{U"0098000500770021004900450094009700910082青空クラブ/Ao",
                                   U"0076007900610060007200570066010000650053紅ツバメ/Krn"};
  std::uint64_t draws = 0;  // uniform values that kMatches matches draw
  Fixture() {
    LoadPlayerData(PlayerData);
    draws = PlayMatches(PlayerData, TeamData, kMatches, kSeed, 1).uniform_draws;
  }
};

const Fixture& Teams() {
  static const Fixture fixture;
  return fixture;
}

void BM_Baseline(benchmark::State& state) {
  const std::uint64_t draws = Teams().draws;
  MtRandom rnd(kSeed);
  for (auto _ : state) {
    double sum = 0;
    for (std::uint64_t i = 0; i < kMatches; ++i) {
      rnd.Reseed(static_cast<std::uint32_t>(kSeed + i));
      const std::uint64_t n = draws / kMatches + (i < draws % kMatches);
      for (std::uint64_t k = 0; k < n; ++k) sum += rnd.Rnd();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kMatches));
  state.counters["draws_per_match"] =
      benchmark::Counter(static_cast<double>(draws) / kMatches, benchmark::Counter::kAvgThreads);
}
BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime()->ThreadRange(1, 8);

void BM_Floor(benchmark::State& state) {
  constexpr std::size_t kGroup = 8;
  const std::uint64_t draws = Teams().draws;
  std::array<Mt19937, kGroup> gens;
  std::array<std::uint32_t, kGroup> seeds{};
  std::vector<std::uint32_t> raw(2 * (draws / kMatches + 1));
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (std::uint64_t i = 0; i < kMatches; i += kGroup) {
      for (std::size_t k = 0; k < kGroup; ++k) seeds[k] = static_cast<std::uint32_t>(kSeed + i + k);
      Mt19937::SeedSideBySide(gens, seeds);
      for (std::size_t k = 0; k < kGroup; ++k) {
        const std::uint64_t n = draws / kMatches + (i + k < draws % kMatches);
        gens[k].Fill(raw.data(), static_cast<int>(2 * n));
        for (std::uint64_t d = 0; d < n; ++d) sum += NumeratorOf(raw[2 * d], raw[2 * d + 1]);
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kMatches));
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->UseRealTime()->ThreadRange(1, 8);

void BM_Odds(benchmark::State& state) {
  const Fixture& f = Teams();
  const auto threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(PlayMatches(f.PlayerData, f.TeamData, kMatches, kSeed, threads));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kMatches));
}
BENCHMARK(BM_Odds)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The exact odds of one pairing, on one core: the sample teams, and the hardest hitters of the
// roster against each other (the longest run distributions).
void BM_Exact(benchmark::State& state) {
  const Fixture& f = Teams();
  PerSide<std::u32string> lines = f.TeamData;
  if (state.range(0) == 1) {
    lines = {U"0005001200770098002100490045009700910032強/S",
             U"0005001200770098002100490045009700910032強/S"};
  }
  const PerSide<TeamRatings> teams = {ReadTeamRatings(f.PlayerData, lines[0]),
                                      ReadTeamRatings(f.PlayerData, lines[1])};
  for (auto _ : state) benchmark::DoNotOptimize(ComputeExactOdds(teams));
}
BENCHMARK(BM_Exact)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvanne

BENCHMARK_MAIN();
