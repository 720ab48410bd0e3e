/*
 * Orders teams and players by their figures and turns counts into the printed texts. PlaceTeams
 * runs ChainOrder, which sorts by win rate, then wins, and hands each run of equal teams to
 * BreakTie; ranks and gaps are then read off the finished order. Players are sorted through
 * Ordered, and the title tables add ranks to that order. Whole counts are compared in integers and
 * fractional ones in doubles with a small tolerance, so that equal figures tie either way. No
 * state is kept: the same records and seed give the same order.
 */
#include "table_rules.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>

namespace korvanne {

namespace {

__extension__ using Wide = __int128;  // products of two counts of up to 2^62

// Relative to the larger figure: far above the rounding noise of expected figures summed in
// another order, far below any difference between two teams that differ.
constexpr double kTolerance = 1e-9;

int CompareValues(double a, double b) {
  // The test is <= and not <, so that two zeros, whose tolerance is also zero, come out equal.
  if (std::abs(a - b) <= kTolerance * std::max(std::abs(a), std::abs(b))) return 0;
  return a < b ? -1 : 1;
}

// Int(numerator × scale / denominator + 1/2): exactly for whole counts; an expected figure a
// hair up, so that a figure meant to be a half is not rounded down by its summing noise.
std::int64_t RoundedHalfUp(Count numerator, Count denominator, std::int64_t scale) {
  // The denominator must not be zero; callers deal with that case first. Adding half the
  // denominator before the division rounds halves up without leaving integers: 1 of 16 at scale
  // 1000 is (2000 + 16) / 32 = 63, from 62.5. Wide is needed because 2 × scale × n can pass 64
  // bits for large counts.
  if (numerator.IsWhole() && denominator.IsWhole()) {
    const Wide n = numerator.Whole(), d = denominator.Whole();
    return static_cast<std::int64_t>((2 * scale * n + d) / (2 * d));
  }
  return static_cast<std::int64_t>(std::floor(
      numerator.Value() * static_cast<double>(scale) / denominator.Value() + 0.5 + kTolerance));
}

// Fills with zeros on the left, so 5 in three places is "005"; a longer number is kept whole, not
// cut.
std::string Padded(std::int64_t value, std::size_t places) {
  std::string digits = std::to_string(value);
  return std::string(digits.size() < places ? places - digits.size() : 0, '0') + digits;
}

Record& operator+=(Record& sum, const Record& other) {
  sum.wins += other.wins;
  sum.losses += other.losses;
  sum.draws += other.draws;
  return sum;
}

// The lot of a team among tied teams: a number drawn from the season's seed and the team, each
// team's its own (the mixing is one to one), the lowest first.
std::uint64_t Lot(std::uint32_t seed, int team) {
  // Seed and team fill separate halves of the 64 bits, so no two teams of a season start from the
  // same value. Each step after that can be undone (an addition, an exclusive or with its own
  // right shift, a multiplication by an odd number), so two teams can't draw equal lots.
  std::uint64_t z =
      (std::uint64_t{seed} << 32 | static_cast<std::uint32_t>(team)) + 0x9e3779b97f4a7c15u;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}

// Orders teams equal in 勝率 and 勝利数 by their 勝率 in the matches among them; those still
// level again among themselves alone, while that parts them; then by lot.
void BreakTie(std::vector<int>& group, const std::vector<std::vector<Record>>& against,
              std::uint32_t seed) {
  // Sums only the matches inside the group, so the figures must be worked out anew whenever the
  // group shrinks. The group must not be empty, as by.size() - 1 below would wrap.
  std::vector<Record> among(group.size());
  for (std::size_t i = 0; i < group.size(); ++i)
    for (std::size_t j = 0; j < group.size(); ++j)
      if (i != j)
        among[i] += against[static_cast<std::size_t>(group[i])][static_cast<std::size_t>(group[j])];
  std::vector<std::size_t> by(group.size());
  std::iota(by.begin(), by.end(), std::size_t{0});
  std::stable_sort(by.begin(), by.end(), [&among](std::size_t a, std::size_t b) {
    return CompareWinRates(among[a], among[b]) > 0;
  });
  const auto level = [&](std::size_t a, std::size_t b) {
    return CompareWinRates(among[by[a]], among[by[b]]) == 0;
  };
  // The order is sorted, so first and last being level means that all are, and head-to-head can't
  // part them. This is also what ends the recursion: past this point each run of level teams is
  // smaller than the group.
  if (level(0, by.size() - 1)) {
    std::sort(group.begin(), group.end(),
              [seed](int a, int b) { return Lot(seed, a) < Lot(seed, b); });
    return;
  }
  std::vector<int> ordered;
  // Say A won all four matches against B and C, who split their own two. A stands alone at 4-0, B
  // and C are level at 1-3 and go round again on their 1-1, which leaves them to the lot.
  for (std::size_t i = 0; i < by.size();) {
    std::size_t end = i + 1;
    while (end < by.size() && level(i, end)) ++end;
    std::vector<int> still_level;
    for (std::size_t k = i; k < end; ++k) still_level.push_back(group[by[k]]);
    if (still_level.size() > 1) BreakTie(still_level, against, seed);
    ordered.insert(ordered.end(), still_level.begin(), still_level.end());
    i = end;
  }
  group = std::move(ordered);
}

}  // namespace

// One fractional count is enough to send both through the tolerant comparison.
int Compare(Count a, Count b) {
  if (a.IsWhole() && b.IsWhole())
    return a.Whole() == b.Whole() ? 0 : a.Whole() < b.Whole() ? -1 : 1;
  return CompareValues(a.Value(), b.Value());
}

std::string CountText(Count count) {
  if (count.IsWhole()) return std::to_string(count.Whole());
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", count.Value());
  return text;
}

// Compares a/b with c/d by cross-multiplying, which avoids rounding: 2/3 and 4/6 give 12 and 12, a
// true tie. Both denominators must be above zero, since a negative one would turn the order round.
int CompareRatios(Count a, Count b, Count c, Count d) {
  if (a.IsWhole() && b.IsWhole() && c.IsWhole() && d.IsWhole()) {
    const Wide left = Wide{a.Whole()} * d.Whole(), right = Wide{c.Whole()} * b.Whole();
    return left == right ? 0 : left < right ? -1 : 1;
  }
  return CompareValues(a.Value() / b.Value(), c.Value() / d.Value());
}

// The zero before the point is dropped below one: 2 of 3 gives 667 and ".667", while 3 of 3 gives
// 1000 and "1.000". The remainder is padded so that 63 thousandths print as ".063" and not ".63".
std::string ThreePlaces(Count part, Count whole) {
  const std::int64_t thousandths = RoundedHalfUp(part, whole, 1000);
  return (thousandths >= 1000 ? std::to_string(thousandths / 1000) : std::string()) + "." +
         Padded(thousandths % 1000, 3);
}

// Unlike ThreePlaces, this keeps the zero before the point. 270 over 63 gives 429 hundredths and
// "4.29".
std::string TwoPlaces(Count numerator, Count denominator) {
  const std::int64_t hundredths = RoundedHalfUp(numerator, denominator, 100);
  return std::to_string(hundredths / 100) + "." + Padded(hundredths % 100, 2);
}

// ---- The standings ----

int CompareWinRates(const Record& a, const Record& b) {
  // A record with nothing decided has no rate to divide out, so it gets a fixed place: below any
  // record with a win, above one with losses only, and level with another undecided one.
  if (!a.Decided() || !b.Decided()) {
    if (a.Decided() == b.Decided()) return 0;
    const Record& decided = a.Decided() ? a : b;
    const int decided_side = Compare(decided.wins, 0) > 0 ? 1 : -1;
    return a.Decided() ? decided_side : -decided_side;
  }
  return CompareRatios(a.wins, a.wins + a.losses, b.wins, b.wins + b.losses);
}

// An undecided record gives 0.0, the same as one with losses only, although CompareWinRates ranks
// those two apart; sort with that function, not with this value.
double WinRate(const Record& record) {
  return record.Decided() ? record.wins.Value() / (record.wins + record.losses).Value() : 0.0;
}

std::string WinRateText(const Record& record) {
  return record.Decided() ? ThreePlaces(record.wins, record.wins + record.losses) : ".000";
}

Count HalfGamesBehind(const Record& ahead, const Record& team) {
  return ahead.Savings() - team.Savings();
}

std::string HalfGamesText(Count halves) {
  if (halves.IsWhole()) {
    const std::int64_t h = halves.Whole();
    // The sign is written apart from the digits because -1 / 2 is 0 in integers and would lose it;
    // -1 half game prints as "-0.5". The remainder of a negative odd number is -1, hence the test
    // against 0 and not 1.
    return (h < 0 ? "-" : "") + std::to_string(std::abs(h) / 2) + (h % 2 != 0 ? ".5" : ".0");
  }
  double games = std::round(halves.Value() / 2 * 10) / 10;
  if (games == 0) games = 0;  // no "-0.0" from the noise of expected figures
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", games);
  return text;
}

// Equal rates can hide different win counts: 20-10 and 10-5 are both .667, and the 20 wins go
// first.
int CompareStandingFigures(const Record& a, const Record& b) {
  if (const int rates = CompareWinRates(a, b); rates != 0) return rates;
  return Compare(a.wins, b.wins);
}

std::vector<int> ChainOrder(const std::vector<Record>& records,
                            const std::vector<std::vector<Record>>& against, std::uint32_t seed,
                            std::vector<int> order) {
  const auto record = [&records](int team) -> const Record& {
    return records[static_cast<std::size_t>(team)];
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return CompareStandingFigures(record(a), record(b)) > 0; });
  // Walks the runs of teams equal in rate and wins. Each run is reordered within its own slots, so
  // a tie-break can't move a team past one with better figures.
  for (std::size_t i = 0; i < order.size();) {
    std::size_t end = i + 1;
    while (end < order.size() && CompareStandingFigures(record(order[i]), record(order[end])) == 0)
      ++end;
    if (end - i > 1) {
      std::vector<int> group(order.begin() + static_cast<std::ptrdiff_t>(i),
                             order.begin() + static_cast<std::ptrdiff_t>(end));
      BreakTie(group, against, seed);
      std::copy(group.begin(), group.end(), order.begin() + static_cast<std::ptrdiff_t>(i));
    }
    i = end;
  }
  return order;
}

std::vector<Placing> PlaceTeams(const std::vector<Record>& records,
                                const std::vector<std::vector<Record>>& against,
                                std::uint32_t seed) {
  std::vector<int> teams(records.size());
  std::iota(teams.begin(), teams.end(), 0);
  return PlaceTeams(records, against, seed, std::move(teams));
}

// The teams may be a part of the season, but records and against must still be indexed by the
// season's team numbers. An empty list gives no placings.
std::vector<Placing> PlaceTeams(const std::vector<Record>& records,
                                const std::vector<std::vector<Record>>& against, std::uint32_t seed,
                                std::vector<int> teams) {
  const auto record = [&records](int team) -> const Record& {
    return records[static_cast<std::size_t>(team)];
  };
  const std::vector<int> order = ChainOrder(records, against, seed, std::move(teams));
  std::vector<Placing> placings;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Record& r = record(order[i]);
    Placing& p = placings.emplace_back();
    p.team = order[i];
    // Rank looks at the rate alone, not at wins, head-to-head or lot, so teams parted by those
    // still share it. The next team takes its position as rank: two level at the top give 1, 1, 3.
    p.rank = i > 0 && CompareWinRates(r, record(order[i - 1])) == 0 ? placings[i - 1].rank
                                                                    : static_cast<int>(i) + 1;
    p.win_rate_text = WinRateText(r);
    // The first team has nobody above it, so this must leave the loop before order[i - 1] is read.
    if (i == 0) {
      p.behind_leader_text = p.behind_above_text = "-";
      continue;
    }
    p.behind_leader_halves = HalfGamesBehind(record(order[0]), r);
    p.behind_above_halves = HalfGamesBehind(record(order[i - 1]), r);
    p.behind_leader_text = HalfGamesText(p.behind_leader_halves);
    p.behind_above_text = HalfGamesText(p.behind_above_halves);
  }
  return placings;
}

std::string StreakText(const std::vector<Result>& results) {
  if (results.empty()) return "";
  const Result last = results.back();
  // Searches backwards for the first result that differs from the last one; the distance is the
  // length of the run. If none differs, the search stops at rend() and the run covers every match.
  const auto run =
      std::find_if(results.rbegin(), results.rend(), [last](Result r) { return r != last; }) -
      results.rbegin();
  const char* kind = last == Result::Won ? "連勝" : last == Result::Lost ? "連敗" : "分";
  return std::to_string(run) + kind;
}

std::string LastTenText(const std::vector<Result>& results) {
  std::string text;
  // With 12 results this starts at index 2; with ten or fewer it starts at 0, and the test keeps
  // the unsigned subtraction from wrapping.
  const std::size_t from = results.size() > 10 ? results.size() - 10 : 0;
  for (std::size_t i = from; i < results.size(); ++i)
    text += results[i] == Result::Won ? "○" : results[i] == Result::Lost ? "●" : "△";
  return text;
}

// Only the plus has to be added, as to_string writes the minus itself; zero stays bare.
std::string SavingsText(int savings) {
  return (savings > 0 ? "+" : "") + std::to_string(savings);
}

// Returns team indices, highest savings first; the stable sort leaves equal teams in index order.
std::vector<int> BySavings(const std::vector<int>& savings) {
  std::vector<int> order(savings.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&savings](int a, int b) {
    return savings[static_cast<std::size_t>(a)] > savings[static_cast<std::size_t>(b)];
  });
  return order;
}

// ---- The leaders ----

// 3.1 a match rounded half up, in tenths to stay exact: 65 for 21, 130 for 42, 443 for 143.
std::int64_t QualifyingPlateAppearances(std::int64_t team_games) {
  return (31 * team_games + 5) / 10;
}

// Three outs, one inning, for each match of the team: 429 for 143.
std::int64_t QualifyingOuts(std::int64_t team_games) {
  return 3 * team_games;
}

// Before the team's first match the quota works out at 0, so without the test on team_games
// everyone would qualify.
bool QualifiesToBat(std::int64_t plate_appearances, std::int64_t team_games) {
  return team_games > 0 && plate_appearances >= QualifyingPlateAppearances(team_games);
}

bool QualifiesToPitch(std::int64_t outs, std::int64_t team_games) {
  return team_games > 0 && outs >= QualifyingOuts(team_games);
}

// The divisor is plate appearances, the same figure that CompareAverages ranks by, so text and
// order agree.
std::string AverageText(std::int64_t hits, std::int64_t plate_appearances) {
  return plate_appearances == 0 ? "-" : ThreePlaces(hits, plate_appearances);
}

// Runs × 9 ÷ (outs ÷ 3).
std::string EraText(std::int64_t runs, std::int64_t outs) {
  // Multiplying by 27 up front keeps both counts whole: 2 runs in 20 outs is 54 / 20, "2.70".
  // Without an out there is nothing to divide by, so even a pitcher who gave up runs shows "-".
  return outs == 0 ? "-" : TwoPlaces(27 * runs, outs);
}

namespace {

// Whether a batter's 打率 is below (-1), equal to (0) or above (1) another's; one without a
// plate appearance below everyone who has one.
int CompareAverages(const BattingTotals& a, const BattingTotals& b) {
  if (a.plate_appearances == 0 || b.plate_appearances == 0)
    return (a.plate_appearances != 0) - (b.plate_appearances != 0);
  return CompareRatios(a.hits, a.plate_appearances, b.hits, b.plate_appearances);
}

// Whether a pitcher's 防御率 is worse (-1), equal (0) or better (1) than another's; one without
// an out below everyone who has one.
int CompareEras(const PitchingTotals& a, const PitchingTotals& b) {
  if (a.outs == 0 || b.outs == 0) return (a.outs != 0) - (b.outs != 0);
  // The arguments are swapped because fewer runs per out is better. The factor 27 would be the
  // same on both sides, so it is left out.
  return CompareRatios(b.runs, b.outs, a.runs, a.outs);
}

// Sorts indices and leaves the totals where they are, so callers can look up the player by index.
// Ties keep the order of the list, and before must be a strict ordering: false for equal figures.
template <typename Totals, typename Before>
std::vector<int> Ordered(const std::vector<Totals>& totals, Before before) {
  std::vector<int> order(totals.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return before(totals[static_cast<std::size_t>(a)], totals[static_cast<std::size_t>(b)]);
  });
  return order;
}

// The title's order: the qualified first, then by the figure.
template <typename Totals, typename Figure>
bool TitleBefore(const Totals& a, const Totals& b, Figure compare) {
  // A player short of the quota stays behind every qualified one, however good the figure.
  if (a.qualified != b.qualified) return a.qualified;
  return compare(a, b) > 0;
}

template <typename Totals, typename Figure>
std::vector<LeaderPlace> TitleTable(const std::vector<Totals>& totals, Figure compare) {
  std::vector<LeaderPlace> places;
  for (const int index : Ordered(
           totals, [&](const Totals&a, const Totals&b) { return TitleBefore(a, b, compare); })) {
    const Totals& t = totals[static_cast<std::size_t>(index)];
    int rank = 0;
    // The qualified come first, so the entry before a qualified player is qualified too and its
    // rank can be shared. Ties give 1, 1, 3, and the unqualified keep rank 0.
    if (t.qualified) {
      const bool shared =
          !places.empty() && compare(t, totals[static_cast<std::size_t>(places.back().index)]) == 0;
      rank = shared ? places.back().rank : static_cast<int>(places.size()) + 1;
    }
    places.push_back({index, rank});
  }
  return places;
}

}  // namespace

std::vector<int> BattingOrder(const std::vector<BattingTotals>& batting, BattingFigure figure) {
  return Ordered(batting, [figure](const BattingTotals& a, const BattingTotals& b) {
    switch (figure) {
      case BattingFigure::Listed:
        // Never placing one before the other makes the stable sort return the list as it came.
        return false;
      case BattingFigure::PlateAppearances:
        return a.plate_appearances > b.plate_appearances;
      case BattingFigure::Average:
        return TitleBefore(a, b, CompareAverages);
      case BattingFigure::Qualified:
        return a.qualified && !b.qualified;
      case BattingFigure::HomeRuns:
        return a.home_runs > b.home_runs;
      case BattingFigure::RunsBattedIn:
        return a.runs_batted_in > b.runs_batted_in;
      case BattingFigure::Hits:
        return a.hits > b.hits;
      case BattingFigure::Runs:
        return a.runs > b.runs;
    }
    return false;
  });
}

std::vector<int> PitchingOrder(const std::vector<PitchingTotals>& pitching, PitchingFigure figure) {
  return Ordered(pitching, [figure](const PitchingTotals& a, const PitchingTotals& b) {
    switch (figure) {
      case PitchingFigure::Listed:
        return false;
      case PitchingFigure::Innings:
        return a.outs > b.outs;
      case PitchingFigure::Wins:
        return a.wins > b.wins;
      case PitchingFigure::Losses:
        return a.losses > b.losses;
      case PitchingFigure::Era:
        // The one figure here where lower is better; CompareEras already reverses it, so the best
        // still comes first.
        return TitleBefore(a, b, CompareEras);
      case PitchingFigure::Hits:
        return a.hits > b.hits;
      case PitchingFigure::HomeRuns:
        return a.home_runs > b.home_runs;
      case PitchingFigure::Qualified:
        return a.qualified && !b.qualified;
    }
    return false;
  });
}

std::vector<LeaderPlace> BattingTitleTable(const std::vector<BattingTotals>& batting) {
  return TitleTable(batting, CompareAverages);
}

std::vector<LeaderPlace> EraTitleTable(const std::vector<PitchingTotals>& pitching) {
  return TitleTable(pitching, CompareEras);
}

}  // namespace korvanne
