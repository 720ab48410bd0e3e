// Playing a season day by day: every match of the day instantly, then the day recorded in the
// season file in one transaction. However a season is played (watched or not, one day at a time
// or to its end, resumed after a kill), it ends the same.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/roster.hpp"
#include "match/random.hpp"
#include "match/state.hpp"
#include "season.hpp"
#include "season_file.hpp"

namespace korvanne {

// A season's seed drawn from the game's generator, which the clock seeds unless the player gave
// a seed: a whole run of the game then plays again from its seed, seasons made in it included.
std::uint32_t DrawSeasonSeed(UniformSource& rnd);

// What makes a season impossible to make: too few or too many teams for its leagues (one of
// kMinSeasonTeams to kMaxLeagueTeams, or two of that many each, the first league's teams first),
// a count of matches out of its range, a league's name empty or longer than kMaxLeagueNameLength.
enum class SeasonShapeProblem {
  None,
  TeamCount,
  LeagueSize,
  GamesPerPair,
  InterleaguePerPair,
  LeagueName,
};
SeasonShapeProblem CheckSeasonShape(const std::vector<SeasonTeam>& teams,
                                    const SeasonSettings& settings);

// The count of teams in each league, in league order (a team of no league is left out).
std::vector<int> LeagueSizes(const Season& season);

// A new season from the teams and settings, with its schedule and nothing played.
Season NewSeason(std::vector<SeasonTeam> teams, SeasonSettings settings);

// Every match of day, played from its key.
std::vector<MatchOutcome> PlayDay(const PlayerTable& PlayerData, const Season& season, int day,
                                  MatchState& scratch);

// Records the day of a match watched to its end: the watched match as it was seen, the rest of
// its day played from their keys.
SeasonFileError RecordWatchedDay(SeasonFile& file, const PlayerTable& PlayerData,
                                 const MatchOutcome& watched, MatchState& scratch);

// Plays and records the next day not yet played. None when the season is already over.
SeasonFileError PlayNextDay(SeasonFile& file, const PlayerTable& PlayerData, MatchState& scratch);

// Plays up to days days (all that are left when days is 0, the postseason's included: the file
// adds each postseason day as the day before it is recorded). A day that another program with the
// season open plays meanwhile is taken from the file and counts as one of them. After each day,
// progress(done, total) is asked whether to go on; false stops after that day, which is already
// recorded. total counts the days known so far: it grows in the postseason. Stops at the first
// problem and returns it. mine, when given, has a mark for each match of the schedule (grown with
// it): those that this call played and recorded itself are set.
SeasonFileError PlayDays(SeasonFile& file, const PlayerTable& PlayerData, int days,
                         const std::function<bool(int done, int total)>& progress = {},
                         std::vector<bool>* mine = nullptr);

}  // namespace korvanne
