/*
 * Ranks the teams of a league and turns their figures into the texts of a standings table. Rank
 * sorts the entries in place and then numbers them, using CompareRates for both steps. The exact
 * flag chooses the arithmetic: whole counts go through integers, expected values through doubles
 * with a tolerance. PrintTable knows nothing of teams and lays out ready-made cells.
 */
#include "standings.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>

#include "data/text.hpp"

namespace korvanne::sim {

namespace {

__extension__ using Wide = unsigned __int128;  // products of two counts of up to 2^44 matches

// Whether a is below (-1), equal to (0) or above (1) b: played counts exactly, expected figures
// within a relative tolerance far above their rounding noise, so that equal teams whose
// figures were summed in another order still tie.
int CompareFigures(double a, double b, bool exact) {
  // The tolerance scales with the larger value: for rates near 0.5, a gap of up to about 5e-10 is
  // a tie. Two zeros pass too, as 0 <= 0.
  if (exact ? std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b)) : a == b) return 0;
  return a < b ? -1 : 1;
}

}  // namespace

int CompareRates(const Entry& a, const Entry& b, bool exact) {
  // Rate() gives 0 for an undecided team, so such a team must be placed before any rates are
  // compared. An all-drawn a against a b with 0 wins and 3 losses gives decided_side -1, negated
  // to 1: a stands above.
  if (!a.Decided() || !b.Decided()) {
    if (a.Decided() == b.Decided()) return 0;
    const Entry& decided = a.Decided() ? a : b;
    const int decided_side = decided.wins > 0 ? 1 : -1;
    return a.Decided() ? decided_side : -decided_side;
  }
  if (exact) return CompareFigures(a.Rate(), b.Rate(), exact);
  const auto count = [](double value) { return static_cast<Wide>(value); };
  // Cross-multiplied fractions avoid division and its rounding; both denominators are above zero
  // here. 9-7 against 18-14 gives 9 * 32 = 288 and 18 * 16 = 288, a tie.
  const Wide left = count(a.wins) * (count(b.wins) + count(b.losses));
  const Wide right = count(b.wins) * (count(a.wins) + count(a.losses));
  return left == right ? 0 : left < right ? -1 : 1;
}

std::string RateText(const Entry& e, bool exact) {
  if (!e.Decided()) return "-";
  std::uint64_t thousandths;
  if (exact) {
    // The small addend lifts a half that summing left just below its true value, so it still
    // rounds up.
    thousandths = static_cast<std::uint64_t>(std::floor(e.Rate() * 1000 + 0.5 + 1e-9));
  } else {
    const auto wins = static_cast<std::uint64_t>(e.wins);
    const auto decided = wins + static_cast<std::uint64_t>(e.losses);
    // Rounds half up in integers by adding half the divisor: 9 wins of 16 decided give (18000 +
    // 16) / 32 = 563.
    thousandths = (2000 * wins + decided) / (2 * decided);
  }
  char text[16];
  std::snprintf(text, sizeof text, "%s.%03u", thousandths >= 1000 ? "1" : "",
                static_cast<unsigned>(thousandths % 1000));
  return text;
}

double GamesBehind(const Entry& leader, const Entry& e) {
  // Can be negative, since the leader is chosen by rate: a 1-0 leader against a 5-1 team gives (-4
  // + 1) / 2 = -1.5.
  return ((leader.wins - e.wins) + (e.losses - leader.losses)) / 2;
}

std::string GamesBehindText(double behind) {
  behind = std::round(behind * 10) / 10;
  if (behind == 0) behind = 0;  // no "-0.0" from the rounding noise of expected figures
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", behind);
  return text;
}

std::vector<int> Rank(std::vector<Entry>& entries, bool exact) {
  // The sort is stable, so teams level on both rate and wins keep the order they came in.
  std::stable_sort(entries.begin(), entries.end(), [exact](const Entry& a, const Entry& b) {
    if (const int rates = CompareRates(a, b, exact); rates != 0) return rates > 0;
    return CompareFigures(a.wins, b.wins, exact) > 0;
  });
  std::vector<int> ranks;
  // Wins order the rows but do not split a rank. After a tie the number jumps to the row's
  // position: 1, 1, 3.
  for (std::size_t i = 0; i < entries.size(); ++i)
    ranks.push_back(i > 0 && CompareRates(entries[i], entries[i - 1], exact) == 0
                        ? ranks.back()
                        : static_cast<int>(i) + 1);
  return ranks;
}

void PrintTable(std::ostream& out, const std::vector<TableLine>& lines,
                const std::vector<bool>& from_left) {
  // Sized by from_left, so a row that is not plain may have no more cells than from_left has
  // entries.
  std::vector<int> width(from_left.size(), 0);
  for (const TableLine& line : lines) {
    if (line.plain) continue;
    for (std::size_t c = 0; c < line.cells.size(); ++c)
      width[c] = std::max(width[c], DisplayWidth(line.cells[c]));
  }
  for (const TableLine& line : lines) {
    if (line.plain) {
      out << ToUtf8(line.cells.empty() ? U"" : line.cells[0]) << '\n';
      continue;
    }
    std::string text;
    for (std::size_t c = 0; c < line.cells.size(); ++c) {
      const std::string pad(static_cast<std::size_t>(width[c] - DisplayWidth(line.cells[c])), ' ');
      if (c > 0) text += "  ";
      text += from_left[c] ? ToUtf8(line.cells[c]) + pad : pad + ToUtf8(line.cells[c]);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out << text << '\n';
  }
}

}  // namespace korvanne::sim
