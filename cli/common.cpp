/*
 * Holds what the subcommands share: output handling, team loading, seeds and text formatting.
 * Reports go to stdout, while messages, the clock seed and the progress bar go to stderr, so a
 * redirected report contains nothing else. BufferOutput has to run before the first write and
 * OutputWritten after the last. SetUpMatch loads both teams through ChooseTeamFile and sends the
 * check messages to StderrSink, which prints them through TerminalText.
 */
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "data/team_checks.hpp"
#include "data/team_file.hpp"
#include "data/text.hpp"
#include "sim.hpp"

namespace korvanne::sim {

// The buffer is static because stdout goes on using it after this returns, up to the end of the
// program. A terminal keeps its usual buffering, so text shows there as it comes.
void BufferOutput() {
  // glibc takes the size only with a buffer of the caller's.
  static char buffer[std::size_t{1} << 16];
  if (!isatty(STDOUT_FILENO)) std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}

bool OutputWritten() {
  // A write that failed earlier may leave errno at 0 here; ferror still reports the failure, and
  // the message then goes without a reason. The value is copied before anything else can change
  // it.
  errno = 0;
  const bool flushed = std::cout.flush().good() && std::fflush(stdout) == 0;
  const int error = errno;
  if (flushed && !std::ferror(stdout)) return true;
  std::cerr << "korvanne-sim: the output could not be written";
  if (error != 0) std::cerr << ": " << std::strerror(error);
  std::cerr << '\n';
  return false;
}

std::string TerminalText(std::u32string_view text) {
  std::u32string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Drops only a CR that stands before an LF: "a\r\nb" becomes "a\nb", while a lone CR stays.
    if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') continue;
    plain += text[i];
  }
  return ToUtf8(plain);
}

MessageSink StderrSink() {
  return [](const Message& message) { std::cerr << TerminalText(message.text) << '\n'; };
}

// On failure the reason is already on stderr when nullopt comes back, so callers only pick an exit
// code.
std::optional<ChosenTeam> ChooseTeamFile(const std::string& path) {
  ChosenTeam team = LoadTeamFile(PathFromUtf8(path));
  switch (team.problem) {
    case TeamFileProblem::None:
      return team;
    case TeamFileProblem::NoTeamLine:
      std::cerr << path << ": not a team line (no \"/\" after the ten player slots)\n";
      return std::nullopt;
    case TeamFileProblem::CannotRead:
    case TeamFileProblem::TooLong:
    case TeamFileProblem::NotCp932:
      break;
  }
  std::cerr << path << ": cannot be read as a team file\n";
  return std::nullopt;
}

// An empty result means success; a value is the exit code to return. Both files are loaded before
// either is checked, so an unreadable home file gives kExitBadInput even if the visitors would
// fail their check. TeamData is written only once both have passed.
std::optional<int> SetUpMatch(const PlayerTable& PlayerData, const std::string& visitors,
                              const std::string& home, MatchState& state) {
  const std::string* paths[2] = {&visitors, &home};
  ChosenTeam teams[2];
  for (int side = 0; side < 2; ++side) {
    auto team = ChooseTeamFile(*paths[side]);
    if (!team) return kExitBadInput;
    teams[side] = std::move(*team);
  }
  const MessageSink tell = StderrSink();
  for (int side = 0; side < 2; ++side) {
    const ChosenTeam& t = teams[side];
    if (CheckCard(side, t.line, t.name, t.initial, PlayerData, tell) != 0) return kExitFailedCheck;
  }
  for (int side = 0; side < 2; ++side) state.TeamData[side] = teams[side].line;
  return std::nullopt;
}

std::uint32_t ClockSeed() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  // Folds the high half of the tick count into the low 32 bits. The seed is printed so that the
  // run can be repeated with --seed.
  const auto seed = static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
  std::cerr << "seed: " << seed << '\n';
  return seed;
}

std::u32string EscapeControls(std::u32string_view text) {
  std::u32string shown;
  for (const char32_t c : text) {
    // Covers the control characters below the space, DEL and U+0080 to U+009F; a tab becomes \x09.
    // The longest result is four characters and the terminator, which fits the buffer.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(c));
      shown += FromUtf8(escaped);
    } else {
      shown += c;
    }
  }
  return shown;
}

int DisplayWidth(std::u32string_view text) {
  int width = 0;
  for (const char32_t c : text) {
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
                      (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
                      (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
    width += wide ? 2 : 1;  // half-width katakana (U+FF61..U+FF9F) take one column
  }
  return width;
}

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      // The cast below matters where char is signed: the bytes of multi-byte UTF-8 would be
      // negative, count as less than 0x20 and be escaped. As unsigned values they pass through
      // unchanged.
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonNumber(double value) {
  char text[32];
  // 17 significant digits bring back the same double when read. The value must be finite, as "nan"
  // and "inf" are not JSON.
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

ProgressBar::ProgressBar(const std::atomic<std::uint64_t>& done,
                         const std::atomic<std::uint64_t>& total)
    : done_(done), total_(total) {
  // Without a terminal on stderr no thread starts and nothing is drawn. The thread reads the
  // caller's counters, so they must outlive the bar.
  if (isatty(STDERR_FILENO)) thread_ = std::thread([this] { Run(); });
}

ProgressBar::~ProgressBar() {
  // Set before the join, or Run would never leave its loop.
  finished_ = true;
  if (thread_.joinable()) thread_.join();
}

void ProgressBar::Run() {
  using namespace std::chrono_literals;
  const auto start = std::chrono::steady_clock::now();
  bool drawn = false;
  while (!finished_) {
    std::this_thread::sleep_for(50ms);
    // Work that ends within a second shows no bar. Below, the total counts as at least 1, which
    // avoids dividing by zero while it is still unset. With 30 of 40 done, part is 0.75: 30 marks,
    // 10 blanks and 75%.
    if (std::chrono::steady_clock::now() - start < 1s) continue;
    const double part =
        std::min(1.0, static_cast<double>(done_.load()) /
                          static_cast<double>(std::max<std::uint64_t>(1, total_.load())));
    const int width = 40, filled = static_cast<int>(part * width);
    std::fprintf(stderr, "\r[%s%s] %3d%%",
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(width - filled), ' ').c_str(),
                 static_cast<int>(part * 100));
    drawn = true;
  }
  // The bar takes 47 columns (42 with its brackets, a space and four for the percentage), so 48
  // blanks wipe it.
  if (drawn) std::fprintf(stderr, "\r%*s\r", 48, "");
}

}  // namespace korvanne::sim
