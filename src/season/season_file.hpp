// The season file: one SQLite database holding the teams' lines, the settings and the seed, the
// schedule, every result and every batter's line of every match. Every played day is one
// transaction, so a crash or a kill loses at most the day in progress, and two programs that open
// the same season take turns rather than corrupt it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "season.hpp"

struct sqlite3;

namespace korvanne {

// What can go wrong with a season file; each has a message for the player.
enum class SeasonFileProblem {
  None,
  CannotOpen,     // missing, unreadable, or a folder
  NotASeason,     // some other file, or another program's database
  NewerVersion,   // made by a newer Korvanne
  Damaged,        // a season whose contents do not hold together
  Busy,           // another program kept it locked for longer than we wait
  CannotWrite,    // the disk is full, the folder read-only...
  AlreadyPlayed,  // the day was played meanwhile by another program that has the season open
};

// The player's message, in Japanese, for the windows (title "エラー").
std::u32string SeasonFileProblemMessage(SeasonFileProblem problem);
// The same in English, for korvanne-sim's stderr.
std::string SeasonFileProblemText(SeasonFileProblem problem);

// The extension of a season file, as WithExtension appends it.
inline constexpr std::string_view kSeasonExtension = ".kvs";

class SeasonFile {
 public:
  // Writes a new season at path, replacing a file there only as a team file is replaced (never
  // left half-written), and opens it. season has its schedule and nothing played.
  static std::unique_ptr<SeasonFile> Create(const std::filesystem::path& path, const Season& season,
                                            SeasonFileProblem& problem);
  // Opens and reads a season, checking that it is one, of this version, and whole.
  static std::unique_ptr<SeasonFile> Open(const std::filesystem::path& path,
                                          SeasonFileProblem& problem);
  ~SeasonFile();
  SeasonFile(const SeasonFile&) = delete;
  SeasonFile& operator=(const SeasonFile&) = delete;

  const Season& Contents() const { return season_; }
  const std::filesystem::path& Path() const { return path_; }

  // Records the outcomes of one whole day in one transaction. Inside it, the file is read again:
  // if another program has played that day meanwhile, nothing is written, Contents() takes the
  // file's results and AlreadyPlayed is returned.
  SeasonFileProblem RecordDay(int day, const std::vector<MatchOutcome>& outcomes);

  // Reads the played matches again, for another program's days.
  SeasonFileProblem Reload();

 private:
  SeasonFile(std::filesystem::path path, sqlite3* db, Season season);
  std::filesystem::path path_;
  sqlite3* db_;
  Season season_;
};

}  // namespace korvanne
