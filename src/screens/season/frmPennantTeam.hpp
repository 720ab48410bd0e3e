// A team's page: its matches with their scores (its own runs first), results and keys, its home
// and away records, its record against every team, and its players' season lines; and the way to
// a played match's report, which is the season window's to show.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTableWidget>
#include <functional>

#include "screens/context.hpp"
#include "screens/layout.hpp"
#include "season/season.hpp"
#include "season/team_page.hpp"
#include "season_views.hpp"

namespace korvanne {

// A match's line: 番号, 日, 区分, 相手, 場所 ("ホーム" or "ビジター"), スコア (its own runs first,
// "5 - 3", or "未消化"), 結果 ("○", "●", "△") and キー.
QStringList TeamMatchRow(const Season& season, const TeamMatch& match);

// A record as the page prints it: "5勝3敗1分".
QString RecordText(const HeadToHead& record);

class frmPennantTeam final : public SeasonView {
 public:
  // show_report(number) shows the report of match number; it is asked only for played matches.
  frmPennantTeam(ScreenContext& context, const Season& season, int team, QWidget* parent,
                 std::function<void(int number)> show_report);
  static const Table<frmPennantTeam>& Layout();

  // The pages, in the order of the tabs.
  enum Page { kMatchesPage, kAgainstPage, kPlayersPage };

  QLabel* lblTeam;
  QLabel* lblRecord;
  QTabBar* tabPage;
  QTableWidget* grdMatches;
  QTableWidget* grdAgainst;
  QTableWidget* grdBatting;
  QTableWidget* grdPitching;
  QLabel* lblNote;
  QPushButton* cmdReport;
  QPushButton* cmdClose;

  // The number of the match of the selected row; 0 when none is selected.
  int SelectedMatch() const;

 private:
  void Form_Load();
  void tabPage_Click(int page);
  void grdMatches_Change();
  void grdMatches_DblClick();
  void cmdReport_Click();
  void cmdClose_Click();

  const Season& season_;
  TeamPage page_;
  std::function<void(int number)> show_report_;
};

}  // namespace korvanne
