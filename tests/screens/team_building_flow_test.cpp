// A player's whole road with a team of their own: from the title into the editor, ten players
// through the picker, name and initial typed, saved to a real file; then back to the title, the
// team chosen for both sides in the match setup, and the match played to its report.
#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTest>

#include "data/scratch_dir.hpp"
#include "harness.hpp"
#include "screens/frmGame.hpp"
#include "screens/frmResult.hpp"
#include "screens/frmSelectCard.hpp"
#include "screens/frmTitle.hpp"
#include "team_building.hpp"

namespace korvanne {
namespace {

using testing::Harness;

template <typename W>
W* Shown(const char* name) {
  return static_cast<W*>(Harness::Shown(name));
}

TEST(TeamBuildingFlow, ATeamBuiltInTheEditorIsSavedChosenForBothSidesAndPlayed) {
  Harness h(20261220);  // no pauses
  testing::ScratchDir folder;
  h.flow.OpenTitle();
  Shown<frmTitle>("frmTitle")->cmdTeamEdit->click();
  auto* editor = Shown<frmTeamEdit>("frmTeamEdit");
  ASSERT_NE(editor, nullptr);

  const std::u32string ids[] = {U"0017", U"0018", U"0019", U"0020", U"0021",
                                U"0023", U"0025", U"0026", U"0027", U"0031"};
  for (int slot = 0; slot < 10; ++slot) testing::Choose(*editor, slot, ids[slot]);
  EXPECT_EQ(editor->lblTotal->text(), QStringLiteral("48/48"));
  editor->txtTeamName->selectAll();
  QInputMethodEvent typed;  // Japanese arrives from the input method
  typed.setCommitString(QStringLiteral("青空ﾌｧｲﾀｰｽﾞ"));
  QApplication::sendEvent(editor->txtTeamName, &typed);
  editor->txtTeamInitial->selectAll();
  QTest::keyClicks(editor->txtTeamInitial, QStringLiteral("Aozora"));  // the box keeps three
  EXPECT_EQ(editor->txtTeamInitial->text(), QStringLiteral("Aoz"));

  const std::filesystem::path file = folder / "aozora.tdt";
  h.dialogs.answers = {QString::fromStdString((folder / "aozora").string())};
  editor->cmdSaveData->click();
  EXPECT_EQ(h.messages.shown, (std::vector<Message>{{U"チームデータを保存しました", U"保存完了",
                                                     MessageIcon::Information}}));
  EXPECT_EQ(testing::ReadBytes(file),
            "0017001800190020002100230025002600270031"
            "\x90\xC2\x8B\xF3\xCC\xA7\xB2\xC0\xB0\xBD\xDE/Aoz\r\n");

  editor->cmdCancel->click();
  Shown<frmTitle>("frmTitle")->cmdSelectCard->click();
  auto* setup = Shown<frmSelectCard>("frmSelectCard");
  ASSERT_NE(setup, nullptr);
  h.dialogs.answers = {QString::fromStdString(file.string()),
                       QString::fromStdString(file.string())};
  setup->Command1[0]->click();
  setup->Command1[1]->click();
  for (int side = 0; side < 2; ++side) {
    EXPECT_EQ(setup->lblTeamName[side]->text(), QStringLiteral("青空ﾌｧｲﾀｰｽﾞ"));
    EXPECT_EQ(setup->lblTeamIni[side]->text(), QStringLiteral("Aoz"));
    EXPECT_EQ(h.module1->Match.TeamData[side],
              U"0017001800190020002100230025002600270031青空ﾌｧｲﾀｰｽﾞ/Aoz");
  }
  setup->cmdOK->click();
  ASSERT_EQ(h.messages.shown.size(), 1u) << "both sides pass the match checks";

  // The start step.
  EXPECT_TRUE(QTest::qWaitFor([] { return Harness::Shown("frmGame") != nullptr; }, 5000));
  auto* game = Shown<frmGame>("frmGame");
  ASSERT_NE(game, nullptr);
  for (int presses = 0; presses < 1000 && Harness::Shown("frmGame"); ++presses) {
    game->Command1->click();
  }
  auto* result = Shown<frmResult>("frmResult");
  ASSERT_NE(result, nullptr);
  const QStringList report = result->txtResult->toPlainText().split(QLatin1Char('\n'));
  ASSERT_GT(report.size(), 4);
  EXPECT_EQ(report[0], QStringLiteral("青空ﾌｧｲﾀｰｽﾞ 対 青空ﾌｧｲﾀｰｽﾞ"));
  EXPECT_EQ(report[1], QStringLiteral("球場：ユニヴァーススタジアム"));
  EXPECT_EQ(report[2], QStringLiteral("入場客数：25000人"));
  // Each side's batters in the order built in the editor.
  const QStringList order = {"嵯峨兵馬", "伊吹龍平", "真壁丈二", "八神拓真",  "東雲暁",
                             "鷲尾大和", "千草悠馬", "楠田晴臣", "ゴルディオ"};
  for (int j = 0; j < 9; ++j) {
    const QString head = QString::number(j + 1) + QStringLiteral("番 ") + order[j] + '\t';
    int lines = 0;
    for (const QString& line : report) lines += line.startsWith(head) ? 1 : 0;
    EXPECT_EQ(lines, 2) << head.toStdString();
  }
  EXPECT_EQ(h.quits, 0);
}

}  // namespace
}  // namespace korvanne
