// korvanne: the game on the desktop. Sets up the program-wide state and the services, then hands
// over to the splash.
#include <QApplication>
#include <QIcon>
#include <QTranslator>
#include <chrono>
#include <cstdio>
#include <string>

#include "match/random.hpp"
#include "platform/desktop.hpp"
#include "platform/dialogs.hpp"
#include "platform/display_probe.hpp"
#include "platform/game_arguments.hpp"
#include "platform/program_end.hpp"
#include "platform/wait_time.hpp"
#include "screens/flow.hpp"
#include "screens/frmInit.hpp"
#include "screens/module1.hpp"
#include "version/version.hpp"

int main(int argc, char** argv) {
  using namespace korvanne;
  Utf8CommandLine command_line(argc, argv);
  const GameArguments arguments = ReadGameArguments(command_line.argc(), command_line.argv());
  switch (arguments.ask) {
    case GameArguments::Ask::Help:
      AnswerInParentConsole();
      return AnswerOnStdout(kGameHelp);
    case GameArguments::Ask::Version:
      AnswerInParentConsole();
      return AnswerOnStdout("korvanne " + std::string(kVersionText) + "\n");
    case GameArguments::Ask::Refused:
      TellRefusal(arguments.refusal);
      return 2;
    case GameArguments::Ask::Play:
      break;
  }
  if (const std::string problem = DisplayProblem(); !problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
  }
  QApplication app(argc, argv);
#ifndef Q_OS_WIN  // Windows has the gothics, or the game's folder brings the IPA gothics
  if (!HasJapaneseFont()) {
    std::fprintf(stderr,
                 "korvanne: no font on this machine draws Japanese, so its texts show as boxes; "
                 "install the package %s\n",
                 kJapaneseFontPackage);
  }
#endif
  // Windows come and go at every move; only "終了" and the close rule end the game.
  app.setQuitOnLastWindowClosed(false);
  // Every window carries the game's icon; on Wayland the desktop finds it through the menu entry.
  QIcon icon;
  for (const int size : {16, 22, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icons/korvanne-%1.png").arg(size), QSize(size, size));
  }
  app.setWindowIcon(icon);
  app.setDesktopFileName(QStringLiteral("korvanne"));
  QTranslator translator;
  SetUpJapaneseDesktop(app, translator);
  QTranslator own_texts;
  LoadOwnTexts(app, own_texts);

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
      flow.Context(),
      [&] {
        if (instance.TryAcquire()) {
          instance.TakeHandOvers(
              [&](const std::filesystem::path& file) { flow.TakeHandedFile(file); });
          return true;
        }
        // The game already runs: it opens the file.
        if (arguments.file && !instance.HandOver(*arguments.file)) {
          std::fprintf(stderr, "korvanne: the running game could not be handed the file\n");
        }
        return false;
      },
      [&] {
        // The clock, unless the player chose the seed.
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        generator.Reseed(arguments.seed.value_or(static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(now).count())));
      });
  flow.Follow(*splash, arguments.pennant ? Screen::Pennant : Screen::Title, arguments.file);
  const bool first = splash->Form_Load();
  const int status = first ? app.exec() : 0;
  // Windows have no parent; those still there go before the application does.
  qDeleteAll(QApplication::topLevelWidgets());
  return status;
}
