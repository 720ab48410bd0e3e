// Feeds arbitrary bytes to the season file's opening, through a real file as the player's dialog
// would give one: whatever they are, opening tells a problem or gives a season that holds
// together, and never crashes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "season/schedule.hpp"
#include "season/season_file.hpp"

namespace {

using namespace korvanne;

void Require(bool condition) {
  if (!condition) __builtin_trap();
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
  SeasonFileProblem problem = SeasonFileProblem::None;
  const auto file = SeasonFile::Open(path, problem);
  Require((file != nullptr) == (problem == SeasonFileProblem::None));
  if (file) {
    const Season& season = file->Contents();
    Require(season.teams.size() >= kMinSeasonTeams && season.teams.size() <= kMaxSeasonTeams);
    Require(season.played.size() == season.schedule.size());
    Require(season.schedule == MakeSchedule(static_cast<int>(season.teams.size()),
                                            season.settings.games_per_pair, season.settings.seed));
    Require(file->Reload() == SeasonFileProblem::None && file->Contents() == season);
  }
  return 0;
}
