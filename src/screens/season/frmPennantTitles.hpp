// The titles (タイトル), a page for each league: each title with its winners (equal figures share
// it) and their figures, and 三冠王 when one batter holds the first three; 途中経過 while the
// regular season goes on, 最終結果 once it is over.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTableWidget>
#include <vector>

#include "screens/context.hpp"
#include "screens/layout.hpp"
#include "season/season.hpp"
#include "season/titles.hpp"
#include "season_views.hpp"

namespace korvanne {

// A league's lines: a line for each winner of each title (タイトル, 選手, チーム, 記録), the title
// named on its first; "該当者なし" while no one qualifies; then 三冠王 when there is one.
std::vector<QStringList> TitleRows(const Season& season, const LeagueTitles& league);

class frmPennantTitles final : public SeasonView {
 public:
  frmPennantTitles(ScreenContext& context, const Season& season, SeasonTitles titles,
                   QWidget* parent);
  static const Table<frmPennantTitles>& Layout();

  QLabel* lblCaption;
  QTabBar* tabLeague;
  QTableWidget* grdTitles;
  QLabel* lblNote;
  QPushButton* cmdClose;

 private:
  void Form_Load();
  void tabLeague_Click(int page);
  void cmdClose_Click();

  const Season& season_;
  SeasonTitles titles_;
};

}  // namespace korvanne
