/*
 * Shows one team's season on three tabbed pages: its matches, its record against the other teams,
 * and its players' totals. The constructor has ComputeTeamPage work everything out once into
 * page_, and Form_Load prints that into the grids; the season itself is then used for team names.
 * tabPage_Click chooses which grids are visible, and both it and a change of match row end in
 * grdMatches_Change, which decides whether the report button is enabled. cmdReport_Click trusts
 * that button state, so the state must be kept up to date wherever page or row changes.
 */
#include "frmPennantTeam.hpp"

namespace korvanne {

namespace {

// The pages' grids lie on one another; the tab shows one page.
constexpr Row<frmPennantTeam> kRows[] = {
    {KORVANNE_MEMBER(frmPennantTeam, lblTeam),
     {.left = 120, .top = 120, .width = 9360, .height = 330, .font = kPGothic12Bold}},
    {KORVANNE_MEMBER(frmPennantTeam, lblRecord),
     {.left = 120, .top = 510, .width = 9360, .height = 255}},
    {KORVANNE_TABS(frmPennantTeam, tabPage),
     {.left = 120, .top = 840, .width = 9360, .height = 360}},
    {KORVANNE_GRID(frmPennantTeam, grdMatches),
     {.left = 120, .top = 1200, .width = 9360, .height = 4740, .font = kGothic9}},
    {KORVANNE_GRID(frmPennantTeam, grdAgainst),
     {.left = 120, .top = 1200, .width = 9360, .height = 4740, .font = kGothic9}},
    {KORVANNE_GRID(frmPennantTeam, grdBatting),
     {.left = 120, .top = 1200, .width = 9360, .height = 3240, .font = kGothic9}},
    {KORVANNE_GRID(frmPennantTeam, grdPitching),
     {.left = 120, .top = 4560, .width = 9360, .height = 1380, .font = kGothic9}},
    {KORVANNE_MEMBER(frmPennantTeam, lblNote),
     {.left = 120, .top = 6060, .width = 5400, .height = 255}},
    {KORVANNE_MEMBER(frmPennantTeam, cmdReport),
     {.left = 5640, .top = 6060, .width = 1875, .height = 495, .text = "試合結果を見る"}},
    {KORVANNE_MEMBER(frmPennantTeam, cmdClose),
     {.left = 7725, .top = 6060, .width = 1755, .height = 495, .text = "閉じる"}},
};

constexpr Table<frmPennantTeam> kTable{.form = {.name = "frmPennantTeam",
                                                .caption = "チーム成績",
                                                .width = 9600,
                                                .height = 6690,
                                                .title_bar = TitleBar::Dialog},
                                       .rows = kRows};

// The order must be that of enum Page, whose values are compared with the tab's index, and kNotes
// must follow it too. A page added here needs its enum value, its note and its line in
// tabPage_Click.
constexpr const char* kPages[] = {"日程・結果", "対戦成績", "選手成績"};

// What the note under the grids says on each page.
constexpr const char* kNotes[] = {
    "スコアは自チームの得点が先　ダブルクリックで試合結果",
    "レギュラーシーズンの勝-敗-分",
    "規定：規定打席・規定投球回に達した選手",
};

// The matches' columns, in the order of TeamMatchRow.
constexpr GridColumn kMatchColumns[] = {
    {.heading = "番号", .width = 600, .align = Align::Right},
    {.heading = "日", .width = 480, .align = Align::Right},
    {.heading = "区分", .width = 1350},
    {.heading = "相手", .width = 2250},
    {.heading = "場所", .width = 900, .align = Align::Center},
    {.heading = "スコア", .width = 900, .align = Align::Center},
    {.heading = "結果", .width = 540, .align = Align::Center},
    {.heading = "キー", .width = 1350, .align = Align::Right},
};

// The cells are listed in this order in Form_Load, not in a row function, so a column moved here
// must be moved there too. The same holds for the batting and pitching columns.
constexpr GridColumn kAgainstColumns[] = {
    {.heading = "相手", .width = 2250},
    {.heading = "勝", .width = 540, .align = Align::Right},
    {.heading = "敗", .width = 540, .align = Align::Right},
    {.heading = "分", .width = 540, .align = Align::Right},
};

constexpr GridColumn kBattingColumns[] = {
    {.heading = "打順", .width = 600, .align = Align::Right},
    {.heading = "選手", .width = 1800},
    {.heading = "打席", .width = 600, .align = Align::Right},
    {.heading = "打率", .width = 750, .align = Align::Right},
    {.heading = "規定", .width = 540, .align = Align::Center},
    {.heading = "本塁打", .width = 690, .align = Align::Right},
    {.heading = "打点", .width = 600, .align = Align::Right},
    {.heading = "安打", .width = 600, .align = Align::Right},
    {.heading = "得点", .width = 600, .align = Align::Right},
};

constexpr GridColumn kPitchingColumns[] = {
    {.heading = "投手", .width = 1800},
    {.heading = "投球回", .width = 900, .align = Align::Right},
    {.heading = "勝", .width = 450, .align = Align::Right},
    {.heading = "敗", .width = 450, .align = Align::Right},
    {.heading = "防御率", .width = 750, .align = Align::Right},
    {.heading = "失点", .width = 600, .align = Align::Right},
    {.heading = "被安打", .width = 690, .align = Align::Right},
    {.heading = "被本塁打", .width = 840, .align = Align::Right},
    {.heading = "規定", .width = 540, .align = Align::Center},
};

// team is an index from 0 into season.teams and must be in range, as nothing is checked here.
QString TeamName(const Season& season, int team) {
  return ToQString(season.teams[static_cast<std::size_t>(team)].name);
}

QString Mark(bool qualified) {
  return qualified ? QStringLiteral("○") : QString();
}

}  // namespace

const Table<frmPennantTeam>& frmPennantTeam::Layout() {
  return kTable;
}

// runs_for alone decides whether the match counts as played, here as in Form_Load and
// grdMatches_Change. The fallback of 0 is used just when runs_for is present without runs_against.
QStringList TeamMatchRow(const Season& season, const TeamMatch& match) {
  const QString score =
      match.runs_for
          ? QStringLiteral("%1 - %2").arg(*match.runs_for).arg(match.runs_against.value_or(0))
          : QStringLiteral("未消化");
  return {QString::number(match.match.number),
          QString::number(match.match.day),
          ToQString(StageName(match.match.stage)),
          TeamName(season, match.opponent),
          match.home ? QStringLiteral("ホーム") : QStringLiteral("ビジター"),
          score,
          QString::fromStdString(match.result_text),
          QString::number(match.match.seed)};
}

QString RecordText(const HeadToHead& record) {
  return QStringLiteral("%1勝%2敗%3分").arg(record.wins).arg(record.losses).arg(record.draws);
}

// page_ is worked out from the season as it stands now, so matches played later do not appear in
// an open window. season is also kept by reference for the names and must outlive the window.
frmPennantTeam::frmPennantTeam(ScreenContext& context, const Season& season, int team,
                               QWidget* parent, std::function<void(int number)> show_report)
    : SeasonView(parent),
      season_(season),
      page_(ComputeTeamPage(context.module1.PlayerData, season, team)),
      show_report_(std::move(show_report)) {
  BuildForm(*this, kTable);
  NoDefaultButtons();
  // The tabs are added before currentChanged is connected, because QTabBar makes the first tab
  // current and signals it at once; tabPage_Click would otherwise run before the grids have
  // columns or rows.
  for (const char* page : kPages) tabPage->addTab(QString::fromUtf8(page));
  SetGridColumns(*grdMatches, kMatchColumns);
  SetGridColumns(*grdAgainst, kAgainstColumns);
  SetGridColumns(*grdBatting, kBattingColumns);
  SetGridColumns(*grdPitching, kPitchingColumns);
  connect(tabPage, &QTabBar::currentChanged, this, [this](int page) { tabPage_Click(page); });
  connect(grdMatches, &QTableWidget::currentCellChanged, this, [this] { grdMatches_Change(); });
  connect(grdMatches, &QTableWidget::cellDoubleClicked, this, [this] { grdMatches_DblClick(); });
  connect(cmdReport, &QPushButton::clicked, this, [this] { cmdReport_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  Form_Load();
}

void frmPennantTeam::Form_Load() {
  lblTeam->setText(TeamName(season_, page_.team));
  // The total is not stored in the page but added up from its two halves: 20 wins at home and 15
  // away give 35.
  const HeadToHead total{.wins = page_.home.wins + page_.away.wins,
                         .losses = page_.home.losses + page_.away.losses,
                         .draws = page_.home.draws + page_.away.draws};
  lblRecord->setText(QStringLiteral("通算 %1　ホーム %2　ビジター %3")
                         .arg(RecordText(total), RecordText(page_.home), RecordText(page_.away)));

  int last_played_row = -1;
  grdMatches->setRowCount(static_cast<int>(page_.matches.size()));
  for (int row = 0; row < static_cast<int>(page_.matches.size()); ++row) {
    const TeamMatch& match = page_.matches[static_cast<std::size_t>(row)];
    SetGridRow(*grdMatches, row, TeamMatchRow(season_, match), kMatchColumns);
    if (match.runs_for) last_played_row = row;
  }
  int row = 0;
  for (int other = 0; other < static_cast<int>(page_.against.size()); ++other) {
    // The team has no record against itself, so rows and team indices part from here on, which is
    // why row is counted separately. For team 2, team 1 stands in row 1 but team 3 in row 2.
    if (other == page_.team) continue;
    const HeadToHead& record = page_.against[static_cast<std::size_t>(other)];
    SetGridRow(*grdAgainst, row++,
               {TeamName(season_, other), QString::number(record.wins),
                QString::number(record.losses), QString::number(record.draws)},
               kAgainstColumns);
  }
  row = 0;
  // slot counts from 0 and the batting order is shown from 1, so slot 0 is printed as 1.
  for (const BattingTotals& b : page_.batting) {
    SetGridRow(
        *grdBatting, row++,
        {QString::number(b.slot + 1), ToQString(b.name), QString::number(b.plate_appearances),
         QString::fromStdString(b.average_text), Mark(b.qualified), QString::number(b.home_runs),
         QString::number(b.runs_batted_in), QString::number(b.hits), QString::number(b.runs)},
        kBattingColumns);
  }
  const PitchingTotals& p = page_.pitching;
  SetGridRow(
      *grdPitching, 0,
      {ToQString(p.name), QString::fromStdString(p.innings_text), QString::number(p.wins),
       QString::number(p.losses), QString::fromStdString(p.era_text), QString::number(p.runs),
       QString::number(p.hits), QString::number(p.home_runs), Mark(p.qualified)},
      kPitchingColumns);

  // The page opens at the latest played match, whose report is the likeliest wish.
  if (grdMatches->rowCount() > 0) {
    // With no match played, last_played_row is still -1 and the page opens at row 0.
    const int start = std::max(last_played_row, 0);
    grdMatches->setCurrentCell(start, 0);
    grdMatches->scrollToItem(grdMatches->item(start, 0), QAbstractItemView::PositionAtCenter);
  }
  tabPage->setCurrentIndex(kMatchesPage);
  // The first tab is already current, so setCurrentIndex sends no signal. Without this direct call
  // the grids that share one place would not be sorted into shown and hidden, and the note would
  // have no text.
  tabPage_Click(kMatchesPage);
  grdMatches->setFocus();
}

// The players' page shows two grids, batting above pitching; the other pages show one each.
void frmPennantTeam::tabPage_Click(int page) {
  grdMatches->setVisible(page == kMatchesPage);
  grdAgainst->setVisible(page == kAgainstPage);
  grdBatting->setVisible(page == kPlayersPage);
  grdPitching->setVisible(page == kPlayersPage);
  // QTabBar gives -1 when it has no current tab, and the note then keeps its text rather than
  // reading outside kNotes.
  if (page >= 0 && page < static_cast<int>(std::size(kNotes))) {
    lblNote->setText(QString::fromUtf8(kNotes[page]));
  }
  // The report button depends on the page as well as on the row, so it is set again after each
  // change of tab.
  grdMatches_Change();
}

// Rows are filled in the order of page_.matches, so the row is the index there. The number is
// given whichever page is showing, as the hidden grid keeps its current row.
int frmPennantTeam::SelectedMatch() const {
  const int row = grdMatches->currentRow();
  if (row < 0 || row >= static_cast<int>(page_.matches.size())) return 0;
  return page_.matches[static_cast<std::size_t>(row)].match.number;
}

void frmPennantTeam::grdMatches_Change() {
  const int row = grdMatches->currentRow();
  const bool played = row >= 0 && row < static_cast<int>(page_.matches.size()) &&
                      page_.matches[static_cast<std::size_t>(row)].runs_for.has_value();
  // The page is tested because the match grid keeps its row while hidden; without the test the
  // button would offer a report for a match the player cannot see.
  cmdReport->setEnabled(tabPage->currentIndex() == kMatchesPage && played);
}

void frmPennantTeam::grdMatches_DblClick() {
  cmdReport_Click();
}

// Serves the button and the double-click alike. The press that begins a double-click first moves
// the current cell, so grdMatches_Change has already set the button for that row, and a
// double-click on an unplayed match does nothing. An enabled button also means that SelectedMatch
// finds a row.
void frmPennantTeam::cmdReport_Click() {
  // A match not yet played has no report (the button is disabled then).
  if (!cmdReport->isEnabled() || !show_report_) return;
  show_report_(SelectedMatch());
}

void frmPennantTeam::cmdClose_Click() {
  accept();
}

}  // namespace korvanne
