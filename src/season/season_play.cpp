#include "season_play.hpp"

#include <algorithm>
#include <utility>

#include "data/team_file.hpp"
#include "schedule.hpp"
#include "season_match.hpp"

namespace korvanne {

std::uint32_t DrawSeasonSeed(UniformSource& rnd) {
  // Rnd() is below 1 with 53 bits: the product stays below 2^32.
  return static_cast<std::uint32_t>(rnd.Rnd() * 4294967296.0);
}

Season NewSeason(std::vector<SeasonTeam> teams, SeasonSettings settings) {
  Season season;
  season.settings = settings;
  // Name and initial are what the line holds, as the file gives them back when it is opened.
  for (SeasonTeam& team : teams) {
    team.name = GetTeamName(team.line).value_or(U"");
    team.initial = GetTeamIni(team.line).value_or(U"");
  }
  season.teams = std::move(teams);
  season.schedule =
      MakeSchedule(static_cast<int>(season.teams.size()), settings.games_per_pair, settings.seed);
  season.played.assign(season.schedule.size(), std::nullopt);
  return season;
}

std::vector<MatchOutcome> PlayDay(const PlayerTable& PlayerData, const Season& season, int day,
                                  MatchState& scratch) {
  std::vector<MatchOutcome> outcomes;
  for (const ScheduledMatch& match : MatchesOfDay(season, day))
    outcomes.push_back(PlaySeasonMatch(PlayerData, season, match, scratch));
  return outcomes;
}

SeasonFileProblem PlayNextDay(SeasonFile& file, const PlayerTable& PlayerData,
                              MatchState& scratch) {
  const int day = NextDay(file.Contents());
  if (day == 0) return SeasonFileProblem::None;
  return file.RecordDay(day, PlayDay(PlayerData, file.Contents(), day, scratch));
}

SeasonFileProblem RecordWatchedDay(SeasonFile& file, const PlayerTable& PlayerData,
                                   const MatchOutcome& watched, MatchState& scratch) {
  const Season& season = file.Contents();
  if (watched.number < 1 || watched.number > static_cast<int>(season.schedule.size()))
    return SeasonFileProblem::None;
  const int day = season.schedule[static_cast<std::size_t>(watched.number - 1)].day;
  std::vector<MatchOutcome> outcomes;
  for (const ScheduledMatch& match : MatchesOfDay(season, day)) {
    outcomes.push_back(match.number == watched.number
                           ? watched
                           : PlaySeasonMatch(PlayerData, season, match, scratch));
  }
  return file.RecordDay(day, outcomes);
}

SeasonFileProblem PlayDays(SeasonFile& file, const PlayerTable& PlayerData, int days,
                           const std::function<bool(int done, int total)>& progress) {
  const int left = DaysLeft(file.Contents());
  const int total = days == 0 ? left : std::min(days, left);
  MatchState scratch;
  for (int done = 1; done <= total; ++done) {
    if (const auto problem = PlayNextDay(file, PlayerData, scratch);
        problem != SeasonFileProblem::None)
      return problem;
    if (progress && !progress(done, total)) break;
  }
  return SeasonFileProblem::None;
}

}  // namespace korvanne
