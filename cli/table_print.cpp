/*
 * Prints a table in two passes: the first finds the widest cell of each column, the second pads
 * the cells to that width and writes the lines.
 */
#include "table_print.hpp"

#include <algorithm>
#include <ostream>

#include "data/text.hpp"
#include "sim.hpp"

namespace korvanne::sim {

void PrintTable(std::ostream& out, const std::vector<TableLine>& lines,
                const std::vector<bool>& from_left) {
  std::vector<int> width(from_left.size(), 0);
  for (const TableLine& line : lines) {
    // A plain line spans the table, so its length must not widen the first column.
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
      // Counted in terminal columns, not characters or bytes; the width is the column's maximum,
      // so the difference is never negative.
      const std::string pad(static_cast<std::size_t>(width[c] - DisplayWidth(line.cells[c])), ' ');
      if (c > 0) text += "  ";
      text += from_left[c] ? ToUtf8(line.cells[c]) + pad : pad + ToUtf8(line.cells[c]);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out << text << '\n';
  }
}

}  // namespace korvanne::sim
