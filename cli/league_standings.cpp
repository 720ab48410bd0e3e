#include "league_standings.hpp"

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
  std::vector<std::vector<Record>> against;
  for (const Entry& e : entries) {
    records.push_back(RecordOf(e, exact));
    std::vector<Record>& line = against.emplace_back();
    for (const Entry& other : entries) {
      // What the head-to-head order reads is the wins either way.
      line.push_back({Counted(e.wins_against[other.index], exact),
                      Counted(other.wins_against[e.index], exact), Count()});
    }
  }
  return PlaceTeams(records, against, seed);
}

}  // namespace korvanne::sim
