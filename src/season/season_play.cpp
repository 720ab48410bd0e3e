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

// TODO(post): leagues.
SeasonShapeProblem CheckSeasonShape(const std::vector<SeasonTeam>&, const SeasonSettings&) {
  return SeasonShapeProblem::None;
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

SeasonFileError PlayNextDay(SeasonFile& file, const PlayerTable& PlayerData, MatchState& scratch) {
  const int day = NextDay(file.Contents());
  if (day == 0) return SeasonFileProblem::None;
  return file.RecordDay(day, PlayDay(PlayerData, file.Contents(), day, scratch));
}

SeasonFileError RecordWatchedDay(SeasonFile& file, const PlayerTable& PlayerData,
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

SeasonFileError PlayDays(SeasonFile& file, const PlayerTable& PlayerData, int days,
                         const std::function<bool(int done, int total)>& progress,
                         std::vector<bool>* mine) {
  const int left = DaysLeft(file.Contents());
  const int total = days == 0 ? left : std::min(days, left);
  MatchState scratch;
  for (int done = 0; done < total;) {
    const int day = NextDay(file.Contents());
    if (day == 0) break;
    const int left_before = DaysLeft(file.Contents());
    const std::vector<MatchOutcome> outcomes = PlayDay(PlayerData, file.Contents(), day, scratch);
    if (auto error = file.RecordDay(day, outcomes); error == SeasonFileProblem::AlreadyPlayed) {
      // The file has the other program's days now, each one of those asked for.
      done += left_before - DaysLeft(file.Contents());
    } else if (error != SeasonFileProblem::None) {
      return error;
    } else {
      ++done;
      if (mine) {
        for (const MatchOutcome& outcome : outcomes)
          (*mine)[static_cast<std::size_t>(outcome.number - 1)] = true;
      }
    }
    if (progress && !progress(std::min(done, total), total)) break;
  }
  return SeasonFileProblem::None;
}

}  // namespace korvanne
