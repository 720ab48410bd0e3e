// korvanne-sim season: a pennant race of the player's own teams, kept in a season file and
// played, read and replayed from the command line.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/roster.hpp"
#include "season/season.hpp"
#include "season/season_file.hpp"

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
int RunSeasonLeaders(const std::string& season, bool json);
int RunSeasonSchedule(const std::string& season, bool json);
int RunSeasonReport(const std::string& season, std::int64_t number);
// Exit 0 when the file is what its teams and keys play, 1 when anything differs (every
// difference listed), 2 when it cannot be read.
int RunSeasonVerify(const std::string& season);

// A team's page; TEAM is the team's number from 0, as the other commands number the teams, or
// its name.
int RunSeasonTeam(const std::string& season, const std::string& team, bool json);

// The season file that SEASON names (".kvs" appended where only that name is there), opened to
// read; null after telling why on stderr.
std::unique_ptr<SeasonFile> OpenSeasonToRead(const std::string& season,
                                             const PlayerTable& PlayerData);

}  // namespace korvanne::sim
