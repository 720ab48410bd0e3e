// The seasons after: the next season made from a finished one, and the history that it carries,
// every past season's champions and titles, and each player's career across them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/roster.hpp"
#include "season.hpp"

namespace korvanne {

// A finished season as the history keeps it.
PastSeason SummariseSeason(const PlayerTable& PlayerData, const Season& finished);

// The seed of the season after one: drawn from its seed, so that a run of seasons replays from
// the first season's seed.
std::uint32_t NextSeasonSeed(const Season& finished);

// The next season: the same teams, leagues, parks and settings, the seed given or NextSeasonSeed,
// its history the finished season's with the finished season added; nothing played.
Season NextSeason(const PlayerTable& PlayerData, const Season& finished,
                  std::optional<std::uint32_t> seed = std::nullopt);

// A player's career: his lines summed over the past seasons and the current one's.
struct Career {
  int team = 0;
  int slot = 0;
  std::u32string name;
  int seasons = 0;
  PastLine totals;  // team_games summed as well
};

// A season record: the best figure of one season, with who set it and when.
struct SeasonRecord {
  std::u32string record;  // "シーズン最多本塁打" ...
  std::string value_text;
  struct Holder {
    int team = 0;
    int slot = 0;
    std::u32string name;
    int season_number = 0;
  };
  std::vector<Holder> holders;  // equal figures share it
};

struct History {
  std::vector<PastSeason> seasons;  // the past ones, and the current one once it is over
  std::vector<Career> careers;      // every player, in team order, then slot
  std::vector<SeasonRecord> records;
};

History ComputeHistory(const PlayerTable& PlayerData, const Season& season);

}  // namespace korvanne
