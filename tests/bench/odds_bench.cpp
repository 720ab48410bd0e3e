// Matches per second of the batch simulation beside floors that only seed the same number of
// generators and draw the same number of uniform values, so that the engine's own cost is the
// gap: BM_Baseline with std::mt19937 through MtRandom, one generator at a time; BM_Floor, the
// project's own MT19937 (same streams), generators seeded side by side in groups of eight; and
// BM_LaneFloor, 32 generators seeded side by side in vectors (AVX2 where the processor has it),
// twisting only the words that the matches draw. BM_OddsAgainstFloor times batch play, the lane
// floor and the physical floor (the generators seeded as batch play seeds them, and the values'
// first outputs alone, which is what batch play reads of most values) in turn in one run, and
// reports both ratios.
#include <benchmark/benchmark.h>

#include "data/roster.hpp"
#include "match/mt19937.hpp"
#include "odds/batch_codes.hpp"
#include "odds/exact.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "match/random.hpp"
#include "odds/mt19937_lanes.hpp"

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
    // The floor of first outputs twists the first round's words only.
    if (draws / kMatches + 1 >= kFirstRoundValues) std::abort();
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

// The uniform values of the 32 matches of a group seeded from first (match i of kMatches), as
// many a match as batch play draws on average (the remainder spread over the first matches),
// drawn straight from the generators' words a vector of lanes at a time, each value as its two
// halves (first >> 5, second >> 6), the fastest known way, and summed. kFirstOutputs: only the
// first output of each value, its first word twisted alone as batch play twists it (FirstWordOf),
// and its top part summed: what batch play reads of the values at the least.
template <class Words, bool kFirstOutputs>
[[gnu::always_inline]] inline std::uint64_t GroupDraws(Mt19937Lanes& lanes, std::uint64_t i,
                                                       std::uint64_t draws) {
  constexpr int kLanes = Mt19937Lanes::kLanes;
  constexpr int kWidth = sizeof(Words) / sizeof(std::uint32_t);
  std::uint64_t sum = 0;
  for (int first = 0; first < kLanes; first += kWidth) {
    Words count{};
    for (int l = 0; l < kWidth; ++l)
      count[l] = static_cast<std::uint32_t>(draws / kMatches + (i + first + l < draws % kMatches));
    int most = 0;
    for (int l = 0; l < kWidth; ++l) most = std::max(most, static_cast<int>(count[l]));
    Words high_sum{}, low_sum{}, a, b;
    const FirstRoundRows rows = FirstRoundRowsOf(lanes, first);
    for (int d = 0; d < most; ++d) {
      const auto drawn = reinterpret_cast<Words>(static_cast<std::uint32_t>(d) < count);
      if constexpr (kFirstOutputs) {
        FirstWordOf(rows, d, a);
        Temper(a);
      } else {
        TwistedWord(lanes.Words() + first, 2 * d, a);
        TwistedWord(lanes.Words() + first, 2 * d + 1, b);
        low_sum += b >> 6 & drawn;
      }
      high_sum += a >> 5 & drawn;
    }
    for (int l = 0; l < kWidth; ++l) sum += high_sum[l] + low_sum[l];
  }
  return sum;
}

// The lane floor: kMatches matches' values, 32 generators at a time, each group seeded alone
// (Mt19937Lanes::Seed: four chains of eight lanes) and drawn whole.
template <class Words>
[[gnu::always_inline]] inline std::uint64_t LaneFloorBody(Mt19937Lanes& lanes,
                                                          std::uint64_t draws) {
  std::uint64_t sum = 0;
  for (std::uint64_t i = 0; i < kMatches; i += Mt19937Lanes::kLanes) {
    lanes.Seed(static_cast<std::uint32_t>(kSeed + i));
    sum += GroupDraws<Words, false>(lanes, i, draws);
  }
  return sum;
}

// The physical floor: what batch play cannot do without. Its groups seeded side by side as
// batch play seeds them (Mt19937Lanes::SeedSideBySide: eight chains, of sixteen lanes with
// AVX-512, of eight with AVX2), and the values' first outputs alone drawn; no play.
template <class Words>
[[gnu::always_inline]] inline std::uint64_t PhysicalFloorBody(
    std::array<Mt19937Lanes, Mt19937Lanes::kGroupsSideBySide>& groups, std::uint64_t draws,
    Mt19937Lanes::Vectors vectors) {
  constexpr std::uint64_t kBlock =
      std::uint64_t{Mt19937Lanes::kLanes} * Mt19937Lanes::kGroupsSideBySide;
  std::uint64_t sum = 0;
  for (std::uint64_t i = 0; i < kMatches; i += kBlock) {
    Mt19937Lanes::SeedSideBySide(groups.data(), static_cast<int>(groups.size()),
                                 static_cast<std::uint32_t>(kSeed + i), vectors);
    for (std::size_t g = 0; g < groups.size(); ++g)
      sum += GroupDraws<Words, true>(groups[g], i + g * Mt19937Lanes::kLanes, draws);
  }
  return sum;
}
using Groups = std::array<Mt19937Lanes, Mt19937Lanes::kGroupsSideBySide>;

// Both floors in the vectors that batch play uses: 16 lanes in AVX-512 where batch play runs
// it, else 8 lanes in AVX2 (built for AVX2 alone, as an AVX2 processor runs it) or in the
// baseline instruction set.
std::uint64_t LaneFloorBaseline(Mt19937Lanes& lanes, std::uint64_t draws) {
  return LaneFloorBody<LaneWords8>(lanes, draws);
}
std::uint64_t PhysicalFloorBaseline(Groups& groups, std::uint64_t draws) {
  return PhysicalFloorBody<LaneWords8>(groups, draws, Mt19937Lanes::Vectors::kBaseline);
}
#if defined(__x86_64__)
[[gnu::target("avx2")]] std::uint64_t LaneFloorAvx2(Mt19937Lanes& lanes, std::uint64_t draws) {
  return LaneFloorBody<LaneWords8>(lanes, draws);
}
[[gnu::target("avx2")]] std::uint64_t PhysicalFloorAvx2(Groups& groups, std::uint64_t draws) {
  return PhysicalFloorBody<LaneWords8>(groups, draws, Mt19937Lanes::Vectors::kAvx2);
}
[[gnu::target("avx512f,avx512bw,avx512vl,avx2")]] std::uint64_t LaneFloorAvx512(
    Mt19937Lanes& lanes, std::uint64_t draws) {
  return LaneFloorBody<LaneWords16>(lanes, draws);
}
[[gnu::target("avx512f,avx512bw,avx512vl,avx2")]] std::uint64_t PhysicalFloorAvx512(
    Groups& groups, std::uint64_t draws) {
  return PhysicalFloorBody<LaneWords16>(groups, draws, Mt19937Lanes::Vectors::kAvx512);
}
#endif

std::uint64_t LaneFloor(Mt19937Lanes& lanes, std::uint64_t draws) {
#if defined(__x86_64__)
  if (ChosenPlayCode() == PlayCode::kAvx512) return LaneFloorAvx512(lanes, draws);
  if (Mt19937Lanes::WideVectors()) return LaneFloorAvx2(lanes, draws);
#endif
  return LaneFloorBaseline(lanes, draws);
}

std::uint64_t PhysicalFloor(Groups& groups, std::uint64_t draws) {
#if defined(__x86_64__)
  if (ChosenPlayCode() == PlayCode::kAvx512) return PhysicalFloorAvx512(groups, draws);
  if (Mt19937Lanes::WideVectors()) return PhysicalFloorAvx2(groups, draws);
#endif
  return PhysicalFloorBaseline(groups, draws);
}

const char* CodeLabel() {
  switch (ChosenPlayCode()) {
    case PlayCode::kAvx512:
      return "avx-512";
    case PlayCode::kAvx2:
      return "avx2";
    case PlayCode::kLanes:
      break;
  }
  return Mt19937Lanes::WideVectors() ? "one match at a time, avx2 generators"
                                     : "one match at a time, baseline vectors";
}

void BM_LaneFloor(benchmark::State& state) {
  const std::uint64_t draws = Teams().draws;
  Mt19937Lanes lanes;
  for (auto _ : state) benchmark::DoNotOptimize(LaneFloor(lanes, draws));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kMatches));
  state.SetLabel(CodeLabel());
}
BENCHMARK(BM_LaneFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->ThreadRange(1, 8);

// Batch play on one thread, the lane floor and the physical floor, timed in turn within each
// iteration so that all meet the same load; ratio is the least time of batch play over the least
// time of the lane floor, ratio_to_physical_floor over that of the physical floor.
// Argument 1: the code the processor chooses (AVX-512 play where it has it, AVX2 generators);
// 2: AVX2 play even where AVX-512 is there, as on most players' processors; 0: the code for
// processors without AVX2.
void BM_OddsAgainstFloor(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const Fixture& f = Teams();
  const bool wide = Mt19937Lanes::UseWideVectors(state.range(0) != 0);
  const PlayCode chosen = UsePlayCode(state.range(0) == 1   ? PlayCode::kAvx512
                                      : state.range(0) == 2 ? PlayCode::kAvx2
                                                            : PlayCode::kLanes);
  Mt19937Lanes lanes;
  Groups groups;
  double odds = 1e300, floor = 1e300, physical = 1e300;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(PlayMatches(f.PlayerData, f.TeamData, kMatches, kSeed, 1));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(LaneFloor(lanes, f.draws));
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(PhysicalFloor(groups, f.draws));
    const auto t3 = Clock::now();
    odds = std::min(odds, std::chrono::duration<double>(t1 - t0).count());
    floor = std::min(floor, std::chrono::duration<double>(t2 - t1).count());
    physical = std::min(physical, std::chrono::duration<double>(t3 - t2).count());
  }
  state.counters["odds_ms"] = odds * 1e3;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["ratio"] = odds / floor;
  state.counters["physical_floor_ms"] = physical * 1e3;
  state.counters["ratio_to_physical_floor"] = odds / physical;
  state.SetLabel(CodeLabel());
  Mt19937Lanes::UseWideVectors(wide);
  UsePlayCode(chosen);
}
BENCHMARK(BM_OddsAgainstFloor)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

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
  HalfInningStates states;  // one for the run, as each thread of a league keeps
  for (auto _ : state) benchmark::DoNotOptimize(ComputeExactOdds(teams, states));
}
BENCHMARK(BM_Exact)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvanne

BENCHMARK_MAIN();
