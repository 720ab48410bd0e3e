// The rules of a match, each stated once: the plate appearance, the base running, the batting
// order and the end of a match. The engine (Game) plays them step by step with the view and the
// pauses; batch play, the exact odds and the best-team search use the same statements, and their
// fast tables are derived from them at compile time.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/roster.hpp"
#include "data/team_file.hpp"

namespace korvanne {

// ---- The plate appearance ------------------------------------------------------------------

// Result codes: the number of bases a hit advances the batter and every runner; 0 is an out.
enum ResultCode : std::int16_t { kOut = 0, kSingle = 1, kDouble = 2, kTriple = 3, kHomeRun = 4 };

// The two ratings that decide a plate appearance (characters 6-7 and 8-9 of a record).
struct Ratings {
  int first = 0;
  int second = 0;
};

inline Ratings RatingsOf(std::u32string_view record) {
  return {PlayerRating(record, 1), PlayerRating(record, 2)};
}

// Slots 0..8 the batting order, 9 the pitcher, as the team line lays them out.
inline constexpr int kBattingOrder = kBattingSlots;
using TeamRatings = std::array<Ratings, kSlotCount>;

// The ratings of a team line that passed the match checks, read once.
TeamRatings ReadTeamRatings(const PlayerTable& PlayerData, std::u32string_view line);

// A plate appearance draws Int(Rnd * kHitDraw) against the hit threshold H = B1 - P1 (a draw
// below H is a hit), then for a hit Int(Rnd * kHitDraw) against the extra-base threshold
// E = B2 - P2 (below E: extra bases), then for an extra-base hit Int(Rnd * kKindDraw), whose
// value names the kind: a double, a triple or a home run in the ratio 4 : 1 : 2.
inline constexpr int kHitDraw = 100;
inline constexpr int kKindDraw = 7;
inline constexpr std::array<ResultCode, kKindDraw> kExtraBaseKind = {
    kDouble, kDouble, kDouble, kDouble, kTriple, kHomeRun, kHomeRun};

struct Thresholds {
  int hit = 0;    // H = B1 - P1
  int extra = 0;  // E = B2 - P2
};
constexpr Thresholds ThresholdsOf(Ratings batter, Ratings pitcher) {
  return {batter.first - pitcher.first, batter.second - pitcher.second};
}

// The chance out of kHitDraw that a draw falls below a threshold: 0 up to kHitDraw.
constexpr int ChanceOf(int threshold) {
  return threshold < 0 ? 0 : threshold > kHitDraw ? kHitDraw : threshold;
}

// Probability of each result code of one plate appearance, from the same statements.
using PlateOdds = std::array<double, 5>;
constexpr PlateOdds PlateAppearanceOdds(Ratings batter, Ratings pitcher) {
  const Thresholds t = ThresholdsOf(batter, pitcher);
  const double hit = ChanceOf(t.hit) / double{kHitDraw};
  const double extra = ChanceOf(t.extra) / double{kHitDraw};
  PlateOdds odds{1 - hit, hit * (1 - extra), 0, 0, 0};
  std::array<int, 5> ways{};
  for (const ResultCode kind : kExtraBaseKind) ++ways[kind];
  for (int b = kDouble; b <= kHomeRun; ++b) odds[b] = hit * extra * ways[b] / kKindDraw;
  return odds;
}

// ---- Base running --------------------------------------------------------------------------

// RunnerBits: bit 0 first base, bit 1 second, bit 2 third; bit 3 home, only while a run scores.
inline constexpr int kHomeBit = 8;

// One step of a hit's base running: every runner moves up a base, and on the first step the
// batter reaches first. A runner who reaches home (kHomeBit) scores.
constexpr int RunnerBitsAfterStep(int runner_bits, int step) {
  return runner_bits * 2 + (step == 1 ? 1 : 0);
}

// A whole hit of `bases` from `runners` (0..7), as the steps above play it: the runners left
// and the runs scored. An out (0 bases) moves nobody.
struct RunnerMove {
  int runners = 0;
  int runs = 0;
};
constexpr RunnerMove MoveRunners(int runners, int bases) {
  RunnerMove move{runners, 0};
  for (int step = 1; step <= bases; ++step) {
    move.runners = RunnerBitsAfterStep(move.runners, step);
    if (move.runners >= kHomeBit) {
      move.runners -= kHomeBit;
      ++move.runs;
    }
  }
  return move;
}
// The same for every state and result code, for the fast paths: kRunnerMoves[runners][bases].
inline constexpr std::array<std::array<RunnerMove, 5>, 8> kRunnerMoves = [] {
  std::array<std::array<RunnerMove, 5>, 8> moves{};
  for (int runners = 0; runners < 8; ++runners)
    for (int bases = 0; bases <= kHomeRun; ++bases)
      moves[runners][bases] = MoveRunners(runners, bases);
  return moves;
}();

// ---- The batting order and the innings -----------------------------------------------------

// The batter after slot (0..8): the ninth is followed by the first.
constexpr int NextSlot(int slot) {
  return slot == kBattingOrder - 1 ? 0 : slot + 1;
}

inline constexpr int kOutsPerHalfInning = 3;
inline constexpr int kInnings = 9;  // no extra innings
inline constexpr int kHalfInnings = 2 * kInnings;
inline constexpr int kLastHalfInning = kHalfInnings - 1;
inline constexpr int kTopOfTheNinth = kHalfInnings - 2;

// The side at bat in half-inning k: the visitors (0) in the top halves, the home side (1) below.
constexpr int AttackSideOf(int half_inning) {
  return half_inning % 2;
}

// ---- The end of a match --------------------------------------------------------------------

// After the top of the ninth: the home side leads, so the bottom of the ninth is not played.
constexpr bool BottomOfTheNinthSkipped(int half_inning, int visitor_runs, int home_runs) {
  return half_inning == kTopOfTheNinth && visitor_runs < home_runs;
}

// During the bottom of the ninth: a hit has put the home side ahead, and the match ends as soon
// as its runners have moved.
constexpr bool WalkOff(int half_inning, int visitor_runs, int home_runs) {
  return half_inning == kLastHalfInning && visitor_runs < home_runs;
}

// After the bottom of the ninth the match ends whatever the score.
constexpr bool LastHalfInningOver(int half_inning) {
  return half_inning == kLastHalfInning;
}

// The verdict of a finished match: 0 the visitors won, 1 the home side won, 2 a draw.
enum Verdict : std::int16_t { kVisitorsWin = 0, kHomeWins = 1, kDraw = 2, kGoesOn = 3 };
constexpr Verdict VerdictOf(int visitor_runs, int home_runs) {
  return visitor_runs == home_runs ? kDraw : visitor_runs > home_runs ? kVisitorsWin : kHomeWins;
}

}  // namespace korvanne
