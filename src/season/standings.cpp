/*
 * Counts wins, losses, draws and unplayed matches from the season's schedule and turns them into
 * standings rows, a head-to-head table and savings by day. TallyOf does the counting for the
 * stages its predicate admits; RowsOf passes the counts to PlaceTeams, which settles order, ranks
 * and gaps, and adds the streak texts from the ordered results. Nothing is cached, so each call
 * walks the schedule afresh. SavingsByDay bypasses the tally, keeps a running figure and needs the
 * schedule in day order.
 */
#include "standings.hpp"

#include <numeric>

#include "table_rules.hpp"

namespace korvanne {

namespace {

// Match numbers start at 1, so match 1 is played[0]. A number of 0 wraps to a huge index and fails
// the bounds check, giving null just as an unplayed match does. The pointer leads into the season
// itself and must not outlive its played list.
const MatchOutcome* OutcomeOfNumber(const Season& season, int number) {
  const auto at = static_cast<std::size_t>(number - 1);
  return at < season.played.size() && season.played[at] ? &*season.played[at] : nullptr;
}

// The result of the match for side 0 (visitors) and side 1 (home).
Result ResultFor(const MatchOutcome& outcome, int side) {
  // The verdict is the winning side, 0 or 1, or 2 for a draw. The draw has to be taken out first,
  // or it would count as a loss for both sides.
  const int verdict = outcome.Verdict();
  if (verdict == 2) return Result::Drew;
  return verdict == side ? Result::Won : Result::Lost;
}

// Each team's results in the order of the schedule, and its matches still to play.
struct TeamRecord {
  std::vector<Result> results;
  int wins = 0, losses = 0, draws = 0, remaining = 0;
};

// The records and the head-to-head table over the matches that count: the regular season's, or
// the 交流戦's alone.
struct Tally {
  std::vector<TeamRecord> records;
  // against[a][b] holds a's results against b, so a decided match puts a win in one cell and a
  // loss in its mirror.
  std::vector<std::vector<HeadToHead>> against;
};

template <typename Counts>
Tally TallyOf(const Season& season, Counts counts) {
  const std::size_t n = season.teams.size();
  Tally tally{std::vector<TeamRecord>(n),
              std::vector<std::vector<HeadToHead>>(n, std::vector<HeadToHead>(n))};
  for (const ScheduledMatch& match : season.schedule) {
    if (!counts(match.stage)) continue;
    const int teams[2] = {match.visitors, match.home};
    const MatchOutcome* outcome = OutcomeOfNumber(season, match.number);
    for (int side = 0; side < 2; ++side) {
      const auto team = static_cast<std::size_t>(teams[side]);
      TeamRecord& record = tally.records[team];
      // A match without an outcome adds to remaining for both teams and leaves results and
      // head-to-head alone.
      if (!outcome) {
        ++record.remaining;
        continue;
      }
      const Result result = ResultFor(*outcome, side);
      record.results.push_back(result);
      HeadToHead& cell = tally.against[team][static_cast<std::size_t>(teams[1 - side])];
      ++(result == Result::Won    ? record.wins
         : result == Result::Lost ? record.losses
                                  : record.draws);
      ++(result == Result::Won ? cell.wins : result == Result::Lost ? cell.losses : cell.draws);
    }
  }
  return tally;
}

Tally RegularSeasonTally(const Season& season) {
  return TallyOf(season, IsRegularSeason);
}

// Every team is converted even for one league's table, because PlaceTeams looks up records and
// head-to-head by team index; only the teams listed get a row.
std::vector<StandingsRow> RowsOf(const Season& season, const Tally& tally, std::vector<int> teams) {
  std::vector<Record> counted;
  for (const TeamRecord& r : tally.records) counted.push_back({r.wins, r.losses, r.draws});
  std::vector<std::vector<Record>> against;
  for (const std::vector<HeadToHead>& row : tally.against) {
    std::vector<Record>& line = against.emplace_back();
    for (const HeadToHead& h : row) line.push_back({h.wins, h.losses, h.draws});
  }

  std::vector<StandingsRow> rows;
  for (const Placing& placing :
       PlaceTeams(counted, against, season.settings.seed, std::move(teams))) {
    const TeamRecord& r = tally.records[static_cast<std::size_t>(placing.team)];
    StandingsRow& row = rows.emplace_back();
    row.team = placing.team;
    row.rank = placing.rank;
    row.games = r.wins + r.losses + r.draws;
    row.wins = r.wins;
    row.losses = r.losses;
    row.draws = r.draws;
    row.remaining = r.remaining;
    row.win_rate_text = placing.win_rate_text;
    row.games_behind_halves = static_cast<int>(placing.behind_leader_halves.Whole());
    row.games_behind_text = placing.behind_leader_text;
    row.games_behind_above_halves = static_cast<int>(placing.behind_above_halves.Whole());
    row.games_behind_above_text = placing.behind_above_text;
    row.streak_text = StreakText(r.results);
    row.last_ten_text = LastTenText(r.results);
  }
  return rows;
}

std::vector<int> AllTeams(const Season& season) {
  std::vector<int> teams(season.teams.size());
  std::iota(teams.begin(), teams.end(), 0);
  return teams;
}

}  // namespace

std::vector<StandingsRow> ComputeStandings(const Season& season) {
  return RowsOf(season, RegularSeasonTally(season), AllTeams(season));
}

std::vector<StandingsRow> ComputeStandings(const Season& season, int league) {
  std::vector<int> teams;
  for (int t = 0; t < static_cast<int>(season.teams.size()); ++t)
    if (season.LeagueOf(t) == league) teams.push_back(t);
  // The tally still covers both leagues, so matches against the other league count here too.
  return RowsOf(season, RegularSeasonTally(season), std::move(teams));
}

std::vector<StandingsRow> ComputeInterleagueStandings(const Season& season) {
  const auto interleague = [](MatchStage stage) { return stage == MatchStage::Interleague; };
  bool any = false;
  for (const ScheduledMatch& match : season.schedule) any = any || interleague(match.stage);
  // Without this return, a season with no such matches would show every team at .000.
  if (!any) return {};
  return RowsOf(season, TallyOf(season, interleague), AllTeams(season));
}

std::vector<std::vector<HeadToHead>> ComputeHeadToHead(const Season& season) {
  return RegularSeasonTally(season).against;
}

std::vector<std::vector<int>> SavingsByDay(const Season& season) {
  std::vector<std::vector<int>> days;
  std::vector<int> savings(season.teams.size());
  for (const ScheduledMatch& match : season.schedule) {
    if (!IsRegularSeason(match.stage)) continue;
    const MatchOutcome* outcome = OutcomeOfNumber(season, match.number);
    // If the first played match is on day 3, two rows of zeros go in before day 3 gets its own.
    if (!outcome) continue;
    // Days without a match played in between keep the figures of the day before.
    while (static_cast<int>(days.size()) < match.day - 1) days.push_back(savings);
    const int verdict = outcome->Verdict();
    if (verdict != 2) {
      ++savings[static_cast<std::size_t>(verdict == 0 ? match.visitors : match.home)];
      --savings[static_cast<std::size_t>(verdict == 0 ? match.home : match.visitors)];
    }
    if (static_cast<int>(days.size()) < match.day) days.push_back(savings);
    // Each further match of the same day overwrites that day's row with the newer running figures.
    days[static_cast<std::size_t>(match.day - 1)] = savings;
  }
  return days;
}

}  // namespace korvanne
