// The season's three views on a small season of four teams with two days played: the schedule
// and its way to a played match's report, the leaders sorted by their columns with 対戦成績, and
// the chart of 貯金 as it is painted. Each is a fixed modal window centered on the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <array>
#include <string>
#include <vector>

#include "data/team_file.hpp"
#include "harness.hpp"
#include "screens/season/frmPennantChart.hpp"
#include "screens/season/frmPennantLeaders.hpp"
#include "screens/season/frmPennantSchedule.hpp"
#include "team_building.hpp"

namespace korvanne {
namespace {

using testing::ExpectControls;
using testing::Harness;

// A team of nine fielders from the roster's first and one pitcher of its own.
SeasonTeam Team(std::u32string name, std::u32string initial, std::u32string pitcher) {
  // The nine fielders' ids are the same for every team built here, so one name turns up once per
  // team in the grids and only the team column tells those rows apart. The pitcher's id differs
  // where a test needs to know whose pitcher it reads.
  const std::array<std::u32string, kSlotCount> ids = {U"0001", U"0003", U"0005", U"0006", U"0007",
                                                      U"0008", U"0010", U"0011", U"0012", pitcher};
  return {.line = MakeTeamData(ids, name, initial), .name = name, .initial = initial, .park = {}};
}

// One side's batters: the leadoff man with pa plate appearances and hits, of them home_runs
// solo home runs (his runs and runs batted in), the eight others three outs each.
struct Leadoff {
  // hits counts the home runs too, so home_runs may not exceed it. A pa of hits + 3 gives a full
  // nine innings: the leadoff man's 3 outs and the others' 24 make 27.
  int pa, hits, home_runs;
};

// Builds a match from its two leadoff men alone; side 0 is the visitors, side 1 the home team.
// Outcome(1, {6, 3, 3}, {5, 2, 2}) is a 3 - 2 win for the visitors. With {5, 5, 5} the home
// leadoff man makes no out, which leaves 24 outs, or eight innings.
MatchOutcome Outcome(int number, Leadoff visitors, Leadoff home) {
  MatchOutcome outcome{.number = number};
  const Leadoff sides[2] = {visitors, home};
  for (int side = 0; side < 2; ++side) {
    const Leadoff& leadoff = sides[side];
    // Only solo home runs score, so the side's runs are the leadoff man's home runs and the box
    // score agrees with the result.
    outcome.runs[side] = static_cast<std::int16_t>(leadoff.home_runs);
    outcome.hits[side] = static_cast<std::int16_t>(leadoff.hits);
    BatterBox& first = outcome.batters[0][side];
    first.plate_appearances = static_cast<std::int16_t>(leadoff.pa);
    first.hits = static_cast<std::int16_t>(leadoff.hits);
    first.home_runs = first.runs_batted_in = first.runs =
        static_cast<std::int16_t>(leadoff.home_runs);
    // Three hitless appearances a match give these men 6 over two matches, the number that the
    // qualifying checks count on.
    for (int slot = 1; slot < 9; ++slot) outcome.batters[slot][side].plate_appearances = 3;
  }
  return outcome;
}

// Four teams, each pair twice, two matches a day over six days; days 1 and 2 played:
//   1: 赤組 3 - 2 青空, 2: 緑組 1 - 1 黄組 (drawn), 3: 黄組 0 - 5 赤組 (the ninth's bottom not
//   played), 4: 青空 4 - 0 緑組.
// 貯金 after day 1: 赤 +1, 青 -1, 緑 0, 黄 0; after day 2: 赤 +2, 青 0, 緑 -1, 黄 -1.
Season SmallSeason() {
  Season season;
  // Four teams make six pairs, and two games a pair give the twelve matches listed below.
  season.settings = {.games_per_pair = 2, .seed = 77};
  season.teams = {Team(U"赤組", U"赤", U"0002"), Team(U"青空ﾌｧｲﾀｰｽﾞ", U"Aoz", U"0004"),
                  Team(U"緑組", U"緑", U"0009"), Team(U"黄組", U"黄", U"0014")};
  // Each row is day, visitors, home, the teams as indexes into season.teams. Every team plays once
  // a day, and each pair meets once in either park.
  const int pairs[12][3] = {{1, 0, 1}, {1, 2, 3}, {2, 3, 0}, {2, 1, 2}, {3, 0, 2}, {3, 1, 3},
                            {4, 1, 0}, {4, 3, 2}, {5, 2, 0}, {5, 3, 1}, {6, 0, 3}, {6, 2, 1}};
  for (int i = 0; i < 12; ++i) {
    // Match numbers start at 1 while indexes start at 0. The seeds lie above 2147483647, so a view
    // that passed the key through a signed 32-bit number would not show it as 4000000000.
    season.schedule.push_back({.number = i + 1,
                               .day = pairs[i][0],
                               .visitors = pairs[i][1],
                               .home = pairs[i][2],
                               .seed = 4000000000U + static_cast<std::uint32_t>(i)});
  }
  // played runs parallel to schedule: entry i is the outcome of match i + 1, and an empty optional
  // means not yet played. The resize leaves all twelve empty, and the next lines fill the first
  // four.
  season.played.resize(12);
  season.played[0] = Outcome(1, {6, 3, 3}, {5, 2, 2});
  season.played[1] = Outcome(2, {4, 1, 1}, {5, 2, 1});
  season.played[2] = Outcome(3, {3, 0, 0}, {5, 5, 5});
  season.played[3] = Outcome(4, {7, 4, 4}, {3, 0, 0});
  return season;
}

// Reading a whole row lets one comparison check the values, their format and the order of the
// columns.
std::vector<QString> RowTexts(const QTableWidget& grid, int row) {
  std::vector<QString> texts;
  for (int column = 0; column < grid.columnCount(); ++column) {
    texts.push_back(GridText(grid, row, column));
  }
  return texts;
}

// Each column must have a header item of its own, since Qt returns null for a heading that was
// never set and the text is read without a check.
std::vector<QString> Headings(const QTableWidget& grid) {
  std::vector<QString> headings;
  for (int column = 0; column < grid.columnCount(); ++column) {
    headings.push_back(grid.horizontalHeaderItem(column)->text());
  }
  return headings;
}

// A view is a fixed dialog with only a close box, its frame centered on the screen once shown.
void ExpectFixedAndCentered(QDialog& view, QSize size) {
  const std::string what = view.objectName().toStdString();
  EXPECT_EQ(view.size(), size) << what;
  // A fixed size in Qt is a minimum equal to the maximum, so comparing the two shows that the
  // window cannot be resized.
  EXPECT_EQ(view.minimumSize(), view.maximumSize()) << what << ": fixed size";
  // The mask leaves only the bits of the window type. They are compared whole because Qt::Dialog
  // includes the bit of Qt::Window, and testing single bits would let other window types pass.
  EXPECT_EQ(view.windowFlags() & Qt::WindowType_Mask, Qt::Dialog) << what;
  EXPECT_FALSE(view.windowFlags() & Qt::WindowMinimizeButtonHint) << what;
  EXPECT_FALSE(view.windowFlags() & Qt::WindowMaximizeButtonHint) << what;
  EXPECT_TRUE(view.windowFlags() & Qt::WindowCloseButtonHint) << what;
  // The frame with its title bar is known only once the window is shown, so the view is shown and
  // its events handled before measuring, then hidden again below.
  view.show();
  QApplication::processEvents();
  const QRect area = view.screen()->availableGeometry();
  const QRect frame = view.frameGeometry();
  // Twice the left margin plus the frame's width equals the area's width when centered. Doubling
  // avoids a division, and the 1 allows for an odd pixel: a frame of 571 in an area of 1920 at x =
  // 674 gives 1348 + 571 - 1920 = -1.
  EXPECT_LE(std::abs(2 * (frame.x() - area.x()) + frame.width() - area.width()), 1) << what;
  EXPECT_LE(std::abs(2 * (frame.y() - area.y()) + frame.height() - area.height()), 1) << what;
  view.hide();
}

TEST(Layout, PennantSchedule) {
  Harness h;
  const Season season = SmallSeason();
  // The callback for a match's report does nothing here, as this test looks only at the layout.
  frmPennantSchedule schedule(h.context, season, nullptr, [](int) {});
  EXPECT_EQ(schedule.objectName(), QStringLiteral("frmPennantSchedule"));
  EXPECT_EQ(schedule.windowTitle(), QStringLiteral("日程・結果"));
  ExpectControls(schedule, {
                               {"lblCaption", 120, 60, 8310, 255, "全12試合　消化4試合　残り8試合"},
                               {"grdSchedule", 120, 360, 8310, 5160, "", "ＭＳ ゴシック", 9},
                               {"cmdReport", 4680, 5640, 1875, 495, "試合結果を見る"},
                               {"cmdClose", 6675, 5640, 1755, 495, "閉じる"},
                           });
  EXPECT_EQ(Headings(*schedule.grdSchedule),
            (std::vector<QString>{"番号", "日", "ビジター", "ホーム", "結果", "キー"}));
  EXPECT_EQ(schedule.grdSchedule->columnWidth(2), 150);
  // The caption is a label and takes no focus, so it has no place in the order.
  EXPECT_EQ(testing::TabOrder(schedule),
            (std::vector<QString>{"grdSchedule", "cmdReport", "cmdClose"}));
  // The window is measured in pixels, the controls above in fifteenths of one: the grid's 8310
  // with 120 on either side is 8550, and 8550 / 15 = 570.
  ExpectFixedAndCentered(schedule, QSize(570, 420));
}

TEST(Layout, PennantLeaders) {
  Harness h;
  const Season season = SmallSeason();
  frmPennantLeaders leaders(h.context, season, nullptr);
  EXPECT_EQ(leaders.windowTitle(), QStringLiteral("個人成績"));
  // The three grids share one rectangle right under the tabs (120 + 360 = 480), so only the grid
  // of the current page may be visible.
  ExpectControls(
      leaders, {
                   {"tabPage", 120, 120, 10860, 360},
                   {"grdBatting", 120, 480, 10860, 5700, "", "ＭＳ ゴシック", 9},
                   {"grdPitching", 120, 480, 10860, 5700, "", "ＭＳ ゴシック", 9},
                   {"grdHeadToHead", 120, 480, 10860, 5700, "", "ＭＳ ゴシック", 9},
                   {"lblNote", 120, 6300, 8940, 255,
                    "規定：規定打席（チームの試合数×3.1）に達した打者　見出しのクリックで並べ替え"},
                   {"cmdClose", 9225, 6300, 1755, 495, "閉じる"},
               });
  EXPECT_EQ(leaders.tabPage->count(), 3);
  EXPECT_EQ(leaders.tabPage->tabText(2), QStringLiteral("対戦成績"));
  EXPECT_EQ(Headings(*leaders.grdBatting),
            (std::vector<QString>{"選手", "チーム", "打席", "打率", "規定", "本塁打", "打点",
                                  "安打", "得点"}));
  EXPECT_EQ(Headings(*leaders.grdPitching),
            (std::vector<QString>{"選手", "チーム", "投球回", "勝", "敗", "防御率", "被安打",
                                  "被本塁打", "規定"}));
  ExpectFixedAndCentered(leaders, QSize(740, 462));
}

TEST(Layout, PennantChart) {
  Harness h;
  const Season season = SmallSeason();
  frmPennantChart chart(h.context, season, nullptr);
  EXPECT_EQ(chart.windowTitle(), QStringLiteral("貯金の推移"));
  // The button ends flush with the chart: 7365 + 1755 = 9120 = 120 + 9000.
  ExpectControls(chart, {
                            {"picChart", 120, 120, 9000, 5700},
                            {"cmdClose", 7365, 5940, 1755, 495, "閉じる"},
                        });
  ExpectFixedAndCentered(chart, QSize(616, 437));
}

TEST(PennantSchedule, ShowsEveryMatchByDayWithItsScoreOrUnplayedAndItsKey) {
  Harness h;
  const Season season = SmallSeason();
  frmPennantSchedule schedule(h.context, season, nullptr, [](int) {});
  QTableWidget& grid = *schedule.grdSchedule;
  ASSERT_EQ(grid.rowCount(), 12);
  EXPECT_EQ(RowTexts(grid, 0),
            (std::vector<QString>{"1", "1", "赤組", "青空ﾌｧｲﾀｰｽﾞ", "3 - 2", "4000000000"}));
  EXPECT_EQ(RowTexts(grid, 1),
            (std::vector<QString>{"2", "1", "緑組", "黄組", "1 - 1", "4000000001"}));
  EXPECT_EQ(RowTexts(grid, 2),
            (std::vector<QString>{"3", "2", "黄組", "赤組", "0 - 5", "4000000002"}));
  // Row 4 is the first match of day 3 and has no outcome. Its key is shown all the same, since
  // that comes from the schedule.
  EXPECT_EQ(RowTexts(grid, 4),
            (std::vector<QString>{"5", "3", "赤組", "緑組", "未消化", "4000000004"}));
  EXPECT_EQ(RowTexts(grid, 11),
            (std::vector<QString>{"12", "6", "緑組", "青空ﾌｧｲﾀｰｽﾞ", "未消化", "4000000011"}));
  // Numbers stand to the right and names to the left, both centered vertically.
  EXPECT_EQ(grid.item(0, 0)->textAlignment(), Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(grid.item(0, 2)->textAlignment(), Qt::AlignLeft | Qt::AlignVCenter);
  // It opens at the latest match played.
  EXPECT_EQ(schedule.SelectedMatch(), 4);
  EXPECT_EQ(schedule.focusWidget(), &grid);
}

TEST(PennantSchedule, TheReportButtonAsksForAPlayedMatchOnly) {
  Harness h;
  const Season season = SmallSeason();
  std::vector<int> asked;
  frmPennantSchedule schedule(h.context, season, nullptr,
                              [&asked](int number) { asked.push_back(number); });
  schedule.show();
  QTableWidget& grid = *schedule.grdSchedule;
  struct Case {
    int row;
    bool played;
  };
  // The rows alternate between played and unplayed, so the button must turn on and off with each
  // move of the selection. Each is clicked whatever its state, and a disabled button ignores the
  // click.
  for (const Case c : {Case{1, true}, Case{4, false}, Case{0, true}, Case{11, false}}) {
    grid.setCurrentCell(c.row, 0);
    EXPECT_EQ(schedule.cmdReport->isEnabled(), c.played) << "row " << c.row;
    QTest::mouseClick(schedule.cmdReport, Qt::LeftButton);
  }
  // Rows 1 and 0 are matches 2 and 1, in the order clicked; the clicks on rows 4 and 11 must leave
  // no trace.
  EXPECT_EQ(asked, (std::vector<int>{2, 1}));
  // Enter on the focused button reads it too; Escape closes nothing.
  grid.setCurrentCell(2, 0);
  schedule.cmdReport->setFocus();
  QTest::keyClick(schedule.cmdReport, Qt::Key_Return);
  EXPECT_EQ(asked.back(), 3);
  // A plain QDialog is rejected by Escape, so the view has to keep the key from closing it.
  QTest::keyClick(&schedule, Qt::Key_Escape);
  EXPECT_TRUE(schedule.isVisible());
  EXPECT_EQ(h.quits, 0);
}

// Each view's 閉じる and its close box end its exec() and never the program.
template <typename View>
void ExpectClosesAlone(const char* what, const std::function<View*(Harness&, const Season&)>& open,
                       QPushButton* View::*close_button) {
  // Each way of closing gets a harness of its own, so its count of quits starts afresh and a
  // failure names the way that caused it.
  for (const bool close_box : {false, true}) {
    Harness h;
    const Season season = SmallSeason();
    // The view has no parent, so the unique_ptr owns it. Declared last, it is destroyed before the
    // season and the harness it was opened with.
    std::unique_ptr<View> view(open(h, season));
    // This must be set up before exec(), which does not return until the view is closed; the
    // closing has to happen from inside its event loop.
    testing::WhenModal<View>([close_box, close_button](View& shown) {
      if (close_box) {
        shown.close();
      } else {
        (shown.*close_button)->click();
      }
    });
    view->exec();
    EXPECT_FALSE(view->isVisible()) << what << " " << close_box;
    EXPECT_EQ(h.quits, 0) << what << " " << close_box;
  }
}

TEST(PennantViews, TheirButtonAndTheirCloseBoxCloseThemAndNeverTheProgram) {
  // The view's type is spelled out because it cannot be deduced from a lambda. Once it is given,
  // the lambda converts to the std::function parameter.
  ExpectClosesAlone<frmPennantSchedule>(
      "schedule",
      [](Harness& h, const Season& season) {
        return new frmPennantSchedule(h.context, season, nullptr, [](int) {});
      },
      &frmPennantSchedule::cmdClose);
  ExpectClosesAlone<frmPennantLeaders>(
      "leaders",
      [](Harness& h, const Season& season) {
        return new frmPennantLeaders(h.context, season, nullptr);
      },
      &frmPennantLeaders::cmdClose);
  ExpectClosesAlone<frmPennantChart>(
      "chart",
      [](Harness& h, const Season& season) {
        return new frmPennantChart(h.context, season, nullptr);
      },
      &frmPennantChart::cmdClose);
}

TEST(PennantLeaders, BattersStartByAverageWithTheQualifiedFirst) {
  Harness h;
  const Season season = SmallSeason();
  frmPennantLeaders leaders(h.context, season, nullptr);
  const QTableWidget& grid = *leaders.grdBatting;
  // Four teams of nine batters; the pitchers have no rows here.
  ASSERT_EQ(grid.rowCount(), 36) << "every batter of every team";
  // The leadoff men have 11, 12, 7 and 8 plate appearances in their teams' two matches, past the
  // 6 of the batting title (6.2, rounded half up), which the others' 6 reach too.
  EXPECT_EQ(RowTexts(grid, 0),
            (std::vector<QString>{"鷹取虎徹", "赤組", "11", ".727", "○", "8", "8", "8", "8"}));
  EXPECT_EQ(RowTexts(grid, 1), (std::vector<QString>{"鷹取虎徹", "青空ﾌｧｲﾀｰｽﾞ", "12", ".500", "○",
                                                     "6", "6", "6", "6"}));
  EXPECT_EQ(RowTexts(grid, 2),
            (std::vector<QString>{"鷹取虎徹", "黄組", "8", ".250", "○", "1", "1", "2", "1"}));
  EXPECT_EQ(RowTexts(grid, 3),
            (std::vector<QString>{"鷹取虎徹", "緑組", "7", ".143", "○", "1", "1", "1", "1"}));
  // The 32 other batters all stand at .000, and the tie goes to the first team's next man in the
  // batting order.
  EXPECT_EQ(RowTexts(grid, 4),
            (std::vector<QString>{"葛城大吾", "赤組", "6", ".000", "○", "0", "0", "0", "0"}));
  EXPECT_TRUE(grid.isVisible() || !leaders.isVisible());
}

TEST(PennantLeaders, AClickOnAHeadingSortsByItAndASecondTurnsTheOrderRound) {
  Harness h;
  const Season season = SmallSeason();
  frmPennantLeaders leaders(h.context, season, nullptr);
  leaders.show();
  // Clicks the heading as a user would, five pixels inside its left edge. The position is asked of
  // the header at the time of the click, so it holds for whatever width the columns have.
  const auto click_heading = [](QTableWidget& grid, int column) {
    QHeaderView& header = *grid.horizontalHeader();
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(column) + 5, header.height() / 2));
  };
  QTableWidget& batting = *leaders.grdBatting;
  // The first click on a new column puts the largest figure on top.
  click_heading(batting, kBattingPlateAppearances);
  EXPECT_EQ(GridText(batting, 0, kBattingTeam), QStringLiteral("青空ﾌｧｲﾀｰｽﾞ"));
  EXPECT_EQ(GridText(batting, 0, kBattingPlateAppearances), QStringLiteral("12"));
  EXPECT_EQ(GridText(batting, 1, kBattingPlateAppearances), QStringLiteral("11"));
  // The bold heading marks the column sorted by, and the mark has to leave the average that the
  // grid opened with.
  EXPECT_TRUE(batting.horizontalHeaderItem(kBattingPlateAppearances)->font().bold());
  EXPECT_FALSE(batting.horizontalHeaderItem(kBattingAverage)->font().bold());
  click_heading(batting, kBattingPlateAppearances);
  // Now the smallest comes first, and the leader's 12 has gone to the last of the 36 rows.
  EXPECT_EQ(GridText(batting, 0, kBattingPlateAppearances), QStringLiteral("6"));
  EXPECT_EQ(GridText(batting, 35, kBattingPlateAppearances), QStringLiteral("12"));

  leaders.tabPage->setCurrentIndex(frmPennantLeaders::kPitchingPage);
  EXPECT_TRUE(leaders.grdPitching->isVisible());
  EXPECT_FALSE(batting.isVisible());
  QTableWidget& pitching = *leaders.grdPitching;
  // Each team has one pitcher, who pitched both of its matches.
  ASSERT_EQ(pitching.rowCount(), 4);
  // By ERA at first: 2 runs in 18 innings, 3 in 18, 5 in 18, 6 in 17.
  EXPECT_EQ(RowTexts(pitching, 0),
            (std::vector<QString>{"氷室凌牙", "赤組", "18", "2", "0", "1.00", "2", "2", "○"}));
  EXPECT_EQ(RowTexts(pitching, 1), (std::vector<QString>{"朝比奈仁", "青空ﾌｧｲﾀｰｽﾞ", "18", "1", "1",
                                                         "1.50", "3", "3", "○"}));
  EXPECT_EQ(RowTexts(pitching, 2),
            (std::vector<QString>{"Ｊ・ザルカン", "緑組", "18", "0", "1", "2.50", "6", "5", "○"}));
  EXPECT_EQ(RowTexts(pitching, 3),
            (std::vector<QString>{"皆川嘉門", "黄組", "17", "0", "1", "3.18", "6", "6", "○"}));
  click_heading(pitching, kPitchingInnings);
  // Equal innings keep the order of the teams.
  EXPECT_EQ(GridText(pitching, 0, kPitchingName), QStringLiteral("氷室凌牙"));
  EXPECT_EQ(GridText(pitching, 2, kPitchingName), QStringLiteral("Ｊ・ザルカン"));
  EXPECT_EQ(GridText(pitching, 3, kPitchingName), QStringLiteral("皆川嘉門"));
  // Hits allowed also start from the most, 6, 6, 3 and 2, although fewer is better for a pitcher.
  // The two with 6 stay in the order of their teams.
  click_heading(pitching, kPitchingHits);
  EXPECT_EQ(GridText(pitching, 0, kPitchingName), QStringLiteral("Ｊ・ザルカン"));
  EXPECT_EQ(GridText(pitching, 1, kPitchingName), QStringLiteral("皆川嘉門"));
  EXPECT_EQ(GridText(pitching, 3, kPitchingName), QStringLiteral("氷室凌牙"));
}

// Sorting keeps the title's rule: a batter who qualifies comes ahead of a better average that
// does not, and a batter without a plate appearance comes last; the same for the ERA.
TEST(PennantLeaders, TheQualifiedComeFirstAndThoseWithoutAnAppearanceLast) {
  const auto batter = [](int pa, int hits, bool qualified) {
    BattingTotals totals;
    totals.plate_appearances = pa;
    totals.hits = hits;
    totals.qualified = qualified;
    return totals;
  };
  // In order: no appearance, .750 unqualified, .250 qualified, .323 qualified and .000
  // unqualified.
  const std::vector<BattingTotals> batting = {batter(0, 0, false), batter(4, 3, false),
                                              batter(40, 10, true), batter(31, 10, true),
                                              batter(3, 0, false)};
  // The result lists indexes into the input, best first. The .750 of batter 1 stays behind both
  // qualified men, and batter 0, with no average at all, comes after even the .000 of batter 4.
  EXPECT_EQ(SortBatting(batting, kBattingAverage), (std::vector<int>{3, 2, 1, 4, 0}));
  const auto pitcher = [](int outs, int runs, bool qualified) {
    PitchingTotals totals;
    totals.outs = outs;
    totals.runs = runs;
    totals.qualified = qualified;
    return totals;
  };
  // Outs are thirds of an inning: 60 outs and 9 runs are an ERA of 4.05, 54 outs and 7 runs 3.50.
  // Pitcher 1 has 0.00 without qualifying, and pitcher 0 gave up runs without an out, so he has no
  // ERA to compare.
  const std::vector<PitchingTotals> pitching = {pitcher(0, 2, false), pitcher(6, 0, false),
                                                pitcher(60, 9, true), pitcher(54, 7, true)};
  EXPECT_EQ(SortPitching(pitching, kPitchingEra), (std::vector<int>{3, 2, 1, 0}));
}

TEST(PennantLeaders, HeadToHeadGivesEachTeamsRecordAgainstEveryOther) {
  Harness h;
  const Season season = SmallSeason();
  frmPennantLeaders leaders(h.context, season, nullptr);
  leaders.show();
  leaders.tabPage->setCurrentIndex(frmPennantLeaders::kHeadToHeadPage);
  const QTableWidget& grid = *leaders.grdHeadToHead;
  EXPECT_TRUE(grid.isVisible());
  // The note under the grids changes with the page, here to the reading of a record as wins,
  // losses and draws of the row's team.
  EXPECT_EQ(leaders.lblNote->text(), QStringLiteral("行のチームから見た勝-敗-分"));
  // The columns carry the teams' initials, the rows their full names.
  EXPECT_EQ(Headings(grid), (std::vector<QString>{"チーム", "赤", "Aoz", "緑", "黄"}));
  ASSERT_EQ(grid.rowCount(), 4);
  // A team's cell against itself is blank, while a pair that has not met yet reads 0-0-0.
  EXPECT_EQ(RowTexts(grid, 0), (std::vector<QString>{"赤組", "", "1-0-0", "0-0-0", "1-0-0"}));
  EXPECT_EQ(RowTexts(grid, 1),
            (std::vector<QString>{"青空ﾌｧｲﾀｰｽﾞ", "0-1-0", "", "1-0-0", "0-0-0"}));
  // The last record but one is the draw of match 2, seen from 黄組.
  EXPECT_EQ(RowTexts(grid, 3), (std::vector<QString>{"黄組", "0-1-0", "0-0-0", "0-0-1", ""}));
}

// Before the first match: nothing to read, averages and ERAs not yet figures, no line drawn.
TEST(PennantViews, BeforeTheFirstMatch) {
  Harness h;
  Season season = SmallSeason();
  // Emptying the outcomes keeps played as long as the schedule, so the season still has its twelve
  // matches, none of them played.
  for (std::optional<MatchOutcome>& outcome : season.played) outcome.reset();
  std::vector<int> asked;
  frmPennantSchedule schedule(h.context, season, nullptr,
                              [&asked](int number) { asked.push_back(number); });
  EXPECT_EQ(schedule.lblCaption->text(), QStringLiteral("全12試合　消化0試合　残り12試合"));
  // With no match played there is no latest one, and the selection falls on the first.
  EXPECT_EQ(schedule.SelectedMatch(), 1);
  EXPECT_FALSE(schedule.cmdReport->isEnabled());
  schedule.cmdReport->click();
  EXPECT_TRUE(asked.empty());

  frmPennantLeaders leaders(h.context, season, nullptr);
  // With no averages to sort by, the season's first team leads with its first batter. He gets no
  // ○, although a team without matches would ask for no appearances.
  EXPECT_EQ(RowTexts(*leaders.grdBatting, 0),
            (std::vector<QString>{"鷹取虎徹", "赤組", "0", "-", "", "0", "0", "0", "0"}));
  EXPECT_EQ(GridText(*leaders.grdPitching, 0, kPitchingEra), QStringLiteral("-"));
  // Column 0 holds the team's name, so column 2 is the record against team 1.
  EXPECT_EQ(GridText(*leaders.grdHeadToHead, 0, 2), QStringLiteral("0-0-0"));

  frmPennantChart chart(h.context, season, nullptr);
  const ChartScale scale = chart.picChart->Scale();
  // The scale keeps to ±3 even when all teams stand at 0, so the plot has a height to divide.
  EXPECT_EQ(scale.extent, 3);
  const QImage image = chart.picChart->grab().toImage();
  EXPECT_EQ(image.pixelColor(scale.PointAt(0, 0)), QColor(Qt::black)) << "the zero line alone";
  EXPECT_EQ(image.pixelColor(scale.PointAt(3, 0)), QColor(Qt::black)) << "the zero line alone";
  // Every team in the legend, in the order of the season.
  EXPECT_EQ(chart.picChart->LegendOrder(), (std::vector<int>{0, 1, 2, 3}));
  // The legend's colors are painted even while no team has a line.
  EXPECT_EQ(image.pixelColor(scale.LegendSwatch(1)), TeamLineColor(1));
}

// Twelve teams' records fit across the grid, each whole: the longest of a pair of 50 matches.
TEST(PennantLeaders, TwelveTeamsRecordsFitAcross) {
  Harness h;
  // Only the teams matter here: the columns must be wide enough for later records, so the season
  // has no matches.
  Season season;
  for (int team = 0; team < kMaxLeagueTeams; ++team) {
    season.teams.push_back(Team(U"チーム", U"ＴＴＴ", U"0002"));
  }
  frmPennantLeaders leaders(h.context, season, nullptr);
  const QTableWidget& grid = *leaders.grdHeadToHead;
  ASSERT_EQ(grid.columnCount(), 1 + kMaxLeagueTeams);
  int across = 0;
  for (int column = 0; column < grid.columnCount(); ++column) across += grid.columnWidth(column);
  // The columns together stay within the viewport, so no record has to be scrolled to sideways.
  EXPECT_LE(across, grid.viewport()->width());
  const QFontMetrics metrics(grid.font());
  // The style keeps three pixels clear on either side of a cell's text.
  EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("17-17-16")), grid.columnWidth(1) - 6);
  EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("ＴＴＴ")), grid.columnWidth(1) - 6);
}

// grab() paints the widget into an image without its window being shown, so the tests can read
// single pixels.
QImage Painted(SavingsChart& chart) {
  return chart.grab().toImage();
}

TEST(PennantChart, EachTeamsLineGoesThroughItsSavingsOfEachDay) {
  Harness h;
  const Season season = SmallSeason();
  frmPennantChart window(h.context, season, nullptr);
  SavingsChart& chart = *window.picChart;
  const ChartScale scale = chart.Scale();
  // Six days across; 貯金 up to 2 drawn on ±3.
  EXPECT_EQ(scale.last_day, 6);
  EXPECT_EQ(scale.extent, 3);
  // PointAt takes a day and a 貯金. Day 0, before the first match, is the left edge, and the zero
  // line runs through the middle with +3 at the top and -3 at the bottom.
  EXPECT_EQ(scale.PointAt(0, 0), QPoint(scale.plot.left(), scale.plot.center().y()));
  EXPECT_EQ(scale.PointAt(6, 3), QPoint(scale.plot.right(), scale.plot.top()));
  EXPECT_EQ(scale.PointAt(6, -3), QPoint(scale.plot.right(), scale.plot.bottom()));
  const QImage image = Painted(chart);
  // The image must match the widget pixel for pixel, or the points from the scale would hit the
  // wrong places.
  ASSERT_EQ(image.size(), chart.size());
  const auto at = [&](QPoint p) { return image.pixelColor(p); };
  // The middle of the stretch from one day to the next, which shows that a line joins the days and
  // not just that the days are marked.
  const auto between = [&](int day, int from, int to) {
    return (scale.PointAt(day, from) + scale.PointAt(day + 1, to)) / 2;
  };
  // 赤組 climbs 0, +1, +2; 青空 falls to -1 and comes back to 0.
  EXPECT_EQ(at(scale.PointAt(1, 1)), TeamLineColor(0));
  EXPECT_EQ(at(scale.PointAt(2, 2)), TeamLineColor(0));
  EXPECT_EQ(at(between(1, 1, 2)), TeamLineColor(0));
  EXPECT_EQ(at(scale.PointAt(1, -1)), TeamLineColor(1));
  EXPECT_EQ(at(between(0, 0, -1)), TeamLineColor(1));
  // Nothing is drawn past the last day played: there the zero line is black, the rest white.
  EXPECT_EQ(at(between(3, 0, 0)), QColor(Qt::black));
  EXPECT_EQ(at(between(3, 2, 2) + QPoint(0, 3)), QColor(Qt::white));
  // The legend from the most 貯金 down: 赤 +2, 青 0, 緑 -1, 黄 -1.
  EXPECT_EQ(chart.LegendOrder(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(at(scale.LegendSwatch(0)), TeamLineColor(0));
  EXPECT_EQ(at(scale.LegendSwatch(3)), TeamLineColor(3));
}

TEST(PennantChart, TwentyFourTeamsEachHaveAColorAndAPlaceInTheLegend) {
  Harness h;
  Season season;
  for (int team = 0; team < kMaxSeasonTeams; ++team) {
    // Counting on from the full-width Ａ gives each team a name of its own, up to Ｘ for the
    // twenty-fourth.
    season.teams.push_back(
        Team(U"チーム" + std::u32string(1, static_cast<char32_t>(U'Ａ' + team)), U"T", U"0002"));
  }
  // One day: team 2k beats team 2k+1.
  for (int k = 0; k < kMaxSeasonTeams / 2; ++k) {
    season.schedule.push_back({.number = k + 1, .day = 1, .visitors = 2 * k, .home = 2 * k + 1});
    // The visitors win 1 - 0, so after day 1 the even teams stand at +1 and the odd ones at -1.
    season.played.push_back(Outcome(k + 1, {4, 1, 1}, {3, 0, 0}));
  }
  season.schedule.push_back(
      {.number = kMaxSeasonTeams / 2 + 1, .day = 2, .visitors = 0, .home = 1});
  // The match of day 2 gets an empty outcome, which keeps played as long as the schedule and marks
  // it as still to come.
  season.played.emplace_back();
  frmPennantChart window(h.context, season, nullptr);
  SavingsChart& chart = *window.picChart;
  const ChartScale scale = chart.Scale();
  const QImage image = Painted(chart);
  const std::vector<int> order = chart.LegendOrder();
  std::vector<int> expected;
  // The twelve winners come first, then the twelve losers, each group in the order of the season.
  for (int team = 0; team < kMaxSeasonTeams; team += 2) expected.push_back(team);
  for (int team = 1; team < kMaxSeasonTeams; team += 2) expected.push_back(team);
  EXPECT_EQ(order, expected);
  for (int place = 0; place < kMaxSeasonTeams; ++place) {
    const QPoint swatch = scale.LegendSwatch(place);
    // The test stops here if a swatch lies off the image, since reading a pixel out there gives no
    // valid color.
    ASSERT_TRUE(image.rect().contains(swatch)) << place;
    EXPECT_LT(swatch.y(), scale.plot.bottom()) << place << ": beside the plot";
    // A place in the legend is not a team's index: place 1 belongs to team 2, and the swatch must
    // have that team's color.
    EXPECT_EQ(image.pixelColor(swatch), TeamLineColor(order[static_cast<std::size_t>(place)]))
        << place;
  }
  // Compares each pair once, 24 x 23 / 2 = 276 in all, as two lines of one color could not be told
  // apart.
  for (int a = 0; a < kMaxSeasonTeams; ++a) {
    for (int b = a + 1; b < kMaxSeasonTeams; ++b) {
      EXPECT_NE(TeamLineColor(a), TeamLineColor(b)) << a << " " << b;
    }
  }
}

}  // namespace
}  // namespace korvanne
