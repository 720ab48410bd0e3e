// Each window against its layout table: every control where the table puts it, with its text,
// font, alignment and border, in a window of the table's fixed client size; and the Japanese
// texts drawable in the fonts that stand in for the Windows gothics. Whether the texts fit is
// text_fit_test.cpp's.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QTest>

#include "harness.hpp"
#include "screens/frmGame.hpp"
#include "screens/frmInit.hpp"
#include "screens/frmResult.hpp"
#include "screens/frmSelectCard.hpp"
#include "screens/frmTeamEdit.hpp"
#include "screens/frmTitle.hpp"
#include "screens/season/frmPennant.hpp"
#include "screens/season/frmPennantNew.hpp"

namespace korvanne {
namespace {

using testing::Harness;
using testing::TabOrder;

QString Text(const QWidget& widget) {
  if (auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
  if (auto* button = qobject_cast<const QPushButton*>(&widget)) return button->text();
  if (auto* box = qobject_cast<const QLineEdit*>(&widget)) return box->text();
  if (auto* frame = qobject_cast<const QGroupBox*>(&widget)) return frame->title();
  return {};
}

Qt::Alignment Alignment(const QWidget& widget) {
  if (auto* label = qobject_cast<const QLabel*>(&widget)) return label->alignment();
  if (auto* box = qobject_cast<const QLineEdit*>(&widget)) return box->alignment();
  return {};
}

// The game's fonts, as Qt resolves them on this machine.
QString ResolvedFamily(const QFont& font) {
  return QFontInfo(font).family();
}

// A box's limit holds for what is typed, never for what the window puts in: typing stops at the
// limit; a longer text set by the window is kept whole and can be shortened but not lengthened.
void ExpectTypingLimit(QLineEdit& box, int limit, const std::string& what) {
  EXPECT_EQ(box.maxLength(), 32767) << what << ": Qt cuts nothing";
  if (limit == 0) return;
  const QString held = box.text();
  box.clear();
  QTest::keyClicks(&box, QString(limit + 1, QLatin1Char('9')));
  EXPECT_EQ(box.text(), QString(limit, QLatin1Char('9'))) << what;
  const QString longer(limit + 4, QLatin1Char('A'));
  box.setText(longer);
  EXPECT_EQ(box.text(), longer) << what;
  QTest::keyClick(&box, Qt::Key_Backspace);
  QTest::keyClicks(&box, QStringLiteral("BC"));
  EXPECT_EQ(box.text(), longer.left(limit + 3)) << what;
  box.setText(held);
}

// Every row of a table against the widget of its name. texts: the rows whose text the table
// fixes (captions); other labels are filled by the window and checked by the flows.
template <typename Window>
void ExpectTable(QWidget& window, const Table<Window>& table) {
  const Form& form = table.form;
  EXPECT_EQ(window.objectName(), QString::fromUtf8(form.name));
  EXPECT_EQ(window.size(), QSize(Px(form.width), Px(form.height)));
  EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "fixed size";
  for (const Row<Window>& table_row : table.rows) {
    const Control& row = table_row.control;
    const QString name = ControlName(row.name, row.index);
    auto* widget = window.findChild<QWidget*>(name);
    ASSERT_NE(widget, nullptr) << name.toStdString();
    const std::string what = name.toStdString();
    QRect expected(Px(row.left), Px(row.top), Px(row.width), Px(row.height));
    if (row.kind == Kind::Line) expected.adjust(0, 0, 1, 1);
    EXPECT_EQ(widget->geometry(), expected) << what;
    EXPECT_EQ(widget->parentWidget()->objectName(),
              QString::fromUtf8(row.frame ? row.frame : form.name))
        << what;
    if (row.kind == Kind::Label || row.kind == Kind::Button || row.kind == Kind::Frame) {
      if (*row.text) {
        EXPECT_EQ(Text(*widget), QString::fromUtf8(row.text)) << what;
      }
    }
    const QFont expected_font = row.font.family
                                    ? QFont(QString::fromUtf8(row.font.family), row.font.points)
                                    : QApplication::font();
    EXPECT_EQ(widget->font().family(), expected_font.family()) << what;
    EXPECT_EQ(widget->font().pointSize(), expected_font.pointSize()) << what;
    EXPECT_EQ(widget->font().bold(), row.font.bold) << what;
    if (row.kind == Kind::Label) {
      auto* label = qobject_cast<QLabel*>(widget);
      ASSERT_NE(label, nullptr) << what;
      const Qt::Alignment horizontal = row.align == Align::Center  ? Qt::AlignHCenter
                                       : row.align == Align::Right ? Qt::AlignRight
                                                                   : Qt::AlignLeft;
      EXPECT_EQ(Alignment(*label), horizontal | Qt::AlignTop) << what;
      EXPECT_EQ(HasBorder(*label), row.border) << what;
      EXPECT_EQ(label->autoFillBackground(), row.opaque) << what;
      EXPECT_TRUE(label->wordWrap()) << what;
    }
    if (row.kind == Kind::TextBox) {
      auto* box = qobject_cast<QLineEdit*>(widget);
      ASSERT_NE(box, nullptr) << what;
      ExpectTypingLimit(*box, row.max_length, what);
      EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask,
                row.align == Align::Right ? Qt::AlignRight : Qt::AlignLeft)
          << what;
    }
  }
}

// Every character a window shows has a glyph in the font that draws it.
void ExpectNoMissingGlyphs(QWidget& window) {
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    const QString text = Text(*widget) + (qobject_cast<QPlainTextEdit*>(widget)
                                              ? static_cast<QPlainTextEdit*>(widget)->toPlainText()
                                              : QString());
    const QRawFont raw = QRawFont::fromFont(widget->font());
    for (const char32_t c : text.toStdU32String()) {
      if (c == U'\n' || c == U'\t' || c == U'\r') continue;
      EXPECT_TRUE(raw.supportsCharacter(c))
          << widget->objectName().toStdString() << " U+" << std::hex << static_cast<int>(c);
    }
  }
}

TEST(Layout, FontsStandInForTheWindowsGothics) {
  EXPECT_EQ(ResolvedFamily(QFont(QStringLiteral("ＭＳ ゴシック"), 9)), QStringLiteral("IPAGothic"));
  EXPECT_EQ(ResolvedFamily(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 12)),
            QStringLiteral("IPAPGothic"));
  EXPECT_EQ(QApplication::font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
  EXPECT_EQ(QApplication::font().pointSize(), 9);
  // 9 points at 96 dots per inch: the fixed-pitch gothic's half-width and full-width rhythm.
  const QFontMetrics fixed(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
  EXPECT_EQ(fixed.horizontalAdvance(QStringLiteral("A")), 6);
  EXPECT_EQ(fixed.horizontalAdvance(QStringLiteral("試")), 12);
}

TEST(Layout, Splash) {
  Harness h;
  frmInit splash(
      h.context, [] { return true; }, [] {});
  ASSERT_TRUE(splash.Form_Load());
  splash.Timer1.stop();
  EXPECT_EQ(splash.Timer1.timerType(), Qt::PreciseTimer) << "never early";
  EXPECT_EQ(splash.Timer1.interval(), 3000);
  ExpectTable(splash, frmInit::Layout());
  EXPECT_EQ(splash.size(), QSize(97, 129));
  EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(splash.windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen);
  EXPECT_EQ(splash.palette().color(QPalette::Window), QColor(128, 128, 128));
  auto* picture = splash.findChild<QLabel*>(QStringLiteral("Picture1"));
  EXPECT_EQ(picture->pixmap().size(), QSize(96, 128));
  EXPECT_FALSE(picture->hasScaledContents());
  splash.hide();
}

TEST(Layout, Title) {
  Harness h;
  frmTitle title(h.context);
  ExpectTable(title, frmTitle::Layout());
  ExpectNoMissingGlyphs(title);
  EXPECT_EQ(title.size(), QSize(275, 310));
  EXPECT_FALSE(title.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(title.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(title.windowFlags() & Qt::WindowCloseButtonHint);
  auto* banner = title.findChild<QLabel*>(QStringLiteral("Image1"));
  EXPECT_EQ(banner->pixmap().size(), QSize(200, 80));
  EXPECT_TRUE(banner->hasScaledContents());
  EXPECT_EQ(TabOrder(title), (std::vector<QString>{"cmdTeamEdit", "cmdSelectCard", "cmdExit"}));
}

TEST(Layout, MatchSetup) {
  Harness h;
  frmSelectCard setup(h.context);
  ExpectTable(setup, frmSelectCard::Layout());
  ExpectNoMissingGlyphs(setup);
  EXPECT_EQ(setup.size(), QSize(266, 221));
  EXPECT_TRUE(setup.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(setup.windowFlags() & Qt::WindowMaximizeButtonHint);
  // Inside the frame: placed relative to it; the attendance box belongs to the window but lies
  // above the frame, in line with the ballpark box.
  EXPECT_EQ(setup.txtParkName->mapTo(&setup, QPoint(0, 0)), QPoint(76, 96));
  EXPECT_EQ(setup.txtNyujouSu->parentWidget(), &setup);
  EXPECT_EQ(setup.txtNyujouSu->geometry(), QRect(76, 120, 37, 21));
  EXPECT_EQ(TabOrder(setup), (std::vector<QString>{"Command1(0)", "Command1(1)", "txtParkName",
                                                   "txtNyujouSu", "cmdCancel", "cmdOK"}));
  for (QPushButton* button : setup.findChildren<QPushButton*>()) {
    EXPECT_FALSE(button->autoDefault() || button->isDefault()) << "no button is the default";
  }
}

TEST(Layout, MatchScreen) {
  Harness h;
  frmGame game(h.context);
  ExpectTable(game, frmGame::Layout());
  EXPECT_EQ(game.size(), QSize(534, 311));
  EXPECT_EQ(game.windowTitle(), QStringLiteral("試合"));
  EXPECT_FALSE(game.isVisible()) << "hidden until the start step shows it";
  // The arrays by their formulas, in pixels.
  EXPECT_EQ(game.lblIScore[0]->geometry(), QRect(172, 32, 17, 13));
  EXPECT_EQ(game.lblIScore[17]->geometry(), QRect(332, 52, 17, 13));
  EXPECT_EQ(game.lblSenshu[0]->geometry(), QRect(28, 28, 97, 17));
  EXPECT_EQ(game.lblSenshu[19]->geometry(), QRect(424, 208, 97, 17));
  EXPECT_EQ(game.findChild<QWidget*>(QStringLiteral("lblKai(10)"))->geometry(),
            QRect(376, 12, 17, 13));
  EXPECT_EQ(game.findChild<QWidget*>(QStringLiteral("Line1(9)"))->geometry(),
            QRect(136, 8, 261, 1));
  EXPECT_EQ(game.findChild<QWidget*>(QStringLiteral("Line1(10)"))->geometry(),
            QRect(372, 8, 1, 61));
  // The lineups' fixed colors; everything else in the window's text color.
  EXPECT_EQ(game.lblSenshu[3]->palette().color(QPalette::Text), QColor(0, 0, 255));
  EXPECT_EQ(game.lblSenshu[13]->palette().color(QPalette::Text), QColor(0, 128, 0));
  EXPECT_EQ(game.lblSenshu[13]->palette().color(QPalette::WindowText),
            QApplication::palette().color(QPalette::WindowText))
      << "the border stays in the window-text color";
  EXPECT_FALSE(game.Command1->isEnabled());
  EXPECT_TRUE(game.timerStart.isActive());
  EXPECT_EQ(game.timerStart.interval(), 1);
  game.timerStart.stop();
}

TEST(Layout, ResultScreen) {
  Harness h;
  frmResult result(h.context);
  ExpectTable(result, frmResult::Layout());
  EXPECT_EQ(result.size(), QSize(419, 257));
  EXPECT_EQ(result.txtResult->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(result.txtResult->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(result.txtResult->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_FALSE(result.txtResult->isReadOnly());
  EXPECT_TRUE(result.txtKey->isReadOnly());
  EXPECT_EQ(TabOrder(result),
            (std::vector<QString>{"txtResult", "cmdTitle", "cmdSave", "cmdReplay", "txtKey"}));
  // The controls of the report and of the way back stand where they always stood.
  EXPECT_EQ(result.txtResult->geometry(), QRect(8, 8, 401, 169));
  EXPECT_EQ(result.cmdTitle->geometry(), QRect(136, 188, 149, 33));
}

TEST(Layout, SeasonWindow) {
  Harness h;
  frmPennant pennant(h.context);
  // Without a season its boxes wait: opened up here, to be typed into.
  for (QLineEdit* box : pennant.findChildren<QLineEdit*>()) box->setEnabled(true);
  ExpectTable(pennant, frmPennant::Layout());
  ExpectNoMissingGlyphs(pennant);
  // Two leagues of twelve fit one above the other, and the window fits 1024 x 768 with its frame.
  EXPECT_EQ(pennant.size(), QSize(980, 685));
  EXPECT_EQ(pennant.windowTitle(), QStringLiteral("ペナントレース"));
  EXPECT_TRUE(pennant.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(pennant.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(pennant.grdStandings->geometry(), QRect(264, 76, 708, 232));
  EXPECT_EQ(pennant.grdStandings2->geometry(), QRect(264, 332, 708, 224));
  EXPECT_EQ(pennant.cmdWatch->geometry(), QRect(8, 272, 248, 29));
  // The standings' columns as a newspaper heads them, and nothing in them to edit.
  QStringList headings;
  for (int column = 0; column < pennant.grdStandings->columnCount(); ++column) {
    headings << pennant.grdStandings->horizontalHeaderItem(column)->text();
  }
  EXPECT_EQ(headings, QStringList({"順位", "チーム", "M", "試合", "勝", "敗", "分", "勝率", "差",
                                   "首位差", "残り", "連続", "直近10試合"}));
  for (QTableWidget* grid : pennant.Grids())
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(TabOrder(pennant),
            (std::vector<QString>{"lstMatches",    "cmdWatch",      "cmdPlayDay",    "lstResults",
                                  "grdStandings",  "grdStandings2", "txtDays",       "cmdPlayDays",
                                  "cmdPlayToEnd",  "cmdCancelPlay", "cmdNew",        "cmdOpen",
                                  "cmdNextSeason", "cmdSite",       "cmdExit",       "cmdSchedule",
                                  "cmdLeaders",    "cmdChart",      "cmdTeam",       "cmdTitles",
                                  "cmdPostseason", "cmdHistory",    "cmdInterleague"}));
}

TEST(Layout, NewSeason) {
  Harness h;
  frmPennantNew made(h.context, nullptr);
  made.chkTwoLeagues->setChecked(true);  // the leagues' boxes, with two leagues
  made.txtParkName->setEnabled(true);    // a team's park, once a team is chosen
  ExpectTable(made, frmPennantNew::Layout());
  ExpectNoMissingGlyphs(made);
  EXPECT_EQ(made.size(), QSize(600, 321));
  EXPECT_EQ(made.windowTitle(), QStringLiteral("新しいシーズン"));
  EXPECT_FALSE(made.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(TabOrder(made),
            (std::vector<QString>{
                "lstTeams", "cmdAddTeams", "cmdRemoveTeam", "cmdTeamUp", "cmdTeamDown", "txtGames",
                "txtSeed", "txtParkName", "chkTwoLeagues", "txtLeagueName(0)", "txtLeagueName(1)",
                "txtSplit", "txtInterleague", "chkClimax", "cmdCancel", "cmdOK"}));
  for (QPushButton* button : made.findChildren<QPushButton*>()) {
    EXPECT_FALSE(button->autoDefault() || button->isDefault()) << "no button is the default";
  }
}

}  // namespace
}  // namespace korvanne

namespace korvanne {
namespace {

// The swap marks draw their whole box, frame lines on all four sides, inside their 13 x 12.
TEST(Layout, SwapMarksDrawTheirWholeBox) {
  Harness h;
  frmTeamEdit editor(h.context);
  for (const bool ticked : {false, true}) {
    QCheckBox& mark = *editor.chkEdit[0];
    mark.setChecked(ticked);
    ASSERT_EQ(mark.size(), QSize(13, 12));
    const QImage drawn = mark.grab().toImage();
    const QColor inside = drawn.pixelColor(6, 6);
    auto edge_drawn = [&](QPoint from, QPoint step, int count) {
      for (int i = 0; i < count; ++i, from += step) {
        if (drawn.pixelColor(from).lightness() < 200 && drawn.pixelColor(from) != inside) {
          return true;
        }
      }
      return false;
    };
    EXPECT_TRUE(edge_drawn({0, 3}, {0, 1}, 6)) << "left edge, ticked " << ticked;
    EXPECT_TRUE(edge_drawn({12, 3}, {0, 1}, 6)) << "right edge, ticked " << ticked;
    EXPECT_TRUE(edge_drawn({3, 0}, {1, 0}, 6)) << "top edge, ticked " << ticked;
    EXPECT_TRUE(edge_drawn({3, 11}, {1, 0}, 6)) << "bottom edge, ticked " << ticked;
  }
}

// In every main window a focused button takes Enter, on the main keys and the keypad, as well
// as Space, as on Windows; Enter in a text box presses no button.
TEST(Keyboard, AFocusedButtonTakesEnterInEveryMainWindow) {
  Harness h;
  frmTitle title(h.context);
  frmTeamEdit editor(h.context);
  frmSelectCard setup(h.context);
  frmGame game(h.context);
  frmResult result(h.context);
  frmPennant pennant(h.context);
  game.timerStart.stop();  // no match: only the keys are looked at
  for (QWidget* window :
       std::initializer_list<QWidget*>{&title, &editor, &setup, &game, &result, &pennant}) {
    const std::string name = window->objectName().toStdString();
    window->show();
    int pressed = 0;
    const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
    ASSERT_FALSE(buttons.isEmpty()) << name;
    for (QPushButton* button : buttons) {
      // Counted, not done: the buttons' own work is the flows' to check.
      QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
      QObject::connect(button, &QPushButton::clicked, [&pressed] { ++pressed; });
      button->setEnabled(true);  // Next waits for a start step
    }
    for (QPushButton* button : buttons) {
      const std::string what = name + " " + button->objectName().toStdString();
      button->setFocus();
      ASSERT_EQ(window->focusWidget(), button) << what;
      pressed = 0;
      QTest::keyClick(button, Qt::Key_Return);
      EXPECT_EQ(pressed, 1) << what << ": Enter";
      QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
      EXPECT_EQ(pressed, 2) << what << ": Enter on the keypad";
      QTest::keyClick(button, Qt::Key_Space);
      EXPECT_EQ(pressed, 3) << what << ": Space";
    }
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
      box->setEnabled(true);  // the season window's wait for a season
      box->setFocus();
      pressed = 0;
      QTest::keyClick(box, Qt::Key_Return);
      EXPECT_EQ(pressed, 0) << name << " " << box->objectName().toStdString();
    }
    window->hide();
  }
  EXPECT_EQ(h.quits, 0);
}

}  // namespace
}  // namespace korvanne
