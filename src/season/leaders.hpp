// The season's leaders: every batter's and every pitcher's totals over the played matches of the
// regular season (交流戦 included; the postseason's are left out). A player's team games are his
// team's regular-season matches played.
#pragma once

#include <string>
#include <vector>

#include "data/roster.hpp"
#include "season.hpp"

namespace korvanne {

struct BattingTotals {
  int team = 0;
  int slot = 0;  // 0..8
  std::u32string name;
  int plate_appearances = 0, hits = 0, home_runs = 0, runs_batted_in = 0, runs = 0;
  bool qualified = false;    // 規定打席 (table_rules.hpp)
  std::string average_text;  // 打率 ".333", "1.000", ".000"; "-" without a plate appearance
};

struct PitchingTotals {
  int team = 0;
  std::u32string name;
  int wins = 0, losses = 0;
  int outs = 0;  // innings pitched in thirds
  int runs = 0, hits = 0, home_runs = 0;
  bool qualified = false;    // 規定投球回 (table_rules.hpp)
  std::string innings_text;  // "56", "56 1/3", "56 2/3"
  std::string era_text;  // 防御率: runs × 9 / innings, every run earned; "2.57", "-" before an out
};

struct Leaders {
  std::vector<BattingTotals> batting;    // every batter of every team, in team and batting order
  std::vector<PitchingTotals> pitching;  // every pitcher, in team order
};

// Innings pitched from the outs: "56", "56 1/3", "56 2/3".
std::string InningsText(int outs);

Leaders ComputeLeaders(const PlayerTable& PlayerData, const Season& season);

}  // namespace korvanne
