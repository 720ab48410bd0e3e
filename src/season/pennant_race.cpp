#include "pennant_race.hpp"

namespace korvanne {

// TODO(race): the magic number.
std::optional<int> WinsToClinch(const Season&, int) {
  return std::nullopt;
}
bool HasClinched(const Season&, int) {
  return false;
}
std::vector<LeagueRace> ComputeRace(const Season&) {
  return {};
}
std::string MagicText(const std::optional<Magic>& magic) {
  return magic ? "M" + std::to_string(magic->number) : "";
}

}  // namespace korvanne
