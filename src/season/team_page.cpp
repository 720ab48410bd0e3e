/*
 * Builds one team's page in a single pass over the season's schedule, then picks that team's
 * players out of the leaders computed for the whole season. A match gets its line whether played
 * or not; a played one also gets runs and a mark, and only regular-season results reach the
 * records.
 */
#include "team_page.hpp"

namespace korvanne {

namespace {

// Adds one result to a record: 1 won, -1 lost, 0 drew.
void Count(HeadToHead& record, int result) {
  ++(result > 0 ? record.wins : result < 0 ? record.losses : record.draws);
}

}  // namespace

TeamPage ComputeTeamPage(const PlayerTable& PlayerData, const Season& season, int team) {
  TeamPage page;
  page.team = team;
  page.against.resize(season.teams.size());
  for (const ScheduledMatch& match : season.schedule) {
    if (match.visitors != team && match.home != team) continue;
    TeamMatch& line = page.matches.emplace_back();
    line.match = match;
    line.home = match.home == team;
    line.opponent = line.home ? match.visitors : match.home;
    // Match numbers start at 1. A match past the end of played, or with an empty entry there,
    // keeps unset runs and an empty mark.
    const auto at = static_cast<std::size_t>(match.number - 1);
    if (at >= season.played.size() || !season.played[at]) continue;
    const MatchOutcome& outcome = *season.played[at];
    // Runs are stored visitors first, home second.
    const int side = line.home ? 1 : 0;
    line.runs_for = outcome.runs[static_cast<std::size_t>(side)];
    line.runs_against = outcome.runs[static_cast<std::size_t>(1 - side)];
    const int result = *line.runs_for > *line.runs_against   ? 1
                       : *line.runs_for < *line.runs_against ? -1
                                                             : 0;
    line.result_text = result > 0 ? "○" : result < 0 ? "●" : "△";
    // The postseason's matches make no record of the season.
    if (!IsRegularSeason(match.stage)) continue;
    // Each result is counted twice, by venue and by opponent, so both breakdowns add up to the
    // same record.
    Count(line.home ? page.home : page.away, result);
    Count(page.against[static_cast<std::size_t>(line.opponent)], result);
  }
  const Leaders leaders = ComputeLeaders(PlayerData, season);
  for (const BattingTotals& batter : leaders.batting) {
    if (batter.team == team) page.batting.push_back(batter);
  }
  for (const PitchingTotals& pitcher : leaders.pitching) {
    if (pitcher.team == team) page.pitching = pitcher;
  }
  return page;
}

}  // namespace korvanne
