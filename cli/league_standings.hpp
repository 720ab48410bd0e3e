// The standings of korvanne-sim league: each team's figures over its fixtures, placed by the
// newspaper's rules (season/table_rules.hpp) as a season's teams are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "season/table_rules.hpp"
#include "sim.hpp"

namespace korvanne::sim {

// One team of the league and its figures: sampled counts, or expected values with --exact.
struct Entry {
  std::string path;
  ChosenTeam team;
  std::size_t index = 0;  // its place among the entries
  double games = 0, wins = 0, losses = 0, draws = 0, scored = 0, allowed = 0;
  // The wins of its fixtures as the visitors, by the home entry's index: [0] its own, [1] the home
  // side's. Each pair comes from one fixture, so fixtures played at once on different threads
  // write apart, and a fixture writes one place.
  std::vector<PerSide<double>> wins_visiting;
};

// A figure of an entry as the rules count it, and its record.
Count Counted(double figure, bool exact);
Record RecordOf(const Entry& entry, bool exact);

// The entries in the standings' order; seed draws the lot between teams that nothing else parts.
std::vector<Placing> PlaceEntries(const std::vector<Entry>& entries, bool exact,
                                  std::uint32_t seed);

}  // namespace korvanne::sim
