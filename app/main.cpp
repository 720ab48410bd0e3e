// korvanne: the game on the desktop. Sets up the program-wide state and the services, then hands
// over to the splash.
#include <QApplication>
#include <QTranslator>
#include <chrono>
#include <cstdio>

#include "match/random.hpp"
#include "platform/desktop.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"
#include "platform/wait_time.hpp"
#include "screens/flow.hpp"
#include "screens/frmInit.hpp"
#include "screens/module1.hpp"

int main(int argc, char** argv) {
  using namespace korvanne;
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    std::fputs(
        "korvanne needs a desktop session (no DISPLAY or WAYLAND_DISPLAY); "
        "korvanne-sim plays the same matches in a terminal\n",
        stderr);
    return 1;
  }
  QApplication app(argc, argv);
  // Windows come and go at every move; only "終了" and the close rule end the game.
  app.setQuitOnLastWindowClosed(false);
  QTranslator translator;
  SetUpJapaneseDesktop(app, translator);

  static Module1 module1;  // large tables: kept off the stack
  MtRandom generator(0);
  ProgramEnd end([] { QCoreApplication::exit(0); });
  QtWaitTime pacer(end);
  QtMessageBoxes messages;
  QtFileDialogs dialogs;
  ScreenFlow flow(module1, generator, pacer, messages, dialogs, end);

  SingleInstance instance;
  // Like every window, the splash lives until the program ends.
  auto* splash = new frmInit(
      flow.Context(), [&] { return instance.TryAcquire(); },
      [&] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        generator.Reseed(static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
      });
  const bool first = splash->Form_Load();
  const int status = first ? app.exec() : 0;
  // Windows have no parent; those still there go before the application does.
  qDeleteAll(QApplication::topLevelWidgets());
  return status;
}
