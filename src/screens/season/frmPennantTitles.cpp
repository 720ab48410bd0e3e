/*
 * Builds a modal window with a tab for each league and one grid, filled from titles worked out
 * before it opens. The constructor lays out the controls and sets the grid's columns, then
 * Form_Load writes the captions, adds the tabs and fills the first page. After that a change of
 * tab runs tabLeague_Click, which has TitleRows turn that league into lines of text and puts them
 * in the grid. The season is held by reference and must outlive the window; the titles are the
 * window's own.
 */
#include "frmPennantTitles.hpp"

namespace korvanne {

namespace {

constexpr Row<frmPennantTitles> kRows[] = {
    {KORVANNE_MEMBER(frmPennantTitles, lblCaption),
     {.left = 120, .top = 120, .width = 6840, .height = 330, .font = kPGothic12Bold}},
    {KORVANNE_TABS(frmPennantTitles, tabLeague),
     {.left = 120, .top = 540, .width = 6840, .height = 360}},
    {KORVANNE_GRID(frmPennantTitles, grdTitles),
     {.left = 120, .top = 900, .width = 6840, .height = 4380, .font = kGothic9}},
    {KORVANNE_MEMBER(frmPennantTitles, lblNote),
     {.left = 120, .top = 5400, .width = 4965, .height = 255}},
    {KORVANNE_MEMBER(frmPennantTitles, cmdClose),
     {.left = 5205, .top = 5400, .width = 1755, .height = 495, .text = "閉じる"}},
};

constexpr Table<frmPennantTitles> kTable{.form = {.name = "frmPennantTitles",
                                                  .caption = "タイトル",
                                                  .width = 7080,
                                                  .height = 6015,
                                                  .title_bar = TitleBar::Dialog},
                                         .rows = kRows};

// The widths come to 6450 twips of the grid's 6840, which leaves 390 for its frame and the scroll
// bar that MakeGrid keeps on show.
constexpr GridColumn kColumns[] = {
    {.heading = "タイトル", .width = 1500},
    {.heading = "選手", .width = 1800},
    {.heading = "チーム", .width = 2250},
    {.heading = "記録", .width = 900, .align = Align::Right},
};

}  // namespace

const Table<frmPennantTitles>& frmPennantTitles::Layout() {
  return kTable;
}

std::vector<QStringList> TitleRows(const Season& season, const LeagueTitles& league) {
  const auto team_name = [&season](int team) {
    return ToQString(season.teams[static_cast<std::size_t>(team)].name);
  };
  std::vector<QStringList> rows;
  for (const Title& title : league.titles) {
    if (title.winners.empty()) {
      rows.push_back({ToQString(title.title), QStringLiteral("該当者なし"), QString(), QString()});
      continue;
    }
    // Two winners who share a title give two lines: the first with the title's name, the second
    // with an empty first cell.
    bool first = true;
    for (const TitleWinner& winner : title.winners) {
      rows.push_back({first ? ToQString(title.title) : QString(), ToQString(winner.name),
                      team_name(winner.team), QString::fromStdString(winner.value_text)});
      first = false;
    }
  }
  if (league.triple_crown) {
    rows.push_back({QStringLiteral("三冠王"), ToQString(league.triple_crown->name),
                    team_name(league.triple_crown->team), QString()});
  }
  return rows;
}

frmPennantTitles::frmPennantTitles(ScreenContext&, const Season& season, SeasonTitles titles,
                                   QWidget* parent)
    : SeasonView(parent), season_(season), titles_(std::move(titles)) {
  BuildForm(*this, kTable);
  // Goes through the window's child buttons, so it has to come after BuildForm has made them.
  NoDefaultButtons();
  SetGridColumns(*grdTitles, kColumns);
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  Form_Load();
  // Connected only after Form_Load: adding the first tab makes it current and sends
  // currentChanged, which would fill the grid a second time.
  connect(tabLeague, &QTabBar::currentChanged, this, [this](int page) { tabLeague_Click(page); });
}

void frmPennantTitles::Form_Load() {
  lblCaption->setText(titles_.final ? QStringLiteral("最終結果") : QStringLiteral("途中経過"));
  lblNote->setText(QStringLiteral("打率・防御率・勝率は規定に達した選手から"));
  for (const LeagueTitles& league : titles_.leagues) {
    const auto& names = season_.settings.league_names;
    const auto at = static_cast<std::size_t>(league.league);
    // A league number outside the list of names gives a tab without text; a negative one becomes a
    // huge index and fails the same test.
    tabLeague->addTab(at < names.size() ? ToQString(names[at]) : QString());
  }
  tabLeague->setCurrentIndex(0);
  tabLeague_Click(0);
  tabLeague->setFocus();
}

void frmPennantTitles::tabLeague_Click(int page) {
  grdTitles->setRowCount(0);
  // page is a place in titles_.leagues, not a league number, as the tabs were added in that order.
  // With no leagues, or the -1 that QTabBar sends when no tab is current, the grid stays empty.
  if (page < 0 || page >= static_cast<int>(titles_.leagues.size())) return;
  const std::vector<QStringList> rows =
      TitleRows(season_, titles_.leagues[static_cast<std::size_t>(page)]);
  grdTitles->setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    SetGridRow(*grdTitles, row, rows[static_cast<std::size_t>(row)], kColumns);
  }
}

void frmPennantTitles::cmdClose_Click() {
  accept();
}

}  // namespace korvanne
