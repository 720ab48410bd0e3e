// The game's command line, read before anything needs a display: --help, --version, --seed SEED,
// --pennant, and Qt's own options, which QApplication takes; any other argument is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace korvanne {

extern const char kGameHelp[];

struct GameArguments {
  enum class Ask { Play, Help, Version, Refused };
  Ask ask = Ask::Play;
  // The seed in place of the clock, when the player chose one.
  std::optional<std::uint32_t> seed;
  // The season window opens after the splash, in place of the title.
  bool pennant = false;
};

// What the arguments ask for. --help, then --version, win over everything else; a malformed seed
// or an unknown argument is told on stderr, and the answer is Refused.
GameArguments ReadGameArguments(int argc, char** argv);

// Puts an answer on stdout and makes sure that it arrived: a help sent to a full disk or a closed
// pipe is a failure (status 3), told with its reason; 0 otherwise.
int AnswerOnStdout(const std::string& text);

}  // namespace korvanne
