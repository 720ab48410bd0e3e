// A new season, modal over the season window: two to twelve team files, each checked as a match
// checks its teams; how many matches each pair plays; the seed from the clock or as given; a park
// for each home team. "作成" saves it as a new season file through the save dialog.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/context.hpp"
#include "screens/layout.hpp"
#include "season/season.hpp"
#include "season/season_file.hpp"

namespace korvanne {

// The matches per pair as typed: digits only, kMinGamesPerPair to kMaxGamesPerPair.
std::optional<int> GamesPerPairText(std::u32string_view text);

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
  QLineEdit* txtGames;
  QLineEdit* txtSeed;
  QLineEdit* txtParkName;
  QPushButton* cmdCancel;
  QPushButton* cmdOK;

 protected:
  // Escape is no key of this window's: its buttons and its close box end it.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Form_Load();
  void cmdAddTeams_Click();
  void cmdRemoveTeam_Click();
  void lstTeams_Click();
  void txtParkName_Change();
  void cmdOK_Click();
  void cmdCancel_Click();
  // Reads and checks one team file; false when it was refused, the player told why.
  bool AddTeam(const QString& path);
  void ShowTeams();
  void Tell(Message message);

  ScreenContext& context_;
  std::vector<SeasonTeam> teams_;
  std::unique_ptr<SeasonFile> created_;
};

}  // namespace korvanne
