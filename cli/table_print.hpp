// The tables of korvanne-sim, lined up on a terminal.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace korvanne::sim {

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
