// korvanne-sim roster and korvanne-sim check.
#include <iostream>

#include "data/team_checks.hpp"
#include "data/text.hpp"
#include "sim.hpp"

namespace korvanne::sim {

int RunRoster(const std::string& kind) {
  PlayerTable PlayerData;
  LoadPlayerData(PlayerData);
  const std::u32string wanted = FromUtf8(kind);
  for (const auto& record : PlayerData) {
    if (record.empty()) break;  // the first empty entry ends the roster
    // The fifth character is compared with the whole of kind, so an empty kind lists each record
    // up to the end, and a kind of two or more characters matches none.
    if (wanted.empty() || record.substr(4, 1) == wanted) std::cout << ToUtf8(record) << '\n';
  }
  return kExitOk;
}

int RunCheck(const std::string& path, int side) {
  auto team = ChooseTeamFile(path);
  if (!team) return kExitBadInput;
  PlayerTable PlayerData;
  LoadPlayerData(PlayerData);
  // A result of 0 means the card passed; anything else gives exit code 1, distinct from the 2
  // returned for a bad team file.
  return CheckCard(side, team->line, team->name, team->initial, PlayerData, StderrSink()) == 0
             ? kExitOk
             : kExitFailedCheck;
}

}  // namespace korvanne::sim
