// A season file proves itself: every match is the game's match played from its key, so what the
// file says of a match can be played again and compared. A team is held to the match checks, as
// the match setup holds it before a match.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "data/roster.hpp"
#include "season.hpp"
#include "season_file.hpp"

namespace korvanne {

// The schedule that the rules make of season: the regular season from its teams and settings
// (MakeSchedule), then the postseason a day at a time (ExtendSchedule) from the results played,
// as far as they reach. A season's schedule must be this one.
std::vector<ScheduledMatch> RulesSchedule(const Season& season);

// The ways in which season differs from what it was made of and what its keys play: first a
// schedule that is not RulesSchedule (Damaged), then each team that fails the match checks
// (FailsChecks), then each played match whose result or batters' lines its key plays otherwise
// (Forged), in the order of the matches; at most most of them. The matches of a team that fails the
// checks are not played. With known, only the teams and matches that known does not hold already
// are looked at: what a program has read and proved once is not played again.
std::vector<SeasonFileError> FindSeasonFlaws(
    const PlayerTable& PlayerData, const Season& season, std::size_t most,
    const std::vector<std::optional<MatchOutcome>>* known = nullptr);

}  // namespace korvanne
