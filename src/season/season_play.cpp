/*
 * Builds a season from its teams and settings, then advances it a whole day at a time. A day's
 * matches are played in memory first and handed together to SeasonFile::RecordDay, which alone
 * changes the file's contents. The next day is asked of those contents each time, so days recorded
 * by another program are taken into account. NewSeason does not check its input: CheckSeasonShape
 * has to pass first.
 */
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

SeasonShapeProblem CheckSeasonShape(const std::vector<SeasonTeam>& teams,
                                    const SeasonSettings& settings) {
  const int leagues = settings.LeagueCount();
  // Checked first, as the team limits and the size of the vector below rest on it.
  if (leagues < 1 || leagues > kMaxLeagues) return SeasonShapeProblem::LeagueName;
  const auto count = static_cast<int>(teams.size());
  if (count < kMinSeasonTeams * leagues || count > kMaxLeagueTeams * leagues)
    return SeasonShapeProblem::TeamCount;
  std::vector<int> sizes(static_cast<std::size_t>(leagues));
  for (std::size_t t = 0; t < teams.size(); ++t) {
    const int league = teams[t].league;
    // Teams must stand grouped by league in ascending order: leagues 0, 0, 1, 1 pass, while 0, 1,
    // 0 fails at the third team. The range test also keeps the index below within sizes.
    if (league < 0 || league >= leagues || (t > 0 && league < teams[t - 1].league))
      return SeasonShapeProblem::LeagueSize;
    ++sizes[static_cast<std::size_t>(league)];
  }
  // The total can be within its limits while the split is not, one league making up for another
  // that is short.
  for (const int size : sizes)
    if (size < kMinSeasonTeams || size > kMaxLeagueTeams) return SeasonShapeProblem::LeagueSize;
  if (settings.games_per_pair < kMinGamesPerPair || settings.games_per_pair > kMaxGamesPerPair)
    return SeasonShapeProblem::GamesPerPair;
  if (settings.interleague_per_pair < kMinInterleaguePerPair ||
      settings.interleague_per_pair > kMaxInterleaguePerPair)
    return SeasonShapeProblem::InterleaguePerPair;
  for (const std::u32string& name : settings.league_names)
    if (name.empty() || name.size() > kMaxLeagueNameLength) return SeasonShapeProblem::LeagueName;
  return SeasonShapeProblem::None;
}

std::vector<int> LeagueSizes(const Season& season) {
  std::vector<int> sizes(static_cast<std::size_t>(season.settings.LeagueCount()));
  // A team whose league is out of range is left out of the counts, so the sizes may add up to less
  // than the number of teams.
  for (const SeasonTeam& team : season.teams)
    if (team.league >= 0 && team.league < season.settings.LeagueCount())
      ++sizes[static_cast<std::size_t>(team.league)];
  return sizes;
}

Season NewSeason(std::vector<SeasonTeam> teams, SeasonSettings settings) {
  Season season;
  season.settings = settings;
  // Name and initial are what the line holds, as the file gives them back when it is opened.
  for (SeasonTeam& team : teams) {
    team.name = GetTeamName(team.line).value_or(U"");
    team.initial = GetTeamIni(team.line).value_or(U"");
  }
  // The teams go in before the schedule is made, because LeagueSizes counts them from season.
  season.teams = std::move(teams);
  season.schedule = MakeSchedule(LeagueSizes(season), settings.games_per_pair,
                                 settings.interleague_per_pair, settings.seed);
  // played runs parallel to schedule: match number n is at index n - 1 in both, and nullopt marks
  // a match not yet played.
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
  // Day 0 means that no day is left to play; this is reported as success, with nothing recorded.
  if (day == 0) return SeasonFileProblem::None;
  return file.RecordDay(day, PlayDay(PlayerData, file.Contents(), day, scratch));
}

SeasonFileError RecordWatchedDay(SeasonFile& file, const PlayerTable& PlayerData,
                                 const MatchOutcome& watched, MatchState& scratch) {
  const Season& season = file.Contents();
  // Match numbers start at 1. A number outside the schedule records nothing and still returns
  // None.
  if (watched.number < 1 || watched.number > static_cast<int>(season.schedule.size()))
    return SeasonFileProblem::None;
  const int day = season.schedule[static_cast<std::size_t>(watched.number - 1)].day;
  std::vector<MatchOutcome> outcomes;
  // A day is recorded whole, so the day's other matches are played here at once, while the watched
  // one keeps the outcome it was given.
  for (const ScheduledMatch& match : MatchesOfDay(season, day)) {
    outcomes.push_back(match.number == watched.number
                           ? watched
                           : PlaySeasonMatch(PlayerData, season, match, scratch));
  }
  return file.RecordDay(day, outcomes);
}

namespace {

// The days whose matches are all recorded: every day is recorded whole, in order.
int DaysDone(const Season& season) {
  const int next = NextDay(season);
  // With day 5 next, 4 days are done; with none next, the last day is.
  return next == 0 ? LastDay(season) : next - 1;
}

}  // namespace

// The postseason's days are known only as they come, so the total asked about grows with them.
SeasonFileError PlayDays(SeasonFile& file, const PlayerTable& PlayerData, int days,
                         const std::function<bool(int done, int total)>& progress,
                         std::vector<bool>* mine) {
  MatchState scratch;
  // days == 0 plays on to the season's end. done is advanced in the body, since one pass can
  // account for several days.
  for (int done = 0; days == 0 || done < days;) {
    const int day = NextDay(file.Contents());
    if (day == 0) break;
    // Taken before RecordDay, which may replace the contents with another program's results.
    const int done_before = DaysDone(file.Contents());
    const std::vector<MatchOutcome> outcomes = PlayDay(PlayerData, file.Contents(), day, scratch);
    // If 10 days were done and the file now holds 13, done grows by 3. Those matches are not
    // marked in mine, and done may pass days.
    if (auto error = file.RecordDay(day, outcomes); error == SeasonFileProblem::AlreadyPlayed) {
      // The file has the other program's days now, each one of those asked for.
      done += DaysDone(file.Contents()) - done_before;
    } else if (error != SeasonFileProblem::None) {
      // Days recorded in earlier passes stay in the file.
      return error;
    } else {
      ++done;
      if (mine) {
        // The schedule can be longer than at the last pass, so mine grows with it and keeps its
        // earlier marks.
        if (mine->size() < file.Contents().schedule.size())
          mine->resize(file.Contents().schedule.size(), false);
        for (const MatchOutcome& outcome : outcomes)
          (*mine)[static_cast<std::size_t>(outcome.number - 1)] = true;
      }
    }
    // Asked for 30 days with 5 done and 20 left, the total is 25.
    const int known = done + DaysLeft(file.Contents());
    const int total = days == 0 ? known : std::min(days, known);
    // done is capped for display: 4 done of 3 asked for shows as 3 of 3. When progress returns
    // false the loop stops with the day already recorded, and the result is None, as at a normal
    // end.
    if (progress && !progress(std::min(done, total), total)) break;
  }
  return SeasonFileProblem::None;
}

}  // namespace korvanne
