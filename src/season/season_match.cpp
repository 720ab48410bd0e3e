/*
 * Plays a scheduled match through the engine from the seed kept in the schedule. Outcomes and full
 * reports take the same private path and differ only in whether texts are kept, so a report can be
 * had later by playing the match again. The match is set up in a MatchState, the engine runs on
 * it, and the result is then read from it.
 */
#include "season_match.hpp"

#include "match/engine.hpp"
#include "match/pacer.hpp"
#include "match/random.hpp"
#include "match/report.hpp"

namespace korvanne {

namespace {

// The match from its key, as `korvanne-sim play --seed KEY` plays it: the key's sequence from its
// start, no pauses, no view.
void PlayFromKey(const PlayerTable& PlayerData, const Season& season, const ScheduledMatch& match,
                 MatchState& state, bool keep_texts) {
  SetUpSeasonMatch(season, match, state);
  // A fresh generator for each match, so its draws do not depend on which matches were played
  // before it.
  MtRandom rnd(MatchKey{match.seed, 0});
  NoPacer instant;
  Game game(PlayerData, state, nullptr, instant, rnd, keep_texts);
  StepEnd end = game.StartStep();
  while (end == StepEnd::Waiting) end = game.NextStep();
}

}  // namespace

std::u32string HomePark(const SeasonTeam& team) {
  return team.park.empty() ? std::u32string(kDefaultParkName) : team.park;
}

void SetUpSeasonMatch(const Season& season, const ScheduledMatch& match, MatchState& state) {
  // visitors and home index season.teams unchecked, so both must be in range. Only the three
  // inputs below are written here; the rest of a reused state stays as it was.
  const SeasonTeam& visitors = season.teams[static_cast<std::size_t>(match.visitors)];
  const SeasonTeam& home = season.teams[static_cast<std::size_t>(match.home)];
  state.TeamData = {visitors.line, home.line};
  state.ParkName = HomePark(home);
  state.NyujouSu = kDefaultAttendance;
}

MatchOutcome PlaySeasonMatch(const PlayerTable& PlayerData, const Season& season,
                             const ScheduledMatch& match, MatchState& state) {
  PlayFromKey(PlayerData, season, match, state, /*keep_texts=*/false);
  return OutcomeOf(match.number, state);
}

MatchOutcome OutcomeOf(int number, const MatchState& state) {
  MatchOutcome outcome;
  outcome.number = number;
  outcome.runs = state.TeamScore;
  outcome.hits = state.TeamHit;
  outcome.batters = state.Box.batters;
  return outcome;
}

std::u32string SeasonMatchReport(const PlayerTable& PlayerData, const Season& season,
                                 const ScheduledMatch& match) {
  MatchState state;
  PlayFromKey(PlayerData, season, match, state, /*keep_texts=*/true);
  return BuildMatchReport(state, PlayerData);
}

}  // namespace korvanne
