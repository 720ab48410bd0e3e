// korvanne: the game on the desktop. Sets up the program-wide state and the services, then hands
// over to the splash.
#include <QApplication>
#include <QIcon>
#include <QTranslator>
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "data/text.hpp"
#include "match/match_key.hpp"
#include "match/random.hpp"
#include "platform/desktop.hpp"
#include "platform/dialogs.hpp"
#include "platform/display_probe.hpp"
#include "platform/program_end.hpp"
#include "platform/wait_time.hpp"
#include "screens/flow.hpp"
#include "screens/frmInit.hpp"
#include "screens/module1.hpp"
#include "version/version.hpp"

namespace {

constexpr char kHelp[] =
    "Usage: korvanne [--seed SEED | --help | --version]\n"
    "Korvanne, a baseball game in Japanese that you watch rather than play.\n"
    "Without an option it opens the game's windows on the desktop.\n"
    "\n"
    "Options:\n"
    "  --seed SEED    Seed the game's random values with SEED (0 to 4294967295)\n"
    "                 instead of the clock, so that a whole run can be played again\n"
    "  -h, --help     Print this help and exit\n"
    "  --version      Print the version and exit\n"
    "\n"
    "Qt's own options (such as -platform NAME) go to Qt; any other argument is refused.\n"
    "korvanne-sim plays the same matches in a terminal.\n";

// --help and --version answer before anything needs a display.
bool Asked(int argc, char** argv, std::initializer_list<const char*> names) {
  for (int i = 1; i < argc; ++i) {
    for (const char* name : names) {
      if (std::strcmp(argv[i], name) == 0) return true;
    }
  }
  return false;
}

constexpr std::string_view kSeedOption = "--seed", kSeedWithValue = "--seed=";

// --seed SEED or --seed=SEED (the last one given counts). nullopt without the option; a
// malformed one is told on stderr and *bad is set.
std::optional<std::uint32_t> ChosenSeed(int argc, char** argv, bool* bad) {
  std::optional<std::uint32_t> seed;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    std::optional<std::string_view> value;
    if (word == kSeedOption) {
      value = i + 1 < argc ? std::string_view(argv[++i]) : std::string_view();
    } else if (word.starts_with(kSeedWithValue)) {
      value = word.substr(kSeedWithValue.size());
    }
    if (!value) continue;
    seed = korvanne::ParseSeed(*value);
    if (!seed) {
      std::fprintf(stderr,
                   "korvanne: --seed: SEED must be a whole number from 0 to 4294967295 in "
                   "decimal digits (not \"%s\")\n",
                   korvanne::EscapeForTerminal(*value).c_str());
      *bad = true;
      return std::nullopt;
    }
  }
  return seed;
}

// Qt's own options, which QApplication reads and takes away (also spelt with two dashes): those
// that take a value, then the flags. The game itself takes no other argument.
constexpr std::array<std::string_view, 10> kQtOptionsWithValue = {
    "-platform",    "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
    "-qwindowicon", "-qwindowtitle",       "-session",       "-style",  "-stylesheet"};
constexpr std::array<std::string_view, 2> kQtFlags = {"-reverse", "-widgetcount"};

// The first argument that is neither Qt's nor the game's, told on stderr with its reason (its
// control characters escaped, as it came from the command line); true when all are known.
bool KnownArguments(int argc, char** argv) {
  const auto among = [](std::string_view word, const auto& names) {
    if (word.starts_with("--")) word.remove_prefix(1);
    return std::find(names.begin(), names.end(), word) != names.end();
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (among(word, kQtFlags)) continue;
    if (word == kSeedOption) {  // its value was read by ChosenSeed
      ++i;
      continue;
    }
    if (word.starts_with(kSeedWithValue)) continue;
    if (among(word, kQtOptionsWithValue)) {
      if (++i < argc) continue;
      std::fprintf(stderr, "korvanne: the option \"%s\" needs a value\n",
                   korvanne::EscapeForTerminal(word).c_str());
      return false;
    }
    const bool option = word.starts_with('-') && word.size() > 1;
    std::fprintf(stderr, "korvanne: %s \"%s\"%s; see korvanne --help\n",
                 option ? "unknown option" : "unexpected argument",
                 korvanne::EscapeForTerminal(word).c_str(),
                 option ? "" : " (the game opens no file)");
    return false;
  }
  return true;
}

// Puts an answer on stdout and makes sure that it arrived: a help sent to a full disk or a
// closed pipe is a failure (status 3), told with its reason.
int Answer(const std::string& text) {
  errno = 0;
  if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  const int error = errno;
  std::fprintf(stderr, "korvanne: the answer could not be written%s%s\n", error ? ": " : "",
               error ? std::strerror(error) : "");
  return 3;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace korvanne;
  if (Asked(argc, argv, {"-h", "--help"})) return Answer(kHelp);
  if (Asked(argc, argv, {"--version"}))
    return Answer("korvanne " + std::string(kVersionText) + "\n");
  bool bad_seed = false;
  const std::optional<std::uint32_t> chosen_seed = ChosenSeed(argc, argv, &bad_seed);
  if (bad_seed) return 2;
  if (!KnownArguments(argc, argv)) return 2;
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
      flow.Context(), [&] { return instance.TryAcquire(); },
      [&] {
        // The clock, unless the player chose the seed.
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        generator.Reseed(chosen_seed.value_or(static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(now).count())));
      });
  flow.Follow(*splash);
  const bool first = splash->Form_Load();
  const int status = first ? app.exec() : 0;
  // Windows have no parent; those still there go before the application does.
  qDeleteAll(QApplication::topLevelWidgets());
  return status;
}
