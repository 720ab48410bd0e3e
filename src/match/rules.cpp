/*
 * Turns a team's line of text into ratings, slot by slot: ID from the line, table index, player
 * record, ratings.
 */
#include "rules.hpp"

#include "data/team_file.hpp"

namespace korvanne {

TeamRatings ReadTeamRatings(const PlayerTable& PlayerData, std::u32string_view line) {
  TeamRatings team{};
  for (int j = 0; j < static_cast<int>(team.size()); ++j)
    team[static_cast<std::size_t>(j)] =
        RatingsOf(PlayerRecord(PlayerData, FindPlayer(PlayerData, GetSlotID(line, j))));
  return team;
}

}  // namespace korvanne
