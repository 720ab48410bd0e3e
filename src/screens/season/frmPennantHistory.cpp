/*
 * Shows the finished seasons' history as five tables in one dialog, one tab to a table. The free
 * functions turn a past season, a career or a record into rows of text, and Form_Load gathers
 * those rows, sets the columns and fills all five grids once, at construction. After that a change
 * of tab just switches which grid is visible. A row's cells follow the order of its table's
 * columns, so the two have to be changed together. Past teams and leagues are held as indexes and
 * named through the season handed to the dialog.
 */
#include "frmPennantHistory.hpp"

#include "season/leaders.hpp"
#include "season/table_rules.hpp"

namespace korvanne {

namespace {

// The pages' grids lie on one another; the tab shows one of them.
constexpr Row<frmPennantHistory> kRows[] = {
    {KORVANNE_MEMBER(frmPennantHistory, lblCaption),
     {.left = 120, .top = 120, .width = 8940, .height = 330, .font = kPGothic12Bold}},
    {KORVANNE_TABS(frmPennantHistory, tabPage),
     {.left = 120, .top = 540, .width = 8940, .height = 360}},
    {KORVANNE_GRID(frmPennantHistory, grdChampions),
     {.left = 120, .top = 900, .width = 8940, .height = 4500, .font = kGothic9}},
    {KORVANNE_GRID(frmPennantHistory, grdTitles),
     {.left = 120, .top = 900, .width = 8940, .height = 4500, .font = kGothic9}},
    {KORVANNE_GRID(frmPennantHistory, grdBatting),
     {.left = 120, .top = 900, .width = 8940, .height = 4500, .font = kGothic9}},
    {KORVANNE_GRID(frmPennantHistory, grdPitching),
     {.left = 120, .top = 900, .width = 8940, .height = 4500, .font = kGothic9}},
    {KORVANNE_GRID(frmPennantHistory, grdRecords),
     {.left = 120, .top = 900, .width = 8940, .height = 4500, .font = kGothic9}},
    {KORVANNE_MEMBER(frmPennantHistory, cmdClose),
     {.left = 7305, .top = 5520, .width = 1755, .height = 495, .text = "閉じる"}},
};

// The form ends 120 past its contents: 120 + 8940 + 120 = 9180 across, and the button's 5520 + 495
// + 120 = 6135 down.
constexpr Table<frmPennantHistory> kTable{.form = {.name = "frmPennantHistory",
                                                   .caption = "歴代",
                                                   .width = 9180,
                                                   .height = 6135,
                                                   .title_bar = TitleBar::Dialog},
                                          .rows = kRows};

// In the order of the tabs: tabPage_Click compares the tab's index with the page constants, so a
// text moved or inserted here needs the same change there.
constexpr const char* kPages[] = {"歴代優勝", "タイトル", "通算打撃", "通算投手", "記録"};

// Shared by three tables: first in the champions' and the titles', last in the records'.
constexpr GridColumn kSeasonColumn{.heading = "シーズン", .width = 900, .align = Align::Right};
constexpr GridColumn kSeedColumn{.heading = "シード", .width = 1350, .align = Align::Right};
// With two leagues the champions' table takes 900 + 1350 + 3 × 2100 = 8550 of the grid's 8940;
// another column of this width would no longer fit.
constexpr int kChampionWidth = 2100;

// The cells come from PastTitleRows in this order. The widths add up to 8550, within the grid's
// 8940.
constexpr GridColumn kTitleColumns[] = {
    kSeasonColumn,
    {.heading = "リーグ", .width = 1200},
    {.heading = "タイトル", .width = 1500},
    {.heading = "選手", .width = 1800},
    {.heading = "チーム", .width = 2250},
    {.heading = "記録", .width = 900, .align = Align::Right},
};

// Matched cell by cell with CareerBattingRow; the widths add up to 8520.
constexpr GridColumn kBattingColumns[] = {
    {.heading = "選手", .width = 1800},
    {.heading = "チーム", .width = 2250},
    {.heading = "年数", .width = 540, .align = Align::Right},
    {.heading = "打席", .width = 690, .align = Align::Right},
    {.heading = "打率", .width = 750, .align = Align::Right},
    {.heading = "安打", .width = 600, .align = Align::Right},
    {.heading = "本塁打", .width = 690, .align = Align::Right},
    {.heading = "打点", .width = 600, .align = Align::Right},
    {.heading = "得点", .width = 600, .align = Align::Right},
};

// Matched cell by cell with CareerPitchingRow. At 8670 this is the widest of the fixed tables,
// with 270 of the grid's width to spare.
constexpr GridColumn kPitchingColumns[] = {
    {.heading = "投手", .width = 1800},
    {.heading = "チーム", .width = 2250},
    {.heading = "年数", .width = 540, .align = Align::Right},
    {.heading = "投球回", .width = 900, .align = Align::Right},
    {.heading = "勝", .width = 450, .align = Align::Right},
    {.heading = "敗", .width = 450, .align = Align::Right},
    {.heading = "防御率", .width = 750, .align = Align::Right},
    {.heading = "被安打", .width = 690, .align = Align::Right},
    {.heading = "被本塁打", .width = 840, .align = Align::Right},
};

// Matched with RecordRows, whose rows leave the first two cells empty for a record's further
// holders.
constexpr GridColumn kRecordColumns[] = {
    {.heading = "記録", .width = 2700},
    {.heading = "数字", .width = 900, .align = Align::Right},
    {.heading = "選手", .width = 1800},
    {.heading = "チーム", .width = 2250},
    kSeasonColumn,
};

QString TeamName(const Season& season, int team) {
  // A negative index turns into a huge unsigned one, so the single comparison below turns away
  // both ends of the range and the cell stays empty.
  const auto at = static_cast<std::size_t>(team);
  return at < season.teams.size() ? ToQString(season.teams[at].name) : QString();
}

QString LeagueName(const Season& season, int league) {
  const auto& names = season.settings.league_names;
  const auto at = static_cast<std::size_t>(league);
  return at < names.size() ? ToQString(names[at]) : QString();
}

// With two leagues the series' winner is 日本一; with one, the climax's.
QString SeriesHeading(const Season& season) {
  return season.settings.LeagueCount() > 1 ? QStringLiteral("日本一") : QStringLiteral("CS優勝");
}

// The row count is set first, since a QTableWidget keeps no item for a row beyond its count. With
// no rows the grid is left with its headings alone.
template <typename Rows, typename Columns>
void Fill(QTableWidget& grid, const Rows& rows, const Columns& columns) {
  grid.setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    SetGridRow(grid, row, rows[static_cast<std::size_t>(row)], columns);
  }
}

}  // namespace

const Table<frmPennantHistory>& frmPennantHistory::Layout() {
  return kTable;
}

// The cells are the number, the seed, a champion per league and the series' winner: five with two
// leagues, four with one. The leagues are counted from season, as Form_Load counts them for the
// columns, so row and headings keep the same length even where past.champions is shorter.
QStringList ChampionsRow(const Season& season, const PastSeason& past) {
  QStringList row{QString::number(past.number), QString::number(past.seed)};
  for (int league = 0; league < season.settings.LeagueCount(); ++league) {
    const auto at = static_cast<std::size_t>(league);
    row << (at < past.champions.size() ? TeamName(season, past.champions[at]) : QString());
  }
  // A season without a series winner still gets its cell, empty, to keep the row as long as the
  // others.
  row << (past.series_winner ? TeamName(season, *past.series_winner) : QString());
  return row;
}

// One row per winner, so a title shared by two players takes two rows, each repeating the season,
// league and title.
std::vector<QStringList> PastTitleRows(const Season& season, const PastSeason& past) {
  std::vector<QStringList> rows;
  for (const PastTitle& title : past.titles) {
    // A title nobody won keeps one row saying so; the loop below then adds nothing for it.
    if (title.winners.empty()) {
      rows.push_back({QString::number(past.number), LeagueName(season, title.league),
                      ToQString(title.title), QStringLiteral("該当者なし"), QString(), QString()});
    }
    for (const PastTitle::Winner& winner : title.winners) {
      rows.push_back({QString::number(past.number), LeagueName(season, title.league),
                      ToQString(title.title), ToQString(winner.name), TeamName(season, winner.team),
                      QString::fromStdString(winner.value_text)});
    }
  }
  return rows;
}

// The 打率 is worked out here from the totals' hits and plate appearances, the same counts the row
// shows beside it.
QStringList CareerBattingRow(const Season& season, const Career& career) {
  const PastLine& t = career.totals;
  return {ToQString(career.name),
          TeamName(season, career.team),
          QString::number(career.seasons),
          QString::number(t.plate_appearances),
          QString::fromStdString(AverageText(t.hits, t.plate_appearances)),
          QString::number(t.hits),
          QString::number(t.home_runs),
          QString::number(t.runs_batted_in),
          QString::number(t.runs)};
}

// The outs serve twice: as the innings pitched and as the measure for the 防御率.
QStringList CareerPitchingRow(const Season& season, const Career& career) {
  const PastLine& t = career.totals;
  return {ToQString(career.name),
          TeamName(season, career.team),
          QString::number(career.seasons),
          QString::fromStdString(InningsText(t.outs)),
          QString::number(t.wins),
          QString::number(t.losses),
          QString::fromStdString(EraText(t.runs_allowed, t.outs)),
          QString::number(t.hits_allowed),
          QString::number(t.home_runs_allowed)};
}

// Holders who share a record stand under one another, with the record's name and figure on the
// first row alone. With two holders the second row reads: empty, empty, player, team, season.
std::vector<QStringList> RecordRows(const Season& season, const SeasonRecord& record) {
  std::vector<QStringList> rows;
  bool first = true;
  for (const SeasonRecord::Holder& holder : record.holders) {
    rows.push_back({first ? ToQString(record.record) : QString(),
                    first ? QString::fromStdString(record.value_text) : QString(),
                    ToQString(holder.name), TeamName(season, holder.team),
                    QString::number(holder.season_number)});
    first = false;
  }
  // With no holder the loop has added nothing, so one row names the record and leaves its figure
  // empty.
  if (record.holders.empty()) {
    rows.push_back(
        {ToQString(record.record), QString(), QStringLiteral("該当者なし"), QString(), QString()});
  }
  return rows;
}

frmPennantHistory::frmPennantHistory(ScreenContext&, const Season& season, History history,
                                     QWidget* parent)
    : SeasonView(parent), season_(season), history_(std::move(history)) {
  BuildForm(*this, kTable);
  NoDefaultButtons();
  // The tabs have to exist before Form_Load, which selects one of them.
  for (const char* page : kPages) tabPage->addTab(QString::fromUtf8(page));
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  Form_Load();
  // Connected last, so that neither adding the tabs nor selecting the first page in Form_Load
  // reaches the handler before the grids are filled.
  connect(tabPage, &QTabBar::currentChanged, this, [this](int page) { tabPage_Click(page); });
}

void frmPennantHistory::Form_Load() {
  lblCaption->setText(history_.seasons.empty()
                          ? QStringLiteral("終えたシーズンはまだありません")
                          : QStringLiteral("%1シーズンの記録").arg(history_.seasons.size()));

  // 歴代優勝: a column for each league's champion, headed by its name, then the series' winner.
  std::vector<QByteArray> headings;  // the headings' texts live as long as the columns are set
  for (int league = 0; league < season_.settings.LeagueCount(); ++league) {
    headings.push_back((season_.settings.LeagueCount() > 1
                            ? LeagueName(season_, league) + QStringLiteral("優勝")
                            : QStringLiteral("優勝"))
                           .toUtf8());
  }
  headings.push_back(SeriesHeading(season_).toUtf8());
  std::vector<GridColumn> champion_columns{kSeasonColumn, kSeedColumn};
  // A loop of its own, after the last heading is added: the columns hold bare pointers into the
  // texts, and headings must not change from here until the last use of champion_columns in Fill.
  for (const QByteArray& heading : headings) {
    champion_columns.push_back({.heading = heading.constData(), .width = kChampionWidth});
  }
  SetGridColumns(*grdChampions, champion_columns);
  SetGridColumns(*grdTitles, kTitleColumns);
  SetGridColumns(*grdBatting, kBattingColumns);
  SetGridColumns(*grdPitching, kPitchingColumns);
  SetGridColumns(*grdRecords, kRecordColumns);

  std::vector<QStringList> champions, titles, batting, pitching, records;
  for (const PastSeason& past : history_.seasons) {
    champions.push_back(ChampionsRow(season_, past));
    // The rows are a temporary that lives until the loop ends, so their cells can be moved out
    // instead of copied.
    for (QStringList& row : PastTitleRows(season_, past)) titles.push_back(std::move(row));
  }
  for (const Career& career : history_.careers) {
    // A career goes to one table or the other by its slot, so a pitcher's batting totals are not
    // listed.
    if (career.slot == kPitcherSlot)
      pitching.push_back(CareerPitchingRow(season_, career));
    else
      batting.push_back(CareerBattingRow(season_, career));
  }
  for (const SeasonRecord& record : history_.records) {
    for (QStringList& row : RecordRows(season_, record)) records.push_back(std::move(row));
  }
  Fill(*grdChampions, champions, champion_columns);
  Fill(*grdTitles, titles, kTitleColumns);
  Fill(*grdBatting, batting, kBattingColumns);
  Fill(*grdPitching, pitching, kPitchingColumns);
  Fill(*grdRecords, records, kRecordColumns);

  tabPage->setCurrentIndex(kChampionsPage);
  // Called directly because the tab's signal is not connected yet; without it the grids lying on
  // one another would not be narrowed down to one.
  tabPage_Click(kChampionsPage);
  tabPage->setFocus();
}

// Sets all five grids on each call, so it needs no memory of the page shown before; an index
// matching none of the pages hides them all.
void frmPennantHistory::tabPage_Click(int page) {
  grdChampions->setVisible(page == kChampionsPage);
  grdTitles->setVisible(page == kTitlesPage);
  grdBatting->setVisible(page == kBattingPage);
  grdPitching->setVisible(page == kPitchingPage);
  grdRecords->setVisible(page == kRecordsPage);
}

void frmPennantHistory::cmdClose_Click() {
  accept();
}

}  // namespace korvanne
