// A team's page: its schedule and results, its home and away records, its record against every
// team and its players' season lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/roster.hpp"
#include "leaders.hpp"
#include "season.hpp"
#include "standings.hpp"

namespace korvanne {

struct TeamMatch {
  ScheduledMatch match;  // its number, day, key and stage
  bool home = false;
  int opponent = 0;
  std::optional<int> runs_for, runs_against;  // once played
  std::string result_text;                    // "○", "●", "△"; "" before it is played
};

struct TeamPage {
  int team = 0;
  std::vector<TeamMatch> matches;      // the regular season's and the postseason's, in number order
  HeadToHead home, away;               // the regular season's, at home and away
  std::vector<HeadToHead> against;     // by team index; its own entry stays empty
  std::vector<BattingTotals> batting;  // in batting order
  PitchingTotals pitching;
};

TeamPage ComputeTeamPage(const PlayerTable& PlayerData, const Season& season, int team);

}  // namespace korvanne
