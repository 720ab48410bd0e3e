/*
 * Lists the whole schedule in one grid and offers the report of the selected match once it has
 * been played. The constructor builds and connects the controls, then Form_Load fills the rows,
 * counts the played matches for the caption and selects a starting row. Each later change of row
 * passes through SelectedMatch to set the report button, and the button hands the match number to
 * the callback. Match n is expected at index n - 1 of both schedule and played.
 */
#include "frmPennantSchedule.hpp"

namespace korvanne {

namespace {

constexpr Row<frmPennantSchedule> kRows[] = {
    {KORVANNE_MEMBER(frmPennantSchedule, lblCaption),
     {.left = 120, .top = 60, .width = 8310, .height = 255}},
    {KORVANNE_GRID(frmPennantSchedule, grdSchedule),
     {.left = 120, .top = 360, .width = 8310, .height = 5160, .font = kGothic9}},
    {KORVANNE_MEMBER(frmPennantSchedule, cmdReport),
     {.left = 4680, .top = 5640, .width = 1875, .height = 495, .text = "試合結果を見る"}},
    {KORVANNE_MEMBER(frmPennantSchedule, cmdClose),
     {.left = 6675, .top = 5640, .width = 1755, .height = 495, .text = "閉じる"}},
};

constexpr Table<frmPennantSchedule> kTable{.form = {.name = "frmPennantSchedule",
                                                    .caption = "日程・結果",
                                                    .width = 8550,
                                                    .height = 6300,
                                                    .title_bar = TitleBar::Dialog},
                                           .rows = kRows};

// The schedule grid's columns, in the order of ScheduleRow.
constexpr GridColumn kColumns[] = {
    {.heading = "番号", .width = 600, .align = Align::Right},
    {.heading = "日", .width = 480, .align = Align::Right},
    {.heading = "ビジター", .width = 2250},
    {.heading = "ホーム", .width = 2250},
    {.heading = "結果", .width = 1050, .align = Align::Center},
    {.heading = "キー", .width = 1350, .align = Align::Right},
};

// number must run from 1 to the size of season.played, as nothing is checked here. The reference
// points into the season and is empty inside when the match has not been played.
const std::optional<MatchOutcome>& OutcomeOfMatch(const Season& season, int number) {
  return season.played[static_cast<std::size_t>(number - 1)];
}

}  // namespace

const Table<frmPennantSchedule>& frmPennantSchedule::Layout() {
  return kTable;
}

QStringList ScheduleRow(const Season& season, const ScheduledMatch& match) {
  const auto team_name = [&season](int team) {
    return ToQString(season.teams[static_cast<std::size_t>(team)].name);
  };
  const std::optional<MatchOutcome>& outcome = OutcomeOfMatch(season, match.number);
  const QString result = outcome
                             ? QStringLiteral("%1 - %2").arg(outcome->runs[0]).arg(outcome->runs[1])
                             : QStringLiteral("未消化");
  return {QString::number(match.number),
          QString::number(match.day),
          team_name(match.visitors),
          team_name(match.home),
          result,
          QString::number(match.seed)};
}

// season is kept by reference, not copied, so it must outlive the window.
frmPennantSchedule::frmPennantSchedule(ScreenContext&, const Season& season, QWidget* parent,
                                       std::function<void(int number)> show_report)
    : SeasonView(parent), season_(season), show_report_(std::move(show_report)) {
  BuildForm(*this, kTable);
  NoDefaultButtons();
  SetGridColumns(*grdSchedule, kColumns);
  connect(grdSchedule, &QTableWidget::currentCellChanged, this, [this] { grdSchedule_Change(); });
  connect(cmdReport, &QPushButton::clicked, this, [this] { cmdReport_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  Form_Load();
}

void frmPennantSchedule::Form_Load() {
  int played = 0;
  int last_played_row = -1;
  grdSchedule->setRowCount(static_cast<int>(season_.schedule.size()));
  for (const ScheduledMatch& match : season_.schedule) {
    // The row comes from the match's number, while SelectedMatch reads schedule[row]. The two
    // agree only while the schedule stands in number order from 1: match 12 is written to row 11
    // and must be schedule[11].
    const int row = match.number - 1;
    SetGridRow(*grdSchedule, row, ScheduleRow(season_, match), kColumns);
    if (OutcomeOfMatch(season_, match.number)) {
      ++played;
      last_played_row = row;
    }
  }
  lblCaption->setText(QStringLiteral("全%1試合　消化%2試合　残り%3試合")
                          .arg(season_.schedule.size())
                          .arg(played)
                          .arg(static_cast<int>(season_.schedule.size()) - played));
  // The window opens at the latest played match, whose report is the likeliest wish.
  const int start = last_played_row >= 0 ? last_played_row : 0;
  // An empty schedule has no item to scroll to, so the selection is skipped and SelectedMatch then
  // gives 0.
  if (grdSchedule->rowCount() > 0) {
    grdSchedule->setCurrentCell(start, 0);
    grdSchedule->scrollToItem(grdSchedule->item(start, 0), QAbstractItemView::PositionAtCenter);
  }
  // Called directly because an empty grid sends no change of cell, and the report button must
  // still be disabled.
  grdSchedule_Change();
  grdSchedule->setFocus();
}

int frmPennantSchedule::SelectedMatch() const {
  const int row = grdSchedule->currentRow();
  if (row < 0 || row >= static_cast<int>(season_.schedule.size())) return 0;
  return season_.schedule[static_cast<std::size_t>(row)].number;
}

void frmPennantSchedule::grdSchedule_Change() {
  const int number = SelectedMatch();
  // The test for 0 must come first: OutcomeOfMatch would turn 0 into an index far past the end of
  // played. cmdReport_Click keeps the same order.
  cmdReport->setEnabled(number > 0 && OutcomeOfMatch(season_, number).has_value());
}

void frmPennantSchedule::cmdReport_Click() {
  const int number = SelectedMatch();
  // A match not yet played has no report (the button is disabled then).
  if (number == 0 || !OutcomeOfMatch(season_, number) || !show_report_) return;
  show_report_(number);
}

void frmPennantSchedule::cmdClose_Click() {
  accept();
}

}  // namespace korvanne
