// korvanne-sim season: a pennant race of the player's own teams, kept in a season file and
// played, read and replayed from the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "season/season.hpp"

namespace korvanne::sim {

struct SeasonNewOptions {
  std::string season;              // the file; ".kvs" appended unless it ends in it
  std::vector<std::string> teams;  // team files, in the order that numbers them from 0
  int games_per_pair = kDefaultGamesPerPair;
  std::optional<std::uint32_t> seed;  // from the clock when not given
  std::vector<std::string> parks;     // "TEAM=NAME": the park of team TEAM's home matches
  bool force = false;                 // replace a file already there
};
int RunSeasonNew(const SeasonNewOptions& options);

struct SeasonPlayOptions {
  std::string season;
  int days = 1;
  bool to_end = false;
};
int RunSeasonPlay(const SeasonPlayOptions& options);

int RunSeasonStandings(const std::string& season, bool json);
int RunSeasonTitles(const std::string& season, bool json);
int RunSeasonLeaders(const std::string& season, bool json);
int RunSeasonSchedule(const std::string& season, bool json);
int RunSeasonReport(const std::string& season, std::int64_t number);
// Exit 0 when the file is what its teams and keys play, 1 when anything differs (every
// difference listed), 2 when it cannot be read.
int RunSeasonVerify(const std::string& season);

}  // namespace korvanne::sim
