#include "frmPennantChart.hpp"

#include <QFont>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "season/schedule.hpp"
#include "season/standings.hpp"
#include "season/table_rules.hpp"
#include "season/team_colors.hpp"

namespace korvanne {

namespace {

SavingsChart* MakeChart(const Control&, QWidget* parent) {
  return new SavingsChart(parent);
}

// clang-format off
#define KORVANNE_CHART(Window, member) \
  #member, ::korvanne::IntoOwn<&Window::member, &MakeChart>(::korvanne::Kind::Picture)
// clang-format on

constexpr Row<frmPennantChart> kRows[] = {
    {KORVANNE_CHART(frmPennantChart, picChart),
     {.left = 120, .top = 120, .width = 9000, .height = 5700}},
    {KORVANNE_MEMBER(frmPennantChart, cmdClose),
     {.left = 7365, .top = 5940, .width = 1755, .height = 495, .text = "閉じる"}},
};

constexpr Table<frmPennantChart> kTable{.form = {.name = "frmPennantChart",
                                                 .caption = "貯金の推移",
                                                 .width = 9240,
                                                 .height = 6555,
                                                 .title_bar = TitleBar::Dialog},
                                        .rows = kRows};

// The chart's margins around the plot, in pixels: room for the ticks' numbers on the left and
// under it, for the axis names above and below, and for the legend on the right.
constexpr int kLeftMargin = 40;
constexpr int kTopMargin = 24;
constexpr int kBottomMargin = 36;
constexpr int kLegendWidth = 150;
constexpr int kLegendLine = 16;       // one team's line of the legend, as long as all fit beside
constexpr int kLeastLegendLine = 12;  // the plot; never closer than the names' own lines
constexpr int kLegendGap = 12;        // between the plot and the legend
constexpr int kSwatchLength = 18;     // the short line drawn before a team's name
constexpr int kLineWidth = 3;
constexpr int kMostTicks = 8;    // of either axis
constexpr int kLeastExtent = 3;  // 貯金 of ±3 at least, so that one win does not fill the chart

// The first twelve for one league's teams; the next twelve, paler or darker, for the second's.
// The smallest of 1, 2, 5, 10, 20, 50, ... that cuts span into at most kMostTicks steps.
int TickStep(int span) {
  for (int power = 1;; power *= 10) {
    for (const int step : {power, 2 * power, 5 * power}) {
      if (span <= step * kMostTicks) return step;
    }
  }
}

QFont FixedGothic() {
  return QFont(QString::fromUtf8(kFixedGothic), 9);
}
QFont ProportionalGothic() {
  return QFont(QString::fromUtf8(kProportionalGothic), 9);
}

QString SavingsLabel(int savings) {
  return QString::fromStdString(SavingsText(savings));
}

}  // namespace

QColor TeamLineColor(int team) {
  const Rgb& color = TeamColor(team);
  return QColor(color.r, color.g, color.b);
}

QPoint ChartScale::PointAt(int day, int savings) const {
  const double x = plot.left() + static_cast<double>(day) * (plot.width() - 1) / last_day;
  const double half = (plot.height() - 1) / 2.0;
  const double y = plot.top() + half - static_cast<double>(savings) * half / extent;
  return QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

QPoint ChartScale::LegendSwatch(int place) const {
  return QPoint(plot.right() + kLegendGap + kSwatchLength / 2,
                plot.top() + place * legend_line + legend_line / 2);
}

ChartScale ScaleFor(QSize size, int last_day, int largest, int teams) {
  ChartScale scale;
  // An odd number of rows, so that the zero line has a row of its own in the middle.
  const int rows = (size.height() - kTopMargin - kBottomMargin - 1) / 2 * 2 + 1;
  scale.plot = QRect(kLeftMargin, kTopMargin, size.width() - kLeftMargin - kLegendWidth, rows);
  if (teams > 0) scale.legend_line = std::clamp(rows / teams, kLeastLegendLine, kLegendLine);
  scale.last_day = std::max(last_day, 1);
  scale.day_step = TickStep(scale.last_day);
  // Both ways alike, so that zero stays in the middle, out to a whole tick past the largest.
  scale.savings_step = TickStep(2 * std::max(largest, kLeastExtent));
  scale.extent = (std::max(largest, kLeastExtent) + scale.savings_step - 1) / scale.savings_step *
                 scale.savings_step;
  return scale;
}

SavingsChart::SavingsChart(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SavingsChart::SetSeries(std::vector<std::vector<int>> savings, std::vector<QString> names,
                             int last_day) {
  savings_ = std::move(savings);
  names_ = std::move(names);
  last_day_ = last_day;
  update();
}

ChartScale SavingsChart::Scale() const {
  int largest = 0;
  for (const std::vector<int>& day : savings_) {
    for (const int s : day) largest = std::max(largest, std::abs(s));
  }
  return ScaleFor(size(), last_day_, largest, static_cast<int>(names_.size()));
}

void SavingsChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  const ChartScale scale = Scale();
  DrawAxes(painter, scale);
  DrawLines(painter, scale);
  DrawLegend(painter, scale);
}

void SavingsChart::DrawAxes(QPainter& painter, const ChartScale& scale) const {
  const QRect& plot = scale.plot;
  painter.setFont(FixedGothic());
  const QFontMetrics metrics(painter.font());
  const QColor grid(225, 225, 225);
  // 貯金: a light line at each tick, its number on the left.
  for (int s = -scale.extent; s <= scale.extent; s += scale.savings_step) {
    const int y = scale.PointAt(0, s).y();
    painter.setPen(grid);
    painter.drawLine(plot.left(), y, plot.right(), y);
    painter.setPen(Qt::black);
    painter.drawLine(plot.left() - 4, y, plot.left(), y);
    const QString text = SavingsLabel(s);
    painter.drawText(plot.left() - 6 - metrics.horizontalAdvance(text),
                     y + metrics.ascent() / 2 - 1, text);
  }
  // Days: a tick under the plot at each step, its number below.
  for (int day = 0; day <= scale.last_day; day += scale.day_step) {
    const int x = scale.PointAt(day, 0).x();
    painter.setPen(grid);
    painter.drawLine(x, plot.top(), x, plot.bottom());
    painter.setPen(Qt::black);
    painter.drawLine(x, plot.bottom(), x, plot.bottom() + 4);
    const QString text = QString::number(day);
    painter.drawText(x - metrics.horizontalAdvance(text) / 2, plot.bottom() + 6 + metrics.ascent(),
                     text);
  }
  painter.setPen(Qt::black);
  painter.drawLine(plot.bottomLeft(), plot.topLeft());
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  // The zero line, where 貯金 turns into 借金.
  const int zero = scale.PointAt(0, 0).y();
  painter.drawLine(plot.left(), zero, plot.right(), zero);
  painter.setFont(ProportionalGothic());
  const QFontMetrics names(painter.font());
  painter.drawText(4, names.ascent() + 2, QStringLiteral("貯金"));
  const QString days = QStringLiteral("日");
  painter.drawText(plot.right() - names.horizontalAdvance(days), height() - 4, days);
}

void SavingsChart::DrawLines(QPainter& painter, const ChartScale& scale) const {
  // Every team starts at 0 on day 0; without antialiasing, so that a line's pixels are its own
  // color.
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int team = 0; team < static_cast<int>(names_.size()); ++team) {
    QPolygon points;
    points << scale.PointAt(0, 0);
    for (int day = 1; day <= static_cast<int>(savings_.size()); ++day) {
      const std::vector<int>& row = savings_[static_cast<std::size_t>(day - 1)];
      points << scale.PointAt(day, row[static_cast<std::size_t>(team)]);
    }
    painter.setPen(
        QPen(TeamLineColor(team), kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(points);
  }
}

std::vector<int> SavingsChart::LegendOrder() const {
  return BySavings(savings_.empty() ? std::vector<int>(names_.size(), 0) : savings_.back());
}

QString SavingsChart::LegendToolTip(QPoint point) const {
  const ChartScale scale = Scale();
  const std::vector<int> order = LegendOrder();
  for (int place = 0; place < static_cast<int>(order.size()); ++place) {
    const QPoint swatch = scale.LegendSwatch(place);
    if (point.x() < swatch.x() - kSwatchLength / 2 ||
        std::abs(point.y() - swatch.y()) * 2 >= scale.legend_line)
      continue;
    const auto team = static_cast<std::size_t>(order[static_cast<std::size_t>(place)]);
    return names_[team] + QLatin1Char(' ') +
           SavingsLabel(savings_.empty() ? 0 : savings_.back()[team]);
  }
  return QString();
}

bool SavingsChart::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = LegendToolTip(help->pos());
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tip, this);
    return true;
  }
  return QWidget::event(event);
}

void SavingsChart::DrawLegend(QPainter& painter, const ChartScale& scale) const {
  // Each team with its 貯金 of the last day played, in the order the lines end.
  const std::vector<int> order = LegendOrder();
  painter.setFont(ProportionalGothic());
  const QFontMetrics metrics(painter.font());
  for (int place = 0; place < static_cast<int>(order.size()); ++place) {
    const int team = order[static_cast<std::size_t>(place)];
    const QPoint swatch = scale.LegendSwatch(place);
    painter.setPen(QPen(TeamLineColor(team), kLineWidth));
    painter.drawLine(swatch.x() - kSwatchLength / 2, swatch.y(), swatch.x() + kSwatchLength / 2,
                     swatch.y());
    painter.setPen(Qt::black);
    const int savings = savings_.empty() ? 0 : savings_.back()[static_cast<std::size_t>(team)];
    const QString score = SavingsLabel(savings);
    const int score_width = metrics.horizontalAdvance(score);
    const int text_left = swatch.x() + kSwatchLength / 2 + 6;
    const QString name = metrics.elidedText(names_[static_cast<std::size_t>(team)], Qt::ElideRight,
                                            width() - 2 - score_width - 6 - text_left);
    const int baseline = swatch.y() + metrics.ascent() / 2 - 1;
    painter.drawText(text_left, baseline, name);
    painter.drawText(width() - 2 - score_width, baseline, score);
  }
}

const Table<frmPennantChart>& frmPennantChart::Layout() {
  return kTable;
}

frmPennantChart::frmPennantChart(ScreenContext&, const Season& season, QWidget* parent)
    : SeasonView(parent) {
  BuildForm(*this, kTable);
  NoDefaultButtons();
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  Form_Load(season);
}

void frmPennantChart::Form_Load(const Season& season) {
  std::vector<QString> names;
  for (const SeasonTeam& team : season.teams) names.push_back(ToQString(team.name));
  picChart->SetSeries(SavingsByDay(season), std::move(names), LastDay(season));
  cmdClose->setFocus();
}

void frmPennantChart::cmdClose_Click() {
  accept();
}

}  // namespace korvanne
