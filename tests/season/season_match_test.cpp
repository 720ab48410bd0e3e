// A season's match is the game's match: set up as the match setup sets one up, played from its
// key; its report is what `korvanne-sim play V H --seed KEY` prints, and its outcome is the same
// whether it was played instantly or watched.
#include "season/season_match.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/built_in_roster.hpp"
#include "data/scratch_dir.hpp"
#include "data/team_file.hpp"
#include "data/text.hpp"
#include "match/engine.hpp"
#include "match/report.hpp"
#include "season/schedule.hpp"
#include "sim.hpp"

namespace korvanne {
namespace {

SeasonTeam Team(std::u32string line, std::u32string park = U"") {
  SeasonTeam team;
  team.name = GetTeamName(line).value();
  team.initial = GetTeamIni(line).value();
  team.line = std::move(line);
  team.park = std::move(park);
  return team;
}

// Three teams of the roster, one of which names its own park.
Season SmallSeason(int games_per_pair, std::uint32_t seed) {
  Season season;
  season.settings = {games_per_pair, seed};
  season.teams = {Team(U"0098000500770021004900450094009700910082青空クラブ/Ao"),
                  Team(U"0076007900610060007200570066010000650053紅ツバメ/Krn", U"紅の森球場"),
                  Team(U"0051001200840071008700990107003800440014山猫団/Y")};
  season.schedule = MakeSchedule(static_cast<int>(season.teams.size()), games_per_pair, seed);
  season.played.resize(season.schedule.size());
  return season;
}

TEST(SeasonMatch, SetUpAsTheMatchSetupWithTheHomeTeamsPark) {
  const Season season = SmallSeason(2, 3);
  MatchState state;
  SetUpSeasonMatch(season, ScheduledMatch{1, 1, 1, 0, 5}, state);
  EXPECT_EQ(state.TeamData[0], season.teams[1].line);
  EXPECT_EQ(state.TeamData[1], season.teams[0].line);
  EXPECT_EQ(state.ParkName, U"ユニヴァーススタジアム");
  EXPECT_EQ(state.NyujouSu, 25000);
  SetUpSeasonMatch(season, ScheduledMatch{2, 1, 2, 1, 5}, state);
  EXPECT_EQ(state.TeamData[0], season.teams[2].line);
  EXPECT_EQ(state.TeamData[1], season.teams[1].line);
  EXPECT_EQ(state.ParkName, U"紅の森球場");
  EXPECT_EQ(state.NyujouSu, 25000);
}

// The real korvanne-sim, given the teams' files, the key and the home team's park.
TEST(SeasonMatch, ReportIsWhatKorvanneSimPlayPrintsForTheKey) {
#ifdef _WIN32
  GTEST_SKIP() << "the Windows build's korvanne-sim is checked by the command-line checks";
#else
  // What a command prints on its standard output.
  const auto output = [](const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::string("popen failed");
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, n);
    const int status = ::pclose(pipe);
    if (status != 0) out += "\nexit status " + std::to_string(status);
    return out;
  };
  const auto quoted = [](const std::string& text) { return "'" + text + "'"; };
  const Season season = SmallSeason(2, 20261231);
  testing::ScratchDir dir;
  std::vector<std::string> files;
  for (std::size_t t = 0; t < season.teams.size(); ++t) {
    files.push_back(PathToUtf8(dir / ("team" + std::to_string(t) + ".tdt")));
    ASSERT_TRUE(WriteTeamFile(PathFromUtf8(files.back()), season.teams[t].line));
  }
  int parks = 0;
  for (const ScheduledMatch& match : season.schedule) {
    SCOPED_TRACE("match " + std::to_string(match.number));
    const SeasonTeam& home = season.teams[static_cast<std::size_t>(match.home)];
    std::string command = quoted(KORVANNE_SIM) + " play " +
                          quoted(files[static_cast<std::size_t>(match.visitors)]) + " " +
                          quoted(files[static_cast<std::size_t>(match.home)]) + " --seed " +
                          std::to_string(match.seed);
    if (!home.park.empty()) {
      command += " --park " + quoted(ToUtf8(home.park));
      ++parks;
    }
    const std::string report = sim::TerminalText(SeasonMatchReport(BuiltInRoster(), season, match));
    EXPECT_EQ(output(command), report);
    EXPECT_EQ(
        report.rfind(ToUtf8(season.teams[static_cast<std::size_t>(match.visitors)].name) + " 対 " +
                         ToUtf8(season.teams[static_cast<std::size_t>(match.home)].name),
                     0),
        0u);
  }
  EXPECT_EQ(parks, 2);  // the team with a park of its own is at home twice
#endif
}

// A view that shows nothing: the match is watched, with its view calls and texts.
class Unseen final : public MatchView {
 public:
  void SetText(Field, int, std::u32string_view) override {}
  void SetColor(Field, int, Rgb) override {}
  void SetNextEnabled(bool) override {}
  void SetCaption(std::u32string_view) override {}
  void ShowWindow() override {}
};

std::size_t Count(std::u32string_view text, std::u32string_view piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != text.npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// Played instantly one after another in one scratch state, or each watched in a state of its own
// with its texts: the same outcome, and it agrees with the match's report.
TEST(SeasonMatch, OutcomeIsTheSameInstantOrWatchedAndAgreesWithTheReport) {
  const Season season = SmallSeason(8, 77);
  MatchState scratch;
  int decided = 0, drawn = 0;
  for (const ScheduledMatch& match : season.schedule) {
    SCOPED_TRACE("match " + std::to_string(match.number));
    const MatchOutcome instant = PlaySeasonMatch(BuiltInRoster(), season, match, scratch);

    MatchState state;
    SetUpSeasonMatch(season, match, state);
    MtRandom rnd(match.seed);
    NoPacer pacer;
    Unseen view;
    Game game(BuiltInRoster(), state, &view, pacer, rnd);
    StepEnd end = game.StartStep();
    while (end == StepEnd::Waiting) end = game.NextStep();
    ASSERT_EQ(end, StepEnd::Ended);
    const MatchOutcome watched = OutcomeOf(match.number, state);
    EXPECT_EQ(instant, watched);
    EXPECT_EQ(instant.number, match.number);
    EXPECT_EQ(BuildMatchReport(state, BuiltInRoster()),
              SeasonMatchReport(BuiltInRoster(), season, match));

    for (std::size_t s = 0; s < 2; ++s) {
      EXPECT_EQ(instant.runs[s], state.TeamScore[s]);
      EXPECT_EQ(instant.hits[s], state.TeamHit[s]);
      int runs = 0, hits = 0;
      for (std::size_t j = 0; j < 9; ++j) {
        const BatterBox& b = instant.batters[j][s];
        runs += b.runs;
        hits += b.hits;
        EXPECT_EQ(static_cast<std::size_t>(b.plate_appearances),
                  Count(state.DasekiResult[j][s], U"／"));
      }
      EXPECT_EQ(runs, instant.runs[s]);
      EXPECT_EQ(hits, instant.hits[s]);
    }
    (instant.Verdict() == 2 ? drawn : decided) += 1;
  }
  EXPECT_GT(decided, 0);
  EXPECT_EQ(decided + drawn, 24);
}

}  // namespace
}  // namespace korvanne
