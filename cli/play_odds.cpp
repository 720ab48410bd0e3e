// korvanne-sim play and korvanne-sim odds.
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
#include "match/engine.hpp"
#include "match/report.hpp"
#include "odds/batch.hpp"
#include "odds/exact.hpp"
#include "platform/realtime_pacer.hpp"
#include "sim.hpp"
#include "terminal_view.hpp"

namespace korvanne::sim {

namespace {

// The game's own pace for --watch, until the output is lost: a match that nobody can see any
// more ends at its next pause instead of being paced to its end.
class WatchPacer final : public Pacer {
 public:
  // The loss is tested before the pause, so that no time is spent waiting for an output already
  // gone, and again after it, since it may be lost meanwhile. A false return is how the game
  // learns to stop.
  bool WaitTime(std::int32_t ms) override {
    return !OutputLost() && real_time_.WaitTime(ms) && !OutputLost();
  }

 private:
  RealTimePacer real_time_;
};

}  // namespace

// Loads the players, sets up both teams, adds park and attendance, then steps the game to its end
// and prints the report. Bad input returns before a match is started.
int RunPlay(const PlayOptions& options) {
  PlayerTable PlayerData;
  LoadPlayerData(PlayerData);
  MatchState state;
  // A value here is the exit code of a failed setup and is passed on unchanged; no value means
  // that state is ready.
  if (auto rc = SetUpMatch(PlayerData, options.visitors, options.home, state)) return *rc;
  const auto attendance = AttendanceNumber(FromUtf8(options.attendance));
  if (!attendance) {
    std::cerr << "attendance out of range: " << options.attendance << '\n';
    return kExitBadInput;
  }
  state.ParkName = FromUtf8(options.park);
  state.NyujouSu = *attendance;

  // Without a key the clock gives the seed and the sequence starts at its first value. A key with
  // draws starts further along the same sequence.
  MtRandom rnd(options.key ? *options.key : MatchKey{ClockSeed(), 0});
  // Both pacers and the terminal view are made whether or not they are used, because the game
  // holds on to the chosen ones while it is stepped. They must therefore be declared before it and
  // outlive it.
  NoPacer instant;
  WatchPacer watching;
  TerminalView terminal(std::cout);
  Game game(PlayerData, state, options.watch ? &terminal : nullptr,
            options.watch ? static_cast<Pacer&>(watching) : instant, rnd);
  // StartStep may already finish the match, so its result is tested before the first NextStep.
  StepEnd end = game.StartStep();
  while (end == StepEnd::Waiting) end = game.NextStep();
  // No report follows a closed match: the output that it would go to is lost.
  if (end == StepEnd::Closing) return kExitOutputLost;  // main tells why
  if (options.watch) std::cout << '\n';
  std::cout << TerminalText(BuildMatchReport(state, PlayerData));
  return kExitOk;
}

namespace {

// Wilson score interval at 95%.
std::pair<double, double> Interval(std::uint64_t hits, std::uint64_t n) {
  // n must not be 0, as it divides here. For 50 hits in 100 the centre is 0.5 and the half width
  // about 0.096, giving 40.38% to 59.62%. With 0 hits in 100 the interval still reaches up to
  // about 3.70%, where a plain normal interval would shrink to nothing.
  const double z = 1.959963984540054, p = static_cast<double>(hits) / static_cast<double>(n);
  const double nn = static_cast<double>(n), denom = 1 + z * z / nn;
  const double centre = (p + z * z / (2 * nn)) / denom;
  const double half = z * std::sqrt(p * (1 - p) / nn + z * z / (4 * nn * nn)) / denom;
  // At 0 hits or at n hits one bound lies exactly on 0 or 1, and rounding could push it just past;
  // the clamp keeps it a probability.
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::string Rate(std::uint64_t hits, std::uint64_t n) {
  const auto [low, high] = Interval(hits, n);
  std::ostringstream out;
  // setw holds for the next figure only, so the rate is padded and the bounds are not, while the
  // two decimals hold for all three. 50 of 100 gives " 50.00%  (95%: 40.38% - 59.62%)".
  out << std::fixed << std::setprecision(2) << std::setw(6)
      << 100.0 * static_cast<double>(hits) / static_cast<double>(n) << "%  (95%: " << 100 * low
      << "% - " << 100 * high << "%)";
  return out.str();
}

void PrintJson(const BatchCounts& c, std::uint32_t seed, unsigned threads, double seconds) {
  auto pair = [](const PerSide<std::uint64_t>& v) {
    // Appended in order: g++ 12 at -O3 warns falsely (-Wrestrict) about "[" + text.
    std::string text = "[";
    text += std::to_string(v[0]) + ", " + std::to_string(v[1]) + "]";
    return text;
  };
  // "draws" counts drawn matches, whereas "draws_rnd" and "uniform_draws" both carry the count of
  // random values. The precision of 6 means significant digits here, so 12.3456789 seconds print
  // as 12.3457.
  std::cout << "{\"matches\": " << c.matches << ", \"visitor_wins\": " << c.visitor_wins
            << ", \"home_wins\": " << c.home_wins << ", \"draws\": " << c.draws
            << ", \"runs\": " << pair(c.runs) << ", \"hits\": " << pair(c.hits)
            << ", \"home_runs\": " << pair(c.home_runs) << ", \"draws_rnd\": " << c.uniform_draws
            << ", \"uniform_draws\": " << c.uniform_draws << ", \"seed\": " << seed
            << ", \"threads\": " << threads << ", \"seconds\": " << std::setprecision(6) << seconds
            << "}\n";
}

void PrintTable(const BatchCounts& c, const MatchState& state, std::uint32_t seed, unsigned threads,
                double seconds) {
  const auto n = c.matches;
  // Each mean is formatted in a stream of its own, so its three decimals do not depend on what
  // std::cout was last set to. The width of 8 lines the columns up under their headings.
  auto mean = [n](std::uint64_t total) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(3) << std::setw(8)
        << static_cast<double>(total) / static_cast<double>(n);
    return out.str();
  };
  // A team whose name cannot be read is printed with an empty name; the figures are still shown.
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

// The exact figures, in the layout of the counted ones.
void PrintExact(const ExactOdds& o, const MatchState& state, double seconds) {
  // Takes a probability, not a percentage: 0.5 becomes " 50.0000%". Four decimals are shown
  // against two for played matches, as there is no sampling error to hide them.
  auto pct = [](double p) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(4) << std::setw(8) << 100 * p << "%";
    return out.str();
  };
  auto mean = [](double v) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(3) << std::setw(8) << v;
    return out.str();
  };
  std::u32string names[2];
  for (int side = 0; side < 2; ++side)
    names[side] = GetTeamName(state.TeamData[side]).value_or(U"");
  // Formatted apart because std::cout is set to fixed below, which would show a tiny probability
  // as zeros. One decimal and an exponent, like 1.2e-13, fit well within 32 characters.
  char neglected[32];
  std::snprintf(neglected, sizeof neglected, "%.1e", o.neglected_probability);
  std::cout << "先攻 " << ToUtf8(names[0]) << " 対 後攻 " << ToUtf8(names[1]) << '\n'
            << "exact, neglected probability " << neglected << ", " << std::fixed
            << std::setprecision(1) << seconds * 1000 << " ms\n"
            << "visitors win  " << pct(o.visitor_win) << '\n'
            << "home side win " << pct(o.home_win) << '\n'
            << "draw          " << pct(o.draw) << '\n'
            << "per match     visitors      home\n"
            << "runs          " << mean(o.runs[0]) << "  " << mean(o.runs[1]) << '\n'
            << "hits          " << mean(o.hits[0]) << "  " << mean(o.hits[1]) << '\n'
            << "home runs     " << mean(o.home_runs[0]) << "  " << mean(o.home_runs[1]) << '\n'
            << "bottom of the ninth skipped " << pct(o.p_bottom9_skipped) << '\n'
            << "walk-off                    " << pct(o.p_walkoff) << '\n';
}

// Every figure passes through JsonNumber, so the stream's precision plays no part. The time taken
// is not among the fields.
void PrintExactJson(const ExactOdds& o) {
  auto pair = [](const PerSide<double>& v) {
    std::string text = "[";  // appended in order, as above
    text += JsonNumber(v[0]) + ", " + JsonNumber(v[1]) + "]";
    return text;
  };
  std::cout << "{\"visitor_win_rate\": " << JsonNumber(o.visitor_win)
            << ", \"home_win_rate\": " << JsonNumber(o.home_win)
            << ", \"draw_rate\": " << JsonNumber(o.draw) << ", \"mean_runs\": " << pair(o.runs)
            << ", \"mean_hits\": " << pair(o.hits) << ", \"mean_home_runs\": " << pair(o.home_runs)
            << ", \"p_bottom9_skipped\": " << JsonNumber(o.p_bottom9_skipped)
            << ", \"p_walkoff\": " << JsonNumber(o.p_walkoff)
            << ", \"neglected_probability\": " << JsonNumber(o.neglected_probability) << "}\n";
}

}  // namespace

// Both ways share the loading and setup, then part: the exact one returns early and needs no seed
// or threads, the other plays the matches and counts.
int RunOdds(const OddsOptions& options) {
  PlayerTable PlayerData;
  LoadPlayerData(PlayerData);
  MatchState state;
  if (auto rc = SetUpMatch(PlayerData, options.visitors, options.home, state)) return *rc;
  if (options.exact) {
    // Started after the files are read, so the time shown covers reading the ratings and the
    // computation only.
    const auto start = std::chrono::steady_clock::now();
    const ExactOdds odds = ComputeExactOdds({ReadTeamRatings(PlayerData, state.TeamData[0]),
                                             ReadTeamRatings(PlayerData, state.TeamData[1])});
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (options.json)
      PrintExactJson(odds);
    else
      PrintExact(odds, state, seconds);
    return kExitOk;
  }
  // Settled once, before playing, because the same values go to PlayMatches and into the printout;
  // a seed from the clock can thus be read there and given again with --seed.
  const std::uint32_t seed = options.seed ? *options.seed : ClockSeed();
  const unsigned threads = options.threads ? options.threads : DefaultThreadCount();

  // Shared while the matches run: PlayMatches gets its address and the bar reads it, hence the
  // atomic. It is declared outside the block so that it outlives the bar.
  std::atomic<std::uint64_t> done{0};
  const std::atomic<std::uint64_t> total{options.count};
  const auto start = std::chrono::steady_clock::now();
  BatchCounts counts;
  {
    // The block ends the bar before the results are printed, so the two do not mix. counts is
    // declared outside it because it is needed afterwards.
    ProgressBar bar(done, total, "matches");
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
