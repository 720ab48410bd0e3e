#include "team_page.hpp"

namespace korvanne {

// TODO(team page)
TeamPage ComputeTeamPage(const PlayerTable&, const Season&, int team) {
  TeamPage page;
  page.team = team;
  return page;
}

}  // namespace korvanne
