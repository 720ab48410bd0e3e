// korvanne-sim best: the strongest legal team against a given one.
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "data/team_checks.hpp"
#include "data/team_file.hpp"
#include "data/text.hpp"
#include "match/best.hpp"
#include "match/worker_pool.hpp"
#include "sim.hpp"

namespace korvanne::sim {

namespace {

// The name and the initial must come back whole from the saved line: the name ends at the
// first "/", the file's field at a comma or a line end, and only three characters of the
// initial count.
std::optional<std::string> RefuseNaming(std::u32string_view name, std::u32string_view initial) {
  auto cuts = [](std::u32string_view text) {
    return text.find_first_of(U",\"\r\n") != std::u32string_view::npos;
  };
  if (name.empty() || initial.empty()) return "--name and --initial must not be empty";
  if (name.find(U'/') != std::u32string_view::npos) return "--name must not hold \"/\"";
  if (cuts(name) || cuts(initial))
    return "--name and --initial must not hold a comma, a double quote or a line break";
  if (initial.size() > 3) return "--initial has at most three characters";
  // Text that CP932 holds one way only would come back changed.
  if (ThroughCp932(name) != name || ThroughCp932(initial) != initial)
    return "--name and --initial must be text that a team file (CP932) can hold";
  return std::nullopt;
}

// Whether the file could be created at all: its folder exists. Told before the search, which
// takes half a minute, rather than after it.
bool FolderExists(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  return std::filesystem::is_directory(folder, error);
}

}  // namespace

int RunBest(const BestOptions& options) {
  const std::u32string name = FromUtf8(options.name), initial = FromUtf8(options.initial);
  if (auto refusal = RefuseNaming(name, initial)) {
    std::cerr << *refusal << '\n';
    return kExitBadInput;
  }
  const std::filesystem::path out =
      options.out.empty() ? std::filesystem::path() : WithTeamFileExtension(options.out);
  if (!out.empty() && !FolderExists(out)) {
    std::cerr << out.string() << ": cannot be saved\n";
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
    ProgressBar bar(progress.done, progress.total);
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

  if (!out.empty()) {
    if (!WriteTeamFile(out, line)) {
      std::cerr << out.string() << ": cannot be saved\n";
      return kExitBadInput;
    }
    std::cout << "saved: " << out.string() << '\n';
  }
  return kExitOk;
}

}  // namespace korvanne::sim
