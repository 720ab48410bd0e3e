// A pennant race: the player's own teams through a season of matches, each the game's match. The
// plain data of a season, as the season file keeps it and as the rules read it. No window code.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "match/setup_defaults.hpp"
#include "match/state.hpp"

namespace korvanne {

inline constexpr int kMinSeasonTeams = 2;
inline constexpr int kMaxSeasonTeams = 12;
inline constexpr int kMinGamesPerPair = 2;
inline constexpr int kMaxGamesPerPair = 50;
inline constexpr int kDefaultGamesPerPair = 24;

// The most characters of a park's name, as the park boxes take them.
inline constexpr std::size_t kMaxSeasonParkLength = 16;

// A team as the season took it when it started: its line is copied, so that a later edit of the
// team file does not change a running season.
struct SeasonTeam {
  std::u32string line;  // the team line as the team file holds it
  std::u32string name;  // cut from the line
  std::u32string initial;
  std::u32string park;  // the park of its home matches; empty: kDefaultParkName
  friend bool operator==(const SeasonTeam&, const SeasonTeam&) = default;
};

struct SeasonSettings {
  int games_per_pair = kDefaultGamesPerPair;
  std::uint32_t seed = 0;
  friend bool operator==(const SeasonSettings&, const SeasonSettings&) = default;
};

// One match of the schedule. Teams are 0-based indices into the season's teams, in the order
// given when the season was made.
struct ScheduledMatch {
  int number = 0;  // 1, 2, ... in the order of the schedule: by day, then within the day
  int day = 0;     // 1, 2, ...
  int visitors = 0;
  int home = 0;
  std::uint32_t seed = 0;  // the match key: korvanne-sim play V H --seed seed replays it
  friend bool operator==(const ScheduledMatch&, const ScheduledMatch&) = default;
};

// The outcome of a played match, with every batter's line; the pitchers' lines follow from it.
struct MatchOutcome {
  int number = 0;
  PerSide<std::int16_t> runs{};
  PerSide<std::int16_t> hits{};
  std::array<PerSide<BatterBox>, 9> batters{};  // [slot][side]
  // 0 visitors won, 1 home side won, 2 draw: the verdict of the match.
  int Verdict() const { return runs[0] > runs[1] ? 0 : runs[0] < runs[1] ? 1 : 2; }
  friend bool operator==(const MatchOutcome&, const MatchOutcome&) = default;
};

// A season as it stands: what it was made from, its schedule and what has been played.
struct Season {
  SeasonSettings settings;
  std::vector<SeasonTeam> teams;
  std::vector<ScheduledMatch> schedule;             // by number: schedule[n - 1] is match n
  std::vector<std::optional<MatchOutcome>> played;  // by number, like schedule
  friend bool operator==(const Season&, const Season&) = default;
};

}  // namespace korvanne
