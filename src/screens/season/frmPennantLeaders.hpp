// The season's leaders: every batter and every pitcher of every team with his totals, sorted by
// the column the player clicks, and the teams' records against one another (対戦成績), each on
// a page of its own.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTableWidget>
#include <vector>

#include "screens/context.hpp"
#include "screens/layout.hpp"
#include "season/leaders.hpp"
#include "season/season.hpp"
#include "season/standings.hpp"
#include "season_views.hpp"

namespace korvanne {

// The columns of the batting page and of the pitching page, in order.
enum BattingColumn {
  kBattingName,
  kBattingTeam,
  kBattingPlateAppearances,  // 打席
  kBattingAverage,           // 打率
  kBattingQualified,         // 規定: "○" when he has the plate appearances of the batting title
  kBattingHomeRuns,
  kBattingRunsBattedIn,
  kBattingHits,
  kBattingRuns,
  kBattingColumns
};
enum PitchingColumn {
  kPitchingName,
  kPitchingTeam,
  kPitchingInnings,  // 投球回
  kPitchingWins,
  kPitchingLosses,
  kPitchingEra,        // 防御率
  kPitchingHits,       // 被安打
  kPitchingHomeRuns,   // 被本塁打
  kPitchingQualified,  // 規定: "○" when he has the innings of the ERA title
  kPitchingColumns
};

QStringList BattingRow(const Season& season, const BattingTotals& batter);
QStringList PitchingRow(const Season& season, const PitchingTotals& pitcher);

// The order of the rows sorted by column, best first: the most of a count, the best average or
// ERA, those who qualify for the title ahead of those who do not (and without a plate appearance
// or an out, last), names and teams in team and batting order. Equal rows keep the order the
// leaders give them. Indices into the totals.
std::vector<int> SortBatting(const std::vector<BattingTotals>& batting, int column);
std::vector<int> SortPitching(const std::vector<PitchingTotals>& pitching, int column);

// 対戦成績: a row per team, its name and then its record against each team in the order of the
// season, "勝-敗-分" ("5-3-0"), empty against itself.
QStringList HeadToHeadRow(const Season& season, const std::vector<std::vector<HeadToHead>>& table,
                          int team);

class frmPennantLeaders final : public SeasonView {
 public:
  frmPennantLeaders(ScreenContext& context, const Season& season, QWidget* parent);
  static const Table<frmPennantLeaders>& Layout();

  // The pages, in the order of the tabs.
  enum Page { kBattingPage, kPitchingPage, kHeadToHeadPage };

  QTabBar* tabPage;
  QTableWidget* grdBatting;
  QTableWidget* grdPitching;
  QTableWidget* grdHeadToHead;
  QLabel* lblNote;
  QPushButton* cmdClose;

  // Sorts a page by one of its columns, best first; the same column again turns the order round.
  void SortBy(Page page, int column);

 private:
  void Form_Load();
  void tabPage_Click(int page);
  void FillBatting();
  void FillPitching();
  void cmdClose_Click();

  const Season& season_;
  Leaders leaders_;
  std::vector<int> batting_order_, pitching_order_;
  int batting_column_ = -1, pitching_column_ = -1;
  bool batting_reversed_ = false, pitching_reversed_ = false;
};

}  // namespace korvanne
