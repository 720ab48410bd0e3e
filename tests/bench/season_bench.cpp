// A season's speed on one core: 6 teams at 28 matches a pair (420 matches) played and saved day
// by day in a real season file, as `korvanne-sim season play --to-end` does; 12 teams at 26 a
// pair (1716 matches) played in memory, and beside it the same saved. The figures are wall time
// per whole season, from a file created anew for each. Beside them, the largest season (12 teams
// at 50 a pair, 3300 matches, all played) opened as every read of it opens it: checked whole and
// every match played again from its key. And the NPB's shape: two leagues of 6 at 25 a pair and
// 3 across (143 matches a team, 858 in all), played and saved through its クライマックスシリーズ
// and its 日本シリーズ (at most 1 s).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/season_teams.hpp"
#include "data/roster.hpp"
#include "season/postseason.hpp"
#include "season/schedule.hpp"
#include "season/season_file.hpp"
#include "season/season_play.hpp"

namespace korvanne {
namespace {

const PlayerTable& Roster() {
  static const PlayerTable table = [] {
    PlayerTable loaded;
    LoadPlayerData(loaded);
    return loaded;
  }();
  return table;
}

// A folder of its own for the season files, removed when the benchmark ends.
struct Folder {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("korvanne-season-bench-" + std::to_string(::getpid()));
  Folder() { std::filesystem::create_directories(path); }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

void PlayedAndSaved(benchmark::State& state) {
  const int teams = static_cast<int>(state.range(0));
  const int games = static_cast<int>(state.range(1));
  const Season season = NewSeason(testing::SeasonTeams(teams), {games, 2027});
  const Folder folder;
  const auto path = folder.path / "season.kvs";
  for (auto _ : state) {
    SeasonFileError problem = SeasonFileProblem::None;
    auto file = SeasonFile::Create(path, season, Roster(), problem);
    if (!file || PlayDays(*file, Roster(), 0) != SeasonFileProblem::None ||
        NextDay(file->Contents()) != 0) {
      state.SkipWithError("the season could not be played to its end");
      break;
    }
  }
  state.counters["matches"] = static_cast<double>(season.schedule.size());
}

void NpbPlayedAndSaved(benchmark::State& state) {
  std::vector<SeasonTeam> teams = testing::SeasonTeams(12);
  for (std::size_t t = 6; t < teams.size(); ++t) teams[t].league = 1;
  SeasonSettings settings;
  settings.games_per_pair = 25;
  settings.seed = 2027;
  settings.league_names = {U"東リーグ", U"西リーグ"};
  settings.interleague_per_pair = 3;
  const Season season = NewSeason(std::move(teams), settings);
  const Folder folder;
  const auto path = folder.path / "season.kvs";
  std::size_t matches = 0;
  for (auto _ : state) {
    SeasonFileError problem = SeasonFileProblem::None;
    auto file = SeasonFile::Create(path, season, Roster(), problem);
    if (!file || PlayDays(*file, Roster(), 0) != SeasonFileProblem::None ||
        !SeasonOver(file->Contents())) {
      state.SkipWithError("the season could not be played to its end");
      break;
    }
    matches = file->Contents().schedule.size();
  }
  state.counters["regular"] = static_cast<double>(season.schedule.size());
  state.counters["matches"] = static_cast<double>(matches);
}

void Played(benchmark::State& state) {
  const int teams = static_cast<int>(state.range(0));
  const int games = static_cast<int>(state.range(1));
  const Season season = NewSeason(testing::SeasonTeams(teams), {games, 2027});
  MatchState scratch;
  for (auto _ : state) {
    Season playing = season;
    for (int day = 1; day <= LastDay(playing); ++day) {
      for (MatchOutcome& outcome : PlayDay(Roster(), playing, day, scratch))
        playing.played[outcome.number - 1] = std::move(outcome);
    }
    benchmark::DoNotOptimize(playing.played.back());
  }
  state.counters["matches"] = static_cast<double>(season.schedule.size());
}

// The largest seasons: one league of 12 at 50 a pair, and two of 12 with 6 交流戦 a pair, played
// to their ends, postseason included, then opened with every match held to its key.
void OpenedAndProved(benchmark::State& state) {
  const int teams = static_cast<int>(state.range(0));
  const int games = static_cast<int>(state.range(1));
  std::vector<SeasonTeam> made = testing::SeasonTeams(teams);
  SeasonSettings settings;
  settings.games_per_pair = games;
  settings.seed = 2027;
  if (teams > kMaxLeagueTeams) {
    for (std::size_t t = made.size() / 2; t < made.size(); ++t) made[t].league = 1;
    settings.league_names = {U"東リーグ", U"西リーグ"};
    settings.interleague_per_pair = static_cast<int>(state.range(2));
  }
  const Folder folder;
  const auto path = folder.path / "season.kvs";
  std::size_t matches = 0;
  {
    SeasonFileError error;
    auto file = SeasonFile::Create(path, NewSeason(std::move(made), settings), Roster(), error);
    if (!file || PlayDays(*file, Roster(), 0) != SeasonFileProblem::None) {
      state.SkipWithError("the season could not be played to its end");
      return;
    }
    matches = file->Contents().schedule.size();
  }
  for (auto _ : state) {
    SeasonFileError error;
    auto file = SeasonFile::Open(path, Roster(), error, SeasonOpening::ToRead);
    if (!file) {
      state.SkipWithError("the season could not be opened");
      break;
    }
    benchmark::DoNotOptimize(file->Contents().played.back());
  }
  state.counters["matches"] = static_cast<double>(matches);
}

BENCHMARK(PlayedAndSaved)->Args({6, 28})->Args({12, 26})->Unit(benchmark::kMillisecond);
BENCHMARK(NpbPlayedAndSaved)->Unit(benchmark::kMillisecond);
BENCHMARK(Played)->Args({6, 28})->Args({12, 26})->Unit(benchmark::kMillisecond);
BENCHMARK(OpenedAndProved)->Args({12, 50, 0})->Args({24, 50, 6})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvanne

BENCHMARK_MAIN();
