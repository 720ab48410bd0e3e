#include "titles.hpp"

namespace korvanne {

// TODO(titles)
int QualifyingWins(int team_games) {
  return (team_games * 2 + 11) / 22;
}
SeasonTitles ComputeTitles(const PlayerTable&, const Season&) {
  return {};
}

}  // namespace korvanne
