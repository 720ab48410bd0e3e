// The season's schedule: every match by day, its teams, its score or "未消化", and its key; and the
// way to a played match's report. The report is the season window's to show: the schedule only
// says which match the player asked for.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <functional>

#include "screens/context.hpp"
#include "screens/layout.hpp"
#include "season/season.hpp"
#include "season_views.hpp"

namespace korvanne {

// A match's line in the schedule: 番号, 日, ビジター, ホーム, 結果 (the visitors' runs and the home
// side's, "3 - 2", or "未消化" before it is played) and キー (the seed that replays it).
QStringList ScheduleRow(const Season& season, const ScheduledMatch& match);

class frmPennantSchedule final : public SeasonView {
 public:
  // show_report(number) shows the report of match number; it is asked only for played matches.
  // The schedule needs nothing of the context; it takes it as every window does.
  frmPennantSchedule(ScreenContext& context, const Season& season, QWidget* parent,
                     std::function<void(int number)> show_report);
  static const Table<frmPennantSchedule>& Layout();

  QLabel* lblCaption;
  QTableWidget* grdSchedule;
  QPushButton* cmdReport;
  QPushButton* cmdClose;

  // The match number of the selected row; 0 when none is selected.
  int SelectedMatch() const;

 private:
  void Form_Load();
  void grdSchedule_Change();
  void cmdReport_Click();
  void cmdClose_Click();

  const Season& season_;
  std::function<void(int number)> show_report_;
};

}  // namespace korvanne
