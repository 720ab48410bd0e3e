// The player picker as the team editor opens it: its layout, the two lists, the details of the
// highlighted player, and what it hands back for 決定, キャンセル and its close box.
#include <gtest/gtest.h>

#include <QTest>

#include "harness.hpp"
#include "team_building.hpp"

namespace korvanne {
namespace {

using testing::ExpectControls;
using testing::Harness;

// Reads the rows back from the list widget from top to bottom as UTF-32, so an entry can be
// compared with a roster record and cut by character.
std::vector<std::u32string> Entries(const frmSelectList& picker) {
  std::vector<std::u32string> entries;
  for (int row = 0; row < picker.lstPlayer->count(); ++row) {
    entries.push_back(FromQString(picker.lstPlayer->item(row)->text()));
  }
  return entries;
}

// SelectPitcher stays as the harness leaves it, and the expected prompt and details are a
// fielder's, so this test also relies on that starting value.
TEST(Layout, PlayerPicker) {
  Harness h;
  frmSelectList picker(h.context, nullptr);
  EXPECT_EQ(picker.objectName(), QStringLiteral("frmSelectList"));
  EXPECT_EQ(picker.windowTitle(), QStringLiteral("選手選択"));
  EXPECT_EQ(picker.size(), QSize(283, 206));
  EXPECT_EQ(picker.minimumSize(), picker.maximumSize()) << "fixed size";
  EXPECT_EQ(picker.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_FALSE(picker.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(picker.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(picker.windowFlags() & Qt::WindowCloseButtonHint);
  // The status text is already that of record 0001 because building the picker selects the first
  // row, with no need to show it. The label holds bare \n where PlayerDetails returns \r\n.
  ExpectControls(picker, {
                             {"Label1", 120, 60, 2295, 255, "野手を選んでください"},
                             {"lstPlayer", 60, 360, 2055, 2040, "", "ＭＳ ゴシック", 9},
                             {"lblStatus", 2160, 360, 1935, 1995,
                              "[0001]\n鷹取虎徹\n\nミート：A\nパワー：A\n\nコスト：9",
                              "ＭＳ ゴシック", 12, true, Qt::AlignLeft, true},
                             {"cmdOK", 1560, 2460, 1215, 495, "決定"},
                             {"cmdCancel", 2880, 2460, 1215, 495, "キャンセル"},
                         });
  EXPECT_FALSE(picker.findChild<QLabel*>(QStringLiteral("Label1"))->autoFillBackground());
  EXPECT_EQ(picker.lstPlayer->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(testing::TabOrder(picker), (std::vector<QString>{"lstPlayer", "cmdOK", "cmdCancel"}));
  // focusWidget() gives the child that would take the focus, so this works on a window that was
  // never shown.
  EXPECT_EQ(picker.focusWidget(), picker.lstPlayer);
  // Qt makes push buttons inside a QDialog auto-default unless told otherwise, and Enter in the
  // list would then press one.
  for (QPushButton* button : {picker.cmdOK, picker.cmdCancel}) {
    EXPECT_FALSE(button->autoDefault() || button->isDefault()) << "no button answers Enter";
  }
}

TEST(PlayerPicker, ListsEveryPlayerOfTheKindInRosterOrderWithTheFirstSelected) {
  struct Case {
    bool pitcher;
    std::size_t count;
    std::u32string first, last, prompt;
    // An index into PlayerData, not a list row: 0002 is row 0 of the pitchers but record 1.
    std::int16_t first_index;
  };
  const Case cases[] = {
      {false, 88, U"0001:鷹取虎徹", U"0110:", U"野手を選んでください", 0},
      {true, 22, U"0002:氷室凌牙", U"0106:", U"投手を選んでください", 1},
  };
  for (const Case& c : cases) {
    Harness h;
    // Must be set before the picker is built, since the constructor fills the list.
    h.module1->SelectPitcher = c.pitcher;
    // A leftover choice that matches neither expected index, so the check below passes only if the
    // picker overwrites it.
    h.module1->SelectedPlayer = 57;
    frmSelectList picker(h.context, nullptr);
    const std::vector<std::u32string> entries = Entries(picker);
    // Stops the test here on a wrong count, before front() and back() could touch an empty vector.
    ASSERT_EQ(entries.size(), c.count);
    EXPECT_EQ(entries.front(), c.first);
    EXPECT_EQ(entries.back().substr(0, 5), c.last);
    // Every record of the kind, in roster order, as ID:name.
    std::size_t next = 0;
    for (const std::u32string& record : h.module1->PlayerData) {
      // The first empty record ends the used part of the roster.
      if (record.empty()) break;
      // The kind letter follows the four-digit ID: 0005F... is a fielder, 0004P... a pitcher.
      if (record[4] != (c.pitcher ? U'P' : U'F')) continue;
      ASSERT_LT(next, entries.size());
      // For example 0005F552307SD0鳴海蒼馬 must be listed as 0005:鳴海蒼馬.
      EXPECT_EQ(entries[next++], record.substr(0, kIdLength) + U":" + record.substr(kNameAt));
    }
    EXPECT_EQ(next, c.count);
    EXPECT_EQ(FromQString(picker.Label1->text()), c.prompt);
    EXPECT_EQ(picker.lstPlayer->currentRow(), 0);
    // Qt keeps the current row and the selection apart, so both are checked.
    EXPECT_TRUE(picker.lstPlayer->item(0)->isSelected());
    EXPECT_EQ(h.module1->SelectedPlayer, c.first_index);
    EXPECT_TRUE(picker.cmdOK->isEnabled());
  }
}

TEST(PlayerPicker, DetailsUseTheFielderOrThePitcherWords) {
  // 0005: cost 7, grades S and D; 0004: cost 7, grades A and B.
  EXPECT_EQ(PlayerDetails(U"0005F552307SD0鳴海蒼馬", false),
            U"[0005]\r\n鳴海蒼馬\r\n\r\nミート：S\r\nパワー：D\r\n\r\nコスト：7");
  EXPECT_EQ(PlayerDetails(U"0004P080617ABA朝比奈仁", true),
            U"[0004]\r\n朝比奈仁\r\n\r\n制　球：A\r\n球　威：B\r\n\r\nコスト：7");

  Harness h;
  h.module1->SelectPitcher = true;
  frmSelectList picker(h.context, nullptr);
  picker.lstPlayer->setCurrentRow(testing::RowOf(picker, U"0004"));
  EXPECT_EQ(picker.lblStatus->text(),
            QStringLiteral("[0004]\n朝比奈仁\n\n制　球：A\n球　威：B\n\nコスト：7"));
  // 0004 is the second pitcher, so row 1 of this list maps to record 3.
  EXPECT_EQ(h.module1->SelectedPlayer, 3);
}

TEST(PlayerPicker, ArrowKeysMoveTheHighlightAndTheDetailsFollow) {
  Harness h;
  frmSelectList picker(h.context, nullptr);
  picker.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
  struct Step {
    Qt::Key key;
    std::u32string id;
    std::int16_t index;
  };
  // Each step starts where the last one ended, from 0001 in row 0. Down skips the pitcher 0002 and
  // lands on 0003, record 2; the next skips 0004 and lands on 0005, record 4.
  const Step steps[] = {{Qt::Key_Down, U"0003", 2},
                        {Qt::Key_Down, U"0005", 4},
                        {Qt::Key_Up, U"0003", 2},
                        {Qt::Key_End, U"0110", 109}};
  for (const Step& step : steps) {
    QTest::keyClick(picker.lstPlayer, step.key);
    EXPECT_EQ(h.module1->SelectedPlayer, step.index);
    EXPECT_TRUE(picker.lblStatus->text().startsWith(ToQString(U"[" + step.id + U"]\n")))
        << picker.lblStatus->text().toStdString();
  }
  // Neither Enter nor Escape ends the picker.
  QTest::keyClick(picker.lstPlayer, Qt::Key_Return);
  // A plain QDialog rejects itself on Escape, so the picker has to keep that key from closing it.
  QTest::keyClick(picker.lstPlayer, Qt::Key_Escape);
  EXPECT_TRUE(picker.isVisible());
  EXPECT_EQ(h.module1->SelectedPlayer, 109);
  picker.cmdCancel->click();
}

// SelectedPlayer follows the highlight while the picker is open and is also its result. OK leaves
// it as it is; Cancel and the close box must replace it with -1.
TEST(PlayerPicker, OkAtOnceGivesTheFirstPlayerAndCancelOrCloseGiveNone) {
  enum class End { Ok, Cancel, CloseBox };
  struct Case {
    End end;
    bool highlight_first;  // move the highlight before ending
    std::int16_t expected;
  };
  const Case cases[] = {
      {End::Ok, false, 0},
      {End::Ok, true, 4},  // 0005, the third fielder
      {End::Cancel, true, -1},
      {End::CloseBox, true, -1},
  };
  for (const Case& c : cases) {
    Harness h;
    frmSelectList picker(h.context, nullptr);
    picker.show();
    // Row 2 puts record 4 into SelectedPlayer, so a -1 afterwards can only come from the way the
    // picker ended.
    if (c.highlight_first) picker.lstPlayer->setCurrentRow(2);
    switch (c.end) {
      case End::Ok:
        picker.cmdOK->click();
        break;
      case End::Cancel:
        picker.cmdCancel->click();
        break;
      case End::CloseBox:
        picker.close();  // a close that the picker did not issue
        break;
    }
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(h.module1->SelectedPlayer, c.expected);
    EXPECT_EQ(h.quits, 0) << "closing the picker never ends the game";
  }
}

TEST(PlayerPicker, AnEmptyRosterGivesAnEmptyListAndNoChoice) {
  Harness h;
  // Empties every record before the picker is built, so there is no first row to select.
  h.module1->PlayerData = {};
  frmSelectList picker(h.context, nullptr);
  EXPECT_EQ(picker.lstPlayer->count(), 0);
  EXPECT_FALSE(picker.cmdOK->isEnabled());
  EXPECT_EQ(picker.lblStatus->text(), QString());
  // The same -1 that a cancelled picker leaves.
  EXPECT_EQ(h.module1->SelectedPlayer, -1);
}

}  // namespace
}  // namespace korvanne
