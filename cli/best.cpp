// korvanne-sim best: the strongest legal team against a given one.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "data/team_checks.hpp"
#include "data/team_file.hpp"
#include "data/team_save.hpp"
#include "data/text.hpp"
#include "odds/best.hpp"
#include "odds/worker_pool.hpp"
#include "sim.hpp"

namespace korvanne::sim {

namespace {

// Whether the file could be created at all: its folder exists. Told before the search, which
// takes half a minute, rather than after it.
bool FolderExists(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  return std::filesystem::is_directory(folder, error);
}

// Why a save failed, in the words of the simulator's other messages.
std::string Reason(SaveProblem problem) {
  switch (problem) {
    case SaveProblem::NotCp932:
      return "a character that Shift-JIS cannot hold";
    case SaveProblem::DiskFull:
      return "the disk is full";
    case SaveProblem::PermissionDenied:
      return "writing is not allowed";
    case SaveProblem::NoFolder:
      return "the folder does not exist";
    case SaveProblem::ForeignLink:
      return "it is a link that another user put in a shared folder, not followed";
    case SaveProblem::None:
    case SaveProblem::Other:
      break;
  }
  return "the write failed";
}

}  // namespace

int RunBest(const BestOptions& options) {
  const std::u32string name = FromUtf8(options.name), initial = FromUtf8(options.initial);
  // The team editor's rule, before the search: a name that a team file would not carry back.
  if (CheckTeamText(name, initial, StderrSink()) != 0) return kExitBadInput;
  const std::filesystem::path chosen = PathFromUtf8(options.out);
  const std::filesystem::path out =
      chosen.empty() ? std::filesystem::path() : WithTeamFileExtension(chosen);
  if (!out.empty() && !FolderExists(out)) {
    std::cerr << PathToUtf8(out) << ": cannot be saved\n";
    return kExitBadInput;
  }
  // Where the editor would ask before replacing another file, best has no one to ask: No.
  if (!chosen.empty() && AsksToReplace(chosen)) {
    std::cerr << PathToUtf8(out) << ": already exists; give that name to --out to replace it\n";
    return kExitBadInput;
  }
  PlayerTable PlayerData;
  LoadPlayerData(PlayerData);
  auto against = ChooseTeamFile(options.against);
  if (!against) return kExitBadInput;
  const int their_side = 1 - options.side;
  if (CheckCard(their_side, against->line, against->name, against->initial, PlayerData,
                StderrSink()) != 0)
    return kExitFailedCheck;

  const unsigned threads = options.threads ? options.threads : DefaultThreadCount();
  SearchProgress progress;
  TeamChoice best;
  {
    ProgressBar bar(progress.done, progress.total, "teams measured");
    best = FindBestTeam(PlayerData, ReadTeamRatings(PlayerData, against->line), options.side,
                        threads, &progress, options.climbs);
  }
  if (best.players[0] < 0) {
    std::cerr << "no legal team can be built from the roster\n";
    return kExitFailedCheck;
  }
  std::array<std::u32string, 10> slots;
  for (std::size_t j = 0; j < 10; ++j)
    slots[j] = PlayerRecord(PlayerData, best.players[j]).substr(0, 4);
  const std::u32string line = MakeTeamData(slots, name, initial);
  // The team must pass the checks it will meet before a match, like any saved team.
  if (CheckCard(options.side, line, name, initial, PlayerData, StderrSink()) != 0)
    return kExitFailedCheck;

  std::cout << (options.side == 0 ? "先攻" : "後攻") << " against "
            << (their_side == 0 ? "先攻 " : "後攻 ") << ToUtf8(against->name) << '\n'
            << ToUtf8(line) << '\n';
  for (std::size_t j = 0; j < 10; ++j) {
    const std::u32string_view record = PlayerRecord(PlayerData, best.players[j]);
    std::cout << (j < 9 ? std::to_string(j + 1) + "番 " : std::string("投手 "))
              << ToUtf8(record.substr(0, 4)) << ' ' << ToUtf8(PlayerName(record)) << '\n';
  }
  char win[32];
  std::snprintf(win, sizeof win, "%.4f%%", 100 * best.win);
  std::cout << "cost " << best.cost << '/' << MaxCost << '\n' << "win probability " << win << '\n';

  if (!chosen.empty()) {
    const FileSave save =
        SaveTeamFile(chosen, line, [](const std::filesystem::path&) { return false; });
    if (save.outcome != SaveOutcome::Saved) {
      std::cerr << PathToUtf8(save.target) << ": cannot be saved (" << Reason(save.problem)
                << ")\n";
      return kExitBadInput;
    }
    std::cout << "saved: " << PathToUtf8(save.target) << '\n';
  }
  return kExitOk;
}

}  // namespace korvanne::sim
