// The season's chart: each team's 貯金 (wins − losses) day by day, a line per team in a color of
// its own, with the zero line, the axes of the days and of 貯金, and a legend of the teams.
#pragma once

#include <QColor>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

#include "screens/context.hpp"
#include "screens/layout.hpp"
#include "season/season.hpp"
#include "season_views.hpp"

class QPainter;

namespace korvanne {

// The color of a team's line: twenty-four colors told apart at a glance, one per team of the
// largest season.
QColor TeamLineColor(int team);

// Where the chart puts things: the plot's rectangle within the chart, the days along it (day 0,
// before the first match, to the season's last day) and 貯金 up it, from -extent to +extent with
// the zero line across the middle, on ticks of whole steps.
struct ChartScale {
  QRect plot;
  int last_day = 1;
  int extent = 1;
  int savings_step = 1;
  int day_step = 1;
  int legend_line = 16;  // the legend's lines apart, in pixels
  // The pixel of day and savings, on the pixel grid.
  QPoint PointAt(int day, int savings) const;
  // The middle of the short line before the name of the team in place (0 the top) of the
  // legend, right of the plot.
  QPoint LegendSwatch(int place) const;
};

// The scale for a chart of width x height pixels: a season of last_day days in which no team's
// 貯金 went past largest (either way), with a legend of teams lines (0: of the usual spacing).
ChartScale ScaleFor(QSize size, int last_day, int largest, int teams = 0);

// The drawing of the chart.
class SavingsChart final : public QWidget {
 public:
  explicit SavingsChart(QWidget* parent);
  // savings: [day - 1][team], for the days played so far; names in the order of the teams.
  void SetSeries(std::vector<std::vector<int>> savings, std::vector<QString> names, int last_day);
  ChartScale Scale() const;
  // The teams as the legend lists them: from the most 貯金 of the last day played down, equal
  // teams in the order of the season.
  std::vector<int> LegendOrder() const;
  // What hovering over the legend at point shows: the team's whole name, which the legend may
  // cut short, and its 貯金; empty away from the legend's lines.
  QString LegendToolTip(QPoint point) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void DrawAxes(QPainter& painter, const ChartScale& scale) const;
  void DrawLines(QPainter& painter, const ChartScale& scale) const;
  void DrawLegend(QPainter& painter, const ChartScale& scale) const;

  std::vector<std::vector<int>> savings_;
  std::vector<QString> names_;
  int last_day_ = 1;
};

class frmPennantChart final : public SeasonView {
 public:
  frmPennantChart(ScreenContext& context, const Season& season, QWidget* parent);
  static const Table<frmPennantChart>& Layout();

  SavingsChart* picChart;
  QPushButton* cmdClose;

 private:
  void Form_Load(const Season& season);
  void cmdClose_Click();
};

}  // namespace korvanne
