// Batch play's driver: it chooses the code that plays (batch_codes.hpp) from the processor, hands
// it the groups of matches, and counts their tallies.
#include "batch.hpp"

#include <algorithm>
#include <atomic>

#include "batch_codes.hpp"

namespace korvanne {

namespace {

constexpr int kLanes = Mt19937Lanes::kLanes;

bool ProcessorHas(PlayCode code) {
#if defined(__x86_64__)
  __builtin_cpu_init();
  switch (code) {
    case PlayCode::kLanes:
      return true;
    case PlayCode::kAvx2:
      return __builtin_cpu_supports("avx2");
    case PlayCode::kAvx512:
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
             __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx2");
  }
  return false;
#else
  return code == PlayCode::kLanes;
#endif
}

// `code`, or the widest below it that the processor runs.
PlayCode Runnable(PlayCode code) {
  while (code != PlayCode::kLanes && !ProcessorHas(code))
    code = static_cast<PlayCode>(static_cast<int>(code) - 1);
  return code;
}

std::atomic<PlayCode>& Choice() {
  static std::atomic<PlayCode> code{Runnable(PlayCode::kAvx512)};
  return code;
}

PlayCode Chosen() {
  return Choice().load(std::memory_order_relaxed);
}

// The group of n matches, seeded already, as PlayMatchGroup, by `code`.
void PlaySeededGroup(const BatchLineup& lineup, Mt19937Lanes& lanes, int n, PlayCode code,
                     std::array<MatchTally, kLanes>& tallies) {
  // Lanes past n are played too and left unread: every lane is seeded.
  bool played = false;
  if (code == PlayCode::kAvx512)
    played = PlayAndTallyAvx512(lineup, lanes, tallies.data());
  else if (code == PlayCode::kAvx2)
    played = PlayAndTallyAvx2(lineup, lanes, tallies.data());
  if (played) return;
  // The plain code, or after a match past the vector plays' bound the group again, one match at
  // a time, from the words as seeded (the vector plays twist into rows
  // of their own).
  for (int l = 0; l < n; ++l) tallies[static_cast<std::size_t>(l)] = PlayLane(lineup, lanes, l);
}

// The group seeded first, its n matches counted into out, as PlayMatchGroup and Add of each
// tally: the AVX-512 code counts them in its vectors.
void CountMatchGroup(const BatchLineup& lineup, Mt19937Lanes& lanes, std::uint32_t first, int n,
                     BatchCounts& out) {
  lanes.Seed(first);
  PlayCode code = Chosen();
  if (code == PlayCode::kAvx512) {
    if (PlayAndCountAvx512(lineup, lanes, n, out)) return;
    code = PlayCode::kLanes;  // a match past the bound: played again by the plain code
  }
  std::array<MatchTally, kLanes> tallies;
  PlaySeededGroup(lineup, lanes, n, code, tallies);
  for (int l = 0; l < n; ++l) Add(tallies[static_cast<std::size_t>(l)], out);
}

void Add(const BatchCounts& s, BatchCounts& total) {
  total.matches += s.matches;
  total.visitor_wins += s.visitor_wins;
  total.home_wins += s.home_wins;
  total.draws += s.draws;
  for (std::size_t side = 0; side < 2; ++side) {
    total.runs[side] += s.runs[side];
    total.hits[side] += s.hits[side];
    total.home_runs[side] += s.home_runs[side];
  }
  total.uniform_draws += s.uniform_draws;
}

}  // namespace

PlayCode ChosenPlayCode() {
  return Choice().load();
}

PlayCode UsePlayCode(PlayCode code) {
  return Choice().exchange(Runnable(code));
}

void Add(const MatchTally& m, BatchCounts& out) {
  const auto& s = m.runs;
  const Verdict verdict = VerdictOf(s[0], s[1]);
  ++(verdict == kVisitorsWin ? out.visitor_wins : verdict == kHomeWins ? out.home_wins : out.draws);
  for (std::size_t side = 0; side < 2; ++side) {
    out.runs[side] += static_cast<std::uint64_t>(m.runs[side]);
    out.hits[side] += static_cast<std::uint64_t>(m.hits[side]);
    out.home_runs[side] += static_cast<std::uint64_t>(m.home_runs[side]);
  }
  out.uniform_draws += static_cast<std::uint64_t>(m.uniform_draws);
  ++out.matches;
}

BatchLineup MakeBatchLineup(const PerSide<TeamRatings>& teams) {
  BatchLineup lineup;
  for (std::size_t side = 0; side < 2; ++side) {
    const Ratings pitcher = teams[1 - side][kPitcherSlot];
    for (std::size_t j = 0; j < kBattingOrder; ++j) {
      const Thresholds t = ThresholdsOf(teams[side][j], pitcher);
      const std::size_t b = side * kBattingOrder + j;
      lineup.hit[b] = DrawThreshold(t.hit, kHitDraw);
      lineup.extra[b] = DrawThreshold(t.extra, kHitDraw);
      lineup.hit_top[b] = TopSixteen(lineup.hit[b]);
      lineup.hit_chance[b] = static_cast<std::uint8_t>(ChanceOf(t.hit));
      lineup.extra_chance[b] = static_cast<std::uint8_t>(ChanceOf(t.extra));
      lineup.extra_top[b] = TopSixteen(lineup.extra[b]);
    }
  }
  return lineup;
}

BatchLineup MakeBatchLineup(const PlayerTable& PlayerData,
                            const PerSide<std::u32string>& TeamData) {
  return MakeBatchLineup(
      {ReadTeamRatings(PlayerData, TeamData[0]), ReadTeamRatings(PlayerData, TeamData[1])});
}

void PlayMatchGroup(const BatchLineup& lineup, Mt19937Lanes& lanes, std::uint32_t first, int n,
                    std::array<MatchTally, kLanes>& tallies) {
  lanes.Seed(first);
  PlaySeededGroup(lineup, lanes, n, Chosen(), tallies);
}

std::vector<BatchCounts> PlayFixtures(const PlayerTable& PlayerData,
                                      const std::vector<Fixture>& fixtures, std::uint64_t count,
                                      WorkerPool& pool, std::atomic<std::uint64_t>* progress) {
  // Read on all threads: a league at one match a fixture spends as long on this as on playing.
  std::vector<BatchLineup> lineups(fixtures.size());
  std::atomic<std::size_t> next_lineup{0};
  pool.RunOnAll([&](unsigned) {
    for (std::size_t f = next_lineup++; f < fixtures.size(); f = next_lineup++)
      lineups[f] = MakeBatchLineup(PlayerData, fixtures[f].TeamData);
  });
  // The work is handed out a group of kLanes matches of one fixture at a time, over all the
  // fixtures at once, so that no thread waits for the others at the end of each fixture.
  const std::uint64_t groups = (count + kLanes - 1) / kLanes;
  const std::uint64_t all = groups * fixtures.size();
  std::atomic<std::uint64_t> next{0};
  std::vector<std::vector<BatchCounts>> shares(pool.Size(),
                                               std::vector<BatchCounts>(fixtures.size()));
  pool.RunOnAll([&](unsigned t) {
    std::vector<BatchCounts> out(fixtures.size());  // counted locally, away from the others'
    Mt19937Lanes lanes;
    for (std::uint64_t g = next.fetch_add(1); g < all; g = next.fetch_add(1)) {
      const std::uint64_t f = g / groups, first = g % groups * kLanes;
      const int n = static_cast<int>(std::min<std::uint64_t>(kLanes, count - first));
      CountMatchGroup(lineups[f], lanes, static_cast<std::uint32_t>(fixtures[f].seed + first), n,
                      out[f]);
      if (progress) progress->fetch_add(static_cast<std::uint64_t>(n), std::memory_order_relaxed);
    }
    shares[t] = std::move(out);
  });
  std::vector<BatchCounts> totals(fixtures.size());
  for (const auto& share : shares)
    for (std::size_t f = 0; f < fixtures.size(); ++f) Add(share[f], totals[f]);
  return totals;
}

BatchCounts PlayMatches(const PlayerTable& PlayerData, const PerSide<std::u32string>& TeamData,
                        std::uint64_t count, std::uint32_t seed, unsigned threads,
                        std::atomic<std::uint64_t>* progress) {
  WorkerPool pool(threads);
  return PlayFixtures(PlayerData, {Fixture{TeamData, seed}}, count, pool, progress).front();
}

}  // namespace korvanne
