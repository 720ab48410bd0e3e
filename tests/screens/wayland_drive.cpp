// The game's windows on the platform the session gives (Qt's native Wayland platform under the
// Wayland end-to-end check): the title is mapped by the compositor, the setup takes two sample
// teams, the match screen plays one step on a press of Next, and a close from the window system
// ends the program with status 0, as the close box does.
//   wayland_drive VISITORS.tdt HOME.tdt
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "data/roster.hpp"
#include "harness.hpp"
#include "platform/desktop.hpp"
#include "screens/flow.hpp"
#include "screens/frmGame.hpp"
#include "screens/frmSelectCard.hpp"
#include "screens/frmTitle.hpp"

using namespace korvanne;

namespace {

[[noreturn]] void Fail(const QString& what) {
  std::fprintf(stderr, "wayland_drive: %s\n", qPrintable(what));
  std::exit(1);
}

// Lets the windows and the compositor work until done() holds, for at most ms milliseconds.
void WaitUntil(const std::function<bool()>& done, int ms, const QString& what) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) Fail(QStringLiteral("timed out waiting for ") + what);
    QEventLoop pause;
    QTimer::singleShot(10, &pause, &QEventLoop::quit);
    pause.exec();
  }
}

template <typename W>
W* Shown(const char* name) {
  return static_cast<W*>(korvanne::testing::Harness::Shown(name));
}

void Exposed(QWidget& window) {
  WaitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 5000,
            window.objectName() + QStringLiteral(" to be mapped"));
}

void Drive(const Module1& module1) {
  auto* title = Shown<frmTitle>("frmTitle");
  if (!title) Fail(QStringLiteral("no title"));
  Exposed(*title);
  std::printf("title \"%s\" mapped by the compositor\n", qPrintable(title->windowTitle()));
  title->cmdSelectCard->click();
  auto* setup = Shown<frmSelectCard>("frmSelectCard");
  if (!setup) Fail(QStringLiteral("no match setup"));
  Exposed(*setup);
  setup->Command1[0]->click();
  setup->Command1[1]->click();
  setup->cmdOK->click();
  // The match screen shows itself at its start step.
  WaitUntil([] { return Shown<frmGame>("frmGame") != nullptr; }, 5000,
            QStringLiteral("the match screen"));
  auto* game = Shown<frmGame>("frmGame");
  Exposed(*game);
  // The start step's opening pause, then Next is enabled.
  WaitUntil([&] { return game->Command1->isEnabled(); }, 10000, QStringLiteral("Next"));
  const MatchState& match = module1.Match;
  if (!match.DasekiResult[0][0].empty()) Fail(QStringLiteral("a plate appearance before Next"));
  game->Command1->click();
  WaitUntil([&] { return game->Command1->isEnabled(); }, 10000, QStringLiteral("the step"));
  // The lead-off batter of the visitors has one result, shown in the match screen's labels.
  const QString mark = ToQString(match.DasekiResult[0][0]);
  if (mark.isEmpty()) Fail(QStringLiteral("Next played no plate appearance"));
  std::printf("one step of Next: the lead-off batter's history is \"%s\", the message \"%s\"\n",
              qPrintable(mark), qPrintable(game->lblResult->text()));
  // What the platform delivers when the close box is pressed: a close event to the window.
  QCloseEvent close;
  QCoreApplication::sendEvent(game->windowHandle(), &close);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) Fail(QStringLiteral("usage: wayland_drive VISITORS.tdt HOME.tdt"));
  // Line by line, so that what was done is told also when the program aborts.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  QTranslator translator;
  SetUpJapaneseDesktop(app, translator);
  std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));

  static Module1 module1;
  LoadPlayerData(module1.PlayerData);
  MtRandom generator(7);
  ProgramEnd end([] { QCoreApplication::exit(0); });
  QtWaitTime pacer(end);
  korvanne::testing::RecordingMessageBoxes messages;
  korvanne::testing::ScriptedFileDialogs dialogs;
  dialogs.answers = {QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])};
  ScreenFlow flow(module1, generator, pacer, messages, dialogs, end);
  flow.OpenTitle();
  QTimer::singleShot(0, [] { Drive(module1); });
  const int status = app.exec();
  if (!end.Ending()) Fail(QStringLiteral("the program ended without the close rule"));
  std::printf("the close ended the program with status %d\n", status);
  qDeleteAll(QApplication::topLevelWidgets());
  return status;
}
