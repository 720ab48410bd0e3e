// The title: the version, a catchphrase drawn afresh at each showing, and the ways on to the team
// editor, the match setup and out of the game.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <array>
#include <string_view>

#include "flow.hpp"
#include "layout.hpp"
#include "version/version.hpp"

namespace korvanne {

inline constexpr std::array<std::u32string_view, 10> TitleMsg = {
    U"今日もどこかで", U"三度の飯より",   U"三人寄れば", U"秋の夜長に",     U"目指せ最強",
    U"限界突破",       U"困ったときには", U"一日一回",   U"ひとよひとよに", U"処理速度３倍？"};

// The catchphrase for a uniform value r in [0, 1): Int(r * 10).
int CatchphraseIndex(double r);

inline constexpr Font kTitleLabelFont{.family = "ＭＳ Ｐゴシック", .points = 12, .bold = true};
inline constexpr Form kTitleForm{
    .name = "frmTitle", .width = 4125, .height = 4650, .titleBar = TitleBar::CloseOnly};
inline constexpr Control kTitleLayout[] = {
    {.name = "lblMsg",
     .left = 60,
     .top = 60,
     .width = 3975,
     .height = 255,
     .font = kTitleLabelFont},
    {.name = "Image1",
     .kind = Kind::Picture,
     .left = 60,
     .top = 300,
     .width = 4020,
     .height = 1440,
     .text = ":/pictures/banner.bmp",
     .stretch = true},
    {.name = "lblVer",
     .left = 2520,
     .top = 1800,
     .width = 1515,
     .height = 315,
     .align = Align::Right,
     .font = kTitleLabelFont},
    {.name = "cmdTeamEdit",
     .kind = Kind::Button,
     .left = 1140,
     .top = 2160,
     .width = 1875,
     .height = 495,
     .text = "チーム編成"},
    {.name = "cmdSelectCard",
     .kind = Kind::Button,
     .left = 1140,
     .top = 2760,
     .width = 1875,
     .height = 495,
     .text = "試合設定"},
    {.name = "cmdExit",
     .kind = Kind::Button,
     .left = 1140,
     .top = 3360,
     .width = 1875,
     .height = 495,
     .text = "終了"},
    {.name = "Label2",
     .left = 60,
     .top = 3960,
     .width = 4035,
     .height = 255,
     .text = "Project \"Lumbrel\"",
     .align = Align::Center,
     .font = kTitleLabelFont},
    {.name = "Label1",
     .left = 60,
     .top = 4260,
     .width = 4035,
     .height = 255,
     .text = "(c) 2026 Korvanne Works",
     .align = Align::Center,
     .font = kTitleLabelFont},
};

class frmTitle final : public MainWindow {
 public:
  explicit frmTitle(ScreenContext& context);

  QLabel* lblMsg;
  QLabel* lblVer;
  QPushButton* cmdTeamEdit;
  QPushButton* cmdSelectCard;
  QPushButton* cmdExit;

 private:
  void Form_Load();
  void cmdTeamEdit_Click();
  void cmdSelectCard_Click();
  void cmdExit_Click();
};

}  // namespace korvanne
