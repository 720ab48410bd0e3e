// The newspaper's rules for the tables a fan reads most, stated once for the season, for
// korvanne-sim league and for the season's windows, which only print what these give:
//
// - 勝率: wins ÷ (wins + losses), draws left out; printed rounded half up to ".xxx", ".000"
//   before a decided game.
// - The standings' order, a chain: 勝率, then 勝利数, then the tied teams' 勝率 in their
//   matches against one another (again among those still tied, while that parts them), then a
//   lot drawn from the season's seed. Teams of exactly equal 勝率 share a rank (as the papers
//   print them, also during the season); the chain orders them within it, and at the season's
//   end the rows' order is the final order.
// - ゲーム差 in half games: half the difference in wins plus half the difference in losses. 差 is
//   behind the team directly above, 首位差 behind the first; "-" for the first team. A team may
//   stand above another that is games "behind" it by a negative figure, as the papers print it.
// - 貯金: wins − losses. The streak ("3連勝") and the last ten ("○●△").
// - 規定打席: 3.1 plate appearances for each of the team's matches, rounded half up (443 for
//   143); 規定投球回: one inning for each of the team's matches. The titles' tables (打率, 防御率)
//   list the qualified first, best first, equal figures sharing a rank.
//
// The figures are Counts: a season's whole numbers and `league --exact`'s expected values alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "leaders.hpp"

namespace korvanne {

// A count of matches, wins, plate appearances ...: a whole number, as a season and a played
// league count them, or an expected number, as `league --exact` works them out. Whole counts
// compare exactly; expected ones within a relative tolerance far above their rounding noise, so
// that equal teams whose figures were summed in another order still tie.
class Count {
 public:
  constexpr Count() = default;
  constexpr Count(std::int64_t whole) : whole_(whole) {}  // NOLINT: a count is its number
  static constexpr Count Expected(double value) {
    Count count;
    count.expected_ = value;
    count.is_expected_ = true;
    return count;
  }
  constexpr bool IsWhole() const { return !is_expected_; }
  constexpr std::int64_t Whole() const { return whole_; }  // for a whole count
  constexpr double Value() const { return is_expected_ ? expected_ : static_cast<double>(whole_); }
  friend Count operator+(Count a, Count b) {
    return a.IsWhole() && b.IsWhole() ? Count(a.whole_ + b.whole_)
                                      : Expected(a.Value() + b.Value());
  }
  friend Count operator-(Count a, Count b) {
    return a.IsWhole() && b.IsWhole() ? Count(a.whole_ - b.whole_)
                                      : Expected(a.Value() - b.Value());
  }
  Count& operator+=(Count other) { return *this = *this + other; }

 private:
  std::int64_t whole_ = 0;
  double expected_ = 0;
  bool is_expected_ = false;
};

// Whether a is below (-1), equal to (0) or above (1) b.
int Compare(Count a, Count b);

// A count as a table prints it: "12" whole, "11.6" expected (to one place).
std::string CountText(Count count);

// Whether a / b is below (-1), equal to (0) or above (1) c / d; b and d above 0.
int CompareRatios(Count a, Count b, Count c, Count d);

// part / whole to three places, rounded half up, without a leading zero: ".333", ".063",
// "1.000"; whole above 0. 勝率 and 打率.
std::string ThreePlaces(Count part, Count whole);

// numerator / denominator to two places, rounded half up: "2.57", "0.00", "13.50"; denominator
// above 0. 防御率.
std::string TwoPlaces(Count numerator, Count denominator);

// ---- The standings ----

// A team's wins, losses and draws, over the season or against one other team.
struct Record {
  Count wins, losses, draws;
  bool Decided() const { return Compare(wins + losses, 0) > 0; }
  Count Savings() const { return wins - losses; }  // 貯金
};

// Whether a's 勝率 is below (-1), equal to (0) or above (1) b's. A team without a decided match
// stands above the teams that lost every decided match and below every team that won one.
int CompareWinRates(const Record& a, const Record& b);

// 勝率 unrounded, 0 before a decided match; and as printed: ".563" for 9勝7敗, "1.000", ".000"
// before a decided match.
double WinRate(const Record& record);
std::string WinRateText(const Record& record);

// ゲーム差 of team behind ahead, in half games; below 0 when team is the better in 貯金.
Count HalfGamesBehind(const Record& ahead, const Record& team);

// Half games as printed: "3.0", "1.5", "0.5", "0.0", "-1.5"; an expected figure to one place.
std::string HalfGamesText(Count halves);

// A team's place in the standings.
struct Placing {
  int team = 0;                    // index into the records
  int rank = 0;                    // 1, 2, ...: exactly equal 勝率 share a rank
  Count behind_leader_halves;      // 首位差 in half games; 0 for the first
  Count behind_above_halves;       // 差 in half games; 0 for the first
  std::string win_rate_text;       // WinRateText
  std::string behind_leader_text;  // "-" for the first, else HalfGamesText
  std::string behind_above_text;
};

// Whether a stands below (-1), level with (0) or above (1) b by the chain's first links, 勝率
// and then 勝利数; level teams are parted by the matches among them and the lot.
int CompareStandingFigures(const Record& a, const Record& b);

// The given teams (indices into records) in the chain's order. against[a][b] is a's record
// against b; seed draws the lot, each team's by its own index.
std::vector<int> ChainOrder(const std::vector<Record>& records,
                            const std::vector<std::vector<Record>>& against, std::uint32_t seed,
                            std::vector<int> teams);

// The teams in the standings' order, by the chain above: every team of records, or the given
// ones (one league of a season).
std::vector<Placing> PlaceTeams(const std::vector<Record>& records,
                                const std::vector<std::vector<Record>>& against,
                                std::uint32_t seed);
std::vector<Placing> PlaceTeams(const std::vector<Record>& records,
                                const std::vector<std::vector<Record>>& against, std::uint32_t seed,
                                std::vector<int> teams);

enum class Result : char { Won, Lost, Drew };

// The current run of equal results: "3連勝", "2連敗", "1分"; "" before the first match.
std::string StreakText(const std::vector<Result>& results);

// The last ten results, oldest first: "○" won, "●" lost, "△" drew.
std::string LastTenText(const std::vector<Result>& results);

// 貯金 as the chart prints it: "+3", "0", "-2".
std::string SavingsText(int savings);

// Teams by their 貯金, the most first; equal ones keep the teams' order.
std::vector<int> BySavings(const std::vector<int>& savings);

// ---- The leaders ----

// 規定打席 and 規定投球回 (in outs) after a team's matches.
std::int64_t QualifyingPlateAppearances(std::int64_t team_games);
std::int64_t QualifyingOuts(std::int64_t team_games);
// Whether a batter or a pitcher qualifies; no one before his team's first match.
bool QualifiesToBat(std::int64_t plate_appearances, std::int64_t team_games);
bool QualifiesToPitch(std::int64_t outs, std::int64_t team_games);

// 打率 as printed, "-" without a plate appearance; 防御率 (runs × 9 ÷ innings, every run earned),
// "-" before an out.
std::string AverageText(std::int64_t hits, std::int64_t plate_appearances);
std::string EraText(std::int64_t runs, std::int64_t outs);

// The figures that order a leaders' table: the most first, but for 防御率 (the fewest runs for
// each out first). Average and Era put the qualified first, as the titles' races read; Listed
// keeps the order given (team, then batting order).
enum class BattingFigure {
  Listed,
  PlateAppearances,
  Average,
  Qualified,
  HomeRuns,
  RunsBattedIn,
  Hits,
  Runs
};
enum class PitchingFigure { Listed, Innings, Wins, Losses, Era, Hits, HomeRuns, Qualified };

// Indices into the totals in the order of figure; equal figures keep the order given.
std::vector<int> BattingOrder(const std::vector<BattingTotals>& batting, BattingFigure figure);
std::vector<int> PitchingOrder(const std::vector<PitchingTotals>& pitching, PitchingFigure figure);

// A title's table: the players in the order of 打率 or 防御率, each with his rank among the
// qualified (equal figures share one), 0 for one who does not qualify.
struct LeaderPlace {
  int index = 0;  // into the totals
  int rank = 0;
};
std::vector<LeaderPlace> BattingTitleTable(const std::vector<BattingTotals>& batting);
std::vector<LeaderPlace> EraTitleTable(const std::vector<PitchingTotals>& pitching);

}  // namespace korvanne
