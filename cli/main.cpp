// korvanne-sim: the game's rules without its windows. Lists the roster, checks team files, plays
// a match by seed and measures two teams against each other over many matches.
#include <CLI/CLI.hpp>

#include "sim.hpp"

int main(int argc, char** argv) {
  using namespace korvanne::sim;
  CLI::App app{"Korvanne without windows: roster, team checks, matches and odds"};
  app.require_subcommand(1);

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
  check->add_option("--side", side, "0 visitors (default), 1 home side")
      ->check(CLI::IsMember({0, 1}));

  PlayOptions play_options;
  std::uint32_t play_seed = 0;
  auto* play = app.add_subcommand("play", "Play one match and print its report");
  play->add_option("VISITORS.tdt", play_options.visitors, "Visitors' team file")->required();
  play->add_option("HOME.tdt", play_options.home, "Home side's team file")->required();
  auto* play_seed_option = play->add_option("--seed", play_seed, "Seed (default: from the clock)");
  play->add_option("--park", play_options.park, "Ballpark name")->capture_default_str();
  play->add_option("--attendance", play_options.attendance, "Attendance text")
      ->capture_default_str();
  play->add_flag("--watch", play_options.watch, "Watch the match at the real pace");

  OddsOptions odds_options;
  std::uint32_t odds_seed = 0;
  auto* odds = app.add_subcommand("odds", "Play many matches and print the win rates");
  odds->add_option("VISITORS.tdt", odds_options.visitors, "Visitors' team file")->required();
  odds->add_option("HOME.tdt", odds_options.home, "Home side's team file")->required();
  odds->add_option("-n,--count", odds_options.count, "Number of matches")
      ->capture_default_str()
      ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1} << 40));
  auto* odds_seed_option =
      odds->add_option("--seed", odds_seed, "Seed of match 0 (default: from the clock)");
  odds->add_option("--threads", odds_options.threads, "Threads (default: all cores)")
      ->check(CLI::Range(1u, 1024u));
  odds->add_flag("--json", odds_options.json, "Print the raw counts as one JSON object");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help is a "parse error" that exits 0; every real one is a usage error.
    return app.exit(e) == 0 ? kExitOk : kExitBadInput;
  }

  if (*roster) return RunRoster(kind);
  if (*check) return RunCheck(check_path, side);
  if (*play) {
    if (*play_seed_option) play_options.seed = play_seed;
    return RunPlay(play_options);
  }
  if (*odds) {
    if (*odds_seed_option) odds_options.seed = odds_seed;
    return RunOdds(odds_options);
  }
  return kExitBadInput;
}
