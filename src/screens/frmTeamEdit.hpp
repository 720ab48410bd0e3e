// The team editor: nine fielders in batting order and a pitcher, each chosen in the player picker,
// a team name and an initial, the cost total against the cap; swapping two batting positions,
// saving after the team checks and loading a team file to change it. The team itself is a
// TeamDraft; the window shows it and hands the player's actions to it.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <filesystem>

#include "data/messages.hpp"
#include "data/team_draft.hpp"
#include "layout.hpp"
#include "main_window.hpp"

namespace korvanne {

class frmTeamEdit final : public MainWindow {
 public:
  explicit frmTeamEdit(ScreenContext& context);
  static const Table<frmTeamEdit>& Layout();

  std::array<QPushButton*, kSlotCount> cmdFielder;
  std::array<QLabel*, kSlotCount> lblID, lblFName, lblStat1, lblStat2, lblStat3;
  std::array<QCheckBox*, kBattingSlots> chkEdit;
  QLineEdit* txtTeamName;
  QLineEdit* txtTeamInitial;
  QLabel* lblTotal;
  QPushButton* cmdChange;
  QPushButton* cmdSaveData;
  QPushButton* cmdLoadData;
  QPushButton* cmdCancel;

  void ClearTeam();
  void SetSlot(int slot, std::int16_t index);
  std::int16_t CalcTotalCost();
  std::int16_t CheckTeam();
  // The team of a team file on the screen, as the load button does; a file that cannot be
  // loaded is told, and the editor stays as it was.
  void LoadTeam(const std::filesystem::path& path);

 private:
  void Form_Load();
  void cmdFielder_Click(int Index);
  void cmdChange_Click();
  void cmdSaveData_Click();
  void cmdLoadData_Click();
  void cmdCancel_Click();

  // The draft on the screen: every slot's five texts, the two boxes.
  void ShowDraft();
  void ShowSlot(int slot);
  void ShowTotal(const CostTotalDisplay& total);
  void Tell(const Message& message);

  TeamDraft draft_;
};

}  // namespace korvanne
