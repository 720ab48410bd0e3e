// The pennant race's speed on one core: an NPB-sized season (two leagues of 6, 25 matches a pair
// within a league and 3 across, 143 a team, 858 in all) with made-up outcomes, and ComputeRace
// (自力優勝 of every team, the magic and the day of 優勝 in both leagues) after each of its days.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "season/pennant_race.hpp"
#include "season/schedule.hpp"

namespace korvanne {
namespace {

// The two leagues' own schedules side by side, the 交流戦 in a block of days in the middle;
// every match won by either side, one in twenty drawn.
Season NpbSized(std::uint32_t seed) {
  Season season;
  season.settings.seed = seed;
  season.settings.league_names = {U"東", U"西"};
  for (int t = 0; t < 12; ++t) season.teams.push_back({U"", U"", U"", U"", t / 6});
  struct Dated {
    int day, visitors, home;
    MatchStage stage;
  };
  std::vector<Dated> dated;
  const std::vector<ScheduledMatch> own = MakeSchedule(6, 25, seed);
  const int league_days = own.back().day, interleague_days = 18;
  for (int league = 0; league < 2; ++league)
    for (const ScheduledMatch& m : own) {
      const int day = m.day <= league_days / 2 ? m.day : m.day + interleague_days;
      dated.push_back({day, m.visitors + 6 * league, m.home + 6 * league, MatchStage::Regular});
    }
  for (int round = 0; round < interleague_days; ++round)
    for (int east = 0; east < 6; ++east) {
      const int west = 6 + (east + round) % 6;
      const bool east_home = round / 6 % 2 == 0;
      dated.push_back({league_days / 2 + 1 + round, east_home ? west : east,
                       east_home ? east : west, MatchStage::Interleague});
    }
  std::stable_sort(dated.begin(), dated.end(),
                   [](const Dated& a, const Dated& b) { return a.day < b.day; });
  std::mt19937 random(seed);
  for (const Dated& d : dated) {
    const int number = static_cast<int>(season.schedule.size()) + 1;
    season.schedule.push_back({number, d.day, d.visitors, d.home, 0, d.stage});
    MatchOutcome outcome;
    outcome.number = number;
    const int roll = static_cast<int>(random() % 20);
    outcome.runs = {static_cast<std::int16_t>(roll == 0 ? 1 : roll % 2),
                    static_cast<std::int16_t>(roll == 0 ? 1 : 1 - roll % 2)};
    season.played.emplace_back(outcome);
  }
  return season;
}

// The season after the matches of the days up to day.
Season AfterDay(Season season, int day) {
  for (std::size_t i = 0; i < season.schedule.size(); ++i)
    if (season.schedule[i].day > day) season.played[i].reset();
  return season;
}

// One iteration: ComputeRace after every day of the season; "per_day" is the time of one.
void RaceEveryDay(benchmark::State& state) {
  const Season season = NpbSized(static_cast<std::uint32_t>(state.range(0)));
  std::vector<Season> days;
  for (int day = 1; day <= season.schedule.back().day; ++day) days.push_back(AfterDay(season, day));
  for (auto _ : state)
    for (const Season& day : days) benchmark::DoNotOptimize(ComputeRace(day));
  state.counters["matches"] = static_cast<double>(season.schedule.size());
  state.counters["per_day"] = benchmark::Counter(
      static_cast<double>(days.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(RaceEveryDay)->Arg(2027)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvanne

BENCHMARK_MAIN();
