#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>

#include "data/team_checks.hpp"
#include "data/team_file.hpp"
#include "data/text.hpp"
#include "sim.hpp"

namespace korvanne::sim {

namespace {

// The simulator's standard output and error. What a terminal gets has its control characters
// escaped (EscapeForTerminal), so that a team name or a path cannot retitle, clear or steer it;
// error messages are escaped wherever they go, since they quote names and paths. A report to a
// file or a pipe passes byte for byte. The first write that fails is remembered with its reason,
// and everything after it is dropped, so that the run can stop and say why.
class CheckedOutput final : public std::streambuf {
 public:
  CheckedOutput(std::streambuf* next, bool escape, bool by_line)
      : next_(next), escape_(escape), by_line_(by_line) {}
  bool Lost() const { return lost_; }
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? 0 : c;
    pending_ += traits_type::to_char_type(c);
    return Pass(false) ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, static_cast<std::size_t>(count));
    return Pass(false) ? count : 0;
  }
  int sync() override { return Pass(true) ? 0 : -1; }

 private:
  static constexpr std::size_t kBuffer = std::size_t{1} << 16;

  // Hands on what is pending: all of it when flushed, else once a line ends (a terminal) or the
  // buffer is full, keeping back a character cut in two.
  bool Pass(bool all) {
    if (lost_) {
      pending_.clear();
      return false;
    }
    if (!all && pending_.size() < kBuffer &&
        !(by_line_ && pending_.find('\n') != std::string::npos))
      return true;
    const std::size_t whole = pending_.size() - (all ? 0 : UnfinishedUtf8Tail(pending_));
    const std::string_view part(pending_.data(), whole);
    const std::string shown = escape_ ? EscapeForTerminal(part) : std::string(part);
    pending_.erase(0, whole);
    errno = 0;
    const auto size = static_cast<std::streamsize>(shown.size());
    if (next_->sputn(shown.data(), size) != size || next_->pubsync() != 0) {
      lost_ = true;
      error_ = errno;
      pending_.clear();
      return false;
    }
    return true;
  }

  std::streambuf* next_;
  const bool escape_, by_line_;
  std::string pending_;
  bool lost_ = false;
  int error_ = 0;
};

CheckedOutput* out_filter = nullptr;

}  // namespace

void BufferOutput() {
  // The filter keeps the buffer; the C streams below it write straight through, so that a failed
  // write fails at once with its errno.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const bool terminal = isatty(STDOUT_FILENO);
  // Never freed: the streams flush into them until the very end of the program.
  out_filter = new CheckedOutput(std::cout.rdbuf(), terminal, terminal);
  std::cout.rdbuf(out_filter);
  std::cerr.rdbuf(new CheckedOutput(std::cerr.rdbuf(), true, true));
}

bool OutputLost() {
  return out_filter != nullptr && out_filter->Lost();
}

bool OutputWritten() {
  errno = 0;
  const bool flushed = std::cout.flush().good() && std::fflush(stdout) == 0;
  int error = errno;
  if (out_filter != nullptr && out_filter->Lost()) error = out_filter->Error();
  if (flushed && !OutputLost() && !std::ferror(stdout)) return true;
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

namespace {

// The widest progress line; a line is cleared by overwriting it with as many spaces.
constexpr int kProgressWidth = 79;
constexpr auto kClearLine = [] {
  std::array<char, kProgressWidth + 2> line{};
  line.fill(' ');
  line.front() = line.back() = '\r';
  return line;
}();
std::atomic<bool> progress_shown{false};

// Ctrl-C (or a kill) while the progress line shows: the line goes, then the signal ends the
// program as it would have, so that the shell sees an interrupted run and its prompt starts on
// a clean line. Only async-signal-safe calls.
extern "C" void ClearProgressAndEnd(int signal) {
  if (progress_shown.load()) {
    [[maybe_unused]] const auto written =
        ::write(STDERR_FILENO, kClearLine.data(), kClearLine.size());
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// 1234567 as "1,234,567".
std::string Grouped(std::uint64_t n) {
  std::string digits = std::to_string(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// A rate a second: "850", "12.3 k", "4.56 M".
std::string Rate(double per_second) {
  char text[32];
  if (per_second >= 1e6)
    std::snprintf(text, sizeof text, "%.3g M", per_second / 1e6);
  else if (per_second >= 1e4)
    std::snprintf(text, sizeof text, "%.3g k", per_second / 1e3);
  else
    std::snprintf(text, sizeof text, "%.0f", per_second);
  return text;
}

// Seconds as "0:07", "12:34" or "5:06:07"; days beyond a day.
std::string Duration(double seconds) {
  const auto s = static_cast<std::uint64_t>(std::max(0.0, seconds) + 0.5);
  char text[48];
  if (s >= 86400)
    std::snprintf(text, sizeof text, "%llu d %llu h", static_cast<unsigned long long>(s / 86400),
                  static_cast<unsigned long long>(s % 86400 / 3600));
  else if (s >= 3600)
    std::snprintf(
        text, sizeof text, "%llu:%02llu:%02llu", static_cast<unsigned long long>(s / 3600),
        static_cast<unsigned long long>(s % 3600 / 60), static_cast<unsigned long long>(s % 60));
  else
    std::snprintf(text, sizeof text, "%llu:%02llu", static_cast<unsigned long long>(s / 60),
                  static_cast<unsigned long long>(s % 60));
  return text;
}

}  // namespace

std::string ProgressLine(std::uint64_t done, std::uint64_t total, std::string_view unit,
                         double seconds) {
  done = std::min(done, total);
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
  std::string line = Grouped(done) + " / " + Grouped(total) + " " + std::string(unit);
  char percent[16];
  std::snprintf(percent, sizeof percent, "  %.1f%%",
                total ? 100.0 * static_cast<double>(done) / static_cast<double>(total) : 100.0);
  line += percent;
  line += "  " + Rate(rate) + "/s  ";
  line += rate > 0 ? Duration(static_cast<double>(total - done) / rate) + " left" : "--:-- left";
  if (line.size() > kProgressWidth) line.resize(kProgressWidth);
  return line;
}

ProgressBar::ProgressBar(const std::atomic<std::uint64_t>& done,
                         const std::atomic<std::uint64_t>& total, std::string unit)
    : done_(done), total_(total), unit_(std::move(unit)) {
  if (!isatty(STDERR_FILENO)) return;
  previous_interrupt_ = std::signal(SIGINT, ClearProgressAndEnd);
  previous_terminate_ = std::signal(SIGTERM, ClearProgressAndEnd);
  thread_ = std::thread([this] { Run(); });
}

ProgressBar::~ProgressBar() {
  finished_ = true;
  if (!thread_.joinable()) return;
  thread_.join();
  std::signal(SIGINT, previous_interrupt_);
  std::signal(SIGTERM, previous_terminate_);
}

void ProgressBar::Run() {
  using namespace std::chrono_literals;
  const auto start = std::chrono::steady_clock::now();
  std::size_t drawn = 0;  // the length of the line on the screen
  while (!finished_) {
    std::this_thread::sleep_for(50ms);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (elapsed < 1s) continue;  // a short run shows nothing
    const std::string line = ProgressLine(done_.load(), total_.load(), unit_, elapsed.count());
    std::fprintf(stderr, "\r%s%*s", line.c_str(),
                 static_cast<int>(drawn > line.size() ? drawn - line.size() : 0), "");
    drawn = std::max(drawn, line.size());
    progress_shown = true;
  }
  if (drawn > 0) std::fprintf(stderr, "\r%*s\r", static_cast<int>(drawn), "");
  progress_shown = false;
}

}  // namespace korvanne::sim
