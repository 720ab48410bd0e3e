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
#include <windows.h>  // before shellapi.h, which needs it

#include <shellapi.h>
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
// malformed one is told in *refusal.
std::optional<std::uint32_t> ChosenSeed(int argc, char** argv, std::string* refusal) {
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
      *refusal =
          "korvanne: --seed: SEED must be a whole number from 0 to 4294967295 in decimal "
          "digits (not \"" +
          EscapeForTerminal(*value) + "\")\n";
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

// The file to open, made absolute; a second one, or one that is neither a team nor a season, is
// told in arguments.refusal and false returned.
bool TakeFile(std::string_view word, GameArguments& arguments) {
  std::filesystem::path path = PathFromUtf8(word);
  const GameFileKind kind = KindOfGameFile(path);
  const char* problem = arguments.file ? "only one file can be opened at a time"
                        : kind == GameFileKind::Other
                            ? "the game opens a team (.tdt) or a season (.kvs)"
                            : nullptr;
  if (problem) {
    arguments.refusal = "korvanne: unexpected argument \"" + EscapeForTerminal(word) + "\" (" +
                        problem + "); see korvanne --help\n";
    return false;
  }
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  arguments.file = error ? path : absolute.lexically_normal();
  return true;
}

// The first argument that is neither Qt's nor the game's, told in arguments.refusal with its
// reason (its control characters escaped, as it came from the command line); true when all are
// known.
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
      arguments.refusal =
          "korvanne: the option \"" + EscapeForTerminal(word) + "\" needs a value\n";
      return false;
    }
    if (word.starts_with('-') && word.size() > 1) {
      arguments.refusal =
          "korvanne: unknown option \"" + EscapeForTerminal(word) + "\"; see korvanne --help\n";
      return false;
    }
    if (!TakeFile(word, arguments)) return false;
  }
  if (arguments.pennant && arguments.file &&
      KindOfGameFile(*arguments.file) == GameFileKind::Team) {
    arguments.refusal =
        "korvanne: --pennant opens a season (.kvs), not a team; see korvanne --help\n";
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

void TellRefusal(const std::string& refusal) {
  std::fputs(refusal.c_str(), stderr);
  std::fflush(stderr);
#ifdef _WIN32
  std::string line = refusal;
  while (!line.empty() && line.back() == '\n') line.pop_back();
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), wide.data(), length);
  MessageBoxW(nullptr, wide.c_str(), L"Korvanne", MB_OK | MB_ICONWARNING);
#endif
}

void AnswerInParentConsole() {
#ifdef _WIN32
  // A handle already there (a pipe, a file) is where the answer goes; only with none is the
  // console of the program that started the game taken.
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out != nullptr && out != INVALID_HANDLE_VALUE) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  FILE* stream = nullptr;
  freopen_s(&stream, "CONOUT$", "w", stdout);
  freopen_s(&stream, "CONOUT$", "w", stderr);
  // The console prompt came back as the program started: the answer begins on a line of its own.
  std::fputs("\n", stdout);
#endif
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
  GameArguments arguments;
  if (Asked(argc, argv, {"-h", "--help"})) {
    arguments.ask = GameArguments::Ask::Help;
    return arguments;
  }
  if (Asked(argc, argv, {"--version"})) {
    arguments.ask = GameArguments::Ask::Version;
    return arguments;
  }
  arguments.seed = ChosenSeed(argc, argv, &arguments.refusal);
  if (!arguments.refusal.empty() || !KnownArguments(argc, argv, arguments)) {
    arguments.ask = GameArguments::Ask::Refused;
  }
  return arguments;
}

}  // namespace korvanne
