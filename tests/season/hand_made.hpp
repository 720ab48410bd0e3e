// Seasons made by hand for the rules that read the played matches: a schedule written out, and
// outcomes with the runs and the batters' lines that a test needs.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/team_file.hpp"
#include "season/season.hpp"

namespace korvanne::testing {

inline const std::array<std::u32string, 4> kTeamLines = {
    U"0098000500770021004900450094009700910082青空クラブ/Ao",
    U"0076007900610060007200570066010000650053紅ツバメ/Krn",
    U"0051001200840071008700990107003800440014山猫団/Y",
    U"0017001800190020002100230024002600270031マイチーム/Mt"};

struct HandMatch {
  int day, visitors, home;
};

// The teams of kTeamLines (as many as asked) and the matches in the order given, numbered from 1,
// nothing played.
inline Season HandMadeSeason(int teams, std::initializer_list<HandMatch> matches) {
  Season season;
  season.settings = {2, 1};
  for (int t = 0; t < teams; ++t) {
    SeasonTeam& team = season.teams.emplace_back();
    team.line = kTeamLines[static_cast<std::size_t>(t)];
    team.name = GetTeamName(team.line).value();
    team.initial = GetTeamIni(team.line).value();
  }
  for (const HandMatch& m : matches) {
    const int number = static_cast<int>(season.schedule.size()) + 1;
    season.schedule.push_back({number, m.day, m.visitors, m.home, 1000u + number});
  }
  season.played.resize(season.schedule.size());
  return season;
}

// Match number played with these runs (and no batter's line).
inline void Play(Season& season, int number, int visitors_runs, int home_runs) {
  MatchOutcome outcome;
  outcome.number = number;
  outcome.runs = {static_cast<std::int16_t>(visitors_runs), static_cast<std::int16_t>(home_runs)};
  season.played[static_cast<std::size_t>(number - 1)] = outcome;
}

}  // namespace korvanne::testing
