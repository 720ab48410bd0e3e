// The match setup: a team file for each side, the ballpark and the attendance; "試合開始" runs the
// match checks and opens the match screen.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <string>

#include "layout.hpp"
#include "main_window.hpp"

namespace korvanne {

class frmSelectCard final : public MainWindow {
 public:
  explicit frmSelectCard(ScreenContext& context);
  static const Table<frmSelectCard>& Layout();

  std::array<QLabel*, 2> lblTeamIni;
  std::array<QLabel*, 2> lblTeamName;
  std::array<QPushButton*, 2> Command1;
  QLineEdit* txtParkName;
  QLineEdit* txtNyujouSu;
  QPushButton* cmdCancel;
  QPushButton* cmdOK;

 private:
  void Form_Load();
  void Command1_Click(int Index);
  void cmdOK_Click();
  void cmdCancel_Click();

  // The name and the initial cut from each side's TeamData, as its two labels show them; empty
  // while no file has been chosen for the side.
  struct ShownTeam {
    std::u32string name, initial;
  };
  void ShowTeam(int side, ShownTeam team);
  std::array<ShownTeam, 2> shown_;
};

}  // namespace korvanne
