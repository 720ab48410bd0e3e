/*
 * Shows each player's totals and the teams' records against one another on three tabbed pages of
 * one dialog. The constructor computes the leaders once, builds the grids, then hands over to
 * Form_Load, which fills all three pages before the first is shown. A click on a heading runs
 * SortBy, which rebuilds a list of indices into the unchanged totals, and the matching fill method
 * redraws the grid in that order. Column numbers tie everything together: the column enums, the
 * grid descriptions, the tables of figures and the row builders must keep the same order.
 */
#include "frmPennantLeaders.hpp"

#include <QHeaderView>

#include "season/table_rules.hpp"

namespace korvanne {

namespace {

// The three pages' grids lie on one another; the tab shows one of them.
constexpr Row<frmPennantLeaders> kRows[] = {
    {KORVANNE_TABS(frmPennantLeaders, tabPage),
     {.left = 120, .top = 120, .width = 10860, .height = 360}},
    {KORVANNE_GRID(frmPennantLeaders, grdBatting),
     {.left = 120, .top = 480, .width = 10860, .height = 5700, .font = kGothic9}},
    {KORVANNE_GRID(frmPennantLeaders, grdPitching),
     {.left = 120, .top = 480, .width = 10860, .height = 5700, .font = kGothic9}},
    {KORVANNE_GRID(frmPennantLeaders, grdHeadToHead),
     {.left = 120, .top = 480, .width = 10860, .height = 5700, .font = kGothic9}},
    {KORVANNE_MEMBER(frmPennantLeaders, lblNote),
     {.left = 120, .top = 6300, .width = 8940, .height = 255}},
    {KORVANNE_MEMBER(frmPennantLeaders, cmdClose),
     {.left = 9225, .top = 6300, .width = 1755, .height = 495, .text = "閉じる"}},
};

constexpr Table<frmPennantLeaders> kTable{.form = {.name = "frmPennantLeaders",
                                                   .caption = "個人成績",
                                                   .width = 11100,
                                                   .height = 6930,
                                                   .title_bar = TitleBar::Dialog},
                                          .rows = kRows};

// The tab's index is passed on as the Page value, so these stand in the order of the Page enum,
// and kNotes below follows the same order.
constexpr const char* kPages[] = {"打撃成績", "投手成績", "対戦成績"};

// What the note under the grid says on each page.
constexpr const char* kNotes[] = {
    "規定：規定打席（チームの試合数×3.1）に達した打者　見出しのクリックで並べ替え",
    "規定：規定投球回（チームの試合数×1）に達した投手　防御率は失点×9÷投球回",
    "行のチームから見た勝-敗-分",
};

// Entry i describes BattingColumn i, and BattingRow must put its text for that column in the same
// place; a new column needs a change in the enum, here, in kBattingOrders and in BattingRow. The
// widths add up to 8880 of the grid's 10860.
constexpr GridColumn kBattingGrid[kBattingColumns] = {
    {.heading = "選手", .width = 1800},
    {.heading = "チーム", .width = 2700},
    {.heading = "打席", .width = 600, .align = Align::Right},
    {.heading = "打率", .width = 750, .align = Align::Right},
    {.heading = "規定", .width = 540, .align = Align::Center},
    {.heading = "本塁打", .width = 690, .align = Align::Right},
    {.heading = "打点", .width = 600, .align = Align::Right},
    {.heading = "安打", .width = 600, .align = Align::Right},
    {.heading = "得点", .width = 600, .align = Align::Right},
};

// Tied in the same way to PitchingColumn, kPitchingOrders and PitchingRow. The widths add up to
// 9120 of 10860. Unlike the batting page, the qualifying mark comes last.
constexpr GridColumn kPitchingGrid[kPitchingColumns] = {
    {.heading = "選手", .width = 1800},
    {.heading = "チーム", .width = 2700},
    {.heading = "投球回", .width = 900, .align = Align::Right},
    {.heading = "勝", .width = 450, .align = Align::Right},
    {.heading = "敗", .width = 450, .align = Align::Right},
    {.heading = "防御率", .width = 750, .align = Align::Right},
    {.heading = "被安打", .width = 690, .align = Align::Right},
    {.heading = "被本塁打", .width = 840, .align = Align::Right},
    {.heading = "規定", .width = 540, .align = Align::Center},
};

// 対戦成績: the team, then one column per team under its initial.
// Twelve teams fit across without scrolling, with the longest record of a pair ("17-17-16") in
// each.
constexpr GridColumn kHeadToHeadTeamColumn{.heading = "チーム", .width = 1500};
// With twelve teams the columns take 1500 + 12 × 750 = 10500 of the grid's 10860, so widening this
// by more than 30 would push the last team out of view.
constexpr int kHeadToHeadWidth = 750;

// The team number is a position in season.teams and must lie within it.
QString TeamName(const Season& season, int team) {
  return ToQString(season.teams[static_cast<std::size_t>(team)].name);
}

QString Mark(bool qualified) {
  return qualified ? QStringLiteral("○") : QString();
}

// The figure each column orders by.
constexpr BattingFigure kBattingOrders[kBattingColumns] = {
    BattingFigure::Listed,       BattingFigure::Listed,    BattingFigure::PlateAppearances,
    BattingFigure::Average,      BattingFigure::Qualified, BattingFigure::HomeRuns,
    BattingFigure::RunsBattedIn, BattingFigure::Hits,      BattingFigure::Runs,
};
// Indexed by the clicked column: kPitchingEra is 5, and entry 5 is Era. Name and team both order
// by Listed.
constexpr PitchingFigure kPitchingOrders[kPitchingColumns] = {
    PitchingFigure::Listed, PitchingFigure::Listed,   PitchingFigure::Innings,
    PitchingFigure::Wins,   PitchingFigure::Losses,   PitchingFigure::Era,
    PitchingFigure::Hits,   PitchingFigure::HomeRuns, PitchingFigure::Qualified,
};

// The heading of the column a grid is sorted by stands in bold.
void MarkSortColumn(QTableWidget& grid, int column) {
  // Every heading is set, not just the new one, so that the bold of the previous sort column is
  // taken away. The heading items must already exist, which is why SetGridColumns runs before the
  // first fill.
  for (int i = 0; i < grid.columnCount(); ++i) {
    QTableWidgetItem* heading = grid.horizontalHeaderItem(i);
    QFont font = heading->font();
    font.setBold(i == column);
    heading->setFont(font);
  }
}

// Only the click signal of the header is wanted. Qt's own sorting stays out of it, since the cells
// hold text and "10" would come before "9"; the order is worked out from the totals instead.
void MakeSortable(QTableWidget& grid) {
  grid.horizontalHeader()->setSectionsClickable(true);
  grid.horizontalHeader()->setSortIndicatorShown(false);
}

}  // namespace

const Table<frmPennantLeaders>& frmPennantLeaders::Layout() {
  return kTable;
}

QStringList BattingRow(const Season& season, const BattingTotals& batter) {
  return {ToQString(batter.name),
          TeamName(season, batter.team),
          QString::number(batter.plate_appearances),
          QString::fromStdString(batter.average_text),
          Mark(batter.qualified),
          QString::number(batter.home_runs),
          QString::number(batter.runs_batted_in),
          QString::number(batter.hits),
          QString::number(batter.runs)};
}

QStringList PitchingRow(const Season& season, const PitchingTotals& pitcher) {
  return {ToQString(pitcher.name),
          TeamName(season, pitcher.team),
          QString::fromStdString(pitcher.innings_text),
          QString::number(pitcher.wins),
          QString::number(pitcher.losses),
          QString::fromStdString(pitcher.era_text),
          QString::number(pitcher.hits),
          QString::number(pitcher.home_runs),
          Mark(pitcher.qualified)};
}

// The column indexes kBattingOrders directly, so it must be from 0 to kBattingColumns - 1. The
// totals themselves are not moved.
std::vector<int> SortBatting(const std::vector<BattingTotals>& batting, int column) {
  return BattingOrder(batting, kBattingOrders[column]);
}

std::vector<int> SortPitching(const std::vector<PitchingTotals>& pitching, int column) {
  return PitchingOrder(pitching, kPitchingOrders[column]);
}

// The row has one cell more than there are teams. The empty cell against itself keeps the later
// records under their own headings: team 1 of three gives its name, "5-3-0", an empty cell,
// "2-2-1".
QStringList HeadToHeadRow(const Season& season, const std::vector<std::vector<HeadToHead>>& table,
                          int team) {
  QStringList row{TeamName(season, team)};
  const std::vector<HeadToHead>& against = table[static_cast<std::size_t>(team)];
  for (int other = 0; other < static_cast<int>(against.size()); ++other) {
    const HeadToHead& record = against[static_cast<std::size_t>(other)];
    row << (other == team
                ? QString()
                : QStringLiteral("%1-%2-%3").arg(record.wins).arg(record.losses).arg(record.draws));
  }
  return row;
}

// The season is held by reference and must outlive the form, while the leaders are computed here
// once and not refreshed afterwards.
frmPennantLeaders::frmPennantLeaders(ScreenContext& context, const Season& season, QWidget* parent)
    : SeasonView(parent),
      season_(season),
      leaders_(ComputeLeaders(context.module1.PlayerData, season)) {
  BuildForm(*this, kTable);
  NoDefaultButtons();
  for (const char* page : kPages) tabPage->addTab(QString::fromUtf8(page));
  SetGridColumns(*grdBatting, kBattingGrid);
  SetGridColumns(*grdPitching, kPitchingGrid);
  MakeSortable(*grdBatting);
  MakeSortable(*grdPitching);
  // Connected after the tabs are added, because adding the first tab already changes the current
  // one and would call tabPage_Click before the pages are filled.
  connect(tabPage, &QTabBar::currentChanged, this, [this](int page) { tabPage_Click(page); });
  connect(grdBatting->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { SortBy(kBattingPage, column); });
  connect(grdPitching->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { SortBy(kPitchingPage, column); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  Form_Load();
}

void frmPennantLeaders::Form_Load() {
  // The titles' races first: the batting average and the ERA.
  SortBy(kBattingPage, kBattingAverage);
  SortBy(kPitchingPage, kPitchingEra);

  const std::vector<std::vector<HeadToHead>> head_to_head = ComputeHeadToHead(season_);
  std::vector<GridColumn> columns{kHeadToHeadTeamColumn};
  std::vector<QByteArray> initials;  // the headings' texts live as long as the columns are set
  for (const SeasonTeam& team : season_.teams) initials.push_back(ToQString(team.initial).toUtf8());
  // A column keeps a bare pointer to its heading, so the texts are all gathered first and the
  // pointers are taken from the finished list.
  for (const QByteArray& initial : initials) {
    columns.push_back(
        {.heading = initial.constData(), .width = kHeadToHeadWidth, .align = Align::Center});
  }
  // Twelve records of up to seven characters across: drawn a little narrower, as the game's
  // other long texts are.
  DrawNarrower(*grdHeadToHead);
  SetGridColumns(*grdHeadToHead, columns);
  for (int team = 0; team < static_cast<int>(season_.teams.size()); ++team) {
    // Column 0 is the team's name, so team 3 meets itself in column 4. The shading below needs the
    // cell's item, hence the row is filled first.
    SetGridRow(*grdHeadToHead, team, HeadToHeadRow(season_, head_to_head, team), columns);
    // A team's cell against itself is shaded.
    grdHeadToHead->item(team, team + 1)->setBackground(palette().color(QPalette::Window));
  }
  tabPage->setCurrentIndex(kBattingPage);
  // Called directly as well, since the first tab is already current and setting it again sends no
  // signal; without this the three grids would stay on top of one another.
  tabPage_Click(kBattingPage);
  tabPage->setFocus();
}

// QTabBar reports -1 when no tab is current; then every grid is hidden and the note keeps its
// text, as the range check keeps kNotes from being read outside its bounds.
void frmPennantLeaders::tabPage_Click(int page) {
  grdBatting->setVisible(page == kBattingPage);
  grdPitching->setVisible(page == kPitchingPage);
  grdHeadToHead->setVisible(page == kHeadToHeadPage);
  if (page >= 0 && page < static_cast<int>(std::size(kNotes))) {
    lblNote->setText(QString::fromUtf8(kNotes[page]));
  }
}

// The direction must be settled before the column is stored, as it compares with the previous one.
// From -1, sorting by column 3 gives best first, 3 again reverses it, 3 once more restores it, and
// column 5 starts best first. Reversing turns the whole list round, so equal rows swap places too
// and those placed last come to the top. The head-to-head page has no sorting and is ignored.
void frmPennantLeaders::SortBy(Page page, int column) {
  if (page == kBattingPage) {
    batting_reversed_ = column == batting_column_ && !batting_reversed_;
    batting_column_ = column;
    batting_order_ = SortBatting(leaders_.batting, column);
    if (batting_reversed_) std::reverse(batting_order_.begin(), batting_order_.end());
    FillBatting();
  } else if (page == kPitchingPage) {
    pitching_reversed_ = column == pitching_column_ && !pitching_reversed_;
    pitching_column_ = column;
    pitching_order_ = SortPitching(leaders_.pitching, column);
    if (pitching_reversed_) std::reverse(pitching_order_.begin(), pitching_order_.end());
    FillPitching();
  }
}

// Each grid row goes through batting_order_ to find its batter: if the order begins 7, 2, the top
// row shows leaders_.batting[7]. The order must therefore be rebuilt whenever the totals change
// size.
void frmPennantLeaders::FillBatting() {
  grdBatting->setRowCount(static_cast<int>(batting_order_.size()));
  for (int row = 0; row < static_cast<int>(batting_order_.size()); ++row) {
    const BattingTotals& batter =
        leaders_.batting[static_cast<std::size_t>(batting_order_[static_cast<std::size_t>(row)])];
    SetGridRow(*grdBatting, row, BattingRow(season_, batter), kBattingGrid);
  }
  MarkSortColumn(*grdBatting, batting_column_);
}

void frmPennantLeaders::FillPitching() {
  grdPitching->setRowCount(static_cast<int>(pitching_order_.size()));
  for (int row = 0; row < static_cast<int>(pitching_order_.size()); ++row) {
    const PitchingTotals& pitcher =
        leaders_.pitching[static_cast<std::size_t>(pitching_order_[static_cast<std::size_t>(row)])];
    SetGridRow(*grdPitching, row, PitchingRow(season_, pitcher), kPitchingGrid);
  }
  MarkSortColumn(*grdPitching, pitching_column_);
}

void frmPennantLeaders::cmdClose_Click() {
  accept();
}

}  // namespace korvanne
