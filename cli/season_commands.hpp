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

// The season file named, opened to read; null after telling why on stderr. PlayerData outlives it.
std::unique_ptr<SeasonFile> OpenSeasonToRead(const std::string& season,
                                             const PlayerTable& PlayerData);

struct SeasonNewOptions {
  std::string season;              // the file; ".kvs" appended unless it ends in it
  std::vector<std::string> teams;  // team files, in the order that numbers them from 0
  int games_per_pair = kDefaultGamesPerPair;
  std::optional<std::uint32_t> seed;  // from the clock when not given
  std::vector<std::string> parks;     // "TEAM=NAME": the park of team TEAM's home matches
  bool force = false;                 // replace a file already there
  int split = 0;                      // two leagues: the first split team files, then the rest
  std::string league_names;           // "A,B" (one name for one league); empty: the defaults
  int interleague_per_pair = kDefaultInterleaguePerPair;
  bool no_climax = false;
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
// The postseason's series with every match, as it stands.
int RunSeasonPostseason(const std::string& season, bool json);

// The seasons after (season_history.cpp): the next season of a finished one, in a new file, and
// the history that a season carries.
struct SeasonNextOptions {
  std::string season;
  std::string next;                   // the new file; ".kvs" appended unless it ends in it
  std::optional<std::uint32_t> seed;  // drawn from the finished season's when not given
  bool force = false;                 // replace a file already there
};
int RunSeasonNext(const SeasonNextOptions& options);
int RunSeasonHistory(const std::string& season, bool json);
// Writes the season's web pages into folder (see season/season_site.hpp).
int RunSeasonSite(const std::string& season, const std::string& folder);

// A team's page; TEAM is the team's number from 0, as the other commands number the teams, or
// its name.
int RunSeasonTeam(const std::string& season, const std::string& team, bool json);

}  // namespace korvanne::sim
