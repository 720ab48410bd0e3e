// The season's pages over the season window: a team's page, the titles, the postseason's bracket
// and the history, on a small two-league season made in memory, each fed the figures it shows.
// Each is a fixed modal window whose 閉じる and close box close it alone; the team's page and the
// bracket hand a played match's number back through their openers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTest>
#include <array>
#include <string>
#include <vector>

#include "data/team_file.hpp"
#include "harness.hpp"
#include "screens/season/frmPennantHistory.hpp"
#include "screens/season/frmPennantPostseason.hpp"
#include "screens/season/frmPennantTeam.hpp"
#include "screens/season/frmPennantTitles.hpp"
#include "screens/season/pennant_views.hpp"
#include "season/history.hpp"
#include "season/leaders.hpp"
#include "season/postseason.hpp"
#include "season/schedule.hpp"
#include "season/season_play.hpp"
#include "season/titles.hpp"

namespace korvanne {
namespace {

using testing::Harness;
using testing::WhenModal;

// Each team gets the same nine batters and differs in its pitcher, whose id goes last. The name
// and initial go in twice, inside the team line through MakeTeamData and as the season's own
// fields, so both places agree.
SeasonTeam Team(std::u32string name, std::u32string initial, std::u32string pitcher, int league) {
  const std::array<std::u32string, kSlotCount> ids = {U"0001", U"0003", U"0005", U"0006", U"0007",
                                                      U"0008", U"0010", U"0011", U"0012", pitcher};
  return {.line = MakeTeamData(ids, name, initial),
          .name = name,
          .initial = initial,
          .park = {},
          .league = league};
}

// Fills in the match number and the runs, visitors first, and leaves the rest of the outcome at
// its defaults. Matches made this way count in the standings but add nothing to a player's
// figures. The casts are needed because braces refuse to narrow an int.
MatchOutcome Score(int number, int visitors, int home) {
  return {.number = number,
          .runs = {static_cast<std::int16_t>(visitors), static_cast<std::int16_t>(home)}};
}

// Two leagues of two teams, 東リーグ (赤組, 青空ﾌｧｲﾀｰｽﾞ) and 西リーグ (緑組, 黄組):
//   day 1: 1 赤組 3 - 2 青空, 2 緑組 1 - 1 黄組; day 2 (交流戦): 3 黄組 4 - 0 赤組, 4 青空 2 - 6
//   緑組; day 3 (交流戦): 5 赤組 2 - 2 緑組, 6 黄組 1 - 0 青空; then the 日本シリーズ, 赤組 against
//   緑組: day 4: 7 緑組 1 - 3 赤組, day 5: 8 赤組 @ 緑組 to come.
Season TwoLeagues() {
  Season season;
  // One interleague match for each pair across the leagues agrees with the plan below, which plays
  // the four cross-league pairs once each.
  season.settings = {.games_per_pair = 2,
                     .seed = 77,
                     .league_names = {U"東リーグ", U"西リーグ"},
                     .interleague_per_pair = 1};
  season.teams = {Team(U"赤組", U"赤", U"0002", 0), Team(U"青空ﾌｧｲﾀｰｽﾞ", U"Aoz", U"0004", 0),
                  Team(U"緑組", U"緑", U"0009", 1), Team(U"黄組", U"黄", U"0014", 1)};
  // Visitors and home are indexes into season.teams, so 0 is 赤組 and 3 is 黄組.
  struct Planned {
    int day, visitors, home;
    MatchStage stage;
  };
  const Planned plan[] = {{1, 0, 1, MatchStage::Regular},     {1, 2, 3, MatchStage::Regular},
                          {2, 3, 0, MatchStage::Interleague}, {2, 1, 2, MatchStage::Interleague},
                          {3, 0, 2, MatchStage::Interleague}, {3, 3, 1, MatchStage::Interleague},
                          {4, 2, 0, MatchStage::JapanSeries}, {5, 0, 2, MatchStage::JapanSeries}};
  for (const Planned& p : plan) {
    // Numbers start at 1 and follow the order of the schedule, so match n sits at index n - 1 of
    // both schedule and played. The seeds start above 2147483647, the largest signed 32-bit value,
    // so a page that printed a key as a signed number would fail.
    const int number = static_cast<int>(season.schedule.size()) + 1;
    season.schedule.push_back({.number = number,
                               .day = p.day,
                               .visitors = p.visitors,
                               .home = p.home,
                               .seed = 4000000000U + static_cast<std::uint32_t>(number),
                               .stage = p.stage});
  }
  // Runs in the order of the plan, visitors first: the third pair {4, 0} is match 3, 黄組 winning 4
  // - 0 at 赤組.
  const int runs[7][2] = {{3, 2}, {1, 1}, {4, 0}, {2, 6}, {2, 2}, {1, 0}, {1, 3}};
  // The list gets a place for each of the eight matches, but the loop fills seven. Match 8 stays
  // without an outcome and is the unplayed match that the tests below rely on.
  season.played.resize(season.schedule.size());
  for (int i = 0; i < 7; ++i)
    season.played[static_cast<std::size_t>(i)] = Score(i + 1, runs[i][0], runs[i][1]);
  return season;
}

std::vector<QString> RowTexts(const QTableWidget& grid, int row) {
  std::vector<QString> texts;
  for (int column = 0; column < grid.columnCount(); ++column) {
    texts.push_back(GridText(grid, row, column));
  }
  return texts;
}

// Comparing the whole grid at once checks the number of rows, their order and each cell, so an
// extra or missing row fails as well as a wrong text.
std::vector<std::vector<QString>> AllRows(const QTableWidget& grid) {
  std::vector<std::vector<QString>> rows;
  for (int row = 0; row < grid.rowCount(); ++row) rows.push_back(RowTexts(grid, row));
  return rows;
}

using Rows = std::vector<std::vector<QString>>;

// ---- A team's page ----

TEST(PennantTeam, ItsMatchesWithItsOwnRunsFirstTheStageAndTheKey) {
  Harness h;
  const Season season = TwoLeagues();
  frmPennantTeam page(h.context, season, 0, nullptr, [](int) {});
  EXPECT_EQ(page.lblTeam->text(), QStringLiteral("赤組"));
  // 赤組 won match 1 away (3 - 2), lost match 3 at home (0 - 4) and drew match 5 away (2 - 2), which
  // gives 1-1-1 in total, 0-1-0 at home and 1-0-1 away.
  EXPECT_EQ(page.lblRecord->text(),
            QStringLiteral("通算 1勝1敗1分　ホーム 0勝1敗0分　ビジター 1勝0敗1分"));
  // The outcome stores the visitors' runs first, so a home match is turned round for this page:
  // match 3 is stored as 4 - 0 and shown as 0 - 4, match 7 is stored as 1 - 3 and shown as 3 - 1.
  // Away matches keep their stored order.
  EXPECT_EQ(AllRows(*page.grdMatches),
            (Rows{
                {"1", "1", "", "青空ﾌｧｲﾀｰｽﾞ", "ビジター", "3 - 2", "○", "4000000001"},
                {"3", "2", "交流戦", "黄組", "ホーム", "0 - 4", "●", "4000000003"},
                {"5", "3", "交流戦", "緑組", "ビジター", "2 - 2", "△", "4000000005"},
                {"7", "4", "日本シリーズ", "緑組", "ホーム", "3 - 1", "○", "4000000007"},
                {"8", "5", "日本シリーズ", "緑組", "ビジター", "未消化", "", "4000000008"},
            }));
  // The postseason's match is on the page but not in its records.
  EXPECT_EQ(AllRows(*page.grdAgainst), (Rows{
                                           {"青空ﾌｧｲﾀｰｽﾞ", "1", "0", "0"},
                                           {"緑組", "0", "0", "1"},
                                           {"黄組", "0", "1", "0"},
                                       }));
  // Team 0's nine batters come first in the leaders' list, so index 8 is its ninth batter, the
  // last row of the page's batting grid. The matches carry no player figures, so the counts are 0
  // and the fourth column shows a dash.
  const Leaders leaders = ComputeLeaders(h.module1->PlayerData, season);
  ASSERT_EQ(page.grdBatting->rowCount(), 9);
  EXPECT_EQ(RowTexts(*page.grdBatting, 8),
            (std::vector<QString>{"9", ToQString(leaders.batting[8].name), "0", "-", "", "0", "0",
                                  "0", "0"}));
  ASSERT_EQ(page.grdPitching->rowCount(), 1);
  EXPECT_EQ(GridText(*page.grdPitching, 0, 0), ToQString(leaders.pitching[0].name));
  EXPECT_EQ(GridText(*page.grdPitching, 0, 4), QStringLiteral("-"));
  // It opens at the latest match played.
  EXPECT_EQ(page.SelectedMatch(), 7);
  // focusWidget() gives the child that would take the focus even while the window is not shown, so
  // this needs no show().
  EXPECT_EQ(page.focusWidget(), page.grdMatches);
}

// The matches' page comes last among the cases, so the test also sees the report button come back
// after the other two pages have disabled it. Team 2 suits this because its latest played match,
// number 7, is there to be selected.
TEST(PennantTeam, ItsPagesShowOneGridAtATimeWithTheirNotes) {
  Harness h;
  const Season season = TwoLeagues();
  frmPennantTeam page(h.context, season, 2, nullptr, [](int) {});
  // A child of a window that is not shown is never visible, so without this the visibility checks
  // below would fail for the grids expected on screen.
  page.show();
  struct Case {
    int tab;
    std::vector<QTableWidget*> shown;
    const char* note;
  };
  const Case cases[] = {
      {frmPennantTeam::kAgainstPage, {page.grdAgainst}, "レギュラーシーズンの勝-敗-分"},
      {frmPennantTeam::kPlayersPage,
       {page.grdBatting, page.grdPitching},
       "規定：規定打席・規定投球回に達した選手"},
      {frmPennantTeam::kMatchesPage,
       {page.grdMatches},
       "スコアは自チームの得点が先　ダブルクリックで試合結果"},
  };
  for (const Case& c : cases) {
    page.tabPage->setCurrentIndex(c.tab);
    // The loop goes over the grids found in the window and not over a fixed list, so a grid added
    // later is expected to be hidden until a case names it.
    for (QTableWidget* grid : page.findChildren<QTableWidget*>()) {
      const bool expected = std::find(c.shown.begin(), c.shown.end(), grid) != c.shown.end();
      EXPECT_EQ(grid->isVisible(), expected) << c.tab << " " << grid->objectName().toStdString();
    }
    EXPECT_EQ(page.lblNote->text(), QString::fromUtf8(c.note));
    // Only the matches' page reads a report.
    EXPECT_EQ(page.cmdReport->isEnabled(), c.tab == frmPennantTeam::kMatchesPage) << c.tab;
  }
}

// Rows 1, 4 and 0 are matches 3, 8 and 1; the click on the button for unplayed match 8 does
// nothing because the button is disabled. The double clicks on rows 4 and 2 then ask for nothing
// and for match 5, so the numbers asked for are 3, 1, 5.
TEST(PennantTeam, TheButtonAndADoubleClickAskForAPlayedMatchOnly) {
  Harness h;
  const Season season = TwoLeagues();
  std::vector<int> asked;
  frmPennantTeam page(h.context, season, 0, nullptr,
                      [&asked](int number) { asked.push_back(number); });
  page.show();
  QTableWidget& grid = *page.grdMatches;
  struct Case {
    int row;
    bool played;
  };
  for (const Case c : {Case{1, true}, Case{4, false}, Case{0, true}}) {
    grid.setCurrentCell(c.row, 0);
    EXPECT_EQ(page.cmdReport->isEnabled(), c.played) << "row " << c.row;
    QTest::mouseClick(page.cmdReport, Qt::LeftButton);
  }
  for (const int row : {4, 2}) {
    // visualItemRect() answers in the viewport's coordinates, so the mouse events have to go to
    // the viewport and not to the grid. The single click comes first, as it does from a real hand,
    // and selects the row.
    const QRect cell = grid.visualItemRect(grid.item(row, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
  }
  EXPECT_EQ(asked, (std::vector<int>{3, 1, 5}));
  // A plain QDialog closes on Escape. These windows must not, so the page has to take the key
  // without closing.
  QTest::keyClick(&page, Qt::Key_Escape);
  EXPECT_TRUE(page.isVisible());
  EXPECT_EQ(h.quits, 0);
}

// ---- The titles ----

TitleWinner Winner(int team, std::u32string name, std::string value) {
  // The slot is 0 for each winner, and all four teams have the same player in slot 0. Two winners
  // with different names therefore show that the page takes the name from the title's figures and
  // not from the roster.
  return {.team = team, .slot = 0, .name = std::move(name), .value_text = std::move(value)};
}

// The first league holds one case of each kind: a single winner, a tie, a title without a winner
// and a triple crown. The second has one title and no triple crown. The flag changes nothing but
// titles.final.
SeasonTitles SomeTitles(bool final) {
  SeasonTitles titles;
  titles.final = final;
  titles.leagues.push_back(
      {.league = 0,
       .titles = {{U"首位打者", {Winner(0, U"鷹取虎徹", ".400")}},
                  {U"本塁打王", {Winner(0, U"鷹取虎徹", "3"), Winner(1, U"葛城大吾", "3")}},
                  {U"最優秀防御率", {}}},
       .triple_crown = Winner(0, U"鷹取虎徹", "")});
  titles.leagues.push_back({.league = 1,
                            .titles = {{U"首位打者", {Winner(3, U"綾瀬一輝", ".333")}}},
                            .triple_crown = std::nullopt});
  return titles;
}

TEST(PennantTitles, EachLeaguesTitlesWithTiesTheUnawardedAndTheTripleCrown) {
  Harness h;
  const Season season = TwoLeagues();
  frmPennantTitles titles(h.context, season, SomeTitles(false), nullptr);
  EXPECT_EQ(titles.lblCaption->text(), QStringLiteral("途中経過"));
  ASSERT_EQ(titles.tabLeague->count(), 2);
  EXPECT_EQ(titles.tabLeague->tabText(0), QStringLiteral("東リーグ"));
  EXPECT_EQ(titles.tabLeague->tabText(1), QStringLiteral("西リーグ"));
  // A tie takes one row for each winner and names the title on the first of them. A title without
  // winners still gets its row, and the triple crown comes last with an empty value.
  EXPECT_EQ(AllRows(*titles.grdTitles), (Rows{
                                            {"首位打者", "鷹取虎徹", "赤組", ".400"},
                                            {"本塁打王", "鷹取虎徹", "赤組", "3"},
                                            {"", "葛城大吾", "青空ﾌｧｲﾀｰｽﾞ", "3"},
                                            {"最優秀防御率", "該当者なし", "", ""},
                                            {"三冠王", "鷹取虎徹", "赤組", ""},
                                        }));
  // The leagues share one grid, which is filled again when the tab changes. The second league has
  // no triple crown, so no row for it may be left from the first.
  titles.tabLeague->setCurrentIndex(1);
  EXPECT_EQ(AllRows(*titles.grdTitles), (Rows{{"首位打者", "綾瀬一輝", "黄組", ".333"}}));
  frmPennantTitles final(h.context, season, SomeTitles(true), nullptr);
  EXPECT_EQ(final.lblCaption->text(), QStringLiteral("最終結果"));
}

// ---- The postseason ----

Postseason SomePostseason() {
  // One series that is decided and one still going on. The first lists no matches although it has
  // three wins and a draw, so its row can come from these figures alone; the second refers to
  // matches 7 and 8 of TwoLeagues(), and the two must be used together.
  Postseason post;
  post.series.push_back({.stage = MatchStage::ClimaxFinal,
                         .league = 0,
                         .teams = {0, 1},
                         .advantage = {1, 0},
                         .wins = {3, 0},
                         .draws = 1,
                         .matches = {},
                         .winner = 0});
  post.series.push_back({.stage = MatchStage::JapanSeries,
                         .league = std::nullopt,
                         .teams = {0, 2},
                         .advantage = {0, 0},
                         .wins = {1, 0},
                         .draws = 0,
                         .matches = {7, 8},
                         .winner = std::nullopt});
  return post;
}

TEST(PennantPostseason, EachSeriesWithItsWinsAndEveryMatchOfTheChosenOne) {
  Harness h;
  const Season season = TwoLeagues();
  frmPennantPostseason bracket(h.context, season, SomePostseason(), nullptr, [](int) {});
  EXPECT_EQ(bracket.lblCaption->text(), QStringLiteral("ポストシーズン進行中"));
  // The wins shown include the advantage: 1 given and 3 won make 4, with the given one marked in
  // brackets. A side without an advantage has a bare number. The series between the leagues leaves
  // the league's cell empty, and an undecided one leaves the winner's cell empty.
  EXPECT_EQ(AllRows(*bracket.grdSeries),
            (Rows{
                {"東リーグ", "CSファイナル", "赤組", "4（ア1）", "青空ﾌｧｲﾀｰｽﾞ", "0", "1", "赤組"},
                {"", "日本シリーズ", "赤組", "1", "緑組", "0", "0", ""},
            }));
  // It opens at the latest series, at its latest match played.
  EXPECT_EQ(bracket.grdSeries->currentRow(), 1);
  // Unlike the team's page, this grid keeps the visitors first for names and runs alike, so match
  // 7 reads 1 - 3 here and 3 - 1 on the page of 赤組. An unplayed match is 未 here and 未消化 there.
  EXPECT_EQ(AllRows(*bracket.grdMatches),
            (Rows{
                {"第1戦", "7", "4", "緑組", "赤組", "1 - 3", "4000000007"},
                {"第2戦", "8", "5", "赤組", "緑組", "未", "4000000008"},
            }));
  EXPECT_EQ(bracket.SelectedMatch(), 7);
  // Choosing the series without matches has to empty the lower grid and disable the button, or the
  // button would still stand for a match of the series shown before.
  bracket.grdSeries->setCurrentCell(0, 0);
  EXPECT_EQ(bracket.grdMatches->rowCount(), 0);
  EXPECT_FALSE(bracket.cmdReport->isEnabled());
}

TEST(PennantPostseason, WhatItSaysAboveTheBracket) {
  Season before = TwoLeagues();
  before.played[5].reset();  // a match of the regular season still to come
  // Cutting the schedule after match 6 drops the two 日本シリーズ matches and leaves a regular season
  // that is fully played. The played list is cut to the same length because the two share their
  // indexes.
  Season without = TwoLeagues();
  without.schedule.resize(6);
  without.played.resize(6);
  Postseason over = SomePostseason();
  over.series[1].winner = 2;
  over.champion = 2;
  over.over = true;
  // With one series left and a champion of 0, the postseason ends at the climax. The season is the
  // same as in the 日本一 case, so the difference in wording has to come from the postseason's
  // figures.
  Postseason climax = SomePostseason();
  climax.series.resize(1);
  climax.champion = 0;
  climax.over = true;
  // The season is held by reference, so the seasons named in the table must be locals that outlive
  // it. The postseason is held by value, which lets a case give {} or a temporary.
  struct Case {
    const Season& season;
    Postseason post;
    const char* caption;
  };
  const Season season = TwoLeagues();
  const Case cases[] = {
      {before, {}, "ポストシーズンはレギュラーシーズンの終了後に始まります"},
      {without, {}, "このシーズンにポストシーズンはありません"},
      {season, SomePostseason(), "ポストシーズン進行中"},
      {season, over, "日本一：緑組"},
      {season, climax, "クライマックスシリーズ優勝：赤組"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PostseasonCaption(c.season, c.post), QString::fromUtf8(c.caption));
  }
}

// The window opens at the series with matches 7 and 8, so row 1 is the unplayed match 8: neither
// the button nor a double click asks for it. Row 0 is asked for once each way, which gives 7
// twice.
TEST(PennantPostseason, TheButtonAndADoubleClickAskForAPlayedMatchOnly) {
  Harness h;
  const Season season = TwoLeagues();
  std::vector<int> asked;
  frmPennantPostseason bracket(h.context, season, SomePostseason(), nullptr,
                               [&asked](int number) { asked.push_back(number); });
  bracket.show();
  QTableWidget& grid = *bracket.grdMatches;
  grid.setCurrentCell(1, 0);
  EXPECT_FALSE(bracket.cmdReport->isEnabled());
  bracket.cmdReport->click();
  const auto double_click = [&grid](int row) {
    const QPoint at = grid.visualItemRect(grid.item(row, 1)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
  };
  double_click(1);
  grid.setCurrentCell(0, 0);
  EXPECT_TRUE(bracket.cmdReport->isEnabled());
  bracket.cmdReport->click();
  double_click(0);
  EXPECT_EQ(asked, (std::vector<int>{7, 7}));
}

// Four teams in one league, each pair twice, played to the end of the postseason in memory.
Season PlayedToTheEnd(Harness& h) {
  Season season = NewSeason({Team(U"赤組", U"赤", U"0002", 0), Team(U"青組", U"青", U"0004", 0),
                             Team(U"緑組", U"緑", U"0009", 0), Team(U"黄組", U"黄", U"0014", 0)},
                            {.games_per_pair = 2, .seed = 31});
  MatchState scratch;
  // Day 0 means that no scheduled match is left to play. ExtendSchedule() is then asked for more;
  // if it adds matches, the body runs with day 0, skips to the next NextDay() and finds them. The
  // loop ends when there is neither a day nor an extension.
  for (int day = NextDay(season); day != 0 || ExtendSchedule(season); day = NextDay(season)) {
    if (day == 0) continue;
    for (MatchOutcome& outcome : PlayDay(h.module1->PlayerData, season, day, scratch)) {
      // The outcome must be stored before NextDay() is called again, since that is what moves the
      // season on to a later day. The index relies on played having a place for each scheduled
      // match, also after the schedule has grown.
      season.played[static_cast<std::size_t>(outcome.number - 1)] = std::move(outcome);
    }
  }
  return season;
}

// A real season of one league played to its end in memory: the bracket holds every match of the
// postseason once, and names the climax's winner.
TEST(PennantPostseason, ARealSeasonsBracketHoldsEveryPostseasonMatch) {
  Harness h;
  const Season season = PlayedToTheEnd(h);
  const Postseason post = ComputePostseason(season);
  // This is an assertion that stops the test, because the champion is dereferenced below.
  ASSERT_TRUE(post.champion.has_value());
  frmPennantPostseason bracket(h.context, season, post, nullptr, [](int) {});
  EXPECT_EQ(bracket.lblCaption->text(),
            QStringLiteral("クライマックスシリーズ優勝：") +
                ToQString(season.teams[static_cast<std::size_t>(*post.champion)].name));
  ASSERT_EQ(bracket.grdSeries->rowCount(), 2);
  // The matches are gathered by choosing each series in turn, as the lower grid holds one series
  // at a time. Column 1 is the match's number and column 5 its score.
  std::vector<int> shown;
  for (int series = 0; series < 2; ++series) {
    bracket.grdSeries->setCurrentCell(series, 0);
    for (int row = 0; row < bracket.grdMatches->rowCount(); ++row) {
      shown.push_back(GridText(*bracket.grdMatches, row, 1).toInt());
      EXPECT_NE(GridText(*bracket.grdMatches, row, 5), QStringLiteral("未"));
    }
  }
  std::vector<int> postseason;
  for (const ScheduledMatch& match : season.schedule) {
    if (!IsRegularSeason(match.stage)) postseason.push_back(match.number);
  }
  // Guards the comparison below, which would also hold if both lists were empty. Since the lists
  // are compared in order, a match shown twice, left out or out of place fails.
  EXPECT_FALSE(postseason.empty());
  EXPECT_EQ(shown, postseason);
}

// ---- The history ----

History SomeHistory() {
  // One finished season whose titles cover a single winner, a tie and no winner, then one career
  // of each kind and a record with two holders. The team indexes are those of TwoLeagues(), which
  // has to be the season shown with it.
  History history;
  PastSeason first;
  first.number = 1;
  first.seed = 111;
  first.champions = {0, 2};
  first.series_winner = 2;
  first.titles = {{.title = U"首位打者", .league = 0, .winners = {{0, U"鷹取虎徹", ".350"}}},
                  {.title = U"本塁打王",
                   .league = 1,
                   .winners = {{2, U"綾瀬一輝", "12"}, {3, U"鳴海蒼馬", "12"}}},
                  {.title = U"最高勝率", .league = 1, .winners = {}}};
  history.seasons = {first};
  Career batter;
  batter.name = U"鷹取虎徹";
  batter.seasons = 2;
  // No walks or the like are set, so the 100 appearances all count against the 33 hits and the
  // average is .330.
  batter.totals.plate_appearances = 100;
  batter.totals.hits = 33;
  batter.totals.home_runs = 5;
  batter.totals.runs_batted_in = 20;
  batter.totals.runs = 15;
  Career pitcher;
  // The slot is what sends this career to the pitching grid; the batter above leaves it at its
  // default.
  pitcher.slot = kPitcherSlot;
  pitcher.name = U"氷室凌牙";
  pitcher.seasons = 2;
  pitcher.totals.wins = 10;
  pitcher.totals.losses = 5;
  // 400 outs are 133 innings and one out, shown as 133 1/3. The earned run average is runs times
  // 27 over outs: 40 * 27 / 400 = 2.70.
  pitcher.totals.outs = 400;
  pitcher.totals.runs_allowed = 40;
  pitcher.totals.hits_allowed = 120;
  pitcher.totals.home_runs_allowed = 8;
  history.careers = {batter, pitcher};
  history.records = {{.record = U"シーズン最多本塁打",
                      .value_text = "12",
                      .holders = {{2, 0, U"綾瀬一輝", 1}, {3, 0, U"鳴海蒼馬", 1}}}};
  return history;
}

TEST(PennantHistory, ChampionsTitlesCareersAndRecordsEachOnAPage) {
  Harness h;
  const Season season = TwoLeagues();
  frmPennantHistory history(h.context, season, SomeHistory(), nullptr);
  EXPECT_EQ(history.lblCaption->text(), QStringLiteral("1シーズンの記録"));
  // Two fixed columns, one champion's column for each of the two leagues, and one for the winner
  // of the series between them.
  ASSERT_EQ(history.grdChampions->columnCount(), 5);
  std::vector<QString> headings;
  for (int c = 0; c < 5; ++c)
    headings.push_back(history.grdChampions->horizontalHeaderItem(c)->text());
  EXPECT_EQ(headings,
            (std::vector<QString>{"シーズン", "シード", "東リーグ優勝", "西リーグ優勝", "日本一"}));
  EXPECT_EQ(AllRows(*history.grdChampions), (Rows{{"1", "111", "赤組", "緑組", "緑組"}}));
  // Tied winners repeat the season, league and title on each row here, while the titles' window
  // and the records' grid below leave the repeated cells blank.
  EXPECT_EQ(AllRows(*history.grdTitles),
            (Rows{
                {"1", "東リーグ", "首位打者", "鷹取虎徹", "赤組", ".350"},
                {"1", "西リーグ", "本塁打王", "綾瀬一輝", "緑組", "12"},
                {"1", "西リーグ", "本塁打王", "鳴海蒼馬", "黄組", "12"},
                {"1", "西リーグ", "最高勝率", "該当者なし", "", ""},
            }));
  EXPECT_EQ(AllRows(*history.grdBatting),
            (Rows{{"鷹取虎徹", "赤組", "2", "100", ".330", "33", "5", "20", "15"}}));
  // 40 runs over 133 1/3 innings.
  EXPECT_EQ(AllRows(*history.grdPitching),
            (Rows{{"氷室凌牙", "赤組", "2", "133 1/3", "10", "5", "2.70", "120", "8"}}));
  EXPECT_EQ(AllRows(*history.grdRecords), (Rows{
                                              {"シーズン最多本塁打", "12", "綾瀬一輝", "緑組", "1"},
                                              {"", "", "鳴海蒼馬", "黄組", "1"},
                                          }));
  history.show();
  history.tabPage->setCurrentIndex(frmPennantHistory::kPitchingPage);
  EXPECT_TRUE(history.grdPitching->isVisible());
  EXPECT_FALSE(history.grdChampions->isVisible());
}

// Cutting the league names down to one is the sole change to the season, so it is what turns the
// headings into 優勝 and CS優勝. With an empty history the headings are still there, above no rows.
TEST(PennantHistory, AOneLeagueSeasonBeforeAnyIsOver) {
  Harness h;
  Season season = TwoLeagues();
  season.settings.league_names = {U"リーグ"};
  frmPennantHistory history(h.context, season, History{}, nullptr);
  EXPECT_EQ(history.lblCaption->text(), QStringLiteral("終えたシーズンはまだありません"));
  std::vector<QString> headings;
  for (int c = 0; c < history.grdChampions->columnCount(); ++c) {
    headings.push_back(history.grdChampions->horizontalHeaderItem(c)->text());
  }
  EXPECT_EQ(headings, (std::vector<QString>{"シーズン", "シード", "優勝", "CS優勝"}));
  EXPECT_EQ(history.grdChampions->rowCount(), 0);
}

// ---- The four as windows ----

// Each page with the figures above, for what every page shares.
std::vector<std::unique_ptr<SeasonView>> Pages(Harness& h, const Season& season) {
  // The order matters: SeasonPagesAreFixedDialogs compares page i with entry i of its own table,
  // so a page added here needs an entry at the same place there. The pages have no parent window,
  // so the pointers are their sole owners.
  std::vector<std::unique_ptr<SeasonView>> pages;
  pages.push_back(std::make_unique<frmPennantTeam>(h.context, season, 1, nullptr, [](int) {}));
  pages.push_back(
      std::make_unique<frmPennantTitles>(h.context, season, SomeTitles(false), nullptr));
  pages.push_back(std::make_unique<frmPennantPostseason>(h.context, season, SomePostseason(),
                                                         nullptr, [](int) {}));
  pages.push_back(std::make_unique<frmPennantHistory>(h.context, season, SomeHistory(), nullptr));
  return pages;
}

TEST(Layout, SeasonPagesAreFixedDialogs) {
  Harness h;
  const Season season = TwoLeagues();
  struct Expected {
    const char* name;
    const char* caption;
    QSize size;
  };
  const Expected expected[] = {{"frmPennantTeam", "チーム成績", {640, 446}},
                               {"frmPennantTitles", "タイトル", {472, 401}},
                               {"frmPennantPostseason", "ポストシーズン", {704, 393}},
                               {"frmPennantHistory", "歴代", {612, 409}}};
  const auto pages = Pages(h, season);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    QDialog& page = *pages[i];
    EXPECT_EQ(page.objectName(), QString::fromUtf8(expected[i].name));
    EXPECT_EQ(page.windowTitle(), QString::fromUtf8(expected[i].caption));
    EXPECT_EQ(page.size(), expected[i].size) << expected[i].name;
    // Equal minimum and maximum sizes are what keep the player from resizing the window.
    EXPECT_EQ(page.minimumSize(), page.maximumSize()) << expected[i].name;
    // The mask takes the window's type out of the flags; without it the hint bits, such as the
    // close button's, would make the comparison fail.
    EXPECT_EQ(page.windowFlags() & Qt::WindowType_Mask, Qt::Dialog) << expected[i].name;
    EXPECT_TRUE(page.windowFlags() & Qt::WindowCloseButtonHint) << expected[i].name;
  }
}

// Every text of a page's labels fits on one line, on each of the team page's tabs, and every
// heading and every cell of its grids within its column (the style keeps three pixels clear on
// either side).
void ExpectTextsFit(SeasonView& page) {
  const std::string what = page.objectName().toStdString();
  const QList<QLabel*> labels = page.findChildren<QLabel*>();
  // For the other kinds of page the cast gives null, and their labels are measured in a single
  // pass without touching a tab.
  auto* team = dynamic_cast<frmPennantTeam*>(&page);
  const int tabs = team ? team->tabPage->count() : 1;
  for (int tab = 0; tab < tabs; ++tab) {
    if (team) team->tabPage->setCurrentIndex(tab);
    for (QLabel* label : labels) {
      const QFontMetrics metrics(label->font());
      EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width())
          << what << " " << label->text().toStdString();
      EXPECT_LE(metrics.height(), label->contentsRect().height()) << what;
    }
  }
  // The grids are measured once, outside the loop over the tabs, because their cells and column
  // widths can be read while they are hidden.
  for (QTableWidget* grid : page.findChildren<QTableWidget*>()) {
    const QFontMetrics metrics(grid->font());
    for (int column = 0; column < grid->columnCount(); ++column) {
      const int room = grid->columnWidth(column) - 6;
      const QString heading = grid->horizontalHeaderItem(column)->text();
      EXPECT_LE(metrics.horizontalAdvance(heading), room) << what << " " << heading.toStdString();
      for (int row = 0; row < grid->rowCount(); ++row) {
        const QString text = GridText(*grid, row, column);
        EXPECT_LE(metrics.horizontalAdvance(text), room) << what << " " << text.toStdString();
      }
    }
  }
}

TEST(Layout, EverySeasonPagesTextFits) {
  Harness h;
  const Season season = TwoLeagues();
  for (const auto& page : Pages(h, season)) ExpectTextsFit(*page);
  // This season is never given to a window. Its caption is only measured against the label of the
  // bracket below, which stands in for any bracket since the label's font and width are what
  // count.
  Season before = season;
  before.played[5].reset();
  frmPennantPostseason bracket(h.context, season, {}, nullptr, [](int) {});
  const QFontMetrics metrics(bracket.lblCaption->font());
  for (const QString& caption : {PostseasonCaption(before, {}), PostseasonCaption(season, {})}) {
    EXPECT_LE(metrics.horizontalAdvance(caption), bracket.lblCaption->contentsRect().width())
        << caption.toStdString();
  }
}

// The same for the figures of a real season played to its end and of the history of the season
// after it: the titles' and records' own names among them.
TEST(Layout, ARealSeasonsPagesTextsFit) {
  // Computed figures bring in texts that the small fixtures lack. The row counts are checked along
  // the way, so that the fitting test cannot pass on empty grids.
  Harness h;
  const Season season = PlayedToTheEnd(h);
  frmPennantTitles titles(h.context, season, ComputeTitles(h.module1->PlayerData, season), nullptr);
  EXPECT_GT(titles.grdTitles->rowCount(), 6);
  ExpectTextsFit(titles);
  frmPennantPostseason bracket(h.context, season, ComputePostseason(season), nullptr, [](int) {});
  ExpectTextsFit(bracket);
  const Season next = NextSeason(h.module1->PlayerData, season);
  frmPennantHistory history(h.context, next, ComputeHistory(h.module1->PlayerData, next), nullptr);
  EXPECT_EQ(history.grdChampions->rowCount(), 1);
  EXPECT_GT(history.grdRecords->rowCount(), 0);
  // Four teams of nine batters make 36 careers.
  EXPECT_EQ(history.grdBatting->rowCount(), 36);
  ExpectTextsFit(history);
  for (int team = 0; team < 4; ++team) {
    frmPennantTeam page(h.context, season, team, nullptr, [](int) {});
    ExpectTextsFit(page);
  }
}

TEST(PennantPages, TheirButtonAndTheirCloseBoxCloseThemAndNeverTheProgram) {
  // Each way of closing gets a fresh harness and fresh pages, so the count of quits starts again
  // and a page closed in the first pass is not used in the second.
  for (const bool close_box : {false, true}) {
    Harness h;
    const Season season = TwoLeagues();
    for (const auto& page : Pages(h, season)) {
      // The action has to be set up before exec(), which does not return until the page is closed.
      // The button is looked up by its object name so that one action serves the four kinds of
      // page.
      WhenModal<SeasonView>([close_box](SeasonView& shown) {
        if (close_box) {
          shown.close();
        } else {
          shown.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        }
      });
      page->exec();
      EXPECT_FALSE(page->isVisible()) << page->objectName().toStdString();
    }
    EXPECT_EQ(h.quits, 0);
  }
}

// The openers: a match asked for comes back once its page has closed; a close gives nothing.
TEST(PennantPages, TheOpenersGiveTheMatchAskedFor) {
  Harness h;
  const Season season = TwoLeagues();
  // Row 2 of 赤組's page is its third match, number 5, which is what the opener must return. As
  // above, each action is registered before the opener that blocks on its window.
  WhenModal<frmPennantTeam>([](frmPennantTeam& page) {
    page.grdMatches->setCurrentCell(2, 0);
    page.cmdReport->click();
  });
  EXPECT_EQ(ShowPennantTeam(h.context, season, 0, nullptr), std::optional<int>(5));
  WhenModal<frmPennantTeam>([](frmPennantTeam& page) {
    // The name shows that the opener passes the team's index on: 3 is 黄組.
    EXPECT_EQ(page.lblTeam->text(), QStringLiteral("黄組"));
    page.cmdClose->click();
  });
  EXPECT_EQ(ShowPennantTeam(h.context, season, 3, nullptr), std::nullopt);
  WhenModal<frmPennantPostseason>([](frmPennantPostseason& bracket) { bracket.cmdClose->click(); });
  // The openers for the postseason, the titles and the history take the season alone, without the
  // figures that the windows' constructors are handed elsewhere in these tests.
  EXPECT_EQ(ShowPennantPostseason(h.context, season, nullptr), std::nullopt);
  WhenModal<frmPennantTitles>([](frmPennantTitles& titles) { titles.cmdClose->click(); });
  ShowPennantTitles(h.context, season, nullptr);
  WhenModal<frmPennantHistory>([](frmPennantHistory& history) { history.cmdClose->click(); });
  ShowPennantHistory(h.context, season, nullptr);
  EXPECT_EQ(h.quits, 0);
}

}  // namespace
}  // namespace korvanne
