// Playing a season: however it is played, day by day, to its end at once, in pieces with the file
// closed between them, or in memory, it ends in the same results.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "common/built_in_roster.hpp"
#include "common/season_teams.hpp"
#include "data/scratch_dir.hpp"
#include "season/postseason.hpp"
#include "season/schedule.hpp"
#include "season/season_file.hpp"
#include "season/season_match.hpp"
#include "season/season_play.hpp"

namespace korvanne {
namespace {

using testing::ScratchDir;
using testing::SeasonTeams;

// Gives each test a scratch directory of its own and opens season files in it by bare name, so
// tests can reuse a name such as season.kvs without meeting each other's data. Create and Open
// only expect success and still return the pointer on failure, so a test that goes on to use the
// file has to assert the pointer first.
class SeasonPlayTest : public ::testing::Test {
 protected:
  std::unique_ptr<SeasonFile> Create(const std::string& name, const Season& season) {
    // Starts at a value other than None, so the check below also fails if Create returns without
    // setting it.
    SeasonFileError problem = SeasonFileProblem::Busy;
    auto file = SeasonFile::Create(dir_ / name, season, BuiltInRoster(), problem);
    EXPECT_EQ(problem, SeasonFileProblem::None);
    return file;
  }
  std::unique_ptr<SeasonFile> Open(const std::string& name) {
    SeasonFileError problem = SeasonFileProblem::Busy;
    auto file = SeasonFile::Open(dir_ / name, BuiltInRoster(), problem);
    EXPECT_EQ(problem, SeasonFileProblem::None);
    return file;
  }
  // GoogleTest builds a new fixture for each test. The files are held by locals of the test
  // bodies, so they are closed before this member is destroyed.
  ScratchDir dir_;
};

// The changed name must lose to the one in the team's line, while the park, which is set beside
// the line, must survive into the season.
TEST(NewSeason, HasItsScheduleAndNothingPlayed) {
  std::vector<SeasonTeam> teams = SeasonTeams(5);
  teams[2].name = U"別の名";  // the line's own name counts
  teams[4].park = U"港町球場";
  const Season season = NewSeason(teams, {3, 123});
  EXPECT_EQ(season.settings, (SeasonSettings{3, 123}));
  ASSERT_EQ(season.teams.size(), 5u);
  EXPECT_EQ(season.teams[2].name, U"若葉");
  EXPECT_EQ(season.teams[2].initial, U"C");
  EXPECT_EQ(season.teams[4].park, U"港町球場");
  EXPECT_EQ(season.teams[4].line, teams[4].line);
  EXPECT_EQ(season.schedule, MakeSchedule(5, 3, 123));
  EXPECT_EQ(season.played.size(), season.schedule.size());
  for (const auto& outcome : season.played) EXPECT_FALSE(outcome);
}

// One row of the table below: a season's shape and the single problem the check must report for
// it.
struct Shape {
  std::vector<int> leagues;  // each team's league, in order
  SeasonSettings settings;
  SeasonShapeProblem problem;
  const char* why;
};

// The defaults of 2 and 3 are themselves accepted, so a row that overrides one argument is judged
// by that argument alone. Settings not named here, such as the seed, keep their own defaults.
SeasonSettings Settings(std::vector<std::u32string> names, int games = 2, int across = 3) {
  SeasonSettings settings;
  settings.games_per_pair = games;
  settings.league_names = std::move(names);
  settings.interleague_per_pair = across;
  return settings;
}

// Fills the first league with 0 and then lets the resize append 1 for each team of the second:
// Leagues(1, 3) gives {0, 1, 1, 1}, and Leagues(4) gives four zeros.
std::vector<int> Leagues(int first, int second = 0) {
  std::vector<int> leagues(static_cast<std::size_t>(first), 0);
  leagues.resize(static_cast<std::size_t>(first + second), 1);
  return leagues;
}

TEST(CheckSeasonShape, TeamsLeaguesMatchesAndNames) {
  const std::vector<std::u32string> one = {U"リーグ"}, two = {U"東リーグ", U"西リーグ"};
  // Limits are tried on both sides: 50 games a pair pass and 51 fail, 6 across pass and 7 fail, a
  // name of 8 characters passes and one of 9 fails. Rows that break two rules fix which is
  // reported: 12 and 13 teams make 25 in all, so TeamCount wins over the league of 13, whereas 13
  // and 2 make only 15 and give LeagueSize.
  const Shape shapes[] = {
      {Leagues(2), Settings(one), SeasonShapeProblem::None, "one league of 2"},
      {Leagues(12), Settings(one, 50), SeasonShapeProblem::None, "one of 12 at 50"},
      {Leagues(1), Settings(one), SeasonShapeProblem::TeamCount, "one team"},
      {Leagues(13), Settings(one), SeasonShapeProblem::TeamCount, "13 in one league"},
      {Leagues(2, 2), Settings(two, 2, 0), SeasonShapeProblem::None, "two of 2, none across"},
      {Leagues(12, 12), Settings(two, 2, 6), SeasonShapeProblem::None, "two of 12, 6 across"},
      {Leagues(3), Settings(two), SeasonShapeProblem::TeamCount, "3 teams for two leagues"},
      {Leagues(12, 13), Settings(two), SeasonShapeProblem::TeamCount, "25 teams"},
      {Leagues(1, 3), Settings(two), SeasonShapeProblem::LeagueSize, "a league of one"},
      {Leagues(13, 2), Settings(two), SeasonShapeProblem::LeagueSize, "a league of 13"},
      {{0, 1, 0, 1}, Settings(two), SeasonShapeProblem::LeagueSize, "leagues out of order"},
      {{0, 0, 1, 1}, Settings(one), SeasonShapeProblem::LeagueSize, "a league not named"},
      {{0, 0, -1, -1}, Settings(two), SeasonShapeProblem::LeagueSize, "a league below 0"},
      {Leagues(4), Settings(one, 1), SeasonShapeProblem::GamesPerPair, "1 a pair"},
      {Leagues(4), Settings(one, 51), SeasonShapeProblem::GamesPerPair, "51 a pair"},
      {Leagues(2, 2), Settings(two, 2, -1), SeasonShapeProblem::InterleaguePerPair, "-1 across"},
      {Leagues(2, 2), Settings(two, 2, 7), SeasonShapeProblem::InterleaguePerPair, "7 across"},
      {Leagues(4), Settings({}), SeasonShapeProblem::LeagueName, "no league"},
      {{0, 0, 1, 1, 2, 2},
       Settings({U"a", U"b", U"c"}),
       SeasonShapeProblem::LeagueName,
       "three leagues"},
      {Leagues(4), Settings({U""}), SeasonShapeProblem::LeagueName, "an empty name"},
      {Leagues(2, 2), Settings({U"東", U"一二三四五六七八九"}), SeasonShapeProblem::LeagueName,
       "9 characters"},
      {Leagues(2, 2), Settings({U"東", U"一二三四五六七八"}), SeasonShapeProblem::None,
       "8 characters"},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.why);
    std::vector<SeasonTeam> teams(shape.leagues.size());
    // Only the league is filled in. Names and lines stay empty even in the rows that expect None,
    // so the check must not depend on them.
    for (std::size_t t = 0; t < teams.size(); ++t) teams[t].league = shape.leagues[t];
    EXPECT_EQ(CheckSeasonShape(teams, shape.settings), shape.problem);
  }
}

TEST(NewSeason, TwoLeaguesTakeTheirSizesFromTheTeams) {
  std::vector<SeasonTeam> teams = SeasonTeams(7);
  // Teams 0 to 2 stay in league 0 and teams 3 to 6 move to league 1, which gives the sizes {3, 4}
  // expected from the schedule and from LeagueSizes.
  for (std::size_t t = 3; t < 7; ++t) teams[t].league = 1;
  SeasonSettings settings = Settings({U"東リーグ", U"西リーグ"}, 4, 2);
  settings.seed = 55;
  const Season season = NewSeason(teams, settings);
  EXPECT_EQ(season.settings, settings);
  EXPECT_EQ(season.schedule, MakeSchedule({3, 4}, 4, 2, 55));
  EXPECT_EQ(LeagueSizes(season), (std::vector<int>{3, 4}));
  EXPECT_EQ(season.played.size(), season.schedule.size());
}

TEST_F(SeasonPlayTest, OneResultHoweverTheSeasonIsPlayed) {
  const Season season = NewSeason(SeasonTeams(5), {4, 4242});  // 40 matches, one team resting
  auto at_once = Create("at_once.kvs", season);
  ASSERT_TRUE(at_once);
  // A day count of 0 means all the days that are left, the postseason included.
  ASSERT_EQ(PlayDays(*at_once, BuiltInRoster(), 0), SeasonFileProblem::None);
  const Season& reference = at_once->Contents();
  EXPECT_EQ(NextDay(reference), 0);
  // Its クライマックスシリーズ played on after the regular season.
  EXPECT_TRUE(SeasonOver(reference));
  // Postseason matches are added to the file's own schedule as it is played, while the local
  // season still holds just the regular one.
  EXPECT_GT(reference.schedule.size(), season.schedule.size());

  auto day_by_day = Create("day_by_day.kvs", season);
  ASSERT_TRUE(day_by_day);
  MatchState scratch;
  int days = 0;
  while (NextDay(day_by_day->Contents()) != 0) {
    ASSERT_EQ(PlayNextDay(*day_by_day, BuiltInRoster(), scratch), SeasonFileProblem::None);
    // Stops the test if NextDay never comes to 0. The bound is taken from the finished season, so
    // it covers the postseason days too.
    ASSERT_LE(++days, LastDay(reference));
  }
  EXPECT_EQ(days, LastDay(reference));
  EXPECT_EQ(day_by_day->Contents(), reference);

  // In pieces, the file closed and opened again between them, one match scratch state for all.
  ASSERT_TRUE(Create("resumed.kvs", season));
  // The first three pieces play 6 days, and the closing 0 plays whatever remains. Each file is
  // closed at the end of its pass, so the next Open has to find all progress on disk.
  for (const int piece : {1, 3, 2, 0}) {
    auto resumed = Open("resumed.kvs");
    ASSERT_TRUE(resumed);
    ASSERT_EQ(PlayDays(*resumed, BuiltInRoster(), piece), SeasonFileProblem::None);
  }
  EXPECT_EQ(Open("resumed.kvs")->Contents(), reference);

  // Without a file, each regular day from its matches' keys alone, in any order; then the
  // postseason's days as they come.
  Season in_memory = season;
  // Going backwards shows that a regular day's outcomes do not depend on the days before it. Match
  // numbers count from 1 and played is indexed from 0, hence the number - 1 when storing.
  for (int day = LastDay(season); day >= 1; --day) {
    for (MatchOutcome& outcome : PlayDay(BuiltInRoster(), in_memory, day, scratch))
      in_memory.played[outcome.number - 1] = std::move(outcome);
  }
  // Each extension adds the next day, which is why LastDay is the one to play. Its outcomes must
  // be stored before the next call, because what follows in the postseason depends on them.
  while (ExtendSchedule(in_memory)) {
    for (MatchOutcome& outcome : PlayDay(BuiltInRoster(), in_memory, LastDay(in_memory), scratch))
      in_memory.played[outcome.number - 1] = std::move(outcome);
  }
  EXPECT_EQ(in_memory, reference);
  EXPECT_EQ(Open("at_once.kvs")->Contents(), reference);
}

TEST_F(SeasonPlayTest, PlayDaysAsksAfterEachDayWhetherToGoOn) {
  SeasonSettings settings{2, 9};
  // Without the postseason the number of days is fixed: 4 teams make 6 pairs, so 12 matches at 2 a
  // day take 6 days, and the totals below stay put.
  settings.climax = false;
  auto file = Create("season.kvs", NewSeason(SeasonTeams(4), settings));  // 6 days
  ASSERT_TRUE(file);
  std::vector<std::pair<int, int>> asked;
  // Builds a callback that logs each question and agrees to go on while done is below stop_after:
  // with 2 it says yes after day 1 and no after day 2. The limit is captured by value because the
  // returned lambda outlives this call.
  const auto ask_until = [&asked](int stop_after) {
    return [&asked, stop_after](int done, int total) {
      asked.emplace_back(done, total);
      return done < stop_after;
    };
  };
  // Cancelled after the second day: that day is already recorded.
  EXPECT_EQ(PlayDays(*file, BuiltInRoster(), 0, ask_until(2)), SeasonFileProblem::None);
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 6}, {2, 6}}));
  EXPECT_EQ(NextDay(file->Contents()), 3);
  // Reads the file while the first handle is still open, so the two days must have been written as
  // they were played, not on closing.
  EXPECT_EQ(NextDay(Open("season.kvs")->Contents()), 3);
  asked.clear();
  EXPECT_EQ(PlayDays(*file, BuiltInRoster(), 1, ask_until(99)), SeasonFileProblem::None);
  // The total is the number of days asked for, 1, not the 4 that were left.
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 1}}));
  asked.clear();
  // More days than are left: the rest.
  EXPECT_EQ(PlayDays(*file, BuiltInRoster(), 10, ask_until(99)), SeasonFileProblem::None);
  // Three of the 6 days are already played, so asking for 10 gives a total of 3.
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
  EXPECT_EQ(NextDay(file->Contents()), 0);
  asked.clear();
  // A season that is over plays nothing and asks nothing.
  EXPECT_EQ(PlayDays(*file, BuiltInRoster(), 0, ask_until(99)), SeasonFileProblem::None);
  MatchState scratch;
  EXPECT_EQ(PlayNextDay(*file, BuiltInRoster(), scratch), SeasonFileProblem::None);
  EXPECT_TRUE(asked.empty());
}

// Into the postseason, whose days are known one at a time: the total grows by a day with each,
// and the marks of the matches played grow with the schedule.
TEST_F(SeasonPlayTest, PlayDaysGoesOnThroughThePostseason) {
  const Season season = NewSeason(SeasonTeams(4), {2, 9});  // 6 days, then the climax
  auto file = Create("season.kvs", season);
  ASSERT_TRUE(file);
  std::vector<std::pair<int, int>> asked;
  // Sized for the regular schedule only; the call has to lengthen it as postseason matches are
  // added.
  std::vector<bool> mine(season.schedule.size(), false);
  EXPECT_EQ(PlayDays(
                *file, BuiltInRoster(), 0,
                [&asked](int done, int total) {
                  asked.emplace_back(done, total);
                  return true;
                },
                &mine),
            SeasonFileProblem::None);
  const Season& played = file->Contents();
  EXPECT_TRUE(SeasonOver(played));
  const int days = LastDay(played);
  ASSERT_GT(days, 6 + 1);
  std::vector<std::pair<int, int>> expected;
  // Until day 6 is played the total is 6. From then on one further day is known each time, until
  // the last: with 8 days in all, the questions end (5, 6), (6, 7), (7, 8), (8, 8).
  for (int done = 1; done <= days; ++done)
    expected.emplace_back(done, done < 6 ? 6 : std::min(done + 1, days));
  EXPECT_EQ(asked, expected);
  EXPECT_EQ(mine, std::vector<bool>(played.schedule.size(), true));
  EXPECT_EQ(Open("season.kvs")->Contents(), played);
}

// A postseason match watched to its end is recorded with its day, and the day after it follows:
// one match never decides a first stage.
TEST_F(SeasonPlayTest, AWatchedPostseasonMatchIsRecordedAndTheNextDayFollows) {
  const Season season = NewSeason(SeasonTeams(4), {2, 9});
  auto watching = Create("watched.kvs", season);
  auto reference = Create("reference.kvs", season);
  ASSERT_TRUE(watching && reference);
  // The starting schedule ends with the regular season, so this plays exactly the regular days and
  // leaves the first postseason day next.
  ASSERT_EQ(PlayDays(*watching, BuiltInRoster(), LastDay(season)), SeasonFileProblem::None);
  const int day = NextDay(watching->Contents());
  ASSERT_EQ(day, LastDay(season) + 1);
  const std::vector<ScheduledMatch> matches = MatchesOfDay(watching->Contents(), day);
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_EQ(matches[0].stage, MatchStage::ClimaxFirst);
  MatchState scratch;
  const MatchOutcome watched =
      PlaySeasonMatch(BuiltInRoster(), watching->Contents(), matches[0], scratch);
  ASSERT_EQ(RecordWatchedDay(*watching, BuiltInRoster(), watched, scratch),
            SeasonFileProblem::None);
  EXPECT_EQ(NextDay(watching->Contents()), day + 1);
  // The same number of days played without watching must give equal contents, including the
  // following day already added to the schedule.
  ASSERT_EQ(PlayDays(*reference, BuiltInRoster(), day), SeasonFileProblem::None);
  EXPECT_EQ(watching->Contents(), reference->Contents());
  EXPECT_EQ(Open("watched.kvs")->Contents(), reference->Contents());
}

// Days that another program with the season open played meanwhile are taken from the file, each
// counted as one of the days asked for; the matches marked as this call's are its own.
TEST_F(SeasonPlayTest, PlayDaysCountsAnotherProgramsDaysAndMarksOnlyItsOwn) {
  const Season season = NewSeason(SeasonTeams(4), {2, 10});  // 6 days of 2 matches
  ASSERT_TRUE(Create("season.kvs", season));
  // Both handles are opened before anything is played, so this one still holds an unplayed season
  // when the other records two days.
  auto behind = Open("season.kvs");
  auto ahead = Open("season.kvs");
  ASSERT_TRUE(behind && ahead);
  ASSERT_EQ(PlayDays(*ahead, BuiltInRoster(), 2), SeasonFileProblem::None);
  std::vector<std::pair<int, int>> asked;
  std::vector<bool> mine(season.schedule.size(), false);
  EXPECT_EQ(PlayDays(
                *behind, BuiltInRoster(), 3,
                [&asked](int done, int total) {
                  asked.emplace_back(done, total);
                  return true;
                },
                &mine),
            SeasonFileProblem::None);
  // The two days taken from the file lead to a single question, with done already at 2. Just one
  // day is then left to play of the 3 asked for.
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2, 3}, {3, 3}}));
  EXPECT_EQ(NextDay(behind->Contents()), 4);
  // At 2 matches a day, day 3 holds the matches at indexes 4 and 5, the only ones this call played
  // itself.
  EXPECT_EQ(mine, (std::vector<bool>{false, false, false, false, true, true, false, false, false,
                                     false, false, false}));
  EXPECT_EQ(Open("season.kvs")->Contents(), behind->Contents());
}

}  // namespace
}  // namespace korvanne
