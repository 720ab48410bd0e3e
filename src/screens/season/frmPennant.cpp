#include "frmPennant.hpp"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <array>

#include "frmPennantNew.hpp"
#include "pennant_views.hpp"
#include "platform/file_filter.hpp"
#include "season/schedule.hpp"
#include "season/season_match.hpp"
#include "season/season_play.hpp"
#include "season/standings.hpp"
#include "season_views.hpp"

namespace korvanne {

namespace {

using PennantRow = Row<frmPennant>;

// Left: the day and its matches with the two ways to play it, and below them the results of the
// day played last; right: the standings; below, the days played at once with their progress,
// then the season's own buttons.
constexpr PennantRow kRows[] = {
    {KORVANNE_MEMBER(frmPennant, lblSeason),
     {.left = 120, .top = 120, .width = 9600, .height = 255, .border = true}},
    {KORVANNE_MEMBER(frmPennant, lblDay),
     {.left = 10200, .top = 120, .width = 2880, .height = 255, .align = Align::Right}},
    {{.name = "Label1",
      .left = 120,
      .top = 480,
      .width = 2760,
      .height = 255,
      .text = "この日の試合"}},
    {KORVANNE_MEMBER(frmPennant, lstMatches),
     {.left = 120, .top = 780, .width = 2760, .height = 2700}},
    {KORVANNE_MEMBER(frmPennant, cmdWatch),
     {.left = 120, .top = 3600, .width = 2760, .height = 435, .text = "この試合を見る"}},
    {KORVANNE_MEMBER(frmPennant, cmdPlayDay),
     {.left = 120, .top = 4080, .width = 2760, .height = 435, .text = "この日を進める"}},
    {KORVANNE_MEMBER(frmPennant, lblResults),
     {.left = 120, .top = 4680, .width = 2760, .height = 255}},
    {KORVANNE_MEMBER(frmPennant, lstResults),
     {.left = 120, .top = 4980, .width = 2760, .height = 1620}},
    {{.name = "Label2", .left = 3000, .top = 480, .width = 2000, .height = 255, .text = "順位表"}},
    {KORVANNE_GRID(frmPennant, grdStandings),
     {.left = 3000, .top = 780, .width = 10080, .height = 5820}},
    {KORVANNE_MEMBER(frmPennant, txtDays),
     {.left = 120,
      .top = 6780,
      .width = 615,
      .height = 315,
      .text = "10",
      .align = Align::Right,
      .max_length = 3}},
    {KORVANNE_MEMBER(frmPennant, cmdPlayDays),
     {.left = 840, .top = 6720, .width = 2040, .height = 435, .text = "日進める"}},
    {KORVANNE_MEMBER(frmPennant, cmdPlayToEnd),
     {.left = 3000, .top = 6720, .width = 2040, .height = 435, .text = "最後まで進める"}},
    {KORVANNE_MEMBER(frmPennant, prgPlay),
     {.left = 5160, .top = 6780, .width = 6360, .height = 315}},
    {KORVANNE_MEMBER(frmPennant, cmdCancelPlay),
     {.left = 11640, .top = 6720, .width = 1440, .height = 435, .text = "中止"}},
    {KORVANNE_MEMBER(frmPennant, cmdNew),
     {.left = 120, .top = 7320, .width = 1800, .height = 495, .text = "新しいシーズン"}},
    {KORVANNE_MEMBER(frmPennant, cmdOpen),
     {.left = 2040, .top = 7320, .width = 1800, .height = 495, .text = "シーズンを開く"}},
    {KORVANNE_MEMBER(frmPennant, cmdSchedule),
     {.left = 3960, .top = 7320, .width = 1800, .height = 495, .text = "日程・結果"}},
    {KORVANNE_MEMBER(frmPennant, cmdLeaders),
     {.left = 5880, .top = 7320, .width = 1800, .height = 495, .text = "個人成績"}},
    {KORVANNE_MEMBER(frmPennant, cmdChart),
     {.left = 7800, .top = 7320, .width = 1800, .height = 495, .text = "貯金グラフ"}},
    {KORVANNE_MEMBER(frmPennant, cmdExit),
     {.left = 11280, .top = 7320, .width = 1800, .height = 495, .text = "終了"}},
};

constexpr Table<frmPennant> kTable{.form = {.name = "frmPennant",
                                            .caption = "ペナントレース",
                                            .width = 13200,
                                            .height = 7950,
                                            .title_bar = TitleBar::MinimizeAndClose},
                                   .rows = kRows};

// The standings' columns, as a newspaper prints them, with their widths in twips.
constexpr std::array<GridColumn, 12> kColumns = {{
    {"順位", 540, Align::Right},
    {"チーム", 2040, Align::Left},
    {"試合", 480, Align::Right},
    {"勝", 480, Align::Right},
    {"敗", 480, Align::Right},
    {"分", 480, Align::Right},
    {"勝率", 645, Align::Right},
    {"差", 720, Align::Right},
    {"首位差", 720, Align::Right},
    {"残り", 480, Align::Right},
    {"連続", 720, Align::Left},
    {"直近10試合", 1935, Align::Left},
}};

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

// The season's files go to the player's folder, as the teams do.
QString SeasonFolder() {
  const QString folder = PlayerTeamsFolder();
  return QFileInfo(folder).isDir() ? folder : QString();
}

}  // namespace

const Table<frmPennant>& frmPennant::Layout() {
  return kTable;
}

QString GridCopyText(const QTableWidget& grid) {
  QString text;
  const auto line = [&](auto cell) {
    QStringList cells;
    for (int column = 0; column < grid.columnCount(); ++column) {
      if (!grid.isColumnHidden(column)) cells << cell(column);
    }
    text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
  };
  line([&](int column) {
    const QTableWidgetItem* heading = grid.horizontalHeaderItem(column);
    return heading ? heading->text() : QString();
  });
  for (int row = 0; row < grid.rowCount(); ++row) {
    line([&](int column) {
      const QTableWidgetItem* item = grid.item(row, column);
      return item ? item->text() : QString();
    });
  }
  return text;
}

frmPennant::frmPennant(ScreenContext& context) : MainWindow(context) {
  BuildForm(*this, kTable);
  SetGridColumns(*grdStandings, kColumns);
  // Ctrl+C copies the whole table, not the table's current cell.
  grdStandings->installEventFilter(this);
  // Days played of days asked, shown once days are played.
  prgPlay->setFormat(QStringLiteral("%v／%m日"));
  prgPlay->setTextVisible(false);
  connect(cmdWatch, &QPushButton::clicked, this, [this] { cmdWatch_Click(); });
  connect(cmdPlayDay, &QPushButton::clicked, this, [this] { StartPlaying(1); });
  connect(cmdPlayDays, &QPushButton::clicked, this, [this] { cmdPlayDays_Click(); });
  connect(cmdPlayToEnd, &QPushButton::clicked, this, [this] {
    if (File()) StartPlaying(DaysLeft(File()->Contents()));
  });
  connect(cmdCancelPlay, &QPushButton::clicked, this, [this] { cmdCancelPlay_Click(); });
  connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
  connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
  connect(cmdSchedule, &QPushButton::clicked, this, [this] { cmdSchedule_Click(); });
  connect(cmdLeaders, &QPushButton::clicked, this, [this] {
    if (File()) ShowPennantLeaders(context_, File()->Contents(), this);
  });
  connect(cmdChart, &QPushButton::clicked, this, [this] {
    if (File()) ShowPennantChart(context_, File()->Contents(), this);
  });
  connect(cmdExit, &QPushButton::clicked, this, [this] { context_.end.EndProgram(); });
  connect(lstMatches, &QListWidget::currentRowChanged, this, [this] { EnableButtons(); });
  timerPlay.setInterval(0);
  connect(&timerPlay, &QTimer::timeout, this, [this] { timerPlay_Timer(); });
  Form_Load();
}

bool frmPennant::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grdStandings &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    if (event->type() == QEvent::KeyPress) {
      QGuiApplication::clipboard()->setText(GridCopyText(*grdStandings));
    }
    event->accept();
    return true;
  }
  return MainWindow::eventFilter(watched, event);
}

void frmPennant::Form_Load() {
  context_.module1.PennantRace = true;
  ShowSeason();
  (File() ? cmdWatch : cmdNew)->setFocus();
}

void frmPennant::TellProblem(const SeasonFileError& error) {
  context_.messages.Show(this, Warning(SeasonFileProblemMessage(error)));
}

void frmPennant::ShowSeason() {
  if (!File()) {
    lblSeason->setText(QStringLiteral("シーズンを開くか、新しいシーズンを作ってください"));
    lblDay->clear();
    lstMatches->clear();
    lblResults->clear();
    lstResults->clear();
    grdStandings->setRowCount(0);
    EnableButtons();
    return;
  }
  const Season& season = File()->Contents();
  lblSeason->setText(ShownPath(File()->Path().filename()));
  const int next = NextDay(season);
  lblDay->setText(next == 0 ? QStringLiteral("全%1日 終了").arg(LastDay(season))
                            : QStringLiteral("第%1日／全%2日").arg(next).arg(LastDay(season)));
  ShowMatches(season);
  ShowResults(season);
  ShowStandings(season);
  EnableButtons();
}

namespace {

// "紅ツバメ 3 - 2 青空クラブ" once played, "紅ツバメ - 青空クラブ" before.
QString MatchLine(const Season& season, const ScheduledMatch& match) {
  const SeasonTeam& visitors = season.teams[static_cast<std::size_t>(match.visitors)];
  const SeasonTeam& home = season.teams[static_cast<std::size_t>(match.home)];
  const std::optional<MatchOutcome>& played =
      season.played[static_cast<std::size_t>(match.number - 1)];
  const QString score = played
                            ? QStringLiteral(" %1 - %2 ").arg(played->runs[0]).arg(played->runs[1])
                            : QStringLiteral(" - ");
  return ToQString(visitors.name) + score + ToQString(home.name);
}

}  // namespace

// The next day's matches; none once the season is over, whose last day's results are below.
void frmPennant::ShowMatches(const Season& season) {
  const int row = lstMatches->currentRow();
  const QSignalBlocker quiet(lstMatches);
  lstMatches->clear();
  if (const int next = NextDay(season); next != 0) {
    for (const ScheduledMatch& match : MatchesOfDay(season, next))
      AddListLine(*lstMatches, MatchLine(season, match));
  }
  if (lstMatches->count() > 0)
    lstMatches->setCurrentRow(std::clamp(row, 0, lstMatches->count() - 1));
}

void frmPennant::ShowResults(const Season& season) {
  const int next = NextDay(season);
  const int day = next == 0 ? LastDay(season) : next - 1;
  lblResults->setText(day == 0 ? QStringLiteral("結果") : QStringLiteral("第%1日の結果").arg(day));
  lstResults->clear();
  if (day == 0) return;
  for (const ScheduledMatch& match : MatchesOfDay(season, day))
    AddListLine(*lstResults, MatchLine(season, match));
}

void frmPennant::ShowStandings(const Season& season) {
  const std::vector<StandingsRow> rows = ComputeStandings(season);
  grdStandings->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const StandingsRow& row = rows[static_cast<std::size_t>(r)];
    const QStringList cells = {
        QString::number(row.rank),
        ToQString(season.teams[static_cast<std::size_t>(row.team)].name),
        QString::number(row.games),
        QString::number(row.wins),
        QString::number(row.losses),
        QString::number(row.draws),
        FromUtf8(row.win_rate_text),
        FromUtf8(row.games_behind_above_text),
        FromUtf8(row.games_behind_text),
        QString::number(row.remaining),
        FromUtf8(row.streak_text),
        FromUtf8(row.last_ten_text),
    };
    SetGridRow(*grdStandings, r, cells, kColumns);
  }
}

void frmPennant::EnableButtons() {
  const bool playing = Playing();
  const bool open = File() != nullptr && !playing;
  const bool days_left = open && NextDay(File()->Contents()) != 0;
  cmdWatch->setEnabled(days_left && lstMatches->currentRow() >= 0);
  cmdPlayDay->setEnabled(days_left);
  txtDays->setEnabled(days_left);
  cmdPlayDays->setEnabled(days_left);
  cmdPlayToEnd->setEnabled(days_left);
  cmdCancelPlay->setEnabled(playing);
  cmdNew->setEnabled(!playing);
  cmdOpen->setEnabled(!playing);
  cmdSchedule->setEnabled(open);
  cmdLeaders->setEnabled(open);
  cmdChart->setEnabled(open);
}

void frmPennant::cmdWatch_Click() {
  if (!File()) return;
  const Season& season = File()->Contents();
  const std::vector<ScheduledMatch> matches = MatchesOfDay(season, NextDay(season));
  const int row = lstMatches->currentRow();
  if (row < 0 || row >= static_cast<int>(matches.size())) return;
  const ScheduledMatch& match = matches[static_cast<std::size_t>(row)];
  Module1& module1 = context_.module1;
  SetUpSeasonMatch(season, match, module1.Match);
  // The match screen plays it from its key, as korvanne-sim play --seed KEY does.
  Move watch(Screen::SeasonMatch);
  watch.season_match = match.number;
  watch.key = MatchKey{.seed = match.seed, .draws = 0};
  MoveOn(watch);
}

void frmPennant::ShowReport(int number) {
  if (!File()) return;
  const Season& season = File()->Contents();
  if (number < 1 || number > static_cast<int>(season.schedule.size()) ||
      !season.played[static_cast<std::size_t>(number - 1)]) {
    return;
  }
  const ScheduledMatch& match = season.schedule[static_cast<std::size_t>(number - 1)];
  Module1& module1 = context_.module1;
  // The result screen's "もう一度見る" plays this match from its key.
  SetUpSeasonMatch(season, match, module1.Match);
  module1.Key = MatchKey{.seed = match.seed, .draws = 0};
  Move report(Screen::SeasonReport);
  report.report = SeasonMatchReport(module1.PlayerData, season, match);
  MoveOn(report);
}

void frmPennant::cmdPlayDays_Click() {
  const std::optional<int> days = [&]() -> std::optional<int> {
    const QString text = txtDays->text();
    bool ok = false;
    const int n = text.toInt(&ok);
    const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) {
      return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!ok || !digits || n < 1) return std::nullopt;
    return n;
  }();
  if (!days) {
    context_.messages.Show(this,
                           Warning(U"日数は1から999までの数にしてください", U"進められません"));
    return;
  }
  StartPlaying(*days);
}

void frmPennant::StartPlaying(int days) {
  if (!File() || Playing()) return;
  days_to_play_ = std::min(days, DaysLeft(File()->Contents()));
  if (days_to_play_ <= 0) return;
  days_played_ = 0;
  cancel_ = false;
  prgPlay->setRange(0, days_to_play_);
  prgPlay->setValue(0);
  prgPlay->setTextVisible(true);
  timerPlay.start();
  EnableButtons();
  cmdCancelPlay->setFocus();
}

void frmPennant::timerPlay_Timer() {
  if (cancel_ || !File()) {
    StopPlaying();
    return;
  }
  const SeasonFileError problem = PlayNextDay(*File(), context_.module1.PlayerData, scratch_);
  if (problem != SeasonFileProblem::None) {
    // The day is not recorded; those before it are.
    StopPlaying();
    TellProblem(problem);
    return;
  }
  prgPlay->setValue(++days_played_);
  if (NextDay(File()->Contents()) == 0 || days_played_ >= days_to_play_) {
    StopPlaying();
    return;
  }
  ShowSeason();
}

void frmPennant::StopPlaying() {
  timerPlay.stop();
  ShowSeason();
  (cmdWatch->isEnabled() ? cmdWatch : cmdSchedule->isEnabled() ? cmdSchedule : cmdNew)->setFocus();
}

void frmPennant::cmdCancelPlay_Click() {
  // The day under way is whole already: playing stops before the next.
  cancel_ = true;
}

void frmPennant::cmdNew_Click() {
  frmPennantNew dialog(context_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (std::unique_ptr<SeasonFile> created = dialog.TakeCreated()) TakeSeason(std::move(created));
}

void frmPennant::cmdOpen_Click() {
  const QString path = context_.dialogs.ShowOpenDialog(this, kSeasonFileFilter, SeasonFolder());
  if (!path.isEmpty()) OpenSeason(FilePath(path));
}

void frmPennant::OpenSeason(const std::filesystem::path& path) {
  if (Playing()) StopPlaying();
  SeasonFileError problem;
  std::unique_ptr<SeasonFile> file = SeasonFile::Open(path, context_.module1.PlayerData, problem);
  if (!file) {
    // The season open so far stays open.
    TellProblem(problem);
    return;
  }
  TakeSeason(std::move(file));
}

void frmPennant::TakeSeason(std::unique_ptr<SeasonFile> file) {
  context_.module1.Pennant = std::move(file);
  lstMatches->setCurrentRow(-1);
  // The days played of the last season are no part of this one.
  prgPlay->reset();
  prgPlay->setTextVisible(false);
  ShowSeason();
}

void frmPennant::cmdSchedule_Click() {
  if (!File()) return;
  if (const std::optional<int> report = ShowPennantSchedule(context_, File()->Contents(), this)) {
    ShowReport(*report);
  }
}

}  // namespace korvanne
