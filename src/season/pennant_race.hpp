// The pennant race as the papers follow it: 自力優勝, the 優勝マジック and the day of 優勝, per
// league, from the played matches and the standings' chain (table_rules.hpp) alone.
//
// - A team has 自力優勝 while winning all its own remaining matches would make its pennant
//   certain, whatever the other results.
// - The magic lights for a team while it is the only team of its league with 自力優勝; its number
//   is the fewest further wins of that team that make the pennant certain should it lose every
//   other match of its own, whatever the other results.
// - 優勝 is the first day after which the team can no longer be caught; at the end of the season
//   the chain's first.
#pragma once

#include <optional>
#include <vector>

#include "season.hpp"

namespace korvanne {

struct Magic {
  int team = 0;
  int number = 0;  // the wins still needed; 0 once the pennant is certain
};

struct Champion {
  int team = 0;
  int day = 0;  // the day of 優勝
};

struct LeagueRace {
  int league = 0;
  std::optional<Magic> magic;        // lit, or out
  std::optional<Champion> champion;  // decided, or not yet
};

// The fewest further wins of team that make its pennant certain, its other matches lost, whatever
// the other results; none when even winning all its remaining matches does not (no 自力優勝).
std::optional<int> WinsToClinch(const Season& season, int team);

// Whether team's pennant is certain: no outcome of the remaining matches puts another team of its
// league above it.
bool HasClinched(const Season& season, int team);

// Each league's race as the season stands, in league order.
std::vector<LeagueRace> ComputeRace(const Season& season);

// The magic as "M5", or "" when it is not lit.
std::string MagicText(const std::optional<Magic>& magic);

}  // namespace korvanne
