// The history (歴代): every past season's champions of each league and its series' winner (日本一,
// or a one-league season's climax), the titles of each season, every player's career totals
// across the seasons, and the season records with who set them and when.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTableWidget>
#include <vector>

#include "screens/context.hpp"
#include "screens/layout.hpp"
#include "season/history.hpp"
#include "season/season.hpp"
#include "season_views.hpp"

namespace korvanne {

// A past season's line: シーズン, its seed, each league's champion, then its series' winner.
QStringList ChampionsRow(const Season& season, const PastSeason& past);
// A line for each winner of each of its titles: シーズン, リーグ, タイトル, 選手, チーム, 記録.
std::vector<QStringList> PastTitleRows(const Season& season, const PastSeason& past);
// A batter's career: 選手, チーム, 年数, 打席, 打率, 安打, 本塁打, 打点, 得点.
QStringList CareerBattingRow(const Season& season, const Career& career);
// A pitcher's career: 投手, チーム, 年数, 投球回, 勝, 敗, 防御率, 被安打, 被本塁打.
QStringList CareerPitchingRow(const Season& season, const Career& career);
// A line for each holder of a record: 記録, 数字, 選手, チーム, シーズン.
std::vector<QStringList> RecordRows(const Season& season, const SeasonRecord& record);

class frmPennantHistory final : public SeasonView {
 public:
  frmPennantHistory(ScreenContext& context, const Season& season, History history, QWidget* parent);
  static const Table<frmPennantHistory>& Layout();

  // The pages, in the order of the tabs.
  enum Page { kChampionsPage, kTitlesPage, kBattingPage, kPitchingPage, kRecordsPage };

  QLabel* lblCaption;
  QTabBar* tabPage;
  QTableWidget* grdChampions;
  QTableWidget* grdTitles;
  QTableWidget* grdBatting;
  QTableWidget* grdPitching;
  QTableWidget* grdRecords;
  QPushButton* cmdClose;

 private:
  void Form_Load();
  void tabPage_Click(int page);
  void cmdClose_Click();

  const Season& season_;
  History history_;
};

}  // namespace korvanne
