// The season window of the pennant race: the day's matches (in the postseason named by their
// series), the results of the day before and each league's standings with the magic and 優勝,
// 優勝 told once on the day it is won; and from here a new season, another one or the next one,
// one of the day's matches watched at the game's pace, days played instantly on into the
// postseason (the window answering while they play, and drawn again at a bounded rate), the
// schedule, the leaders, the chart, a team's page, the titles, the postseason and the history.
#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "screens/layout.hpp"
#include "screens/main_window.hpp"
#include "season/pennant_race.hpp"
#include "season/season.hpp"
#include "season/season_file.hpp"

namespace korvanne {

// The standings as text: the visible columns' headings, then one line per row, cells separated
// by tabs and every line ended by a line feed; what Ctrl+C on the table copies.
QString GridCopyText(const QTableWidget& grid);

// What the season window tells of the pennants won since before: "東リーグ
// 優勝：紅ツバメ（第98日）" for each league whose champion is new in the season's race ("優勝：…"
// with one league), joined by a full-width space; empty when none is new.
QString ChampionNews(const Season& season, const std::vector<LeagueRace>& before);

class frmPennant final : public MainWindow {
 public:
  // news: the pennants won by the day just played through the match screen, told here.
  explicit frmPennant(ScreenContext& context, QString news = {});
  static const Table<frmPennant>& Layout();

  // A played match's report on the result screen, with its key; from there "タイトル画面へ"
  // comes back here.
  void ShowReport(int number);
  // The season of a season file in the window, as "シーズンを開く" opens it; a file that cannot be
  // opened is told, and the season open so far stays open.
  void OpenSeason(const std::filesystem::path& path);
  // Whether days are being played now.
  bool Playing() const { return timerPlay.isActive(); }

  QLabel* lblSeason;
  QLabel* lblDay;
  QLabel* lblNews;  // the pennants won while the window is open
  QListWidget* lstMatches;
  QPushButton* cmdWatch;
  QPushButton* cmdPlayDay;
  QLabel* lblResults;       // "第5日の結果": the day played last
  QListWidget* lstResults;  // its matches with their scores
  // Each league's name over its standings: with one league "順位表" over the one table.
  std::array<QLabel*, kMaxLeagues> lblLeague;
  QTableWidget* grdStandings;   // the first league's, or the one league's
  QTableWidget* grdStandings2;  // the second league's; hidden with one league
  QLineEdit* txtDays;
  QPushButton* cmdPlayDays;
  QPushButton* cmdPlayToEnd;
  QProgressBar* prgPlay;
  QPushButton* cmdCancelPlay;
  QPushButton* cmdNew;
  QPushButton* cmdOpen;
  QPushButton* cmdNextSeason;
  QPushButton* cmdSite;  // the season as web pages, into a folder
  QPushButton* cmdExit;
  QPushButton* cmdSchedule;
  QPushButton* cmdLeaders;
  QPushButton* cmdChart;
  QPushButton* cmdTeam;
  QPushButton* cmdTitles;
  QPushButton* cmdPostseason;
  QPushButton* cmdHistory;
  QPushButton* cmdInterleague;  // the 交流戦 table in place of the leagues', and back
  // Plays one day at each turn of the event loop while days are being played.
  QTimer timerPlay;
  // The least time between two drawings of the window while days are played.
  static constexpr int kRedrawMilliseconds = 80;

  std::array<QTableWidget*, kMaxLeagues> Grids() const { return {grdStandings, grdStandings2}; }
  // The team chosen in the standings; none before a row is chosen.
  std::optional<int> ChosenTeam() const { return chosen_team_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void cmdWatch_Click();
  void cmdPlayDays_Click();
  void cmdCancelPlay_Click();
  void cmdNew_Click();
  void cmdOpen_Click();
  void cmdNextSeason_Click();
  void cmdSite_Click();
  void cmdSchedule_Click();
  void cmdTeam_Click();
  void timerPlay_Timer();
  void grdStandings_Click(int league);
  // A view's answer: the report of the played match it names.
  void ShowReportOf(std::optional<int> number);

  // days: at most that many; 0 to the very end, the postseason's last day.
  void StartPlaying(int days);
  void StopPlaying();
  void ShowSeason();
  void ShowStandings(const Season& season, const std::vector<LeagueRace>& race);
  // Tells the pennants won since the window last looked.
  void ShowNews(const Season& season, const std::vector<LeagueRace>& race);
  void ShowMatches(const Season& season);
  void ShowResults(const Season& season);
  // Makes file the season of the window, with nothing of the last one's left showing.
  void TakeSeason(std::unique_ptr<SeasonFile> file);
  void EnableButtons();
  void TellProblem(const SeasonFileError& error);
  SeasonFile* File() const { return context_.module1.Pennant.get(); }

  MatchState scratch_;    // the matches played instantly
  int days_to_play_ = 0;  // 0: to the end
  int days_played_ = 0;
  bool cancel_ = false;
  QElapsedTimer redrawn_;         // since the window was last drawn while days are played
  std::vector<LeagueRace> race_;  // as the window last showed it
  QString news_;
  // The team of each row of each league's table, and the team chosen.
  std::array<std::vector<int>, kMaxLeagues> rows_;
  std::optional<int> chosen_team_;
  bool interleague_shown_ = false;
};

}  // namespace korvanne
