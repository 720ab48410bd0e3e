#include "exact.hpp"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace korvanne {

namespace {

constexpr int kLevels = kMaxHalfRuns + 1;  // runs 0..kMaxHalfRuns within a half-inning
constexpr int kCells = 8 * 9;              // runners x batter due up

void Add(Figures& to, const Figures& f, double weight) {
  to.runs += weight * f.runs;
  to.hits += weight * f.hits;
  to.home_runs += weight * f.home_runs;
}

double Sum(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return s;
}

// Drops the unlikely end of a run distribution; gives what it held.
double TrimTail(std::vector<double>& v) {
  double dropped = 0;
  while (!v.empty() && v.back() < kTiny) {
    dropped += v.back();
    v.pop_back();
  }
  return dropped;
}

// One half-inning led off by slot start. States are visited by outs, then runs, then runners:
// a plate appearance adds an out, adds runs, or (a hit that scores nobody) puts more runners
// on, so every state is complete before it is visited.
void PlayOneHalf(HalfInnings& h, int start, double* mass) {
  // The ends are gathered behind the states, then copied as far as they reach.
  double* end = mass + static_cast<std::size_t>(kOutsPerHalfInning) * kLevels * kCells;
  Figures f;
  double lost = 0;
  int end_top = -1;
  std::array<int, kOutsPerHalfInning> top;
  top.fill(-1);
  top[0] = 0;
  auto at = [&](int outs, int runs) {
    return mass + (static_cast<std::size_t>(outs) * kLevels + runs) * kCells;
  };
  at(0, 0)[start] = 1.0;
  for (int o = 0; o < kOutsPerHalfInning; ++o) {
    for (int r = 0; r <= top[o]; ++r) {
      double* level = at(o, r);
      for (int ru = 0; ru < 8; ++ru) {
        for (int s = 0; s < 9; ++s) {
          const double m = level[ru * 9 + s];
          if (m == 0) continue;
          level[ru * 9 + s] = 0;
          if (m < kTiny) {
            lost += m;
            continue;
          }
          const PlateOdds& p = h.odds[static_cast<std::size_t>(s)];
          const int ns = NextSlot(s);
          if (p[0] > 0) {
            const double q = m * p[0];
            if (o + 1 == kOutsPerHalfInning) {
              end[static_cast<std::size_t>(r * 9 + ns)] += q;
              end_top = std::max(end_top, r);
            } else {
              at(o + 1, r)[ru * 9 + ns] += q;
              top[o + 1] = std::max(top[o + 1], r);
            }
          }
          for (int b = 1; b <= 4; ++b) {
            if (p[b] == 0) continue;
            const double q = m * p[b];
            const RunnerMove mv = kRunnerMoves[ru][b];
            f.hits += q;
            f.runs += q * mv.runs;
            if (b == 4) f.home_runs += q;
            const int r2 = r + mv.runs;
            if (r2 > kMaxHalfRuns) {
              lost += q;
              continue;
            }
            at(o, r2)[mv.runners * 9 + ns] += q;
            top[o] = std::max(top[o], r2);
          }
        }
      }
    }
  }
  const std::size_t reached = static_cast<std::size_t>(end_top + 1) * 9;
  h.end[static_cast<std::size_t>(start)].assign(end, end + reached);
  std::fill(end, end + reached, 0.0);
  h.figures[static_cast<std::size_t>(start)] = f;
  h.lost[static_cast<std::size_t>(start)] = lost;
}

// Expected figures of the rest of a bottom of the ninth in which the home side still needs need
// runs to lead and stops as soon as it does: stop[need][(outs * 8 + runners) * 9 + slot].
// Into `stop`, whose rows keep their memory from one match to the next.
void StoppedFigures(const HalfInnings& h, int most, std::vector<std::vector<Figures>>& stop) {
  if (stop.size() < static_cast<std::size_t>(most) + 1)
    stop.resize(static_cast<std::size_t>(most) + 1);
  for (int need = 1; need <= most; ++need) {
    std::vector<Figures>& v = stop[static_cast<std::size_t>(need)];
    v.assign(kOutsPerHalfInning * kCells, Figures{});
    auto cell = [](int o, int ru, int s) { return static_cast<std::size_t>((o * 8 + ru) * 9 + s); };
    for (int o = kOutsPerHalfInning - 1; o >= 0; --o) {
      for (int ru = 7; ru >= 0; --ru) {
        for (int s = 0; s < 9; ++s) {
          const PlateOdds& p = h.odds[static_cast<std::size_t>(s)];
          const int ns = NextSlot(s);
          Figures f;
          if (o + 1 < kOutsPerHalfInning && p[0] > 0) Add(f, v[cell(o + 1, ru, ns)], p[0]);
          for (int b = 1; b <= 4; ++b) {
            if (p[b] == 0) continue;
            const RunnerMove mv = kRunnerMoves[ru][b];
            f.runs += p[b] * mv.runs;
            f.hits += p[b];
            if (b == 4) f.home_runs += p[b];
            // The walk-off: the match ends with this hit. The gap counts as the visitors' runs.
            if (WalkOff(kLastHalfInning, need - 1, mv.runs)) continue;
            const auto& rest = mv.runs == 0 ? v : stop[static_cast<std::size_t>(need - mv.runs)];
            Add(f, rest[cell(o, mv.runners, ns)], p[b]);
          }
          v[cell(o, ru, s)] = f;
        }
      }
    }
  }
}

}  // namespace

HalfInningStates::HalfInningStates()
    : mass_(static_cast<double*>(
          std::calloc(static_cast<std::size_t>(kOutsPerHalfInning) * kLevels * kCells + kLevels * 9,
                      sizeof(double)))) {
  if (!mass_) throw std::bad_alloc();
}

HalfInnings MakeHalfInnings(const TeamRatings& batting, Ratings pitcher, HalfInningStates& states) {
  HalfInnings h;
  for (std::size_t j = 0; j < 9; ++j) h.odds[j] = PlateAppearanceOdds(batting[j], pitcher);
  for (int start = 0; start < 9; ++start) PlayOneHalf(h, start, states.data());
  return h;
}

// Built for AVX2 as well where the processor has it (on Linux, where the loader picks the build):
// the additions are the same, only more of them at once, so the figures do not change.
#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
[[gnu::target_clones("avx2", "default")]]
#endif
SideTotals
PlayMoreHalfInnings(SideTotals t, const HalfInnings& half, int count) {
  for (int k = 0; k < count; ++k) {
    std::array<double, 9> mass{};
    std::size_t longest = 0;
    for (std::size_t j = 0; j < 9; ++j) {
      mass[j] = Sum(t.by[j]);
      if (t.by[j].empty()) continue;
      Add(t.figures, half.figures[j], mass[j]);
      t.neglected += mass[j] * half.lost[j];
      longest = std::max(longest, t.by[j].size() + half.end[j].size() / 9);
    }
    std::array<std::vector<double>, 9> next;
    for (auto& v : next) v.assign(longest, 0.0);
    for (std::size_t j = 0; j < 9; ++j) {
      const std::vector<double>& from = t.by[j];
      const std::vector<double>& end = half.end[j];
      const std::size_t n = from.size();
      if (n == 0) continue;
      for (std::size_t r = 0; r < end.size() / 9; ++r) {
        for (std::size_t j2 = 0; j2 < 9; ++j2) {
          const double c = end[r * 9 + j2];
          if (c == 0) continue;
          if (c < kTiny) {
            t.neglected += c * mass[j];
            continue;
          }
          double* to = next[j2].data() + r;
          for (std::size_t i = 0; i < n; ++i) to[i] += c * from[i];
        }
      }
    }
    for (auto& v : next) t.neglected += TrimTail(v);
    t.by = std::move(next);
  }
  return t;
}

SideTotals PlayHalfInnings(const HalfInnings& half, int count) {
  SideTotals t;
  t.by[0] = {1.0};
  return PlayMoreHalfInnings(std::move(t), half, count);
}

ExactOdds FinishMatch(const SideTotals& visitors9, const SideTotals& home8, const HalfInnings& home,
                      bool figures) {
  std::vector<std::vector<Figures>> stopped;
  return FinishMatch(visitors9, home8, home, figures, stopped);
}

ExactOdds FinishMatch(const SideTotals& visitors9, const SideTotals& home8, const HalfInnings& home,
                      bool figures, std::vector<std::vector<Figures>>& stopped) {
  ExactOdds out;
  out.neglected_probability = visitors9.neglected + home8.neglected;

  std::vector<double> v_runs;  // the visitors' final runs
  for (const auto& by : visitors9.by) {
    if (by.size() > v_runs.size()) v_runs.resize(by.size(), 0.0);
    for (std::size_t i = 0; i < by.size(); ++i) v_runs[i] += by[i];
  }
  // behind[j][g]: the home side trails by g (0: level) after eight innings with slot j due up.
  std::array<std::vector<double>, 9> behind;
  int most_behind = -1;
  for (std::size_t j = 0; j < 9; ++j) {
    const std::vector<double>& h8 = home8.by[j];
    std::vector<double>& gap = behind[j];
    std::size_t least = 0;  // the fewest runs the home side may have
    while (least < h8.size() && h8[least] == 0) ++least;
    if (least < v_runs.size()) gap.assign(v_runs.size() - least, 0.0);
    for (std::size_t h = least; h < h8.size(); ++h) {
      const double ph = h8[h];
      if (ph == 0) continue;
      for (std::size_t v = 0; v < v_runs.size(); ++v) {
        const double q = ph * v_runs[v];
        if (BottomOfTheNinthSkipped(kTopOfTheNinth, static_cast<int>(v), static_cast<int>(h)))
          out.p_bottom9_skipped += q;
        else
          gap[v - h] += q;
      }
    }
    // Gaps less likely than kTiny are left out of the expected figures, as other such states are.
    for (int g = static_cast<int>(gap.size()) - 1; g > most_behind; --g) {
      if (gap[static_cast<std::size_t>(g)] >= kTiny) most_behind = g;
    }
  }

  // The bottom of the ninth, played from a gap of g: the home side's runs only grow, so the
  // walk-off comes exactly when the half-inning's runs r would pass g, and only r matters.
  for (std::size_t j = 0; j < 9; ++j) {
    const std::vector<double>& end = home.end[j];
    const std::size_t rows = end.size() / 9;
    std::vector<double> by_runs(rows, 0.0);  // by_runs[r]: the half-inning scores r runs
    for (std::size_t r = 0; r < rows; ++r)
      for (std::size_t j2 = 0; j2 < 9; ++j2) by_runs[r] += end[r * 9 + j2];
    for (std::size_t g = 0; g < behind[j].size(); ++g) {
      const double q = behind[j][g];
      for (std::size_t r = 0; r < rows; ++r) {
        const auto gap = static_cast<int>(g), runs = static_cast<int>(r);
        const double p = q * by_runs[r];
        if (WalkOff(kLastHalfInning, gap, runs))
          out.p_walkoff += p;
        else if (VerdictOf(gap, runs) == kDraw)
          out.draw += p;
        else
          out.visitor_win += p;
      }
      out.neglected_probability += q * home.lost[j];
    }
  }
  out.home_win = out.p_bottom9_skipped + out.p_walkoff;

  if (figures) {
    Figures home_figures = home8.figures;
    if (most_behind >= 0) {
      StoppedFigures(home, most_behind + 1, stopped);
      const auto& stop = stopped;
      for (std::size_t j = 0; j < 9; ++j) {
        for (std::size_t g = 0; g < behind[j].size() && static_cast<int>(g) <= most_behind; ++g)
          Add(home_figures, stop[g + 1][j], behind[j][g]);
      }
    }
    out.runs = {visitors9.figures.runs, home_figures.runs};
    out.hits = {visitors9.figures.hits, home_figures.hits};
    out.home_runs = {visitors9.figures.home_runs, home_figures.home_runs};
  }
  return out;
}

ExactOdds ComputeExactOdds(const PerSide<TeamRatings>& teams, HalfInningStates& states) {
  const HalfInnings visitors = MakeHalfInnings(teams[0], teams[1][9], states);
  const HalfInnings home = MakeHalfInnings(teams[1], teams[0][9], states);
  return FinishMatch(PlayHalfInnings(visitors, 9), PlayHalfInnings(home, 8), home, true,
                     states.stopped);
}

PerSide<ExactOdds> ComputeExactOddsBothWays(const PerSide<TeamRatings>& teams,
                                            HalfInningStates& states) {
  // Side s batting against the other's pitcher: the same half-innings whether it visits or is at
  // home, and its first eight of them on the way to its nine.
  const PerSide<HalfInnings> half = {MakeHalfInnings(teams[0], teams[1][9], states),
                                     MakeHalfInnings(teams[1], teams[0][9], states)};
  PerSide<SideTotals> eight, nine;
  for (std::size_t side = 0; side < 2; ++side) {
    eight[side] = PlayHalfInnings(half[side], 8);
    nine[side] = PlayMoreHalfInnings(eight[side], half[side], 1);
  }
  return {FinishMatch(nine[0], eight[1], half[1], true, states.stopped),
          FinishMatch(nine[1], eight[0], half[0], true, states.stopped)};
}

ExactOdds ComputeExactOdds(const PerSide<TeamRatings>& teams) {
  HalfInningStates states;
  return ComputeExactOdds(teams, states);
}

}  // namespace korvanne
