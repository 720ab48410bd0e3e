#include "history.hpp"

namespace korvanne {

// TODO(history)
PastSeason SummariseSeason(const PlayerTable&, const Season& finished) {
  PastSeason past;
  past.number = finished.settings.season_number;
  past.seed = finished.settings.seed;
  return past;
}
std::uint32_t NextSeasonSeed(const Season& finished) {
  return finished.settings.seed + 1;
}
Season NextSeason(const PlayerTable&, const Season& finished, std::optional<std::uint32_t>) {
  return finished;
}
History ComputeHistory(const PlayerTable&, const Season&) {
  return {};
}

}  // namespace korvanne
