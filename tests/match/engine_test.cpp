// The match engine driven step by step with scripted draws, a recording view and a recording
// pacer: what is shown, in which order, with which pauses, and what the state holds afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures.hpp"
#include "match/report.hpp"

namespace korvanne::test {
namespace {

// Plays a baseball match through StartStep and NextStep and compares the recorded log of view
// calls and pauses, entry by entry, with the expected one. A Script supplies the draws for the
// plate appearances, the Rig joins it to the engine, state, view and pacer, and StartStep has to
// come first because it sets up the state that NextStep advances. Tests note the log length before
// a step and read the tail from there, so one step can be checked alone. Many also require that no
// scripted draw is left, which shows that the match took exactly the planned course.
const std::u32string kFirstHeader = U"1回表　  白組の攻撃\r\n";

// Builds the line score section from the state and cuts out one team's row, without its line end,
// so a test can compare it as plain text.
std::u32string LineScoreRow(const MatchState& m, int side) {
  std::u32string text;
  AddLineScore(text, m);
  // Rows 3 (visitors) and 5 (home side) of the section.
  std::size_t start = 0;
  // Each pass moves start just past the next line end, which is two characters long. Side 0 skips
  // two lines and lands on the third; side 1 skips four and lands on the fifth.
  for (int line = 0; line < (side == 0 ? 2 : 4); ++line) start = text.find(U"\r\n", start) + 2;
  return text.substr(start, text.find(U"\r\n", start) - start);
}

// ---- Opening -------------------------------------------------------------------------------

TEST(StartStep, SetsUpBothTeamsShowsTheFirstHalfInningAndWaitsTwoSeconds) {
  Rig rig;
  EXPECT_EQ(rig.game.StartStep(), StepEnd::Waiting);

  Log expected;
  // The 18 score cells are indexed by half-inning: 0 is the top of the first, 1 the bottom of the
  // first and 17 the bottom of the ninth.
  for (int k = 0; k < 18; ++k) expected.push_back(Set(Field::lblIScore, k, U""));
  const std::u32string_view kanji = U"一二三四五六七八九";
  for (int s = 0; s < 2; ++s) {
    const std::u32string team = s == 0 ? U"白" : U"赤";
    // The name labels give each side a block of ten: 0 to 8 are the visitors' batters and 9 their
    // pitcher, 10 to 18 and 19 the same for the home side.
    for (int j = 0; j < 9; ++j)
      expected.push_back(
          Set(Field::lblSenshu, j + 10 * s, team + std::u32string(1, kanji[std::size_t(j)])));
    expected.push_back(Set(Field::lblSenshu, 9 + 10 * s, team + U"投"));
    expected.push_back(Set(Field::lblTeamName, s, team + U"組"));
    expected.push_back(Set(Field::lblTeamIni, s, s == 0 ? U"Wht" : U"Rd"));
    expected.push_back(Set(Field::lblTscore, s, U"0"));
    expected.push_back(Set(Field::lblTHit, s, U"0"));
  }
  expected.push_back("caption=白組 対 赤組");
  // Index 0 is the mark at home plate, 1 to 3 are the bases.
  for (int b = 0; b < 4; ++b) expected.push_back(Set(Field::lblRunner, b, U""));
  // The order counts here, repeats included: the result label is blanked with the rest of the new
  // half-inning, then carries the opening call through the two-second pause, and is blanked again
  // before the button is enabled.
  for (const auto& e :
       Log{Set(Field::lblIning, 0, U"1回表　"), Set(Field::lblScore, 0, U"Wht 0-0 Rd"),
           Set(Field::lblOut, 0, U""), Set(Field::Label4, 0, U"1"), Set(Field::lblPTeam, 0, U"Rd"),
           Colored(Field::lblPName, 0, Rgb{0, 128, 0}), Set(Field::lblPName, 0, U" 赤投"),
           Set(Field::lblPTeam, 1, U"Wht"), Colored(Field::lblPName, 1, Rgb{0, 0, 255}),
           Set(Field::lblPName, 1, U" 白一"), Set(Field::lblIScore, 0, U"0"),
           Set(Field::lblDasekiResult, 0, U""), Set(Field::lblResult, 0, U""),
           Set(Field::lblResult, 0, U"プレイボール"), "show", Wait(2000),
           Set(Field::lblResult, 0, U""), "next on"})
    expected.push_back(e);
  // Comparing whole logs catches an extra, missing or misplaced view call, which a look at the
  // final texts would not.
  EXPECT_EQ(rig.log, expected);

  const MatchState& m = rig.state;
  for (std::size_t j = 0; j < 10; ++j) {
    // Lineup holds positions in the roster, by slot and then side. In this roster the visitors'
    // ten players come first, so slot 3 is entry 3 for side 0 and entry 13 for side 1.
    EXPECT_EQ(m.Lineup[j][0], static_cast<std::int16_t>(j));
    EXPECT_EQ(m.Lineup[j][1], static_cast<std::int16_t>(j + 10));
  }
  EXPECT_EQ(m.TeamName[0], U"白組");
  EXPECT_EQ(m.TeamIni[1], U"Rd");
  EXPECT_EQ(m.GameLog, kFirstHeader);
  EXPECT_EQ(m.HalfInning, 0);
  EXPECT_EQ(m.OutCount, 0);
  EXPECT_EQ(m.RunnerBits, 0);
  EXPECT_EQ(rig.game.AttackSide(), 0);
  EXPECT_FALSE(rig.game.GameOver());
  // Setting up takes no draw, so the whole script is left for the plate appearances.
  EXPECT_EQ(rig.rnd.Used(), 0u);
}

TEST(InitGame, CutsNameAndInitialAtTheFirstSlash) {
  struct Case {
    std::u32string tail, name, ini;
  };
  // The name runs up to the first slash and the initial is what follows, cut to three characters.
  // So ABCDE gives ABC, while A/B/C gives the name A and the initial B/C, since a later slash is
  // ordinary text. The long name shows that the name is not cut.
  const std::vector<Case> cases = {
      {U"白組/Mt", U"白組", U"Mt"},
      {U"白組/W", U"白組", U"W"},
      {U"白組/ABCDE", U"白組", U"ABC"},
      {U"A/B/C", U"A", U"B/C"},
      {U"とても長い名前のチームとても長い名前のチーム/Lng",
       U"とても長い名前のチームとても長い名前のチーム", U"Lng"},
  };
  for (const auto& c : cases) {
    Rig rig;
    // The first 40 characters are the ten four-digit player codes; keeping them leaves the lineup
    // valid while the name and initial vary.
    rig.state.TeamData[1] = kRedLine.substr(0, 40) + c.tail;
    rig.game.InitGame();
    EXPECT_EQ(rig.state.TeamName[1], c.name) << ToUtf8(c.tail);
    EXPECT_EQ(rig.state.TeamIni[1], c.ini) << ToUtf8(c.tail);
    EXPECT_EQ(rig.view.Caption(), U"白組 対 " + c.name);
  }
}

TEST(InitGame, ResolvesTheLineupsAfreshWhenTheLinesOrTheRosterChange) {
  Rig rig;
  rig.game.InitGame();
  // The sides swap their team lines.
  rig.state.TeamData = {kRedLine, kWhiteLine};
  // This second call on the same engine must not reuse the lineups found by the first one, because
  // the team lines have changed places.
  rig.game.InitGame();
  for (std::size_t j = 0; j < 10; ++j) {
    EXPECT_EQ(rig.state.Lineup[j][0], static_cast<std::int16_t>(j + 10));
    EXPECT_EQ(rig.state.Lineup[j][1], static_cast<std::int16_t>(j));
  }
  EXPECT_EQ(rig.view.Text(Field::lblSenshu, 0), U"赤一");
  // The same lines again, but 0001 and 0006 have changed places in the roster.
  std::swap(rig.roster[0], rig.roster[5]);
  rig.game.InitGame();
  // White is the home side by now. Its first code, 0001, is found at entry 5 after the swap and
  // its sixth, 0006, at entry 0; slot 1 was not touched and still gives entry 1.
  EXPECT_EQ(rig.state.Lineup[0][1], 5);
  EXPECT_EQ(rig.state.Lineup[5][1], 0);
  EXPECT_EQ(rig.state.Lineup[1][1], 1);
  // The entry number has moved but the name has not: the code decides who plays, not the position
  // in the roster.
  EXPECT_EQ(rig.view.Text(Field::lblSenshu, 10), U"白一");
}

// ---- One plate appearance ------------------------------------------------------------------

TEST(NextStep, AnOutShowsTheMarkPausesAndBringsUpTheNextBatter) {
  Rig rig(Script().Outs(1));
  rig.game.StartStep();
  // Taken after the opening, so that the tail holds the calls of the next step alone.
  const std::size_t from = rig.log.size();
  EXPECT_EQ(rig.game.NextStep(), StepEnd::Waiting);
  // The out is on the board before the 400 ms pause, and the result is cleared before the 100 ms
  // one. The history label is blanked twice: once to clear it, and once as the still empty history
  // of the second batter.
  EXPECT_EQ(Tail(rig.log, from),
            (Log{"next off", Set(Field::lblResult, 0, U"アウト"), Set(Field::lblOut, 0, U"●"),
                 Wait(400), Set(Field::lblResult, 0, U""), Set(Field::lblDasekiResult, 0, U""),
                 Wait(100), Set(Field::Label4, 0, U"2"), Set(Field::lblPName, 1, U" 白二"),
                 Set(Field::lblDasekiResult, 0, U""), "next on"}));
  // The log line gives the outs and runners as they were before the plate appearance, hence 0 outs
  // although this one made the first.
  EXPECT_EQ(rig.state.GameLog, kFirstHeader + U"0アウト [-][-][-] 1番 白一\tアウト\r\n");
  EXPECT_EQ(rig.state.DasekiResult[0][0], U"アウト／");
  EXPECT_EQ(rig.state.OutCount, 1);
  // Dajun counts slots from zero, so 1 means the second batter, whom the board shows as 2.
  EXPECT_EQ(rig.state.Dajun[0], 1);
  EXPECT_EQ(rig.rnd.Left(), 0u);
}

TEST(NextStep, ARunScoresWithItsMarkAtHomeForOneHundredFiftyMilliseconds) {
  Rig rig(Script().Then(kTriple).Then(kSingle));
  rig.game.StartStep();
  rig.game.NextStep();
  // The triple is over by now and has left a runner on third; the tail below covers the single
  // alone.
  const std::size_t from = rig.log.size();
  EXPECT_EQ(rig.game.NextStep(), StepEnd::Waiting);
  // The bases are redrawn before the home mark lights up. The scores change after the 150 ms
  // flash, and the hit total waits until the 300 ms pause for the base has passed.
  EXPECT_EQ(Tail(rig.log, from), (Log{"next off",
                                      Set(Field::lblResult, 0, U"ヒット"),
                                      Set(Field::lblRunner, 1, U"●"),
                                      Set(Field::lblRunner, 2, U""),
                                      Set(Field::lblRunner, 3, U""),
                                      Set(Field::lblRunner, 0, U"●"),
                                      Wait(150),
                                      Set(Field::lblRunner, 0, U""),
                                      Set(Field::lblIScore, 0, U"1"),
                                      Set(Field::lblTscore, 0, U"1"),
                                      Set(Field::lblScore, 0, U"Wht 1-0 Rd"),
                                      Wait(300),
                                      Set(Field::lblTHit, 0, U"2"),
                                      Wait(400),
                                      Set(Field::lblResult, 0, U""),
                                      Set(Field::lblDasekiResult, 0, U""),
                                      Wait(100),
                                      Set(Field::Label4, 0, U"3"),
                                      Set(Field::lblPName, 1, U" 白三"),
                                      Set(Field::lblDasekiResult, 0, U""),
                                      "next on"}));
  // Runners are written third, second, first. The second line shows [3] because the runner was
  // still on third when the single was hit.
  EXPECT_EQ(rig.state.GameLog, kFirstHeader + U"0アウト [-][-][-] 1番 白一\t３ベースヒット\r\n" +
                                   U"0アウト [3][-][-] 2番 白二\tヒット\r\n");
  EXPECT_EQ(rig.state.RunnerBits, 1);
}

// Hits in the top of the first from empty bases: where the runners end, the runs and hits, and
// the pauses of the last step, in order.
struct RunnersCase {
  // Also becomes the last part of the test name, so it has to be unique within the suite and made
  // of characters that GoogleTest accepts there.
  const char* name;
  std::vector<std::vector<double>> hits;
  // In bits, 1 is a runner on first, 2 on second and 4 on third, so 6 means second and third and 7
  // means bases loaded.
  int bits, runs;
  std::vector<int> last_waits;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case by its name in
// failure messages instead of dumping its bytes.
void PrintTo(const RunnersCase& c, std::ostream* os) {
  *os << c.name;
}

class AdvanceRunnersTest : public ::testing::TestWithParam<RunnersCase> {};

// Plays the listed hits one step at a time. The totals cover the whole sequence, while the pauses
// and the order of calls are checked for the last hit alone.
TEST_P(AdvanceRunnersTest, MovesEveryRunnerAsManyBasesAsTheBatter) {
  const RunnersCase& c = GetParam();
  Script script;
  for (const auto& hit : c.hits) script.Then(hit);
  Rig rig(script);
  rig.game.StartStep();
  std::size_t from = 0;
  for (std::size_t i = 0; i < c.hits.size(); ++i) {
    // Overwritten on each pass, so after the loop it marks the start of the last step.
    from = rig.log.size();
    ASSERT_EQ(rig.game.NextStep(), StepEnd::Waiting);
  }
  const MatchState& m = rig.state;
  EXPECT_EQ(m.RunnerBits, c.bits);
  EXPECT_EQ(m.TeamScore[0], c.runs);
  EXPECT_EQ(m.InningScore[0][0], c.runs);
  EXPECT_EQ(m.TeamHit[0], static_cast<int>(c.hits.size()));
  EXPECT_EQ(m.OutCount, 0);
  EXPECT_EQ(WaitsIn(rig.log, from), c.last_waits);
  EXPECT_EQ(rig.view.Text(Field::lblIScore, 0), Decimal(c.runs));
  EXPECT_EQ(rig.view.Text(Field::lblTscore, 0), Decimal(c.runs));
  EXPECT_EQ(rig.view.Text(Field::lblTHit, 0), Decimal(static_cast<int>(c.hits.size())));
  EXPECT_EQ(rig.view.Text(Field::lblScore), U"Wht " + Decimal(c.runs) + U"-0 Rd");
  // Base b belongs to bit b - 1. With bits 6, a shift by 0 gives 0 for first, and shifts by 1 and
  // 2 give 1 for second and third.
  for (int b = 1; b <= 3; ++b)
    EXPECT_EQ(rig.view.Text(Field::lblRunner, b), (c.bits >> (b - 1)) & 1 ? U"●" : U"") << b;
  EXPECT_EQ(rig.view.Text(Field::lblRunner, 0), U"");

  // Each run: the home mark, 150 ms, the mark gone, then the scoreboard. The hit count changes
  // once, after the last base.
  const Log last = Tail(rig.log, from);
  int flashes = 0;
  for (std::size_t i = 0; i < last.size(); ++i) {
    // Entries can be compared directly because Wait builds the same text that the pacer records. A
    // step opens and closes with the button entries, so a pause has a neighbour on both sides.
    if (last[i] != Wait(150)) continue;
    ++flashes;
    EXPECT_EQ(last[i - 1], Set(Field::lblRunner, 0, U"●"));
    EXPECT_EQ(last[i + 1], Set(Field::lblRunner, 0, U""));
  }
  EXPECT_EQ(flashes, static_cast<int>(std::count(c.last_waits.begin(), c.last_waits.end(), 150)));
  // The search stops at the first entry with the new total. Its neighbours must be the pause of
  // the last base and the pause that follows the play, so a total shown during the running would
  // fail.
  const auto hit_shown = std::find(
      last.begin(), last.end(), Set(Field::lblTHit, 0, Decimal(static_cast<int>(c.hits.size()))));
  ASSERT_NE(hit_shown, last.end());
  EXPECT_EQ(*(hit_shown - 1), Wait(300));
  EXPECT_EQ(*(hit_shown + 1), Wait(400));
}

// A base costs 300 ms, with 150 ms ahead of it for a runner who scores on it, and 400 and 100
// close the step. In DoubleAfterDouble the first base moves the runner from second to third (300),
// the second brings him home (150, 300), and the batter ends on second: bits 2, one run.
INSTANTIATE_TEST_SUITE_P(
    Hits, AdvanceRunnersTest,
    ::testing::Values(
        RunnersCase{"SingleEmpty", {kSingle}, 1, 0, {300, 400, 100}},
        RunnersCase{"DoubleEmpty", {kDouble}, 2, 0, {300, 300, 400, 100}},
        RunnersCase{"TripleEmpty", {kTriple}, 4, 0, {300, 300, 300, 400, 100}},
        RunnersCase{"HomerEmpty", {kHomer}, 0, 1, {300, 300, 300, 150, 300, 400, 100}},
        RunnersCase{
            "BasesLoadedSingle", {kSingle, kSingle, kSingle, kSingle}, 7, 1, {150, 300, 400, 100}},
        RunnersCase{"DoubleWithRunnerOnFirst", {kSingle, kDouble}, 6, 0, {300, 300, 400, 100}},
        RunnersCase{"DoubleAfterDouble", {kDouble, kDouble}, 2, 1, {300, 150, 300, 400, 100}},
        RunnersCase{"BasesLoadedTriple",
                    {kSingle, kSingle, kSingle, kTriple},
                    4,
                    3,
                    {150, 300, 150, 300, 150, 300, 400, 100}},
        RunnersCase{"BasesLoadedHomer",
                    {kSingle, kSingle, kSingle, kHomer},
                    0,
                    4,
                    {150, 300, 150, 300, 150, 300, 150, 300, 400, 100}}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(NextStep, AHomeRunIsListedWithTheBatterLabelAndTheInning) {
  // Six quiet half-innings use up 18 outs, nine for each side, so the visitors' first batter leads
  // off the fourth inning.
  Rig rig(Script().QuietHalves(6).Then(kHomer).Then(kSingle).Then(kHomer));
  rig.game.StartStep();
  // 18 outs and then the three hits make 21 steps.
  for (int i = 0; i < 21; ++i) rig.game.NextStep();
  EXPECT_EQ(rig.rnd.Left(), 0u);
  // While the match is running, an entry ends with the separator, the last one included; the lists
  // checked after the end of a match no longer have it there.
  EXPECT_EQ(rig.state.HomerList[0], U" 白一(4回)／ 白三(4回)／");
  EXPECT_EQ(rig.state.HomerList[1], U"");
  EXPECT_EQ(rig.state.DasekiResult[0][0], U"アウト／本塁打／");
  EXPECT_EQ(rig.game.HomeRuns(0), 2);
  EXPECT_EQ(rig.game.HomeRuns(1), 0);
  // One run from the first home run, then two from the second, which also brings in the runner who
  // had singled.
  EXPECT_EQ(rig.state.TeamScore[0], 3);
}

// ---- Third out and change of sides ---------------------------------------------------------

TEST(NextStep, TheThirdOutKeepsItsBatterShownThenChangesSidesAfterOneSecond) {
  Rig rig(Script().Outs(3));
  rig.game.StartStep();
  rig.game.NextStep();
  rig.game.NextStep();
  const std::size_t from = rig.log.size();
  EXPECT_EQ(rig.game.NextStep(), StepEnd::Waiting);
  // Neither the batter number nor the batter name is set before the change of sides, so the third
  // batter stays on the board through the three pauses.
  Log expected{
      "next off", Set(Field::lblResult, 0, U"アウト"),   Set(Field::lblOut, 0, U"●●●"),
      Wait(400),  Set(Field::lblResult, 0, U""),         Set(Field::lblDasekiResult, 0, U""),
      Wait(100),  Set(Field::lblResult, 0, U"チェンジ"), Wait(1000)};
  for (int b = 0; b < 4; ++b) expected.push_back(Set(Field::lblRunner, b, U""));
  for (const auto& e :
       Log{Set(Field::lblIning, 0, U"1回ウラ"), Set(Field::lblScore, 0, U"Wht 0-0 Rd"),
           Set(Field::lblOut, 0, U""), Set(Field::Label4, 0, U"1"), Set(Field::lblPTeam, 0, U"Wht"),
           Colored(Field::lblPName, 0, Rgb{0, 0, 255}), Set(Field::lblPName, 0, U" 白投"),
           Set(Field::lblPTeam, 1, U"Rd"), Colored(Field::lblPName, 1, Rgb{0, 128, 0}),
           Set(Field::lblPName, 1, U" 赤一"), Set(Field::lblIScore, 1, U"0"),
           Set(Field::lblDasekiResult, 0, U""), Set(Field::lblResult, 0, U""), "next on"})
    expected.push_back(e);
  EXPECT_EQ(Tail(rig.log, from), expected);
  // The visitors' place in the order has moved on to slot 3 before the sides change, so their
  // fourth batter leads off the next time they bat.
  EXPECT_EQ(rig.state.Dajun[0], 3);
  EXPECT_EQ(rig.state.HalfInning, 1);
  EXPECT_EQ(rig.game.AttackSide(), 1);
  EXPECT_EQ(rig.state.OutCount, 0);
  // The third out adds an empty line, which sets the header of the new half-inning apart.
  EXPECT_EQ(rig.state.GameLog, kFirstHeader + U"0アウト [-][-][-] 1番 白一\tアウト\r\n" +
                                   U"1アウト [-][-][-] 2番 白二\tアウト\r\n" +
                                   U"2アウト [-][-][-] 3番 白三\tアウト\r\n\r\n" +
                                   U"1回ウラ  赤組の攻撃\r\n");
}

TEST(NextStep, EachSidesBattingOrderCarriesOverAndWrapsAfterTheNinth) {
  // Top halves of three outs: 1-3, 4-6, 7-9, then 1 leads off the fourth.
  Rig rig(Script().QuietHalves(6).Then(kSingle));
  rig.game.StartStep();
  for (int i = 0; i < 3; ++i) rig.game.NextStep();
  // Start of the bottom of the first: the home side's first batter.
  EXPECT_EQ(rig.view.Text(Field::Label4), U"1");
  EXPECT_EQ(rig.view.Text(Field::lblPName, 1), U" 赤一");
  // With the three steps above this makes 18 outs, or six half-innings. HalfInning is then 6: an
  // even number is a top half, and 6 / 2 + 1 gives the fourth inning.
  for (int i = 0; i < 15; ++i) rig.game.NextStep();
  EXPECT_EQ(rig.state.HalfInning, 6);
  EXPECT_EQ(rig.view.Text(Field::Label4), U"1");
  EXPECT_EQ(rig.view.Text(Field::lblPName, 1), U" 白一");
  // A batter who comes up again is shown with his earlier results, here the out from the first
  // inning.
  EXPECT_EQ(rig.view.Text(Field::lblDasekiResult), U"アウト／");
  EXPECT_EQ(rig.view.Text(Field::lblIning), U"4回表　");
  rig.game.NextStep();
  const std::u32string& log = rig.state.GameLog;
  EXPECT_NE(log.find(U"1回ウラ  赤組の攻撃\r\n0アウト [-][-][-] 1番 赤一\tアウト\r\n"), log.npos);
  EXPECT_NE(log.find(U"2回表　  白組の攻撃\r\n0アウト [-][-][-] 4番 白四\tアウト\r\n"), log.npos);
  EXPECT_NE(log.find(U"2回ウラ  赤組の攻撃\r\n0アウト [-][-][-] 4番 赤四\tアウト\r\n"), log.npos);
  // The ninth batter makes the last out of the third inning, so the order wraps exactly at the
  // change of sides.
  EXPECT_NE(log.find(U"2アウト [-][-][-] 9番 白九\tアウト\r\n\r\n3回ウラ"), log.npos);
  EXPECT_TRUE(log.ends_with(U"4回表　  白組の攻撃\r\n0アウト [-][-][-] 1番 白一\tヒット\r\n"))
      << ToUtf8(log);
  EXPECT_EQ(rig.state.DasekiResult[0][0], U"アウト／ヒット／");
  EXPECT_EQ(rig.state.DasekiResult[8][0], U"アウト／");
}

// ---- End of the match ----------------------------------------------------------------------

TEST(Match, HomeSideAheadAfterTheTopOfTheNinthSkipsTheBottom) {
  // A home run leads off the bottom of the first; nothing else happens.
  Rig rig(Script().QuietHalves(1).Then(kHomer).Outs(3).QuietHalves(15));
  rig.game.StartStep();
  std::size_t from = 0;
  StepEnd end = StepEnd::Waiting;
  while (end == StepEnd::Waiting) {
    // Ends up holding the start of the step that finished the match, since it is renewed before
    // each call.
    from = rig.log.size();
    end = rig.game.NextStep();
  }
  EXPECT_EQ(end, StepEnd::Ended);
  EXPECT_EQ(rig.rnd.Left(), 0u);
  const MatchState& m = rig.state;
  EXPECT_TRUE(rig.game.GameOver());
  // The count stays at the top of the ninth; the skipped half-inning is not entered.
  EXPECT_EQ(m.HalfInning, 16);
  // The -1 marks a half-inning that was not played, as opposed to 0 for one without runs. The
  // board and the line score show it as X, and the total of 1 is not lowered by it.
  EXPECT_EQ(m.InningScore[8][1], -1);
  EXPECT_EQ(m.TeamScore[1], 1);
  EXPECT_EQ(m.HomerList[1], U" 赤一(1回)");
  EXPECT_EQ(m.HomerList[0], U"");
  // The last step: no change of sides, straight to the end after the pauses.
  EXPECT_EQ(
      Tail(rig.log, from),
      (Log{"next off", Set(Field::lblResult, 0, U"アウト"), Set(Field::lblOut, 0, U"●●●"),
           Wait(400), Set(Field::lblResult, 0, U""), Set(Field::lblDasekiResult, 0, U""), Wait(100),
           Set(Field::lblIScore, 17, U"X"), Set(Field::lblResult, 0, U"ゲームセット"), "next on"}));
  // Nine top halves of three outs make 27 batters, three full rounds of the order, so the ninth
  // batter was the last one up.
  EXPECT_EQ(rig.view.Text(Field::Label4), U"9");
  EXPECT_EQ(rig.view.Text(Field::lblPName, 1), U" 白九");
  EXPECT_EQ(m.GameLog.find(U"9回ウラ"), std::u32string::npos);
  EXPECT_TRUE(
      m.GameLog.ends_with(U"9回表　  白組の攻撃\r\n0アウト [-][-][-] 7番 白七\tアウト\r\n"
                          U"1アウト [-][-][-] 8番 白八\tアウト\r\n2アウト [-][-][-] 9番 "
                          U"白九\tアウト\r\n\r\n\r\n試合終了"));
  // The nine innings are followed by the runs and the hits of the match.
  EXPECT_EQ(LineScoreRow(m, 1), U"Rd | 1| 0| 0| 0| 0| 0| 0| 0| X| 1| 1|");

  // The press after the end changes nothing and shows nothing.
  const std::string before = Dump(m);
  const std::size_t shown = rig.log.size();
  EXPECT_EQ(rig.game.NextStep(), StepEnd::Ended);
  EXPECT_EQ(rig.log.size(), shown);
  EXPECT_EQ(Dump(m), before);
  EXPECT_EQ(rig.rnd.Left(), 0u);
}

TEST(Match, ASecondMatchStartsFromNothing) {
  // The first match leaves runs, hits, a home run and an unplayed ninth behind, so a value that
  // the new start fails to reset shows up below.
  Rig rig(Script().QuietHalves(1).Then(kHomer).Then(kSingle).Outs(3).QuietHalves(15));
  rig.game.StartStep();
  ASSERT_EQ(rig.PlayOut(), StepEnd::Ended);
  // Makes sure that the -1 is really there; otherwise the check that it is gone again would prove
  // nothing.
  ASSERT_EQ(rig.state.InningScore[8][1], -1);

  // The script is used up by now, which does no harm because the opening takes no draws.
  rig.game.StartStep();
  const MatchState& m = rig.state;
  EXPECT_FALSE(rig.game.GameOver());
  for (std::size_t s = 0; s < 2; ++s) {
    EXPECT_EQ(m.TeamScore[s], 0);
    EXPECT_EQ(m.TeamHit[s], 0);
    EXPECT_EQ(m.Dajun[s], 0);
    EXPECT_EQ(m.HomerList[s], U"");
    EXPECT_EQ(rig.game.HomeRuns(static_cast<int>(s)), 0);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(m.InningScore[i][s], 0) << i;
    for (std::size_t j = 0; j < 10; ++j) EXPECT_EQ(m.DasekiResult[j][s], U"") << j;
  }
  EXPECT_EQ(m.HalfInning, 0);
  EXPECT_EQ(m.GameLog, kFirstHeader);
  // The X of the first match must be gone from the board too, while cell 0 already shows the 0 of
  // the half-inning that has just begun.
  EXPECT_EQ(rig.view.Text(Field::lblIScore, 17), U"");
  EXPECT_EQ(rig.view.Text(Field::lblIScore, 0), U"0");
  EXPECT_EQ(rig.view.Text(Field::lblTscore, 1), U"0");
  EXPECT_EQ(rig.view.Text(Field::lblTHit, 1), U"0");
  EXPECT_EQ(rig.view.Text(Field::lblScore), U"Wht 0-0 Rd");
}

TEST(Match, ADrawAfterNineInningsEndsWithoutATenth) {
  Rig rig(Script().QuietHalves(18));
  rig.game.StartStep();
  EXPECT_EQ(rig.PlayOut(), StepEnd::Ended);
  EXPECT_EQ(rig.rnd.Left(), 0u);
  const MatchState& m = rig.state;
  EXPECT_EQ(m.HalfInning, 17);
  // JudgeGameEnd gives 2 for a level score and 0 for a win of the visitors.
  EXPECT_EQ(rig.game.JudgeGameEnd(), 2);
  // A 0 here, not -1: the home side did bat in the ninth and did not score.
  EXPECT_EQ(m.InningScore[8][1], 0);
  EXPECT_EQ(rig.view.Text(Field::lblIScore, 17), U"0");
  EXPECT_EQ(rig.view.Text(Field::lblResult), U"ゲームセット");
  EXPECT_TRUE(rig.view.NextEnabled());
  EXPECT_NE(m.GameLog.find(U"9回ウラ  赤組の攻撃\r\n"), std::u32string::npos);
  EXPECT_EQ(m.GameLog.find(U"10回"), std::u32string::npos);
  EXPECT_TRUE(m.GameLog.ends_with(U"2アウト [-][-][-] 9番 赤九\tアウト\r\n\r\n\r\n試合終了"));
  EXPECT_EQ(LineScoreRow(m, 1), U"Rd | 0| 0| 0| 0| 0| 0| 0| 0| 0| 0| 0|");
}

TEST(Match, VisitorsAheadAfterTheTopOfTheNinthStillPlayTheBottom) {
  // The home run and three outs fill the first half-inning and 17 quiet ones follow, so the script
  // runs out exactly if the bottom of the ninth is played.
  Rig rig(Script().Then(kHomer).Outs(3).QuietHalves(17));
  rig.game.StartStep();
  EXPECT_EQ(rig.PlayOut(), StepEnd::Ended);
  EXPECT_EQ(rig.rnd.Left(), 0u);
  EXPECT_EQ(rig.state.HalfInning, 17);
  EXPECT_EQ(rig.game.JudgeGameEnd(), 0);
  EXPECT_NE(rig.state.GameLog.find(U"9回ウラ  赤組の攻撃\r\n"), std::u32string::npos);
  EXPECT_EQ(rig.state.HomerList[0], U" 白一(1回)");
}

// Bottom of the ninth, 0-0, after seventeen quiet half-innings: 7番 leads off. The winning hit
// ends the match as soon as its runners have moved.
struct WalkOffCase {
  const char* name;
  std::vector<std::vector<double>> bottom_ninth;
  std::vector<std::u32string> cells;  // lblIScore(17) through the half-inning
  std::vector<int> last_waits;
  std::u32string last_line;
  // Runs and hits are the home side's totals for the match, and bits holds the bases after the
  // winning hit.
  int runs, hits, bits;
  std::size_t hitter;  // slot
  // The mark is what the hit adds to the batter's history; homers is the home side's full list,
  // without a separator at its end.
  std::u32string mark, homers;
};
void PrintTo(const WalkOffCase& c, std::ostream* os) {
  *os << c.name;
}

class WalkOffTest : public ::testing::TestWithParam<WalkOffCase> {};

TEST_P(WalkOffTest, EndsTheMatchAtOnceWithTheWholeHitCounted) {
  const WalkOffCase& c = GetParam();
  Script script;
  // Eight of these halves are the home side's: 24 outs, and 24 modulo 9 is 6, so slot 6, the
  // seventh batter, leads off the ninth.
  script.QuietHalves(17);
  for (const auto& pa : c.bottom_ninth) script.Then(pa);
  Rig rig(script);
  rig.game.StartStep();
  std::size_t half_start = 0, from = 0;
  StepEnd end = StepEnd::Waiting;
  while (end == StepEnd::Waiting) {
    // Last renewed just before the step that changes sides into the bottom of the ninth, so the
    // slice also holds the 0 with which that half-inning opens its cell.
    if (rig.state.HalfInning < 17) half_start = rig.log.size();
    from = rig.log.size();
    end = rig.game.NextStep();
  }
  EXPECT_EQ(end, StepEnd::Ended);
  EXPECT_EQ(rig.rnd.Left(), 0u);

  std::vector<std::u32string> cells;
  const std::string prefix = "lblIScore(17)=";
  // Collects the texts put into cell 17, in order. Each run writes the bare number first and, once
  // the home side leads, the number with an X, so two runs on one hit give 1, 1X, 2, 2X after the
  // opening 0.
  for (std::size_t i = half_start; i < rig.log.size(); ++i)
    if (rig.log[i].rfind(prefix, 0) == 0)
      cells.push_back(FromUtf8(rig.log[i].substr(prefix.size())));
  EXPECT_EQ(cells, c.cells);
  EXPECT_EQ(WaitsIn(rig.log, from), c.last_waits);
  const Log last = Tail(rig.log, from);
  EXPECT_EQ(last.back(), "next on");
  EXPECT_EQ(last[last.size() - 2], Set(Field::lblResult, 0, U"ゲームセット"));

  const MatchState& m = rig.state;
  EXPECT_EQ(m.TeamScore[1], c.runs);
  EXPECT_EQ(m.InningScore[8][1], c.runs);
  EXPECT_EQ(m.TeamHit[1], c.hits);
  EXPECT_EQ(m.RunnerBits, c.bits);
  // The order does not move on after a winning hit: the slot is still that of the batter who made
  // it.
  EXPECT_EQ(m.Dajun[1], static_cast<std::int16_t>(c.hitter));
  EXPECT_TRUE(m.DasekiResult[c.hitter][1].ends_with(c.mark));
  EXPECT_EQ(m.HomerList[1], c.homers);
  EXPECT_TRUE(m.GameLog.ends_with(c.last_line + U"\r\n\r\n試合終了")) << ToUtf8(m.GameLog);
  // The batter who hit stays on the board, with his history before the hit.
  EXPECT_EQ(rig.view.Text(Field::Label4), Decimal(static_cast<int>(c.hitter) + 1));
  EXPECT_EQ(rig.view.Text(Field::lblPName, 1),
            U" " + std::u32string(PlayerName(rig.roster[10 + c.hitter])));
  // The 24 earlier outs gave the last three slots two turns each. The state already has the mark
  // of the hit, but the label still shows the history from before it.
  EXPECT_EQ(rig.view.Text(Field::lblDasekiResult), U"アウト／アウト／");
  EXPECT_EQ(rig.view.Text(Field::lblResult), U"ゲームセット");
  EXPECT_EQ(rig.view.Text(Field::lblTHit, 1), Decimal(c.hits));
  // The report shows the runs of the ninth as a plain cell.
  EXPECT_EQ(LineScoreRow(m, 1), U"Rd | 0| 0| 0| 0| 0| 0| 0| 0|" + TwoCharCell(c.runs) + U"|" +
                                    TwoCharCell(c.runs) + U"|" + TwoCharCell(c.hits) + U"|");
}

// The last pauses stop after the running, without the 400 and 100 that close an ordinary step. In
// the second case the runner on third scores on the first base and the one on second on the second
// base, so the whole double counts although the first run already won the match.
INSTANTIATE_TEST_SUITE_P(BottomOfTheNinth, WalkOffTest,
                         ::testing::Values(WalkOffCase{"SingleWithRunnerOnThird",
                                                       {kTriple, kSingle},
                                                       {U"0", U"1", U"1X"},
                                                       {150, 300},
                                                       U"0アウト [3][-][-] 8番 赤八\tヒット",
                                                       1,
                                                       2,
                                                       1,
                                                       7,
                                                       U"ヒット／",
                                                       U""},
                                           WalkOffCase{
                                               "DoubleWithRunnersOnSecondAndThird",
                                               {kSingle, kDouble, kDouble},
                                               {U"0", U"1", U"1X", U"2", U"2X"},
                                               {150, 300, 150, 300},
                                               U"0アウト [3][2][-] 9番 赤九\t２ベースヒット",
                                               2,
                                               3,
                                               2,
                                               8,
                                               U"二塁打／",
                                               U""},
                                           WalkOffCase{"HomeRun",
                                                       {kSingle, kHomer},
                                                       {U"0", U"1", U"1X", U"2", U"2X"},
                                                       {300, 300, 150, 300, 150, 300},
                                                       U"0アウト [-][-][1] 8番 赤八\tホームラン",
                                                       2,
                                                       2,
                                                       0,
                                                       7,
                                                       U"本塁打／",
                                                       U" 赤八(9回)"}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(Match, AHitThatOnlyTiesTheBottomOfTheNinthPlaysOn) {
  // Visitors lead 1-0; a run-scoring single in the bottom of the ninth ties it: no X, play on.
  Rig rig(Script().Then(kHomer).Outs(3).QuietHalves(16).Then(kTriple).Then(kSingle).Outs(3));
  rig.game.StartStep();
  EXPECT_EQ(rig.PlayOut(), StepEnd::Ended);
  EXPECT_EQ(rig.rnd.Left(), 0u);
  EXPECT_EQ(rig.state.TeamScore[0], 1);
  EXPECT_EQ(rig.state.TeamScore[1], 1);
  EXPECT_EQ(rig.view.Text(Field::lblIScore, 17), U"1");
  // Searches the log of the whole match, because an X shown for a moment and then overwritten
  // would not be seen in the final text.
  EXPECT_EQ(std::count(rig.log.begin(), rig.log.end(), Set(Field::lblIScore, 17, U"1X")), 0);
  EXPECT_EQ(rig.game.JudgeGameEnd(), 2);
}

// ---- Closing during a pause ----------------------------------------------------------------

TEST(Closing, APauseThatReportsTheEndStopsTheStepWithoutAnotherViewCall) {
  // Opening; a triple; a home run with a runner on third; three outs and a change of sides; one
  // out in the bottom of the first. Every pause among them gets its turn to fail.
  const Script script = Script().Then(kTriple).Then(kHomer).Outs(4);
  int total = 0;
  {
    // A run without a failure sets the number of pauses and pins down their list, so the loop
    // below is known to cover both the running and the change of sides.
    Rig rig(script);
    rig.game.StartStep();
    for (int i = 0; i < 6; ++i) rig.game.NextStep();
    total = static_cast<int>(rig.pacer.Waits().size());
    ASSERT_EQ(rig.pacer.Waits(),
              (std::vector<int>{2000, 300, 300, 300, 400, 100, 150, 300, 300,  300, 150, 300,
                                400,  100, 400, 100, 400, 100, 400, 100, 1000, 400, 100}));
  }
  // Pauses are counted from 1, and each gets a fresh rig because a closed step leaves the match
  // half done. Pause 1 falls in the opening itself, the others in later steps.
  for (int k = 1; k <= total; ++k) {
    SCOPED_TRACE("pause " + std::to_string(k));
    Rig rig(script);
    std::string at_pause;
    rig.pacer.fail_at = k;
    // Keeps the state as it was at the failing pause; the comparison at the end then shows that
    // the step changed nothing after it.
    rig.pacer.on_fail = [&] { at_pause = Dump(rig.state); };
    StepEnd end = rig.game.StartStep();
    // Stops at the first result other than Waiting, so no step is started after the one that
    // reported closing.
    for (int i = 0; i < 6 && end == StepEnd::Waiting; ++i) end = rig.game.NextStep();
    EXPECT_EQ(end, StepEnd::Closing);
    // The failing pause must also be the last one asked for: the step may not go on to wait again
    // on its way out.
    EXPECT_EQ(static_cast<int>(rig.pacer.Waits().size()), k);
    // With a pause as the last log entry, neither a view call nor the enabling of the button came
    // after it.
    EXPECT_EQ(rig.log.back().rfind("wait ", 0), 0u) << rig.log.back();
    EXPECT_EQ(Dump(rig.state), at_pause);
  }
}

TEST(Closing, DuringARunTheRunIsNotCounted) {
  Rig rig(Script().Then(kTriple).Then(kSingle));
  rig.pacer.fail_at = 7;  // 2000, the triple's three bases, 400, 100, then the run's 150
  rig.game.StartStep();
  rig.game.NextStep();
  EXPECT_EQ(rig.game.NextStep(), StepEnd::Closing);
  EXPECT_EQ(rig.log.back(), Wait(150));
  // The run goes into the score after the flash at home, so a close during that pause leaves it
  // out. The single is missing from the hits too, and the 1 is the earlier triple.
  EXPECT_EQ(rig.state.TeamScore[0], 0);
  EXPECT_EQ(rig.state.TeamHit[0], 1);
}

}  // namespace
}  // namespace korvanne::test
