// Whether the game's texts fit the controls that show them, measured in the fonts as the system
// draws them: on Linux, fontconfig and FreeType (offscreen and on X alike); on Windows, the
// system's own font engine, which native_screens_tests uses (under Wine, its null display).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <iterator>

#include "harness.hpp"
#include "screens/frmGame.hpp"
#include "screens/frmResult.hpp"
#include "screens/frmSelectCard.hpp"
#include "screens/frmTeamEdit.hpp"
#include "screens/frmTitle.hpp"
#include "screens/season/frmPennant.hpp"
#include "screens/season/frmPennantNew.hpp"

namespace korvanne {
namespace {

using testing::Harness;

// Offscreen on Windows draws with Qt's own FreeType at full hinting, whose rounded advances are
// wider than either system's own rendering: there the Windows widths are native_screens_tests'.
bool WidthsAreNotTheSystems() {
#ifdef Q_OS_WIN
  return QGuiApplication::platformName() == QStringLiteral("offscreen");
#else
  return false;
#endif
}
#define SKIP_WHERE_THE_WIDTHS_ARE_NOT_THE_SYSTEMS() \
  if (WidthsAreNotTheSystems()) GTEST_SKIP() << "the Windows widths are the windows platform's"

}  // namespace
}  // namespace korvanne

namespace korvanne {
namespace {

// Whether a label shows its text whole on one line, inside its border.
::testing::AssertionResult FitsOnOneLine(const QLabel& label, const QString& text) {
  const QFontMetrics metrics(label.font());
  const QRect room = label.contentsRect();
  const int width = metrics.horizontalAdvance(text);
  if (width <= room.width() && metrics.height() <= room.height()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << label.objectName().toStdString() << ": \"" << text.toStdString() << "\" needs " << width
         << " x " << metrics.height() << " px, has " << room.width() << " x " << room.height();
}

// The captions of a window, and the texts the game puts into its labels.
TEST(Layout, EveryTextFitsItsLabel) {
  SKIP_WHERE_THE_WIDTHS_ARE_NOT_THE_SYSTEMS();
  Harness h;
  for (auto* window : std::initializer_list<QWidget*>{
           new frmTitle(h.context), new frmTeamEdit(h.context), new frmSelectCard(h.context),
           new frmGame(h.context), new frmResult(h.context), new frmPennant(h.context),
           new frmPennantNew(h.context, nullptr)}) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
      if (label->pixmap().isNull()) {
        EXPECT_TRUE(FitsOnOneLine(*label, label->text())) << window->objectName().toStdString();
      }
    }
  }
  frmTitle phrases(h.context);
  for (std::u32string_view phrase : TitleMsg) {
    EXPECT_TRUE(FitsOnOneLine(*phrases.lblMsg, ToQString(phrase)));
  }
  // Every player's name wherever the editor and the match screen show it, and the longest texts of
  // the rest.
  frmGame game(h.context);
  game.timerStart.stop();
  frmTeamEdit editor(h.context);
  for (int i = 0; i < kBuiltInPlayers; ++i) {
    const QString name = ToQString(PlayerName(h.module1->PlayerData[static_cast<std::size_t>(i)]));
    EXPECT_TRUE(FitsOnOneLine(*editor.lblFName[0], name));
    EXPECT_TRUE(FitsOnOneLine(*game.lblSenshu[0], name));
    EXPECT_TRUE(FitsOnOneLine(*game.lblPName[0], QLatin1Char(' ') + name));
  }
  for (const char* text : {"２ベースヒット", "３ベースヒット", "プレイボール", "ゲームセット"}) {
    EXPECT_TRUE(FitsOnOneLine(*game.lblResult, QString::fromUtf8(text)));
  }
  EXPECT_TRUE(FitsOnOneLine(*game.lblIning, QStringLiteral("9回ウラ")));
  EXPECT_TRUE(FitsOnOneLine(*game.lblScore, QStringLiteral("Krn 99-99 Krn")));
  EXPECT_TRUE(FitsOnOneLine(*game.lblOut, QStringLiteral("●●●")));
  EXPECT_TRUE(FitsOnOneLine(*game.lblRunner[0], QStringLiteral("●")));
  EXPECT_TRUE(FitsOnOneLine(*game.lblIScore[0], QStringLiteral("10")));
  EXPECT_TRUE(FitsOnOneLine(*game.lblTscore[0], QStringLiteral("99")));
  // Two lines of history: eight plate appearances of the longest marks.
  const QFontMetrics history(game.lblDasekiResult->font());
  const QString eight = QStringLiteral("アウト／").repeated(8);
  EXPECT_LE(
      history.boundingRect(game.lblDasekiResult->contentsRect(), Qt::TextWordWrap, eight).height(),
      game.lblDasekiResult->contentsRect().height());
}

}  // namespace
}  // namespace korvanne

namespace korvanne {
namespace {

// Whether a text box shows its text whole, without scrolling, between its frame's sides: the
// room Qt leaves for text is the style's contents rectangle less the text margins and Qt's own
// two pixels on either side.
::testing::AssertionResult FitsItsBox(const QLineEdit& box, const QString& text) {
  QStyleOptionFrame option;  // as QLineEdit sets it up for itself
  option.initFrom(&box);
  option.rect = box.contentsRect();
  option.lineWidth =
      box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
  option.state |= QStyle::State_Sunken;
  const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
  const QMargins margins = box.textMargins();
  constexpr int kQtSideMargin = 2;
  const int room = contents.width() - margins.left() - margins.right() - 2 * kQtSideMargin;
  const int width = QFontMetrics(box.font()).horizontalAdvance(text);
  if (width <= room) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << box.objectName().toStdString() << ": \"" << text.toStdString() << "\" needs " << width
         << " px, has " << room;
}

// The longest texts the game itself puts into each text box, and into the labels that show a
// team's name, initial and total. A team name of 20 half-width characters, the most the name box
// takes (20 full-width ones are twice as wide as any name box or label, on Windows too).
TEST(Layout, EveryTextFitsItsBox) {
  SKIP_WHERE_THE_WIDTHS_ARE_NOT_THE_SYSTEMS();
  Harness h;
  const QString longest_name = QStringLiteral("Kurenai Swallows 123");
  ASSERT_EQ(longest_name.size(), 20);
  frmSelectCard setup(h.context);
  EXPECT_TRUE(FitsItsBox(*setup.txtNyujouSu, QStringLiteral("25000")));
  EXPECT_TRUE(FitsItsBox(*setup.txtNyujouSu, QStringLiteral("-9999")));
  EXPECT_TRUE(FitsItsBox(*setup.txtParkName, QStringLiteral("ユニヴァーススタジアム")));
  for (int side = 0; side < 2; ++side) {
    EXPECT_TRUE(FitsOnOneLine(*setup.lblTeamName[side], longest_name));
    EXPECT_TRUE(FitsOnOneLine(*setup.lblTeamIni[side], QStringLiteral("Krn")));
  }
  frmTeamEdit editor(h.context);
  EXPECT_TRUE(FitsItsBox(*editor.txtTeamName, longest_name));
  EXPECT_TRUE(FitsItsBox(*editor.txtTeamName, QStringLiteral("マイチーム")));
  EXPECT_TRUE(FitsItsBox(*editor.txtTeamInitial, QStringLiteral("Krn")));
  EXPECT_TRUE(FitsOnOneLine(*editor.lblTotal, QStringLiteral("48/48")));
  EXPECT_TRUE(FitsOnOneLine(*editor.lblTotal, QStringLiteral("99/48")));
  frmResult result(h.context);
  EXPECT_TRUE(FitsItsBox(*result.txtKey, QStringLiteral("4294967295-4294967295")));
  // The season's longest: two leagues of 12 at 50 matches a pair and 6 across play some 630
  // days, and the postseason up to 20 more; a league's name is up to 8 characters.
  frmPennant pennant(h.context);
  const QString longest_league = QStringLiteral("西リーグＡＢＣＤＥ");
  EXPECT_TRUE(FitsItsBox(*pennant.txtDays, QStringLiteral("999")));
  for (const QString& day :
       {QStringLiteral("第650日／全650日（交流戦）"), QStringLiteral("ポストシーズン 第670日"),
        QStringLiteral("全670日 終了　日本一：") + longest_name,
        QStringLiteral("全670日 終了　CS優勝：") + longest_name}) {
    EXPECT_TRUE(FitsOnOneLine(*pennant.lblDay, day));
  }
  const QString won =
      longest_league + QStringLiteral(" 優勝：") + longest_name + QStringLiteral("（第650日）");
  EXPECT_TRUE(FitsOnOneLine(*pennant.lblNews, won + QStringLiteral("　") + won));
  for (QLabel* league : pennant.lblLeague) EXPECT_TRUE(FitsOnOneLine(*league, longest_league));
  frmPennantNew made(h.context, nullptr);
  for (QLineEdit* name : made.txtLeagueName) EXPECT_TRUE(FitsItsBox(*name, longest_league));
  EXPECT_TRUE(FitsOnOneLine(*made.lblSplit, longest_league + QStringLiteral("のチーム数")));
  EXPECT_TRUE(FitsItsBox(*made.txtSplit, QStringLiteral("12")));
  EXPECT_TRUE(FitsItsBox(*made.txtInterleague, QStringLiteral("6")));
  EXPECT_TRUE(FitsItsBox(*made.txtGames, QStringLiteral("50")));
  EXPECT_TRUE(FitsItsBox(*made.txtSeed, QStringLiteral("4294967295")));
  EXPECT_TRUE(FitsItsBox(*made.txtParkName, QStringLiteral("ユニヴァーススタジアム")));
  frmGame game(h.context);
  game.timerStart.stop();
  for (int side = 0; side < 2; ++side) {
    EXPECT_TRUE(FitsOnOneLine(*game.lblTeamName[side], longest_name));
    EXPECT_TRUE(FitsOnOneLine(*game.lblTeamIni[side], QStringLiteral("Krn")));
    EXPECT_TRUE(FitsOnOneLine(*game.lblPTeam[side], QStringLiteral("Krn")));
  }
}

// The standings' widest texts fit their columns: a team name of 20 half-width characters, ten
// marks, a streak of two digits, a rate of 1.000 and 差 and 首位差 of three digits and a half,
// below zero.
TEST(Layout, EveryStandingsTextFitsItsColumn) {
  SKIP_WHERE_THE_WIDTHS_ARE_NOT_THE_SYSTEMS();
  Harness h;
  frmPennant pennant(h.context);
  QTableWidget& grid = *pennant.grdStandings;
  const QFontMetrics metrics(grid.font());
  constexpr int kCellMargins = 8;  // the style's padding on both sides of a cell's text
  const QString widest[] = {"12",        "Kurenai Swallows 123",
                            "M99",       "650",
                            "650",       "650",
                            "650",       "1.000",
                            "-275.5",    "-275.5",
                            "650",       "12連勝",
                            "○●△○●△○●△○"};
  ASSERT_EQ(grid.columnCount(), static_cast<int>(std::size(widest)));
  EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("優勝")) + kCellMargins, grid.columnWidth(2));
  for (int column = 0; column < grid.columnCount(); ++column) {
    const QString& text = widest[column];
    EXPECT_LE(metrics.horizontalAdvance(text) + kCellMargins, grid.columnWidth(column))
        << grid.horizontalHeaderItem(column)->text().toStdString() << " " << text.toStdString();
    const QString heading = grid.horizontalHeaderItem(column)->text();
    EXPECT_LE(metrics.horizontalAdvance(heading) + kCellMargins, grid.columnWidth(column))
        << heading.toStdString();
  }
  // And the columns fit across beside the vertical scroll bar, with no scrolling sideways.
  pennant.show();
  EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
}

}  // namespace
}  // namespace korvanne

namespace korvanne {
namespace {

// The first column, from the left, in which a label's text leaves ink: the image's own columns
// inside the border, the background's color being that of the middle of the border's inner edge.
int FirstInkColumn(QLabel& label) {
  const QImage drawn = label.grab().toImage();
  const QRect room = label.contentsRect();
  const QColor background = drawn.pixelColor(room.left(), room.top());
  for (int x = room.left(); x <= room.right(); ++x) {
    for (int y = room.top(); y <= room.bottom(); ++y) {
      if (drawn.pixelColor(x, y) != background) return x;
    }
  }
  return -1;
}

// The four digits of an ID keep clear of the box's left border, as on Linux: a clear column of
// pixels between the border and the first digit's ink, so that "0098" does not read "]098".
TEST(Layout, IdsKeepAGapBesideTheirLeftBorder) {
  SKIP_WHERE_THE_WIDTHS_ARE_NOT_THE_SYSTEMS();
  Harness h;
  frmTeamEdit editor(h.context);
  constexpr int kGap = 1;
  QLabel& id = *editor.lblID[0];
  for (int i = 0; i < kBuiltInPlayers; ++i) {
    const QString text = ToQString(PlayerId(h.module1->PlayerData[static_cast<std::size_t>(i)]));
    id.setText(text);
    const int ink = FirstInkColumn(id);
    ASSERT_GT(ink, 0) << text.toStdString();
    EXPECT_GE(ink - 1, kGap) << "\"" << text.toStdString() << "\" in " << id.width() << " px";
  }
}

}  // namespace
}  // namespace korvanne
