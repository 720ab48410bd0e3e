// Feeds arbitrary bytes to the season file's opening, through a real file as the player's dialog
// would give one: whatever they are, opening tells a problem or gives a season that holds
// together (its shape one that a season can have, its schedule the one the rules make of its
// settings and results, the postseason's included), and never crashes. A season that opens is
// played a day and opened again: the day lands whole, whatever else the file held.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/roster.hpp"
#include "season/schedule.hpp"
#include "season/season_file.hpp"
#include "season/season_play.hpp"
#include "season/season_proof.hpp"

namespace {

using namespace korvanne;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

const PlayerTable& Roster() {
  static const PlayerTable* const table = [] {
    auto* loaded = new PlayerTable;
    LoadPlayerData(*loaded);
    return loaded;
  }();
  return *table;
}

// The one file that every input is written to, removed when the fuzzer ends (never destroyed
// before that).
const std::filesystem::path& Scratch() {
  static const auto* const path =
      new std::filesystem::path(std::filesystem::temp_directory_path() /
                                ("korvanne-season-fuzz-" + std::to_string(::getpid()) + ".kvs"));
  [[maybe_unused]] static const int removed_at_exit = std::atexit([] {
    std::error_code ec;
    std::filesystem::remove(*path, ec);
  });
  return *path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& path = Scratch();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  SeasonFileError problem = SeasonFileProblem::None;
  const auto file = SeasonFile::Open(path, Roster(), problem);
  Require((file != nullptr) == (problem == SeasonFileProblem::None));
  if (file) {
    const Season& season = file->Contents();
    Require(CheckSeasonShape(season.teams, season.settings) == SeasonShapeProblem::None);
    Require(static_cast<int>(season.history.size()) == season.settings.season_number - 1);
    Require(season.played.size() == season.schedule.size());
    Require(season.schedule == RulesSchedule(season));
    Require(file->Reload() == SeasonFileProblem::None && file->Contents() == season);
    if (NextDay(season) != 0) {
      MatchState scratch;
      Require(PlayNextDay(*file, Roster(), scratch) == SeasonFileProblem::None);
      SeasonFileError again;
      const auto reopened = SeasonFile::Open(path, Roster(), again);
      Require(reopened && reopened->Contents() == file->Contents());
    }
  }
  return 0;
}
