#include "postseason.hpp"

#include <algorithm>

#include "schedule.hpp"
#include "standings.hpp"
#include "table_rules.hpp"

namespace korvanne {

namespace {

// The side (0 or 1) that goes on once the series is over by its rules alone, -1 while it is not:
// first to wins_needed with the advantage counted; after the last match (max_matches, and one
// more for each drawn match while replays are left) the more wins, the higher seed when level.
int SideAtTheEnd(const SeriesRules& rules, const std::array<int, 2>& wins, int draws) {
  const int counted[2] = {rules.advantage[0] + wins[0], rules.advantage[1] + wins[1]};
  if (counted[0] >= rules.wins_needed) return 0;
  if (counted[1] >= rules.wins_needed) return 1;
  const int last = rules.max_matches + std::min(draws, rules.max_replays);
  if (wins[0] + wins[1] + draws >= last) return counted[1] > counted[0] ? 1 : 0;
  return -1;
}

// Whether side can still go on. A win does a side at least as much good as a draw or a loss (a
// draw that is replayed leaves as many decisive matches to play; one that is not takes one
// away), so it can when it does by winning every match left.
bool CanGoOn(const SeriesRules& rules, std::array<int, 2> wins, int draws, int side) {
  int end = SideAtTheEnd(rules, wins, draws);
  while (end < 0) {
    ++wins[static_cast<std::size_t>(side)];
    end = SideAtTheEnd(rules, wins, draws);
  }
  return end == side;
}

// The regular season's record of each team, and against each other team.
struct Records {
  std::vector<Record> season;
  std::vector<std::vector<Record>> against;
};

Records RegularRecords(const Season& season) {
  const std::size_t n = season.teams.size();
  Records records{std::vector<Record>(n),
                  std::vector<std::vector<Record>>(n, std::vector<Record>(n))};
  for (const ScheduledMatch& match : season.schedule) {
    const auto at = static_cast<std::size_t>(match.number - 1);
    if (!IsRegularSeason(match.stage) || at >= season.played.size() || !season.played[at]) continue;
    const int verdict = season.played[at]->Verdict();
    const int teams[2] = {match.visitors, match.home};
    for (int side = 0; side < 2; ++side) {
      const auto team = static_cast<std::size_t>(teams[side]);
      const auto other = static_cast<std::size_t>(teams[1 - side]);
      for (Record* record : {&records.season[team], &records.against[team][other]}) {
        (verdict == 2 ? record->draws : verdict == side ? record->wins : record->losses) += 1;
      }
    }
  }
  return records;
}

// The series' matches in the schedule (those of its stage, and for a climax of its league) and
// what they have decided.
Series SeriesOf(const Season& season, MatchStage stage, std::optional<int> league,
                std::array<int, 2> teams) {
  Series series;
  series.stage = stage;
  series.league = league;
  series.teams = teams;
  series.advantage = RulesOf(stage).advantage;
  for (const ScheduledMatch& match : season.schedule) {
    if (match.stage != stage || (league && season.LeagueOf(match.home) != *league)) continue;
    series.matches.push_back(match.number);
    const auto at = static_cast<std::size_t>(match.number - 1);
    if (at >= season.played.size() || !season.played[at]) continue;
    const int verdict = season.played[at]->Verdict();
    if (verdict == 2) {
      ++series.draws;
      continue;
    }
    const int won = verdict == 0 ? match.visitors : match.home;
    for (std::size_t side = 0; side < 2; ++side)
      if (teams[side] == won) ++series.wins[side];
  }
  series.winner = SeriesWinner(RulesOf(stage), teams, series.wins, series.draws);
  return series;
}

bool RegularSeasonOver(const Season& season) {
  for (const ScheduledMatch& match : season.schedule) {
    const auto at = static_cast<std::size_t>(match.number - 1);
    if (IsRegularSeason(match.stage) && (at >= season.played.size() || !season.played[at]))
      return false;
  }
  return true;
}

bool EveryMatchPlayed(const Season& season) {
  return season.played.size() >= season.schedule.size() &&
         std::all_of(season.played.begin(), season.played.end(),
                     [](const auto& outcome) { return outcome.has_value(); });
}

}  // namespace

SeriesRules RulesOf(MatchStage stage) {
  switch (stage) {
    case MatchStage::ClimaxFirst:
      return {2, 3, 0, {0, 0}};
    case MatchStage::ClimaxFinal:
      return {4, 6, 0, {1, 0}};  // the champion's アドバンテージ
    case MatchStage::JapanSeries:
      return {4, 7, 4, {0, 0}};
    default:
      return {};
  }
}

// Decided as soon as only one side can still go on, as a series stops once its winner is
// certain: a first stage of a win and a draw for 2位 has no third match.
std::optional<int> SeriesWinner(const SeriesRules& rules, const std::array<int, 2>& teams,
                                const std::array<int, 2>& wins, int draws) {
  const bool can[2] = {CanGoOn(rules, wins, draws, 0), CanGoOn(rules, wins, draws, 1)};
  if (can[0] == can[1]) return std::nullopt;
  return teams[can[0] ? 0 : 1];
}

// Each league's climax from its final standings, the 日本シリーズ once both finalists are known.
Postseason ComputePostseason(const Season& season) {
  Postseason post;
  if (!RegularSeasonOver(season)) return post;
  const int leagues = season.settings.LeagueCount();
  std::vector<std::optional<int>> finalists(static_cast<std::size_t>(leagues));
  for (int league = 0; league < leagues; ++league) {
    const std::vector<StandingsRow> rows = ComputeStandings(season, league);
    if (rows.empty()) continue;
    auto& finalist = finalists[static_cast<std::size_t>(league)];
    if (!season.settings.climax || rows.size() < 3) {
      finalist = rows[0].team;
      continue;
    }
    const Series& first = post.series.emplace_back(
        SeriesOf(season, MatchStage::ClimaxFirst, league, {rows[1].team, rows[2].team}));
    if (!first.winner) continue;
    const int first_winner = *first.winner;
    finalist = post.series
                   .emplace_back(SeriesOf(season, MatchStage::ClimaxFinal, league,
                                          {rows[0].team, first_winner}))
                   .winner;
  }
  const bool finalists_known =
      std::all_of(finalists.begin(), finalists.end(), [](const auto& f) { return f.has_value(); });
  if (leagues == 2 && finalists_known) {
    // The higher 勝率 by the standings' chain, over the two's records and their meetings.
    const Records records = RegularRecords(season);
    const int pair[2] = {*finalists[0], *finalists[1]};
    std::vector<Record> two;
    std::vector<std::vector<Record>> against(2, std::vector<Record>(2));
    for (std::size_t i = 0; i < 2; ++i) {
      two.push_back(records.season[static_cast<std::size_t>(pair[i])]);
      against[i][1 - i] =
          records.against[static_cast<std::size_t>(pair[i])][static_cast<std::size_t>(pair[1 - i])];
    }
    const int higher = PlaceTeams(two, against, season.settings.seed)[0].team;
    post.series.push_back(
        SeriesOf(season, MatchStage::JapanSeries, std::nullopt, {pair[higher], pair[1 - higher]}));
  }
  if (!post.series.empty()) post.champion = post.series.back().winner;
  const bool series_over = std::all_of(post.series.begin(), post.series.end(),
                                       [](const Series& s) { return s.winner.has_value(); });
  post.over = series_over && finalists_known && EveryMatchPlayed(season);
  return post;
}

// The climax at the higher seed's park; the 日本シリーズ's k-th match at the k-th home of
// A A B B B A A (A the higher 勝率), its replays on from the eighth alternately B, A, B, A.
int NextHome(const Series& series, int played) {
  if (series.stage != MatchStage::JapanSeries) return series.teams[0];
  static constexpr char kHomes[] = "AABBBAA";
  const bool higher = played < 7 ? kHomes[played] == 'A' : (played - 7) % 2 == 1;
  return series.teams[higher ? 0 : 1];
}

bool ExtendSchedule(Season& season) {
  if (!EveryMatchPlayed(season)) return false;
  const Postseason post = ComputePostseason(season);
  const int day = LastDay(season) + 1;
  bool added = false;
  for (const Series& series : post.series) {
    if (series.winner) continue;
    ScheduledMatch& match = season.schedule.emplace_back();
    match.number = static_cast<int>(season.schedule.size());
    match.day = day;
    match.home = NextHome(series, static_cast<int>(series.matches.size()));
    match.visitors = match.home == series.teams[0] ? series.teams[1] : series.teams[0];
    match.seed = SeasonMatchSeed(season.settings.seed, match.number);
    match.stage = series.stage;
    season.played.emplace_back();
    added = true;
  }
  return added;
}

bool SeasonOver(const Season& season) {
  return ComputePostseason(season).over;
}

}  // namespace korvanne
