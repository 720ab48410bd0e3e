// A season's match is the game's match: set up as the match setup sets one up, played by the
// engine from its key, instantly, with or without its texts.
#pragma once

#include <string>

#include "data/roster.hpp"
#include "match/state.hpp"
#include "season.hpp"

namespace korvanne {

// Writes the match inputs of the season's match into state as the match setup would: the two
// team lines, the home team's park and the default attendance.
void SetUpSeasonMatch(const Season& season, const ScheduledMatch& match, MatchState& state);

// The park of a team's home matches: its own, or kDefaultParkName where it names none.
std::u32string HomePark(const SeasonTeam& team);

// Plays the match from its key without texts, as fast as the engine goes. state is scratch
// space, reused from match to match.
MatchOutcome PlaySeasonMatch(const PlayerTable& PlayerData, const Season& season,
                             const ScheduledMatch& match, MatchState& state);

// The outcome of a match that has been played to its end in state (watched, say).
MatchOutcome OutcomeOf(int number, const MatchState& state);

// Plays the match again with its texts and gives its report: byte for byte the report of
// korvanne-sim play V H --seed KEY (--park for a named park).
std::u32string SeasonMatchReport(const PlayerTable& PlayerData, const Season& season,
                                 const ScheduledMatch& match);

}  // namespace korvanne
