// The season file as one SQLite database. The file is marked as ours by its application id, and
// its layout by the user version, so that another program's database is told apart from a
// season, and a season of a newer layout from a damaged one.
//
// Journal: SQLite's rollback journal (journal_mode DELETE), synchronous FULL. Between two days the
// season is then this one file alone, complete on disk, which the player may copy or mail as it
// is, on any file system (a network folder, a memory stick), also from a read-only folder. WAL
// would keep the last days in a second file beside it and needs shared memory that a network
// folder lacks; its gain, readers beside a writer, is worth nothing here, where a day writes a
// few kilobytes in a millisecond. A program killed within a day leaves a hot journal, which the
// next opening rolls back: the day in progress is lost, the days before it are whole.
#include "season_file.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>

#include "data/replace_file.hpp"
#include "data/team_file.hpp"
#include "data/text.hpp"
#include "postseason.hpp"
#include "schedule.hpp"
#include "season_proof.hpp"

namespace korvanne {

namespace {

// "Korv": every season file carries it as its application id.
constexpr std::int64_t kApplicationId = 0x4B6F7276;
// The layout of the tables below. A later layout raises it; this program opens its own and the
// one before, which it reads as a one-league first season and turns into its own when played.
constexpr std::int64_t kLayoutVersion = 2;
constexpr std::int64_t kFirstLayoutVersion = 1;
// How long a program waits for another that holds the season locked (a day being recorded, a
// season being read) and records nothing meanwhile, before it gives up with Busy. A day takes
// milliseconds.
constexpr std::chrono::milliseconds kBusyWait{5000};

// Matches are played and recorded day by day; the players' lines ride with their match. The
// pitchers' lines follow from the other side's batters (a side's one pitcher throws the whole
// match, and every plate appearance is a hit or an out): the view pitching gives them to anyone
// who reads the file with SQLite's own tools.
//
// Layout 1: one league, one season, made by the version before the leagues.
constexpr std::string_view kLayout1 = R"sql(
CREATE TABLE settings (
  games_per_pair INTEGER NOT NULL,
  seed INTEGER NOT NULL
) STRICT;
CREATE TABLE teams (
  team INTEGER PRIMARY KEY,
  line TEXT NOT NULL,
  park TEXT NOT NULL
) STRICT;
CREATE TABLE schedule (
  number INTEGER PRIMARY KEY,
  day INTEGER NOT NULL,
  visitors INTEGER NOT NULL,
  home INTEGER NOT NULL,
  seed INTEGER NOT NULL
) STRICT;
CREATE TABLE results (
  number INTEGER PRIMARY KEY,
  visitors_runs INTEGER NOT NULL,
  home_runs INTEGER NOT NULL,
  visitors_hits INTEGER NOT NULL,
  home_hits INTEGER NOT NULL
) STRICT;
CREATE TABLE batting (
  number INTEGER NOT NULL,
  side INTEGER NOT NULL,
  slot INTEGER NOT NULL,
  plate_appearances INTEGER NOT NULL,
  hits INTEGER NOT NULL,
  home_runs INTEGER NOT NULL,
  runs_batted_in INTEGER NOT NULL,
  runs INTEGER NOT NULL,
  PRIMARY KEY (number, side, slot)
) STRICT, WITHOUT ROWID;
CREATE VIEW pitching AS
  SELECT b.number AS number, 1 - b.side AS side,
         SUM(b.plate_appearances - b.hits) AS outs, SUM(b.runs) AS runs, SUM(b.hits) AS hits,
         SUM(b.home_runs) AS home_runs,
         CASE WHEN r.visitors_runs = r.home_runs THEN ''
              WHEN (r.visitors_runs > r.home_runs) = (b.side = 1) THEN 'W' ELSE 'L' END
           AS decision
  FROM batting AS b JOIN results AS r USING (number)
  GROUP BY b.number, b.side;
)sql";

// Layout 2: layout 1 with the leagues, 交流戦, the postseason's stages, and the seasons before,
// whose players' lines are kept whole so that careers and records add up from the file alone.
// A past season's series_winner is NULL where no series was played.
constexpr std::string_view kLayout = R"sql(
CREATE TABLE settings (
  games_per_pair INTEGER NOT NULL,
  seed INTEGER NOT NULL,
  interleague_per_pair INTEGER NOT NULL,
  climax INTEGER NOT NULL,
  season_number INTEGER NOT NULL
) STRICT;
CREATE TABLE leagues (
  league INTEGER PRIMARY KEY,
  name TEXT NOT NULL
) STRICT;
CREATE TABLE teams (
  team INTEGER PRIMARY KEY,
  line TEXT NOT NULL,
  park TEXT NOT NULL,
  league INTEGER NOT NULL
) STRICT;
CREATE TABLE schedule (
  number INTEGER PRIMARY KEY,
  day INTEGER NOT NULL,
  visitors INTEGER NOT NULL,
  home INTEGER NOT NULL,
  seed INTEGER NOT NULL,
  stage INTEGER NOT NULL
) STRICT;
CREATE TABLE results (
  number INTEGER PRIMARY KEY,
  visitors_runs INTEGER NOT NULL,
  home_runs INTEGER NOT NULL,
  visitors_hits INTEGER NOT NULL,
  home_hits INTEGER NOT NULL
) STRICT;
CREATE TABLE batting (
  number INTEGER NOT NULL,
  side INTEGER NOT NULL,
  slot INTEGER NOT NULL,
  plate_appearances INTEGER NOT NULL,
  hits INTEGER NOT NULL,
  home_runs INTEGER NOT NULL,
  runs_batted_in INTEGER NOT NULL,
  runs INTEGER NOT NULL,
  PRIMARY KEY (number, side, slot)
) STRICT, WITHOUT ROWID;
CREATE TABLE past_seasons (
  number INTEGER PRIMARY KEY,
  seed INTEGER NOT NULL,
  series_winner INTEGER
) STRICT;
CREATE TABLE past_champions (
  number INTEGER NOT NULL,
  league INTEGER NOT NULL,
  team INTEGER NOT NULL,
  PRIMARY KEY (number, league)
) STRICT, WITHOUT ROWID;
CREATE TABLE past_titles (
  number INTEGER NOT NULL,
  place INTEGER NOT NULL,
  title TEXT NOT NULL,
  league INTEGER NOT NULL,
  PRIMARY KEY (number, place)
) STRICT, WITHOUT ROWID;
CREATE TABLE past_title_winners (
  number INTEGER NOT NULL,
  place INTEGER NOT NULL,
  winner INTEGER NOT NULL,
  team INTEGER NOT NULL,
  name TEXT NOT NULL,
  value_text TEXT NOT NULL,
  PRIMARY KEY (number, place, winner)
) STRICT, WITHOUT ROWID;
CREATE TABLE past_lines (
  number INTEGER NOT NULL,
  team INTEGER NOT NULL,
  slot INTEGER NOT NULL,
  name TEXT NOT NULL,
  team_games INTEGER NOT NULL,
  plate_appearances INTEGER NOT NULL,
  hits INTEGER NOT NULL,
  home_runs INTEGER NOT NULL,
  runs_batted_in INTEGER NOT NULL,
  runs INTEGER NOT NULL,
  wins INTEGER NOT NULL,
  losses INTEGER NOT NULL,
  outs INTEGER NOT NULL,
  runs_allowed INTEGER NOT NULL,
  hits_allowed INTEGER NOT NULL,
  home_runs_allowed INTEGER NOT NULL,
  PRIMARY KEY (number, team, slot)
) STRICT, WITHOUT ROWID;
CREATE VIEW pitching AS
  SELECT b.number AS number, 1 - b.side AS side,
         SUM(b.plate_appearances - b.hits) AS outs, SUM(b.runs) AS runs, SUM(b.hits) AS hits,
         SUM(b.home_runs) AS home_runs,
         CASE WHEN r.visitors_runs = r.home_runs THEN ''
              WHEN (r.visitors_runs > r.home_runs) = (b.side = 1) THEN 'W' ELSE 'L' END
           AS decision
  FROM batting AS b JOIN results AS r USING (number)
  GROUP BY b.number, b.side;
)sql";

// What layout 1 held, dropped as its season is written again in layout 2.
constexpr const char* kDropLayout1 =
    "DROP VIEW pitching; DROP TABLE batting; DROP TABLE results; DROP TABLE schedule; "
    "DROP TABLE teams; DROP TABLE settings;";

// A history longer than this is no one's: a season a day for years.
constexpr int kMaxSeasonNumber = 1000;
// The most characters of a player's or a title's name, and the most bytes of a figure, that a
// past season keeps.
constexpr std::size_t kMaxPastNameLength = 32;
constexpr std::size_t kMaxValueTextBytes = 16;
// A player's season total: far above the most matches a season has times any one figure.
constexpr std::int64_t kMaxSeasonTotal = 1 << 20;

// ---- SQLite, closed and finalized on every way out ------------------------------------------

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql) {
    code_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // SQLITE_OK once prepared; after Step, the code of the last step.
  int Code() const { return code_; }
  void Bind(int index, std::int64_t value) {
    if (code_ == SQLITE_OK) code_ = sqlite3_bind_int64(statement_, index, value);
  }
  void Bind(int index, std::string_view text) {
    if (code_ == SQLITE_OK)
      code_ = sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT);
  }
  // True while there is a row; afterwards Code() is SQLITE_DONE or the error.
  bool Step() {
    if (code_ != SQLITE_OK && code_ != SQLITE_ROW) return false;
    code_ = sqlite3_step(statement_);
    return code_ == SQLITE_ROW;
  }
  // Done with a row-less statement (an insert) and ready to be bound again.
  bool Run() {
    Step();
    const bool done = code_ == SQLITE_DONE;
    sqlite3_reset(statement_);
    if (done) code_ = SQLITE_OK;
    return done;
  }
  void BindNull(int index) {
    if (code_ == SQLITE_OK) code_ = sqlite3_bind_null(statement_, index);
  }
  bool IsInteger(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_INTEGER;
  }
  std::int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }
  bool IsText(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_TEXT; }
  bool IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
  std::string_view Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return {text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
  int code_;
};

int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// What an SQLite failure means for the player: while reading, a file that SQLite cannot read as
// a database is damaged; while writing, the disk or the folder refused.
SeasonFileProblem ProblemOf(int code, bool writing) {
  switch (code & 0xFF) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
      return SeasonFileProblem::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return SeasonFileProblem::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_ERROR:  // a table or a column missing
    case SQLITE_MISMATCH:
    case SQLITE_CONSTRAINT:
    case SQLITE_FORMAT:
    case SQLITE_RANGE:
    case SQLITE_SCHEMA:
      return SeasonFileProblem::Damaged;
    case SQLITE_TOOBIG:
      return SeasonFileProblem::OutOfLimits;
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return SeasonFileProblem::CannotWrite;
    default:  // SQLITE_IOERR, SQLITE_CANTOPEN, SQLITE_NOMEM, ...
      return writing ? SeasonFileProblem::CannotWrite : SeasonFileProblem::CannotOpen;
  }
}

// A transaction that is rolled back unless committed.
class Transaction {
 public:
  Transaction(sqlite3* db, const char* begin) : db_(db) { code_ = Exec(db, begin); }
  ~Transaction() {
    if (open()) Exec(db_, "ROLLBACK");
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  int Code() const { return code_; }
  int Commit() {
    code_ = Exec(db_, "COMMIT");
    return code_;
  }

 private:
  bool open() const { return !sqlite3_get_autocommit(db_); }
  sqlite3* db_;
  int code_;
};

// ---- Reading a season ------------------------------------------------------------------------

// Text as the file holds it: UTF-8 that comes back unchanged.
bool ReadText(const Statement& row, int column, std::u32string& text) {
  if (!row.IsText(column)) return false;
  const std::string_view bytes = row.Text(column);
  text = FromUtf8(bytes);
  return ToUtf8(text) == bytes;
}

bool ReadInteger(const Statement& row, int column, std::int64_t low, std::int64_t high,
                 std::int64_t& value) {
  if (!row.IsInteger(column)) return false;
  value = row.Integer(column);
  return value >= low && value <= high;
}

template <typename T>
bool ReadNumber(const Statement& row, int column, std::int64_t low, std::int64_t high, T& value) {
  std::int64_t read = 0;
  if (!ReadInteger(row, column, low, high, read)) return false;
  value = static_cast<T>(read);
  return true;
}

constexpr std::int64_t kMaxCount = std::numeric_limits<std::int16_t>::max();

// The one settings row; layout 1 knew only the first two, and one first season of one league.
SeasonFileProblem ReadSettings(sqlite3* db, std::int64_t version, SeasonSettings& settings) {
  const bool first = version == kFirstLayoutVersion;
  Statement row(db, first ? "SELECT games_per_pair, seed FROM settings"
                          : "SELECT games_per_pair, seed, interleague_per_pair, climax, "
                            "season_number FROM settings");
  if (!row.Step())
    return row.Code() == SQLITE_DONE ? SeasonFileProblem::Damaged : ProblemOf(row.Code(), false);
  if (!ReadNumber(row, 0, kMinGamesPerPair, kMaxGamesPerPair, settings.games_per_pair) ||
      !ReadNumber(row, 1, 0, std::numeric_limits<std::uint32_t>::max(), settings.seed))
    return SeasonFileProblem::Damaged;
  if (first) {
    settings.league_names = {std::u32string(kSingleLeagueName)};
    settings.interleague_per_pair = kDefaultInterleaguePerPair;
    settings.climax = true;
    settings.season_number = 1;
  } else if (!ReadNumber(row, 2, kMinInterleaguePerPair, kMaxInterleaguePerPair,
                         settings.interleague_per_pair) ||
             !ReadNumber(row, 3, 0, 1, settings.climax) ||
             !ReadNumber(row, 4, 1, kMaxSeasonNumber, settings.season_number)) {
    return SeasonFileProblem::Damaged;
  }
  if (row.Step()) return SeasonFileProblem::Damaged;
  return ProblemOf(row.Code(), false);
}

// A value that no season holds: the name of what it is, in both languages.
SeasonFileError BeyondLimits(std::u32string_view what, std::string_view what_text) {
  return {SeasonFileProblem::OutOfLimits,
          U"ペナントレースのファイルに、シーズンが持てない値があるため開けません：" +
              std::u32string(what),
          "the season file holds more than a season can: " + std::string(what_text)};
}

std::u32string TeamWord(std::size_t team) {
  return U"チーム" + FromUtf8(std::to_string(team));
}

// The leagues, numbered 0 and 1, each named, no name longer than the season's boxes take.
SeasonFileError ReadLeagues(sqlite3* db, std::vector<std::u32string>& names) {
  names.clear();
  Statement row(db, "SELECT league, name FROM leagues ORDER BY league");
  while (row.Step()) {
    std::int64_t index = -1;
    std::u32string name;
    if (!ReadInteger(row, 0, 0, kMaxLeagues - 1, index) ||
        index != static_cast<std::int64_t>(names.size()) || !ReadText(row, 1, name) || name.empty())
      return SeasonFileProblem::Damaged;
    if (name.size() > kMaxLeagueNameLength)
      return BeyondLimits(U"リーグの名前が長すぎます",
                          "the name of league " + std::to_string(index) + " has more than " +
                              std::to_string(kMaxLeagueNameLength) + " characters");
    names.push_back(std::move(name));
  }
  if (row.Code() != SQLITE_DONE) return ProblemOf(row.Code(), false);
  return names.empty() ? SeasonFileProblem::Damaged : SeasonFileProblem::None;
}

// The teams, numbered 0, 1, ... in the order they were given, each line a team line no longer
// than a team file holds, each park no longer than the park box takes; the first league's teams
// first, every league of kMinSeasonTeams to kMaxLeagueTeams.
SeasonFileError ReadTeams(sqlite3* db, std::int64_t version, int leagues,
                          std::vector<SeasonTeam>& teams) {
  const bool first = version == kFirstLayoutVersion;
  Statement row(db, first ? "SELECT team, line, park FROM teams ORDER BY team"
                          : "SELECT team, line, park, league FROM teams ORDER BY team");
  std::vector<int> sizes(static_cast<std::size_t>(leagues), 0);
  while (row.Step()) {
    SeasonTeam team;
    std::int64_t index = -1;
    if (!ReadInteger(row, 0, 0, (first ? kMaxLeagueTeams : kMaxSeasonTeams) - 1, index) ||
        index != static_cast<std::int64_t>(teams.size()))
      return SeasonFileProblem::Damaged;
    const std::string number = std::to_string(teams.size());
    if (row.IsText(1) && row.Text(1).size() > kMaxTeamFieldBytes)
      return BeyondLimits(TeamWord(teams.size()) + U"のチームデータが長すぎます",
                          "the line of team " + number + " is longer than a team file holds");
    if (!ReadText(row, 1, team.line) || !ReadText(row, 2, team.park))
      return SeasonFileProblem::Damaged;
    if (team.park.size() > kMaxSeasonParkLength)
      return BeyondLimits(TeamWord(teams.size()) + U"の本拠地球場の名前が長すぎます",
                          "the park of team " + number + " has more than " +
                              std::to_string(kMaxSeasonParkLength) + " characters");
    if (!first && (!ReadNumber(row, 3, 0, leagues - 1, team.league) ||
                   (!teams.empty() && team.league < teams.back().league)))
      return SeasonFileProblem::Damaged;
    const auto name = GetTeamName(team.line);
    const auto initial = GetTeamIni(team.line);
    if (!name || !initial) return SeasonFileProblem::Damaged;
    team.name = *name;
    team.initial = *initial;
    ++sizes[static_cast<std::size_t>(team.league)];
    teams.push_back(std::move(team));
  }
  if (row.Code() != SQLITE_DONE) return ProblemOf(row.Code(), false);
  for (const int size : sizes) {
    if (size < kMinSeasonTeams || size > kMaxLeagueTeams) return SeasonFileProblem::Damaged;
  }
  return SeasonFileProblem::None;
}

// The schedule as the file holds it, each match between two teams of the season; whether it is
// the one the rules make is told once the results are read.
SeasonFileProblem ReadSchedule(sqlite3* db, std::int64_t version, int team_count,
                               std::vector<ScheduledMatch>& schedule) {
  schedule.clear();
  const bool first = version == kFirstLayoutVersion;
  Statement row(db, first ? "SELECT number, day, visitors, home, seed FROM schedule ORDER BY number"
                          : "SELECT number, day, visitors, home, seed, stage FROM schedule "
                            "ORDER BY number");
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  while (row.Step()) {
    ScheduledMatch match;
    if (!ReadNumber(row, 0, 1, kMax, match.number) || !ReadNumber(row, 1, 1, kMax, match.day) ||
        !ReadNumber(row, 2, 0, team_count - 1, match.visitors) ||
        !ReadNumber(row, 3, 0, team_count - 1, match.home) ||
        !ReadNumber(row, 4, 0, std::numeric_limits<std::uint32_t>::max(), match.seed) ||
        (!first && !ReadNumber(row, 5, static_cast<int>(MatchStage::Regular),
                               static_cast<int>(MatchStage::JapanSeries), match.stage)))
      return SeasonFileProblem::Damaged;
    schedule.push_back(match);
  }
  return row.Code() == SQLITE_DONE ? SeasonFileProblem::None : ProblemOf(row.Code(), false);
}

// Every result with its eighteen batters' lines. The lines add up to the side's runs and hits,
// and only whole days are played: each was recorded in one transaction.
SeasonFileProblem ReadPlayed(sqlite3* db, const std::vector<ScheduledMatch>& schedule,
                             std::vector<std::optional<MatchOutcome>>& played) {
  played.assign(schedule.size(), std::nullopt);
  const auto matches = static_cast<std::int64_t>(schedule.size());
  Statement result(db,
                   "SELECT number, visitors_runs, home_runs, visitors_hits, home_hits "
                   "FROM results ORDER BY number");
  Statement line(db,
                 "SELECT number, side, slot, plate_appearances, hits, home_runs, runs_batted_in, "
                 "runs FROM batting ORDER BY number, side, slot");
  bool have_line = line.Step();
  while (result.Step()) {
    MatchOutcome outcome;
    if (!ReadNumber(result, 0, 1, matches, outcome.number) ||
        !ReadNumber(result, 1, 0, kMaxCount, outcome.runs[0]) ||
        !ReadNumber(result, 2, 0, kMaxCount, outcome.runs[1]) ||
        !ReadNumber(result, 3, 0, kMaxCount, outcome.hits[0]) ||
        !ReadNumber(result, 4, 0, kMaxCount, outcome.hits[1]))
      return SeasonFileProblem::Damaged;
    PerSide<int> runs{}, hits{};
    for (int side = 0; side < 2; ++side) {
      for (int slot = 0; slot < 9; ++slot) {
        if (!have_line)
          return ProblemOf(line.Code(), false) == SeasonFileProblem::None
                     ? SeasonFileProblem::Damaged
                     : ProblemOf(line.Code(), false);
        BatterBox box;
        if (!line.IsInteger(0) || line.Integer(0) != outcome.number || !line.IsInteger(1) ||
            line.Integer(1) != side || !line.IsInteger(2) || line.Integer(2) != slot ||
            !ReadNumber(line, 3, 0, kMaxCount, box.plate_appearances) ||
            !ReadNumber(line, 4, 0, box.plate_appearances, box.hits) ||
            !ReadNumber(line, 5, 0, box.hits, box.home_runs) ||
            !ReadNumber(line, 6, 0, kMaxCount, box.runs_batted_in) ||
            !ReadNumber(line, 7, 0, kMaxCount, box.runs))
          return SeasonFileProblem::Damaged;
        runs[side] += box.runs;
        hits[side] += box.hits;
        outcome.batters[slot][side] = box;
        have_line = line.Step();
      }
      if (runs[side] != outcome.runs[side] || hits[side] != outcome.hits[side])
        return SeasonFileProblem::Damaged;
    }
    played[outcome.number - 1] = outcome;
  }
  if (result.Code() != SQLITE_DONE) return ProblemOf(result.Code(), false);
  if (have_line) return SeasonFileProblem::Damaged;  // a line of no result
  if (line.Code() != SQLITE_DONE) return ProblemOf(line.Code(), false);
  // Whole days: within a day, every match played or none.
  for (std::size_t i = 0; i < schedule.size();) {
    std::size_t end = i;
    int count = 0;
    for (; end < schedule.size() && schedule[end].day == schedule[i].day; ++end)
      count += played[end].has_value();
    if (count != 0 && count != static_cast<int>(end - i)) return SeasonFileProblem::Damaged;
    i = end;
  }
  return SeasonFileProblem::None;
}

// ---- The seasons before ----

// A name that a past season keeps: a player's, a title's.
bool ReadPastName(const Statement& row, int column, std::u32string& name) {
  return ReadText(row, column, name) && !name.empty() && name.size() <= kMaxPastNameLength;
}

// A printed figure: a few ASCII characters, as ".345" or "2.57".
bool ReadValueText(const Statement& row, int column, std::string& text) {
  if (!row.IsText(column)) return false;
  const std::string_view bytes = row.Text(column);
  if (bytes.size() > kMaxValueTextBytes) return false;
  for (const char c : bytes) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  text = std::string(bytes);
  return true;
}

// The past season of a row's number: the past seasons are numbered 1, 2, ... up to the season
// before this one.
PastSeason* PastOf(const Statement& row, std::vector<PastSeason>& history) {
  std::int64_t number = 0;
  if (!ReadInteger(row, 0, 1, static_cast<std::int64_t>(history.size()), number)) return nullptr;
  return &history[static_cast<std::size_t>(number - 1)];
}

// Every past season whole: one champion for each league, of that league; its titles in order,
// each won by teams of the season; every player's line, team by team, slot by slot.
SeasonFileProblem ReadHistory(sqlite3* db, const Season& season, std::vector<PastSeason>& history) {
  const auto teams = static_cast<std::int64_t>(season.teams.size());
  const int leagues = season.settings.LeagueCount();
  history.clear();
  {
    Statement row(db, "SELECT number, seed, series_winner FROM past_seasons ORDER BY number");
    while (row.Step()) {
      PastSeason past;
      if (!ReadNumber(row, 0, 1, kMaxSeasonNumber, past.number) ||
          past.number != static_cast<int>(history.size()) + 1 ||
          !ReadNumber(row, 1, 0, std::numeric_limits<std::uint32_t>::max(), past.seed))
        return SeasonFileProblem::Damaged;
      if (!row.IsNull(2)) {
        int winner = 0;
        if (!ReadNumber(row, 2, 0, teams - 1, winner)) return SeasonFileProblem::Damaged;
        past.series_winner = winner;
      }
      history.push_back(std::move(past));
    }
    if (row.Code() != SQLITE_DONE) return ProblemOf(row.Code(), false);
  }
  if (static_cast<int>(history.size()) != season.settings.season_number - 1)
    return SeasonFileProblem::Damaged;
  {
    Statement row(db, "SELECT number, league, team FROM past_champions ORDER BY number, league");
    while (row.Step()) {
      PastSeason* past = PastOf(row, history);
      int league = 0, team = 0;
      if (!past || !ReadNumber(row, 1, 0, leagues - 1, league) ||
          league != static_cast<int>(past->champions.size()) ||
          !ReadNumber(row, 2, 0, teams - 1, team) || season.LeagueOf(team) != league)
        return SeasonFileProblem::Damaged;
      past->champions.push_back(team);
    }
    if (row.Code() != SQLITE_DONE) return ProblemOf(row.Code(), false);
  }
  {
    Statement row(db,
                  "SELECT number, place, title, league FROM past_titles ORDER BY number, place");
    while (row.Step()) {
      PastSeason* past = PastOf(row, history);
      PastTitle title;
      std::int64_t place = -1;
      if (!past || !ReadInteger(row, 1, 0, kMaxCount, place) ||
          place != static_cast<std::int64_t>(past->titles.size()) ||
          !ReadPastName(row, 2, title.title) || !ReadNumber(row, 3, 0, leagues - 1, title.league))
        return SeasonFileProblem::Damaged;
      past->titles.push_back(std::move(title));
    }
    if (row.Code() != SQLITE_DONE) return ProblemOf(row.Code(), false);
  }
  {
    Statement row(db,
                  "SELECT number, place, winner, team, name, value_text FROM past_title_winners "
                  "ORDER BY number, place, winner");
    while (row.Step()) {
      PastSeason* past = PastOf(row, history);
      std::int64_t place = -1, winner = -1;
      if (!past ||
          !ReadInteger(row, 1, 0, static_cast<std::int64_t>(past->titles.size()) - 1, place))
        return SeasonFileProblem::Damaged;
      PastTitle& title = past->titles[static_cast<std::size_t>(place)];
      PastTitle::Winner won;
      if (!ReadInteger(row, 2, 0, kMaxCount, winner) ||
          winner != static_cast<std::int64_t>(title.winners.size()) ||
          !ReadNumber(row, 3, 0, teams - 1, won.team) || !ReadPastName(row, 4, won.name) ||
          !ReadValueText(row, 5, won.value_text))
        return SeasonFileProblem::Damaged;
      title.winners.push_back(std::move(won));
    }
    if (row.Code() != SQLITE_DONE) return ProblemOf(row.Code(), false);
  }
  {
    Statement row(db,
                  "SELECT number, team, slot, name, team_games, plate_appearances, hits, "
                  "home_runs, runs_batted_in, runs, wins, losses, outs, runs_allowed, "
                  "hits_allowed, home_runs_allowed FROM past_lines ORDER BY number, team, slot");
    while (row.Step()) {
      PastSeason* past = PastOf(row, history);
      if (!past) return SeasonFileProblem::Damaged;
      const auto at = static_cast<int>(past->lines.size());
      PastLine line;
      constexpr std::int64_t kMost = kMaxSeasonTotal;
      if (!ReadNumber(row, 1, 0, teams - 1, line.team) || line.team != at / (kPitcherSlot + 1) ||
          !ReadNumber(row, 2, 0, kPitcherSlot, line.slot) || line.slot != at % (kPitcherSlot + 1) ||
          !ReadPastName(row, 3, line.name) || !ReadNumber(row, 4, 0, kMost, line.team_games) ||
          !ReadNumber(row, 5, 0, kMost, line.plate_appearances) ||
          !ReadNumber(row, 6, 0, line.plate_appearances, line.hits) ||
          !ReadNumber(row, 7, 0, line.hits, line.home_runs) ||
          !ReadNumber(row, 8, 0, kMost, line.runs_batted_in) ||
          !ReadNumber(row, 9, 0, kMost, line.runs) ||
          !ReadNumber(row, 10, 0, line.team_games, line.wins) ||
          !ReadNumber(row, 11, 0, line.team_games - line.wins, line.losses) ||
          !ReadNumber(row, 12, 0, kMost, line.outs) ||
          !ReadNumber(row, 13, 0, kMost, line.runs_allowed) ||
          !ReadNumber(row, 14, 0, kMost, line.hits_allowed) ||
          !ReadNumber(row, 15, 0, line.hits_allowed, line.home_runs_allowed))
        return SeasonFileProblem::Damaged;
      past->lines.push_back(std::move(line));
    }
    if (row.Code() != SQLITE_DONE) return ProblemOf(row.Code(), false);
  }
  const auto players = static_cast<std::size_t>(teams) * (kPitcherSlot + 1);
  for (const PastSeason& past : history) {
    if (past.champions.size() != static_cast<std::size_t>(leagues) || past.lines.size() != players)
      return SeasonFileProblem::Damaged;
  }
  return SeasonFileProblem::None;
}

// One object of a database's schema as sqlite_schema lists it; sql is empty for SQLite's own
// automatic indexes, which have none.
using SchemaObject = std::tuple<std::string, std::string, std::string, std::string>;

std::set<SchemaObject> SchemaOf(sqlite3* db, int& code) {
  std::set<SchemaObject> objects;
  Statement row(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema");
  while (row.Step()) {
    objects.emplace(std::string(row.Text(0)), std::string(row.Text(1)), std::string(row.Text(2)),
                    row.IsText(3) ? std::string(row.Text(3)) : std::string());
  }
  code = row.Code() == SQLITE_DONE ? SQLITE_OK : row.Code();
  return objects;
}

// The schema of a layout as this version writes it, type, name, table and SQL text of every
// object, as SQLite itself lists it after running the layout (its automatic indexes included).
std::set<SchemaObject> SchemaOfLayout(std::string_view layout) {
  sqlite3* opened = nullptr;
  sqlite3_open(":memory:", &opened);
  const Database db(opened);
  Exec(db.get(), std::string(layout).c_str());
  int code = SQLITE_OK;
  return SchemaOf(db.get(), code);
}

const std::set<SchemaObject>& OurSchema(std::int64_t version) {
  static const std::set<SchemaObject> first = SchemaOfLayout(kLayout1);
  static const std::set<SchemaObject> schema = SchemaOfLayout(kLayout);
  return version == kFirstLayoutVersion ? first : schema;
}

// A name from the file, cut short for a message.
std::string Shown(std::string_view name) {
  constexpr std::size_t kMost = 64;
  if (name.size() <= kMost) return std::string(name);
  std::u32string cut = FromUtf8(name.substr(0, kMost));
  if (!cut.empty() && cut.back() == U'\uFFFD') cut.pop_back();  // a character cut in two
  return ToUtf8(cut) + "…";
}

// Something in the file that this program does not write: an object of the schema, or a setting
// of SQLite's that its header holds.
SeasonFileError NotOurs(std::u32string_view what, std::string_view what_text,
                        std::string_view name) {
  return {SeasonFileProblem::Foreign,
          U"ペナントレースのファイルに、コルヴァンヌが書かない" + std::u32string(what) +
              U"があるため開けません：" + FromUtf8(name),
          std::string(what_text) + " that Korvanne does not write: " + std::string(name)};
}

SeasonFileError ForeignObject(const SchemaObject& object) {
  const auto& [type, name, table, sql] = object;
  const std::string shown = Shown(name);
  if (type == "table") return NotOurs(U"テーブル", "a table", shown);
  if (type == "index") return NotOurs(U"インデックス", "an index", shown);
  if (type == "view") return NotOurs(U"ビュー", "a view", shown);
  if (type == "trigger") return NotOurs(U"トリガー", "a trigger", shown);
  return NotOurs(U"オブジェクト", "an object of type " + Shown(type) + ",", shown);
}

// The schema is exactly the one this version writes: nothing is added (a trigger would act on a
// recorded day; a view or an index with an expression runs SQL when it is read), and nothing is
// changed or missing.
SeasonFileError CheckLayout(sqlite3* db, std::int64_t version) {
  int code = SQLITE_OK;
  const std::set<SchemaObject> found = SchemaOf(db, code);
  if (code != SQLITE_OK) return ProblemOf(code, false);
  const std::set<SchemaObject>& ours = OurSchema(version);
  for (const SchemaObject& object : found) {
    if (!ours.contains(object)) return ForeignObject(object);
  }
  return found.size() == ours.size() ? SeasonFileProblem::None : SeasonFileProblem::Damaged;
}

// SQLite's own check of its pages and indexes.
SeasonFileProblem CheckPages(sqlite3* db) {
  Statement row(db, "PRAGMA quick_check");
  if (!row.Step()) return ProblemOf(row.Code(), false);
  if (row.Text(0) != "ok") return SeasonFileProblem::Damaged;
  return SeasonFileProblem::None;
}

// The one number that a pragma or a count gives; code says whether it could be read.
std::int64_t SingleInteger(sqlite3* db, const char* sql, int& code) {
  Statement row(db, sql);
  const bool got = row.Step();
  code = got ? SQLITE_OK : row.Code() == SQLITE_DONE ? SQLITE_CORRUPT : row.Code();
  return got ? row.Integer(0) : 0;
}

// The first 100 bytes of an SQLite database, its header, as the file holds them
// (https://www.sqlite.org/fileformat2.html#the_database_header).
struct Header {
  std::array<unsigned char, 100> bytes{};
  std::size_t size = 0;  // how many of them the file has
  std::uint32_t Field(std::size_t offset, std::size_t width) const {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = (value << 8) | bytes[offset + i];
    return value;
  }
  bool IsSqlite() const {
    static constexpr char kMagic[] = "SQLite format 3";  // and its terminating zero
    return size >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
  }
  // Whether the file is marked as one of ours; then a file that SQLite cannot read is a damaged
  // season rather than some other file.
  bool IsOurs() const { return IsSqlite() && size >= 72 && Field(68, 4) == kApplicationId; }
  std::uint32_t PageSize() const {
    const std::uint32_t field = Field(16, 2);
    return field == 1 ? 65536 : field;
  }
  bool Wal() const { return bytes[18] == 2 || bytes[19] == 2; }
};

Header ReadHeader(const std::filesystem::path& path) {
  Header header;
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(header.bytes.data()), header.bytes.size());
  header.size = static_cast<std::size_t>(in.gcount());
  return header;
}

// The header that this version writes, from a database made as a new season is made.
const Header& OurHeader() {
  static const Header header = [] {
    Header made;
    sqlite3* opened = nullptr;
    sqlite3_open(":memory:", &opened);
    const Database db(opened);
    Exec(db.get(), std::string(kLayout).c_str());
    sqlite3_int64 size = 0;
    if (unsigned char* bytes = sqlite3_serialize(db.get(), "main", &size, 0)) {
      made.size = std::min(made.bytes.size(), static_cast<std::size_t>(size));
      std::memcpy(made.bytes.data(), bytes, made.size);
      sqlite3_free(bytes);
    }
    return made;
  }();
  return header;
}

// What the header says before SQLite reads a byte of the file: a season or another file, of
// this version or a newer one, with the settings that this version writes. The journal mode may
// be WAL (another program's doing): the season is read as it is and turned back when played.
SeasonFileError CheckHeader(const Header& header) {
  if (!header.IsOurs()) return SeasonFileProblem::NotASeason;
  if (header.size < header.bytes.size()) return SeasonFileProblem::Damaged;
  if (header.Field(60, 4) > kLayoutVersion) return SeasonFileProblem::NewerVersion;
  const Header& ours = OurHeader();
  struct Setting {
    std::size_t offset, width;
    std::u32string_view what;
    std::string_view what_text;
  };
  static constexpr Setting kSettings[] = {
      {16, 2, U"ページサイズ", "page size"},
      {20, 1, U"予約領域", "reserved bytes"},
      {21, 3, U"ページの使い方", "payload fractions"},
      {44, 4, U"スキーマの形式", "schema format"},
      {52, 4, U"自動バキューム", "auto-vacuum"},
      {56, 4, U"文字コード", "text encoding"},
      {64, 4, U"インクリメンタルバキューム", "incremental vacuum"},
  };
  for (const Setting& setting : kSettings) {
    const std::uint32_t value = header.Field(setting.offset, setting.width);
    if (value == ours.Field(setting.offset, setting.width)) continue;
    // Auto-vacuum is told by a page number, incremental vacuum by a flag: their names say all.
    const bool named_only = setting.offset == 52 || setting.offset == 64;
    const std::string shown =
        named_only ? "" : " " + std::to_string(setting.offset == 16 ? header.PageSize() : value);
    return {SeasonFileProblem::Foreign,
            U"ペナントレースのファイルに、コルヴァンヌが書かない設定があるため開けません：" +
                std::u32string(setting.what) + FromUtf8(shown),
            "a setting that Korvanne does not write: " + std::string(setting.what_text) + shown};
  }
  return SeasonFileProblem::None;
}

// The layout that db's user version names: this version's or the one before (0 and
// code set where it cannot be read). application_id tells a season from another database.
SeasonFileError ReadVersion(sqlite3* db, const std::filesystem::path& path, std::int64_t& version) {
  int code = SQLITE_OK;
  const std::int64_t id = SingleInteger(db, "PRAGMA application_id", code);
  if (code == SQLITE_OK) {
    version = SingleInteger(db, "PRAGMA user_version", code);
    if (code == SQLITE_OK) {
      if (id != kApplicationId) return SeasonFileProblem::NotASeason;
      if (version > kLayoutVersion) return SeasonFileProblem::NewerVersion;
      if (version < kFirstLayoutVersion) return SeasonFileProblem::Damaged;
      return SeasonFileProblem::None;
    }
  }
  const auto problem = ProblemOf(code, false);
  if (problem != SeasonFileProblem::Damaged) return problem;
  return !path.empty() && ReadHeader(path).IsOurs() ? SeasonFileProblem::Damaged
                                                    : SeasonFileProblem::NotASeason;
}

// The schedule and the results: the schedule must be the one the rules make from the teams, the
// settings and the results (the regular season, then the postseason a day at a time). Layout 1
// knew no postseason: its finished season gains the postseason's first day in memory, which the
// upgrade writes.
SeasonFileProblem ReadPlay(sqlite3* db, std::int64_t version, Season& season) {
  std::vector<ScheduledMatch> schedule;
  if (const auto problem =
          ReadSchedule(db, version, static_cast<int>(season.teams.size()), schedule);
      problem != SeasonFileProblem::None)
    return problem;
  std::vector<std::optional<MatchOutcome>> played;
  if (const auto problem = ReadPlayed(db, schedule, played); problem != SeasonFileProblem::None)
    return problem;
  Season read = season;
  read.schedule = std::move(schedule);
  read.played = std::move(played);
  std::vector<ScheduledMatch> made = RulesSchedule(read);
  if (version == kFirstLayoutVersion) {
    if (made.size() < read.schedule.size() ||
        !std::equal(read.schedule.begin(), read.schedule.end(), made.begin()))
      return SeasonFileProblem::Damaged;
    read.schedule = std::move(made);
    read.played.resize(read.schedule.size());
  } else if (made != read.schedule) {
    return SeasonFileProblem::Damaged;
  }
  season.schedule = std::move(read.schedule);
  season.played = std::move(read.played);
  return SeasonFileProblem::None;
}

// Reads a whole season from db within the caller's transaction, so that a day recorded
// meanwhile by another program is seen whole or not at all. path is the file's, to tell a
// damaged season from another file when SQLite cannot read it at all (empty for a season in
// memory). version is the file's layout.
SeasonFileError ReadSeasonIn(sqlite3* db, const std::filesystem::path& path, Season& season,
                             std::int64_t& version) {
  season = Season{};
  if (auto error = ReadVersion(db, path, version); error != SeasonFileProblem::None) return error;
  // The schema first: nothing is read through an object that is not ours.
  if (auto error = CheckLayout(db, version); error != SeasonFileProblem::None) return error;
  if (auto error = CheckPages(db); error != SeasonFileProblem::None) return error;
  if (auto error = ReadSettings(db, version, season.settings); error != SeasonFileProblem::None)
    return error;
  if (version != kFirstLayoutVersion) {
    if (auto error = ReadLeagues(db, season.settings.league_names);
        error != SeasonFileProblem::None)
      return error;
  }
  if (auto error = ReadTeams(db, version, season.settings.LeagueCount(), season.teams);
      error != SeasonFileProblem::None)
    return error;
  if (version != kFirstLayoutVersion) {
    if (auto error = ReadHistory(db, season, season.history); error != SeasonFileProblem::None)
      return error;
  }
  return ReadPlay(db, version, season);
}

// The same in a read transaction of its own.
SeasonFileError ReadSeason(sqlite3* db, const std::filesystem::path& path, Season& season,
                           std::int64_t& version) {
  Transaction reading(db, "BEGIN");
  if (reading.Code() != SQLITE_OK) return ProblemOf(reading.Code(), false);
  if (auto error = ReadSeasonIn(db, path, season, version); error != SeasonFileProblem::None)
    return error;
  return ProblemOf(reading.Commit(), false);
}

// ---- Writing ---------------------------------------------------------------------------------

// One match's result and its batters' lines.
int InsertOutcome(sqlite3* db, const MatchOutcome& outcome) {
  Statement result(db, "INSERT INTO results VALUES (?, ?, ?, ?, ?)");
  result.Bind(1, outcome.number);
  result.Bind(2, outcome.runs[0]);
  result.Bind(3, outcome.runs[1]);
  result.Bind(4, outcome.hits[0]);
  result.Bind(5, outcome.hits[1]);
  if (!result.Run()) return result.Code();
  Statement line(db, "INSERT INTO batting VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < 9; ++slot) {
      const BatterBox& box = outcome.batters[slot][side];
      line.Bind(1, outcome.number);
      line.Bind(2, side);
      line.Bind(3, slot);
      line.Bind(4, box.plate_appearances);
      line.Bind(5, box.hits);
      line.Bind(6, box.home_runs);
      line.Bind(7, box.runs_batted_in);
      line.Bind(8, box.runs);
      if (!line.Run()) return line.Code();
    }
  }
  return SQLITE_OK;
}

// Schedule rows: the whole schedule of a new season, or a postseason day as it is added.
int InsertMatches(sqlite3* db, const std::vector<ScheduledMatch>& schedule, std::size_t from) {
  Statement match(db, "INSERT INTO schedule VALUES (?, ?, ?, ?, ?, ?)");
  for (std::size_t i = from; i < schedule.size(); ++i) {
    const ScheduledMatch& m = schedule[i];
    match.Bind(1, m.number);
    match.Bind(2, m.day);
    match.Bind(3, m.visitors);
    match.Bind(4, m.home);
    match.Bind(5, m.seed);
    match.Bind(6, static_cast<std::int64_t>(m.stage));
    if (!match.Run()) return match.Code();
  }
  return SQLITE_OK;
}

// The seasons before, table by table.
int InsertHistory(sqlite3* db, const std::vector<PastSeason>& history) {
  Statement season(db, "INSERT INTO past_seasons VALUES (?, ?, ?)");
  Statement champion(db, "INSERT INTO past_champions VALUES (?, ?, ?)");
  Statement title(db, "INSERT INTO past_titles VALUES (?, ?, ?, ?)");
  Statement winner(db, "INSERT INTO past_title_winners VALUES (?, ?, ?, ?, ?, ?)");
  Statement line(db,
                 "INSERT INTO past_lines VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  for (const PastSeason& past : history) {
    season.Bind(1, past.number);
    season.Bind(2, past.seed);
    if (past.series_winner)
      season.Bind(3, *past.series_winner);
    else
      season.BindNull(3);
    if (!season.Run()) return season.Code();
    for (std::size_t league = 0; league < past.champions.size(); ++league) {
      champion.Bind(1, past.number);
      champion.Bind(2, static_cast<std::int64_t>(league));
      champion.Bind(3, past.champions[league]);
      if (!champion.Run()) return champion.Code();
    }
    for (std::size_t place = 0; place < past.titles.size(); ++place) {
      const PastTitle& won = past.titles[place];
      title.Bind(1, past.number);
      title.Bind(2, static_cast<std::int64_t>(place));
      title.Bind(3, ToUtf8(won.title));
      title.Bind(4, won.league);
      if (!title.Run()) return title.Code();
      for (std::size_t w = 0; w < won.winners.size(); ++w) {
        winner.Bind(1, past.number);
        winner.Bind(2, static_cast<std::int64_t>(place));
        winner.Bind(3, static_cast<std::int64_t>(w));
        winner.Bind(4, won.winners[w].team);
        winner.Bind(5, ToUtf8(won.winners[w].name));
        winner.Bind(6, won.winners[w].value_text);
        if (!winner.Run()) return winner.Code();
      }
    }
    for (const PastLine& l : past.lines) {
      int column = 0;
      for (const std::int64_t value :
           {std::int64_t{past.number}, std::int64_t{l.team}, std::int64_t{l.slot}}) {
        line.Bind(++column, value);
      }
      line.Bind(++column, ToUtf8(l.name));
      for (const int value :
           {l.team_games, l.plate_appearances, l.hits, l.home_runs, l.runs_batted_in, l.runs,
            l.wins, l.losses, l.outs, l.runs_allowed, l.hits_allowed, l.home_runs_allowed}) {
        line.Bind(++column, value);
      }
      if (!line.Run()) return line.Code();
    }
  }
  return SQLITE_OK;
}

// The whole season, in this version's layout, into a database that has none, within the
// caller's transaction.
int WriteSeasonIn(sqlite3* db, const Season& season) {
  const std::string layout(kLayout);
  const std::string marks = "PRAGMA application_id = " + std::to_string(kApplicationId) +
                            "; PRAGMA user_version = " + std::to_string(kLayoutVersion) + ";";
  for (const std::string& sql : {layout, marks}) {
    if (const int code = Exec(db, sql.c_str()); code != SQLITE_OK) return code;
  }
  const SeasonSettings& s = season.settings;
  Statement settings(db, "INSERT INTO settings VALUES (?, ?, ?, ?, ?)");
  settings.Bind(1, s.games_per_pair);
  settings.Bind(2, s.seed);
  settings.Bind(3, s.interleague_per_pair);
  settings.Bind(4, s.climax ? 1 : 0);
  settings.Bind(5, s.season_number);
  if (!settings.Run()) return settings.Code();
  Statement league(db, "INSERT INTO leagues VALUES (?, ?)");
  for (std::size_t i = 0; i < s.league_names.size(); ++i) {
    league.Bind(1, static_cast<std::int64_t>(i));
    league.Bind(2, ToUtf8(s.league_names[i]));
    if (!league.Run()) return league.Code();
  }
  Statement team(db, "INSERT INTO teams VALUES (?, ?, ?, ?)");
  for (std::size_t i = 0; i < season.teams.size(); ++i) {
    team.Bind(1, static_cast<std::int64_t>(i));
    team.Bind(2, ToUtf8(season.teams[i].line));
    team.Bind(3, ToUtf8(season.teams[i].park));
    team.Bind(4, season.teams[i].league);
    if (!team.Run()) return team.Code();
  }
  if (const int code = InsertMatches(db, season.schedule, 0); code != SQLITE_OK) return code;
  for (const auto& outcome : season.played) {
    if (!outcome) continue;
    if (const int code = InsertOutcome(db, *outcome); code != SQLITE_OK) return code;
  }
  return InsertHistory(db, season.history);
}

// The whole season into an empty database, in one transaction.
int WriteSeason(sqlite3* db, const Season& season) {
  Transaction writing(db, "BEGIN");
  if (writing.Code() != SQLITE_OK) return writing.Code();
  if (const int code = WriteSeasonIn(db, season); code != SQLITE_OK) return code;
  return writing.Commit();
}

// A season of layout 1, as read, written again in this version's layout within the caller's
// transaction: all of it or, rolled back, none.
int Upgrade(sqlite3* db, const Season& season) {
  if (const int code = Exec(db, kDropLayout1); code != SQLITE_OK) return code;
  return WriteSeasonIn(db, season);
}

// When the file at path was last written, which every recorded day changes. Read from the folder
// (stat), never by opening the file: closing any descriptor of the file would drop the locks that
// SQLite holds on it for this process.
std::filesystem::file_time_type LastWritten(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::last_write_time(path, ec);
}

}  // namespace

// A program that plays days one after another holds the season locked nearly all the time; one
// that waits for it with SQLite's own timeout, sleeping longer and longer, would find the lock
// taken at every look and give up while the other is merely busy playing. This wait looks every
// millisecond, and counts its 5 s afresh whenever the file shows another day written: only a
// program that holds the season without recording anything makes the other give up.
struct BusyWait {
  std::filesystem::path path;
  std::filesystem::file_time_type written{};
  std::chrono::steady_clock::time_point since{};
};

namespace {

int WaitForTheOther(void* data, int tries) {
  BusyWait& wait = *static_cast<BusyWait*>(data);
  const auto now = std::chrono::steady_clock::now();
  const std::filesystem::file_time_type written = LastWritten(wait.path);
  if (tries == 0 || written != wait.written) {
    wait.written = written;
    wait.since = now;
  }
  if (now - wait.since >= kBusyWait) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 1;
}

// Connections to a season file wait for each other, and trust nothing in the file to act on its
// own (a file is the player's, and may come from anywhere): no trigger fires and no view is read,
// whatever the schema holds, besides the check that refuses any that is not ours.
void Configure(sqlite3* db, BusyWait* wait) {
  if (wait) sqlite3_busy_handler(db, WaitForTheOther, wait);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  // No value is longer than the file may be: a value past it is damage, not memory to fill.
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, static_cast<int>(kMaxSeasonFileBytes));
  Exec(db, "PRAGMA synchronous = FULL");
}

std::filesystem::path Beside(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path beside = path;
  beside += std::string(suffix);
  return beside;
}

// A journal beside path left by a program killed within a day of the season that was there
// before: it belongs to that season's pages and must not be rolled back into a new one.
std::filesystem::path JournalOf(const std::filesystem::path& path) {
  return Beside(path, "-journal");
}

// The files that SQLite would read beside a season and let change it (a hot journal is rolled
// into the file; a WAL's pages are read as the file's) are the player's own, never a link: in a
// folder that others may write to, another user could otherwise rewrite the season.
SeasonFileError CheckBeside(const std::filesystem::path& path) {
  for (const std::string_view suffix : {"-journal", "-wal", "-shm"}) {
    const std::filesystem::path beside = Beside(path, suffix);
    const std::string name = PathToUtf8(beside.filename());
    std::error_code ec;
    const bool link = std::filesystem::is_symlink(beside, ec);
    const std::optional<std::string> owner = OtherUserOwning(beside);
    if (!link && !owner) continue;
    if (link && !owner) {
      return {SeasonFileProblem::StrangerBeside,
              U"ペナントレースのファイルの横にリンク「" + FromUtf8(name) +
                  U"」があるため開けません。リンクを削除してください",
              "beside it lies " + name + ", a link, which Korvanne does not follow: remove it"};
    }
    const std::u32string who = FromUtf8(*owner);
    return {SeasonFileProblem::StrangerBeside,
            U"ペナントレースのファイルの横に他のユーザー（" + who + U"）が置いた" +
                (link ? U"リンク" : U"ファイル") + U"「" + FromUtf8(name) +
                U"」があるため開けません。" + who + U"かフォルダの所有者に削除してもらってください",
            "beside it lies " + name + (link ? ", a link" : ", a file") + " that another user (" +
                *owner + ") put there, which could change the season: only " + *owner +
                " or the folder's owner can remove it"};
  }
  return SeasonFileProblem::None;
}

// The file itself before anything reads it: a file, not another user's link, and no larger than
// a season can be.
SeasonFileError CheckTheFile(const std::filesystem::path& path) {
  if (LinkPlantedByAnother(path)) return SeasonFileProblem::ForeignLink;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return SeasonFileProblem::CannotOpen;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return SeasonFileProblem::CannotOpen;
  if (size > kMaxSeasonFileBytes)
    return BeyondLimits(U"ファイルがどのシーズンよりも大きすぎます",
                        "the file is larger than any season (" +
                            std::to_string(kMaxSeasonFileBytes >> 20) + " MiB)");
  return SeasonFileProblem::None;
}

// The name SQLite opens a season by to read it without a lock or a file beside it: a WAL-mode
// season in a folder that may not be written could not be read otherwise. Such a season is read
// as its one file holds it (there is no WAL beside it: CheckBeside and the caller saw to that).
std::string ImmutableUri(const std::filesystem::path& path) {
  std::error_code ec;
  std::string generic = PathToUtf8(std::filesystem::absolute(path, ec));
  if (std::filesystem::path::preferred_separator != '/')
    std::replace(generic.begin(), generic.end(),
                 static_cast<char>(std::filesystem::path::preferred_separator), '/');
  std::string uri = "file:";
  if (generic.empty() || generic.front() != '/') uri += '/';  // "file:/C:/...", as SQLite reads it
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : generic) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '%' || byte == '?' || byte == '#' || byte < 0x21 || byte >= 0x7F) {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 15];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// Opens the database at path as opening asks: to play, read and write; to read, read-only, also
// where the folder may not be written. A journal left by the player's own program killed within a
// day is rolled back, as SQLite always does, which needs the file open for writing.
int OpenDatabase(const std::filesystem::path& path, SeasonOpening opening, bool wal, Database& db) {
  std::error_code ec;
  const bool journal = std::filesystem::exists(JournalOf(path), ec);
  const bool wal_file = std::filesystem::exists(Beside(path, "-wal"), ec);
  sqlite3* opened = nullptr;
  int code;
  if (opening == SeasonOpening::ToPlay || journal) {
    code = sqlite3_open_v2(PathToUtf8(path).c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
  } else if (wal && !wal_file) {
    code = sqlite3_open_v2(ImmutableUri(path).c_str(), &opened,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  } else {
    code = sqlite3_open_v2(PathToUtf8(path).c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
  }
  db.reset(opened);
  return code;
}

// Turns a season of layout 1 into this layout in one transaction: read again within it (a
// program of the version before may have played a day meanwhile, held to its keys as any
// other's), then written whole. A season read in WAL mode is turned to the rollback journal
// first, as a recorded day turns it.
SeasonFileError UpgradeFile(sqlite3* db, const PlayerTable& PlayerData,
                            const std::filesystem::path& path, bool& wal, Season& season) {
  if (auto error = CheckBeside(path); error != SeasonFileProblem::None) return error;
  if (wal) {
    if (const int code = Exec(db, "PRAGMA journal_mode = DELETE"); code != SQLITE_OK)
      return ProblemOf(code, true);
    wal = false;
  }
  Transaction writing(db, "BEGIN IMMEDIATE");
  if (writing.Code() != SQLITE_OK) return ProblemOf(writing.Code(), true);
  Season now;
  std::int64_t version = 0;
  if (auto error = ReadSeasonIn(db, path, now, version); error != SeasonFileProblem::None)
    return error;
  if (now != season) {
    if (auto flaws = FindSeasonFlaws(PlayerData, now, 1, &season.played); !flaws.empty())
      return std::move(flaws.front());
  }
  if (version == kFirstLayoutVersion) {
    if (const int code = Upgrade(db, now); code != SQLITE_OK) return ProblemOf(code, true);
  }
  if (const int committed = writing.Commit(); committed != SQLITE_OK)
    return ProblemOf(committed, true);
  season = std::move(now);
  return SeasonFileProblem::None;
}

}  // namespace

namespace {

// Each problem's own words, for the player (title "エラー") and for korvanne-sim's stderr; those
// that concern something found say what it is instead, where the error names it.
struct ProblemWords {
  SeasonFileProblem problem;
  std::u32string_view message;
  std::string_view text;
};
constexpr ProblemWords kProblemWords[] = {
    {SeasonFileProblem::None, U"", ""},
    {SeasonFileProblem::CannotOpen, U"ペナントレースのファイルを開けませんでした",
     "cannot open the season file"},
    {SeasonFileProblem::NotASeason, U"ペナントレースのファイルではないため開けません",
     "not a Korvanne season file"},
    {SeasonFileProblem::NewerVersion,
     U"新しいバージョンのコルヴァンヌで作られたファイルのため開けません",
     "the season file was made by a newer version of Korvanne"},
    {SeasonFileProblem::Damaged, U"ペナントレースのファイルが壊れています",
     "the season file is damaged"},
    {SeasonFileProblem::Busy,
     U"他のプログラムがペナントレースのファイルを使用中です。しばらくしてからやり直してください",
     "another program is using the season file; try again later"},
    {SeasonFileProblem::CannotWrite,
     U"ペナントレースのファイルに書き込めませんでした（ディスクの空きが足りないか、書き込みが許可"
     U"されていません）",
     "cannot write the season file (the disk is full or writing is not allowed)"},
    {SeasonFileProblem::AlreadyPlayed, U"この日の試合は他のプログラムで既に行われました",
     "that day was already played by another program"},
    {SeasonFileProblem::Foreign,
     U"ペナントレースのファイルに、コルヴァンヌが書かないものがあるため開けません",
     "the season file holds what Korvanne does not write"},
    {SeasonFileProblem::StrangerBeside,
     U"ペナントレースのファイルの横に他のユーザーのファイルかリンクがあるため開けません",
     "beside the season file lies another user's file or a link"},
    {SeasonFileProblem::ForeignLink,
     U"ペナントレースのファイルは他のユーザーが共有フォルダに置いたリンクのため使えません",
     "it is a link that another user put in a shared folder, not followed"},
    {SeasonFileProblem::OutOfLimits,
     U"ペナントレースのファイルに、シーズンが持てない値があるため開けません",
     "the season file holds more than a season can"},
    {SeasonFileProblem::FailsChecks,
     U"ペナントレースのファイルのチームが試合のチェックを通らないため開けません",
     "a team of the season fails the match checks"},
    {SeasonFileProblem::Forged,
     U"ペナントレースのファイルの結果が試合キーの試合と違うため開けません",
     "a result of the season is not what its key plays"},
};

const ProblemWords& WordsOf(SeasonFileProblem problem) {
  for (const ProblemWords& words : kProblemWords) {
    if (words.problem == problem) return words;
  }
  return kProblemWords[0];
}

}  // namespace

std::u32string SeasonFileProblemMessage(const SeasonFileError& error) {
  if (!error.message.empty()) return error.message;
  return std::u32string(WordsOf(error.problem).message);
}

std::string SeasonFileProblemText(const SeasonFileError& error) {
  if (!error.text.empty()) return error.text;
  return std::string(WordsOf(error.problem).text);
}

SeasonFile::SeasonFile(std::filesystem::path path, sqlite3* db, std::unique_ptr<BusyWait> wait,
                       const PlayerTable& PlayerData, Season season, bool wal)
    : path_(std::move(path)),
      db_(db),
      wait_(std::move(wait)),
      PlayerData_(PlayerData),
      season_(std::move(season)),
      wal_(wal) {}

SeasonFile::~SeasonFile() {
  sqlite3_close(db_);
}

std::unique_ptr<SeasonFile> SeasonFile::Create(const std::filesystem::path& path,
                                               const Season& season, const PlayerTable& PlayerData,
                                               SeasonFileError& error) {
  // The season is made whole in memory and checked as an opened file is checked; only then do
  // its bytes replace the file at path, in one step.
  sqlite3* opened = nullptr;
  const int code = sqlite3_open(":memory:", &opened);
  const Database memory(opened);
  if (code != SQLITE_OK) {
    error = SeasonFileProblem::CannotWrite;
    return nullptr;
  }
  Season checked;
  std::int64_t version = 0;
  if (WriteSeason(memory.get(), season) != SQLITE_OK ||
      ReadSeason(memory.get(), {}, checked, version) != SeasonFileProblem::None ||
      checked != season) {
    error = SeasonFileProblem::Damaged;  // a season that would not open again as it is
    return nullptr;
  }
  if (auto flaws = FindSeasonFlaws(PlayerData, checked, 1); !flaws.empty()) {
    error = std::move(flaws.front());
    return nullptr;
  }
  sqlite3_int64 size = 0;
  unsigned char* bytes = sqlite3_serialize(memory.get(), "main", &size, 0);
  if (!bytes) {
    error = SeasonFileProblem::CannotWrite;
    return nullptr;
  }
  const std::string content(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
  sqlite3_free(bytes);
  // Another user's journal beside the name is theirs to remove; the player's own, left by a
  // program killed within a day of the old season, goes.
  if (error = CheckBeside(path); error != SeasonFileProblem::None) return nullptr;
  std::error_code ec;
  std::filesystem::remove(JournalOf(path), ec);
  if (ec) {
    error = SeasonFileProblem::CannotWrite;
    return nullptr;
  }
  if (const std::error_code replaced = ReplaceFileContent(path, content)) {
    error = replaced == ForeignLinkError() ? SeasonFileProblem::ForeignLink
                                           : SeasonFileProblem::CannotWrite;
    return nullptr;
  }
  return Open(path, PlayerData, error);
}

std::unique_ptr<SeasonFile> SeasonFile::Open(const std::filesystem::path& path,
                                             const PlayerTable& PlayerData, SeasonFileError& error,
                                             SeasonOpening opening) {
  // Everything that can be told from outside is told before SQLite reads a byte.
  if (error = CheckTheFile(path); error != SeasonFileProblem::None) return nullptr;
  if (error = CheckBeside(path); error != SeasonFileProblem::None) return nullptr;
  const Header header = ReadHeader(path);
  if (error = CheckHeader(header); error != SeasonFileProblem::None) return nullptr;
  Database db;
  if (OpenDatabase(path, opening, header.Wal(), db) != SQLITE_OK) {
    error = SeasonFileProblem::CannotOpen;
    return nullptr;
  }
  auto wait = std::make_unique<BusyWait>();
  wait->path = path;
  Configure(db.get(), wait.get());
  Season season;
  std::int64_t version = 0;
  if (error = ReadSeason(db.get(), path, season, version); error != SeasonFileProblem::None)
    return nullptr;
  if (opening != SeasonOpening::ToVerify) {
    if (auto flaws = FindSeasonFlaws(PlayerData, season, 1); !flaws.empty()) {
      error = std::move(flaws.front());
      return nullptr;
    }
  }
  bool wal = header.Wal();
  // A season of the layout before is played in this one: it is written again whole, in one
  // transaction, before its first day. To read it, not a byte of it changes.
  if (opening == SeasonOpening::ToPlay && version == kFirstLayoutVersion) {
    if (error = UpgradeFile(db.get(), PlayerData, path, wal, season);
        error != SeasonFileProblem::None)
      return nullptr;
  }
  return std::unique_ptr<SeasonFile>(
      new SeasonFile(path, db.release(), std::move(wait), PlayerData, std::move(season), wal));
}

SeasonFileError SeasonFile::ReadOthersDays() {
  int code = SQLITE_OK;
  const std::int64_t version = SingleInteger(db_, "PRAGMA user_version", code);
  if (code != SQLITE_OK) return ProblemOf(code, false);
  if (version < kFirstLayoutVersion || version > kLayoutVersion) return SeasonFileProblem::Damaged;
  // Another program may have turned the file to this layout meanwhile.
  if (auto error = CheckLayout(db_, version); error != SeasonFileProblem::None) return error;
  Season read = season_;
  if (const auto problem = ReadPlay(db_, version, read); problem != SeasonFileProblem::None)
    return problem;
  if (auto flaws = FindSeasonFlaws(PlayerData_, read, 1, &season_.played); !flaws.empty())
    return std::move(flaws.front());
  season_.schedule = std::move(read.schedule);
  season_.played = std::move(read.played);
  return SeasonFileProblem::None;
}

SeasonFileError SeasonFile::RecordDay(int day, const std::vector<MatchOutcome>& outcomes) {
  const std::vector<ScheduledMatch> matches = MatchesOfDay(season_, day);
  // The outcomes of exactly the day's matches, in their order, or the day would not hold
  // together in the file.
  bool fits = !matches.empty() && matches.size() == outcomes.size();
  for (std::size_t i = 0; fits && i < matches.size(); ++i)
    fits = outcomes[i].number == matches[i].number;
  if (!fits) return SeasonFileProblem::Damaged;
  const auto played_here = [this](int number) { return season_.played[number - 1].has_value(); };
  if (played_here(matches.front().number)) return SeasonFileProblem::AlreadyPlayed;
  // The journal that the day writes beside the season must be the player's own.
  if (auto error = CheckBeside(path_); error != SeasonFileProblem::None) return error;
  if (wal_) {
    if (const int code = Exec(db_, "PRAGMA journal_mode = DELETE"); code != SQLITE_OK)
      return ProblemOf(code, true);
    wal_ = false;
  }

  Transaction writing(db_, "BEGIN IMMEDIATE");
  if (writing.Code() != SQLITE_OK) return ProblemOf(writing.Code(), true);
  // Results are only ever added, a day at a time: another count means that another program has
  // recorded days since this one last read them.
  int code = SQLITE_OK;
  const std::int64_t in_file = SingleInteger(db_, "SELECT count(*) FROM results", code);
  if (code != SQLITE_OK) return ProblemOf(code, false);
  std::int64_t known = 0;
  for (const auto& outcome : season_.played) known += outcome.has_value();
  if (in_file != known) {
    if (auto error = ReadOthersDays(); error != SeasonFileProblem::None) return error;
    if (played_here(matches.front().number)) return SeasonFileProblem::AlreadyPlayed;
  }
  // A season read in the layout before, still in it: written again in this one first, within
  // the day's transaction.
  const std::int64_t version = SingleInteger(db_, "PRAGMA user_version", code);
  if (code != SQLITE_OK) return ProblemOf(code, false);
  if (version == kFirstLayoutVersion) {
    if (const int upgraded = Upgrade(db_, season_); upgraded != SQLITE_OK)
      return ProblemOf(upgraded, true);
  }
  for (const MatchOutcome& outcome : outcomes) {
    if (const int inserted = InsertOutcome(db_, outcome); inserted != SQLITE_OK)
      return ProblemOf(inserted, true);
  }
  // The postseason's next day, once the day before it is played, rides with that day: whoever
  // reads the file finds the next day to play in it.
  Season after = season_;
  for (const MatchOutcome& outcome : outcomes) after.played[outcome.number - 1] = outcome;
  const std::size_t known_matches = after.schedule.size();
  if (ExtendSchedule(after)) {
    after.played.resize(after.schedule.size());
    if (const int added = InsertMatches(db_, after.schedule, known_matches); added != SQLITE_OK)
      return ProblemOf(added, true);
  }
  if (const int committed = writing.Commit(); committed != SQLITE_OK)
    return ProblemOf(committed, true);
  season_ = std::move(after);
  return SeasonFileProblem::None;
}

SeasonFileError SeasonFile::Reload() {
  Transaction reading(db_, "BEGIN");
  if (reading.Code() != SQLITE_OK) return ProblemOf(reading.Code(), false);
  if (auto error = ReadOthersDays(); error != SeasonFileProblem::None) return error;
  return ProblemOf(reading.Commit(), false);
}

}  // namespace korvanne
