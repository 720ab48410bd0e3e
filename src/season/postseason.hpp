// The postseason, played once the regular season is over: in each league of at least 3 teams
// (and with the setting on) the クライマックスシリーズ, first stage then final stage, and with two
// leagues the 日本シリーズ between their finalists. Every match is the game's match, keyed as the
// regular season's from the season's seed and the match's number, which goes on after the
// regular season's. What a series stands at follows from the final standings and the played
// matches alone, so the postseason's schedule is added a day at a time, as its days are played.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "season.hpp"

namespace korvanne {

// A series' rules: first to wins_needed wins (the advantage counted), at most max_matches
// matches, drawn ones counting as no win; the 日本シリーズ replays a drawn match, at most
// max_replays times.
struct SeriesRules {
  int wins_needed = 0;
  int max_matches = 0;
  int max_replays = 0;
  std::array<int, 2> advantage{};  // wins counted up front, for teams[0] and teams[1]
};
SeriesRules RulesOf(MatchStage stage);  // ClimaxFirst, ClimaxFinal or JapanSeries

// One series as it stands. teams[0] is the higher seed: 2位 in the first stage, the champion in
// the final stage, in the 日本シリーズ the team with the higher 勝率 (the standings' chain
// settling ties), whose home has matches 1, 2, 6 and 7.
struct Series {
  MatchStage stage = MatchStage::ClimaxFirst;
  std::optional<int> league;  // the climax's league; none for the 日本シリーズ
  std::array<int, 2> teams{};
  std::array<int, 2> advantage{};
  std::array<int, 2> wins{};  // matches won, the advantage not included
  int draws = 0;
  std::vector<int> matches;   // the numbers of its matches in the schedule, in order
  std::optional<int> winner;  // a team index, once decided
};

// How a series stands after its results: the winner once it is decided, by the rules above (the
// higher seed goes on when level after the last match), else none.
std::optional<int> SeriesWinner(const SeriesRules& rules, const std::array<int, 2>& teams,
                                const std::array<int, 2>& wins, int draws);

struct Postseason {
  std::vector<Series> series;  // each league's first stage, its final stage, then the 日本シリーズ,
                               // as far as they have begun
  std::optional<int> champion;  // the last series' winner: 日本一, or a one-league climax's
  bool over = false;            // the whole season, postseason included, is over
};

// The postseason as the season stands (no series before the regular season is over).
Postseason ComputePostseason(const Season& season);

// The home team of the series' next match, by its rules and the matches played so far.
int NextHome(const Series& series, int played);

// Adds the postseason's next day to the schedule (and room for it in played) when every match
// of the schedule has been played and a series goes on; returns whether a day was added.
bool ExtendSchedule(Season& season);

// Whether nothing is left to play: the regular season and every series over.
bool SeasonOver(const Season& season);

}  // namespace korvanne
