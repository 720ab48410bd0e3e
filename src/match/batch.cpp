#include "batch.hpp"

#include <algorithm>
#include <bit>
#include <thread>
#include <vector>

#include "data/team_file.hpp"

namespace korvanne {

namespace {

constexpr std::uint64_t kChunk = 64;    // matches handed to a thread at a time
constexpr std::size_t kSideBySide = 8;  // generators seeded in one loop (kChunk is a multiple)

// After a hit of b bases from runners ru: the runners (bits 0-2) and the runs (bits 3 up). Bases
// 0 (an out) leave the runners.
constexpr std::array<std::array<int, 5>, 8> kAfterHit = [] {
  std::array<std::array<int, 5>, 8> after{};
  for (int ru = 0; ru < 8; ++ru) {
    after[ru][0] = ru;
    for (int b = 1; b <= 4; ++b) {
      const int moved = (ru << b) | (1 << (b - 1));
      after[ru][b] = (moved & 7) | (std::popcount(static_cast<unsigned>(moved >> 3)) << 3);
    }
  }
  return after;
}();
constexpr std::array<int, 7> kExtraBases = {2, 2, 2, 2, 3, 4, 4};  // by Int(Rnd * 7)

void Tally(const MatchTally& m, BatchCounts& out) {
  const auto& s = m.runs;
  ++(s[0] > s[1] ? out.visitor_wins : s[0] < s[1] ? out.home_wins : out.draws);
  for (std::size_t side = 0; side < 2; ++side) {
    out.runs[side] += static_cast<std::uint64_t>(m.runs[side]);
    out.hits[side] += static_cast<std::uint64_t>(m.hits[side]);
    out.home_runs[side] += static_cast<std::uint64_t>(m.home_runs[side]);
  }
  out.uniform_draws += static_cast<std::uint64_t>(m.uniform_draws);
}

void PlayShare(const BatchLineup& lineup, std::uint64_t count, std::uint32_t seed,
               std::atomic<std::uint64_t>& next, std::atomic<std::uint64_t>* progress,
               BatchCounts& result) {
  BatchCounts out;  // counted locally: the threads' results lie side by side in memory
  std::array<Mt19937, kSideBySide> gens;
  std::array<std::uint32_t, kSideBySide> seeds{};
  for (std::uint64_t first = next.fetch_add(kChunk); first < count;
       first = next.fetch_add(kChunk)) {
    const std::uint64_t last = std::min(count, first + kChunk);
    for (std::uint64_t i = first; i < last; i += kSideBySide) {
      for (std::size_t k = 0; k < kSideBySide; ++k)
        seeds[k] = static_cast<std::uint32_t>(seed + i + k);
      Mt19937::SeedSideBySide(gens, seeds);
      const std::uint64_t n = std::min<std::uint64_t>(kSideBySide, last - i);
      for (std::size_t k = 0; k < n; ++k) Tally(PlayQuickMatch(lineup, gens[k]), out);
    }
    out.matches += last - first;
    if (progress) progress->fetch_add(last - first, std::memory_order_relaxed);
  }
  result = out;
}

}  // namespace

std::uint64_t DrawThreshold(int value, int n) {
  constexpr std::uint64_t kNone = std::uint64_t{1} << 53;
  auto reaches = [&](std::uint64_t numerator) {
    return static_cast<int>(static_cast<double>(numerator) * kUniformScale * n) >= value;
  };
  // Int(Rnd * n) only grows with Rnd: search for the first numerator that reaches value.
  std::uint64_t low = 0, high = kNone;
  while (low < high) {
    const std::uint64_t mid = low + (high - low) / 2;
    if (reaches(mid))
      high = mid;
    else
      low = mid + 1;
  }
  return low;
}

BatchLineup MakeBatchLineup(const PlayerTable& PlayerData,
                            const PerSide<std::u32string>& TeamData) {
  BatchLineup lineup;
  for (std::size_t side = 0; side < 2; ++side) {
    const std::u32string_view pitcher =
        PlayerRecord(PlayerData, FindPlayer(PlayerData, GetSlotID(TeamData[1 - side], 9)));
    for (std::size_t j = 0; j < 9; ++j) {
      const std::u32string_view batter = PlayerRecord(
          PlayerData, FindPlayer(PlayerData, GetSlotID(TeamData[side], static_cast<int>(j))));
      lineup.hit[side][j] = DrawThreshold(PlayerRating(batter, 1) - PlayerRating(pitcher, 1), 100);
      lineup.extra[side][j] =
          DrawThreshold(PlayerRating(batter, 2) - PlayerRating(pitcher, 2), 100);
    }
  }
  return lineup;
}

// The rules of Game reduced to the numbers: the half-innings in order, the batting order carried
// over, the walk-off as soon as a hit puts the home side ahead in the bottom of the ninth, and
// the bottom of the ninth skipped when the home side leads after the top.
MatchTally PlayQuickMatch(const BatchLineup& lineup, Mt19937& mt) {
  UniformBlocks rnd(mt);
  MatchTally m;
  PerSide<int> order{};
  const auto finish = [&] {
    m.uniform_draws = static_cast<int>(rnd.Drawn());
    return m;
  };
  for (int half = 0; half < 18; ++half) {
    const auto side = static_cast<std::size_t>(half & 1);
    const std::array<std::uint64_t, 9>& hit = lineup.hit[side];
    const std::array<std::uint64_t, 9>& extra = lineup.extra[side];
    int outs = 0, runners = 0, slot = order[side];
    while (true) {
      const auto batter = static_cast<std::size_t>(slot);
      slot = slot == 8 ? 0 : slot + 1;
      // JudgeDaseki's draws, as many as it makes: one for an out, two for a single, three for
      // an extra-base hit. Out or hit is a branch; the kind of hit is worked out without one.
      if (rnd.Next() >= hit[batter]) {
        if (++outs == 3) break;
        continue;
      }
      const std::uint64_t* u = rnd.AheadTwo();
      const bool long_hit = u[0] < extra[batter];
      const auto kind = static_cast<std::size_t>(static_cast<double>(u[1]) * kUniformScale * 7);
      const int bases = long_hit ? kExtraBases[kind] : 1;
      rnd.Skip(long_hit ? 2 : 1);
      const int after =
          kAfterHit[static_cast<std::size_t>(runners)][static_cast<std::size_t>(bases)];
      runners = after & 7;
      m.runs[side] += after >> 3;
      ++m.hits[side];
      m.home_runs[side] += bases == 4;
      if (half == 17 && m.runs[0] < m.runs[1]) {
        m.walkoff = true;
        return finish();
      }
    }
    order[side] = slot;
    if (half == 16 && m.runs[0] < m.runs[1]) {
      m.bottom9_skipped = true;
      return finish();
    }
  }
  return finish();
}

BatchCounts PlayMatches(const PlayerTable& PlayerData, const PerSide<std::u32string>& TeamData,
                        std::uint64_t count, std::uint32_t seed, unsigned threads,
                        std::atomic<std::uint64_t>* progress) {
  threads = std::max(1u, threads);
  const BatchLineup lineup = MakeBatchLineup(PlayerData, TeamData);
  std::atomic<std::uint64_t> next{0};
  std::vector<BatchCounts> shares(threads);
  std::vector<std::thread> workers;
  for (unsigned t = 1; t < threads; ++t)
    workers.emplace_back(PlayShare, std::cref(lineup), count, seed, std::ref(next), progress,
                         std::ref(shares[t]));
  PlayShare(lineup, count, seed, next, progress, shares[0]);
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
    total.uniform_draws += s.uniform_draws;
  }
  return total;
}

}  // namespace korvanne
