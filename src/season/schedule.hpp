// The schedule of a season, laid out in days, and the key of each of its matches.
#pragma once

#include <cstdint>
#include <vector>

#include "season.hpp"

namespace korvanne {

// The key of match number of a season: a 32-bit seed mixed from the season's seed and the
// match's number, so that neighbouring matches do not play neighbouring sequences.
std::uint32_t SeasonMatchSeed(std::uint32_t season_seed, int number);

// Every pair of teams meets games_per_pair times, half of them at each home (with an odd count
// the extra home match alternates from pair to pair). No team plays twice on one day; with an
// odd number of teams one team rests each day. The same team count, games and seed always give
// the same schedule; matches are numbered from 1 in order of day.
std::vector<ScheduledMatch> MakeSchedule(int team_count, int games_per_pair, std::uint32_t seed);

// The regular season of one league (as above, the same to the match) or of two: league_sizes
// teams each, the first league's first. Within a league every pair meets games_per_pair times;
// across the two, every pair meets interleague_per_pair times (交流戦, homes alternating) in a
// block of days of its own in the middle of the season.
std::vector<ScheduledMatch> MakeSchedule(const std::vector<int>& league_sizes, int games_per_pair,
                                         int interleague_per_pair, std::uint32_t seed);

// The matches of one day, in number order (empty past the last day).
std::vector<ScheduledMatch> MatchesOfDay(const Season& season, int day);

// The first day with a match not yet played, or 0 when the season is over.
int NextDay(const Season& season);

// The last day of the schedule.
int LastDay(const Season& season);

// The days still to play: days are played whole and in order, so every day from the next one on.
int DaysLeft(const Season& season);

}  // namespace korvanne
