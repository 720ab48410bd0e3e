#include "postseason.hpp"

namespace korvanne {

// TODO(postseason): the series' rules.
SeriesRules RulesOf(MatchStage) {
  return {};
}
std::optional<int> SeriesWinner(const SeriesRules&, const std::array<int, 2>&,
                                const std::array<int, 2>&, int) {
  return std::nullopt;
}
Postseason ComputePostseason(const Season&) {
  return {};
}
int NextHome(const Series& series, int) {
  return series.teams[0];
}
bool ExtendSchedule(Season&) {
  return false;
}
bool SeasonOver(const Season&) {
  return false;
}

}  // namespace korvanne
