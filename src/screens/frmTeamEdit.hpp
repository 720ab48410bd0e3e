// The team editor: nine fielders in batting order and a pitcher, each chosen in the player picker,
// a team name and an initial, the cost total against the cap; swapping two batting positions,
// saving after the team checks and loading a team file to change it.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <string_view>

#include "data/messages.hpp"
#include "data/team_checks.hpp"
#include "flow.hpp"
#include "layout.hpp"

namespace korvanne {

inline constexpr Form kTeamEditForm{.name = "frmTeamEdit",
                                    .caption = "チーム編成",
                                    .width = 6765,
                                    .height = 4350,
                                    .titleBar = TitleBar::MinimiseAndClose};

namespace team_edit_layout {

inline constexpr Font kPGothic12Bold{.family = "ＭＳ Ｐゴシック", .points = 12, .bold = true};
inline constexpr const char* kSlotCaptions[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "P"};

// Batting slots 0 to 8 stand 360 twips apart from 300; the pitcher's row stands apart at 3840.
constexpr int SlotTop(int slot) {
  return slot < 9 ? 300 + 360 * slot : 3840;
}

constexpr Control Heading(const char* name, const char* text, int left, int top, int width,
                          Align align) {
  return Control{.name = name,
                 .left = left,
                 .top = top,
                 .width = width,
                 .height = 255,
                 .text = text,
                 .align = align};
}

constexpr Control Button(const char* name, const char* text, int top) {
  return Control{.name = name,
                 .kind = Kind::Button,
                 .left = 4800,
                 .top = top,
                 .width = 1635,
                 .height = 315,
                 .text = text};
}

constexpr auto Build() {
  std::array<Control, 91> rows{};
  std::size_t n = 0;
  for (int i = 0; i < 10; ++i) {
    const int top = SlotTop(i);
    rows[n++] = {.name = "cmdFielder",
                 .index = i,
                 .kind = Kind::Button,
                 .left = 420,
                 .top = top,
                 .width = 375,
                 .height = 315,
                 .text = kSlotCaptions[i]};
    rows[n++] = {.name = "lblID",
                 .index = i,
                 .left = 840,
                 .top = top,
                 .width = 435,
                 .height = 315,
                 .align = Align::Right,
                 .border = true};
    rows[n++] = {.name = "lblFName",
                 .index = i,
                 .left = 1320,
                 .top = top,
                 .width = 1995,
                 .height = 315,
                 .border = true,
                 .font = kPGothic12Bold};
    constexpr const char* kStats[] = {"lblStat1", "lblStat2", "lblStat3"};
    for (int s = 0; s < 3; ++s) {
      rows[n++] = {.name = kStats[s],
                   .index = i,
                   .left = 3360 + 420 * s,
                   .top = top,
                   .width = 375,
                   .height = 315,
                   .align = Align::Center,
                   .border = true,
                   .font = kPGothic12Bold};
    }
  }
  for (int i = 0; i < 9; ++i) {
    rows[n++] = {.name = "chkEdit",
                 .index = i,
                 .kind = Kind::CheckBox,
                 .left = 120,
                 .top = 360 + 360 * i,
                 .width = 195,
                 .height = 180};
  }
  rows[n++] = Heading("Label1", "野手", 420, 60, 435, Align::Left);
  rows[n++] = Heading("Label11", "ID", 900, 60, 375, Align::Center);
  rows[n++] = Heading("Label12", "名前", 1320, 60, 1995, Align::Center);
  rows[n++] = Heading("Label3", "ﾐｰﾄ", 3360, 60, 375, Align::Left);
  rows[n++] = Heading("Label4", "ﾊﾟﾜｰ", 3780, 60, 555, Align::Left);
  rows[n++] = Heading("Label8", "ｺｽﾄ", 4200, 60, 435, Align::Left);
  rows[n++] = Heading("Label2", "投手", 420, 3600, 435, Align::Left);
  rows[n++] = Heading("Label13", "ID", 900, 3600, 375, Align::Center);
  rows[n++] = Heading("Label14", "名前", 1320, 3600, 2055, Align::Center);
  rows[n++] = Heading("Label5", "制球", 3360, 3600, 375, Align::Left);
  rows[n++] = Heading("Label6", "球威", 3780, 3600, 375, Align::Left);
  rows[n++] = Heading("Label9", "ｺｽﾄ", 4200, 3600, 375, Align::Left);
  // The right-hand column.
  rows[n++] = Heading("Label15", "ﾁｰﾑ名", 4800, 60, 975, Align::Left);
  rows[n++] = {.name = "txtTeamName",
               .kind = Kind::TextBox,
               .left = 4800,
               .top = 300,
               .width = 1755,
               .height = 315,
               .maxLength = 20};
  rows[n++] = Heading("Label16", "ﾁｰﾑｲﾆｼｬﾙ", 4800, 720, 975, Align::Left);
  rows[n++] = {.name = "txtTeamInitial",
               .kind = Kind::TextBox,
               .left = 4800,
               .top = 900,
               .width = 435,
               .height = 315,
               .maxLength = 3};
  rows[n++] = Heading("Label10", "ｺｽﾄ合計", 4800, 1380, 675, Align::Left);
  rows[n++] = {.name = "lblTotal",
               .left = 4800,
               .top = 1620,
               .width = 975,
               .height = 315,
               .align = Align::Center,
               .border = true,
               .font = kPGothic12Bold};
  rows[n++] = Button("cmdChange", "選手入替", 2100);
  rows[n++] = Button("cmdSaveData", "ﾁｰﾑﾃﾞｰﾀ保存", 2820);
  rows[n++] = Button("cmdLoadData", "ﾁｰﾑﾃﾞｰﾀ読込", 3180);
  rows[n++] = Button("cmdCancel", "タイトルに戻る", 3840);
  if (n != rows.size()) throw "every row of the team editor is filled";
  return rows;
}

}  // namespace team_edit_layout

inline constexpr auto kTeamEditLayout = team_edit_layout::Build();

class frmTeamEdit final : public MainWindow {
 public:
  explicit frmTeamEdit(ScreenContext& context);

  std::array<QPushButton*, 10> cmdFielder;
  std::array<QLabel*, 10> lblID, lblFName, lblStat1, lblStat2, lblStat3;
  std::array<QCheckBox*, 9> chkEdit;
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

 private:
  void Form_Load();
  void cmdFielder_Click(int Index);
  void cmdChange_Click();
  void cmdSaveData_Click();
  void cmdLoadData_Click();
  void cmdCancel_Click();

  TeamEditorContent Content() const;
  void ShowTotal(const CostTotalDisplay& total);
  void Tell(const Message& message);
};

}  // namespace korvanne
