// The team editor as a player meets it: its layout and opening state, slots filled through the
// real picker, the swap, the cost total, the team checks, and saving and loading real team files
// in CP932, with the saves refused that would not load back as the team shown.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTest>

#include "common/built_in_roster.hpp"
#include "common/team_names.hpp"
#include "data/scratch_dir.hpp"
#include "data/team_save.hpp"
#include "data/text.hpp"
#include "harness.hpp"
#include "screens/frmTitle.hpp"
#include "team_building.hpp"

namespace korvanne {
namespace {

using testing::Choose;
using testing::ExpectControls;
using testing::ExpectedControl;
using testing::Harness;
using testing::ReadBytes;
using testing::ScratchDir;
using testing::WhenModal;
using testing::WriteBytes;

// Drives a real team editor window the way a player would, clicking its buttons and typing into
// its boxes, then checks what the window shows, which messages came up and which bytes landed on
// disk. Dialog results and yes/no replies are queued on the Harness before the click that uses
// them, and the calls and messages it records pile up until a test clears them. A Snapshot taken
// before and after an action shows whether the editor changed at all. Most save tests load the
// file into a second editor as well and compare the two snapshots, so writing and reading are
// checked against each other.
const Message kSaved{U"チームデータを保存しました", U"保存完了", MessageIcon::Information};

// Gives the fake dialog its answer in the form a real one returns. fromStdString reads the bytes
// as UTF-8, which makes no difference to the ASCII file names used in these tests.
QString Q(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

// A legal team of cost 48: fielders 3+5+4+5+5+6+7+6+5, pitcher 2.
const std::vector<std::u32string> kTeam48 = {U"0017", U"0018", U"0019", U"0020", U"0021",
                                             U"0023", U"0025", U"0026", U"0027", U"0031"};
// The ten IDs of kTeam48 run together without separators, ten times four digits, so 40 characters.
// The team name starts straight after them, at offset 40. Keep this in step with kTeam48, because
// the expected file bytes are built from it.
const std::string kTeam48Bytes = "0017001800190020002100230025002600270031";
// Spelled as CP932 bytes, two for each of the five characters, so the expected file content
// doesn't depend on the encoding of this source or on the converter under test. It is the name a
// fresh editor opens with.
const std::string kMyTeamBytes = "\x83\x7D\x83\x43\x83\x60\x81\x5B\x83\x80";  // マイチーム

// Everything the editor shows, to tell whether anything changed.
struct Shown {
  // Five texts for each of the ten slots, then the team name, the initial and the total: 53
  // entries in the order Snapshot pushes them.
  std::vector<QString> texts;
  // One entry for each row that can be ticked, which leaves out the pitcher.
  std::vector<bool> ticks;
  // Kept apart from the total's text because red or black is the only sign that the cap is passed.
  QColor total_color;
  // Compares all three members, so a field added here is covered by the "nothing changed" checks
  // as soon as Snapshot fills it.
  friend bool operator==(const Shown&, const Shown&) = default;
};
// Copies the values out of the widgets, so a snapshot stays as it was while the editor changes,
// and can be compared with one taken from another editor.
Shown Snapshot(const frmTeamEdit& editor) {
  Shown shown;
  for (int i = 0; i < 10; ++i) {
    // Pointers to the label arrays let one loop read the five columns, slot by slot. Both sides of
    // a comparison come through here, so the order only has to be the same each time.
    for (auto* column :
         {&editor.lblID, &editor.lblFName, &editor.lblStat1, &editor.lblStat2, &editor.lblStat3}) {
      shown.texts.push_back((*column)[i]->text());
    }
  }
  for (QCheckBox* mark : editor.chkEdit) shown.ticks.push_back(mark->isChecked());
  shown.texts.push_back(editor.txtTeamName->text());
  shown.texts.push_back(editor.txtTeamInitial->text());
  shown.texts.push_back(editor.lblTotal->text());
  shown.total_color = editor.lblTotal->palette().color(QPalette::Text);
  return shown;
}

// The five texts of one slot.
std::vector<QString> Row(const frmTeamEdit& editor, int i) {
  const auto at = static_cast<std::size_t>(i);
  return {editor.lblID[at]->text(), editor.lblFName[at]->text(), editor.lblStat1[at]->text(),
          editor.lblStat2[at]->text(), editor.lblStat3[at]->text()};
}
// Five null strings. Qt's == treats a null QString and an empty one as equal, so this matches a
// row of labels whose text is "".
const std::vector<QString> kBlankRow(5);

QColor TotalColor(const frmTeamEdit& editor) {
  return editor.lblTotal->palette().color(QPalette::Text);
}

// Fills slots straight through SetSlot ("" leaves a slot blank) and refreshes the total.
void Fill(frmTeamEdit& editor, const std::vector<std::u32string>& ids) {
  // Only the first ids.size() slots are written and the rest keep what they had. Nine IDs
  // therefore leave the pitcher's slot alone, while a full list of ten replaces the whole team.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    editor.SetSlot(static_cast<int>(i),
                   ids[i].empty() ? std::int16_t{-1} : FindPlayer(BuiltInRoster(), ids[i]));
  }
  // Comes after the loop so that the total counts the finished team and not a half-filled one.
  editor.CalcTotalCost();
}

// Every TEST_F gets a new set of these. The order of the members matters: the editor is built from
// h.context, so h has to come first, and since members are destroyed in reverse the editor is also
// gone before the harness it refers to.
struct EditorTest : ::testing::Test {
  Harness h;
  frmTeamEdit editor{h.context};
  ScratchDir folder;
};

TEST(Layout, TeamEditor) {
  Harness h;
  frmTeamEdit editor(h.context);
  EXPECT_EQ(editor.windowTitle(), QStringLiteral("チーム編成"));
  EXPECT_EQ(editor.size(), QSize(451, 290));
  // Equal minimum and maximum sizes are what stop the window from being resized.
  EXPECT_EQ(editor.minimumSize(), editor.maximumSize()) << "fixed size";
  EXPECT_TRUE(editor.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(editor.windowFlags() & Qt::WindowMaximizeButtonHint);

  const char* bold = "ＭＳ Ｐゴシック";
  std::vector<ExpectedControl> rows;
  const char* captions[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "P"};
  for (int i = 0; i < 10; ++i) {
    // The nine fielder rows are 360 twips apart, so the last one stands at 300 + 360 * 8 = 3180,
    // or pixel 212. The pitcher's row breaks the pattern: it stands at 3840, pixel 256, below a
    // second line of headings at 3600.
    const int top = i < 9 ? 300 + 360 * i : 3840;
    const std::string at = "(" + std::to_string(i) + ")";
    // Fields left out of a row take the defaults of ExpectedControl: no family means the
    // application's font, not bold, left-aligned and without a border.
    rows.push_back({"cmdFielder" + at, 420, top, 375, 315, captions[i]});
    rows.push_back({"lblID" + at, 840, top, 435, 315, "", nullptr, 0, false, Qt::AlignRight, true});
    rows.push_back(
        {"lblFName" + at, 1320, top, 1995, 315, "", bold, 12, true, Qt::AlignLeft, true});
    rows.push_back(
        {"lblStat1" + at, 3360, top, 375, 315, "", bold, 12, true, Qt::AlignHCenter, true});
    rows.push_back(
        {"lblStat2" + at, 3780, top, 375, 315, "", bold, 12, true, Qt::AlignHCenter, true});
    rows.push_back(
        {"lblStat3" + at, 4200, top, 375, 315, "", bold, 12, true, Qt::AlignHCenter, true});
    // The pitcher has no tick box, so the swap can only ever exchange two fielders.
    if (i < 9) rows.push_back({"chkEdit" + at, 120, 360 + 360 * i, 195, 180});
  }
  const std::vector<ExpectedControl> rest = {
      {"Label1", 420, 60, 435, 255, "野手"},
      {"Label11", 900, 60, 375, 255, "ID", nullptr, 0, false, Qt::AlignHCenter},
      {"Label12", 1320, 60, 1995, 255, "名前", nullptr, 0, false, Qt::AlignHCenter},
      {"Label3", 3360, 60, 375, 255, "ﾐｰﾄ"},
      {"Label4", 3780, 60, 555, 255, "ﾊﾟﾜｰ"},
      {"Label8", 4200, 60, 435, 255, "ｺｽﾄ"},
      {"Label2", 420, 3600, 435, 255, "投手"},
      {"Label13", 900, 3600, 375, 255, "ID", nullptr, 0, false, Qt::AlignHCenter},
      {"Label14", 1320, 3600, 2055, 255, "名前", nullptr, 0, false, Qt::AlignHCenter},
      {"Label5", 3360, 3600, 375, 255, "制球"},
      {"Label6", 3780, 3600, 375, 255, "球威"},
      {"Label9", 4200, 3600, 375, 255, "ｺｽﾄ"},
      {"Label15", 4800, 60, 975, 255, "ﾁｰﾑ名"},
      {"txtTeamName", 4800, 300, 1755, 315},
      {"Label16", 4800, 720, 975, 255, "ﾁｰﾑｲﾆｼｬﾙ"},
      {"txtTeamInitial", 4800, 900, 435, 315},
      {"Label10", 4800, 1380, 675, 255, "ｺｽﾄ合計"},
      {"lblTotal", 4800, 1620, 975, 315, "0/48", bold, 12, true, Qt::AlignHCenter, true},
      {"cmdChange", 4800, 2100, 1635, 315, "選手入替"},
      {"cmdSaveData", 4800, 2820, 1635, 315, "ﾁｰﾑﾃﾞｰﾀ保存"},
      {"cmdLoadData", 4800, 3180, 1635, 315, "ﾁｰﾑﾃﾞｰﾀ読込"},
      {"cmdCancel", 4800, 3840, 1635, 315, "タイトルに戻る"},
  };
  // Ten slots of six controls, nine ticks and these 22 make 91 rows. ExpectControls also compares
  // the number of named children, so a control added to the window without a row here fails the
  // test.
  rows.insert(rows.end(), rest.begin(), rest.end());
  ExpectControls(editor, rows);
  // Some headings overlap: Label4 runs from 3780 to 4335 while Label8 starts at 4200. A label that
  // filled its own background would paint over its neighbour's text.
  for (QLabel* label : editor.findChildren<QLabel*>()) {
    EXPECT_FALSE(label->autoFillBackground()) << label->objectName().toStdString();
  }
  // A whole ID fits inside the ID label's border, in the font that draws it here.
  for (QLabel* id : editor.lblID) {
    // contentsRect leaves out the frame, so this measures the room that is really left for the
    // digits inside a label 435 / 15 = 29 pixels wide.
    EXPECT_LE(QFontMetrics(id->font()).horizontalAdvance(QStringLiteral("0098")),
              id->contentsRect().width());
    // With a frame and the default negative indent, QLabel adds half the width of an "x" at the
    // aligned edge, which would take room from the ID. Zero turns that off.
    EXPECT_EQ(id->indent(), 0);
  }
  // Typing stops at 20 and 3 characters.
  for (auto [box, limit] : {std::pair{editor.txtTeamName, 20}, {editor.txtTeamInitial, 3}}) {
    // The boxes open with a default name and initial, which would use up part of the limit.
    // Emptied first, 25 typed letters must leave exactly 20 and 3.
    box->clear();
    QTest::keyClicks(box, QString(25, QLatin1Char('x')));
    EXPECT_EQ(box->text(), QString(limit, QLatin1Char('x')));
  }

  // Tab goes down all ten slot buttons first and then down the nine ticks, not across each row,
  // and ends with the two boxes and the four commands.
  std::vector<QString> order;
  for (int i = 0; i < 10; ++i) order.push_back(QStringLiteral("cmdFielder(%1)").arg(i));
  for (int i = 0; i < 9; ++i) order.push_back(QStringLiteral("chkEdit(%1)").arg(i));
  for (const char* name :
       {"txtTeamName", "txtTeamInitial", "cmdChange", "cmdSaveData", "cmdLoadData", "cmdCancel"}) {
    order.push_back(QString::fromUtf8(name));
  }
  EXPECT_EQ(testing::TabOrder(editor), order);
  EXPECT_EQ(editor.focusWidget(), editor.cmdFielder[0]);
}

TEST(TeamEditor, EveryVisitOpensBlank) {
  Harness h;
  h.flow.OpenTeamEdit();
  auto* editor = static_cast<frmTeamEdit*>(Harness::Shown("frmTeamEdit"));
  ASSERT_NE(editor, nullptr);
  // Changes a slot, a tick and the name, so the second visit would show it if anything were
  // carried over.
  Choose(*editor, 0, U"0005");
  editor->chkEdit[0]->setChecked(true);
  editor->txtTeamName->setText(QStringLiteral("赤組"));
  // After this click the old editor pointer must not be used again. It is fetched anew below, once
  // the title has opened the editor a second time.
  editor->cmdCancel->click();  // back to the title, which opens the editor afresh
  auto* title = static_cast<frmTitle*>(Harness::Shown("frmTitle"));
  ASSERT_NE(title, nullptr);
  // Exactly one window may be showing, so leaving the editor has to take it off the screen and not
  // just put the title on top.
  EXPECT_EQ(Harness::ShownNames(), std::vector<QString>{"frmTitle"});
  title->cmdTeamEdit->click();
  editor = static_cast<frmTeamEdit*>(Harness::Shown("frmTeamEdit"));
  ASSERT_NE(editor, nullptr);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Row(*editor, i), kBlankRow) << i;
  for (QCheckBox* mark : editor->chkEdit) EXPECT_FALSE(mark->isChecked());
  EXPECT_EQ(editor->txtTeamName->text(), QStringLiteral("マイチーム"));
  EXPECT_EQ(editor->txtTeamInitial->text(), QStringLiteral("Mt"));
  EXPECT_EQ(editor->lblTotal->text(), QStringLiteral("0/48"));
  EXPECT_EQ(TotalColor(*editor), QColor(0, 0, 0));
  EXPECT_EQ(h.quits, 0);
  EXPECT_TRUE(h.messages.shown.empty());
}

TEST_F(EditorTest, SlotButtonsFillThroughThePicker) {
  // Ticked before any choice, so that the check further down can tell that filling a slot leaves
  // the ticks alone.
  editor.chkEdit[0]->setChecked(true);
  // "1" opens the fielders, modal over the editor.
  WhenModal<frmSelectList>([this](frmSelectList& picker) {
    EXPECT_EQ(picker.parentWidget(), &editor);
    EXPECT_TRUE(picker.isModal());
    EXPECT_EQ(picker.Label1->text(), QStringLiteral("野手を選んでください"));
    EXPECT_EQ(picker.lstPlayer->count(), 88);
    picker.lstPlayer->setCurrentRow(testing::RowOf(picker, U"0005"));
    picker.cmdOK->click();
  });
  // The callback has to be set up before this click, because the click doesn't return until the
  // modal picker has closed. That is also why the checks on the picker sit inside the callback.
  editor.cmdFielder[0]->click();
  // The slot button sets this shared flag, which goes with the list the picker offers: false for
  // slot 0 and its 88 fielders, true for slot 9 and its 22 pitchers.
  EXPECT_FALSE(h.module1->SelectPitcher);
  EXPECT_EQ(Row(editor, 0), (std::vector<QString>{"0005", "鳴海蒼馬", "S", "D", "7"}));
  EXPECT_EQ(editor.lblTotal->text(), QStringLiteral("7/48"));
  EXPECT_TRUE(editor.chkEdit[0]->isChecked()) << "the marks are not touched";

  // "P" opens the pitchers.
  WhenModal<frmSelectList>([](frmSelectList& picker) {
    EXPECT_EQ(picker.Label1->text(), QStringLiteral("投手を選んでください"));
    EXPECT_EQ(picker.lstPlayer->count(), 22);
    picker.lstPlayer->setCurrentRow(testing::RowOf(picker, U"0004"));
    picker.cmdOK->click();
  });
  editor.cmdFielder[9]->click();
  EXPECT_TRUE(h.module1->SelectPitcher);
  EXPECT_EQ(Row(editor, 9), (std::vector<QString>{"0004", "朝比奈仁", "A", "B", "7"}));
  EXPECT_EQ(editor.lblTotal->text(), QStringLiteral("14/48"));

  // Cancel and the picker's close box, after a highlight, leave the filled slot as it was.
  const Shown before = Snapshot(editor);
  WhenModal<frmSelectList>([](frmSelectList& picker) {
    picker.lstPlayer->setCurrentRow(5);
    picker.cmdCancel->click();
  });
  editor.cmdFielder[0]->click();
  WhenModal<frmSelectList>([](frmSelectList& picker) {
    picker.lstPlayer->setCurrentRow(5);
    picker.close();
  });
  editor.cmdFielder[0]->click();
  EXPECT_EQ(Snapshot(editor), before);

  // A player who already stands in another slot can be chosen again.
  Choose(editor, 1, U"0005");
  EXPECT_EQ(Row(editor, 1), Row(editor, 0));
  EXPECT_EQ(editor.lblTotal->text(), QStringLiteral("21/48"));
  EXPECT_EQ(h.quits, 0);
  EXPECT_TRUE(h.messages.shown.empty());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "every picker has gone";
}

TEST_F(EditorTest, TotalIsBlackUpToTheCapAndRedAbove) {
  // Everyone but the pitcher, who costs 2, so the total starts at 46 and the next choice lands
  // exactly on the cap. Landing on it must still be black.
  Fill(editor, {kTeam48.begin(), kTeam48.end() - 1});
  EXPECT_EQ(editor.lblTotal->text(), QStringLiteral("46/48"));
  Choose(editor, 9, U"0031");
  EXPECT_EQ(editor.lblTotal->text(), QStringLiteral("48/48"));
  EXPECT_EQ(TotalColor(editor), QColor(0, 0, 0));
  Choose(editor, 0, U"0034");  // cost 4 in place of 3
  EXPECT_EQ(editor.lblTotal->text(), QStringLiteral("49/48"));
  EXPECT_EQ(TotalColor(editor), QColor(255, 0, 0));
  // Putting the cheaper player back brings the total from 49 to 48, which shows that the colour is
  // set again in both directions and doesn't stay red.
  Choose(editor, 0, U"0017");
  EXPECT_EQ(editor.lblTotal->text(), QStringLiteral("48/48"));
  EXPECT_EQ(TotalColor(editor), QColor(0, 0, 0));
}

TEST_F(EditorTest, SwapNeedsExactlyTwoTicks) {
  Fill(editor, kTeam48);
  // None, one, three and four ticks: the counts on either side of two, as an exact test is needed
  // and not "at least two".
  const std::vector<std::vector<int>> tick_sets = {{}, {4}, {0, 1, 2}, {0, 3, 5, 8}};
  for (const std::vector<int>& ticks : tick_sets) {
    // The editor is shared by all the rounds and a refused swap leaves the ticks standing, so each
    // round has to clear the last one's.
    for (QCheckBox* mark : editor.chkEdit) mark->setChecked(false);
    for (int i : ticks) editor.chkEdit[static_cast<std::size_t>(i)]->setChecked(true);
    h.messages.shown.clear();
    const Shown before = Snapshot(editor);
    editor.cmdChange->click();
    EXPECT_EQ(h.messages.shown,
              (std::vector<Message>{
                  Warning(U"選手を入れ替えるにはチェックが２ヶ所必要です", U"入替できません")}))
        << ticks.size() << " ticks";
    // The warning has to belong to the editor window, so that it comes up over it.
    EXPECT_EQ(h.messages.owners.back(), &editor);
    EXPECT_EQ(Snapshot(editor), before) << ticks.size() << " ticks";
  }
}

TEST_F(EditorTest, SwapExchangesTwoRowsAndKeepsBothTicks) {
  // Slot 4 is left blank for the second half of the test. Without its player, who costs 5, the
  // team adds up to 43.
  Fill(editor,
       {U"0017", U"0018", U"0019", U"0020", U"", U"0023", U"0025", U"0026", U"0027", U"0031"});
  // Copies of the texts from before the first swap. Slot 1 takes no part in it, so its row is
  // still good for the second one.
  const std::vector<QString> row2 = Row(editor, 2), row6 = Row(editor, 6), row1 = Row(editor, 1);
  const QString total = editor.lblTotal->text();
  // Ticked lower row first, to show that the order of ticking plays no part in the swap.
  editor.chkEdit[6]->setChecked(true);
  editor.chkEdit[2]->setChecked(true);
  editor.cmdChange->click();
  EXPECT_EQ(Row(editor, 2), row6);
  EXPECT_EQ(Row(editor, 6), row2);
  EXPECT_TRUE(editor.chkEdit[2]->isChecked() && editor.chkEdit[6]->isChecked());
  EXPECT_EQ(editor.lblTotal->text(), total);

  // A filled slot swapped with a blank one: the player moves and leaves a blank behind.
  editor.chkEdit[2]->setChecked(false);
  editor.chkEdit[6]->setChecked(false);
  editor.chkEdit[1]->setChecked(true);
  editor.chkEdit[4]->setChecked(true);
  editor.cmdChange->click();
  EXPECT_EQ(Row(editor, 4), row1);
  EXPECT_EQ(Row(editor, 1), kBlankRow);
  EXPECT_TRUE(h.messages.shown.empty());
}

TEST_F(EditorTest, SaveRunsTheTeamChecksBeforeAnythingIsAsked) {
  struct Case {
    const char* what;
    std::vector<std::u32string> ids;
    QString name, initial;
    std::vector<Message> messages;
  };
  // The messages in the order of the checks. The first check that fails ends the run, so a team
  // with several faults is told about only one kind.
  const Message blank = Warning(U"登録されていない部分があります");
  const Message twice = Warning(U"重複して登録されている部分があります");
  const Message cost = Warning(U"チームの合計コストが最大値を越えています");
  const Message naming = Warning(U"チーム名、あるいはチームイニシャルが設定されていません");
  // Three slots with the same player give two warnings, one for each slot that repeats an earlier
  // one. Counting pairs of slots would give three.
  const std::vector<std::u32string> triple = {U"0017", U"0017", U"0017", U"0020", U"0021",
                                              U"0023", U"0025", U"0026", U"0027", U"0031"};
  // Two different players, each standing twice (0017 in slots 0 and 5, 0020 in slots 3 and 7),
  // give one warning each. The total is 44, so the cost check can't be involved.
  const std::vector<std::u32string> pairs = {U"0017", U"0018", U"0019", U"0020", U"0021",
                                             U"0017", U"0025", U"0020", U"0027", U"0031"};
  std::vector<std::u32string> two_blank = triple;
  // Two blanks still give a single warning, and neither the duplicate nor the missing name beside
  // them is reported.
  two_blank[3] = two_blank[7] = U"";
  // Swapping in 0034, cost 4, for 0017, cost 3, puts the team one over the cap with no duplicate,
  // so the cost check is the first to fail.
  std::vector<std::u32string> cost49 = kTeam48;
  cost49[0] = U"0034";
  const Case cases[] = {
      {"two blank slots, a duplicate, no name", two_blank, "", "Mt", {blank}},
      {"one player in three slots", triple, "", "", {twice, twice}},
      {"two pairs", pairs, "赤組", "A", {twice, twice}},
      {"total 49", cost49, "", "", {cost}},
      {"no name", kTeam48, "", "Mt", {naming}},
      {"no initial", kTeam48, "赤組", "", {naming}},
      {"neither", kTeam48, "", "", {naming}},
  };
  for (const Case& c : cases) {
    editor.ClearTeam();
    Fill(editor, c.ids);
    editor.txtTeamName->setText(c.name);
    editor.txtTeamInitial->setText(c.initial);
    h.messages.shown.clear();
    editor.cmdSaveData->click();
    EXPECT_EQ(h.messages.shown, c.messages) << c.what;
    // The calls are never cleared in this loop, so the dialog must not have opened in this case or
    // in one before it.
    EXPECT_TRUE(h.dialogs.calls.empty()) << c.what;
  }
  EXPECT_EQ(editor.lblTotal->text(), QStringLiteral("48/48"));
  // A refused save must also leave the total as it stood, over the cap and in red.
  Fill(editor, cost49);
  editor.cmdSaveData->click();
  EXPECT_EQ(editor.lblTotal->text(), QStringLiteral("49/48"));
  EXPECT_EQ(TotalColor(editor), QColor(255, 0, 0));

  // A team that passes goes on to the dialog; cancelling it writes nothing and says nothing.
  Fill(editor, kTeam48);
  editor.txtTeamName->setText(QStringLiteral("赤組"));
  editor.txtTeamInitial->setText(QStringLiteral("A"));
  h.messages.shown.clear();
  // No answer is queued in this test, which the fake dialog takes as the player cancelling.
  editor.cmdSaveData->click();
  ASSERT_EQ(h.dialogs.calls.size(), 1u);
  EXPECT_EQ(h.dialogs.calls[0].kind, U"save");
  EXPECT_TRUE(h.messages.shown.empty());
  EXPECT_TRUE(folder.Names().empty());
}

TEST_F(EditorTest, SaveWritesTheTeamLineInCp932AndLoadBringsItBack) {
  struct Case {
    std::string chosen, written;
  };
  // The extension is matched without regard to case and added only when it is missing.
  // "myteam.txt" counts as having none of its own, so it becomes "myteam.txt.tdt" and not
  // "myteam.tdt".
  const Case cases[] = {
      {"myteam", "myteam.tdt"},
      {"myteam.TDT", "myteam.TDT"},
      {"myteam.txt", "myteam.txt.tdt"},
      {"myteam.tdt", "myteam.tdt"},
  };
  Fill(editor, kTeam48);
  const Shown shown = Snapshot(editor);
  for (const Case& c : cases) {
    // A new folder for each case, so that the list of names holds just the file this save wrote
    // and an earlier case can't bring up the question about replacing.
    ScratchDir here;
    h.messages.shown.clear();
    h.dialogs.calls.clear();
    h.dialogs.answers = {Q(here / c.chosen)};
    editor.cmdSaveData->click();
    ASSERT_EQ(h.dialogs.calls.size(), 1u);
    EXPECT_EQ(h.dialogs.calls[0].owner, &editor);
    EXPECT_EQ(h.dialogs.calls[0].filter, U"チームデータ(*.tdt)|*.tdt");
    EXPECT_TRUE(h.dialogs.calls[0].initial_folder.isEmpty());
    EXPECT_EQ(here.Names(), std::vector<std::string>{c.written}) << c.chosen;
    EXPECT_EQ(ReadBytes(here / c.written), kTeam48Bytes + kMyTeamBytes + "/Mt\r\n") << c.chosen;
    EXPECT_EQ(h.messages.shown, std::vector<Message>{kSaved}) << c.chosen;
    EXPECT_EQ(Snapshot(editor), shown) << "the editor keeps its contents";

    // A second editor starts blank, so whatever it shows after loading can only have come from the
    // file.
    frmTeamEdit other(h.context);
    h.dialogs.answers = {Q(here / c.written)};
    other.cmdLoadData->click();
    EXPECT_EQ(Snapshot(other), shown) << c.chosen;
  }
}

TEST_F(EditorTest, ReplacingAFileUnderTheAppendedNameIsAskedFirst) {
  Fill(editor, kTeam48);
  const std::string old_bytes = kTeam48Bytes + "Old/Od\r\n";
  const std::string new_bytes = kTeam48Bytes + kMyTeamBytes + "/Mt\r\n";
  const Message question =
      Warning(U"「myteam.tdt」は既にあります。\r\n置き換えますか？", U"ファイルを保存");
  WriteBytes(folder / "myteam.tdt", old_bytes);

  // Chosen without the extension, so the dialog only saw "myteam". The editor is the one to find
  // that "myteam.tdt" exists, and it has to ask.
  h.dialogs.answers = {Q(folder / "myteam")};
  // The answer is no: the question is the only message, with no confirmation after it, and the old
  // bytes stay.
  h.messages.answers = {false};
  editor.cmdSaveData->click();
  EXPECT_EQ(h.messages.shown, std::vector<Message>{question});
  EXPECT_EQ(ReadBytes(folder / "myteam.tdt"), old_bytes);

  h.messages.shown.clear();
  h.dialogs.answers = {Q(folder / "myteam")};
  h.messages.answers = {true};
  editor.cmdSaveData->click();
  EXPECT_EQ(h.messages.shown, (std::vector<Message>{question, kSaved}));
  EXPECT_EQ(ReadBytes(folder / "myteam.tdt"), new_bytes);

  // The name as chosen was the dialog's to ask about; saving again replaces it.
  WriteBytes(folder / "myteam.tdt", old_bytes);
  h.messages.shown.clear();
  h.dialogs.answers = {Q(folder / "myteam.tdt")};
  editor.cmdSaveData->click();
  EXPECT_EQ(h.messages.shown, std::vector<Message>{kSaved});
  EXPECT_EQ(ReadBytes(folder / "myteam.tdt"), new_bytes);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"myteam.tdt"});
}

TEST_F(EditorTest, AFailedWriteIsToldAndNeverConfirmed) {
  Fill(editor, kTeam48);
  // A folder under the file's name makes the write fail on any system, without depending on
  // permissions.
  std::filesystem::create_directory(folder / "taken.tdt");
  struct Case {
    std::string chosen, target;
    std::u32string reason;
  };
  // Two ways to fail, each with its own reason. The message gives the path that was tried, so for
  // "missing/myteam" it has to show the added extension.
  const Case cases[] = {{"missing/myteam", "missing/myteam.tdt", U"保存先のフォルダがありません"},
                        {"taken.tdt", "taken.tdt", U"書き込みに失敗しました"}};
  for (const Case& c : cases) {
    const Shown before = Snapshot(editor);
    h.messages.shown.clear();
    h.dialogs.answers = {Q(folder / c.chosen)};
    editor.cmdSaveData->click();
    EXPECT_EQ(h.messages.shown,
              std::vector<Message>{Warning(U"チームデータを保存できませんでした（" + c.reason +
                                           U"）\r\n" + FromQString(Q(folder / c.target)))})
        << c.chosen;
    EXPECT_EQ(Snapshot(editor), before);
  }
  // Nothing is left behind: no missing folder created, no partial file next to the target.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"taken.tdt"});
  EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.tdt"));
}

TEST_F(EditorTest, ANameThatWouldNotLoadBackIsRefusedBeforeTheDialog) {
  struct Case {
    QString name, initial;
    std::vector<Message> messages;
  };
  // One warning for each rule broken, not for each character: the two commas in "a,b/c,d" are told
  // once. Those for the name come before those for the initial. "〜" and "¥" do have a CP932 byte
  // form, but it reads back as another character, so they are refused like the emoji that has
  // none.
  const Case cases[] = {
      {"赤,組", "Mt", {Warning(U"チーム名に半角の「,」は使えません")}},
      {"赤/組", "Mt", {Warning(U"チーム名に半角の「/」は使えません")}},
      {"赤組", "M,t", {Warning(U"チームイニシャルに半角の「,」は使えません")}},
      {"a,b/c,d",
       "x,",
       {Warning(U"チーム名に半角の「,」は使えません"),
        Warning(U"チーム名に半角の「/」は使えません"),
        Warning(U"チームイニシャルに半角の「,」は使えません")}},
      {"😀組", "Mt", {Warning(U"チーム名の「😀」はチームデータに保存できない文字です")}},
      {"波〜組",
       "Mt",
       {Warning(U"チーム名の「〜」はチームデータに保存できない文字です（保存すると「～」に変わりま"
                U"す）")}},
      {"赤組",
       "¥",
       {Warning(U"チームイニシャルの「¥」はチームデータに保存できない文字です（保存すると「\\」に変"
                U"わります）")}},
  };
  // A team that passes every check, so that only the name or the initial can be the cause of a
  // refusal.
  Fill(editor, kTeam48);
  for (const Case& c : cases) {
    editor.txtTeamName->setText(c.name);
    editor.txtTeamInitial->setText(c.initial);
    const Shown before = Snapshot(editor);
    h.messages.shown.clear();
    // An answer is ready although the dialog should not open. If it did, the save would go through
    // and the folder check at the end would fail.
    h.dialogs.answers = {Q(folder / "myteam.tdt")};
    editor.cmdSaveData->click();
    EXPECT_EQ(h.messages.shown, c.messages) << c.name.toStdString();
    EXPECT_TRUE(h.dialogs.calls.empty()) << c.name.toStdString();
    EXPECT_EQ(Snapshot(editor), before);
  }
  EXPECT_TRUE(folder.Names().empty());
}

// The table that korvanne-sim best is checked against too: every name the boxes can hold is saved
// and loads back unchanged, or is refused before the dialog with the table's warnings, over-long
// names included. A line break, which no box holds, never reaches a file.
TEST_F(EditorTest, TheNamesOfTheSharedTableAreSavedOrRefusedAsTheTableSays) {
  Fill(editor, kTeam48);
  int saved = 0, refused = 0;
  for (const testing::NamingCase& c : testing::NamingCases()) {
    const std::string what = ToUtf8(c.name) + " / " + ToUtf8(c.initial);
    editor.txtTeamName->setText(ToQString(c.name));
    editor.txtTeamInitial->setText(ToQString(c.initial));
    if (c.name.find_first_of(U"\r\n") != std::u32string::npos ||
        c.initial.find_first_of(U"\r\n") != std::u32string::npos) {
      continue;  // no box of the editor holds a line break
    }
    h.messages.shown.clear();
    // Cleared for each case because a refusal must leave the list empty, while the cases that save
    // add to it.
    h.dialogs.calls.clear();
    h.dialogs.answers = {Q(folder / "team.tdt")};
    editor.cmdSaveData->click();
    std::vector<Message> expected;
    for (const std::u32string& warning : c.warnings) expected.push_back(Warning(warning));
    if (c.warnings.empty()) {
      expected.push_back(kSaved);
      ++saved;
    } else {
      EXPECT_TRUE(h.dialogs.calls.empty()) << what;
      ++refused;
    }
    EXPECT_EQ(h.messages.shown, expected) << what;
    // Only a saved case has a file of its own to load; after a refusal team.tdt may be missing or
    // still hold an earlier case.
    if (!c.warnings.empty()) continue;
    frmTeamEdit other(h.context);
    h.dialogs.answers = {Q(folder / "team.tdt")};
    other.cmdLoadData->click();
    EXPECT_EQ(Snapshot(other), Snapshot(editor)) << what;
  }
  // Guards against a table that is empty or mostly skipped, with which the loop would pass without
  // checking much.
  EXPECT_GE(saved, 5);
  EXPECT_GE(refused, 10);
}

TEST_F(EditorTest, EveryNameThatIsSavedLoadsBackUnchanged) {
  struct Case {
    QString name, initial;
  };
  // For "A/B" the line ends in "赤組/A/B": loading splits at the first "/", so the rest belongs to
  // the initial. That is why "/" is refused in a name but not in an initial.
  const Case cases[] = {
      {"青空ﾌｧｲﾀｰｽﾞ", "Aoz"},  // half-width katakana stays half-width
      {"波～組，／", "Ｗ／"},  // the full-width forms are plain characters
      {"\"引用\"の組", "\"Q\""},
      {" 空白 ", " M "},
      {"赤組", "A/B"},  // the first "/" ends the name; the initial may hold one
      {"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴ", "髙①Ⅱ"},
  };
  Fill(editor, kTeam48);
  for (const Case& c : cases) {
    editor.txtTeamName->setText(c.name);
    editor.txtTeamInitial->setText(c.initial);
    h.messages.shown.clear();
    h.dialogs.answers = {Q(folder / "team.tdt")};
    editor.cmdSaveData->click();
    EXPECT_EQ(h.messages.shown, std::vector<Message>{kSaved}) << c.name.toStdString();

    frmTeamEdit other(h.context);
    h.dialogs.answers = {Q(folder / "team.tdt")};
    other.cmdLoadData->click();
    EXPECT_EQ(other.txtTeamName->text(), c.name);
    EXPECT_EQ(other.txtTeamInitial->text(), c.initial);
    EXPECT_EQ(Snapshot(other), Snapshot(editor));
  }
  // The loop rewrites one file, so this is the last case. Its 20 full-width letters take 40 bytes,
  // which shows that the limit counts characters and not bytes.
  EXPECT_EQ(ReadBytes(folder / "team.tdt"), kTeam48Bytes +
                                                "\x82\x60\x82\x61\x82\x62\x82\x63\x82\x64\x82\x65"
                                                "\x82\x66\x82\x67\x82\x68\x82\x69\x82\x6A\x82\x6B"
                                                "\x82\x6C\x82\x6D\x82\x6E\x82\x6F\x82\x70\x82\x71"
                                                "\x82\x72\x82\x73/\xFB\xFC\x87\x40\x87\x55\r\n");
}

TEST_F(EditorTest, LoadFillsTheSlotsAsTheFileHasThem) {
  // Slot 3 names no roster player, slot 5 is empty, a pitcher (0002, cost 9) bats first and
  // 0018 stands twice; the initial holds five characters, of which three count.
  WriteBytes(folder / "odd.tdt",
             "00020018001809990021----0025002600270031"
             "\x90\xC2\x8B\xF3"
             "/ABCDE\r\n");
  // Starts from a full team with two ticks, so that slots 3 and 5 have to be emptied by the load
  // and don't just happen to be blank.
  Fill(editor, kTeam48);
  editor.chkEdit[1]->setChecked(true);
  editor.chkEdit[7]->setChecked(true);
  h.dialogs.answers = {Q(folder / "odd.tdt")};
  editor.cmdLoadData->click();
  ASSERT_EQ(h.dialogs.calls.size(), 1u);
  EXPECT_EQ(h.dialogs.calls[0].kind, U"open");
  EXPECT_EQ(h.dialogs.calls[0].owner, &editor);
  EXPECT_EQ(h.dialogs.calls[0].filter, U"チームデータ(*.tdt)|*.tdt");
  EXPECT_TRUE(h.dialogs.calls[0].initial_folder.isEmpty());
  EXPECT_TRUE(h.messages.shown.empty());
  const std::vector<QString> ids = {"0002", "0018", "0018", "",     "0021",
                                    "",     "0025", "0026", "0027", "0031"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(editor.lblID[static_cast<std::size_t>(i)]->text(), ids[i]);
  EXPECT_EQ(Row(editor, 0), (std::vector<QString>{"0002", "氷室凌牙", "A", "A", "9"}));
  EXPECT_EQ(Row(editor, 3), kBlankRow);
  for (QCheckBox* mark : editor.chkEdit) EXPECT_FALSE(mark->isChecked()) << "loading clears ticks";
  // 9 + 5 + 5 + 5 + 7 + 6 + 5 + 2
  EXPECT_EQ(editor.lblTotal->text(), QStringLiteral("44/48"));
  EXPECT_EQ(editor.txtTeamName->text(), QStringLiteral("青空"));
  EXPECT_EQ(editor.txtTeamInitial->text(), QStringLiteral("ABC"));

  // Above the cap the loaded team is shown as it is, in red.
  WriteBytes(folder / "dear.tdt", "0002000300050006000700080011001200150004Dear/Hi");
  h.dialogs.answers = {Q(folder / "dear.tdt")};
  editor.cmdLoadData->click();
  EXPECT_EQ(editor.lblTotal->text(), QStringLiteral("78/48"));
  EXPECT_EQ(TotalColor(editor), QColor(255, 0, 0));
}

// A file may hold a longer name than the box takes from the keyboard: it is shown whole, its save
// is refused with the reason before the dialog, and once the player has shortened it to 20
// characters it saves.
TEST_F(EditorTest, ALoadedLongNameIsShownWholeAndRefusedUntilShortened) {
  // The name's bytes and its letters are separate literals because a hex escape takes in every hex
  // digit after it: "\xF3" followed directly by "ABCDEF" would be read as one escape. The whole
  // name is 2 + 23 = 25 characters.
  WriteBytes(folder / "long.tdt", kTeam48Bytes + "\x90\xC2\x8B\xF3" +
                                      "ABCDEFGHIJKLMNOPQRSTUVW/Ao\r\n");  // 青空 and 23 letters
  const QString whole = QStringLiteral("青空ABCDEFGHIJKLMNOPQRSTUVW");
  h.dialogs.answers = {Q(folder / "long.tdt")};
  editor.cmdLoadData->click();
  EXPECT_EQ(editor.txtTeamName->text(), whole);

  h.dialogs.calls.clear();
  // The refused save never gets to the dialog, so this answer is still waiting when the shortened
  // name is saved further down.
  h.dialogs.answers = {Q(folder / "saved.tdt")};
  editor.cmdSaveData->click();
  EXPECT_EQ(h.messages.shown, std::vector<Message>{Warning(U"チーム名は20文字までです")});
  EXPECT_TRUE(h.dialogs.calls.empty());
  EXPECT_EQ(editor.txtTeamName->text(), whole) << "never cut";

  editor.txtTeamName->setFocus();
  // Puts the cursor at the end without selecting, so that the five backspaces take the last
  // letters, S to W, and leave 20 characters.
  editor.txtTeamName->end(false);
  for (int i = 0; i < 5; ++i) QTest::keyClick(editor.txtTeamName, Qt::Key_Backspace);
  QTest::keyClicks(editor.txtTeamName, QStringLiteral("XY"));  // the box is full again
  EXPECT_EQ(editor.txtTeamName->text(), whole.left(20));
  h.messages.shown.clear();
  editor.cmdSaveData->click();
  EXPECT_EQ(h.messages.shown, std::vector<Message>{kSaved});
  // "青空" and the 18 letters A to R make 20. The X and Y typed into the full box are not in the
  // file.
  EXPECT_EQ(ReadBytes(folder / "saved.tdt"),
            kTeam48Bytes + "\x90\xC2\x8B\xF3" + "ABCDEFGHIJKLMNOPQR/Ao\r\n");
}

TEST_F(EditorTest, AFileThatHoldsNoTeamLeavesTheEditorAsItWas) {
  WriteBytes(folder / "noslash.tdt", kTeam48Bytes + kMyTeamBytes + "Mt\r\n");
  WriteBytes(folder / "early.tdt", "0017001800190020/Mt\r\n");
  WriteBytes(folder / "empty.tdt", "");
  // The slash and the 40 digits are in place here, but the two bytes before the slash stand for no
  // character in CP932, so the file fails as text before it is looked at as a team.
  WriteBytes(folder / "binary.tdt", kTeam48Bytes + "\x85\x40/Mt\r\n");
  std::filesystem::create_directory(folder / "folder.tdt");
  struct Case {
    std::string file;
    std::u32string reason;
  };
  const std::u32string no_line =
      U"チームデータがありません（チーム名とイニシャルを区切る「/」が見つかりません）";
  // In "early.tdt" there is a "/", but at offset 16, inside the part that belongs to the IDs. It
  // therefore doesn't count as the one that ends the name. "gone.tdt" is never created.
  const Case cases[] = {
      {"noslash.tdt", no_line},
      {"early.tdt", no_line},
      {"empty.tdt", no_line},
      {"binary.tdt", U"Shift-JIS のテキストファイルではないため読み込めません"},
      {"folder.tdt", U"ファイルを開けませんでした"},
      {"gone.tdt", U"ファイルを開けませんでした"},
  };
  Fill(editor, kTeam48);
  // A tick and a changed name, since a successful load would clear the one and replace the other.
  // The snapshot shows that a failed load does neither.
  editor.chkEdit[2]->setChecked(true);
  editor.txtTeamName->setText(QStringLiteral("赤組"));
  const Shown before = Snapshot(editor);
  for (const Case& c : cases) {
    h.messages.shown.clear();
    h.dialogs.answers = {Q(folder / c.file)};
    editor.cmdLoadData->click();
    EXPECT_EQ(h.messages.shown,
              std::vector<Message>{Warning(c.reason + U"\r\n" + FromQString(Q(folder / c.file)))})
        << c.file;
    EXPECT_EQ(Snapshot(editor), before) << c.file;
  }
  // A cancelled dialog changes nothing and says nothing.
  h.messages.shown.clear();
  // The loop used up its last answer, so the dialog counts as cancelled here.
  editor.cmdLoadData->click();
  EXPECT_TRUE(h.messages.shown.empty());
  EXPECT_EQ(Snapshot(editor), before);
}

TEST(TeamEditor, BackGoesToTheTitleAndTheCloseBoxEndsTheGame) {
  Harness h;
  auto* editor = static_cast<frmTeamEdit*>(h.flow.OpenTeamEdit());
  editor->cmdCancel->click();
  // Carries out the deletions that closed windows have put off with deleteLater. Without this they
  // would wait for an event loop, and the checks below would not cover the editor's destruction.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Harness::ShownNames(), std::vector<QString>{"frmTitle"});
  EXPECT_EQ(h.quits, 0);
  Harness::CloseAll();

  h.flow.OpenTeamEdit()->close();  // the close box
  // The count runs through the whole test, so one also means that neither the way back to the
  // title nor CloseAll ended the game.
  EXPECT_EQ(h.quits, 1);
}

TEST(MessageBox, AskHasYesAndNoWithNoAsTheDefault) {
  QWidget owner;
  QtMessageBoxes boxes;
  const Message question =
      Warning(U"「myteam.tdt」は既にあります。\r\n置き換えますか？", U"ファイルを保存");
  for (const bool yes : {true, false}) {
    QString text, title;
    QMessageBox::Icon icon{};
    QMessageBox::StandardButtons buttons;
    QAbstractButton* fallback = nullptr;
    // Set up before Ask, which blocks until the box is answered. The callback runs inside that
    // call, so the locals it captures by reference are still alive, and what it reads from the box
    // is copied out because the box may be gone afterwards.
    WhenModal<QMessageBox>([&](QMessageBox& box) {
      text = box.text();
      title = box.windowTitle();
      icon = box.icon();
      buttons = box.standardButtons();
      fallback = box.defaultButton();
      // Checked while the box is open, since the buttons belong to it. With No as the default,
      // pressing Enter without reading doesn't replace a file.
      EXPECT_EQ(fallback, box.button(QMessageBox::No));
      box.button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    EXPECT_EQ(boxes.Ask(&owner, question), yes);
    // The message is written with "\r\n", while the box shows a plain "\n".
    EXPECT_EQ(text, QStringLiteral("「myteam.tdt」は既にあります。\n置き換えますか？"));
    EXPECT_EQ(title, QStringLiteral("ファイルを保存"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
  }
}

}  // namespace
}  // namespace korvanne
