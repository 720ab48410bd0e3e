// The standings as a Japanese newspaper prints them, worked out from the played matches alone,
// so that they are the same however the season was played. The rules themselves are
// table_rules.hpp's.
#pragma once

#include <string>
#include <vector>

#include "season.hpp"

namespace korvanne {

struct StandingsRow {
  int team = 0;  // index into the season's teams
  int rank = 0;  // 1, 2, ...: exactly equal 勝率 share a rank
  int games = 0, wins = 0, losses = 0, draws = 0;
  int remaining = 0;                    // matches of the schedule not yet played (残り)
  std::string win_rate_text;            // 勝率: ".500", "1.000", ".000"
  int games_behind_halves = 0;          // 首位差 in half games, behind the first team; 0 for it
  std::string games_behind_text;        // "-" for the first team, else "1.5", "0.5", "3.0", "0.0"
  int games_behind_above_halves = 0;    // 差: behind the team directly above; 0 for the first
  std::string games_behind_above_text;  // "-" for the first team, else as games_behind_text
  std::string streak_text;              // "3連勝", "2連敗", "1分", "" before the first match
  std::string last_ten_text;  // the last ten matches, oldest first: "○" won, "●" lost, "△" drew
};

// In the standings' order, by the rules of table_rules.hpp: every team of the season (a
// one-league season's standings), or those of one league. The regular season's matches count,
// 交流戦 included; the postseason's do not.
std::vector<StandingsRow> ComputeStandings(const Season& season);
std::vector<StandingsRow> ComputeStandings(const Season& season, int league);

// The 交流戦 table: every team of both leagues over the 交流戦 matches alone (empty without them).
std::vector<StandingsRow> ComputeInterleagueStandings(const Season& season);

// 対戦成績: wins, losses and draws of team row against team column.
struct HeadToHead {
  int wins = 0, losses = 0, draws = 0;
};
std::vector<std::vector<HeadToHead>> ComputeHeadToHead(const Season& season);

// 貯金 (wins − losses) of each team after each day: [day - 1][team], for the days played so far.
std::vector<std::vector<int>> SavingsByDay(const Season& season);

}  // namespace korvanne
