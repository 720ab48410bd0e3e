// The seasons after: the next season made from a finished one, and the history it carries.
#include "season/history.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/built_in_roster.hpp"
#include "common/season_teams.hpp"
#include "data/text.hpp"
#include "season/postseason.hpp"
#include "season/schedule.hpp"
#include "season/season_play.hpp"
#include "season/standings.hpp"

namespace korvanne {
namespace {

using testing::SeasonTeams;

// A season played to its end as the season file plays it: each day whole, the postseason's next
// day added once the day before it is played.
Season PlayedOut(Season season) {
  // One scratch state serves each day's play; nothing here reads it afterwards, since the results
  // come back as outcomes.
  MatchState scratch;
  // NextDay is asked again after ExtendSchedule has run, so a postseason day added in the body is
  // found on the next pass. A day of 0 means nothing is left to play.
  for (int day = NextDay(season); day != 0; day = NextDay(season)) {
    // Match numbers start at 1, so match n is stored in played[n - 1]. The range expression is
    // evaluated once, so PlayDay has returned the whole day before the first outcome is stored.
    for (const MatchOutcome& outcome : PlayDay(BuiltInRoster(), season, day, scratch))
      season.played[static_cast<std::size_t>(outcome.number - 1)] = outcome;
    ExtendSchedule(season);
  }
  return season;
}

// The new season is checked against one put together from known parts: the old teams, the old
// settings with a new seed and season number, and the schedule NewSeason makes of them.
TEST(History, TheNextSeasonCarriesTheFinishedOneOnTheSameTeamsAndSettings) {
  SeasonSettings settings;
  settings.games_per_pair = 2;
  settings.seed = 2026;
  const Season finished = PlayedOut(NewSeason(SeasonTeams(4), settings));
  ASSERT_TRUE(SeasonOver(finished));
  const Season next = NextSeason(BuiltInRoster(), finished);
  SeasonSettings expected = settings;
  expected.seed = NextSeasonSeed(finished);
  expected.season_number = 2;
  EXPECT_EQ(next.settings, expected);
  EXPECT_EQ(next.teams, finished.teams);
  EXPECT_EQ(next.schedule, NewSeason(finished.teams, expected).schedule);
  // Default-made optionals are empty, so this asks for one unplayed entry per scheduled match.
  EXPECT_EQ(next.played, std::vector<std::optional<MatchOutcome>>(next.schedule.size()));
  ASSERT_EQ(next.history.size(), 1u);
  const PastSeason& past = next.history[0];
  EXPECT_EQ(past, SummariseSeason(BuiltInRoster(), finished));
  EXPECT_EQ(past.number, 1);
  EXPECT_EQ(past.seed, 2026u);
  EXPECT_EQ(past.champions, std::vector<int>{ComputeStandings(finished, 0).front().team});
  EXPECT_EQ(past.series_winner, ComputePostseason(finished).champion);
  // Two empty optionals compare equal, so without this the check above would also hold if neither
  // side had a winner.
  ASSERT_TRUE(past.series_winner.has_value());
  // Every player's line, team by team, slot by slot, of the regular season alone: each team's
  // batters' hits add up to its hits of the regular season's 6 matches, the postseason's left out.
  ASSERT_EQ(past.lines.size(), 40u);
  // Team t's slot s is at t * 10 + s in the lines. With two games per pair, each of the four teams
  // has 3 * 2 = 6 regular matches.
  for (int team = 0; team < 4; ++team) {
    int hits = 0;
    for (const ScheduledMatch& match : finished.schedule) {
      if (!IsRegularSeason(match.stage)) continue;
      // The optional may be dereferenced because SeasonOver was asserted at the start.
      const MatchOutcome& outcome = *finished.played[static_cast<std::size_t>(match.number - 1)];
      if (match.visitors == team) hits += outcome.hits[0];
      if (match.home == team) hits += outcome.hits[1];
    }
    int summed = 0;
    // The pitcher's slot is summed too, so the total agrees only if his line adds nothing to hits;
    // hits he allowed must not be counted there.
    for (int slot = 0; slot <= kPitcherSlot; ++slot) {
      const PastLine& line = past.lines[static_cast<std::size_t>(team * 10 + slot)];
      EXPECT_EQ(line.team, team);
      EXPECT_EQ(line.slot, slot);
      EXPECT_EQ(line.team_games, 6);
      summed += line.hits;
    }
    EXPECT_EQ(summed, hits) << team;
  }
  // A seed given is the seed; the one after that carries both seasons.
  EXPECT_EQ(NextSeason(BuiltInRoster(), finished, 7u).settings.seed, 7u);
  // next already carries one past season when it is played out, so the third season must keep that
  // summary unchanged and append the second after it.
  const Season third = NextSeason(BuiltInRoster(), PlayedOut(next));
  EXPECT_EQ(third.settings.season_number, 3);
  ASSERT_EQ(third.history.size(), 2u);
  EXPECT_EQ(third.history[0], past);
  EXPECT_EQ(third.history[1].number, 2);
}

// Four seeds with two season numbers give eight draws, all of which must differ. The seeds include
// 0 and the largest 32-bit value, where multiplying or wrapping could give a seed back unchanged.
TEST(History, TheNextSeedIsDrawnFromTheOldOneAndTheSeasonsNumber) {
  const std::uint32_t seeds[] = {0u, 1u, 2026u, 0xFFFFFFFFu};
  std::vector<std::uint32_t> drawn;
  for (const std::uint32_t seed : seeds) {
    for (const int number : {1, 2}) {
      Season season;
      season.settings.seed = seed;
      season.settings.season_number = number;
      const std::uint32_t next = NextSeasonSeed(season);
      EXPECT_NE(next, seed);
      // A second call must give the same value, so the draw may not depend on state kept between
      // calls.
      EXPECT_EQ(NextSeasonSeed(season), next);
      // Compared before next is added to the list, or it would meet itself.
      for (const std::uint32_t other : drawn) EXPECT_NE(next, other);
      drawn.push_back(next);
    }
  }
}

// Runs batted in are set to twice the home runs, so 5 home runs give the 10 expected of that
// record. The name's letter comes from team * 10 + slot, so a player has the same name in both
// seasons.
PastLine Batter(int team, int slot, int team_games, int plate_appearances, int hits,
                int home_runs) {
  PastLine line;
  line.team = team;
  line.slot = slot;
  line.name = U"打者" + std::u32string(1, static_cast<char32_t>(U'A' + team * 10 + slot));
  line.team_games = team_games;
  line.plate_appearances = plate_appearances;
  line.hits = hits;
  line.home_runs = home_runs;
  line.runs_batted_in = home_runs * 2;
  return line;
}

PastLine Pitcher(int team, int team_games, int wins, int outs, int runs) {
  PastLine line;
  line.team = team;
  line.slot = kPitcherSlot;
  line.name = U"投手" + std::u32string(1, static_cast<char32_t>(U'A' + team));
  line.team_games = team_games;
  line.wins = wins;
  line.losses = team_games - wins;
  line.outs = outs;
  line.runs_allowed = runs;
  return line;
}

// Two past seasons of two teams (two batters and a pitcher each shown; the others without a
// figure), and a current season not yet begun.
Season WithHistory() {
  Season season = NewSeason(SeasonTeams(2), {2, 5});
  season.settings.season_number = 3;
  for (int number = 1; number <= 2; ++number) {
    PastSeason past;
    past.number = number;
    past.seed = static_cast<std::uint32_t>(number * 100);
    past.champions = {number - 1};
    for (int team = 0; team < 2; ++team) {
      // Lines are pushed slot by slot with the pitcher last, because line() below finds a player
      // at team * 10 + slot. Zero plate appearances and zero outs keep these fillers out of the
      // rate records.
      for (int slot = 0; slot < 9; ++slot) past.lines.push_back(Batter(team, slot, 10, 0, 0, 0));
      past.lines.push_back(Pitcher(team, 10, 5, 0, 0));
    }
    season.history.push_back(past);
  }
  // The reference return type is needed: with a plain auto result the assignments below would
  // change copies and leave the history as it was.
  auto line = [&](int number, int team, int slot) -> PastLine& {
    return season.history[static_cast<std::size_t>(number - 1)]
        .lines[static_cast<std::size_t>(team * 10 + slot)];
  };
  // 31 plate appearances qualify after 10 matches, 30 outs.
  line(1, 0, 0) = Batter(0, 0, 10, 40, 12, 5);  // .300
  // One plate appearance short, so .500 must not take the average record, yet its 15 hits do take
  // the hits record, which has no such minimum.
  line(1, 1, 0) = Batter(1, 0, 10, 30, 15, 1);  // .500, not qualified
  line(2, 0, 0) = Batter(0, 0, 10, 40, 10, 2);  // .250
  line(2, 1, 1) = Batter(1, 1, 10, 31, 11, 5);  // .355: the best of the qualified
  // The figure is runs * 27 / outs: 3 * 27 / 54 = 1.50. The next pitcher's 29 outs are one too few
  // for his 0.00 to count.
  line(1, 0, 9) = Pitcher(0, 10, 7, 54, 3);     // 1.50
  line(2, 1, 9) = Pitcher(1, 10, 7, 29, 0);     // 0.00, not qualified
  line(2, 0, 9) = Pitcher(0, 10, 3, 90, 20);    // 6.00
  return season;
}

TEST(History, CareersAddUpAndEqualFiguresShareARecord) {
  const Season season = WithHistory();
  ASSERT_FALSE(SeasonOver(season));
  const History history = ComputeHistory(BuiltInRoster(), season);
  EXPECT_EQ(history.seasons, season.history);  // the current season is not over
  ASSERT_EQ(history.careers.size(), 20u);
  // The two seasons of this batter add up: 40 + 40 plate appearances, 12 + 10 hits, 5 + 2 home
  // runs.
  const Career& first = history.careers[0];
  EXPECT_EQ(first.team, 0);
  EXPECT_EQ(first.slot, 0);
  EXPECT_EQ(first.seasons, 2);
  EXPECT_EQ(first.totals.team_games, 20);
  EXPECT_EQ(first.totals.plate_appearances, 80);
  EXPECT_EQ(first.totals.hits, 22);
  EXPECT_EQ(first.totals.home_runs, 7);
  const Career& pitcher = history.careers[9];
  EXPECT_EQ(pitcher.slot, kPitcherSlot);
  EXPECT_EQ(pitcher.totals.wins, 10);
  EXPECT_EQ(pitcher.totals.outs, 144);
  EXPECT_EQ(pitcher.totals.runs_allowed, 23);

  // Holders become pairs so that the whole list, order included, is compared at once; {2, 19} is
  // season 2, team 1, slot 9, a pitcher.
  struct Expected {
    std::u32string record;
    std::string value_text;
    std::vector<std::pair<int, int>> holders;  // (season, team * 10 + slot)
  };
  const Expected expected[] = {
      {U"シーズン最多本塁打", "5", {{1, 0}, {2, 11}}},
      {U"シーズン最多打点", "10", {{1, 0}, {2, 11}}},
      {U"シーズン最多安打", "15", {{1, 10}}},
      {U"シーズン最高打率", ".355", {{2, 11}}},
      {U"シーズン最多勝", "7", {{1, 9}, {2, 19}}},
      {U"シーズン最優秀防御率", "1.50", {{1, 9}}},
  };
  ASSERT_EQ(history.records.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const SeasonRecord& record = history.records[i];
    SCOPED_TRACE(ToUtf8(expected[i].record));
    EXPECT_EQ(record.record, expected[i].record);
    EXPECT_EQ(record.value_text, expected[i].value_text);
    std::vector<std::pair<int, int>> holders;
    for (const SeasonRecord::Holder& h : record.holders)
      holders.emplace_back(h.season_number, h.team * 10 + h.slot);
    EXPECT_EQ(holders, expected[i].holders);
  }
}

TEST(History, NoFigureIsNoRecordAndAFinishedSeasonJoinsTheHistory) {
  SeasonSettings settings;
  settings.games_per_pair = 2;
  settings.seed = 11;
  const Season fresh = NewSeason(SeasonTeams(2), settings);
  const History none = ComputeHistory(BuiltInRoster(), fresh);
  EXPECT_TRUE(none.seasons.empty());
  EXPECT_TRUE(none.careers.empty());
  // Records may still be listed before any season is over, but without holders and with an empty
  // text.
  for (const SeasonRecord& record : none.records) {
    EXPECT_TRUE(record.holders.empty());
    EXPECT_EQ(record.value_text, "");
  }
  const Season finished = PlayedOut(fresh);
  const History one = ComputeHistory(BuiltInRoster(), finished);
  ASSERT_EQ(one.seasons.size(), 1u);
  EXPECT_EQ(one.seasons[0], SummariseSeason(BuiltInRoster(), finished));
  ASSERT_EQ(one.careers.size(), 20u);
  EXPECT_EQ(one.careers[0].seasons, 1);
  // With one season behind him, a player's career total is that season's line; index 0 is team 0,
  // slot 0 in both lists.
  EXPECT_EQ(one.careers[0].totals.hits, one.seasons[0].lines[0].hits);
}

}  // namespace
}  // namespace korvanne
