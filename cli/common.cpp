#include <chrono>
#include <iostream>

#include "data/team_checks.hpp"
#include "data/team_file.hpp"
#include "data/text.hpp"
#include "sim.hpp"

namespace korvanne::sim {

std::string TerminalText(std::u32string_view text) {
  std::u32string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') continue;
    plain += text[i];
  }
  return ToUtf8(plain);
}

MessageSink StderrSink() {
  return [](const Message& message) { std::cerr << TerminalText(message.text) << '\n'; };
}

std::optional<ChosenTeam> ChooseTeamFile(const std::string& path) {
  auto line = ReadTeamFile(path);
  if (!line) {
    std::cerr << path << ": cannot be read as a team file\n";
    return std::nullopt;
  }
  auto name = GetTeamName(*line);
  auto initial = GetTeamIni(*line);
  if (!name || !initial) {
    std::cerr << path << ": not a team line (no \"/\" after the ten player slots)\n";
    return std::nullopt;
  }
  return ChosenTeam{std::move(*line), std::move(*name), std::move(*initial)};
}

std::optional<int> SetUpMatch(const PlayerTable& PlayerData, const std::string& visitors,
                              const std::string& home, MatchState& state) {
  const std::string* paths[2] = {&visitors, &home};
  ChosenTeam teams[2];
  for (int side = 0; side < 2; ++side) {
    auto team = ChooseTeamFile(*paths[side]);
    if (!team) return kExitBadInput;
    teams[side] = std::move(*team);
  }
  const MessageSink tell = StderrSink();
  for (int side = 0; side < 2; ++side) {
    const ChosenTeam& t = teams[side];
    if (CheckCard(side, t.line, t.name, t.initial, PlayerData, tell) != 0) return kExitFailedCheck;
  }
  for (int side = 0; side < 2; ++side) state.TeamData[side] = teams[side].line;
  return std::nullopt;
}

std::uint32_t ClockSeed() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  const auto seed = static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
  std::cerr << "seed: " << seed << '\n';
  return seed;
}

}  // namespace korvanne::sim
