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

#ifdef _WIN32
#include <shellapi.h>
#include <windows.h>
#endif

namespace korvanne {

const char kGameHelp[] =
    "Usage: korvanne [--pennant] [--seed SEED | --help | --version] [FILE]\n"
    "Korvanne, a baseball game in Japanese that you watch rather than play.\n"
    "Without an option it opens the game's windows on the desktop. A team file\n"
    "(FILE.tdt) opens in the team editor, a season file (FILE.kvs) in the season\n"
    "window; when the game is already running, it opens the file there.\n"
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

// The file to open, made absolute; a second one, or one that is neither a team nor a season (or
// a team with --pennant), is told on stderr and false returned.
bool TakeFile(std::string_view word, GameArguments& arguments) {
  std::filesystem::path path = PathFromUtf8(word);
  const GameFileKind kind = KindOfGameFile(path);
  const char* problem = arguments.file ? "only one file can be opened at a time"
                        : kind == GameFileKind::Other
                            ? "the game opens a team (.tdt) or a season (.kvs)"
                            : nullptr;
  if (problem) {
    std::fprintf(stderr, "korvanne: unexpected argument \"%s\" (%s); see korvanne --help\n",
                 EscapeForTerminal(word).c_str(), problem);
    return false;
  }
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  arguments.file = error ? path : absolute.lexically_normal();
  return true;
}

// The first argument that is neither Qt's nor the game's, told on stderr with its reason (its
// control characters escaped, as it came from the command line); true when all are known.
// arguments.pennant tells whether --pennant is among them (not as the value of another option),
// arguments.file the file given.
bool KnownArguments(int argc, char** argv, GameArguments& arguments) {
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
      arguments.pennant = true;
      continue;
    }
    if (among(word, kQtOptionsWithValue)) {
      if (++i < argc) continue;
      std::fprintf(stderr, "korvanne: the option \"%s\" needs a value\n",
                   EscapeForTerminal(word).c_str());
      return false;
    }
    if (word.starts_with('-') && word.size() > 1) {
      std::fprintf(stderr, "korvanne: unknown option \"%s\"; see korvanne --help\n",
                   EscapeForTerminal(word).c_str());
      return false;
    }
    if (!TakeFile(word, arguments)) return false;
  }
  if (arguments.pennant && arguments.file &&
      KindOfGameFile(*arguments.file) == GameFileKind::Team) {
    std::fprintf(stderr,
                 "korvanne: --pennant opens a season (.kvs), not a team; see korvanne --help\n");
    return false;
  }
  return true;
}

}  // namespace

GameFileKind KindOfGameFile(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension == ".tdt"   ? GameFileKind::Team
         : extension == ".kvs" ? GameFileKind::Season
                               : GameFileKind::Other;
}

Utf8CommandLine::Utf8CommandLine(int argc, char** argv) {
#ifdef _WIN32
  (void)argc;
  (void)argv;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 0; wide != nullptr && i < count; ++i)
    texts_.push_back(PathToUtf8(std::filesystem::path(wide[i])));
  LocalFree(wide);
#else
  for (int i = 0; i < argc; ++i) texts_.emplace_back(argv[i]);
#endif
  for (std::string& text : texts_) pointers_.push_back(text.data());
  pointers_.push_back(nullptr);
}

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
    return {.ask = GameArguments::Ask::Help, .seed = std::nullopt, .pennant = false, .file = {}};
  }
  if (Asked(argc, argv, {"--version"})) {
    return {.ask = GameArguments::Ask::Version, .seed = std::nullopt, .pennant = false, .file = {}};
  }
  bool bad_seed = false;
  GameArguments arguments{.ask = GameArguments::Ask::Play,
                          .seed = ChosenSeed(argc, argv, &bad_seed),
                          .pennant = false,
                          .file = std::nullopt};
  if (bad_seed || !KnownArguments(argc, argv, arguments)) {
    arguments.ask = GameArguments::Ask::Refused;
  }
  return arguments;
}

}  // namespace korvanne
