// The title: the version, a catchphrase drawn afresh at each showing, and the ways on to the team
// editor, the match setup and out of the game.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <array>
#include <string_view>

#include "layout.hpp"
#include "main_window.hpp"

namespace korvanne {

inline constexpr std::array<std::u32string_view, 10> TitleMsg = {
    U"今日もどこかで", U"三度の飯より",   U"三人寄れば", U"秋の夜長に",     U"目指せ最強",
    U"限界突破",       U"困ったときには", U"一日一回",   U"ひとよひとよに", U"処理速度３倍？"};

// The catchphrase for a uniform value r in [0, 1): Int(r * 10).
int CatchphraseIndex(double r);

class frmTitle final : public MainWindow {
 public:
  explicit frmTitle(ScreenContext& context);
  static const Table<frmTitle>& Layout();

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
