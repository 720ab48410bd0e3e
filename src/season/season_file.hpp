// The season file: one SQLite database holding the teams' lines, the settings and the seed, the
// schedule, every result and every batter's line of every match. Every played day is one
// transaction, so a crash or a kill loses at most the day in progress, and two programs that open
// the same season take turns rather than corrupt it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/roster.hpp"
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
  // A season file comes from anyone: what the program would not have written is refused.
  Foreign,         // an object (a trigger, say) or a setting that this program does not write
  StrangerBeside,  // a journal or WAL beside it that another user put there, or a link
  ForeignLink,     // its name is a link that another user put in a shared folder
  OutOfLimits,     // a value, or the file, larger than any season
  FailsChecks,     // a team that would not pass the match checks
  Forged,          // a result or a batter's line that the match's key does not play
};

// A problem with what it concerns (the object found, the file beside, the match), in the
// player's words and in korvanne-sim's. Where message and text are empty, the problem's own
// words say all.
struct SeasonFileError {
  SeasonFileProblem problem = SeasonFileProblem::None;
  std::u32string message;
  std::string text;

  SeasonFileError() = default;
  SeasonFileError(SeasonFileProblem p) : problem(p) {}  // NOLINT: a bare problem says all
  SeasonFileError(SeasonFileProblem p, std::u32string m, std::string t)
      : problem(p), message(std::move(m)), text(std::move(t)) {}
  friend bool operator==(const SeasonFileError& e, SeasonFileProblem p) { return e.problem == p; }
  friend bool operator==(const SeasonFileError&, const SeasonFileError&) = default;
};

// The player's message, in Japanese, for the windows (title "エラー").
std::u32string SeasonFileProblemMessage(const SeasonFileError& error);
// The same in English, for korvanne-sim's stderr.
std::string SeasonFileProblemText(const SeasonFileError& error);

// How a season is opened: to play it, or to read it, leaving every byte of it as it was. A
// season read to verify it is not held to its keys on opening, so that every difference can be
// listed (FindSeasonFlaws); the others are refused at the first.
enum class SeasonOpening { ToPlay, ToRead, ToVerify };

// The largest file that a season can be: two leagues of 12 teams at 50 a pair and 6 交流戦, every
// match played, is about 2.8 MB, and each season before adds some 12 KB. Anything larger is
// refused before SQLite reads a byte of it, and never written.
inline constexpr std::uintmax_t kMaxSeasonFileBytes = 8u << 20;

// The extension of a season file, as WithExtension appends it.
inline constexpr std::string_view kSeasonExtension = ".kvs";

struct BusyWait;

class SeasonFile {
 public:
  // Writes a new season at path, replacing a file there only as a team file is replaced (never
  // left half-written), and opens it. season has its schedule and nothing played.
  static std::unique_ptr<SeasonFile> Create(const std::filesystem::path& path, const Season& season,
                                            const PlayerTable& PlayerData, SeasonFileError& error);
  // Opens and reads a season, checking that it is one, of this version, whole, with nothing in
  // it or beside it that this program would not have written, and (but to verify it) that its
  // teams pass the match checks and its results are what their keys play. PlayerData must
  // outlive the file: the days that other programs record are held to their keys too.
  static std::unique_ptr<SeasonFile> Open(const std::filesystem::path& path,
                                          const PlayerTable& PlayerData, SeasonFileError& error,
                                          SeasonOpening opening = SeasonOpening::ToPlay);
  ~SeasonFile();
  SeasonFile(const SeasonFile&) = delete;
  SeasonFile& operator=(const SeasonFile&) = delete;

  const Season& Contents() const { return season_; }
  const std::filesystem::path& Path() const { return path_; }

  // Records the outcomes of one whole day in one transaction. Inside it, the file is read again:
  // if another program has played that day meanwhile, nothing is written, Contents() takes the
  // file's results and AlreadyPlayed is returned.
  // A season read in WAL mode (by another program's doing) is turned to the rollback journal on
  // its first day.
  SeasonFileError RecordDay(int day, const std::vector<MatchOutcome>& outcomes);

  // Reads the played matches again, for another program's days.
  SeasonFileError Reload();

 private:
  SeasonFile(std::filesystem::path path, sqlite3* db, std::unique_ptr<BusyWait> wait,
             const PlayerTable& PlayerData, Season season, bool wal);
  // Another program's days, read within a transaction and held to their keys.
  SeasonFileError ReadOthersDays();
  std::filesystem::path path_;
  sqlite3* db_;
  std::unique_ptr<BusyWait> wait_;  // how db_ waits for another program
  const PlayerTable& PlayerData_;
  Season season_;
  bool wal_;
};

}  // namespace korvanne
