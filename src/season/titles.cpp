/*
 * Finds the holders of each title, league by league, from the season's totals. ComputeTitles first
 * counts the matches each team has played, then splits the players by league, so that every rank
 * and maximum is taken within one league. Three helpers choose the holders, by a ranked table, by
 * the highest count or by winning rate, and each returns all who tie. The triple crown is then
 * read back from the finished titles by their position in the list.
 */
#include "titles.hpp"

#include <algorithm>

#include "table_rules.hpp"

namespace korvanne {

namespace {

TitleWinner BatterWinner(const BattingTotals& b, std::string value_text) {
  return {b.team, b.slot, b.name, std::move(value_text)};
}

TitleWinner PitcherWinner(const PitchingTotals& p, std::string value_text) {
  return {p.team, kPitcherSlot, p.name, std::move(value_text)};
}

// The holders of a title ranked by its table: those at rank 1, none while they have no hit.
template <typename Totals, typename Winner, typename Worthy>
std::vector<TitleWinner> FirstRanked(const std::vector<Totals>& totals,
                                     const std::vector<LeaderPlace>& table, Winner winner,
                                     Worthy worthy) {
  // The table's indices point into totals, so it must be built from this same vector. Unqualified
  // players have rank 0 and never pass, and everyone sharing rank 1 is kept.
  std::vector<TitleWinner> winners;
  for (const LeaderPlace& place : table) {
    const Totals& t = totals[static_cast<std::size_t>(place.index)];
    if (place.rank == 1 && worthy(t)) winners.push_back(winner(t));
  }
  return winners;
}

// The holders of a count: every player at the most, none while the most is 0.
template <typename Totals, typename Winner>
std::vector<TitleWinner> Most(const std::vector<Totals>& totals, int Totals::*figure,
                              Winner winner) {
  // Starting at 0 covers an empty list as well as one where nobody has scored: both end with no
  // holder.
  int most = 0;
  for (const Totals& t : totals) most = std::max(most, t.*figure);
  std::vector<TitleWinner> winners;
  if (most == 0) return winners;
  for (const Totals& t : totals)
    if (t.*figure == most) winners.push_back(winner(t, std::to_string(most)));
  return winners;
}

// 最高勝率: the best 勝率 among the pitchers with the wins that qualify, at least one.
std::vector<TitleWinner> BestWinRate(const std::vector<PitchingTotals>& pitching,
                                     const std::vector<int>& team_games) {
  const auto record = [](const PitchingTotals& p) { return Record{p.wins, p.losses, 0}; };
  std::vector<const PitchingTotals*> qualified;
  // The wins needed round down to 0 for a team with five matches or fewer, hence the separate test
  // for a win. team_games is indexed by the team's number in the whole season, even though
  // pitching holds one league.
  for (const PitchingTotals& p : pitching)
    if (p.wins > 0 && p.wins >= QualifyingWins(team_games[static_cast<std::size_t>(p.team)]))
      qualified.push_back(&p);
  std::vector<TitleWinner> winners;
  const auto best = std::max_element(qualified.begin(), qualified.end(),
                                     [&](const PitchingTotals* a, const PitchingTotals* b) {
                                       return CompareWinRates(record(*a), record(*b)) < 0;
                                     });
  // With no one qualified, best is the end iterator and must not be dereferenced below.
  if (best == qualified.end()) return winners;
  // max_element yields just one of several equals, so a second pass collects the rest. Ratios are
  // compared, not printed text: 2 wins and 1 loss ties with 4 and 2.
  for (const PitchingTotals* p : qualified)
    if (CompareWinRates(record(*p), record(**best)) == 0)
      winners.push_back(PitcherWinner(*p, WinRateText(record(*p))));
  return winners;
}

// A batter is identified by team and slot; the printed values differ from title to title.
bool Holds(const Title& title, const TitleWinner& batter) {
  return std::any_of(title.winners.begin(), title.winners.end(), [&](const TitleWinner& w) {
    return w.team == batter.team && w.slot == batter.slot;
  });
}

}  // namespace

// Adding half the divisor before dividing rounds half up in whole numbers: 5 matches give 21 / 22
// = 0, 6 give 23 / 22 = 1, and 143 give 297 / 22 = 13.
int QualifyingWins(int team_games) {
  return (team_games * 2 + 11) / 22;
}

SeasonTitles ComputeTitles(const PlayerTable& PlayerData, const Season& season) {
  const Leaders leaders = ComputeLeaders(PlayerData, season);
  std::vector<int> team_games(season.teams.size());
  SeasonTitles titles;
  titles.final = true;
  for (const ScheduledMatch& match : season.schedule) {
    if (!IsRegularSeason(match.stage)) continue;
    const auto at = static_cast<std::size_t>(match.number - 1);
    // One unplayed regular-season match makes the titles provisional; postseason matches were
    // skipped above and have no say.
    if (at >= season.played.size() || !season.played[at]) {
      titles.final = false;
      continue;
    }
    ++team_games[static_cast<std::size_t>(match.visitors)];
    ++team_games[static_cast<std::size_t>(match.home)];
  }

  for (int league = 0; league < season.settings.LeagueCount(); ++league) {
    std::vector<BattingTotals> batting;
    std::vector<PitchingTotals> pitching;
    for (const BattingTotals& b : leaders.batting)
      if (season.LeagueOf(b.team) == league) batting.push_back(b);
    for (const PitchingTotals& p : leaders.pitching)
      if (season.LeagueOf(p.team) == league) pitching.push_back(p);
    const auto batter = [](const BattingTotals& b, std::string text) {
      return BatterWinner(b, std::move(text));
    };
    const auto pitcher = [](const PitchingTotals& p, std::string text) {
      return PitcherWinner(p, std::move(text));
    };

    // This reference into leagues stays valid because nothing is appended until the next round of
    // the loop.
    LeagueTitles& own = titles.leagues.emplace_back();
    own.league = league;
    // The first three entries must stay in this order, since the triple crown reads them by index.
    // The ERA title needs no test for zero, as 0.00 is the best figure there.
    own.titles = {
        {U"首位打者", FirstRanked(
                          batting, BattingTitleTable(batting),
                          [](const BattingTotals& b) { return BatterWinner(b, b.average_text); },
                          [](const BattingTotals& b) { return b.hits > 0; })},
        {U"本塁打王", Most(batting, &BattingTotals::home_runs, batter)},
        {U"打点王", Most(batting, &BattingTotals::runs_batted_in, batter)},
        {U"最多安打", Most(batting, &BattingTotals::hits, batter)},
        {U"最多勝", Most(pitching, &PitchingTotals::wins, pitcher)},
        {U"最優秀防御率", FirstRanked(
                              pitching, EraTitleTable(pitching),
                              [](const PitchingTotals& p) { return PitcherWinner(p, p.era_text); },
                              [](const PitchingTotals&) { return true; })},
        {U"最高勝率", BestWinRate(pitching, team_games)},
    };
    // 三冠王: the first three titles held by one batter, shared or not.
    for (const TitleWinner& w : own.titles[0].winners) {
      if (!Holds(own.titles[1], w) || !Holds(own.titles[2], w)) continue;
      // The search always succeeds, because the winner was made from an entry of this same batting
      // list.
      const BattingTotals& b = *std::find_if(
          batting.begin(), batting.end(),
          [&](const BattingTotals& t) { return t.team == w.team && t.slot == w.slot; });
      own.triple_crown =
          BatterWinner(b, "打率" + b.average_text + " " + std::to_string(b.home_runs) + "本塁打 " +
                              std::to_string(b.runs_batted_in) + "打点");
      // There is room for one holder, so the first in the batting title's order is taken.
      break;
    }
  }
  return titles;
}

}  // namespace korvanne
