/*
 * Shows the postseason as two grids, series above and matches below, from a Season it refers to
 * and a Postseason it owns. The constructor builds the controls, connects them and calls
 * Form_Load, which fills the series and selects the last one. A change of series refills the
 * matches, and a change of match sets the report button, so control runs from series to match to
 * button. Match numbers count from 1, so schedule and played are read at number - 1.
 */
#include "frmPennantPostseason.hpp"

#include "season/team_page.hpp"

namespace korvanne {

namespace {

constexpr Row<frmPennantPostseason> kRows[] = {
    {KORVANNE_MEMBER(frmPennantPostseason, lblCaption),
     {.left = 120, .top = 120, .width = 10320, .height = 330, .font = kPGothic12Bold}},
    {KORVANNE_GRID(frmPennantPostseason, grdSeries),
     {.left = 120, .top = 540, .width = 10320, .height = 1800, .font = kGothic9}},
    {KORVANNE_GRID(frmPennantPostseason, grdMatches),
     {.left = 120, .top = 2460, .width = 10320, .height = 2700, .font = kGothic9}},
    {KORVANNE_MEMBER(frmPennantPostseason, lblNote),
     {.left = 120, .top = 5280, .width = 6450, .height = 255}},
    {KORVANNE_MEMBER(frmPennantPostseason, cmdReport),
     {.left = 6690, .top = 5280, .width = 1875, .height = 495, .text = "試合結果を見る"}},
    {KORVANNE_MEMBER(frmPennantPostseason, cmdClose),
     {.left = 8685, .top = 5280, .width = 1755, .height = 495, .text = "閉じる"}},
};

constexpr Table<frmPennantPostseason> kTable{.form = {.name = "frmPennantPostseason",
                                                      .caption = "ポストシーズン",
                                                      .width = 10560,
                                                      .height = 5895,
                                                      .title_bar = TitleBar::Dialog},
                                             .rows = kRows};

// The series' columns, in the order of SeriesRow.
constexpr GridColumn kSeriesColumns[] = {
    {.heading = "リーグ", .width = 1200},
    {.heading = "ステージ", .width = 1350},
    {.heading = "上位", .width = 1800},
    {.heading = "勝", .width = 900, .align = Align::Right},
    {.heading = "下位", .width = 1800},
    {.heading = "勝", .width = 900, .align = Align::Right},
    {.heading = "分", .width = 450, .align = Align::Right},
    {.heading = "勝者", .width = 1650},
};

// The matches' columns, in the order of SeriesMatchRow.
constexpr GridColumn kMatchColumns[] = {
    {.heading = "試合", .width = 750, .align = Align::Right},
    {.heading = "番号", .width = 600, .align = Align::Right},
    {.heading = "日", .width = 480, .align = Align::Right},
    {.heading = "ビジター", .width = 2250},
    {.heading = "ホーム", .width = 2250},
    {.heading = "結果", .width = 900, .align = Align::Center},
    {.heading = "キー", .width = 1350, .align = Align::Right},
};

// team is an index from 0 into season.teams and is used unchecked, so the caller must pass one in
// range.
QString TeamName(const Season& season, int team) {
  return ToQString(season.teams[static_cast<std::size_t>(team)].name);
}

// There are two kinds of absence, and callers must test both: nullptr when played has no place for
// the match, and a pointer to an empty optional when the place is there but the match is not
// played. Match 5 is read at played[4]; number 0 turns into the largest size_t and so gives
// nullptr.
const std::optional<MatchOutcome>* OutcomeOf(const Season& season, int number) {
  const auto at = static_cast<std::size_t>(number - 1);
  return at < season.played.size() ? &season.played[at] : nullptr;
}

// Postseason matches in the schedule are passed over, and a regular match with no place in played
// counts as not played. An empty schedule gives true.
bool RegularSeasonOver(const Season& season) {
  for (const ScheduledMatch& match : season.schedule) {
    const auto* outcome = OutcomeOf(season, match.number);
    if (IsRegularSeason(match.stage) && (!outcome || !*outcome)) return false;
  }
  return true;
}

}  // namespace

const Table<frmPennantPostseason>& frmPennantPostseason::Layout() {
  return kTable;
}

QString PostseasonCaption(const Season& season, const Postseason& postseason) {
  if (postseason.series.empty()) {
    return RegularSeasonOver(season)
               ? QStringLiteral("このシーズンにポストシーズンはありません")
               : QStringLiteral("ポストシーズンはレギュラーシーズンの終了後に始まります");
  }
  if (postseason.over && postseason.champion) {
    // The last series tells which title was won; back() is allowed here because an empty list has
    // already returned above.
    const bool japan = postseason.series.back().stage == MatchStage::JapanSeries;
    return (japan ? QStringLiteral("日本一：") : QStringLiteral("クライマックスシリーズ優勝：")) +
           TeamName(season, *postseason.champion);
  }
  return QStringLiteral("ポストシーズン進行中");
}

QStringList SeriesRow(const Season& season, const Series& series) {
  // series.wins leaves the advantage out, so it is added here: wins 3 and advantage 1 give
  // "4（ア1）", while wins 3 and advantage 0 give a plain "3".
  const auto wins = [&series](int side) {
    const auto at = static_cast<std::size_t>(side);
    const int advantage = series.advantage[at];
    QString text = QString::number(series.wins[at] + advantage);
    if (advantage > 0) text += QStringLiteral("（ア%1）").arg(advantage);
    return text;
  };
  const auto& names = season.settings.league_names;
  // The cell stays empty when the series belongs to no league, or when its league index has no
  // name in the settings.
  const QString league = series.league && static_cast<std::size_t>(*series.league) < names.size()
                             ? ToQString(names[static_cast<std::size_t>(*series.league)])
                             : QString();
  return {league,
          ToQString(StageName(series.stage)),
          TeamName(season, series.teams[0]),
          wins(0),
          TeamName(season, series.teams[1]),
          wins(1),
          QString::number(series.draws),
          series.winner ? TeamName(season, *series.winner) : QString()};
}

QStringList SeriesMatchRow(const Season& season, const ScheduledMatch& match, int in_series) {
  const auto* outcome = OutcomeOf(season, match.number);
  const QString result =
      outcome && *outcome
          ? QStringLiteral("%1 - %2").arg((*outcome)->runs[0]).arg((*outcome)->runs[1])
          : QStringLiteral("未");
  return {QStringLiteral("第%1戦").arg(in_series),
          QString::number(match.number),
          QString::number(match.day),
          TeamName(season, match.visitors),
          TeamName(season, match.home),
          result,
          QString::number(match.seed)};
}

// season is kept by reference and must outlive the window, while postseason is moved in and owned.
// Form_Load comes last because it fills the grids that BuildForm and SetGridColumns prepare.
frmPennantPostseason::frmPennantPostseason(ScreenContext&, const Season& season,
                                           Postseason postseason, QWidget* parent,
                                           std::function<void(int number)> show_report)
    : SeasonView(parent),
      season_(season),
      postseason_(std::move(postseason)),
      show_report_(std::move(show_report)) {
  BuildForm(*this, kTable);
  NoDefaultButtons();
  SetGridColumns(*grdSeries, kSeriesColumns);
  SetGridColumns(*grdMatches, kMatchColumns);
  connect(grdSeries, &QTableWidget::currentCellChanged, this, [this] { grdSeries_Change(); });
  connect(grdMatches, &QTableWidget::currentCellChanged, this, [this] { grdMatches_Change(); });
  connect(grdMatches, &QTableWidget::cellDoubleClicked, this, [this] { cmdReport_Click(); });
  connect(cmdReport, &QPushButton::clicked, this, [this] { cmdReport_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  Form_Load();
}

void frmPennantPostseason::Form_Load() {
  lblCaption->setText(PostseasonCaption(season_, postseason_));
  lblNote->setText(QStringLiteral("（ア1）：アドバンテージの1勝を含む　結果はビジターの得点が先"));
  grdSeries->setRowCount(static_cast<int>(postseason_.series.size()));
  for (int row = 0; row < static_cast<int>(postseason_.series.size()); ++row) {
    SetGridRow(*grdSeries, row,
               SeriesRow(season_, postseason_.series[static_cast<std::size_t>(row)]),
               kSeriesColumns);
  }
  // The bracket opens at the series being played, the latest.
  if (grdSeries->rowCount() > 0) grdSeries->setCurrentCell(grdSeries->rowCount() - 1, 0);
  // Called directly as well, since with no series no cell is selected and no signal comes; the
  // call then leaves the matches empty and the report button disabled.
  grdSeries_Change();
  grdSeries->setFocus();
}

bool frmPennantPostseason::Played(int number) const {
  const auto* outcome = OutcomeOf(season_, number);
  return outcome && outcome->has_value();
}

// Rebuilds the match grid from nothing for the current series, or leaves it empty when there is
// none. The last match played becomes the current one, or the first when none is played.
void frmPennantPostseason::grdSeries_Change() {
  grdMatches->setRowCount(0);
  const int row = grdSeries->currentRow();
  if (row >= 0 && row < static_cast<int>(postseason_.series.size())) {
    const Series& series = postseason_.series[static_cast<std::size_t>(row)];
    int last_played = -1;
    for (int i = 0; i < static_cast<int>(series.matches.size()); ++i) {
      const int number = series.matches[static_cast<std::size_t>(i)];
      // A number outside the schedule gets no row, but i still counts it, so the label keeps the
      // true place in the series: if the second of three is skipped, the third stands in row 1 as
      // 第3戦.
      if (number < 1 || number > static_cast<int>(season_.schedule.size())) continue;
      const int at = grdMatches->rowCount();
      SetGridRow(
          *grdMatches, at,
          SeriesMatchRow(season_, season_.schedule[static_cast<std::size_t>(number - 1)], i + 1),
          kMatchColumns);
      if (Played(number)) last_played = at;
    }
    if (grdMatches->rowCount() > 0) grdMatches->setCurrentCell(std::max(last_played, 0), 0);
  }
  grdMatches_Change();
}

// Reads the number back from column 1 (番号) of the grid, since skipped matches can make rows differ
// from places in series.matches. Moving that column in SeriesMatchRow means changing the 1 here as
// well.
int frmPennantPostseason::SelectedMatch() const {
  const int row = grdMatches->currentRow();
  if (row < 0 || row >= grdMatches->rowCount()) return 0;
  return GridText(*grdMatches, row, 1).toInt();
}

void frmPennantPostseason::grdMatches_Change() {
  const int number = SelectedMatch();
  cmdReport->setEnabled(number > 0 && Played(number));
}

void frmPennantPostseason::cmdReport_Click() {
  // A match not yet played has no report (the button is disabled then).
  const int number = SelectedMatch();
  // A double-click on a row comes here whatever the button's state, so the match is checked again.
  // An empty std::function would throw when called.
  if (number == 0 || !Played(number) || !show_report_) return;
  show_report_(number);
}

void frmPennantPostseason::cmdClose_Click() {
  accept();
}

}  // namespace korvanne
