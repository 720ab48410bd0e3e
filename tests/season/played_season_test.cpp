// A whole season played by the engine from its keys: the standings, the head-to-head table, 貯金
// by day and the leaders agree with each other and with the matches, and the outcomes do not
// depend on the order in which the matches were played.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "common/built_in_roster.hpp"
#include "hand_made.hpp"
#include "season/leaders.hpp"
#include "season/schedule.hpp"
#include "season/season_match.hpp"
#include "season/standings.hpp"

namespace korvanne {
namespace {

// Plays a six-team season with the engine and checks the figures derived from it by identities
// between them, not by fixed values. The season is built with its schedule and an empty outcome
// slot for each match; playing fills the slots by match number, and the standings, tables and
// leaders are then computed from the filled season. The slots must exist before any match is
// played, and the checks on leaders need all of them filled.
constexpr int kGames = 4;

Season SixTeams() {
  Season season = testing::HandMadeSeason(4, {});
  for (const std::u32string line : {U"0011002500260036005900840101010200870082中堅/B",
                                    U"0024003300380044009101000064006500290053投手王国/AcE"}) {
    SeasonTeam& team = season.teams.emplace_back();
    team.line = line;
    team.name = GetTeamName(line).value();
    team.initial = GetTeamIni(line).value();
  }
  // The same games and seed go to the schedule below, so the settings describe the schedule the
  // season carries.
  season.settings = {kGames, 8128};
  season.schedule = MakeSchedule(6, kGames, 8128);
  season.played.resize(season.schedule.size());
  return season;
}

// Stops at the first match after last_day, which relies on the schedule being in day order; later
// slots stay empty.
void PlayThrough(Season& season, int last_day) {
  MatchState scratch;
  for (const ScheduledMatch& match : season.schedule) {
    if (match.day > last_day) break;
    season.played[static_cast<std::size_t>(match.number - 1)] =
        PlaySeasonMatch(BuiltInRoster(), season, match, scratch);
  }
}

// Each run reuses one scratch state in opposite orders, so anything a match left behind that
// mattered to the next would make the seasons differ.
TEST(PlayedSeason, OutcomesDoNotDependOnTheOrderOfPlay) {
  Season forwards = SixTeams(), backwards = SixTeams();
  PlayThrough(forwards, LastDay(forwards));
  MatchState scratch;
  for (auto m = backwards.schedule.rbegin(); m != backwards.schedule.rend(); ++m)
    backwards.played[static_cast<std::size_t>(m->number - 1)] =
        PlaySeasonMatch(BuiltInRoster(), backwards, *m, scratch);
  EXPECT_EQ(forwards, backwards);
}

TEST(PlayedSeason, StandingsHeadToHeadAndSavingsAgree) {
  for (const int days : {1, 9, 20}) {  // a day, part of the season, all of it
    SCOPED_TRACE(std::to_string(days) + " days");
    Season season = SixTeams();
    ASSERT_EQ(LastDay(season), 5 * kGames);
    PlayThrough(season, days);
    const auto rows = ComputeStandings(season);
    const auto table = ComputeHeadToHead(season);
    const auto savings = SavingsByDay(season);
    ASSERT_EQ(rows.size(), 6u);
    ASSERT_EQ(savings.size(), static_cast<std::size_t>(days));
    int wins = 0, losses = 0, draws = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const StandingsRow& r = rows[i];
      wins += r.wins;
      losses += r.losses;
      draws += r.draws;
      EXPECT_EQ(r.games, r.wins + r.losses + r.draws);
      EXPECT_EQ(r.games + r.remaining, 5 * kGames);
      EXPECT_EQ(r.games, days);  // six teams: every team plays every day
      // A row may share the rank above it, otherwise its rank is its position: two teams level at
      // 2 are followed by 4.
      EXPECT_EQ(r.rank, i == 0 ? 1 : r.rank == rows[i - 1].rank ? rows[i - 1].rank : int(i) + 1);
      // Counted in half games to stay whole: a leader at 12-8 and a team at 9-11 give 4 - (-2) =
      // 6, three games.
      EXPECT_EQ(r.games_behind_halves, (rows[0].wins - rows[0].losses) - (r.wins - r.losses));
      // The tables are indexed by team, while i is only the place in the standings.
      const auto team = static_cast<std::size_t>(r.team);
      HeadToHead sum;
      for (std::size_t other = 0; other < 6; ++other) {
        const HeadToHead& cell = table[team][other];
        EXPECT_EQ(cell.wins, table[other][team].losses);
        EXPECT_EQ(cell.draws, table[other][team].draws);
        sum.wins += cell.wins;
        sum.losses += cell.losses;
        sum.draws += cell.draws;
      }
      EXPECT_EQ(sum.wins, r.wins);
      EXPECT_EQ(sum.losses, r.losses);
      EXPECT_EQ(sum.draws, r.draws);
      EXPECT_EQ(savings.back()[team], r.wins - r.losses);
    }
    EXPECT_EQ(wins, losses);
    EXPECT_EQ(draws % 2, 0);
    // Three matches a day, a draw standing in two teams' rows: after 9 days, 25 wins and 4 drawn
    // entries make 27.
    EXPECT_EQ(wins + draws / 2, 3 * days);
  }
}

TEST(PlayedSeason, TheLeadersAddUpToTheMatches) {
  Season season = SixTeams();
  PlayThrough(season, LastDay(season));
  const Leaders leaders = ComputeLeaders(BuiltInRoster(), season);
  // Nine batting slots for each of six teams, and one pitcher a team.
  ASSERT_EQ(leaders.batting.size(), 54u);
  ASSERT_EQ(leaders.pitching.size(), 6u);
  int runs = 0, rbi = 0, hits = 0, homers = 0, outs_made = 0, qualified = 0;
  for (const BattingTotals& b : leaders.batting) {
    runs += b.runs;
    rbi += b.runs_batted_in;
    hits += b.hits;
    homers += b.home_runs;
    // Every plate appearance without a hit counts as an out, to be matched with the pitchers' outs
    // below.
    outs_made += b.plate_appearances - b.hits;
    qualified += b.qualified;
    // 3.1 for each of the team's matches, rounded half up.
    EXPECT_EQ(b.qualified, b.plate_appearances >= (31 * 5 * kGames + 5) / 10)
        << b.team << " " << b.slot;
  }
  int allowed = 0, hits_allowed = 0, homers_allowed = 0, outs = 0, wins = 0, losses = 0;
  for (const PitchingTotals& p : leaders.pitching) {
    allowed += p.runs;
    hits_allowed += p.hits;
    homers_allowed += p.home_runs;
    outs += p.outs;
    wins += p.wins;
    losses += p.losses;
    // Each match he gets eight innings' outs at least (the bottom of the ninth not played) and
    // nine at most.
    EXPECT_GE(p.outs, 24 * 5 * kGames);
    EXPECT_LE(p.outs, 27 * 5 * kGames);
    EXPECT_TRUE(p.qualified);
  }
  int match_runs = 0, match_hits = 0;
  // Dereferencing needs every slot filled, hence the play through to the last day.
  for (const auto& outcome : season.played) {
    match_runs += outcome->runs[0] + outcome->runs[1];
    match_hits += outcome->hits[0] + outcome->hits[1];
  }
  EXPECT_EQ(runs, match_runs);
  EXPECT_EQ(rbi, match_runs);
  EXPECT_EQ(allowed, match_runs);
  EXPECT_EQ(hits, match_hits);
  EXPECT_EQ(hits_allowed, match_hits);
  EXPECT_EQ(homers_allowed, homers);
  EXPECT_EQ(outs, outs_made);
  // Keeps the equalities above from passing on nothing but zeros.
  EXPECT_GT(homers, 0);
  EXPECT_GT(qualified, 0);
  const auto rows = ComputeStandings(season);
  EXPECT_EQ(wins, std::accumulate(rows.begin(), rows.end(), 0,
                                  [](int sum, const StandingsRow& r) { return sum + r.wins; }));
  EXPECT_EQ(losses, wins);
}

}  // namespace
}  // namespace korvanne
