// The titles, per league, from what the box score records: 首位打者 (打率, among the qualified by
// 規定打席), 本塁打王, 打点王, 最多安打, 最多勝, 最優秀防御率 (among the qualified by 規定投球回),
// 最高勝率 (among the pitchers with at least one win for every 11 of the team's matches,
// rounded half up, and at least one); equal figures share a title; 首位打者 and a count's title
// have no holder while the best has no hit or the most is 0; 三冠王 when one batter holds the first
// three, shared or not.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/roster.hpp"
#include "leaders.hpp"
#include "season.hpp"

namespace korvanne {

struct TitleWinner {
  int team = 0;
  int slot = 0;  // 0..8 a batter, kPitcherSlot the pitcher
  std::u32string name;
  std::string value_text;  // as printed: ".345", "12", "2.57", ".750"
};

struct Title {
  std::u32string title;              // "首位打者" ...
  std::vector<TitleWinner> winners;  // none while no one qualifies
};

struct LeagueTitles {
  int league = 0;
  std::vector<Title> titles;                // in the order above
  std::optional<TitleWinner> triple_crown;  // value_text "打率.345 12本塁打 40打点"
};

struct SeasonTitles {
  bool final = false;  // the regular season is over
  std::vector<LeagueTitles> leagues;
};

// The wins that qualify a pitcher for 最高勝率 after his team's matches: 13 for 143.
int QualifyingWins(int team_games);

SeasonTitles ComputeTitles(const PlayerTable& PlayerData, const Season& season);

}  // namespace korvanne
