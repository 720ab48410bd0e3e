// The season file on a real disk: what it keeps, what it refuses, and how two programs and a
// killed one leave it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "common/built_in_roster.hpp"
#include "common/run_as.hpp"
#include "common/season_teams.hpp"
#include "data/messages.hpp"
#include "data/scratch_dir.hpp"
#include "data/team_checks.hpp"
#include "data/text.hpp"
#include "season/history.hpp"
#include "season/postseason.hpp"
#include "season/schedule.hpp"
#include "season/season_file.hpp"
#include "season/season_play.hpp"
#include "season/season_proof.hpp"

namespace korvanne {
namespace {

using testing::ReadBytes;
using testing::ScratchDir;
using testing::SeasonTeams;
using testing::WriteBytes;

Season MakeSeason(int teams, int games_per_pair, std::uint32_t seed) {
  std::vector<SeasonTeam> made = SeasonTeams(teams);
  made[1].park = U"月見ヶ丘球場";
  return NewSeason(std::move(made), {games_per_pair, seed});
}

// Runs SQL on the file as another program would, through SQLite itself.
void Sql(const std::filesystem::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(PathToUtf8(path).c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string why = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(code, SQLITE_OK) << sql << ": " << why;
}

std::int64_t CountRows(const std::filesystem::path& path, const std::string& table) {
  sqlite3* db = nullptr;
  sqlite3_open(PathToUtf8(path).c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + table).c_str(), -1, &statement, nullptr);
  const std::int64_t count =
      sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return count;
}

int PlayedCount(const Season& season) {
  int count = 0;
  for (const auto& outcome : season.played) count += outcome.has_value();
  return count;
}

class SeasonFileTest : public ::testing::Test {
 protected:
  std::unique_ptr<SeasonFile> Create(const Season& season) {
    SeasonFileError problem = SeasonFileProblem::Busy;
    auto file = SeasonFile::Create(path_, season, BuiltInRoster(), problem);
    EXPECT_EQ(problem, SeasonFileProblem::None);
    return file;
  }
  std::unique_ptr<SeasonFile> Open() { return Open(path_); }
  std::unique_ptr<SeasonFile> Open(const std::filesystem::path& path) {
    SeasonFileError problem = SeasonFileProblem::Busy;
    auto file = SeasonFile::Open(path, BuiltInRoster(), problem);
    EXPECT_EQ(problem, SeasonFileProblem::None);
    return file;
  }
  SeasonFileError OpenProblem(const std::filesystem::path& path) {
    SeasonFileError problem = SeasonFileProblem::None;
    const auto file = SeasonFile::Open(path, BuiltInRoster(), problem);
    EXPECT_EQ(file == nullptr, problem != SeasonFileProblem::None);
    return problem;
  }
  // A season of 4 teams at 2 matches a pair (12 matches, 2 a day) with days played.
  void MakePlayedSeason(int days) {
    auto file = Create(MakeSeason(4, 2, 2026));
    ASSERT_TRUE(file);
    ASSERT_EQ(PlayDays(*file, BuiltInRoster(), days), SeasonFileProblem::None);
  }

  ScratchDir dir_;
  // A Japanese name, as a player names a season: spelt in UTF-8 on every system.
  std::filesystem::path path_ = dir_.Path() / PathFromUtf8("ペナント.kvs");
};

TEST_F(SeasonFileTest, KeepsTheWholeSeasonAcrossOpenings) {
  const Season season = MakeSeason(4, 3, 77);
  auto file = Create(season);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Contents(), season);
  EXPECT_EQ(file->Path(), path_);
  EXPECT_EQ(file->Contents().teams[1].park, U"月見ヶ丘球場");
  EXPECT_EQ(file->Contents().teams[1].name, U"黒潮");
  EXPECT_EQ(file->Contents().teams[1].initial, U"B");
  MatchState scratch;
  for (int day = 0; day < 4; ++day)
    ASSERT_EQ(PlayNextDay(*file, BuiltInRoster(), scratch), SeasonFileProblem::None);
  EXPECT_EQ(PlayedCount(file->Contents()), 8);
  const Season played = file->Contents();
  file.reset();
  // Only the season file is left in the folder: the journal goes with each day.
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"ペナント.kvs"});
  file = Open();
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Contents(), played);
  // Every batter's line of every match, and the pitchers' lines beside them for other programs.
  EXPECT_EQ(CountRows(path_, "batting"), 8 * 18);
  EXPECT_EQ(CountRows(path_, "pitching"), 8 * 2);
}

TEST_F(SeasonFileTest, PitchersLinesFollowFromTheOtherSidesBatters) {
  MakePlayedSeason(1);
  auto file = Open();
  ASSERT_TRUE(file);
  const MatchOutcome& outcome = *file->Contents().played[0];
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(PathToUtf8(path_).c_str(), &db), SQLITE_OK);
  sqlite3_stmt* row = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "SELECT side, outs, runs, hits, home_runs, decision FROM pitching "
                               "WHERE number = 1 ORDER BY side",
                               -1, &row, nullptr),
            SQLITE_OK);
  for (int side = 0; side < 2; ++side) {
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    int outs = 0, home_runs = 0;
    for (const auto& slot : outcome.batters) {
      outs += slot[1 - side].plate_appearances - slot[1 - side].hits;
      home_runs += slot[1 - side].home_runs;
    }
    const int verdict = outcome.Verdict();
    const std::string decision = verdict == 2 ? "" : verdict == side ? "W" : "L";
    EXPECT_EQ(sqlite3_column_int(row, 0), side);
    EXPECT_EQ(sqlite3_column_int(row, 1), outs);
    EXPECT_EQ(sqlite3_column_int(row, 2), outcome.runs[1 - side]);
    EXPECT_EQ(sqlite3_column_int(row, 3), outcome.hits[1 - side]);
    EXPECT_EQ(sqlite3_column_int(row, 4), home_runs);
    EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(row, 5)), decision);
  }
  sqlite3_finalize(row);
  sqlite3_close(db);
}

TEST_F(SeasonFileTest, OtherFilesAreNotSeasons) {
  EXPECT_EQ(OpenProblem(dir_ / "missing.kvs"), SeasonFileProblem::CannotOpen);
  std::filesystem::create_directory(dir_ / "folder.kvs");
  EXPECT_EQ(OpenProblem(dir_ / "folder.kvs"), SeasonFileProblem::CannotOpen);
  const std::pair<std::string, std::string> files[] = {
      {"empty.kvs", ""},
      {"text.kvs", "0098000500770021004900450094009700910082/Ao\r\n"},
      {"binary.kvs", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(5000, '\x01')},
      {"header-only.kvs", std::string("SQLite format 3\0", 16)},
  };
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    WriteBytes(dir_ / name, bytes);
    EXPECT_EQ(OpenProblem(dir_ / name), SeasonFileProblem::NotASeason);
    EXPECT_EQ(ReadBytes(dir_ / name), bytes);  // looked at, never changed
  }
  // Another program's database, and a season whose mark another program has changed.
  Sql(dir_ / "other.db", "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('x');");
  EXPECT_EQ(OpenProblem(dir_ / "other.db"), SeasonFileProblem::NotASeason);
  MakePlayedSeason(1);
  Sql(path_, "PRAGMA application_id = 1");
  EXPECT_EQ(OpenProblem(path_), SeasonFileProblem::NotASeason);
}

TEST_F(SeasonFileTest, ASeasonOfANewerLayoutIsToldAsSuch) {
  MakePlayedSeason(1);
  Sql(path_, "PRAGMA user_version = 3");
  EXPECT_EQ(OpenProblem(path_), SeasonFileProblem::NewerVersion);
  // A newer layout may look like anything inside: the version is read before the tables.
  Sql(path_, "DROP TABLE batting");
  EXPECT_EQ(OpenProblem(path_), SeasonFileProblem::NewerVersion);
}

// The tables of the version before the leagues, as it wrote them.
constexpr const char* kLayout1 = R"sql(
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

// The regular season of a one-league season file, as the version before would have written it.
void WriteLayout1(const std::filesystem::path& from, const std::filesystem::path& to) {
  Sql(to, std::string(kLayout1) + "PRAGMA application_id = " + std::to_string(0x4B6F7276) +
              "; PRAGMA user_version = 1; ATTACH '" + PathToUtf8(from) +
              "' AS made; "
              "INSERT INTO settings SELECT games_per_pair, seed FROM made.settings; "
              "INSERT INTO teams SELECT team, line, park FROM made.teams; "
              "INSERT INTO schedule SELECT number, day, visitors, home, seed FROM made.schedule "
              "WHERE stage < 2; "
              "INSERT INTO results SELECT r.* FROM made.results AS r JOIN made.schedule USING "
              "(number) WHERE stage < 2; "
              "INSERT INTO batting SELECT b.* FROM made.batting AS b JOIN made.schedule USING "
              "(number) WHERE stage < 2;");
}

std::int64_t UserVersion(const std::filesystem::path& path) {
  sqlite3* db = nullptr;
  sqlite3_open(PathToUtf8(path).c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr);
  const std::int64_t version =
      sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return version;
}

// A season of the version before: read as a one-league first season without a byte written,
// played once turned into this version's layout, and the same season as one made today. Its
// regular season is over: the postseason's first day, which that version knew nothing of, is
// added as the file is read.
TEST_F(SeasonFileTest, ASeasonOfTheLayoutBeforeIsReadAsItIsAndTurnedIntoThisOneWhenPlayed) {
  MakePlayedSeason(6);  // the whole regular season of 12 matches
  const Season today = Open()->Contents();
  ASSERT_EQ(today.schedule.size(), 13u);  // 2位 against 3位 on day 7
  const std::filesystem::path old = dir_ / "old.kvs";
  WriteLayout1(path_, old);
  ASSERT_EQ(CountRows(old, "schedule"), 12);
  const std::string bytes = ReadBytes(old);
  for (const SeasonOpening opening : {SeasonOpening::ToRead, SeasonOpening::ToVerify}) {
    SeasonFileError error;
    auto file = SeasonFile::Open(old, BuiltInRoster(), error, opening);
    ASSERT_TRUE(file) << SeasonFileProblemText(error);
    EXPECT_EQ(file->Contents(), today);
    EXPECT_EQ(file->Contents().settings.league_names,
              std::vector<std::u32string>{std::u32string(kSingleLeagueName)});
    EXPECT_EQ(file->Contents().settings.season_number, 1);
    file.reset();
    EXPECT_EQ(ReadBytes(old), bytes);
  }
  {
    SeasonFileError error;
    auto file = SeasonFile::Open(old, BuiltInRoster(), error, SeasonOpening::ToPlay);
    ASSERT_TRUE(file) << SeasonFileProblemText(error);
    EXPECT_EQ(file->Contents(), today);
    EXPECT_EQ(UserVersion(old), 2);  // before the first day
    EXPECT_EQ(CountRows(old, "schedule"), 13);
    ASSERT_EQ(PlayDays(*file, BuiltInRoster(), 0), SeasonFileProblem::None);
  }
  ASSERT_EQ(PlayDays(*Open(), BuiltInRoster(), 0), SeasonFileProblem::None);
  EXPECT_EQ(Open()->Contents(), Open(old)->Contents());
  // The layout before is held to its own tables: one of this layout's is foreign to it.
  WriteLayout1(path_, dir_ / "odd.kvs");
  Sql(dir_ / "odd.kvs",
      "CREATE TABLE leagues (league INTEGER PRIMARY KEY, name TEXT NOT NULL) "
      "STRICT");
  EXPECT_EQ(OpenProblem(dir_ / "odd.kvs"), SeasonFileProblem::Foreign);
}

// Each postseason day is in the file as soon as the day before it is played, for any program
// that reads it; the file holds exactly the days that the rules make from its results.
TEST_F(SeasonFileTest, ThePostseasonsDaysAreRecordedOneAheadAndHeldToTheRules) {
  auto file = Create(MakeSeason(4, 2, 2026));
  ASSERT_TRUE(file);
  MatchState scratch;
  while (NextDay(file->Contents()) != 0) {
    ASSERT_EQ(PlayNextDay(*file, BuiltInRoster(), scratch), SeasonFileProblem::None);
    SeasonFileError error;
    const auto reader = SeasonFile::Open(path_, BuiltInRoster(), error, SeasonOpening::ToRead);
    ASSERT_TRUE(reader) << SeasonFileProblemText(error);
    EXPECT_EQ(reader->Contents(), file->Contents());
  }
  const Season played = file->Contents();
  file.reset();
  ASSERT_TRUE(SeasonOver(played));
  ASSERT_GT(played.schedule.size(), 13u);
  EXPECT_EQ(played.schedule[12].stage, MatchStage::ClimaxFirst);
  EXPECT_EQ(played.schedule.back().stage, MatchStage::ClimaxFinal);
  EXPECT_TRUE(FindSeasonFlaws(BuiltInRoster(), played, 10).empty());
  const std::string last = std::to_string(played.schedule.size());
  const std::string changes[] = {
      "UPDATE schedule SET stage = 3 WHERE number = 13",
      "UPDATE schedule SET home = visitors, visitors = home WHERE number = " + last,
      "UPDATE schedule SET seed = seed + 1 WHERE number = " + last,
      // The next day missing once the day before was played.
      "DELETE FROM results WHERE number = " + last + "; DELETE FROM batting WHERE number = " +
          last + "; DELETE FROM schedule WHERE number = " + last,
  };
  const std::string whole = ReadBytes(path_);
  for (const std::string& change : changes) {
    SCOPED_TRACE(change);
    WriteBytes(path_, whole);
    Sql(path_, change);
    EXPECT_EQ(OpenProblem(path_), SeasonFileProblem::Damaged);
  }
  // A season in memory whose postseason is not the rules' is refused by the proof as well.
  Season forged = played;
  std::swap(forged.schedule.back().visitors, forged.schedule.back().home);
  const auto flaws = FindSeasonFlaws(BuiltInRoster(), forged, 10);
  ASSERT_FALSE(flaws.empty());
  EXPECT_EQ(flaws.front(), SeasonFileError(SeasonFileProblem::Damaged,
                                           U"ペナントレースのファイルの日程の第" + FromUtf8(last) +
                                               U"試合が、設定と結果から決まる日程と違います",
                                           "match " + last +
                                               " of the schedule is not what the settings and "
                                               "the results make"));
}

// Two leagues and a history: what the next season carries comes back from the file as it went
// in, and a history that does not hold together is damaged.
TEST_F(SeasonFileTest, TheLeaguesAndTheSeasonsBeforeAreKeptAndHeldTogether) {
  std::vector<SeasonTeam> teams = SeasonTeams(6);
  for (std::size_t t = 3; t < 6; ++t) teams[t].league = 1;
  SeasonSettings settings;
  settings.games_per_pair = 2;
  settings.seed = 99;
  settings.league_names = {U"東リーグ", U"西リーグ"};
  settings.interleague_per_pair = 1;
  Season finished;
  {
    SeasonFileError error;
    auto file =
        SeasonFile::Create(dir_ / "first.kvs", NewSeason(teams, settings), BuiltInRoster(), error);
    ASSERT_TRUE(file);
    ASSERT_EQ(PlayDays(*file, BuiltInRoster(), 0), SeasonFileProblem::None);
    finished = file->Contents();
  }
  ASSERT_TRUE(SeasonOver(finished));
  const Season next = NextSeason(BuiltInRoster(), finished);
  ASSERT_EQ(next.history.size(), 1u);
  ASSERT_TRUE(Create(next));
  EXPECT_EQ(Open()->Contents(), next);
  EXPECT_EQ(CountRows(path_, "past_lines"), 60);
  EXPECT_EQ(CountRows(path_, "past_champions"), 2);
  const int west = next.history[0].champions[1];
  const std::string changes[] = {
      "UPDATE past_champions SET team = " + std::to_string(west) + " WHERE league = 0",
      "UPDATE past_champions SET league = 2 WHERE league = 1",
      "DELETE FROM past_champions WHERE league = 1",
      "UPDATE past_seasons SET series_winner = 6",
      "UPDATE past_seasons SET number = 2",
      "DELETE FROM past_seasons",
      "UPDATE settings SET season_number = 3",
      "DELETE FROM past_lines WHERE team = 5 AND slot = 9",
      "UPDATE past_lines SET team = 6 WHERE team = 5 AND slot = 9",
      "UPDATE past_lines SET slot = 10 WHERE team = 5 AND slot = 9",
      "UPDATE past_lines SET hits = plate_appearances + 1 WHERE team = 0 AND slot = 0",
      "UPDATE past_lines SET wins = team_games + 1 WHERE team = 0 AND slot = 9",
      "UPDATE past_lines SET name = '' WHERE team = 0 AND slot = 0",
      "UPDATE past_lines SET name = printf('%.33c', 'x') WHERE team = 0 AND slot = 0",
      "UPDATE past_lines SET outs = -1 WHERE team = 0 AND slot = 9",
      "INSERT INTO past_titles VALUES (1, 99, '首位打者', 0)",
      "INSERT INTO past_titles SELECT 1, count(*), '首位打者', 2 FROM past_titles",
      "INSERT INTO past_title_winners VALUES (1, 0, 99, 0, '綾瀬', '.333')",
      "INSERT INTO past_title_winners SELECT 1, 0, count(*), 0, '綾瀬', x'01' FROM "
      "past_title_winners WHERE place = 0",
      "INSERT INTO past_title_winners SELECT 1, 0, count(*), 7, '綾瀬', '.333' FROM "
      "past_title_winners WHERE place = 0",
      "UPDATE past_title_winners SET place = 99",
  };
  const std::string whole = ReadBytes(path_);
  for (const std::string& change : changes) {
    SCOPED_TRACE(change);
    WriteBytes(path_, whole);
    Sql(path_, change);
    EXPECT_EQ(OpenProblem(path_), SeasonFileProblem::Damaged);
  }
}

TEST_F(SeasonFileTest, ContentsThatDoNotHoldTogetherAreDamaged) {
  // Day 1 is matches 1 and 2, day 2 matches 3 and 4.
  const char* const changes[] = {
      "UPDATE results SET home_runs = home_runs + 1 WHERE number = 1",
      "UPDATE results SET visitors_hits = visitors_hits - 1 WHERE number = 3",
      "DELETE FROM batting WHERE number = 1 AND side = 1 AND slot = 8",
      "INSERT INTO batting VALUES (9, 0, 0, 4, 1, 0, 0, 0)",
      "DELETE FROM results WHERE number = 2; DELETE FROM batting WHERE number = 2",
      "INSERT INTO results VALUES (40, 0, 0, 0, 0)",
      "UPDATE batting SET hits = plate_appearances + 1 WHERE number = 1 AND slot = 0",
      "UPDATE batting SET home_runs = hits + 1 WHERE number = 1 AND slot = 0",
      "UPDATE batting SET runs_batted_in = -1 WHERE number = 1 AND slot = 0",
      "UPDATE schedule SET seed = seed + 1 WHERE number = 5",
      "UPDATE schedule SET day = 1 WHERE number = 3",
      "DELETE FROM schedule WHERE number = 12",
      "DELETE FROM teams WHERE team = 3",
      "UPDATE teams SET team = 7 WHERE team = 3",
      "INSERT INTO teams VALUES (4, '0001000200030004000500060007000800090010X/X', '', 0)",
      "UPDATE teams SET line = '00010002 no slash' WHERE team = 0",
      "UPDATE teams SET park = CAST(x'ff' AS TEXT) WHERE team = 1",
      "UPDATE settings SET games_per_pair = 3",
      "UPDATE settings SET games_per_pair = 51",
      "UPDATE settings SET seed = -1",
      "DELETE FROM settings",
      "INSERT INTO settings VALUES (2, 2026, 3, 1, 1)",
      "UPDATE settings SET interleague_per_pair = 7",
      "UPDATE settings SET climax = 2",
      "UPDATE settings SET season_number = 2",  // a second season without the first's history
      "UPDATE settings SET season_number = 0",
      "UPDATE teams SET league = 1 WHERE team = 3",  // a league that is not there
      "UPDATE teams SET league = -1 WHERE team = 0",
      "INSERT INTO leagues VALUES (1, '西'); UPDATE teams SET league = 1 WHERE team < 2",
      "INSERT INTO leagues VALUES (1, '西'); UPDATE teams SET league = 1 WHERE team = 3",
      "DELETE FROM leagues",
      "UPDATE leagues SET name = ''",
      "UPDATE leagues SET league = 1",
      "UPDATE schedule SET stage = 1 WHERE number = 5",
      "UPDATE schedule SET stage = 5 WHERE number = 5",
      "UPDATE schedule SET visitors = 4 WHERE number = 5",
      "INSERT INTO schedule VALUES (13, 7, 0, 1, 5, 2)",  // a postseason match the rules do not
                                                          // make
      "INSERT INTO past_seasons VALUES (1, 5, NULL)",
      "DROP VIEW pitching",
      "PRAGMA user_version = 0",
  };
  for (const char* change : changes) {
    SCOPED_TRACE(change);
    MakePlayedSeason(2);
    Sql(path_, change);
    EXPECT_EQ(OpenProblem(path_), SeasonFileProblem::Damaged);
  }
}

// A season file may come from anyone: what this program does not write is refused with what was
// found, before anything of it is read or run, and the file is left byte for byte as it was. Day 1
// is matches 1 and 2.
TEST_F(SeasonFileTest, HostileFilesAreRefusedWithWhatWasFoundAndLeftAsTheyWere) {
  MakePlayedSeason(2);
  const MatchOutcome first = *Open()->Contents().played[0];
  const std::string score = std::to_string(first.runs[0]) + "-" + std::to_string(first.runs[1]);
  // A team that fails the match checks: the same player in every slot.
  const std::u32string repeated = U"0001000100010001000100010001000100010001白鷺クラブ/A";
  std::u32string check_message;
  CheckCard(0, repeated, U"白鷺クラブ", U"A", BuiltInRoster(), [&](const Message& m) {
    if (check_message.empty()) check_message = m.text;
  });
  ASSERT_FALSE(check_message.empty());
  const std::string planted_trigger =
      " AFTER INSERT ON results BEGIN UPDATE teams SET park = 'planted'; END";
  const std::tuple<std::string, SeasonFileProblem, std::string> cases[] = {
      {"CREATE TRIGGER sqliteXevil" + planted_trigger, SeasonFileProblem::Foreign,
       "a trigger that Korvanne does not write: sqliteXevil"},
      {"CREATE TRIGGER SQLITEzz" + planted_trigger, SeasonFileProblem::Foreign,
       "a trigger that Korvanne does not write: SQLITEzz"},
      {"PRAGMA writable_schema = ON; INSERT INTO sqlite_schema VALUES ('trigger', "
       "'sqlite_evil', 'results', 0, 'CREATE TRIGGER sqlite_evil AFTER INSERT ON results BEGIN "
       "DELETE FROM batting; END')",
       SeasonFileProblem::Foreign, "a trigger that Korvanne does not write: sqlite_evil"},
      {"CREATE TRIGGER endless AFTER INSERT ON results BEGIN SELECT count(*) FROM (WITH RECURSIVE "
       "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n); END",
       SeasonFileProblem::Foreign, "a trigger that Korvanne does not write: endless"},
      {"ALTER TABLE teams RENAME TO real_teams; CREATE VIEW teams AS SELECT team, "
       "line, 'planted' AS park FROM real_teams",
       SeasonFileProblem::Foreign, "a table that Korvanne does not write: real_teams"},
      {"DROP VIEW pitching; CREATE VIEW pitching AS SELECT 1", SeasonFileProblem::Foreign,
       "a view that Korvanne does not write: pitching"},
      {"CREATE INDEX by_hits ON batting (hits + 0)", SeasonFileProblem::Foreign,
       "an index that Korvanne does not write: by_hits"},
      {"CREATE TABLE notes (text TEXT)", SeasonFileProblem::Foreign,
       "a table that Korvanne does not write: notes"},
      {"PRAGMA page_size = 1024; VACUUM", SeasonFileProblem::Foreign,
       "a setting that Korvanne does not write: page size 1024"},
      {"PRAGMA auto_vacuum = FULL; VACUUM", SeasonFileProblem::Foreign,
       "a setting that Korvanne does not write: auto-vacuum"},
      {"UPDATE teams SET line = substr(line, 1, 40) || printf('%.5000c', 'x') || '/A' "
       "WHERE team = 0",
       SeasonFileProblem::OutOfLimits,
       "the season file holds more than a season can: the line of team 0 is longer than a team "
       "file holds"},
      {"UPDATE teams SET line = substr(line, 1, 40) || printf('%.10000000c', 'x') || '/A' "
       "WHERE team = 0",
       SeasonFileProblem::OutOfLimits,
       "the season file holds more than a season can: the file is larger than any season (8 "
       "MiB)"},
      {"UPDATE teams SET park = '十七文字の名前がついている本拠地球場' WHERE team = 1",
       SeasonFileProblem::OutOfLimits,
       "the season file holds more than a season can: the park of team 1 has more than 16 "
       "characters"},
      {"UPDATE leagues SET name = '十文字のリーグの名前'", SeasonFileProblem::OutOfLimits,
       "the season file holds more than a season can: the name of league 0 has more than 8 "
       "characters"},
      {"UPDATE results SET visitors_runs = 99, home_runs = 0 WHERE number = 1; "
       "UPDATE batting SET runs = 0 WHERE number = 1; "
       "UPDATE batting SET runs = 99 WHERE number = 1 AND side = 0 AND slot = 0",
       SeasonFileProblem::Forged, "match 1: the file says 99-0; its key plays " + score},
      {"UPDATE batting SET runs_batted_in = runs_batted_in + 1 WHERE number = 1 AND side = 1 "
       "AND slot = 2",
       SeasonFileProblem::Forged,
       "match 1: the line of the home side's batter 3 is not what its key plays"},
      {"UPDATE teams SET line = '" + ToUtf8(repeated) + "' WHERE team = 0",
       SeasonFileProblem::FailsChecks,
       "team 0 (白鷺クラブ) fails the match checks: " + ToUtf8(check_message)},
  };
  const std::string honest = ReadBytes(path_);
  for (const auto& [change, problem, text] : cases) {
    SCOPED_TRACE(change);
    WriteBytes(path_, honest);
    Sql(path_, change);
    const std::string hostile = ReadBytes(path_);
    for (const SeasonOpening opening : {SeasonOpening::ToRead, SeasonOpening::ToPlay}) {
      SeasonFileError error;
      EXPECT_EQ(SeasonFile::Open(path_, BuiltInRoster(), error, opening), nullptr);
      EXPECT_EQ(error.problem, problem);
      EXPECT_EQ(SeasonFileProblemText(error), text);
      EXPECT_EQ(ReadBytes(path_), hostile);
    }
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{"ペナント.kvs"});
  }
}

// The words for the player name the same things.
TEST_F(SeasonFileTest, WhatWasFoundIsToldToThePlayerInJapanese) {
  MakePlayedSeason(1);
  Sql(path_, "CREATE TRIGGER sqliteXevil AFTER INSERT ON results BEGIN SELECT 1; END");
  EXPECT_EQ(SeasonFileProblemMessage(OpenProblem(path_)),
            U"ペナントレースのファイルに、コルヴァンヌが書かないトリガーがあるため開けません："
            U"sqliteXevil");
  MakePlayedSeason(1);
  const MatchOutcome first = *Open()->Contents().played[0];
  Sql(path_,
      "UPDATE results SET visitors_runs = 99, home_runs = 0 WHERE number = 1; "
      "UPDATE batting SET runs = 0 WHERE number = 1; "
      "UPDATE batting SET runs = 99 WHERE number = 1 AND side = 0 AND slot = 0");
  EXPECT_EQ(SeasonFileProblemMessage(OpenProblem(path_)),
            U"ペナントレースのファイルの第1試合：ファイルでは99-0ですが、試合キーでは" +
                FromUtf8(std::to_string(first.runs[0]) + "-" + std::to_string(first.runs[1])) +
                U"です");
}

// Another program that records a day that its keys do not play: the day is not taken from the
// file, and nothing is recorded over it.
TEST_F(SeasonFileTest, AForgedDayOfAnotherProgramIsRefusedWhenItIsRead) {
  auto file = Create(MakeSeason(4, 2, 13));
  ASSERT_TRUE(file);
  MatchState scratch;
  std::vector<MatchOutcome> day1 = PlayDay(BuiltInRoster(), file->Contents(), 1, scratch);
  {
    auto other = Open();
    ASSERT_TRUE(other);
    day1[0].batters[0][0].runs_batted_in += 1;
    ASSERT_EQ(other->RecordDay(1, day1), SeasonFileProblem::None);
  }
  const SeasonFileError error = PlayNextDay(*file, BuiltInRoster(), scratch);
  EXPECT_EQ(error.problem, SeasonFileProblem::Forged);
  EXPECT_EQ(SeasonFileProblemText(error),
            "match 1: the line of the visitors' batter 1 is not what its key plays");
  EXPECT_EQ(PlayedCount(file->Contents()), 0);
  EXPECT_EQ(CountRows(path_, "results"), 2);
  EXPECT_EQ(file->Reload(), SeasonFileProblem::Forged);
}

// A season that another program turned to WAL: read without a byte changed or a file left beside
// it, and turned back to the rollback journal by the first day played.
TEST_F(SeasonFileTest, AWalSeasonIsReadAsItIsAndTurnedBackWhenPlayed) {
  MakePlayedSeason(1);
  const Season played = Open()->Contents();
  Sql(path_, "PRAGMA journal_mode = WAL");
  const std::string wal = ReadBytes(path_);
  ASSERT_EQ(wal[18], 2);
  ASSERT_EQ(dir_.Names(), std::vector<std::string>{"ペナント.kvs"});
  for (int reading = 0; reading < 2; ++reading) {
    SeasonFileError error;
    auto file = SeasonFile::Open(path_, BuiltInRoster(), error, SeasonOpening::ToRead);
    ASSERT_TRUE(file) << SeasonFileProblemText(error);
    EXPECT_EQ(file->Contents(), played);
    file.reset();
    EXPECT_EQ(ReadBytes(path_), wal);
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{"ペナント.kvs"});
  }
  auto file = Open();
  ASSERT_TRUE(file);
  MatchState scratch;
  ASSERT_EQ(PlayNextDay(*file, BuiltInRoster(), scratch), SeasonFileProblem::None);
  file.reset();
  EXPECT_EQ(ReadBytes(path_)[18], 1);
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"ペナント.kvs"});
  EXPECT_EQ(PlayedCount(Open()->Contents()), 4);
}

TEST_F(SeasonFileTest, BrokenBytesAreDamagedNotACrash) {
  MakePlayedSeason(3);
  const std::string whole = ReadBytes(path_);
  ASSERT_GT(whole.size(), 8192u);
  std::string scrambled = whole;
  for (std::size_t i = 4096; i < scrambled.size(); ++i) scrambled[i] = static_cast<char>(i * 7);
  std::string zeroed = whole;
  std::fill(zeroed.begin() + 4096, zeroed.begin() + 8192, '\0');
  const std::pair<std::string, std::string> broken[] = {
      {"cut in half", whole.substr(0, whole.size() / 2)},
      {"cut after the first page", whole.substr(0, 4096)},
      {"cut within the header", whole.substr(0, 80)},
      {"a page zeroed", zeroed},
      {"pages scrambled", scrambled},
  };
  for (const auto& [what, bytes] : broken) {
    SCOPED_TRACE(what);
    WriteBytes(path_, bytes);
    EXPECT_EQ(OpenProblem(path_), SeasonFileProblem::Damaged);
  }
}

TEST_F(SeasonFileTest, CreateReplacesAnOldSeasonWhole) {
  MakePlayedSeason(3);
  // A journal left beside the old season by a program killed within a day is not rolled into
  // the new one.
  WriteBytes(dir_.Path() / PathFromUtf8("ペナント.kvs-journal"), std::string(3000, '\x5a'));
  const Season fresh = MakeSeason(3, 2, 5);
  auto file = Create(fresh);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Contents(), fresh);
  file.reset();
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"ペナント.kvs"});
  file = Open();
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Contents(), fresh);
}

TEST_F(SeasonFileTest, CreateRefusesASeasonThatWouldNotOpenAgain) {
  MakePlayedSeason(1);
  const std::string before = ReadBytes(path_);
  Season wrong = MakeSeason(4, 2, 9);
  std::swap(wrong.schedule[0].home, wrong.schedule[0].visitors);
  SeasonFileError problem = SeasonFileProblem::None;
  EXPECT_EQ(SeasonFile::Create(path_, wrong, BuiltInRoster(), problem), nullptr);
  EXPECT_EQ(problem, SeasonFileProblem::Damaged);
  EXPECT_EQ(ReadBytes(path_), before);
  EXPECT_EQ(
      SeasonFile::Create(dir_ / "no" / "such.kvs", MakeSeason(2, 2, 1), BuiltInRoster(), problem),
      nullptr);
  EXPECT_EQ(problem, SeasonFileProblem::CannotWrite);
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"ペナント.kvs"});
}

TEST_F(SeasonFileTest, ADayIsRecordedOnlyAsTheDaysMatches) {
  auto file = Create(MakeSeason(4, 2, 3));
  ASSERT_TRUE(file);
  MatchState scratch;
  std::vector<MatchOutcome> day1 = PlayDay(BuiltInRoster(), file->Contents(), 1, scratch);
  ASSERT_EQ(day1.size(), 2u);
  const std::vector<MatchOutcome> wrong[] = {
      {},
      {day1[0]},
      {day1[1], day1[0]},
      PlayDay(BuiltInRoster(), file->Contents(), 2, scratch),
  };
  for (const auto& outcomes : wrong)
    EXPECT_EQ(file->RecordDay(1, outcomes), SeasonFileProblem::Damaged);
  EXPECT_EQ(file->RecordDay(99, {}), SeasonFileProblem::Damaged);
  EXPECT_EQ(CountRows(path_, "results"), 0);
  EXPECT_EQ(file->RecordDay(1, day1), SeasonFileProblem::None);
  EXPECT_EQ(file->RecordDay(1, day1), SeasonFileProblem::AlreadyPlayed);
  EXPECT_EQ(CountRows(path_, "results"), 2);
}

TEST_F(SeasonFileTest, TwoProgramsOnOneSeasonPlayEachDayOnce) {
  ASSERT_TRUE(Create(MakeSeason(4, 2, 11)));
  auto first = Open();
  auto second = Open();
  ASSERT_TRUE(first && second);
  MatchState scratch;
  ASSERT_EQ(PlayNextDay(*first, BuiltInRoster(), scratch), SeasonFileProblem::None);
  // The second has not seen day 1 yet and plays it too: the file keeps the first's results.
  EXPECT_EQ(NextDay(second->Contents()), 1);
  EXPECT_EQ(PlayNextDay(*second, BuiltInRoster(), scratch), SeasonFileProblem::AlreadyPlayed);
  EXPECT_EQ(second->Contents(), first->Contents());
  EXPECT_EQ(CountRows(path_, "results"), 2);
  EXPECT_EQ(CountRows(path_, "batting"), 2 * 18);
  // Now the second plays day 2, and the first, a day behind, learns of it when it tries.
  ASSERT_EQ(PlayNextDay(*second, BuiltInRoster(), scratch), SeasonFileProblem::None);
  EXPECT_EQ(PlayNextDay(*first, BuiltInRoster(), scratch), SeasonFileProblem::AlreadyPlayed);
  EXPECT_EQ(first->Contents(), second->Contents());
  ASSERT_EQ(PlayNextDay(*first, BuiltInRoster(), scratch), SeasonFileProblem::None);
  EXPECT_EQ(NextDay(first->Contents()), 4);
  // Reload brings the other's days without playing.
  EXPECT_EQ(second->Reload(), SeasonFileProblem::None);
  EXPECT_EQ(second->Contents(), first->Contents());
  EXPECT_EQ(CountRows(path_, "results"), 6);
  EXPECT_EQ(Open()->Contents(), first->Contents());
}

// A new season made at the path of one that another program has open: that program's days can
// no longer go to the file under the name (nor its journal beside the new season), so it is
// refused them; on Windows the open file cannot be replaced at all.
TEST_F(SeasonFileTest, ANewSeasonOverAnOpenOneLeavesEachWhole) {
  auto open = Create(MakeSeason(4, 2, 21));
  ASSERT_TRUE(open);
  MatchState scratch;
  ASSERT_EQ(PlayNextDay(*open, BuiltInRoster(), scratch), SeasonFileProblem::None);
  const Season fresh = MakeSeason(3, 2, 22);
  SeasonFileError problem = SeasonFileProblem::None;
  auto replaced = SeasonFile::Create(path_, fresh, BuiltInRoster(), problem);
#ifdef _WIN32
  EXPECT_EQ(replaced, nullptr);
  EXPECT_EQ(problem, SeasonFileProblem::CannotWrite);
  EXPECT_EQ(PlayNextDay(*open, BuiltInRoster(), scratch), SeasonFileProblem::None);
  EXPECT_EQ(Open()->Contents(), open->Contents());
#else
  ASSERT_TRUE(replaced);
  EXPECT_EQ(PlayNextDay(*open, BuiltInRoster(), scratch), SeasonFileProblem::CannotWrite);
  EXPECT_EQ(Open()->Contents(), fresh);
  ASSERT_EQ(PlayNextDay(*replaced, BuiltInRoster(), scratch), SeasonFileProblem::None);
  EXPECT_EQ(Open()->Contents(), replaced->Contents());
#endif
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"ペナント.kvs"});
}

TEST_F(SeasonFileTest, AProgramThatKeepsTheSeasonLockedMakesTheOtherGiveUpUnchanged) {
  auto file = Create(MakeSeason(4, 2, 8));
  ASSERT_TRUE(file);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(PathToUtf8(path_).c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  MatchState scratch;
  EXPECT_EQ(PlayNextDay(*file, BuiltInRoster(), scratch), SeasonFileProblem::Busy);
  EXPECT_EQ(PlayedCount(file->Contents()), 0);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(PlayNextDay(*file, BuiltInRoster(), scratch), SeasonFileProblem::None);
  EXPECT_EQ(Open()->Contents(), file->Contents());
}

// Another program that keeps the season locked nearly all the time but records all the while (as
// one playing days one after another does) is waited for past the 5 s, however long it plays.
TEST_F(SeasonFileTest, AProgramThatKeepsRecordingIsWaitedForAsLongAsItRecords) {
  auto file = Create(MakeSeason(4, 2, 8));
  ASSERT_TRUE(file);
  std::atomic<bool> started{false};
  std::thread other([this, &started] {
    sqlite3* db = nullptr;
    sqlite3_open(PathToUtf8(path_).c_str(), &db);
    sqlite3_busy_timeout(db, 1000);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(6500);
    while (std::chrono::steady_clock::now() < until) {
      if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) continue;
      // A change that the file keeps (SQLite writes nothing for a value set to itself), undone
      // within the same transaction.
      sqlite3_exec(db, "UPDATE settings SET seed = seed + 1; UPDATE settings SET seed = seed - 1",
                   nullptr, nullptr, nullptr);
      started = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
      // A commit kept waiting past its timeout (a reader descheduled on a loaded machine) is
      // tried again: the transaction is still this program's.
      while (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      }
    }
    sqlite3_close(db);
  });
  while (!started) std::this_thread::yield();
  MatchState scratch;
  EXPECT_EQ(PlayNextDay(*file, BuiltInRoster(), scratch), SeasonFileProblem::None);
  other.join();
  EXPECT_EQ(PlayedCount(Open()->Contents()), 2);
}

TEST(SeasonFileMessages, EveryProblemIsToldInBothLanguages) {
  const std::tuple<SeasonFileProblem, std::u32string, std::string> cases[] = {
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
       U"ペナントレースのファイルに書き込めませんでした（ディスクの空きが足りないか、書き込みが許"
       U"可されていません）",
       "cannot write the season file (the disk is full or writing is not allowed)"},
      {SeasonFileProblem::AlreadyPlayed, U"この日の試合は他のプログラムで既に行われました",
       "that day was already played by another program"},
  };
  for (const auto& [problem, message, text] : cases) {
    EXPECT_EQ(SeasonFileProblemMessage(problem), message);
    EXPECT_EQ(SeasonFileProblemText(problem), text);
  }
}

#ifndef _WIN32

TEST_F(SeasonFileTest, AReadOnlyFolderIsToldWhenADayIsRecorded) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes in any folder";
  auto file = Create(MakeSeason(4, 2, 4));
  ASSERT_TRUE(file);
  std::filesystem::permissions(dir_.Path(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  MatchState scratch;
  EXPECT_EQ(PlayNextDay(*file, BuiltInRoster(), scratch), SeasonFileProblem::CannotWrite);
  EXPECT_EQ(PlayedCount(file->Contents()), 0);
  std::filesystem::permissions(dir_.Path(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(PlayedCount(Open()->Contents()), 0);
}

// A real full disk, then the same disk read-only: a small tmpfs, where the superuser may mount one.
TEST(SeasonFileDisk, FullAndReadOnlyDisksAreToldAndTheSeasonStaysWhole) {
  ScratchDir dir;
  const auto disk = dir / "disk";
  std::filesystem::create_directory(disk);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  const auto path = disk / "season.kvs";
  SeasonFileError problem = SeasonFileProblem::None;
  auto file = SeasonFile::Create(path, MakeSeason(4, 2, 6), BuiltInRoster(), problem);
  ASSERT_TRUE(file);
  MatchState scratch;
  ASSERT_EQ(PlayNextDay(*file, BuiltInRoster(), scratch), SeasonFileProblem::None);
  const Season before = file->Contents();
  {
    std::ofstream filler(disk / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) filler.flush();
  }
  EXPECT_EQ(PlayNextDay(*file, BuiltInRoster(), scratch), SeasonFileProblem::CannotWrite);
  EXPECT_EQ(file->Contents(), before);
  EXPECT_EQ(SeasonFile::Create(path, MakeSeason(2, 2, 1), BuiltInRoster(), problem), nullptr);
  EXPECT_EQ(problem, SeasonFileProblem::CannotWrite);
  file.reset();
  file = SeasonFile::Open(path, BuiltInRoster(), problem);
  ASSERT_TRUE(file) << static_cast<int>(problem.problem);
  EXPECT_EQ(file->Contents(), before);
  file.reset();
  std::filesystem::remove(disk / "filler");
  ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k"), 0);
  file = SeasonFile::Open(path, BuiltInRoster(), problem);
  ASSERT_TRUE(file) << static_cast<int>(problem.problem);
  EXPECT_EQ(file->Contents(), before);
  EXPECT_EQ(PlayNextDay(*file, BuiltInRoster(), scratch), SeasonFileProblem::CannotWrite);
  file.reset();
  EXPECT_EQ(::umount(disk.c_str()), 0);
}

// Leaves at path, as another program killed within a day would, a hot journal that holds the pages
// of a copy of the season whose team 0 is renamed: rolled back into the season, it would rename
// the player's team.
int PlantEditedJournal(const std::filesystem::path& season, const std::filesystem::path& path) {
  const std::filesystem::path copy = path.parent_path() / "copy.kvs";
  std::error_code ec;
  std::filesystem::copy_file(season, copy, ec);
  if (ec) return 1;
  sqlite3* db = nullptr;
  if (sqlite3_open(PathToUtf8(copy).c_str(), &db) != SQLITE_OK) return 2;
  sqlite3_exec(db, "UPDATE teams SET line = replace(line, '白鷺クラブ', '乗っ取り')", nullptr,
               nullptr, nullptr);
  sqlite3_close(db);
  const pid_t child = ::fork();
  if (child == 0) {
    // A transaction big enough to spill its pages into the file, then a kill before its commit.
    sqlite3* spill = nullptr;
    sqlite3_open(PathToUtf8(copy).c_str(), &spill);
    sqlite3_exec(spill,
                 "PRAGMA cache_size = 1; BEGIN; UPDATE teams SET park = 'x'; "
                 "CREATE TABLE filler (b BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
                 "i + 1 FROM n WHERE i < 500) INSERT INTO filler SELECT randomblob(1000) FROM n",
                 nullptr, nullptr, nullptr);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  std::filesystem::path journal = copy;
  journal += "-journal";
  std::filesystem::rename(journal, path, ec);
  return ec ? 3 : 0;
}

// What another user put beside a season in a folder that everyone may write (sticky, as /tmp):
// a journal holding the pages of an edited copy, a link named as the journal, a link named as
// the season. None is rolled in or followed, each is named, and the season stays as it was. Two
// real users: nobody plants, the superuser plays.
TEST(SeasonFileStrangers, WhatAnotherUserPutBesideASeasonIsRefusedAndNamed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two users";
  constexpr uid_t kPlanter = 65534;
  ScratchDir dir;
  const auto shared = dir / "shared";
  ASSERT_TRUE(std::filesystem::create_directory(shared));
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const auto path = shared / "s.kvs";
  const auto journal = shared / "s.kvs-journal";
  SeasonFileError error;
  {
    auto file = SeasonFile::Create(path, MakeSeason(4, 2, 41), BuiltInRoster(), error);
    ASSERT_TRUE(file);
    ASSERT_EQ(PlayDays(*file, BuiltInRoster(), 1), SeasonFileProblem::None);
  }
  const std::string season = ReadBytes(path);
  const auto refused = [&](const std::string& text) {
    for (const SeasonOpening opening : {SeasonOpening::ToRead, SeasonOpening::ToPlay}) {
      EXPECT_EQ(SeasonFile::Open(path, BuiltInRoster(), error, opening), nullptr);
      EXPECT_EQ(error.problem, SeasonFileProblem::StrangerBeside);
      EXPECT_EQ(SeasonFileProblemText(error), text);
      EXPECT_EQ(ReadBytes(path), season);
    }
  };
  ASSERT_EQ(testing::RunAs(kPlanter, [&] { return PlantEditedJournal(path, journal); }), 0);
  refused(
      "beside it lies s.kvs-journal, a file that another user (nobody) put there, which could "
      "change the season: only nobody or the folder's owner can remove it");
  EXPECT_EQ(SeasonFileProblemMessage(error),
            U"ペナントレースのファイルの横に他のユーザー（nobody）が置いたファイル「s.kvs-"
            U"journal」があるため開けません。nobodyかフォルダの所有者に削除してもらってください");
  const std::string planted = ReadBytes(journal);

  // Links named as the journal: another user's, then the player's own.
  const auto secret = dir / "secret";
  WriteBytes(secret, "the player's own words\n");
  std::filesystem::remove(journal);
  const auto plant_link = [&] { return ::symlink(secret.c_str(), journal.c_str()) == 0 ? 0 : 1; };
  ASSERT_EQ(testing::RunAs(kPlanter, plant_link), 0);
  refused(
      "beside it lies s.kvs-journal, a link that another user (nobody) put there, which could "
      "change the season: only nobody or the folder's owner can remove it");
  std::filesystem::remove(journal);
  ASSERT_EQ(plant_link(), 0);
  refused("beside it lies s.kvs-journal, a link, which Korvanne does not follow: remove it");
  std::filesystem::remove(journal);

  // Planted while the season is open: the day is refused and written nowhere.
  auto file = SeasonFile::Open(path, BuiltInRoster(), error);
  ASSERT_TRUE(file);
  ASSERT_EQ(testing::RunAs(kPlanter, plant_link), 0);
  MatchState scratch;
  EXPECT_EQ(PlayNextDay(*file, BuiltInRoster(), scratch), SeasonFileProblem::StrangerBeside);
  EXPECT_EQ(ReadBytes(path), season);
  EXPECT_EQ(ReadBytes(secret), "the player's own words\n");
  file.reset();
  std::filesystem::remove(journal);

  // A new season through another user's link named as it.
  const auto link = shared / "new.kvs";
  ASSERT_EQ(testing::RunAs(kPlanter,
                           [&] { return ::symlink(secret.c_str(), link.c_str()) == 0 ? 0 : 1; }),
            0);
  EXPECT_EQ(SeasonFile::Create(link, MakeSeason(2, 2, 1), BuiltInRoster(), error), nullptr);
  EXPECT_EQ(SeasonFileProblemText(error),
            "it is a link that another user put in a shared folder, not followed");
  EXPECT_EQ(ReadBytes(secret), "the player's own words\n");

  // The planted journal was a real one: SQLite itself rolls it into the season, renaming a team.
  WriteBytes(journal, planted);
  EXPECT_EQ(ReadBytes(path), season);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(PathToUtf8(path).c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "SELECT count(*) FROM teams", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_NE(ReadBytes(path).find("乗っ取り"), std::string::npos);
}

// Plays the season at path to its end in a child process that tells of its start through a pipe
// and exits with 0, or with the problem's number.
pid_t PlayInChild(const std::filesystem::path& path, int& started) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    SeasonFileError problem = SeasonFileProblem::None;
    auto file = SeasonFile::Open(path, BuiltInRoster(), problem);
    [[maybe_unused]] const auto told = ::write(pipe_ends[1], "s", 1);
    if (!file) ::_exit(static_cast<int>(problem.problem));
    MatchState scratch;
    while (NextDay(file->Contents()) != 0) {
      problem = PlayNextDay(*file, BuiltInRoster(), scratch);
      if (problem != SeasonFileProblem::None && problem != SeasonFileProblem::AlreadyPlayed)
        ::_exit(static_cast<int>(problem.problem));
    }
    ::_exit(0);
  }
  ::close(pipe_ends[1]);
  started = pipe_ends[0];
  return child;
}

// The season played to its end in this process, to hold the others against.
Season PlayedThrough(const ScratchDir& dir, const Season& season) {
  SeasonFileError problem = SeasonFileProblem::None;
  auto file = SeasonFile::Create(dir / "reference.kvs", season, BuiltInRoster(), problem);
  EXPECT_TRUE(file);
  if (!file) return {};
  EXPECT_EQ(PlayDays(*file, BuiltInRoster(), 0), SeasonFileProblem::None);
  return file->Contents();
}

TEST_F(SeasonFileTest, TwoProgramsPlayingAtOnceLeaveOneWholeSeason) {
  const Season season = MakeSeason(6, 4, 31);
  const Season reference = PlayedThrough(dir_, season);
  ASSERT_TRUE(Create(season));
  int started[2] = {-1, -1};
  const pid_t children[2] = {PlayInChild(path_, started[0]), PlayInChild(path_, started[1])};
  for (int i = 0; i < 2; ++i) {
    ASSERT_GT(children[i], 0);
    int status = -1;
    ASSERT_EQ(::waitpid(children[i], &status, 0), children[i]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ::close(started[i]);
  }
  EXPECT_EQ(Open()->Contents(), reference);
  // The postseason's days came one at a time, each recorded by whichever program played the day
  // before.
  ASSERT_GT(reference.schedule.size(), season.schedule.size());
  EXPECT_EQ(CountRows(path_, "results"), static_cast<std::int64_t>(reference.schedule.size()));
}

// A program killed at random moments while it plays: each time the file opens whole, with whole
// days of the season's own results, and the season resumed ends as it ends in one go.
TEST_F(SeasonFileTest, KilledWhilePlayingLosesAtMostTheDayInProgress) {
  const Season season = MakeSeason(6, 8, 12);  // 120 matches, 3 a day
  const Season reference = PlayedThrough(dir_, season);
  ASSERT_TRUE(Create(season));
  std::mt19937 random(5);
  std::uniform_int_distribution<int> microseconds(0, 30000);
  int kills_within = 0;
  for (int kill = 0; kill < 40; ++kill) {
    int started = -1;
    const pid_t child = PlayInChild(path_, started);
    ASSERT_GT(child, 0);
    char byte = 0;
    ASSERT_EQ(::read(started, &byte, 1), 1);
    ::close(started);
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    auto file = Open();
    ASSERT_TRUE(file);
    const Season& now = file->Contents();
    for (std::size_t i = 0; i < now.played.size(); ++i) {
      if (now.played[i]) {
        EXPECT_EQ(now.played[i], reference.played[i]) << "match " << i + 1;
      }
    }
    if (WIFSIGNALED(status) && NextDay(now) != 0) ++kills_within;
    if (NextDay(now) == 0) break;
  }
  EXPECT_GT(kills_within, 0);
  auto file = Open();
  ASSERT_TRUE(file);
  ASSERT_EQ(PlayDays(*file, BuiltInRoster(), 0), SeasonFileProblem::None);
  EXPECT_EQ(file->Contents(), reference);
}

#endif

}  // namespace
}  // namespace korvanne
