#include "game_arguments.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "data/text.hpp"
#include "match/match_key.hpp"

namespace korvanne {

const char kGameHelp[] =
    "Usage: korvanne [--pennant] [--seed SEED | --help | --version]\n"
    "Korvanne, a baseball game in Japanese that you watch rather than play.\n"
    "Without an option it opens the game's windows on the desktop.\n"
    "\n"
    "Options:\n"
    "  --pennant      Open the pennant race, a season of your own teams, in place\n"
    "                 of the title\n"
    "  --seed SEED    Seed the game's random values with SEED (0 to 4294967295)\n"
    "                 instead of the clock, so that a whole run can be played again\n"
    "  -h, --help     Print this help and exit\n"
    "  --version      Print the version and exit\n"
    "\n"
    "Qt's own options (such as -platform NAME) go to Qt; any other argument is refused.\n"
    "korvanne-sim plays the same matches in a terminal.\n";

namespace {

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
constexpr std::string_view kPennantOption = "--pennant";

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
    seed = ParseSeed(*value);
    if (!seed) {
      std::fprintf(stderr,
                   "korvanne: --seed: SEED must be a whole number from 0 to 4294967295 in "
                   "decimal digits (not \"%s\")\n",
                   EscapeForTerminal(*value).c_str());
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
// *pennant tells whether --pennant is among them (not as the value of another option).
bool KnownArguments(int argc, char** argv, bool* pennant) {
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
    if (word == kPennantOption) {
      *pennant = true;
      continue;
    }
    if (among(word, kQtOptionsWithValue)) {
      if (++i < argc) continue;
      std::fprintf(stderr, "korvanne: the option \"%s\" needs a value\n",
                   EscapeForTerminal(word).c_str());
      return false;
    }
    const bool option = word.starts_with('-') && word.size() > 1;
    std::fprintf(stderr, "korvanne: %s \"%s\"%s; see korvanne --help\n",
                 option ? "unknown option" : "unexpected argument", EscapeForTerminal(word).c_str(),
                 option ? "" : " (the game opens no file)");
    return false;
  }
  return true;
}

}  // namespace

int AnswerOnStdout(const std::string& text) {
  errno = 0;
  if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  const int error = errno;
  std::fprintf(stderr, "korvanne: the answer could not be written%s%s\n", error ? ": " : "",
               error ? std::strerror(error) : "");
  return 3;
}

GameArguments ReadGameArguments(int argc, char** argv) {
  if (Asked(argc, argv, {"-h", "--help"})) {
    return {.ask = GameArguments::Ask::Help, .seed = std::nullopt, .pennant = false};
  }
  if (Asked(argc, argv, {"--version"})) {
    return {.ask = GameArguments::Ask::Version, .seed = std::nullopt, .pennant = false};
  }
  bool bad_seed = false;
  GameArguments arguments{
      .ask = GameArguments::Ask::Play, .seed = ChosenSeed(argc, argv, &bad_seed), .pennant = false};
  if (bad_seed || !KnownArguments(argc, argv, &arguments.pennant)) {
    arguments.ask = GameArguments::Ask::Refused;
  }
  return arguments;
}

}  // namespace korvanne
