// The standings of a league as the papers print them: 勝率, its rank and ゲーム差; and the
// tables of the standings, lined up on a terminal.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "sim.hpp"

namespace korvanne::sim {

// One team of the league and its figures.
struct Entry {
  std::string path;
  ChosenTeam team;
  // Sampled counts, or expected values with --exact.
  double games = 0, wins = 0, losses = 0, draws = 0, scored = 0, allowed = 0;
  // 勝率 counts decided games only; a team whose games were all drawn has none.
  bool Decided() const { return wins + losses > 0; }
  double Rate() const { return Decided() ? wins / (wins + losses) : 0.0; }
};

// Whether a's 勝率 is below (-1), equal to (0) or above (1) b's. Played counts compare exactly,
// expected figures (exact) within a relative tolerance far above their rounding noise, so that
// equal teams whose figures were summed in another order still tie. A team without a decided
// game stands above the teams that lost every decided game, and below every team that won one.
int CompareRates(const Entry& a, const Entry& b, bool exact);

// Sorts by 勝率, then by wins, and gives each its rank; equal rates share a rank.
std::vector<int> Rank(std::vector<Entry>& entries, bool exact);

// 勝率 as the papers print it: three places rounded half up, no leading zero (".563" for 9勝7敗,
// "1.000"), "-" for a team without a decided game.
std::string RateText(const Entry& e, bool exact);

// ゲーム差: games behind the leader, half the difference in wins plus half the difference in
// losses; and as printed, to one place.
double GamesBehind(const Entry& leader, const Entry& e);
std::string GamesBehindText(double behind);

// A line of a printed table: its cells, or (plain) a line of text of its own between the rows,
// its one cell printed as it stands.
struct TableLine {
  std::vector<std::u32string> cells;
  bool plain = false;
};

// Prints the lines in UTF-8 with their columns lined up on a terminal, two spaces apart, also
// for full-width text: the columns marked in from_left read from the left, the others (numbers)
// line up on the right. No line ends in spaces.
void PrintTable(std::ostream& out, const std::vector<TableLine>& lines,
                const std::vector<bool>& from_left);

}  // namespace korvanne::sim
