// A new season, modal over the season window: the team files, each checked as a match checks its
// teams, in one league of two to twelve or in two leagues (the first teams of the list forming the
// first league) of two to twelve each, named by the player; how many matches each pair of a league
// plays, and with two leagues each pair across them (交流戦); the クライマックスシリーズ or none;
// the seed from the clock or as given; a park for each home team. "作成" saves it as a new season
// file through the save dialog.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/context.hpp"
#include "screens/layout.hpp"
#include "season/season.hpp"
#include "season/season_file.hpp"
#include "season/season_play.hpp"

namespace korvanne {

// The matches per pair as typed: digits only, kMinGamesPerPair to kMaxGamesPerPair.
std::optional<int> GamesPerPairText(std::u32string_view text);
// A count as typed: one or two digits from low to high.
std::optional<int> CountText(std::u32string_view text, int low, int high);
// What the player is told when a season's shape cannot be made, with two leagues or one.
std::u32string SeasonShapeText(SeasonShapeProblem problem, bool two_leagues);

class frmPennantNew final : public QDialog {
 public:
  frmPennantNew(ScreenContext& context, QWidget* owner);
  static const Table<frmPennantNew>& Layout();

  // The season made and saved, once "作成" has succeeded and the window has closed; nothing when
  // the player cancelled (キャンセル or the close box).
  std::unique_ptr<SeasonFile> TakeCreated() { return std::move(created_); }
  // The teams chosen so far, in their order, with their parks.
  const std::vector<SeasonTeam>& Teams() const { return teams_; }

  QLabel* lblTeams;
  QListWidget* lstTeams;
  QPushButton* cmdAddTeams;
  QPushButton* cmdRemoveTeam;
  QPushButton* cmdTeamUp;
  QPushButton* cmdTeamDown;
  QLineEdit* txtGames;
  QLineEdit* txtSeed;
  QLineEdit* txtParkName;
  QCheckBox* chkTwoLeagues;
  std::array<QLineEdit*, kMaxLeagues> txtLeagueName;
  QLabel* lblSplit;  // "東リーグのチーム数": the first league's name as typed
  QLineEdit* txtSplit;
  QLineEdit* txtInterleague;
  QCheckBox* chkClimax;
  QPushButton* cmdCancel;
  QPushButton* cmdOK;

 protected:
  // Escape is no key of this window's: its buttons and its close box end it.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Form_Load();
  void cmdAddTeams_Click();
  void cmdRemoveTeam_Click();
  void MoveTeam(int by);
  void chkTwoLeagues_Click();
  void lstTeams_Click();
  void txtParkName_Change();
  void cmdOK_Click();
  void cmdCancel_Click();
  // Reads and checks one team file; false when it was refused, the player told why.
  bool AddTeam(const QString& path);
  void ShowTeams();
  void Tell(Message message);
  bool TwoLeagues() const { return chkTwoLeagues->isChecked(); }
  int MostTeams() const { return TwoLeagues() ? kMaxSeasonTeams : kMaxLeagueTeams; }
  // The first league's teams as typed; none when the box holds no count.
  std::optional<int> Split() const;

  ScreenContext& context_;
  std::vector<SeasonTeam> teams_;
  std::unique_ptr<SeasonFile> created_;
  // The first league's count follows half the teams until the player types one.
  bool split_typed_ = false;
};

}  // namespace korvanne
