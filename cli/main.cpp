// korvanne-sim: the game's rules without its windows. Lists the roster, checks team files, plays
// a match by seed, measures two teams against each other over many matches or exactly, plays a
// league, searches for the strongest team against a given one and keeps a pennant race.
#include <CLI/CLI.hpp>

#include <climits>

#include "match/match_key.hpp"
#include "season_commands.hpp"
#include "sim.hpp"
#include "version/version.hpp"
#ifdef _WIN32
#include "windows_io.hpp"
#endif

namespace {

// Digits only, as the design's counters are written: CLI11 alone would read "010" as octal 8,
// "0x10" as 16 and an empty value as 0. Leading zeros go before CLI11 converts the text.
bool StripToDecimal(std::string& text) {
  // The empty text is refused here, so size() - 1 below cannot wrap around. A sign, a space or a
  // point fails too, and a refused text is left as it was given, which lets the callers quote it
  // in their messages.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  // The min keeps the last digit when there are only zeros: "000" finds no other digit, so two
  // characters go and "0" stays. "010" loses one character and becomes "10".
  text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
  return true;
}

// The validator rewrites the text as well as testing it, so it has to be attached with
// transform(); CLI11 discards the changes of a validator given to check(). An empty answer means
// accepted. Size is not tested here: a number too large for the option's variable is refused by
// CLI11's conversion.
CLI::Validator Decimal(const std::string& what) {
  return CLI::Validator(
      [what](std::string& text) -> std::string {
        if (StripToDecimal(text)) return "";
        return what + " must be a whole number in decimal digits (not \"" + text + "\")";
      },
      what);
}

// A match key, as the result screen shows it.
const CLI::Validator kMatchKey(
    [](std::string& text) -> std::string {
      // The parsed key serves only as a yes or no here. The text stays as typed, and Run parses it
      // once more after the command line is accepted.
      if (korvanne::ParseMatchKey(text)) return "";
      return "KEY must be a seed below 4294967296, \"-\" and a count of values drawn of at most " +
             std::to_string(korvanne::kMaxKeyDraws) +
             ", both in decimal digits, like 12345-678 (not \"" + text + "\")";
    },
    "KEY");

// COUNT: told what is wrong for 1e3 or 2.5 rather than out of range.
const CLI::Validator kWholeCount(
    [](std::string& text) -> std::string {
      const std::string given = text;
      // Leading zeros must go before the length is tested below, or a small count padded with
      // zeros would be taken for one out of range.
      if (!StripToDecimal(text))
        return "COUNT must be a whole number, like 10000 (not " + given + ")";
      // The length comes first because stoull throws on a number too large for it. The upper
      // limit, 1099511627776, has 13 digits, so a longer text is over it without being converted.
      // The limit itself passes; "0" fails on the lower bound.
      if (text.size() > 13 || std::stoull(text) < 1 || std::stoull(text) > (std::uint64_t{1} << 40))
        return "COUNT must lie between 1 and " + std::to_string(std::uint64_t{1} << 40);
      return "";
    },
    "COUNT");

// A whole number from low to high, in decimal digits.
CLI::Validator WholeBetween(const std::string& what, long long low, long long high) {
  // The name and both bounds are captured by value, since the validator is kept by the option long
  // after this call has returned. Like Decimal it strips zeros, so it belongs in transform().
  return CLI::Validator(
      [what, low, high](std::string& text) -> std::string {
        if (!StripToDecimal(text))
          return what + " must be a whole number in decimal digits (not \"" + text + "\")";
        // Eighteen digits always fit a long long, so once the length is tested stoll cannot throw.
        // With bounds 1 and 12, "007" has become "7" and passes, while "0" and "13" get the range
        // message.
        if (text.size() > 18 || std::stoll(text) < low || std::stoll(text) > high)
          return what + " must lie between " + std::to_string(low) + " and " +
                 std::to_string(high) + " (not " + text + ")";
        return "";
      },
      what);
}

// The filter that accepts everything is needed: without an argument get_subcommands gives only
// those already met by a parse, and this runs before the parse. check_name is CLI11's own
// comparison, so a word accepted here is one that the parse will know.
bool NamesSubcommand(CLI::App& app, const std::string& word) {
  for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
    if (sub->check_name(word)) return true;
  return false;
}

// The subcommands by name, for a word that names none of them.
std::string SubcommandList(CLI::App& app) {
  // The separator goes before each name but the first, so the list neither starts nor ends with a
  // comma.
  std::string list;
  for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
    list += (list.empty() ? "" : ", ") + sub->get_name();
  return list;
}

}  // namespace

namespace {

// Options are declared against local variables, the leading words are checked, CLI11 parses and
// fills the variables, and the one chosen subcommand gets them. CLI11 keeps references to these
// locals, so each must be declared in this scope and outlive app.parse; one moved into a smaller
// block would be written after its end.
int Run(int argc, char** argv) {
  using namespace korvanne::sim;
#ifdef _WIN32
  // This object replaces the arguments that main received and stays in scope to the end of Run,
  // because names_one and the parse far below still read argv.
  Utf8Arguments utf8_arguments;
  argc = utf8_arguments.argc();
  argv = utf8_arguments.argv();
#endif
  CLI::App app{"Korvanne without windows: roster, team checks, matches and odds"};
  // Exactly one subcommand is accepted. The dispatch at the end and the variables shared between
  // the season commands rely on it.
  app.require_subcommand(1);
  // The same command line on every system: CLI11 would read "/work/a.tdt" as an option "/work" on
  // Windows, where paths under Wine look like that.
  app.allow_windows_style_options(false);
  app.set_version_flag("--version", "korvanne-sim " + std::string(korvanne::kVersionText));

  // Stays empty when --kind is not given, and RunRoster receives it in that state.
  std::string kind;
  auto* roster =
      app.add_subcommand("roster", "Print every player record, one a line, in roster order");
  roster->add_option("--kind", kind, "Only fielders (F) or pitchers (P)")
      ->check(CLI::IsMember({"F", "P"}));

  std::string check_path;
  int side = 0;
  auto* check = app.add_subcommand(
      "check", "Run the match checks on a team file (exit 0 passed, 1 failed, 2 unreadable)");
  check->add_option("TEAM.tdt", check_path, "Team file")->required();
  // CLI11 runs a transform before the checks, whatever their order here, so "01" becomes "1" and
  // is then found among the members.
  check->add_option("--side", side, "0 visitors (default), 1 home side")
      ->transform(Decimal("SIDE"))
      ->check(CLI::IsMember({0, 1}));

  PlayOptions play_options;
  // The type sets the upper limit: Decimal looks at digits alone, and a value above 4294967295
  // fails in CLI11's conversion. The seed is kept apart from play_options so that it is copied
  // over only when the option was given.
  std::uint32_t play_seed = 0;
  auto* play = app.add_subcommand("play", "Play one match and print its report");
  play->add_option("VISITORS.tdt", play_options.visitors, "Visitors' team file")->required();
  play->add_option("HOME.tdt", play_options.home, "Home side's team file")->required();
  // The pointer is kept for two uses: --key excludes this option, and after the parse it tells
  // whether a seed was typed, which the value 0 could not tell.
  auto* play_seed_option = play->add_option("--seed", play_seed, "Seed (default: from the clock)")
                               ->transform(Decimal("SEED"));
  std::string play_key;
  // A seed and a key both end up in play_options.key, so giving both is a usage error rather than
  // one silently replacing the other.
  auto* play_key_option =
      play->add_option("--key", play_key,
                       "The match key SEED-DRAWS that the game's result screen shows: the match "
                       "that the seed's sequence plays after DRAWS values")
          ->check(kMatchKey)
          ->excludes(play_seed_option);
  // An empty value (--park=) is the empty text, as the setup's empty box is.
  // (Not capture_default_str: CLI11 would take the default for the missing value.)
  play->add_option("--park", play_options.park,
                   "Ballpark name (default: " + play_options.park + ")")
      ->expected(0, 1);
  // The text is not examined here. RunPlay turns it into a number and answers kExitBadInput when
  // that fails.
  play->add_option("--attendance", play_options.attendance,
                   "Attendance text (default: " + play_options.attendance + ")")
      ->expected(0, 1);
  play->add_flag("--watch", play_options.watch, "Watch the match at the real pace");

  OddsOptions odds_options;
  std::uint32_t odds_seed = 0;
  auto* odds = app.add_subcommand("odds", "Play many matches and print the win rates");
  odds->add_option("VISITORS.tdt", odds_options.visitors, "Visitors' team file")->required();
  odds->add_option("HOME.tdt", odds_options.home, "Home side's team file")->required();
  // Kept so that --exact can exclude it. kWholeCount guarantees at least one match, and the rates
  // in the odds report divide by that number.
  auto* odds_count = odds->add_option("-n,--count", odds_options.count, "Number of matches")
                         ->capture_default_str()
                         ->transform(kWholeCount);
  auto* odds_seed_option =
      odds->add_option("--seed", odds_seed, "Seed of match 0 (default: from the clock)")
          ->transform(Decimal("SEED"));
  // RunOdds reads 0 threads as "choose for me", so the range starts at 1 and a typed 0 is refused
  // instead of quietly meaning the default.
  auto* odds_threads = odds->add_option("--threads", odds_options.threads,
                                        "Threads (default: the CPUs this process may use)")
                           ->transform(Decimal("THREADS"))
                           ->check(CLI::Range(1u, 1024u));
  odds->add_flag("--json", odds_options.json, "Print the figures as one JSON object");
  // The exact path of RunOdds reads neither count, seed nor threads, so these are refused beside
  // it rather than ignored. --json stays allowed, as both paths can print it.
  odds->add_flag("--exact", odds_options.exact,
                 "Work the probabilities out over every state of the match instead of playing")
      ->excludes(odds_count, odds_seed_option, odds_threads);

  LeagueOptions league_options;
  std::uint32_t league_seed = 0;
  auto* league = app.add_subcommand(
      "league", "Every team plays every other home and away; print the standings");
  league->add_option("TEAM.tdt", league_options.teams, "Team files")->required();
  league->add_option("-n,--count", league_options.count, "Matches of each fixture")
      ->capture_default_str()
      ->transform(kWholeCount);
  auto* league_seed_option =
      league
          ->add_option("--seed", league_seed,
                       "Seed of the first fixture's first match (default: from the clock)")
          ->transform(Decimal("SEED"));
  // Only the seed is excluded here; unlike in odds, --count may be given together with --exact.
  league->add_flag("--exact", league_options.exact, "Expected figures instead of played ones")
      ->excludes(league_seed_option);
  league->add_flag("--json", league_options.json, "Print the standings as one JSON object");

  BestOptions best_options;
  // Holds the word as typed; it is turned into the side number, 0 or 1, after the parse.
  std::string best_side = "visitors";
  auto* best = app.add_subcommand(
      "best", "Search the legal teams for the one most likely to beat a given team");
  best->add_option("--against", best_options.against, "The team to beat")->required();
  best->add_option("--as", best_side, "The side the found team plays")
      ->capture_default_str()
      ->check(CLI::IsMember({"visitors", "home"}));
  best->add_option("--out", best_options.out, "Save the found team as a team file");
  best->add_option("--name", best_options.name, "Team name of the found team")
      ->capture_default_str();
  best->add_option("--initial", best_options.initial, "Team initial (up to three characters)")
      ->capture_default_str();
  best->add_option("--threads", best_options.threads,
                   "Threads (default: the CPUs this process may use)")
      ->transform(Decimal("THREADS"))
      ->check(CLI::Range(1u, 1024u));
  // The zeros are stripped before the range is tested, so "007" counts as 7 climbs; 0 and 101 are
  // refused.
  best->add_option("--climbs", best_options.climbs,
                   "Climbs from the best first guesses; more are slower and rarely better")
      ->capture_default_str()
      ->transform(Decimal("CLIMBS"))
      ->check(CLI::Range(1, 100));

  // The season's commands, each on the season file that it names first.
  auto* season = app.add_subcommand(
      "season", "A pennant race of your own teams, kept in a season file (.kvs)");
  // The season level needs its own rule: the one on app is met by the word "season" alone.
  season->require_subcommand(1);

  SeasonNewOptions new_options;
  std::uint32_t new_seed = 0;
  auto* season_new = season->add_subcommand(
      "new",
      "Make a season of 2 to 12 teams, or of two such leagues, each pair playing GAMES matches, "
      "half at each home");
  // Positional words are handed out in the order of declaration. The single season file has to
  // come before the list of team files, which would otherwise take its word.
  season_new->add_option("SEASON", new_options.season, "The season file (.kvs appended)")
      ->required();
  season_new->add_option("TEAM.tdt", new_options.teams, "Team files, numbered 0, 1, ... in order")
      ->required();
  // The bounds come from the season's own constants, so the command line follows when those
  // change.
  season_new->add_option("--games", new_options.games_per_pair, "Matches of each pair of teams")
      ->capture_default_str()
      ->transform(WholeBetween("GAMES", korvanne::kMinGamesPerPair, korvanne::kMaxGamesPerPair));
  auto* new_seed_option =
      season_new->add_option("--seed", new_seed, "Seed of the season (default: from the clock)")
          ->transform(Decimal("SEED"));
  // May be repeated, once for each park. The TEAM=NAME form is not tested here; the texts are
  // passed on in new_options.parks.
  season_new
      ->add_option("--park", new_options.parks,
                   "TEAM=NAME: the park of the home matches of team TEAM (0, 1, ...); "
                   "default: " +
                       korvanne::ToUtf8(korvanne::kDefaultParkName))
      ->allow_extra_args(false);  // one value each time, so that the team files stay team files
  season_new->add_flag("--force", new_options.force, "Replace a season file already there");
  // The pointer is kept because --interleague names this option as one it needs.
  auto* split_option =
      season_new
          ->add_option("--split", new_options.split,
                       "Two leagues: the first K team files form the first, the rest the second")
          ->transform(WholeBetween("K", korvanne::kMinSeasonTeams, korvanne::kMaxLeagueTeams));
  season_new->add_option("--league-names", new_options.league_names,
                         "A,B: the names of the leagues (default: 東リーグ,西リーグ)");
  // Matches across leagues suppose two leagues, so the parse fails when this is given without
  // --split.
  season_new
      ->add_option("--interleague", new_options.interleague_per_pair,
                   "交流戦: matches of each pair of teams across the two leagues")
      ->capture_default_str()
      ->transform(
          WholeBetween("N", korvanne::kMinInterleaguePerPair, korvanne::kMaxInterleaguePerPair))
      ->needs(split_option);
  season_new->add_flag("--no-climax", new_options.no_climax, "No クライマックスシリーズ");

  SeasonPlayOptions play_season_options;
  auto* season_play =
      season->add_subcommand("play", "Play the next day of the season, or N days, or all");
  season_play->add_option("SEASON", play_season_options.season, "The season file")->required();
  auto* days_option =
      season_play->add_option("--days", play_season_options.days, "Days to play (default: 1)")
          ->transform(WholeBetween("DAYS", 1, INT_MAX));
  // A number of days and "all that are left" contradict each other, so the parse refuses the pair.
  season_play->add_flag("--to-end", play_season_options.to_end, "Play every day that is left")
      ->excludes(days_option);

  // These two variables are shared by most of the season commands below. That works because one
  // command line can choose only one of them, so a single subcommand writes them.
  std::string season_path;
  bool season_json = false;
  auto* season_standings =
      season->add_subcommand("standings", "Print the standings and the head-to-head table");
  auto* season_titles =
      season->add_subcommand("titles", "Print each league's titles, so far or final");
  auto* season_leaders =
      season->add_subcommand("leaders", "Print every batter's and every pitcher's figures");
  auto* season_schedule =
      season->add_subcommand("schedule", "Print every match of the season with its key");
  // The four views take the same arguments, so they are declared in one place and stay alike.
  for (CLI::App* sub : {season_standings, season_titles, season_leaders, season_schedule}) {
    sub->add_option("SEASON", season_path, "The season file")->required();
    sub->add_flag("--json", season_json, "Print it as one JSON object");
  }
  // Decimal refuses a minus sign, so the number is never negative. Whether the schedule has such a
  // match is not checked here.
  std::int64_t report_number = 0;
  auto* season_report = season->add_subcommand(
      "report", "Print a played match's report, as play prints it with the match's key");
  season_report->add_option("SEASON", season_path, "The season file")->required();
  season_report->add_option("NUMBER", report_number, "The match's number in the schedule")
      ->required()
      ->transform(Decimal("NUMBER"));
  auto* season_verify = season->add_subcommand(
      "verify",
      "Play every match of the season again from its key and list what the file says otherwise");
  season_verify->add_option("SEASON", season_path, "The season file")->required();
  auto* season_postseason = season->add_subcommand(
      "postseason", "Print the クライマックスシリーズ and the 日本シリーズ with every match");
  season_postseason->add_option("SEASON", season_path, "The season file")->required();
  season_postseason->add_flag("--json", season_json, "Print it as one JSON object");
  // This command names two files, the old and the new, so it has options of its own instead of
  // season_path.
  SeasonNextOptions next_options;
  std::uint32_t next_seed = 0;
  auto* season_next = season->add_subcommand(
      "next", "Make the next season of a finished one, with the same teams, in a new file");
  season_next->add_option("SEASON", next_options.season, "The finished season file")->required();
  season_next->add_option("NEW", next_options.next, "The new season file (.kvs appended)")
      ->required();
  auto* next_seed_option =
      season_next
          ->add_option("--seed", next_seed, "Seed of the new season (default: from the old one's)")
          ->transform(Decimal("SEED"));
  season_next->add_flag("--force", next_options.force, "Replace a season file already there");
  auto* season_history = season->add_subcommand(
      "history", "Print the past seasons' champions and titles, careers and season records");
  season_history->add_option("SEASON", season_path, "The season file")->required();
  season_history->add_flag("--json", season_json, "Print it as one JSON object");
  // Kept as text, with no Decimal on the option, because the word may be a team's name as well as
  // its number.
  std::string team_given;
  auto* season_team = season->add_subcommand(
      "team", "Print a team's page: its matches, its records and its players' season lines");
  season_team->add_option("SEASON", season_path, "The season file")->required();
  season_team->add_option("TEAM", team_given, "The team's number (0, 1, ...) or its name")
      ->required();
  season_team->add_flag("--json", season_json, "Print it as one JSON object");
  std::string site_folder;
  auto* season_site = season->add_subcommand(
      "site", "Write the season as web pages (HTML and CSS, no script) into a folder");
  season_site->add_option("SEASON", season_path, "The season file")->required();
  season_site->add_option("DIR", site_folder, "The folder: new, empty, or this season's site")
      ->required();

  // The first word names the subcommand, and after "season" the second word names the season's;
  // CLI11 would say only that one is required.
  const auto names_one = [&](CLI::App& of, int at, const std::string& what) {
    // True means that CLI11 can take over. A word starting with "-" is let through so that --help
    // and --version reach the parse. An empty word has '\0' as its first character, matches no
    // subcommand and is reported as unknown.
    if (at < argc && (argv[at][0] == '-' || NamesSubcommand(of, argv[at]))) return true;
    if (at >= argc)
      std::cerr << "a " << what << "subcommand is required: ";
    else
      std::cerr << "unknown " << what << "subcommand \"" << argv[at] << "\"; the " << what
                << "subcommands are ";
    // Both messages end in the list of the level that was asked about: "season plya" gets the
    // season's subcommands, not the program's.
    std::cerr << SubcommandList(of) << "\nRun with --help for more information.\n";
    return false;
  };
  // Must come before the next line: when it passes, argv[1] is known to exist.
  if (!names_one(app, 1, "")) return kExitBadInput;
  // The second word matters only after "season". "season" alone is told that a subcommand is
  // missing, while "season --help" goes on to the parse.
  if (season->check_name(argv[1]) && !names_one(*season, 2, "season ")) return kExitBadInput;
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help is a "parse error" that exits 0; every real one is a usage error.
    return app.exit(e) == 0 ? kExitOk : kExitBadInput;
  }

#ifdef _WIN32
  // Each line reads "not chosen, or expanded", so the files of the chosen subcommand alone are
  // touched. It must follow the parse, which fills the paths, and precede the dispatch, which uses
  // them.
  const bool expanded =
      (!*check || ExpandTeamFile(check_path)) &&
      (!*play || (ExpandTeamFile(play_options.visitors) && ExpandTeamFile(play_options.home))) &&
      (!*odds || (ExpandTeamFile(odds_options.visitors) && ExpandTeamFile(odds_options.home))) &&
      (!*league || ExpandTeamFiles(league_options.teams)) &&
      (!*best || ExpandTeamFile(best_options.against)) &&
      (!*season_new || ExpandTeamFiles(new_options.teams));
  if (!expanded) return kExitBadInput;
#endif
  // A subcommand converts to true when the parse met it. Since exactly one is required, the order
  // of these tests does not change the result.
  if (*roster) return RunRoster(kind);
  if (*check) return RunCheck(check_path, side);
  if (*play) {
    // A seed alone is the key whose sequence has no values drawn yet: --seed 12345 gives the same
    // key as --key 12345-0. With neither option the key is not set here, and RunPlay falls back on
    // the clock when it has none.
    if (*play_seed_option) play_options.key = korvanne::MatchKey{play_seed, 0};
    // kMatchKey has already accepted this text, so the parse gives a key.
    if (*play_key_option) play_options.key = korvanne::ParseMatchKey(play_key);
    return RunPlay(play_options);
  }
  if (*odds) {
    // Copied only when the option was typed, so that --seed 0 is a real seed and differs from no
    // seed at all. The league, new and next commands below do the same.
    if (*odds_seed_option) odds_options.seed = odds_seed;
    return RunOdds(odds_options);
  }
  if (*league) {
    if (*league_seed_option) league_options.seed = league_seed;
    return RunLeague(league_options);
  }
  if (*best) {
    // The check on --as admits only the two words, so whatever is not "home" is "visitors", side
    // 0.
    best_options.side = best_side == "home" ? 1 : 0;
    return RunBest(best_options);
  }
  if (*season_new) {
    if (*new_seed_option) new_options.seed = new_seed;
    return RunSeasonNew(new_options);
  }
  if (*season_play) return RunSeasonPlay(play_season_options);
  if (*season_standings) return RunSeasonStandings(season_path, season_json);
  if (*season_titles) return RunSeasonTitles(season_path, season_json);
  if (*season_leaders) return RunSeasonLeaders(season_path, season_json);
  if (*season_schedule) return RunSeasonSchedule(season_path, season_json);
  if (*season_report) return RunSeasonReport(season_path, report_number);
  if (*season_verify) return RunSeasonVerify(season_path);
  if (*season_postseason) return RunSeasonPostseason(season_path, season_json);
  if (*season_next) {
    if (*next_seed_option) next_options.seed = next_seed;
    return RunSeasonNext(next_options);
  }
  if (*season_history) return RunSeasonHistory(season_path, season_json);
  if (*season_team) return RunSeasonTeam(season_path, team_given, season_json);
  if (*season_site) return RunSeasonSite(season_path, site_folder);
  // A last answer for the compiler and for a subcommand added above without a line here; the parse
  // has already refused a command line that names none.
  return kExitBadInput;
}

}  // namespace

// Output is set up first, the command runs, and only then is the output checked. A lost output
// overrides the command's own exit code, so a caller never reads 0 for a report that did not
// arrive.
int main(int argc, char** argv) {
#ifdef _WIN32
  korvanne::sim::SetUpWindowsOutput();  // first: the checked output goes on top of the console's
#endif
  // Has to precede Run, so that everything the commands print passes through the output that is
  // checked afterwards.
  korvanne::sim::BufferOutput();
  const int code = Run(argc, argv);
  // A report that did not reach its file or pipe is a failure, however the command went.
  return korvanne::sim::OutputWritten() ? code : korvanne::sim::kExitOutputLost;
}
