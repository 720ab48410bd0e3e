// The postseason's bracket: each series (クライマックスシリーズ first and final stage of each
// league, then the 日本シリーズ) with its teams, its wins (the advantage shown), its draws and its
// winner, and every match of the chosen series with its number, its teams, its score or "未" and
// its key; the way to a played match's report, which is the season window's to show.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <functional>

#include "screens/context.hpp"
#include "screens/layout.hpp"
#include "season/postseason.hpp"
#include "season/season.hpp"
#include "season_views.hpp"

namespace korvanne {

// What the bracket says above it: that the postseason begins after the regular season, that it
// is going on, or who won it.
QString PostseasonCaption(const Season& season, const Postseason& postseason);

// A series' line: リーグ, ステージ, 上位, 勝, 下位, 勝, 分, 勝者. A team's wins count the
// advantage, shown after them: "4（ア1）".
QStringList SeriesRow(const Season& season, const Series& series);

// A match's line: 試合 ("第1戦"), 番号, 日, ビジター, ホーム, 結果 ("3 - 2", the visitors' runs
// first, or "未"), キー.
QStringList SeriesMatchRow(const Season& season, const ScheduledMatch& match, int in_series);

class frmPennantPostseason final : public SeasonView {
 public:
  // show_report(number) shows the report of match number; it is asked only for played matches.
  frmPennantPostseason(ScreenContext& context, const Season& season, Postseason postseason,
                       QWidget* parent, std::function<void(int number)> show_report);
  static const Table<frmPennantPostseason>& Layout();

  QLabel* lblCaption;
  QTableWidget* grdSeries;
  QTableWidget* grdMatches;
  QLabel* lblNote;
  QPushButton* cmdReport;
  QPushButton* cmdClose;

  // The number of the selected match; 0 when none is selected.
  int SelectedMatch() const;

 private:
  void Form_Load();
  void grdSeries_Change();
  void grdMatches_Change();
  void cmdReport_Click();
  void cmdClose_Click();
  bool Played(int number) const;

  const Season& season_;
  Postseason postseason_;
  std::function<void(int number)> show_report_;
};

}  // namespace korvanne
