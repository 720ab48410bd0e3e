// Pieces shared by the simulator's subcommands.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "data/messages.hpp"
#include "data/roster.hpp"
#include "data/team_file.hpp"
#include "data/text.hpp"
#include "match/random.hpp"
#include "match/setup_defaults.hpp"
#include "match/state.hpp"

namespace korvanne::sim {

// Exit codes of the subcommands.
constexpr int kExitOk = 0;
constexpr int kExitFailedCheck = 1;
constexpr int kExitBadInput = 2;
constexpr int kExitOutputLost = 3;  // what was printed did not reach its file, pipe or terminal

// Keeps what is printed to a file or a pipe in memory up to 64 KiB; a terminal gets every line
// as it comes, with its control characters escaped, and so does stderr wherever it goes. The
// first failed write is remembered with its reason for OutputWritten.
void BufferOutput();

// Whether a write to the standard output has failed (a full disk, a closed pipe).
bool OutputLost();

// Flushes the standard output and tells on stderr when anything printed to it was lost (a full
// disk, a closed pipe); true when everything was written.
bool OutputWritten();

// Text for the terminal: UTF-8, each CR LF as one line feed.
std::string TerminalText(std::u32string_view text);

// Prints each message's text on stderr as its own line(s).
MessageSink StderrSink();

// A team file as the match setup takes it: the line with the name and initial cut from it.
using ChosenTeam = TeamFileLoad;

// nullopt after printing a one-line reason on stderr: the file cannot be read or its line is
// malformed.
std::optional<ChosenTeam> ChooseTeamFile(const std::string& path);

// Loads both sides and runs the match checks as the match setup's start button does: the
// visitors first, the home side only when they passed. Returns the exit code to end with, or
// nullopt when the match may start; on success the team lines are in state.TeamData.
std::optional<int> SetUpMatch(const PlayerTable& PlayerData, const std::string& visitors,
                              const std::string& home, MatchState& state);

// A seed from the clock, announced on stderr so the run can be replayed.
std::uint32_t ClockSeed();

int RunRoster(const std::string& kind);
int RunCheck(const std::string& path, int side);
struct PlayOptions {
  std::string visitors, home;
  std::optional<MatchKey> key;  // --seed S is the key S-0
  std::string park = ToUtf8(kDefaultParkName);
  std::string attendance = std::to_string(kDefaultAttendance);
  bool watch = false;
};
int RunPlay(const PlayOptions& options);
struct OddsOptions {
  std::string visitors, home;
  std::uint64_t count = 10000;
  std::optional<std::uint32_t> seed;
  unsigned threads = 0;  // 0: the CPUs this process may use
  bool json = false;
  bool exact = false;
};
int RunOdds(const OddsOptions& options);
struct LeagueOptions {
  std::vector<std::string> teams;
  std::uint64_t count = 10000;  // matches of each fixture
  std::optional<std::uint32_t> seed;
  bool exact = false;
  bool json = false;
};
int RunLeague(const LeagueOptions& options);
struct BestOptions {
  std::string against;
  int side = 0;  // the side the found team plays
  std::string out;
  std::string name = "ベストナイン";
  std::string initial = "Bst";
  unsigned threads = 0;
  int climbs = 15;
};
int RunBest(const BestOptions& options);

// The text with every control character (C0, DEL, C1) shown as \xNN, so that a name read from a
// file cannot move the cursor or change the colors of the terminal.
std::u32string EscapeControls(std::u32string_view text);

// Columns a text takes on a terminal: two for East Asian wide and full-width characters.
int DisplayWidth(std::u32string_view text);

// A JSON string literal.
std::string JsonString(std::string_view utf8);

// A number for JSON, as exact as a double allows.
std::string JsonNumber(double value);

// How far a long run is, in one line: done and total in unit, the share done, the rate and the
// time left at that rate ("1,234 / 10,000 matches  12.3%  850/s  0:10 left").
std::string ProgressLine(std::uint64_t done, std::uint64_t total, std::string_view unit,
                         double seconds);

// Shows ProgressLine on stderr, redrawn in place, once a run has lasted a second, when stderr is
// a terminal; nothing otherwise. The line is cleared at the end, and on Ctrl-C before the signal
// ends the program.
class ProgressBar {
 public:
  ProgressBar(const std::atomic<std::uint64_t>& done, const std::atomic<std::uint64_t>& total,
              std::string unit);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

 private:
  void Run();
  const std::atomic<std::uint64_t>& done_;
  const std::atomic<std::uint64_t>& total_;
  const std::string unit_;
  std::atomic<bool> finished_{false};
  void (*previous_interrupt_)(int) = nullptr;
  void (*previous_terminate_)(int) = nullptr;
  std::thread thread_;
};

}  // namespace korvanne::sim
