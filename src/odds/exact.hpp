// Exact odds of a match, worked out over every state of it instead of by playing it: each side's
// half-innings as a table from the batter who leads off to the runs scored and the batter due up
// next, the half-innings added up into each side's run totals, and the end rules (the bottom of
// the ninth skipped when the home side leads, the walk-off, the draw after nine) on the totals.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "data/roster.hpp"
#include "match/rules.hpp"
#include "match/state.hpp"

namespace korvanne {

// Expected runs, hits and home runs.
struct Figures {
  double runs = 0, hits = 0, home_runs = 0;
};

// One side's half-innings against one pitcher, played to the third out.
struct HalfInnings {
  std::array<PlateOdds, 9> odds{};  // per slot of the batting order
  // end[j][R * 9 + j2]: a half-inning led off by slot j scores R runs and leaves slot j2 due up.
  std::array<std::vector<double>, 9> end;
  std::array<Figures, 9> figures{};  // expected figures of a half-inning led off by slot j
  std::array<double, 9> lost{};      // probability left out of end[j] (see kTiny, kMaxHalfRuns)
};

// Half-innings with more runs than this are left out, and so is any state less likely than
// kTiny; what they held is counted in the neglected probability.
inline constexpr int kMaxHalfRuns = 240;
inline constexpr double kTiny = 1e-20;

// The states of a half-inning that MakeHalfInnings works through: large, so each thread keeps
// one and hands it to every call, which leaves it all zero again. Taken zeroed from the system,
// so that its pages are only touched as far as the runs of a half-inning reach. (Not a
// thread_local: with MinGW's emulated thread storage a thread's storage may be freed before the
// objects in it are destroyed, so that a pool's thread would free a stale pointer as it ends.)
class HalfInningStates {
 public:
  HalfInningStates();
  double* data() const { return mass_.get(); }
  // The expected figures of the bottom of the ninth by the runs the home side needs, kept from one
  // match to the next so that no match takes their memory anew.
  std::vector<std::vector<Figures>> stopped;

 private:
  struct Free {
    void operator()(double* p) const { std::free(p); }
  };
  std::unique_ptr<double, Free> mass_;
};

HalfInnings MakeHalfInnings(const TeamRatings& batting, Ratings pitcher, HalfInningStates& states);

// A side after some of its half-innings: by[j][T] is the probability of T runs so far with slot
// j due up.
struct SideTotals {
  std::array<std::vector<double>, 9> by;
  Figures figures;  // expected figures so far
  double neglected = 0;
};

SideTotals PlayHalfInnings(const HalfInnings& half, int count);
// t after count more half-innings: PlayHalfInnings(half, a + b) is exactly b more after a.
SideTotals PlayMoreHalfInnings(SideTotals t, const HalfInnings& half, int count);

struct ExactOdds {
  double visitor_win = 0, home_win = 0, draw = 0;
  PerSide<double> runs{}, hits{}, home_runs{};
  double p_bottom9_skipped = 0;
  double p_walkoff = 0;
  // Probability that the computation left out; the three rates and it add up to 1.
  double neglected_probability = 0;
};

// The whole match from the visitors' nine half-innings, the home side's first eight and the
// home side's half-innings (for the bottom of the ninth). With figures false the expected runs,
// hits and home runs are left at 0, which is faster.
ExactOdds FinishMatch(const SideTotals& visitors9, const SideTotals& home8, const HalfInnings& home,
                      bool figures = true);
// The same, its working rows in `stopped` (HalfInningStates::stopped).
ExactOdds FinishMatch(const SideTotals& visitors9, const SideTotals& home8, const HalfInnings& home,
                      bool figures, std::vector<std::vector<Figures>>& stopped);

ExactOdds ComputeExactOdds(const PerSide<TeamRatings>& teams, HalfInningStates& states);
// The two fixtures of two teams, [0] teams[0] visiting teams[1] and [1] the other way, each
// exactly as ComputeExactOdds gives it: each side's half-innings are worked out once for both.
PerSide<ExactOdds> ComputeExactOddsBothWays(const PerSide<TeamRatings>& teams,
                                            HalfInningStates& states);
// The same with states of its own, for a single match.
ExactOdds ComputeExactOdds(const PerSide<TeamRatings>& teams);

}  // namespace korvanne
