// The match setup: a team file for each side, the ballpark and the attendance; "試合開始" runs the
// match checks and opens the match screen.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "flow.hpp"
#include "layout.hpp"

namespace korvanne {

inline constexpr Form kSelectCardForm{.name = "frmSelectCard",
                                      .caption = "試合設定",
                                      .width = 3990,
                                      .height = 3315,
                                      .titleBar = TitleBar::MinimiseAndClose};
inline constexpr Control kSelectCardLayout[] = {
    {.name = "Label1",
     .left = 120,
     .top = 60,
     .width = 3735,
     .height = 255,
     .text = "対戦カードを決定してください",
     .align = Align::Center},
    {.name = "Label2", .left = 120, .top = 420, .width = 495, .height = 255, .text = "先攻"},
    {.name = "lblTeamIni",
     .index = 0,
     .left = 540,
     .top = 360,
     .width = 435,
     .height = 315,
     .align = Align::Center,
     .border = true},
    {.name = "lblTeamName",
     .index = 0,
     .left = 1020,
     .top = 360,
     .width = 2175,
     .height = 315,
     .border = true},
    {.name = "Command1",
     .index = 0,
     .kind = Kind::Button,
     .left = 3240,
     .top = 360,
     .width = 615,
     .height = 315,
     .text = "選択"},
    {.name = "Label4", .left = 120, .top = 780, .width = 495, .height = 255, .text = "後攻"},
    {.name = "lblTeamIni",
     .index = 1,
     .left = 540,
     .top = 720,
     .width = 435,
     .height = 315,
     .align = Align::Center,
     .border = true},
    {.name = "lblTeamName",
     .index = 1,
     .left = 1020,
     .top = 720,
     .width = 2175,
     .height = 315,
     .border = true},
    {.name = "Command1",
     .index = 1,
     .kind = Kind::Button,
     .left = 3240,
     .top = 720,
     .width = 615,
     .height = 315,
     .text = "選択"},
    {.name = "Frame1",
     .kind = Kind::Frame,
     .left = 120,
     .top = 1200,
     .width = 3735,
     .height = 1095,
     .text = "特に設定しなくても影響はありません(^_^；"},
    {.name = "Label3",
     .left = 180,
     .top = 300,
     .width = 675,
     .height = 255,
     .text = "球場名",
     .frame = "Frame1"},
    {.name = "txtParkName",
     .kind = Kind::TextBox,
     .left = 1020,
     .top = 240,
     .width = 2295,
     .height = 315,
     .maxLength = 16,
     .frame = "Frame1"},
    {.name = "Label5",
     .left = 180,
     .top = 660,
     .width = 795,
     .height = 255,
     .text = "入場客数",
     .frame = "Frame1"},
    {.name = "Label6",
     .left = 1680,
     .top = 660,
     .width = 315,
     .height = 255,
     .text = "人",
     .frame = "Frame1"},
    {.name = "txtNyujouSu",
     .kind = Kind::TextBox,
     .left = 1140,
     .top = 1800,
     .width = 555,
     .height = 315,
     .align = Align::Right,
     .maxLength = 5},
    {.name = "cmdCancel",
     .kind = Kind::Button,
     .left = 120,
     .top = 2460,
     .width = 1755,
     .height = 495,
     .text = "タイトルに戻る"},
    {.name = "cmdOK",
     .kind = Kind::Button,
     .left = 2040,
     .top = 2460,
     .width = 1755,
     .height = 495,
     .text = "試合開始"},
};

class frmSelectCard final : public MainWindow {
 public:
  explicit frmSelectCard(ScreenContext& context);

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
};

}  // namespace korvanne
