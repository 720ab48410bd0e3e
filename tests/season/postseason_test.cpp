// The postseason: the series' rules on made-up states (the advantage, draws, a level series, the
// 日本シリーズ's replays and homes), checked against every outcome of the matches left; a scripted
// postseason laid out day by day; and whole seasons played by the engine, the same every time.
#include "season/postseason.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/built_in_roster.hpp"
#include "common/season_teams.hpp"
#include "season/schedule.hpp"
#include "season/season_match.hpp"
#include "season/season_play.hpp"

namespace korvanne {
namespace {

constexpr std::array<int, 2> kTeams = {10, 20};  // teams[0], the higher seed, and teams[1]

TEST(Postseason, TheRulesOfEachStage) {
  const auto rules = [](MatchStage stage) {
    const SeriesRules r = RulesOf(stage);
    return std::vector<int>{r.wins_needed, r.max_matches, r.max_replays, r.advantage[0],
                            r.advantage[1]};
  };
  EXPECT_EQ(rules(MatchStage::ClimaxFirst), (std::vector<int>{2, 3, 0, 0, 0}));
  EXPECT_EQ(rules(MatchStage::ClimaxFinal), (std::vector<int>{4, 6, 0, 1, 0}));
  EXPECT_EQ(rules(MatchStage::JapanSeries), (std::vector<int>{4, 7, 4, 0, 0}));
}

struct State {
  MatchStage stage;
  std::array<int, 2> wins;
  int draws;
  std::optional<int> winner;
  const char* why;
};

// A series is decided the moment only one side can still go on.
const State kStates[] = {
    {MatchStage::ClimaxFirst, {0, 0}, 0, std::nullopt, "not begun"},
    {MatchStage::ClimaxFirst, {2, 0}, 0, 10, "2位 first to 2"},
    {MatchStage::ClimaxFirst, {0, 2}, 0, 20, "3位 first to 2"},
    {MatchStage::ClimaxFirst, {1, 1}, 0, std::nullopt, "the third match decides"},
    {MatchStage::ClimaxFirst, {1, 1}, 1, 10, "level after 3: 2位"},
    {MatchStage::ClimaxFirst, {0, 0}, 3, 10, "three draws: 2位"},
    {MatchStage::ClimaxFirst, {0, 1}, 2, 20, "more wins after 3"},
    {MatchStage::ClimaxFirst, {1, 0}, 1, 10, "a win and a draw: 3位 can at best level"},
    {MatchStage::ClimaxFirst, {0, 1}, 1, std::nullopt, "a loss and a draw: 2位 can still level"},
    {MatchStage::ClimaxFinal, {0, 0}, 0, std::nullopt, "the advantage alone"},
    {MatchStage::ClimaxFinal, {3, 0}, 0, 10, "3 wins and the advantage"},
    {MatchStage::ClimaxFinal, {0, 3}, 0, std::nullopt, "3 wins are not enough for the other"},
    {MatchStage::ClimaxFinal, {1, 4}, 0, 20, "the other first to 4"},
    {MatchStage::ClimaxFinal, {2, 3}, 1, 10, "level after 6, the advantage counted: champion"},
    {MatchStage::ClimaxFinal, {1, 3}, 2, 20, "more wins after 6"},
    {MatchStage::ClimaxFinal, {2, 2}, 1, 10, "after 5: the other can at best level"},
    {MatchStage::ClimaxFinal, {1, 3}, 1, std::nullopt, "after 5: the champion can still level"},
    {MatchStage::ClimaxFinal, {0, 0}, 6, 10, "six draws: the champion"},
    {MatchStage::JapanSeries, {4, 2}, 0, 10, "first to 4"},
    {MatchStage::JapanSeries, {3, 4}, 0, 20, "first to 4 in the seventh"},
    {MatchStage::JapanSeries, {3, 3}, 0, std::nullopt, "the seventh decides"},
    {MatchStage::JapanSeries, {3, 3}, 1, std::nullopt, "a draw is replayed"},
    {MatchStage::JapanSeries, {3, 3}, 4, std::nullopt, "the fourth replay left"},
    {MatchStage::JapanSeries, {2, 2}, 5, std::nullopt, "no more replays, two matches left"},
    {MatchStage::JapanSeries, {3, 2}, 5, 10, "the last match can at best level for teams[1]"},
    {MatchStage::JapanSeries, {2, 3}, 5, std::nullopt, "the last match can level for teams[0]"},
    {MatchStage::JapanSeries, {3, 2}, 6, 10, "more wins after 11"},
    {MatchStage::JapanSeries, {2, 3}, 6, 20, "more wins after 11"},
    {MatchStage::JapanSeries, {2, 2}, 7, 10, "level after 11: the higher 勝率"},
};

TEST(Postseason, TheWinnerOfMadeUpSeries) {
  for (const State& s : kStates) {
    SCOPED_TRACE(s.why);
    EXPECT_EQ(SeriesWinner(RulesOf(s.stage), kTeams, s.wins, s.draws), s.winner);
  }
}

// Every outcome of the matches left: the sides that go on at the series' end by its rules.
int SidesThatCanGoOn(const SeriesRules& rules, std::array<int, 2> wins, int draws) {
  const int counted[2] = {rules.advantage[0] + wins[0], rules.advantage[1] + wins[1]};
  if (counted[0] >= rules.wins_needed) return 1;
  if (counted[1] >= rules.wins_needed) return 2;
  if (wins[0] + wins[1] + draws >= rules.max_matches + std::min(draws, rules.max_replays))
    return counted[1] > counted[0] ? 2 : 1;
  int sides = SidesThatCanGoOn(rules, wins, draws + 1);
  for (std::size_t side = 0; side < 2; ++side) {
    std::array<int, 2> more = wins;
    ++more[side];
    sides |= SidesThatCanGoOn(rules, more, draws);
  }
  return sides;
}

// Decided exactly when every outcome of the matches left sends the same side on: every state of
// every stage, by brute force.
TEST(Postseason, DecidedExactlyWhenEveryOutcomeLeftAgrees) {
  int states = 0;
  for (const MatchStage stage :
       {MatchStage::ClimaxFirst, MatchStage::ClimaxFinal, MatchStage::JapanSeries}) {
    const SeriesRules rules = RulesOf(stage);
    for (int w0 = 0; w0 <= rules.wins_needed; ++w0) {
      for (int w1 = 0; w1 <= rules.wins_needed; ++w1) {
        for (int draws = 0; w0 + w1 + draws <= rules.max_matches + rules.max_replays; ++draws) {
          SCOPED_TRACE(std::to_string(w0) + "-" + std::to_string(w1) + "-" + std::to_string(draws));
          const int sides = SidesThatCanGoOn(rules, {w0, w1}, draws);
          const std::optional<int> expected = sides == 1   ? std::optional(10)
                                              : sides == 2 ? std::optional(20)
                                                           : std::nullopt;
          EXPECT_EQ(SeriesWinner(rules, kTeams, {w0, w1}, draws), expected);
          ++states;
        }
      }
    }
  }
  EXPECT_GT(states, 100);
}

TEST(Postseason, TheHomesOfTheSeries) {
  std::string homes;
  Series series;
  series.teams = {1, 2};
  for (const MatchStage stage :
       {MatchStage::ClimaxFirst, MatchStage::ClimaxFinal, MatchStage::JapanSeries}) {
    series.stage = stage;
    for (int played = 0; played < 11; ++played) homes += std::to_string(NextHome(series, played));
    homes += " ";
  }
  EXPECT_EQ(homes, "11111111111 11111111111 11222112121 ");
}

// ---- Seasons ----

// Two leagues of 3 (teams 0-2 and 3-5) at 2 a pair, 1 across.
Season TwoLeaguesOfThree(std::uint32_t seed, bool climax = true) {
  std::vector<SeasonTeam> teams = testing::SeasonTeams(6);
  for (std::size_t t = 3; t < 6; ++t) teams[t].league = 1;
  SeasonSettings settings;
  settings.games_per_pair = 2;
  settings.seed = seed;
  settings.league_names = {U"東リーグ", U"西リーグ"};
  settings.interleague_per_pair = 1;
  settings.climax = climax;
  return NewSeason(std::move(teams), settings);
}

// What decides each match: its visitors' runs and the home side's.
using Script = std::function<std::pair<int, int>(const Season&, const ScheduledMatch&)>;

// Plays day after day as the season file does, adding each postseason day once the day before it
// is recorded.
void PlayOut(Season& season, const Script& script) {
  for (int day = NextDay(season); day != 0; day = NextDay(season)) {
    for (const ScheduledMatch& match : MatchesOfDay(season, day)) {
      MatchOutcome outcome;
      outcome.number = match.number;
      const auto [visitors, home] = script(season, match);
      outcome.runs = {static_cast<std::int16_t>(visitors), static_cast<std::int16_t>(home)};
      season.played[static_cast<std::size_t>(match.number - 1)] = outcome;
    }
    ExtendSchedule(season);
  }
}

// The regular season: the lower index always wins, so each league stands in the order of its
// teams. The postseason: each series' k-th match by its letter, '0' teams[0] won, '1' teams[1],
// 'D' drawn.
std::pair<int, int> Scripted(const Season& season, const ScheduledMatch& match,
                             const std::map<std::pair<MatchStage, int>, std::string>& letters) {
  int winner = std::min(match.visitors, match.home);
  if (!IsRegularSeason(match.stage)) {
    for (const Series& series : ComputePostseason(season).series) {
      for (std::size_t k = 0; k < series.matches.size(); ++k) {
        if (series.matches[k] != match.number) continue;
        const char letter = letters.at({series.stage, series.league.value_or(-1)}).at(k);
        if (letter == 'D') return {2, 2};
        winner = series.teams[letter == '0' ? 0 : 1];
      }
    }
  }
  return winner == match.visitors ? std::pair(1, 0) : std::pair(0, 1);
}

// Every postseason match: "day:number:visitors@home" and its stage's letter.
std::string PostseasonDays(const Season& season) {
  std::string days;
  int last_day = 0;
  for (const ScheduledMatch& m : season.schedule) {
    if (IsRegularSeason(m.stage)) continue;
    if (m.day != last_day && last_day != 0) days += "| ";
    last_day = m.day;
    const char* stage = m.stage == MatchStage::ClimaxFirst   ? "F"
                        : m.stage == MatchStage::ClimaxFinal ? "S"
                                                             : "J";
    days += std::to_string(m.day) + ":" + std::to_string(m.number) + ":" + stage +
            std::to_string(m.visitors) + "@" + std::to_string(m.home) + " ";
  }
  return days;
}

// The first stages side by side from the day after the regular season; each final the day after
// its league's first stage is decided; the 日本シリーズ once both finalists are known, between 1
// (5勝2敗) and 3 (4勝3敗), at 1's park for the 1st, 2nd, 6th and 7th, its drawn matches replayed at
// the next park in turn, four times, and level after eleven: 1, the higher 勝率.
TEST(Postseason, AScriptedPostseasonDayByDay) {
  Season season = TwoLeaguesOfThree(5);
  const int regular_days = LastDay(season);
  const int regular_matches = static_cast<int>(season.schedule.size());
  ASSERT_EQ(regular_matches, 21);
  const std::map<std::pair<MatchStage, int>, std::string> letters = {
      {{MatchStage::ClimaxFirst, 0}, "10D"},     // level after 3: 1 goes on
      {{MatchStage::ClimaxFirst, 1}, "11"},      // 5 in two
      {{MatchStage::ClimaxFinal, 1}, "000"},     // 3: its advantage and three wins
      {{MatchStage::ClimaxFinal, 0}, "101D1D"},  // 1: 3 wins to 0's 1 and the advantage
      {{MatchStage::JapanSeries, -1}, "0D1DD10D01D"}};
  PlayOut(season,
          [&](const Season& s, const ScheduledMatch& m) { return Scripted(s, m, letters); });

  EXPECT_EQ(regular_days, 9);
  EXPECT_EQ(PostseasonDays(season),
            "10:22:F2@1 10:23:F5@4 | 11:24:F2@1 11:25:F5@4 | 12:26:F2@1 12:27:S5@3 | "
            "13:28:S1@0 13:29:S5@3 | 14:30:S1@0 14:31:S5@3 | 15:32:S1@0 | 16:33:S1@0 | "
            "17:34:S1@0 | 18:35:S1@0 | 19:36:J3@1 | 20:37:J3@1 | 21:38:J1@3 | 22:39:J1@3 | "
            "23:40:J1@3 | 24:41:J3@1 | 25:42:J3@1 | 26:43:J1@3 | 27:44:J3@1 | 28:45:J1@3 | "
            "29:46:J3@1 ");
  for (const ScheduledMatch& m : season.schedule) EXPECT_EQ(m.seed, SeasonMatchSeed(5, m.number));

  const Postseason post = ComputePostseason(season);
  ASSERT_EQ(post.series.size(), 5u);
  std::string series;
  for (const Series& s : post.series) {
    series += std::to_string(static_cast<int>(s.stage)) + ":" +
              std::to_string(s.league.value_or(-1)) + ":" + std::to_string(s.teams[0]) + "-" +
              std::to_string(s.teams[1]) + ":" + std::to_string(s.advantage[0]) +
              std::to_string(s.advantage[1]) + ":" + std::to_string(s.wins[0]) + "-" +
              std::to_string(s.wins[1]) + "-" + std::to_string(s.draws) + ":" +
              std::to_string(s.matches.size()) + ":" + std::to_string(s.winner.value_or(-1)) + " ";
  }
  EXPECT_EQ(series,
            "2:0:1-2:00:1-1-1:3:1 3:0:0-1:10:1-3-2:6:1 2:1:4-5:00:0-2-0:2:5 "
            "3:1:3-5:10:3-0-0:3:3 4:-1:1-3:00:3-3-5:11:1 ");
  EXPECT_EQ(post.champion, 1);
  EXPECT_TRUE(post.over);
  EXPECT_TRUE(SeasonOver(season));
  EXPECT_FALSE(ExtendSchedule(season));
}

// Without a climax each league's champion goes straight to the 日本シリーズ; one league has no
// 日本シリーズ, its climax's winner the champion; a league of two, or one without a climax, has
// no postseason.
TEST(Postseason, TheSeriesOfEachShape) {
  const auto lower_wins = [](const Season& s, const ScheduledMatch& m) {
    const std::map<std::pair<MatchStage, int>, std::string> letters = {
        {{MatchStage::ClimaxFirst, 0}, "00"},
        {{MatchStage::ClimaxFinal, 0}, "000"},
        {{MatchStage::JapanSeries, -1}, "1111"}};
    return Scripted(s, m, letters);
  };
  {
    Season season = TwoLeaguesOfThree(9, /*climax=*/false);
    PlayOut(season, lower_wins);
    const Postseason post = ComputePostseason(season);
    ASSERT_EQ(post.series.size(), 1u);
    EXPECT_EQ(post.series[0].stage, MatchStage::JapanSeries);
    EXPECT_EQ(post.series[0].teams, (std::array<int, 2>{0, 3}));
    EXPECT_EQ(post.champion, 3);
    EXPECT_TRUE(post.over);
  }
  for (const bool climax : {true, false}) {
    for (const int teams : {2, 4}) {
      SCOPED_TRACE(std::to_string(teams) + " teams, climax " + (climax ? "on" : "off"));
      SeasonSettings settings;
      settings.games_per_pair = 2;
      settings.seed = 3;
      settings.climax = climax;
      Season season = NewSeason(testing::SeasonTeams(teams), settings);
      const std::size_t regular = season.schedule.size();
      PlayOut(season, lower_wins);
      const Postseason post = ComputePostseason(season);
      EXPECT_TRUE(post.over);
      if (climax && teams == 4) {
        ASSERT_EQ(post.series.size(), 2u);
        EXPECT_EQ(post.series[0].teams, (std::array<int, 2>{1, 2}));
        EXPECT_EQ(post.series[1].teams, (std::array<int, 2>{0, 1}));
        EXPECT_EQ(post.champion, 0);
        EXPECT_EQ(season.schedule.size(), regular + 5);
      } else {
        EXPECT_TRUE(post.series.empty());
        EXPECT_EQ(post.champion, std::nullopt);
        EXPECT_EQ(season.schedule.size(), regular);
      }
    }
  }
}

// Before the regular season's last match there is no series and nothing to add.
TEST(Postseason, NoneBeforeTheRegularSeasonIsOver) {
  Season season = TwoLeaguesOfThree(5);
  for (std::size_t i = 0; i + 1 < season.schedule.size(); ++i)
    season.played[i] = MatchOutcome{season.schedule[i].number};
  EXPECT_TRUE(ComputePostseason(season).series.empty());
  EXPECT_FALSE(ComputePostseason(season).over);
  EXPECT_FALSE(ExtendSchedule(season));
  EXPECT_FALSE(SeasonOver(season));
  season.played.back() = MatchOutcome{season.schedule.back().number};
  EXPECT_EQ(ComputePostseason(season).series.size(), 2u);
  EXPECT_TRUE(ExtendSchedule(season));
  EXPECT_EQ(season.schedule.size(), 23u);
  EXPECT_FALSE(ExtendSchedule(season));  // the first stages' first day is not played yet
}

// A two-league season played by the engine through its postseason, twice: the same to the byte;
// no team twice on a day, each postseason match numbered on and keyed from the season's seed.
TEST(Postseason, AWholeSeasonPlaysTheSameTwice) {
  std::vector<SeasonTeam> teams = testing::SeasonTeams(8);
  for (std::size_t t = 4; t < 8; ++t) teams[t].league = 1;
  SeasonSettings settings;
  settings.games_per_pair = 3;
  settings.seed = 20270105;
  settings.league_names = {U"東リーグ", U"西リーグ"};
  settings.interleague_per_pair = 2;
  const Season made = NewSeason(std::move(teams), settings);
  MatchState scratch;
  const Script engine = [&scratch](const Season& s, const ScheduledMatch& m) {
    const MatchOutcome outcome = PlaySeasonMatch(BuiltInRoster(), s, m, scratch);
    return std::pair<int, int>(outcome.runs[0], outcome.runs[1]);
  };
  Season once = made, twice = made;
  PlayOut(once, engine);
  PlayOut(twice, engine);
  EXPECT_EQ(once, twice);
  EXPECT_TRUE(SeasonOver(once));
  const Postseason post = ComputePostseason(once);
  ASSERT_EQ(post.series.size(), 5u);
  EXPECT_EQ(post.series.back().stage, MatchStage::JapanSeries);
  EXPECT_TRUE(post.champion.has_value());
  EXPECT_GT(once.schedule.size(), made.schedule.size());
  std::map<int, std::set<int>> teams_of_day;
  for (std::size_t i = 0; i < once.schedule.size(); ++i) {
    const ScheduledMatch& m = once.schedule[i];
    EXPECT_EQ(m.number, static_cast<int>(i) + 1);
    EXPECT_EQ(m.seed, SeasonMatchSeed(settings.seed, m.number));
    EXPECT_TRUE(teams_of_day[m.day].insert(m.visitors).second);
    EXPECT_TRUE(teams_of_day[m.day].insert(m.home).second);
  }
  EXPECT_EQ(teams_of_day.rbegin()->first, static_cast<int>(teams_of_day.size()));
}

}  // namespace
}  // namespace korvanne
