/*
 * Builds the title window from a constant table and sends the player on from its three buttons.
 * The constructor turns the table into widgets, connects the clicks, then fills in the version and
 * a random catchphrase. Two of the buttons close this window and signal the next screen through
 * MoveOn; the third ends the program.
 */
#include "frmTitle.hpp"

#include <cmath>

#include "version/version.hpp"

namespace korvanne {

namespace {

using TitleRow = Row<frmTitle>;

// Row order is also stacking and tab order, so focus runs from team editor to match setup to exit.
// Sizes are twips: a width of 1875 becomes 125 pixels.
constexpr TitleRow kRows[] = {
    {KORVANNE_MEMBER(frmTitle, lblMsg),
     {.left = 60, .top = 60, .width = 3975, .height = 255, .font = kPGothic12Bold}},
    {{.name = "Image1",
      .kind = Kind::Picture,
      .left = 60,
      .top = 300,
      .width = 4020,
      .height = 1440,
      .text = ":/pictures/banner.bmp",
      .stretch = true}},
    {KORVANNE_MEMBER(frmTitle, lblVer),
     {.left = 2520,
      .top = 1800,
      .width = 1515,
      .height = 315,
      .align = Align::Right,
      .font = kPGothic12Bold}},
    {KORVANNE_MEMBER(frmTitle, cmdTeamEdit),
     {.left = 1140, .top = 2160, .width = 1875, .height = 495, .text = "チーム編成"}},
    {KORVANNE_MEMBER(frmTitle, cmdSelectCard),
     {.left = 1140, .top = 2760, .width = 1875, .height = 495, .text = "試合設定"}},
    {KORVANNE_MEMBER(frmTitle, cmdExit),
     {.left = 1140, .top = 3360, .width = 1875, .height = 495, .text = "終了"}},
    {{.name = "Label2",
      .left = 60,
      .top = 3960,
      .width = 4035,
      .height = 255,
      .text = "Project \"Lumbrel\"",
      .align = Align::Center,
      .font = kPGothic12Bold}},
    {{.name = "Label1",
      .left = 60,
      .top = 4260,
      .width = 4035,
      .height = 255,
      .text = "(c) 2026 Korvanne Works",
      .align = Align::Center,
      .font = kPGothic12Bold}},
};

constexpr Table<frmTitle> kTable{
    .form = {.name = "frmTitle", .width = 4125, .height = 4650, .title_bar = TitleBar::CloseOnly},
    .rows = kRows};

}  // namespace

const Table<frmTitle>& frmTitle::Layout() {
  return kTable;
}

// Needs r below 1: 0.37 gives 3 and 0.99 gives 9, the last entry of TitleMsg, while 1.0 would give
// 10, past its end.
int CatchphraseIndex(double r) {
  return static_cast<int>(std::floor(r * 10));
}

// BuildForm comes first because it fills the member pointers that the connects and Form_Load use.
frmTitle::frmTitle(ScreenContext& context) : MainWindow(context) {
  BuildForm(*this, kTable);
  connect(cmdTeamEdit, &QPushButton::clicked, this, [this] { cmdTeamEdit_Click(); });
  connect(cmdSelectCard, &QPushButton::clicked, this, [this] { cmdSelectCard_Click(); });
  connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
  Form_Load();
}

void frmTitle::Form_Load() {
  const QString version = QString::fromUtf8(kVersionText.data(), kVersionText.size());
  setWindowTitle(QStringLiteral("Korvanne Ver") + version);
  lblVer->setText(QStringLiteral("Version ") + version);
  lblMsg->setText(
      ToQString(TitleMsg[static_cast<std::size_t>(CatchphraseIndex(context_.rnd.Rnd()))]));
  cmdTeamEdit->setFocus();
}

void frmTitle::cmdTeamEdit_Click() {
  MoveOn(Screen::TeamEdit);
}

void frmTitle::cmdSelectCard_Click() {
  MoveOn(Screen::SelectCard);
}

void frmTitle::cmdExit_Click() {
  context_.end.EndProgram();
}

}  // namespace korvanne
