// korvanne-sim season new|play|standings|titles|leaders|schedule|report.
#include "season_commands.hpp"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/team_checks.hpp"
#include "data/team_file.hpp"
#include "data/text.hpp"
#include "season/leaders.hpp"
#include "season/schedule.hpp"
#include "season/season.hpp"
#include "season/season_file.hpp"
#include "season/season_match.hpp"
#include "season/season_play.hpp"
#include "season/season_proof.hpp"
#include "season/season_site.hpp"
#include "season/standings.hpp"
#include "season/table_rules.hpp"
#include "season/titles.hpp"
#include "season_race.hpp"
#include "sim.hpp"
#include "table_print.hpp"

namespace korvanne::sim {

namespace {

// Carries out the `season` commands: one makes a season file, one plays days into it, and the rest
// read it and print tables, JSON, a match report, a check or web pages. Arguments and team files
// are checked before a season file is created. The other commands load the player table, open the
// file through OpenSeason and work on the Season that Contents() gives, leaving the figures to the
// Compute functions. Matches are numbered from 1, so match n has its outcome at played[n - 1],
// empty until it is played. Problems go to stderr and come back as an exit code.
std::string JsonText(std::u32string_view text) {
  return JsonString(ToUtf8(text));
}

// ---- The season file ----

// The file as given or, when nothing is there and the name lacks it, with ".kvs" appended: the
// name that `season new` was given opens the season it made.
std::filesystem::path SeasonPath(const std::string& given) {
  const std::filesystem::path path = PathFromUtf8(given);
  // With "spring" given, "spring.kvs" is opened only if "spring" does not exist and "spring.kvs"
  // does. An existing file under the exact name wins. If neither exists, the path comes back as
  // typed, so the problem told later names what the user wrote.
  const std::filesystem::path with_extension = WithExtension(path, kSeasonExtension);
  // The overloads of exists that take an error_code do not throw on a file system error. They
  // return false, so a path that cannot be examined counts as absent here, and the open that
  // follows has to report the reason.
  std::error_code error;
  if (with_extension != path && !std::filesystem::exists(path, error) &&
      std::filesystem::exists(with_extension, error))
    return with_extension;
  return path;
}

// The problem's words name what came from the file (an object's name, a team's): escaped, as
// every text from a file is on a terminal.
void TellProblem(const std::filesystem::path& path, const SeasonFileError& error) {
  // EscapeControls works on UTF-32, so the path and the problem's words are converted from UTF-8
  // first. The path is escaped too, since a file name can hold control characters as well as a
  // team's name can.
  std::cerr << TerminalText(EscapeControls(FromUtf8(PathToUtf8(path)))) << ": "
            << TerminalText(EscapeControls(FromUtf8(SeasonFileProblemText(error)))) << '\n';
}

// Null after telling why on stderr. PlayerData outlives the file: it holds other programs' days
// to their keys.
std::unique_ptr<SeasonFile> OpenSeason(const std::string& given, const PlayerTable& PlayerData,
                                       SeasonOpening opening = SeasonOpening::ToRead) {
  const std::filesystem::path path = SeasonPath(given);
  SeasonFileError error;
  std::unique_ptr<SeasonFile> file = SeasonFile::Open(path, PlayerData, error, opening);
  // A null file whose error is still None would print a line without a cause, so CannotOpen takes
  // its place. Callers only need to test for null and return their exit code, as the user has
  // already been told.
  if (!file)
    TellProblem(path, error == SeasonFileProblem::None ? SeasonFileProblem::CannotOpen : error);
  return file;
}

}  // namespace

// OpenSeason sits in an unnamed namespace and cannot be called from another source file; this
// function is the way in for them. It leaves the opening at its default, ToRead, and like
// OpenSeason returns null after telling why.
std::unique_ptr<SeasonFile> OpenSeasonToRead(const std::string& season,
                                             const PlayerTable& PlayerData) {
  return OpenSeason(season, PlayerData);
}

namespace {

// season.played has an optional outcome per match, so the matches played are the entries that hold
// a value, not the size of the vector.
int PlayedCount(const Season& season) {
  return static_cast<int>(std::count_if(season.played.begin(), season.played.end(),
                                        [](const auto& outcome) { return outcome.has_value(); }));
}

// The days whose matches are all played: every day is recorded whole, in order.
int DaysPlayed(const Season& season) {
  // NextDay gives 0 when no day is left to play, which would turn into -1 without the special
  // case. If day 5 is next, 4 days are played; if day 1 is next, none are; if the result is 0, all
  // days up to LastDay are.
  const int next = NextDay(season);
  return next == 0 ? LastDay(season) : next - 1;
}

// "3-2": visitors' runs, then the home side's.
std::u32string Score(const MatchOutcome& outcome) {
  return Decimal(outcome.runs[0]) + U"-" + Decimal(outcome.runs[1]);
}

// ---- season new ----

// The parks of the home teams, by team, from "TEAM=NAME" for each team that has a park of its
// own (empty: the default park); nullopt after telling why.
std::optional<std::vector<std::u32string>> ReadParks(const std::vector<std::string>& given,
                                                     std::size_t teams) {
  // One entry per team, in the order of the team files, all empty at first. A team that no --park
  // names keeps the empty string, which stands for the default park.
  std::vector<std::u32string> parks(teams);
  // Remembers which teams were named, so that a second park for the same team is refused and does
  // not silently replace the first.
  std::set<std::size_t> named;
  for (const std::string& text : given) {
    const std::size_t equals = text.find('=');
    // When there is no '=', find gives npos and min turns the length into that of the whole text.
    // The condition below then refuses it.
    const std::string index = text.substr(0, std::min(equals, text.size()));
    // The order of the tests matters: std::stoul runs last, on one or two digits only, so it can
    // neither throw nor overflow. With 6 teams, "5=Dome" passes, while "6=Dome" is out of range
    // and "=Dome", "x=Dome" and "005=Dome" fail earlier.
    if (equals == std::string::npos || index.empty() || index.size() > 2 ||
        index.find_first_not_of("0123456789") != std::string::npos || std::stoul(index) >= teams) {
      std::cerr << "--park: give TEAM=NAME, TEAM the team's place among the team files from 0 to "
                << teams - 1 << " (not \"" << text << "\")\n";
      return std::nullopt;
    }
    // The number is compared from here on, not its spelling: "3=A" and "03=B" both mean team 3,
    // and the second is refused as a repeat.
    const std::size_t team = std::stoul(index);
    // Only the first '=' separates, so a park's name may itself contain one: "2=A=B" gives team 2
    // the park "A=B".
    const std::u32string name = FromUtf8(text.substr(equals + 1));
    // A season's team without a park of its own plays at the default park, so an empty name
    // cannot stand for the empty park that `play --park=` gives.
    if (name.empty()) {
      std::cerr << "--park: give the park a name (not \"" << text << "\")\n";
      return std::nullopt;
    }
    // The limit is counted on the UTF-32 text, so a Japanese character counts as one and not as
    // its three UTF-8 bytes.
    if (name.size() > kMaxSeasonParkLength) {
      std::cerr << "--park: a park name has at most " << kMaxSeasonParkLength
                << " characters (not \"" << text.substr(equals + 1) << "\")\n";
      return std::nullopt;
    }
    if (!named.insert(team).second) {
      std::cerr << "--park: team " << team << " is given a park twice\n";
      return std::nullopt;
    }
    parks[team] = name;
  }
  return parks;
}

// The teams as the season takes them: each must pass the match checks, as the visitors (a
// season team plays both sides, and the checks do not depend on the side but for the words).
// Every file is looked at, so that one run tells every problem; the exit code is that of
// `league`: 2 when a file cannot be read, else 1 when a team fails the checks.
std::optional<std::vector<SeasonTeam>> EnterTeams(const PlayerTable& PlayerData,
                                                  const std::vector<std::string>& paths,
                                                  int& exit_code) {
  std::vector<SeasonTeam> teams;
  for (const std::string& path : paths) {
    auto team = ChooseTeamFile(path);  // tells why it cannot
    if (!team) {
      // Overwrites an earlier kExitFailedCheck, whereas a failed check below sets its code only if
      // none is set yet. An unreadable file therefore decides the exit code wherever it comes in
      // the list. The loop goes on in both cases so that later files are looked at too.
      exit_code = kExitBadInput;
      continue;
    }
    // The check's messages are held back so that the line naming the file can be printed before
    // them. Messages of a team that passes are dropped.
    std::vector<std::string> messages;
    const MessageSink collect = [&](const Message& m) { messages.push_back(TerminalText(m.text)); };
    if (CheckCard(0, team->line, team->name, team->initial, PlayerData, collect) != 0) {
      if (exit_code == kExitOk) exit_code = kExitFailedCheck;
      std::cerr << path << ": fails the match checks (checked as the visitors)\n";
      for (const auto& m : messages) std::cerr << m << '\n';
      continue;
    }
    // The park is left empty here; RunSeasonNew fills in park and league by position. That works
    // because a list is returned only when no file was skipped, so team t is the one from
    // paths[t].
    teams.push_back({team->line, team->name, team->initial, U""});
  }
  // Relies on the caller passing exit_code in as kExitOk; any other value on entry would discard
  // the teams even if all of them passed.
  if (exit_code != kExitOk) return std::nullopt;
  return teams;
}

}  // namespace

namespace {

// The leagues' names from "A,B", as many as there are leagues, or the defaults; nullopt after
// telling why.
std::optional<std::vector<std::u32string>> LeagueNames(const std::string& given, int leagues) {
  std::vector<std::u32string> names;
  // An empty option means that no names were given, so the defaults for one or two leagues are
  // used and the checks below are skipped.
  if (given.empty()) {
    if (leagues == 1) return std::vector<std::u32string>{std::u32string(kSingleLeagueName)};
    return std::vector<std::u32string>(std::begin(kDefaultLeagueNames),
                                       std::end(kDefaultLeagueNames));
  }
  // Splits at each comma. For "East,West" the first round takes 4 characters and moves to 5; the
  // second finds no comma, and substr clips the huge length to the rest, "West". A trailing comma
  // yields an empty last name, which the length check refuses.
  for (std::size_t from = 0;;) {
    const std::size_t comma = given.find(',', from);
    names.push_back(FromUtf8(given.substr(from, comma - from)));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  // Too many names are refused as well as too few, so "A,B,C" does not lose its third name
  // unnoticed. A name therefore cannot contain a comma.
  if (static_cast<int>(names.size()) != leagues) {
    std::cerr << "--league-names: give " << (leagues == 1 ? "one name" : "two names, A,B,")
              << " for " << (leagues == 1 ? "one league" : "two leagues") << " (not \"" << given
              << "\")\n";
    return std::nullopt;
  }
  for (const std::u32string& name : names) {
    if (name.empty() || name.size() > kMaxLeagueNameLength) {
      std::cerr << "--league-names: a league's name has 1 to " << kMaxLeagueNameLength
                << " characters (not \"" << given << "\")\n";
      return std::nullopt;
    }
  }
  return names;
}

}  // namespace

// The order goes from cheap to costly: counts, names, the target path and parks are checked before
// the player table is loaded and the team files are read. Nothing is written until
// SeasonFile::Create, so a refusal before it leaves an existing season untouched even with
// --force.
int RunSeasonNew(const SeasonNewOptions& options) {
  const auto count = static_cast<int>(options.teams.size());
  // A split of 0 means a single league, which must hold all the teams. Otherwise split is the
  // number of teams in the first league and the rest form the second.
  if (options.split == 0 && (count < kMinSeasonTeams || count > kMaxLeagueTeams)) {
    std::cerr << "a season takes " << kMinSeasonTeams << " to " << kMaxLeagueTeams
              << " team files (not " << count << ")\n";
    return kExitBadInput;
  }
  if (options.split != 0 &&
      (count - options.split < kMinSeasonTeams || count - options.split > kMaxLeagueTeams)) {
    std::cerr << "--split: each league takes " << kMinSeasonTeams << " to " << kMaxLeagueTeams
              << " team files (not " << options.split << " and " << count - options.split << ")\n";
    return kExitBadInput;
  }
  const auto league_names = LeagueNames(options.league_names, options.split == 0 ? 1 : 2);
  if (!league_names) return kExitBadInput;
  // The extension is settled before the test for an existing file, so the test looks at the name
  // that will really be written.
  const std::filesystem::path path = WithExtension(PathFromUtf8(options.season), kSeasonExtension);
  // symlink_status looks at the link itself and not at its target, so a link that points nowhere
  // also counts as existing and needs --force.
  std::error_code error;
  // A season in progress is days of play: it is replaced only when asked to.
  if (!options.force && std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
    std::cerr << PathToUtf8(path) << ": already exists; add --force to replace it\n";
    return kExitBadInput;
  }
  const auto parks = ReadParks(options.parks, options.teams.size());
  if (!parks) return kExitBadInput;
  PlayerTable PlayerData;
  LoadPlayerData(PlayerData);
  int exit_code = kExitOk;
  auto teams = EnterTeams(PlayerData, options.teams, exit_code);
  if (!teams) return exit_code;
  // Teams and parks share the order of the team files, so one index serves both. With 12 files and
  // a split of 6, teams 0 to 5 go to league 0 and 6 to 11 to league 1; without a split all are in
  // league 0.
  for (std::size_t t = 0; t < teams->size(); ++t) {
    (*teams)[t].park = (*parks)[t];
    (*teams)[t].league = options.split != 0 && static_cast<int>(t) >= options.split ? 1 : 0;
  }

  SeasonSettings settings;
  settings.games_per_pair = options.games_per_pair;
  // Without a seed on the command line the clock supplies one. The seed in use is printed at the
  // end, so a season made this way can be asked for again with the same number.
  settings.seed = options.seed ? *options.seed : ClockSeed();
  settings.league_names = *league_names;
  settings.interleague_per_pair = options.interleague_per_pair;
  settings.climax = !options.no_climax;
  // The teams are moved into the season, so from here on they are read through season.teams and
  // the local list must not be used.
  const Season season = NewSeason(std::move(*teams), settings);
  SeasonFileError not_made;
  // Create reports through not_made as well as by returning null. As when opening, a null without
  // a stated problem is told as a general one, here CannotWrite.
  const std::unique_ptr<SeasonFile> file = SeasonFile::Create(path, season, PlayerData, not_made);
  if (!file) {
    TellProblem(path,
                not_made == SeasonFileProblem::None ? SeasonFileProblem::CannotWrite : not_made);
    return kExitBadInput;
  }
  std::cout << "saved: " << PathToUtf8(path) << '\n';
  if (options.split != 0) {
    std::cout << TerminalText(EscapeControls(settings.league_names[0])) << " " << options.split
              << " teams, " << TerminalText(EscapeControls(settings.league_names[1])) << " "
              << count - options.split << " teams, 交流戦 " << settings.interleague_per_pair
              << " matches a pair\n";
  }
  // The match and day counts come from the schedule that NewSeason drew up, so they show what was
  // really made and not just the options given.
  std::cout << season.teams.size() << " teams, " << settings.games_per_pair
            << " matches a pair: " << season.schedule.size() << " matches in " << LastDay(season)
            << " days, seed " << settings.seed << '\n';
  return kExitOk;
}

// ---- season play ----

namespace {

// The matches that this run played itself, day by day, with the season's progress after them.
void PrintPlayed(const Season& season, const std::vector<bool>& mine) {
  std::vector<TableLine> lines = {{{U"日", U"試合", U"先攻", U"スコア", U"後攻"}}};
  for (const ScheduledMatch& match : season.schedule) {
    // The match number, less one, indexes both mine and season.played. mine must have an entry for
    // every match in the schedule, because operator[] does not check the range.
    const auto k = static_cast<std::size_t>(match.number - 1);
    if (!mine[k] || !season.played[k]) continue;
    lines.push_back({{Decimal(match.day), Decimal(match.number),
                      EscapeControls(season.teams[static_cast<std::size_t>(match.visitors)].name),
                      Score(*season.played[k]),
                      EscapeControls(season.teams[static_cast<std::size_t>(match.home)].name)}});
  }
  // The first line is the heading, so a size of 1 means this run played nothing. The table is then
  // left out and only the progress is told.
  if (lines.size() > 1) PrintTable(std::cout, lines, {false, false, true, false, true});
  const int played = PlayedCount(season);
  std::cout << played << " of " << season.schedule.size() << " matches played";
  // NextDay's 0 is the mark of a finished season, so it must not be printed as a day number.
  if (const int next = NextDay(season); next != 0)
    std::cout << "; next: day " << next << " of " << LastDay(season) << '\n';
  else
    std::cout << ": the season is over\n";
}

}  // namespace

int RunSeasonPlay(const SeasonPlayOptions& options) {
  PlayerTable PlayerData;
  LoadPlayerData(PlayerData);
  const std::unique_ptr<SeasonFile> file =
      OpenSeason(options.season, PlayerData, SeasonOpening::ToPlay);
  if (!file) return kExitBadInput;
  // PlayDays takes 0 as "until the season is over", which is how --to-end is passed on.
  const int wanted = options.to_end ? 0 : options.days;
  const int left = DaysLeft(file->Contents());
  std::atomic<std::uint64_t> done{0};
  // The bar's first total is what can really be played: 10 days wanted with 4 left gives 4. The
  // callback below replaces it with the total PlayDays reports.
  std::atomic<std::uint64_t> total{
      static_cast<std::uint64_t>(wanted == 0 ? left : std::min(wanted, left))};
  // One mark per match in the schedule, all false. PlayDays receives its address, and PrintPlayed
  // lists only the matches marked.
  std::vector<bool> mine(file->Contents().schedule.size(), false);
  SeasonFileError error;
  // With nothing left to play, PlayDays is not called and error keeps its initial None, so the
  // command reports a finished season and succeeds. The block also ends the bar's life before
  // PrintPlayed writes its table.
  if (total > 0) {
    ProgressBar bar(done, total, "days");
    // A day that another program with the season open plays meanwhile counts as one of the days
    // asked for; its matches are that program's, not this run's.
    error = PlayDays(
        *file, PlayerData, wanted,
        [&](int run_done, int run_total) {
          total = static_cast<std::uint64_t>(run_total);  // the postseason's days come as they come
          done = static_cast<std::uint64_t>(run_done);
          return true;
        },
        &mine);
  }
  // What was recorded before a problem stays recorded, and is told.
  PrintPlayed(file->Contents(), mine);
  // The problem is told after the table, and the exit code is that of bad input even if some days
  // were played and recorded first.
  if (error != SeasonFileProblem::None) {
    TellProblem(file->Path(), error);
    return kExitBadInput;
  }
  return kExitOk;
}

// ---- season standings ----

namespace {

// The line shared by the standings, titles, leaders and schedule texts, for example "after day 4
// of 50: 12 of 150 matches played".
std::string SeasonProgressLine(const Season& season) {
  return "after day " + std::to_string(DaysPlayed(season)) + " of " +
         std::to_string(LastDay(season)) + ": " + std::to_string(PlayedCount(season)) + " of " +
         std::to_string(season.schedule.size()) + " matches played";
}

void PrintStandingsTable(const Season& season, const std::vector<StandingsRow>& rows) {
  std::vector<TableLine> lines = {{{U"順位", U"チーム", U"試合", U"勝", U"敗", U"分", U"勝率",
                                    U"差", U"首位差", U"残り", U"連続", U"直近10試合"}}};
  // The rows are printed in the order given, and each holds a team index, not a name, which is
  // looked up in the season. Columns such as the win rate arrive as finished UTF-8 text and are
  // only converted.
  for (const StandingsRow& row : rows) {
    lines.push_back(
        {{Decimal(row.rank), EscapeControls(season.teams[static_cast<std::size_t>(row.team)].name),
          Decimal(row.games), Decimal(row.wins), Decimal(row.losses), Decimal(row.draws),
          FromUtf8(row.win_rate_text), FromUtf8(row.games_behind_above_text),
          FromUtf8(row.games_behind_text), Decimal(row.remaining), FromUtf8(row.streak_text),
          FromUtf8(row.last_ten_text)}});
  }
  // One flag per column, in the order of the headings: true lays the column from the left, as for
  // names, streak and last ten. A column added above needs its flag here too.
  PrintTable(std::cout, lines,
             {false, true, false, false, false, false, false, false, false, false, true, true});
}

// Each league's table (under its name when there are two) with its race beneath it, the 交流戦
// table, and the head-to-head table.
void PrintStandings(const Season& season) {
  std::cout << SeasonProgressLine(season) << '\n';
  const std::vector<LeagueRace> races = ComputeRace(season);
  const bool two = season.settings.LeagueCount() > 1;
  // Gathers the teams in printed order, so that the head-to-head table below can use the same
  // order for its rows and columns.
  std::vector<StandingsRow> rows;  // the leagues' one after the other
  for (const LeagueRace& race : races) {
    const std::vector<StandingsRow> league = ComputeStandings(season, race.league);
    if (two)
      std::cout << (race.league ? "\n" : "") << "【"
                << TerminalText(EscapeControls(
                       season.settings.league_names[static_cast<std::size_t>(race.league)]))
                << "】\n";
    PrintStandingsTable(season, league);
    // RaceLine may come back empty; then no blank line is left under the table.
    if (const std::u32string line = RaceLine(season, race); !line.empty())
      std::cout << TerminalText(line) << '\n';
    rows.insert(rows.end(), league.begin(), league.end());
  }
  // An empty result means there is no such table to show, so the heading is left out with it.
  if (const std::vector<StandingsRow> interleague = ComputeInterleagueStandings(season);
      !interleague.empty()) {
    std::cout << "\n【交流戦】\n";
    PrintStandingsTable(season, interleague);
  }

  // 対戦成績: the row team's wins, losses and draws against the column team, in the order of
  // the standings; the columns are headed by the initials.
  const std::vector<std::vector<HeadToHead>> against = ComputeHeadToHead(season);
  std::cout << "\n対戦成績 (勝-敗-分)\n";
  TableLine heads{{U"チーム"}};
  for (const StandingsRow& column : rows)
    heads.cells.push_back(
        EscapeControls(season.teams[static_cast<std::size_t>(column.team)].initial));
  std::vector<TableLine> table = {heads};
  for (const StandingsRow& row : rows) {
    TableLine line{{EscapeControls(season.teams[static_cast<std::size_t>(row.team)].name)}};
    for (const StandingsRow& column : rows) {
      // A team has no record against itself, so the diagonal shows a dash. The cell still has to
      // be added, or the rest of the row would shift one column to the left.
      if (column.team == row.team) {
        line.cells.push_back(U"-");
        continue;
      }
      const HeadToHead& h =
          against[static_cast<std::size_t>(row.team)][static_cast<std::size_t>(column.team)];
      line.cells.push_back(Decimal(h.wins) + U"-" + Decimal(h.losses) + U"-" + Decimal(h.draws));
    }
    table.push_back(std::move(line));
  }
  // One column per team plus the leading one with the names, which is the only one laid from the
  // left.
  std::vector<bool> from_left(rows.size() + 1, false);
  from_left[0] = true;
  PrintTable(std::cout, table, from_left);
}

// games_behind is the number of games behind the first team (1.5; 0 for the first), as `league
// --json` gives it, games_behind_above those behind the team directly above (null for the
// first); the texts are what the table shows under 首位差 and 差 ("-" for the first).
void PrintRowsJson(const Season& season, const std::vector<StandingsRow>& rows) {
  std::cout << "[";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const StandingsRow& r = rows[i];
    const SeasonTeam& team = season.teams[static_cast<std::size_t>(r.team)];
    // The number under "team" is the index into season.teams. It stays the same in whichever table
    // the row appears, so a script should join on it and not on the name. The distances are kept
    // in half games: 3 halves are written as 1.5.
    std::cout << (i ? ", " : "") << "{\"rank\": " << r.rank << ", \"team\": " << r.team
              << ", \"name\": " << JsonText(team.name)
              << ", \"initial\": " << JsonText(team.initial) << ", \"games\": " << r.games
              << ", \"wins\": " << r.wins << ", \"losses\": " << r.losses
              << ", \"draws\": " << r.draws << ", \"remaining\": " << r.remaining
              << ", \"win_rate_text\": " << JsonString(r.win_rate_text)
              << ", \"games_behind\": " << JsonNumber(r.games_behind_halves / 2.0)
              << ", \"games_behind_text\": " << JsonString(r.games_behind_text)
              << ", \"games_behind_above\": "
              << (i == 0 ? "null" : JsonNumber(r.games_behind_above_halves / 2.0))
              << ", \"games_behind_above_text\": " << JsonString(r.games_behind_above_text)
              << ", \"streak_text\": " << JsonString(r.streak_text)
              << ", \"last_ten_text\": " << JsonString(r.last_ten_text) << "}";
  }
  std::cout << "]";
}

// teams[] holds every team of the season (a one-league season's table); leagues[] each league's
// with its race, and interleague the 交流戦 table when there is one.
void PrintStandingsJson(const Season& season) {
  std::cout << "{\"day\": " << DaysPlayed(season) << ", \"days\": " << LastDay(season)
            << ", \"matches_played\": " << PlayedCount(season)
            << ", \"matches\": " << season.schedule.size() << ", \"teams\": ";
  // Called without a league, ComputeStandings covers the whole season; the calls further down pass
  // one and give that league's rows only.
  PrintRowsJson(season, ComputeStandings(season));
  std::cout << ", \"head_to_head\": [";
  // Rows and columns follow the team index, not the rank, so an entry is found with the "team"
  // numbers from the rows above. The diagonal is written too, which keeps the positions equal to
  // the indexes.
  const std::vector<std::vector<HeadToHead>> against = ComputeHeadToHead(season);
  for (std::size_t a = 0; a < against.size(); ++a) {
    std::cout << (a ? ", " : "") << "[";
    for (std::size_t b = 0; b < against[a].size(); ++b) {
      const HeadToHead& h = against[a][b];
      std::cout << (b ? ", " : "") << "{\"wins\": " << h.wins << ", \"losses\": " << h.losses
                << ", \"draws\": " << h.draws << "}";
    }
    std::cout << "]";
  }
  std::cout << "], \"leagues\": [";
  // The comma is decided by the league number, so league 0 has to come first in what ComputeRace
  // returns. RaceJson adds its members inside the object opened here, hence the separator before
  // it and the brace after it.
  for (const LeagueRace& race : ComputeRace(season)) {
    std::cout << (race.league ? ", " : "") << "{\"name\": "
              << JsonText(season.settings.league_names[static_cast<std::size_t>(race.league)])
              << ", \"teams\": ";
    PrintRowsJson(season, ComputeStandings(season, race.league));
    std::cout << ", " << RaceJson(race) << "}";
  }
  std::cout << "]";
  // The key is missing altogether when there is no such table, so a reader must test for
  // "interleague" before using it.
  if (const std::vector<StandingsRow> interleague = ComputeInterleagueStandings(season);
      !interleague.empty()) {
    std::cout << ", \"interleague\": ";
    PrintRowsJson(season, interleague);
  }
  std::cout << "}\n";
}

}  // namespace

int RunSeasonStandings(const std::string& season_path, bool json) {
  // Declared before the file on purpose: locals are destroyed in reverse order, so the table is
  // still there when the file goes. The other commands keep the same order.
  PlayerTable PlayerData;
  LoadPlayerData(PlayerData);
  const std::unique_ptr<SeasonFile> file = OpenSeason(season_path, PlayerData);
  if (!file) return kExitBadInput;
  if (json)
    PrintStandingsJson(file->Contents());
  else
    PrintStandings(file->Contents());
  return kExitOk;
}

// ---- season titles ----

int RunSeasonTitles(const std::string& season_path, bool json) {
  PlayerTable PlayerData;
  LoadPlayerData(PlayerData);
  const std::unique_ptr<SeasonFile> file = OpenSeason(season_path, PlayerData);
  if (!file) return kExitBadInput;
  // Both forms of output are made from the same computed titles; only the text form adds the
  // progress line.
  const SeasonTitles titles = ComputeTitles(PlayerData, file->Contents());
  if (json) {
    PrintTitlesJson(file->Contents(), titles);
  } else {
    std::cout << SeasonProgressLine(file->Contents()) << '\n';
    PrintTitles(file->Contents(), titles);
  }
  return kExitOk;
}

// ---- season leaders ----

namespace {

// A title's table: the qualified players ranked, then a line, then the others in the same order
// without a rank.
template <typename Totals, typename Cells>
std::vector<TableLine> Ranked(const std::vector<Totals>& all,
                              const std::vector<LeaderPlace>& places, const std::u32string& below,
                              Cells cells) {
  std::vector<TableLine> lines;
  // A rank of 0 marks a player who has not qualified. Ranks 1, 2, 0, 0 give two ranked lines, the
  // dividing line once, then two lines with an empty rank. This needs the places to come with the
  // qualified first, since the divider is written only before the first 0.
  bool below_told = false;
  for (const LeaderPlace& place : places) {
    if (place.rank == 0 && !below_told) {
      lines.push_back({{below}, true});
      below_told = true;
    }
    TableLine line{{place.rank == 0 ? U"" : Decimal(place.rank)}};
    // place.index points into the totals, so the places must have been made from the same vector
    // that is passed as all. The cells are fresh strings made for this line and can be moved out.
    for (std::u32string& cell : cells(all[static_cast<std::size_t>(place.index)]))
      line.cells.push_back(std::move(cell));
    lines.push_back(std::move(line));
  }
  return lines;
}

void PrintLeaders(const Season& season, const Leaders& leaders) {
  std::cout << SeasonProgressLine(season) << '\n';
  const auto team_name = [&](int team) {
    return EscapeControls(season.teams[static_cast<std::size_t>(team)].name);
  };
  std::cout << "\n【打撃】\n";
  std::vector<TableLine> batting = {
      {{U"順位", U"選手", U"チーム", U"打率", U"打席", U"安打", U"本塁打", U"打点", U"得点"}}};
  // The rank comes from Ranked, so the function here supplies the other eight of the nine columns,
  // in the order of the headings. Both arguments use leaders.batting because the places refer to
  // it by index.
  for (TableLine& line : Ranked(leaders.batting, BattingTitleTable(leaders.batting),
                                U"（規定打席未満）", [&](const BattingTotals& b) {
                                  return std::vector<std::u32string>{
                                      EscapeControls(b.name),    team_name(b.team),
                                      FromUtf8(b.average_text),  Decimal(b.plate_appearances),
                                      Decimal(b.hits),           Decimal(b.home_runs),
                                      Decimal(b.runs_batted_in), Decimal(b.runs)};
                                }))
    batting.push_back(std::move(line));
  PrintTable(std::cout, batting, {false, true, true, false, false, false, false, false, false});

  std::cout << "\n【投手】\n";
  std::vector<TableLine> pitching = {{{U"順位", U"選手", U"チーム", U"防御率", U"勝", U"敗",
                                       U"投球回", U"失点", U"被安打", U"被本塁打"}}};
  // The same arrangement as for batting, with nine cells after the rank to match the ten headings.
  for (TableLine& line :
       Ranked(leaders.pitching, EraTitleTable(leaders.pitching), U"（規定投球回未満）",
              [&](const PitchingTotals& p) {
                return std::vector<std::u32string>{
                    EscapeControls(p.name), team_name(p.team), FromUtf8(p.era_text),
                    Decimal(p.wins),        Decimal(p.losses), FromUtf8(p.innings_text),
                    Decimal(p.runs),        Decimal(p.hits),   Decimal(p.home_runs)};
              }))
    pitching.push_back(std::move(line));
  PrintTable(std::cout, pitching,
             {false, true, true, false, false, false, false, false, false, false});
}

// Every batter and pitcher in team order (batters in batting order), as ComputeLeaders gives
// them; a script ranks them by the figures and the qualified mark.
void PrintLeadersJson(const Season& season, const Leaders& leaders) {
  const auto team_name = [&](int team) {
    return JsonText(season.teams[static_cast<std::size_t>(team)].name);
  };
  std::cout << "{\"batting\": [";
  for (std::size_t i = 0; i < leaders.batting.size(); ++i) {
    const BattingTotals& b = leaders.batting[i];
    // The team's index is given beside its name, because names alone would not tell apart two
    // teams that are called the same.
    std::cout << (i ? ", " : "") << "{\"name\": " << JsonText(b.name)
              << ", \"team\": " << team_name(b.team) << ", \"team_index\": " << b.team
              << ", \"slot\": " << b.slot << ", \"plate_appearances\": " << b.plate_appearances
              << ", \"hits\": " << b.hits << ", \"home_runs\": " << b.home_runs
              << ", \"runs_batted_in\": " << b.runs_batted_in << ", \"runs\": " << b.runs
              << ", \"average_text\": " << JsonString(b.average_text)
              << ", \"qualified\": " << (b.qualified ? "true" : "false") << "}";
  }
  std::cout << "], \"pitching\": [";
  for (std::size_t i = 0; i < leaders.pitching.size(); ++i) {
    const PitchingTotals& p = leaders.pitching[i];
    // outs gives the innings as a whole number beside the text form, so a script can add or
    // compare them without parsing innings_text.
    std::cout << (i ? ", " : "") << "{\"name\": " << JsonText(p.name)
              << ", \"team\": " << team_name(p.team) << ", \"team_index\": " << p.team
              << ", \"wins\": " << p.wins << ", \"losses\": " << p.losses
              << ", \"outs\": " << p.outs << ", \"innings_text\": " << JsonString(p.innings_text)
              << ", \"runs\": " << p.runs << ", \"hits\": " << p.hits
              << ", \"home_runs\": " << p.home_runs << ", \"era_text\": " << JsonString(p.era_text)
              << ", \"qualified\": " << (p.qualified ? "true" : "false") << "}";
  }
  std::cout << "]}\n";
}

}  // namespace

int RunSeasonLeaders(const std::string& season_path, bool json) {
  PlayerTable PlayerData;
  LoadPlayerData(PlayerData);
  const std::unique_ptr<SeasonFile> file = OpenSeason(season_path, PlayerData);
  if (!file) return kExitBadInput;
  const Leaders leaders = ComputeLeaders(PlayerData, file->Contents());
  if (json)
    PrintLeadersJson(file->Contents(), leaders);
  else
    PrintLeaders(file->Contents(), leaders);
  return kExitOk;
}

// ---- season schedule ----

int RunSeasonSchedule(const std::string& season_path, bool json) {
  PlayerTable PlayerData;
  LoadPlayerData(PlayerData);
  const std::unique_ptr<SeasonFile> file = OpenSeason(season_path, PlayerData);
  if (!file) return kExitBadInput;
  // A reference into the open file's contents, so file has to stay alive for as long as season is
  // used.
  const Season& season = file->Contents();
  if (json) {
    std::cout << "{\"seed\": " << season.settings.seed
              << ", \"games_per_pair\": " << season.settings.games_per_pair << ", \"teams\": [";
    for (std::size_t t = 0; t < season.teams.size(); ++t) {
      const SeasonTeam& team = season.teams[t];
      // HomePark is asked instead of reading team.park, which is empty for a team without a park
      // of its own.
      std::cout << (t ? ", " : "") << "{\"index\": " << t << ", \"name\": " << JsonText(team.name)
                << ", \"initial\": " << JsonText(team.initial)
                << ", \"park\": " << JsonText(HomePark(team))
                << ", \"line\": " << JsonText(team.line) << "}";
    }
    std::cout << "], \"matches\": [";
    for (const ScheduledMatch& m : season.schedule) {
      // The outcome is optional. For an unplayed match the JSON says "played": false and "runs":
      // null, and the table further down leaves the result cell blank, so neither can be taken for
      // a 0-0 draw.
      const auto& outcome = season.played[static_cast<std::size_t>(m.number - 1)];
      // The comma depends on the number, so match 1 has to be the first in the schedule.
      std::cout << (m.number > 1 ? ", " : "") << "{\"number\": " << m.number
                << ", \"day\": " << m.day << ", \"visitors\": " << m.visitors
                << ", \"home\": " << m.home << ", \"seed\": " << m.seed
                << ", \"stage\": " << JsonString(std::string(StageKey(m.stage)))
                << ", \"played\": " << (outcome ? "true" : "false") << ", \"runs\": ";
      if (outcome)
        std::cout << "[" << outcome->runs[0] << ", " << outcome->runs[1] << "]";
      else
        std::cout << "null";
      std::cout << "}";
    }
    std::cout << "]}\n";
    return kExitOk;
  }
  std::cout << SeasonProgressLine(season) << '\n';
  std::vector<TableLine> lines = {{{U"試合", U"日", U"先攻", U"後攻", U"キー", U"結果", U"区分"}}};
  for (const ScheduledMatch& m : season.schedule) {
    const auto& outcome = season.played[static_cast<std::size_t>(m.number - 1)];
    lines.push_back(
        {{Decimal(m.number), Decimal(m.day),
          EscapeControls(season.teams[static_cast<std::size_t>(m.visitors)].name),
          EscapeControls(season.teams[static_cast<std::size_t>(m.home)].name), Decimal(m.seed),
          outcome ? Score(*outcome) : U"", std::u32string(StageName(m.stage))}});
  }
  PrintTable(std::cout, lines, {false, false, true, true, false, false, true});
  return kExitOk;
}

// ---- season report ----

int RunSeasonReport(const std::string& season_path, std::int64_t number) {
  PlayerTable PlayerData;
  LoadPlayerData(PlayerData);
  const std::unique_ptr<SeasonFile> file = OpenSeason(season_path, PlayerData);
  if (!file) return kExitBadInput;
  const Season& season = file->Contents();
  // Made signed and 64 bits wide like number, so that zero and negative numbers compare correctly
  // and are refused.
  const auto count = static_cast<std::int64_t>(season.schedule.size());
  // Must come before the schedule is indexed. With 150 matches, 0 and 151 are refused and 150
  // becomes index 149.
  if (number < 1 || number > count) {
    std::cerr << "NUMBER must lie between 1 and " << count << " (not " << number << ")\n";
    return kExitBadInput;
  }
  const ScheduledMatch& match = season.schedule[static_cast<std::size_t>(number - 1)];
  // An unplayed match has no outcome to report on, so the user is told the day it falls on. The
  // exit code is that of bad input, as for a number out of range.
  if (!season.played[static_cast<std::size_t>(number - 1)]) {
    std::cerr << "match " << number << " has not been played yet (it is on day " << match.day
              << ")\n";
    return kExitBadInput;
  }
  std::cout << TerminalText(SeasonMatchReport(PlayerData, season, match));
  return kExitOk;
}

// ---- season verify ----

int RunSeasonVerify(const std::string& season_path) {
  PlayerTable PlayerData;
  LoadPlayerData(PlayerData);
  // Opened with ToVerify, unlike the commands that only read, because the comparison itself is
  // made below by FindSeasonFlaws.
  const std::unique_ptr<SeasonFile> file =
      OpenSeason(season_path, PlayerData, SeasonOpening::ToVerify);
  if (!file) return kExitBadInput;
  const Season& season = file->Contents();
  const std::vector<SeasonFileError> flaws =
      FindSeasonFlaws(PlayerData, season, season.teams.size() + season.schedule.size());
  // The differences are this command's result and go to stdout; only a file that cannot be opened
  // is told on stderr. The exit codes keep the two apart as well: kExitFailedCheck for
  // differences, kExitBadInput for the file.
  for (const SeasonFileError& flaw : flaws)
    std::cout << TerminalText(EscapeControls(FromUtf8(SeasonFileProblemText(flaw)))) << '\n';
  if (!flaws.empty()) {
    std::cout << flaws.size() << (flaws.size() == 1 ? " difference" : " differences")
              << " from what the season's teams and keys play\n";
    return kExitFailedCheck;
  }
  // Only matches already played are counted, so a season without any passes with a count of 0 if
  // its teams pass.
  std::cout << "every team passes the match checks and every one of the " << PlayedCount(season)
            << " matches played is what its key plays\n";
  return kExitOk;
}

// ---- season site ----

int RunSeasonSite(const std::string& season_path, const std::string& folder) {
  PlayerTable PlayerData;
  LoadPlayerData(PlayerData);
  const std::unique_ptr<SeasonFile> file = OpenSeason(season_path, PlayerData);
  if (!file) return kExitBadInput;
  // The outcome comes back as a value whose problem is None on success. Pages written before a
  // problem arose are not removed here.
  const SiteError error = WriteSeasonSite(PlayerData, file->Contents(), PathFromUtf8(folder));
  if (error.problem != SiteProblem::None) {
    std::cerr << TerminalText(FromUtf8(SiteProblemText(error))) << '\n';
    return kExitBadInput;
  }
  std::cout << "the season's pages are in " << TerminalText(FromUtf8(folder))
            << "; open index.html in a browser\n";
  return kExitOk;
}

}  // namespace korvanne::sim
