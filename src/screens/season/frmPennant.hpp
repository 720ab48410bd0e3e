// The season window of the pennant race: the day's matches, the results of the day before and
// the standings, and from here a
// new season or another one, one of the day's matches watched at the game's pace, days played
// instantly (the window answering while they play), the schedule, the leaders and the chart.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <filesystem>
#include <optional>
#include <string>

#include "screens/layout.hpp"
#include "screens/main_window.hpp"
#include "season/season.hpp"
#include "season/season_file.hpp"

namespace korvanne {

// The standings as text: the visible columns' headings, then one line per row, cells separated
// by tabs and every line ended by a line feed; what Ctrl+C on the table copies.
QString GridCopyText(const QTableWidget& grid);

class frmPennant final : public MainWindow {
 public:
  explicit frmPennant(ScreenContext& context);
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
  QListWidget* lstMatches;
  QPushButton* cmdWatch;
  QPushButton* cmdPlayDay;
  QLabel* lblResults;       // "第5日の結果": the day played last
  QListWidget* lstResults;  // its matches with their scores
  QTableWidget* grdStandings;
  QLineEdit* txtDays;
  QPushButton* cmdPlayDays;
  QPushButton* cmdPlayToEnd;
  QProgressBar* prgPlay;
  QPushButton* cmdCancelPlay;
  QPushButton* cmdNew;
  QPushButton* cmdOpen;
  QPushButton* cmdSchedule;
  QPushButton* cmdLeaders;
  QPushButton* cmdChart;
  QPushButton* cmdExit;
  // Plays one day at each turn of the event loop while days are being played.
  QTimer timerPlay;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void cmdWatch_Click();
  void cmdPlayDays_Click();
  void cmdCancelPlay_Click();
  void cmdNew_Click();
  void cmdOpen_Click();
  void cmdSchedule_Click();
  void timerPlay_Timer();

  void StartPlaying(int days);
  void StopPlaying();
  void ShowSeason();
  void ShowStandings(const Season& season);
  void ShowMatches(const Season& season);
  void ShowResults(const Season& season);
  // Makes file the season of the window, with nothing of the last one's left showing.
  void TakeSeason(std::unique_ptr<SeasonFile> file);
  void EnableButtons();
  void TellProblem(const SeasonFileError& error);
  SeasonFile* File() const { return context_.module1.Pennant.get(); }

  MatchState scratch_;  // the matches played instantly
  int days_to_play_ = 0;
  int days_played_ = 0;
  bool cancel_ = false;
};

}  // namespace korvanne
