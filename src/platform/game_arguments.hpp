// The game's command line, read before anything needs a display: --help, --version, --seed SEED,
// --pennant, a team or a season file to open, and Qt's own options, which QApplication takes; any
// other argument is refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvanne {

extern const char kGameHelp[];

struct GameArguments {
  enum class Ask { Play, Help, Version, Refused };
  Ask ask = Ask::Play;
  // The seed in place of the clock, when the player chose one.
  std::optional<std::uint32_t> seed;
  // The season window opens after the splash, in place of the title.
  bool pennant = false;
  // A team file opens in the team editor, a season file in the season window (--pennant FILE
  // says the same); the path is made absolute, so that the running game can be handed it.
  std::optional<std::filesystem::path> file;
  // Refused: why, one line for the player (TellRefusal).
  std::string refusal;
};

// What a file is, by its extension (in any case): a team, a season, or neither.
enum class GameFileKind { Team, Season, Other };
GameFileKind KindOfGameFile(const std::filesystem::path& path);

// What the arguments ask for. --help, then --version, win over everything else; a malformed seed
// or an unknown argument makes the answer Refused, with the reason.
GameArguments ReadGameArguments(int argc, char** argv);

// The reason of a refusal on stderr; on Windows, where a program of the desktop has no stderr that
// anyone sees, in a message box as well.
void TellRefusal(const std::string& refusal);

// On Windows, a program of the desktop answers --help and --version in the console it was started
// from, when there is one and its output is not sent elsewhere already. Nothing elsewhere.
void AnswerInParentConsole();

// The command line as UTF-8 texts: on Windows from the system's own wide command line (argv there
// is in the ANSI code page, which loses the characters of a Japanese file name), elsewhere argv
// as it is. pointers() is an argv for ReadGameArguments.
class Utf8CommandLine {
 public:
  Utf8CommandLine(int argc, char** argv);
  int argc() const { return static_cast<int>(texts_.size()); }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;
};

// Puts an answer on stdout and makes sure that it arrived: a help sent to a full disk or a closed
// pipe is a failure (status 3), told with its reason; 0 otherwise.
int AnswerOnStdout(const std::string& text);

}  // namespace korvanne
