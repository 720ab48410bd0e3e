#include "league_standings.hpp"

#include <algorithm>
#include <numeric>

namespace korvanne::sim {

Count Counted(double figure, bool exact) {
  return exact ? Count::Expected(figure) : Count(static_cast<std::int64_t>(figure));
}

Record RecordOf(const Entry& entry, bool exact) {
  return {Counted(entry.wins, exact), Counted(entry.losses, exact), Counted(entry.draws, exact)};
}

std::vector<Placing> PlaceEntries(const std::vector<Entry>& entries, bool exact,
                                  std::uint32_t seed) {
  std::vector<Record> records;
  records.reserve(entries.size());
  for (const Entry& e : entries) records.push_back(RecordOf(e, exact));
  // The head-to-head records are read only among teams level in 勝率 and wins: those teams'
  // lines alone are filled, found as the standings find them (the same stable sort, then runs
  // level with their first), so that a large league does not lay out n * n records.
  const auto level = [&records](std::size_t a, std::size_t b) {
    return CompareStandingFigures(records[a], records[b]) == 0;
  };
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&records](std::size_t a, std::size_t b) {
    return CompareStandingFigures(records[a], records[b]) > 0;
  });
  std::vector<std::vector<Record>> against(entries.size());
  for (std::size_t i = 0; i < order.size();) {
    std::size_t end = i + 1;
    while (end < order.size() && level(order[i], order[end])) ++end;
    for (std::size_t k = i; end - i > 1 && k < end; ++k) {
      const Entry& e = entries[order[k]];
      std::vector<Record>& line = against[order[k]];
      line.reserve(entries.size());
      for (const Entry& other : entries) {
        // What the head-to-head order reads is the wins either way: as the visitors and at home.
        const PerSide<double>& away = e.wins_visiting[other.index];
        const PerSide<double>& home = other.wins_visiting[e.index];
        line.push_back(
            {Counted(away[0] + home[1], exact), Counted(home[0] + away[1], exact), Count()});
      }
    }
    i = end;
  }
  return PlaceTeams(records, against, seed);
}

}  // namespace korvanne::sim
