// Batch play's driver: it chooses the code that plays (batch_codes.hpp) from the processor, hands
// it the groups of matches, and counts their tallies.
#include "batch.hpp"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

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

// The group, seeded already, its n matches counted into out, as PlayMatchGroup and Add of each
// tally: the AVX-512 code counts them in its vectors.
void CountSeededGroup(const BatchLineup& lineup, Mt19937Lanes& lanes, int n, PlayCode code,
                      BatchCounts& out) {
  if (code == PlayCode::kAvx512) {
    if (PlayAndCountAvx512(lineup, lanes, n, out)) return;
    code = PlayCode::kLanes;  // a match past the bound: played again by the plain code
  }
  std::array<MatchTally, kLanes> tallies;
  PlaySeededGroup(lineup, lanes, n, code, tallies);
  for (int l = 0; l < n; ++l) Add(tallies[static_cast<std::size_t>(l)], out);
}

// A group, seeded already, whose lanes play the matches of different fixtures: lane l between
// teams[l], its tally into tallies[l]. The plain code plays each lane by its fixture's lineup.
template <class LineupOf>
void PlaySeededMixedGroup(const LaneTeams& teams, const LineupOf& lineup_of, Mt19937Lanes& lanes,
                          int n, PlayCode code, std::array<MatchTally, kLanes>& tallies) {
  if (code == PlayCode::kAvx512 && PlayAndTallyMixedAvx512(teams, lanes, tallies.data())) return;
  for (int l = 0; l < n; ++l)
    tallies[static_cast<std::size_t>(l)] = PlayLane(lineup_of(l), lanes, l);
}

Mt19937Lanes::Vectors SeedingOf(PlayCode code) {
  switch (code) {
    case PlayCode::kAvx512:
      return Mt19937Lanes::Vectors::kAvx512;
    case PlayCode::kAvx2:
      return Mt19937Lanes::Vectors::kAvx2;
    case PlayCode::kLanes:
      break;
  }
  return Mt19937Lanes::WideVectors() ? Mt19937Lanes::Vectors::kAvx2
                                     : Mt19937Lanes::Vectors::kBaseline;
}

// The lineups a thread has built, by fixture: a fixture's groups mostly follow one another, and
// a group of many fixtures needs one for each.
class LineupsOf {
 public:
  LineupsOf(const std::vector<TeamRatings>& teams, const std::vector<Fixture>& fixtures)
      : teams_(teams), fixtures_(fixtures) {}
  const BatchLineup& Of(std::uint64_t fixture) {
    Slot& slot = slots_[fixture % slots_.size()];
    if (slot.fixture != fixture) {
      const Fixture& f = fixtures_[fixture];
      FillBatchLineup(teams_[f.teams[0]], teams_[f.teams[1]], slot.lineup);
      slot.fixture = fixture;
    }
    return slot.lineup;
  }

 private:
  struct Slot {
    std::uint64_t fixture = ~std::uint64_t{0};
    BatchLineup lineup;
  };
  const std::vector<TeamRatings>& teams_;
  const std::vector<Fixture>& fixtures_;
  std::array<Slot, 2 * kLanes> slots_;  // more than a group's fixtures, so that none is lost
};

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

std::uint64_t HitDrawThreshold(int value) {
  constexpr std::uint64_t kNone = std::uint64_t{1} << 53;
  const auto reaches = [value](std::uint64_t numerator) {
    return static_cast<int>(static_cast<double>(numerator) * kUniformScale * kHitDraw) >= value;
  };
  if (value <= 0) return 0;
  std::uint64_t at =
      std::min(kNone, (static_cast<std::uint64_t>(value) * kNone + kHitDraw - 1) / kHitDraw);
  while (at > 0 && reaches(at - 1)) --at;
  while (at < kNone && !reaches(at)) ++at;
  return at;
}

BatchLineup MakeBatchLineup(const PerSide<TeamRatings>& teams) {
  BatchLineup lineup;
  FillBatchLineup(teams[0], teams[1], lineup);
  return lineup;
}

const std::array<ChanceThreshold, kHitDraw + 1>& ChanceThresholds() {
  // 0 at or below 0, none from kHitDraw on (ChanceOf gives the same).
  static const std::array<ChanceThreshold, kHitDraw + 1> kThresholds = [] {
    std::array<ChanceThreshold, kHitDraw + 1> at{};
    for (int v = 0; v <= kHitDraw; ++v) {
      const std::uint64_t whole = HitDrawThreshold(v);
      at[static_cast<std::size_t>(v)] = {whole, TopSixteen(whole)};
    }
    return at;
  }();
  return kThresholds;
}

void FillBatchLineup(const TeamRatings& visitors, const TeamRatings& home, BatchLineup& lineup) {
  // Every threshold a batter may have against a pitcher, and its top bits, worked out once.
  const auto& kThresholds = ChanceThresholds();
  const std::array<const TeamRatings*, 2> teams = {&visitors, &home};
  for (std::size_t side = 0; side < 2; ++side) {
    const Ratings pitcher = (*teams[1 - side])[kPitcherSlot];
    for (std::size_t j = 0; j < kBattingOrder; ++j) {
      const Thresholds t = ThresholdsOf((*teams[side])[j], pitcher);
      const int hit = ChanceOf(t.hit), extra = ChanceOf(t.extra);
      const ChanceThreshold& h = kThresholds[static_cast<std::size_t>(hit)];
      const ChanceThreshold& e = kThresholds[static_cast<std::size_t>(extra)];
      const std::size_t b = side * kBattingOrder + j;
      lineup.hit[b] = h.whole;
      lineup.extra[b] = e.whole;
      lineup.hit_top[b] = h.top;
      lineup.extra_top[b] = e.top;
      lineup.hit_chance[b] = static_cast<std::uint8_t>(hit);
      lineup.extra_chance[b] = static_cast<std::uint8_t>(extra);
    }
  }
}

BatchLineup MakeBatchLineup(const PlayerTable& PlayerData,
                            const PerSide<std::u32string>& TeamData) {
  // Side by side, not as one braced list: g++ 12 at -O3 built the list's two results wrongly
  // into the lineup inlined here (every threshold read as 0 or 100).
  PerSide<TeamRatings> teams;
  for (std::size_t side = 0; side < 2; ++side)
    teams[side] = ReadTeamRatings(PlayerData, TeamData[side]);
  return MakeBatchLineup(teams);
}

void PlayMatchGroup(const BatchLineup& lineup, Mt19937Lanes& lanes, std::uint32_t first, int n,
                    std::array<MatchTally, kLanes>& tallies) {
  lanes.Seed(first);
  PlaySeededGroup(lineup, lanes, n, Chosen(), tallies);
}

struct BatchThreads::Thread {
  std::array<Mt19937Lanes, Mt19937Lanes::kGroupsSideBySide> lanes;
  std::vector<BatchCounts> counts;
};

BatchThreads::BatchThreads(const WorkerPool& pool) {
  for (unsigned t = 0; t < pool.Size(); ++t) threads_.push_back(std::make_unique<Thread>());
}
BatchThreads::~BatchThreads() = default;

std::vector<BatchCounts> PlayFixtures(const std::vector<TeamRatings>& teams,
                                      const std::vector<Fixture>& fixtures, std::uint64_t count,
                                      std::uint32_t seed, WorkerPool& pool, BatchThreads& threads,
                                      std::atomic<std::uint64_t>* progress) {
  std::vector<BatchCounts> totals(fixtures.size());
  PlayFixtures(
      teams, fixtures, count, seed, pool, threads,
      [&totals](unsigned, std::uint64_t fixture, const BatchCounts& counts) {
        totals[fixture] = counts;
      },
      progress);
  return totals;
}

void PlayFixtures(const std::vector<TeamRatings>& teams, const std::vector<Fixture>& fixtures,
                  std::uint64_t count, std::uint32_t seed, WorkerPool& pool, BatchThreads& threads,
                  const FixtureCounted& counted, std::atomic<std::uint64_t>* progress) {
  // The matches of all the fixtures lie end to end in the order of their seeds, and go out a
  // span of blocks of groups at a time, each block seeded side by side: a group whose lanes all
  // play one fixture plays by that fixture's lineup, and one that spans fixtures (all of them,
  // at a few matches a fixture) by a lineup per lane. No thread waits for the others at the end
  // of a fixture. A span's counts are its own but for the fixtures it shares with the spans
  // before and after it: those are added up under a lock until their last match is in, the
  // rest handed on straight.
  constexpr std::uint64_t kBlock = std::uint64_t{kLanes} * Mt19937Lanes::kGroupsSideBySide;
  constexpr std::uint64_t kSpan = 16 * kBlock;
  const std::uint64_t all = count * fixtures.size(), spans = (all + kSpan - 1) / kSpan;
  const PlayCode code = Chosen();
  std::mutex shared;
  std::unordered_map<std::uint64_t, BatchCounts> pending;  // shared fixtures, under the lock
  std::atomic<std::uint64_t> next{0};
  pool.RunOnAll([&](unsigned t) {
    BatchThreads::Thread& mine = threads.Of(t);
    auto& lanes = mine.lanes;
    LineupsOf lineups(teams, fixtures);
    LaneTeams lane_teams{};
    std::array<std::uint64_t, kLanes> fixture_of{};
    std::array<MatchTally, kLanes> tallies;
    for (std::uint64_t sp = next.fetch_add(1); sp < spans; sp = next.fetch_add(1)) {
      const std::uint64_t span_start = sp * kSpan, span_end = std::min(all, span_start + kSpan);
      const std::uint64_t lowest = span_start / count, highest = (span_end - 1) / count;
      std::vector<BatchCounts>& out = mine.counts;  // fixture lowest + i at i
      out.assign(highest - lowest + 1, BatchCounts{});
      for (std::uint64_t start = span_start; start < span_end; start += kBlock) {
        const std::uint64_t in_block = std::min(kBlock, span_end - start);
        const int groups = static_cast<int>((in_block + kLanes - 1) / kLanes);
        Mt19937Lanes::SeedSideBySide(lanes.data(), groups, static_cast<std::uint32_t>(seed + start),
                                     SeedingOf(code));
        for (int g = 0; g < groups; ++g) {
          const std::uint64_t first = start + static_cast<std::uint64_t>(g) * kLanes;
          const int n = static_cast<int>(std::min<std::uint64_t>(kLanes, span_end - first));
          Mt19937Lanes& group = lanes[static_cast<std::size_t>(g)];
          const std::uint64_t f = first / count,
                              last = (first + static_cast<std::uint64_t>(n) - 1) / count;
          if (f == last) {
            CountSeededGroup(lineups.Of(f), group, n, code, out[f - lowest]);
            continue;
          }
          // Lane l plays match first + l: fixture[l] its fixture. Lanes past n play the last
          // match's fixture, unread.
          std::uint64_t at = f, played = first % count;
          for (int l = 0; l < kLanes; ++l) {
            const auto k = static_cast<std::size_t>(l);
            fixture_of[k] = at;
            const Fixture& fixture = fixtures[at];
            lane_teams[k] = {&teams[fixture.teams[0]], &teams[fixture.teams[1]]};
            if (++played == count && at < last) {
              played = 0;
              ++at;
            }
          }
          PlaySeededMixedGroup(
              lane_teams,
              [&](int l) -> const BatchLineup& {
                return lineups.Of(fixture_of[static_cast<std::size_t>(l)]);
              },
              group, n, code, tallies);
          for (int l = 0; l < n; ++l)
            Add(tallies[static_cast<std::size_t>(l)],
                out[fixture_of[static_cast<std::size_t>(l)] - lowest]);
        }
      }
      // The first and last fixtures may have matches in the spans on either side.
      const bool shares_first = lowest * count < span_start;
      const bool shares_last = (highest + 1) * count > span_end;
      for (std::uint64_t f = lowest; f <= highest; ++f) {
        const bool shared_fixture = (f == lowest && shares_first) || (f == highest && shares_last);
        if (!shared_fixture) counted(t, f, out[f - lowest]);
      }
      for (std::uint64_t f = lowest; f <= highest;
           f += std::max<std::uint64_t>(1, highest - lowest)) {
        const bool shared_fixture = (f == lowest && shares_first) || (f == highest && shares_last);
        if (!shared_fixture) continue;
        BatchCounts whole;
        {
          const std::lock_guard<std::mutex> lock(shared);
          BatchCounts& so_far = pending[f];
          Add(out[f - lowest], so_far);
          if (so_far.matches < count) continue;
          whole = so_far;
          pending.erase(f);
        }
        counted(t, f, whole);
      }
      if (progress) progress->fetch_add(span_end - span_start, std::memory_order_relaxed);
    }
  });
}

BatchCounts PlayMatches(const PlayerTable& PlayerData, const PerSide<std::u32string>& TeamData,
                        std::uint64_t count, std::uint32_t seed, unsigned threads,
                        std::atomic<std::uint64_t>* progress) {
  WorkerPool pool(threads);
  std::vector<TeamRatings> teams(2);
  for (std::size_t side = 0; side < 2; ++side)
    teams[side] = ReadTeamRatings(PlayerData, TeamData[side]);
  BatchThreads kept(pool);
  return PlayFixtures(teams, {Fixture{{0, 1}}}, count, seed, pool, kept, progress).front();
}

}  // namespace korvanne
