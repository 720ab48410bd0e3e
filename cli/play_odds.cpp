// korvanne-sim play and korvanne-sim odds.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <thread>

#include "data/attendance.hpp"
#include "data/team_file.hpp"
#include "data/text.hpp"
#include "match/batch.hpp"
#include "match/engine.hpp"
#include "match/report.hpp"
#include "platform/realtime_pacer.hpp"
#include "sim.hpp"
#include "terminal_view.hpp"

namespace korvanne::sim {

int RunPlay(const PlayOptions& options) {
  Module1 game_state;
  LoadPlayerData(game_state.PlayerData);
  MatchState& state = game_state.Match;
  if (auto rc = SetUpMatch(game_state.PlayerData, options.visitors, options.home, state))
    return *rc;
  const auto attendance = AttendanceNumber(FromUtf8(options.attendance));
  if (!attendance) {
    std::cerr << "attendance out of range: " << options.attendance << '\n';
    return kExitBadInput;
  }
  state.ParkName = FromUtf8(options.park);
  state.NyujouSu = *attendance;

  MtRandom rnd(options.seed ? *options.seed : ClockSeed());
  NoPacer instant;
  RealTimePacer real_time;
  TerminalView terminal(std::cout);
  Game game(game_state.PlayerData, state, options.watch ? &terminal : nullptr,
            options.watch ? static_cast<Pacer&>(real_time) : instant, rnd);
  game.StartStep();
  while (game.NextStep() != StepEnd::Ended) {
  }
  if (options.watch) std::cout << '\n';
  std::cout << TerminalText(BuildMatchReport(state, game_state.PlayerData)) << std::flush;
  return kExitOk;
}

namespace {

// Wilson score interval at 95%.
std::pair<double, double> Interval(std::uint64_t hits, std::uint64_t n) {
  const double z = 1.959963984540054, p = static_cast<double>(hits) / static_cast<double>(n);
  const double nn = static_cast<double>(n), denom = 1 + z * z / nn;
  const double centre = (p + z * z / (2 * nn)) / denom;
  const double half = z * std::sqrt(p * (1 - p) / nn + z * z / (4 * nn * nn)) / denom;
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::string Rate(std::uint64_t hits, std::uint64_t n) {
  const auto [low, high] = Interval(hits, n);
  std::ostringstream out;
  out << std::fixed << std::setprecision(2) << std::setw(6)
      << 100.0 * static_cast<double>(hits) / static_cast<double>(n) << "%  (95%: " << 100 * low
      << "% - " << 100 * high << "%)";
  return out.str();
}

void PrintJson(const BatchCounts& c, std::uint32_t seed, unsigned threads, double seconds) {
  auto pair = [](const PerSide<std::uint64_t>& v) {
    return "[" + std::to_string(v[0]) + ", " + std::to_string(v[1]) + "]";
  };
  std::cout << "{\"matches\": " << c.matches << ", \"visitor_wins\": " << c.visitor_wins
            << ", \"home_wins\": " << c.home_wins << ", \"draws\": " << c.draws
            << ", \"runs\": " << pair(c.runs) << ", \"hits\": " << pair(c.hits)
            << ", \"home_runs\": " << pair(c.home_runs) << ", \"draws_rnd\": " << c.draws_rnd
            << ", \"seed\": " << seed << ", \"threads\": " << threads
            << ", \"seconds\": " << std::setprecision(6) << seconds << "}\n";
}

void PrintTable(const BatchCounts& c, const MatchState& state, std::uint32_t seed, unsigned threads,
                double seconds) {
  const auto n = c.matches;
  auto mean = [n](std::uint64_t total) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(3) << std::setw(8)
        << static_cast<double>(total) / static_cast<double>(n);
    return out.str();
  };
  std::u32string names[2];
  for (int side = 0; side < 2; ++side)
    names[side] = GetTeamName(state.TeamData[side]).value_or(U"");
  std::cout << "先攻 " << ToUtf8(names[0]) << " 対 後攻 " << ToUtf8(names[1]) << '\n'
            << n << " matches, seed " << seed << ", " << threads << " threads, " << std::fixed
            << std::setprecision(2) << seconds << " s\n"
            << "visitors win  " << Rate(c.visitor_wins, n) << '\n'
            << "home side win " << Rate(c.home_wins, n) << '\n'
            << "draw          " << Rate(c.draws, n) << '\n'
            << "per match     visitors      home\n"
            << "runs          " << mean(c.runs[0]) << "  " << mean(c.runs[1]) << '\n'
            << "hits          " << mean(c.hits[0]) << "  " << mean(c.hits[1]) << '\n'
            << "home runs     " << mean(c.home_runs[0]) << "  " << mean(c.home_runs[1]) << '\n';
}

// Draws a bar on stderr once the run has lasted a second, when stderr is a terminal.
class ProgressBar {
 public:
  ProgressBar(const std::atomic<std::uint64_t>& done, std::uint64_t total)
      : done_(done), total_(total) {
    if (isatty(STDERR_FILENO)) thread_ = std::thread([this] { Run(); });
  }
  ~ProgressBar() {
    finished_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  void Run() {
    using namespace std::chrono_literals;
    const auto start = std::chrono::steady_clock::now();
    bool drawn = false;
    while (!finished_) {
      std::this_thread::sleep_for(50ms);
      if (std::chrono::steady_clock::now() - start < 1s) continue;
      const double part = static_cast<double>(done_.load()) / static_cast<double>(total_);
      const int width = 40, filled = static_cast<int>(part * width);
      std::fprintf(stderr, "\r[%s%s] %3d%%",
                   std::string(static_cast<std::size_t>(filled), '#').c_str(),
                   std::string(static_cast<std::size_t>(width - filled), ' ').c_str(),
                   static_cast<int>(part * 100));
      drawn = true;
    }
    if (drawn) std::fprintf(stderr, "\r%*s\r", 48, "");
  }

  const std::atomic<std::uint64_t>& done_;
  const std::uint64_t total_;
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

}  // namespace

int RunOdds(const OddsOptions& options) {
  PlayerTable PlayerData;
  LoadPlayerData(PlayerData);
  MatchState state;
  if (auto rc = SetUpMatch(PlayerData, options.visitors, options.home, state)) return *rc;
  const std::uint32_t seed = options.seed ? *options.seed : ClockSeed();
  const unsigned threads =
      options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());

  std::atomic<std::uint64_t> done{0};
  const auto start = std::chrono::steady_clock::now();
  BatchCounts counts;
  {
    ProgressBar bar(done, options.count);
    counts = PlayMatches(PlayerData, state.TeamData, options.count, seed, threads, &done);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (options.json)
    PrintJson(counts, seed, threads, seconds);
  else
    PrintTable(counts, state, seed, threads, seconds);
  return kExitOk;
}

}  // namespace korvanne::sim
