/*
 * Shows an open season as lists, standings and buttons, and plays its days one at a time from a
 * timer. The season is reached through File(); handlers that change or replace it end in
 * ShowSeason, which rebuilds the window from the file's contents and settles the buttons last.
 * Playing runs from StartPlaying through one timerPlay_Timer call for a day to StopPlaying, with
 * EnableButtons shutting the season's other buttons meanwhile. Table rows reach teams only through
 * rows_, so it has to be refilled along with the tables. Views that return a match number lead
 * through ShowReportOf to the result screen.
 */
#include "frmPennant.hpp"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "data/team_file.hpp"
#include "data/team_save.hpp"
#include "frmPennantNew.hpp"
#include "pennant_views.hpp"
#include "platform/file_filter.hpp"
#include "season/history.hpp"
#include "season/postseason.hpp"
#include "season/schedule.hpp"
#include "season/season_match.hpp"
#include "season/season_play.hpp"
#include "season/season_site.hpp"
#include "season/standings.hpp"
#include "season_views.hpp"

namespace korvanne {

namespace {

using PennantRow = Row<frmPennant>;

// Top: the season and its day, and the news of the pennants won. Left: the day's matches with
// the two ways to play it, and below them the results of the day played last; right: each
// league's standings under its name; below, the days played at once with their progress, the
// season's files, and the season's views.
constexpr PennantRow kRows[] = {
    {KORVANNE_MEMBER(frmPennant, lblSeason),
     {.left = 120, .top = 120, .width = 8400, .height = 255, .border = true}},
    {KORVANNE_MEMBER(frmPennant, lblDay),
     {.left = 8640, .top = 120, .width = 5940, .height = 255, .align = Align::Right}},
    {KORVANNE_MEMBER(frmPennant, lblNews),
     {.left = 120, .top = 480, .width = 14460, .height = 255}},
    {{.name = "Label1",
      .left = 120,
      .top = 840,
      .width = 3720,
      .height = 255,
      .text = "この日の試合"}},
    {KORVANNE_MEMBER(frmPennant, lstMatches),
     {.left = 120, .top = 1140, .width = 3720, .height = 2820}},
    {KORVANNE_MEMBER(frmPennant, cmdWatch),
     {.left = 120, .top = 4080, .width = 3720, .height = 435, .text = "この試合を見る"}},
    {KORVANNE_MEMBER(frmPennant, cmdPlayDay),
     {.left = 120, .top = 4560, .width = 3720, .height = 435, .text = "この日を進める"}},
    {KORVANNE_MEMBER(frmPennant, lblResults),
     {.left = 120, .top = 5160, .width = 3720, .height = 255}},
    {KORVANNE_MEMBER(frmPennant, lstResults),
     {.left = 120, .top = 5460, .width = 3720, .height = 2880}},
    {KORVANNE_MEMBER(frmPennant, lblLeague),
     {.index = 0, .left = 3960, .top = 840, .width = 10620, .height = 255}},
    {KORVANNE_GRID(frmPennant, grdStandings),
     {.left = 3960, .top = 1140, .width = 10620, .height = 3480}},
    {KORVANNE_MEMBER(frmPennant, lblLeague),
     {.index = 1, .left = 3960, .top = 4680, .width = 10620, .height = 255}},
    {KORVANNE_GRID(frmPennant, grdStandings2),
     {.left = 3960, .top = 4980, .width = 10620, .height = 3360}},
    {KORVANNE_MEMBER(frmPennant, txtDays),
     {.left = 120,
      .top = 8520,
      .width = 615,
      .height = 315,
      .text = "10",
      .align = Align::Right,
      .max_length = 3}},
    {KORVANNE_MEMBER(frmPennant, cmdPlayDays),
     {.left = 840, .top = 8460, .width = 3000, .height = 435, .text = "日進める"}},
    {KORVANNE_MEMBER(frmPennant, cmdPlayToEnd),
     {.left = 3960, .top = 8460, .width = 2040, .height = 435, .text = "最後まで進める"}},
    {KORVANNE_MEMBER(frmPennant, prgPlay),
     {.left = 6120, .top = 8520, .width = 6900, .height = 315}},
    {KORVANNE_MEMBER(frmPennant, cmdCancelPlay),
     {.left = 13140, .top = 8460, .width = 1440, .height = 435, .text = "中止"}},
    {KORVANNE_MEMBER(frmPennant, cmdNew),
     {.left = 120, .top = 9060, .width = 1800, .height = 495, .text = "新しいシーズン"}},
    {KORVANNE_MEMBER(frmPennant, cmdOpen),
     {.left = 2040, .top = 9060, .width = 1800, .height = 495, .text = "シーズンを開く"}},
    {KORVANNE_MEMBER(frmPennant, cmdNextSeason),
     {.left = 3960, .top = 9060, .width = 1800, .height = 495, .text = "次のシーズン"}},
    {KORVANNE_MEMBER(frmPennant, cmdSite),
     {.left = 5880, .top = 9060, .width = 2400, .height = 495, .text = "Webページに書き出す"}},
    {KORVANNE_MEMBER(frmPennant, cmdExit),
     {.left = 12780, .top = 9060, .width = 1800, .height = 495, .text = "終了"}},
    {KORVANNE_MEMBER(frmPennant, cmdSchedule),
     {.left = 120, .top = 9660, .width = 1680, .height = 495, .text = "日程・結果"}},
    {KORVANNE_MEMBER(frmPennant, cmdLeaders),
     {.left = 1920, .top = 9660, .width = 1680, .height = 495, .text = "個人成績"}},
    {KORVANNE_MEMBER(frmPennant, cmdChart),
     {.left = 3720, .top = 9660, .width = 1680, .height = 495, .text = "貯金グラフ"}},
    {KORVANNE_MEMBER(frmPennant, cmdTeam),
     {.left = 5520, .top = 9660, .width = 1680, .height = 495, .text = "チーム"}},
    {KORVANNE_MEMBER(frmPennant, cmdTitles),
     {.left = 7320, .top = 9660, .width = 1680, .height = 495, .text = "タイトル"}},
    {KORVANNE_MEMBER(frmPennant, cmdPostseason),
     {.left = 9120, .top = 9660, .width = 1680, .height = 495, .text = "ポストシーズン"}},
    {KORVANNE_MEMBER(frmPennant, cmdHistory),
     {.left = 10920, .top = 9660, .width = 1680, .height = 495, .text = "歴代"}},
    {KORVANNE_MEMBER(frmPennant, cmdInterleague),
     {.left = 12720, .top = 9660, .width = 1680, .height = 495, .text = "交流戦順位"}},
};

// The constructor builds the form from this table and Layout() hands out the same one, so the two
// cannot differ.
constexpr Table<frmPennant> kTable{.form = {.name = "frmPennant",
                                            .caption = "ペナントレース",
                                            .width = 14700,
                                            .height = 10275,
                                            .title_bar = TitleBar::MinimizeAndClose},
                                   .rows = kRows};

// The standings' columns, as a newspaper prints them, with their widths in twips: the magic
// ("M5") or "優勝" beside the team.
constexpr std::array<GridColumn, 13> kColumns = {{
    {"順位", 540, Align::Right},
    {"チーム", 2040, Align::Left},
    {"M", 540, Align::Center},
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

// For the season code's std::string texts, which fromStdString reads as UTF-8; names held as
// UTF-32 go through ToQString instead.
QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

// The season's files go to the player's folder, as the teams do.
QString SeasonFolder() {
  const QString folder = PlayerTeamsFolder();
  // isDir is false for a missing folder and for a plain file alike; the dialogs are then given an
  // empty initial folder instead of a path that leads nowhere.
  return QFileInfo(folder).isDir() ? folder : QString();
}

}  // namespace

// The table has static storage, so the reference stays valid as long as the program runs.
const Table<frmPennant>& frmPennant::Layout() {
  return kTable;
}

// Builds tab-separated text: the headings first, then the rows from top to bottom, with a newline
// after each line, the last one included. A missing heading or item gives an empty cell rather
// than none, so the columns stay lined up where the text is pasted.
QString GridCopyText(const QTableWidget& grid) {
  QString text;
  const auto line = [&](auto cell) {
    QStringList cells;
    for (int column = 0; column < grid.columnCount(); ++column) {
      // Headings and rows pass through this same test, so a hidden column drops out of both and
      // the rest still match.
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

namespace {

// The index is not checked: league has to lie from 0 to below the number of league names.
QString LeagueName(const Season& season, int league) {
  return ToQString(season.settings.league_names[static_cast<std::size_t>(league)]);
}

// team is an index into season.teams and is not checked.
QString TeamName(const Season& season, int team) {
  return ToQString(season.teams[static_cast<std::size_t>(team)].name);
}

// The last day of the regular season: the postseason's days come after it.
int LastRegularDay(const Season& season) {
  // The maximum is taken over the whole schedule, so its order does not matter. A schedule without
  // regular matches gives 0.
  int last = 0;
  for (const ScheduledMatch& match : season.schedule) {
    if (IsRegularSeason(match.stage)) last = std::max(last, match.day);
  }
  return last;
}

// The most days still to play, the postseason's not yet scheduled included: each series at its
// longest.
int DaysAtMost(const Season& season) {
  // An upper bound, used to size the progress bar and to cap the days asked for. The climax series
  // are counted once, not once per league. As an example, if the series could take 20 days at
  // their longest and the schedule already runs 4 days past the regular season, 16 days are added
  // to DaysLeft.
  const bool two = season.settings.LeagueCount() == kMaxLeagues;
  bool climax = false;
  for (int league = 0; league < season.settings.LeagueCount(); ++league) {
    const auto size = std::count_if(season.teams.begin(), season.teams.end(),
                                    [&](const SeasonTeam& team) { return team.league == league; });
    // One league with three teams or more is enough to count the climax series; the setting alone
    // is not.
    climax = climax || (season.settings.climax && size >= 3);
  }
  const auto longest = [](MatchStage stage) {
    const SeriesRules rules = RulesOf(stage);
    return rules.max_matches + rules.max_replays;
  };
  int postseason =
      (climax ? longest(MatchStage::ClimaxFirst) + longest(MatchStage::ClimaxFinal) : 0) +
      (two ? longest(MatchStage::JapanSeries) : 0);
  const int last_regular = LastRegularDay(season);
  // Postseason days that are in the schedule already, played or not, are taken off the allowance
  // here, so that DaysLeft and the allowance do not count the same day twice.
  postseason -= std::max(0, LastDay(season) - last_regular);
  // The floor of 0 keeps a schedule that has outrun the allowance from shortening the days that
  // are really left.
  return DaysLeft(season) + std::max(0, postseason);
}

// "CSファースト 第2戦", "CSファイナル 第1戦", "日本シリーズ 第3戦": a postseason match by its
// series.
QString SeriesLabel(const Postseason& postseason, const ScheduledMatch& match) {
  if (IsRegularSeason(match.stage)) return {};
  const QString label = ToQString(StageName(match.stage));
  // The number within a series is the match's position in series.matches, counted from 1: with
  // matches 145, 146 and 147 in a series, match 146 is 第2戦. A match found in no series gets the
  // stage's name alone.
  for (const Series& series : postseason.series) {
    const auto at = std::find(series.matches.begin(), series.matches.end(), match.number);
    if (at != series.matches.end())
      return label + QStringLiteral(" 第%1戦").arg(at - series.matches.begin() + 1);
  }
  return label;
}

// "紅ツバメ 3 - 2 青空クラブ" once played, "紅ツバメ - 青空クラブ" before; a postseason match
// after its series' label.
QString MatchLine(const Season& season, const Postseason& postseason, const ScheduledMatch& match) {
  // Match numbers count from 1 and season.played from 0, hence the subtraction: match 1 has its
  // outcome in played[0].
  const std::optional<MatchOutcome>& played =
      season.played[static_cast<std::size_t>(match.number - 1)];
  // runs[0] belongs to the visitors and runs[1] to the home team, the order in which the names
  // stand around the score.
  const QString score = played
                            ? QStringLiteral(" %1 - %2 ").arg(played->runs[0]).arg(played->runs[1])
                            : QStringLiteral(" - ");
  const QString series = SeriesLabel(postseason, match);
  return (series.isEmpty() ? QString() : series + QLatin1Char(' ')) +
         TeamName(season, match.visitors) + score + TeamName(season, match.home);
}

// Whether the day is one of 交流戦.
bool InterleagueDay(const Season& season, int day) {
  const std::vector<ScheduledMatch> matches = MatchesOfDay(season, day);
  // all_of is true for an empty range, so a day without matches has to be ruled out first.
  return !matches.empty() && std::all_of(matches.begin(), matches.end(), [](const auto& match) {
    return match.stage == MatchStage::Interleague;
  });
}

// What the day label says: the day to play, or the season over with its postseason's champion.
QString DayText(const Season& season) {
  const int next = NextDay(season);
  const int last_regular = LastRegularDay(season);
  // NextDay gives 0 when no day is left. This has to be tested before next is used as a day number
  // below.
  if (next == 0) {
    QString text = QStringLiteral("全%1日 終了").arg(LastDay(season));
    // Without a champion the text stops at the number of days. With one, two leagues make it 日本一
    // and a single league CS優勝.
    if (const std::optional<int> champion = ComputePostseason(season).champion) {
      text += (season.settings.LeagueCount() == kMaxLeagues ? QStringLiteral("　日本一：")
                                                            : QStringLiteral("　CS優勝：")) +
              TeamName(season, *champion);
    }
    return text;
  }
  // Days are numbered straight on into the postseason. With 143 regular days, day 143 reads
  // 第143日／全143日 and the day after it ポストシーズン 第144日, not 第1日.
  if (next > last_regular) return QStringLiteral("ポストシーズン 第%1日").arg(next);
  return QStringLiteral("第%1日／全%2日").arg(next).arg(last_regular) +
         (InterleagueDay(season, next) ? QStringLiteral("（交流戦）") : QString());
}

// Whether the season has 交流戦: two leagues, and matches across them.
bool HasInterleague(const Season& season) {
  return season.settings.LeagueCount() == kMaxLeagues && season.settings.interleague_per_pair > 0;
}

// Searches by league number, so a league may be absent from the race; the result is then null and
// callers have to test it. The pointer leads into the vector passed in and must not outlive it.
const LeagueRace* RaceOf(const std::vector<LeagueRace>& race, int league) {
  for (const LeagueRace& one : race) {
    if (one.league == league) return &one;
  }
  return nullptr;
}

// The standings' mark of a team: "優勝" once it has won its league's pennant, its magic while lit.
QString MarkOf(const LeagueRace* race, int team) {
  if (!race) return {};
  // Once a league has its champion this line returns for all its teams, so a magic number is no
  // longer shown for any of them.
  if (race->champion) return race->champion->team == team ? QStringLiteral("優勝") : QString();
  if (race->magic && race->magic->team == team) return FromUtf8(MagicText(race->magic));
  return {};
}

}  // namespace

// Compares the race as it stands now with an earlier one and tells only the pennants won in
// between. If league 0 already had its champion in before and league 1 has one only now, just
// league 1 is told. With an empty before, all champions count as news.
QString ChampionNews(const Season& season, const std::vector<LeagueRace>& before) {
  QStringList news;
  for (const LeagueRace& league : ComputeRace(season)) {
    if (!league.champion) continue;
    const LeagueRace* was = RaceOf(before, league.league);
    // A league missing from before is treated like one without a champion, so its pennant is told.
    if (was && was->champion) continue;
    const QString who = QStringLiteral("優勝：%1（第%2日）")
                            .arg(TeamName(season, league.champion->team))
                            .arg(league.champion->day);
    news << (season.settings.LeagueCount() > 1
                 ? LeagueName(season, league.league) + QLatin1Char(' ')
                 : QString()) +
                who;
  }
  return news.join(QStringLiteral("　"));
}

frmPennant::frmPennant(ScreenContext& context, QString news)
    : MainWindow(context), news_(std::move(news)) {
  // Has to come first: the lines below use the controls that it makes.
  BuildForm(*this, kTable);
  // The news in the color of the papers' headlines.
  SetTextColor(*lblNews, 192, 0, 0);
  for (int league = 0; league < kMaxLeagues; ++league) {
    QTableWidget* grid = Grids()[static_cast<std::size_t>(league)];
    SetGridColumns(*grid, kColumns);
    // Ctrl+C copies the whole table, not the table's current cell.
    grid->installEventFilter(this);
    // The lambdas copy league, since the loop variable is gone by the time a signal arrives.
    connect(grid, &QTableWidget::itemSelectionChanged, this,
            [this, league] { grdStandings_Click(league); });
    // A team's row opens its page.
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this, league](int row) {
      const auto& teams = rows_[static_cast<std::size_t>(league)];
      // The tables stay live while days are played, unlike the buttons, so a double click has to
      // be refused here. The row is checked against rows_, which may be empty.
      if (!File() || Playing() || row < 0 || row >= static_cast<int>(teams.size())) return;
      chosen_team_ = teams[static_cast<std::size_t>(row)];
      cmdTeam_Click();
    });
  }
  // Days played of days asked, shown once days are played.
  prgPlay->setFormat(QStringLiteral("%v／%m日"));
  prgPlay->setTextVisible(false);
  connect(cmdWatch, &QPushButton::clicked, this, [this] { cmdWatch_Click(); });
  connect(cmdPlayDay, &QPushButton::clicked, this, [this] { StartPlaying(1); });
  connect(cmdPlayDays, &QPushButton::clicked, this, [this] { cmdPlayDays_Click(); });
  // Zero stands for no limit: play until the season is over.
  connect(cmdPlayToEnd, &QPushButton::clicked, this, [this] { StartPlaying(0); });
  connect(cmdCancelPlay, &QPushButton::clicked, this, [this] { cmdCancelPlay_Click(); });
  connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
  connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
  connect(cmdNextSeason, &QPushButton::clicked, this, [this] { cmdNextSeason_Click(); });
  connect(cmdSite, &QPushButton::clicked, this, [this] { cmdSite_Click(); });
  connect(cmdSchedule, &QPushButton::clicked, this, [this] { cmdSchedule_Click(); });
  connect(cmdLeaders, &QPushButton::clicked, this, [this] {
    if (File()) ShowPennantLeaders(context_, File()->Contents(), this);
  });
  connect(cmdChart, &QPushButton::clicked, this, [this] {
    if (File()) ShowPennantChart(context_, File()->Contents(), this);
  });
  connect(cmdTeam, &QPushButton::clicked, this, [this] { cmdTeam_Click(); });
  connect(cmdTitles, &QPushButton::clicked, this, [this] {
    if (File()) ShowPennantTitles(context_, File()->Contents(), this);
  });
  connect(cmdPostseason, &QPushButton::clicked, this, [this] {
    // The view may hand back the number of a match whose report is wanted; ShowReportOf then
    // leaves this window for the result screen.
    if (File()) ShowReportOf(ShowPennantPostseason(context_, File()->Contents(), this));
  });
  connect(cmdHistory, &QPushButton::clicked, this, [this] {
    if (File()) ShowPennantHistory(context_, File()->Contents(), this);
  });
  // The 交流戦 table in place of the leagues', and back.
  connect(cmdInterleague, &QPushButton::clicked, this, [this] {
    // Only the wish is flipped here. ShowStandings follows it as long as the season has 交流戦 and
    // sets the button's text to match.
    interleague_shown_ = !interleague_shown_;
    ShowSeason();
  });
  connect(cmdExit, &QPushButton::clicked, this, [this] { context_.end.EndProgram(); });
  connect(lstMatches, &QListWidget::currentRowChanged, this, [this] { EnableButtons(); });
  // A timer of interval 0 fires once the pending events are handled, so clicks on 中止 and repaints
  // get their turn between two days.
  timerPlay.setInterval(0);
  connect(&timerPlay, &QTimer::timeout, this, [this] { timerPlay_Timer(); });
  // Runs last, when the controls, columns and connections that it relies on are in place.
  Form_Load();
}

bool frmPennant::eventFilter(QObject* watched, QEvent* event) {
  for (QTableWidget* grid : Grids()) {
    // Qt sends ShortcutOverride ahead of a key press. Accepting it makes the combination arrive
    // here as a plain KeyPress instead of going to a shortcut. The type is tested before the cast,
    // as only key events may be cast to QKeyEvent.
    if (watched == grid &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
      // Both events are taken from the table, but the clipboard is written on the second alone, so
      // one Ctrl+C copies once.
      if (event->type() == QEvent::KeyPress)
        QGuiApplication::clipboard()->setText(GridCopyText(*grid));
      event->accept();
      return true;
    }
  }
  return MainWindow::eventFilter(watched, event);
}

void frmPennant::Form_Load() {
  context_.module1.PennantRace = true;
  // What the race stands at as the window opens is no news; what the match screen brought is.
  if (File()) race_ = ComputeRace(File()->Contents());
  ShowSeason();
  (File() ? cmdWatch : cmdNew)->setFocus();
}

void frmPennant::TellProblem(const SeasonFileError& error) {
  context_.messages.Show(this, Warning(SeasonFileProblemMessage(error)));
}

// Rebuilds the window from the file, or empties it when none is open. It may be called at any
// time, also in the middle of playing, and keeps the selected match row and the chosen team where
// they still exist.
void frmPennant::ShowSeason() {
  if (!File()) {
    lblSeason->setText(QStringLiteral("シーズンを開くか、新しいシーズンを作ってください"));
    lblDay->clear();
    lblNews->clear();
    lstMatches->clear();
    lblResults->clear();
    lstResults->clear();
    lblLeague[0]->setText(QStringLiteral("順位表"));
    lblLeague[1]->hide();
    grdStandings->setRowCount(0);
    grdStandings2->setRowCount(0);
    grdStandings2->hide();
    // Without this a row or a chosen team would still point into a season that is no longer open.
    rows_ = {};
    chosen_team_.reset();
    EnableButtons();
    return;
  }
  const Season& season = File()->Contents();
  const std::vector<LeagueRace> race = ComputeRace(season);
  lblSeason->setText(ShownPath(File()->Path().filename()));
  lblDay->setText(DayText(season));
  ShowNews(season, race);
  ShowMatches(season);
  ShowResults(season);
  ShowStandings(season, race);
  // Comes after the lists and tables, because the buttons depend on the match row that ShowMatches
  // selects.
  EnableButtons();
}

void frmPennant::ShowNews(const Season& season, const std::vector<LeagueRace>& race) {
  const QString news = ChampionNews(season, race_);
  // Replaced only after the comparison above. The other way round the season would be compared
  // with itself and no pennant would ever be news; this way each is told once.
  race_ = race;
  // News adds up, separated by a wide space, so the second league's pennant does not push out the
  // first's. It starts from what the constructor was handed, and TakeSeason clears it.
  if (!news.isEmpty()) news_ = news_.isEmpty() ? news : news_ + QStringLiteral("　") + news;
  lblNews->setText(news_);
}

// The next day's matches; none once the season is over, whose last day's results are below.
void frmPennant::ShowMatches(const Season& season) {
  // Read before the list is cleared, since clearing loses the current row.
  const int row = lstMatches->currentRow();
  // Holds back currentRowChanged, which would otherwise run EnableButtons against a half-filled
  // list. ShowSeason calls it once at the end.
  const QSignalBlocker quiet(lstMatches);
  lstMatches->clear();
  if (const int next = NextDay(season); next != 0) {
    const Postseason postseason = ComputePostseason(season);
    for (const ScheduledMatch& match : MatchesOfDay(season, next))
      AddListLine(*lstMatches, MatchLine(season, postseason, match));
  }
  // Keeps the selection inside the new day's list: row 5 becomes 2 when there are only three
  // matches, and -1, nothing selected, becomes 0. So a day with matches has one selected, as
  // cmdWatch needs.
  if (lstMatches->count() > 0)
    lstMatches->setCurrentRow(std::clamp(row, 0, lstMatches->count() - 1));
}

void frmPennant::ShowResults(const Season& season) {
  const int next = NextDay(season);
  // The day played last is the one before the next: with day 5 to play, day 4 is shown. Before the
  // first day this gives 0, for which there are no results; once the season is over, the last day
  // is taken.
  const int day = next == 0 ? LastDay(season) : next - 1;
  lblResults->setText(day == 0 ? QStringLiteral("結果") : QStringLiteral("第%1日の結果").arg(day));
  lstResults->clear();
  if (day == 0) return;
  const Postseason postseason = ComputePostseason(season);
  for (const ScheduledMatch& match : MatchesOfDay(season, day))
    AddListLine(*lstResults, MatchLine(season, postseason, match));
}

void frmPennant::ShowStandings(const Season& season, const std::vector<LeagueRace>& race) {
  const int leagues = season.settings.LeagueCount();
  // interleague_shown_ alone is not enough: in a season without 交流戦 the league tables are shown
  // whatever the flag says.
  const bool interleague = interleague_shown_ && HasInterleague(season);
  cmdInterleague->setText(interleague ? QStringLiteral("リーグ順位")
                                      : QStringLiteral("交流戦順位"));
  // The 交流戦 standings fill the first table alone, so the second is hidden, as it is for a season
  // of one league.
  const int tables = interleague ? 1 : leagues;
  lblLeague[1]->setVisible(tables > 1);
  grdStandings2->setVisible(tables > 1);
  for (int league = 0; league < kMaxLeagues; ++league) {
    QTableWidget& grid = *Grids()[static_cast<std::size_t>(league)];
    std::vector<int>& teams = rows_[static_cast<std::size_t>(league)];
    // Cleared before the unused table is skipped, so that no team is left behind an empty table.
    teams.clear();
    if (league >= tables) {
      grid.setRowCount(0);
      continue;
    }
    lblLeague[static_cast<std::size_t>(league)]->setText(interleague   ? QStringLiteral("交流戦")
                                                         : leagues > 1 ? LeagueName(season, league)
                                                                       : QStringLiteral("順位表"));
    // Three sources of rows for the same columns: the 交流戦 matches, one league, or the whole season
    // when it has a single league.
    const std::vector<StandingsRow> rows = interleague   ? ComputeInterleagueStandings(season)
                                           : leagues > 1 ? ComputeStandings(season, league)
                                                         : ComputeStandings(season);
    // The marks are the pennant's: none in the 交流戦 table.
    const LeagueRace* its_race = interleague ? nullptr : RaceOf(race, league);
    // Refilling and selecting would otherwise set off grdStandings_Click, which could change
    // chosen_team_ from rows that are only partly filled.
    const QSignalBlocker quiet(&grid);
    grid.setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      const StandingsRow& row = rows[static_cast<std::size_t>(r)];
      // Appended in table order, so that teams[r] is the team shown in row r; clicks and double
      // clicks depend on it.
      teams.push_back(row.team);
      // The order has to be that of kColumns, cell for cell. The gap to the team above comes
      // before the gap to the leader, under 差 and 首位差.
      const QStringList cells = {
          QString::number(row.rank),
          TeamName(season, row.team),
          MarkOf(its_race, row.team),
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
      SetGridRow(grid, r, cells, kColumns);
    }
    // The chosen team stays chosen wherever the standings have moved it.
    const auto at =
        chosen_team_ ? std::find(teams.begin(), teams.end(), *chosen_team_) : teams.end();
    // A team that is not in this table, being in the other league for instance, leaves the table
    // without a selection.
    if (at != teams.end()) {
      grid.selectRow(static_cast<int>(at - teams.begin()));
    } else {
      grid.clearSelection();
    }
  }
}

void frmPennant::grdStandings_Click(int league) {
  QTableWidget& grid = *Grids()[static_cast<std::size_t>(league)];
  const QModelIndexList rows = grid.selectionModel()->selectedRows();
  const auto& teams = rows_[static_cast<std::size_t>(league)];
  // An emptied selection does not forget the chosen team; it stays until another row is selected
  // or the season goes.
  if (rows.isEmpty() || rows.front().row() >= static_cast<int>(teams.size())) return;
  chosen_team_ = teams[static_cast<std::size_t>(rows.front().row())];
  // One team is chosen in the two tables.
  QTableWidget& other = *Grids()[static_cast<std::size_t>(1 - league)];
  // Without the blocker, clearing the other table would call this handler again for that league.
  const QSignalBlocker quiet(&other);
  other.clearSelection();
  EnableButtons();
}

// The one place where the buttons are switched, worked out afresh from the file, the playing state
// and the selections. Call it after a change to any of them.
void frmPennant::EnableButtons() {
  const bool playing = Playing();
  // False while days are played, although a file is open. Nearly all the buttons hang on it, so
  // that no view or export starts in the middle of playing.
  const bool open = File() != nullptr && !playing;
  // The order of the test matters: without an open file, File() must not be dereferenced.
  const bool days_left = open && NextDay(File()->Contents()) != 0;
  cmdWatch->setEnabled(days_left && lstMatches->currentRow() >= 0);
  cmdPlayDay->setEnabled(days_left);
  txtDays->setEnabled(days_left);
  cmdPlayDays->setEnabled(days_left);
  cmdPlayToEnd->setEnabled(days_left);
  cmdCancelPlay->setEnabled(playing);
  cmdNew->setEnabled(!playing);
  cmdOpen->setEnabled(!playing);
  // The exact opposite of the playing buttons: the next season can be made only once no day is
  // left.
  cmdNextSeason->setEnabled(open && !days_left);
  cmdSite->setEnabled(open);
  cmdSchedule->setEnabled(open);
  cmdLeaders->setEnabled(open);
  cmdChart->setEnabled(open);
  cmdTeam->setEnabled(open && chosen_team_.has_value());
  cmdTitles->setEnabled(open);
  cmdPostseason->setEnabled(open);
  cmdHistory->setEnabled(open);
  cmdInterleague->setEnabled(open && HasInterleague(File()->Contents()));
}

void frmPennant::cmdWatch_Click() {
  if (!File()) return;
  const Season& season = File()->Contents();
  // ShowMatches fills the list from this same call, so the list's row is also the index here.
  const std::vector<ScheduledMatch> matches = MatchesOfDay(season, NextDay(season));
  const int row = lstMatches->currentRow();
  if (row < 0 || row >= static_cast<int>(matches.size())) return;
  // Refers into the local vector, so whatever the next screen needs has to be copied out before
  // this method returns.
  const ScheduledMatch& match = matches[static_cast<std::size_t>(row)];
  Module1& module1 = context_.module1;
  // The shared Match has to be set up before MoveOn, as the Move itself carries only the match's
  // number and its key.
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
  // Numbers run from 1 to the size of the schedule. The range is tested before number - 1 is used
  // as an index: 0 would otherwise reach played[-1]. A match not yet played has no report and is
  // passed over.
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
  // The text is made here and travels in the Move, so the result screen need not look the match up
  // in the season.
  report.report = SeasonMatchReport(module1.PlayerData, season, match);
  MoveOn(report);
}

// An empty number means that the view was closed without asking for a report, and the window
// stays.
void frmPennant::ShowReportOf(std::optional<int> number) {
  if (number) ShowReport(*number);
}

void frmPennant::cmdPlayDays_Click() {
  const std::optional<int> days = [&]() -> std::optional<int> {
    const QString text = txtDays->text();
    bool ok = false;
    const int n = text.toInt(&ok);
    // toInt alone would also take a sign or surrounding spaces, as in "+5". An empty text passes
    // this test, having no wrong character, but fails in toInt.
    const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) {
      return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    // Zero has to be refused here because StartPlaying takes it to mean the whole season. The
    // upper end of 999 comes from the box, which holds three characters.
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

// Plays the given number of days, or with 0 until the season is over. It only sets the counters
// and starts the timer; the days themselves are played in timerPlay_Timer after this has returned.
void frmPennant::StartPlaying(int days) {
  if (!File() || Playing() || NextDay(File()->Contents()) == 0) return;
  const int most = DaysAtMost(File()->Contents());
  // Asking for 10 days when at most 4 are left makes it 4. Zero is kept as it is, since it marks a
  // run without a limit.
  days_to_play_ = days == 0 ? 0 : std::min(days, most);
  days_played_ = 0;
  cancel_ = false;
  // The lower bound of 1 matters because a Qt progress bar whose range is 0 to 0 shows a busy
  // indicator instead of progress.
  prgPlay->setRange(0, std::max(1, days == 0 ? most : days_to_play_));
  prgPlay->setValue(0);
  prgPlay->setTextVisible(true);
  redrawn_.start();
  timerPlay.start();
  // After the timer's start, so that the buttons are set for playing, and before setFocus, since a
  // disabled button cannot take the focus.
  EnableButtons();
  cmdCancelPlay->setFocus();
}

void frmPennant::timerPlay_Timer() {
  // Tested before a day is begun, so a cancel is answered between days and leaves none half
  // played.
  if (cancel_ || !File()) {
    StopPlaying();
    return;
  }
  // One day for each call, then back to the event loop; a loop over the days here would freeze the
  // window.
  const SeasonFileError problem = PlayNextDay(*File(), context_.module1.PlayerData, scratch_);
  if (problem != SeasonFileProblem::None) {
    // The day is not recorded; those before it are.
    StopPlaying();
    TellProblem(problem);
    return;
  }
  ++days_played_;
  const Season& season = File()->Contents();
  const bool over = NextDay(season) == 0;
  // A postseason longer than counted, or over sooner: the bar ends where the days do.
  if (over) {
    prgPlay->setMaximum(days_played_);
  } else if (days_played_ >= prgPlay->maximum()) {
    prgPlay->setMaximum(days_played_ + DaysAtMost(season));
  }
  // With a limit of 10 this stops after the tenth day. With 0 the second part never holds, and
  // only the end of the season stops the run.
  if (over || (days_to_play_ != 0 && days_played_ >= days_to_play_)) {
    StopPlaying();
    return;
  }
  // The window, its progress bar too, is drawn again at a bounded rate, not after every day:
  // the days play on between.
  if (redrawn_.elapsed() >= kRedrawMilliseconds) {
    prgPlay->setValue(days_played_);
    ShowSeason();
    // Restarted after the drawing, so the time that drawing takes does not count towards the next
    // wait.
    redrawn_.restart();
  }
}

// The common end of a run, whether it is finished, cancelled or failed. The focus has to move
// because 中止 is disabled again: to watching the next match if there is one, else to the schedule
// or a new season.
void frmPennant::StopPlaying() {
  // Stopped first, so that EnableButtons, reached through ShowSeason, no longer finds the window
  // playing.
  timerPlay.stop();
  // Days played since the last redraw have not been shown yet, so the bar and the window are
  // brought up to date here regardless of the elapsed time.
  prgPlay->setValue(days_played_);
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
  // TakeCreated can come back empty even after an accepted dialog; the season that was open then
  // stays.
  if (std::unique_ptr<SeasonFile> created = dialog.TakeCreated()) TakeSeason(std::move(created));
}

void frmPennant::cmdOpen_Click() {
  const QString path = context_.dialogs.ShowOpenDialog(this, kSeasonFileFilter, SeasonFolder());
  if (!path.isEmpty()) OpenSeason(FilePath(path));
}

void frmPennant::OpenSeason(const std::filesystem::path& path) {
  // A run must not go on into another season's file, so it is ended before the new file is opened.
  if (Playing()) StopPlaying();
  SeasonFileError problem;
  // Opened into a local pointer first, so that a failure leaves the window's season untouched.
  std::unique_ptr<SeasonFile> file = SeasonFile::Open(path, context_.module1.PlayerData, problem);
  if (!file) {
    // The season open so far stays open.
    TellProblem(problem);
    return;
  }
  TakeSeason(std::move(file));
}

// The season after the one that is over, in a new file chosen as a new season's is: the same
// teams, leagues and settings, its seed drawn from this one's, the history carried on.
void frmPennant::cmdNextSeason_Click() {
  if (!File() || NextDay(File()->Contents()) != 0) return;
  const QString chosen = context_.dialogs.ShowSaveDialog(this, kSeasonFileFilter, SeasonFolder());
  if (chosen.isEmpty()) return;
  // The extension can turn the chosen name into another one, so the checks and the file below work
  // on target and not on chosen.
  const std::filesystem::path target = WithExtension(FilePath(chosen), kSeasonExtension);
  // The season over stays as it is: the next one carries its history, not its file.
  std::error_code same_error;
  // Compares the files themselves, so another spelling of the same path is caught too. For a
  // target that does not exist yet it returns false, and the error_code keeps it from throwing.
  if (std::filesystem::equivalent(target, File()->Path(), same_error)) {
    context_.messages.Show(
        this,
        Warning(U"次のシーズンは今のシーズンとは別のファイルにしてください", U"作成できません"));
    return;
  }
  // The dialog could ask only about the name that was typed. Where the extension makes the target
  // a different, existing file, the question is asked here.
  if (AsksToReplace(FilePath(chosen), target) &&
      !context_.messages.Ask(this, ReplaceQuestion(FromQString(ShownPath(target.filename()))))) {
    return;
  }
  const PlayerTable& players = context_.module1.PlayerData;
  SeasonFileError problem;
  // The finished season is read here and is still the open one; it gives way in TakeSeason only
  // after the new file has been made.
  std::unique_ptr<SeasonFile> next =
      SeasonFile::Create(target, NextSeason(players, File()->Contents()), players, problem);
  if (!next) {
    TellProblem(problem);
    return;
  }
  TakeSeason(std::move(next));
}

void frmPennant::cmdSite_Click() {
  if (!File()) return;
  const QString chosen = context_.dialogs.ShowFolderDialog(this, SeasonFolder());
  if (chosen.isEmpty()) return;
  // The chosen folder receives the pages directly: the message below names index.html inside it.
  const SiteError error =
      WriteSeasonSite(context_.module1.PlayerData, File()->Contents(), FilePath(chosen));
  if (error.problem != SiteProblem::None) {
    context_.messages.Show(this, Warning(SiteProblemMessage(error), U"書き出せません"));
    return;
  }
  context_.messages.Show(this, Message{U"Webページを書き出しました。ブラウザで " +
                                           FromQString(ShownPath(FilePath(chosen) / "index.html")) +
                                           U" を開いてください。",
                                       U"書き出し完了", MessageIcon::Information});
}

// The way in for a season that was created, opened or carried on. It takes over the file and
// resets what the window remembers of the season before. References into the old Contents() must
// not be used after it.
void frmPennant::TakeSeason(std::unique_ptr<SeasonFile> file) {
  // Has to come first, as the File() calls below are to find the new season.
  context_.module1.Pennant = std::move(file);
  // Drops the old row, so that ShowMatches selects the new season's first match instead of keeping
  // the position.
  lstMatches->setCurrentRow(-1);
  // The days played of the last season are no part of this one, nor its news or its team.
  prgPlay->reset();
  prgPlay->setTextVisible(false);
  news_.clear();
  chosen_team_.reset();
  interleague_shown_ = false;
  // Pennants already won in the file become the starting point, so ShowSeason does not announce
  // them as news.
  race_ = ComputeRace(File()->Contents());
  ShowSeason();
}

void frmPennant::cmdSchedule_Click() {
  if (File()) ShowReportOf(ShowPennantSchedule(context_, File()->Contents(), this));
}

// Reached from the button and from a double click in the standings, which sets chosen_team_ first.
// The view may return a match number, as the schedule's does.
void frmPennant::cmdTeam_Click() {
  if (File() && chosen_team_)
    ShowReportOf(ShowPennantTeam(context_, File()->Contents(), *chosen_team_, this));
}

}  // namespace korvanne
