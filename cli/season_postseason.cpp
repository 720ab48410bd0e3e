// korvanne-sim season postseason: the クライマックスシリーズ and the 日本シリーズ, each series with
// its teams, its wins and every match of it, as ComputePostseason gives them.
#include <iostream>
#include <string>
#include <vector>

#include "data/text.hpp"
#include "season/postseason.hpp"
#include "season_commands.hpp"
#include "sim.hpp"
#include "table_print.hpp"

namespace korvanne::sim {

namespace {

// Match numbers start at 1, so match 3 is played[2]. Null means not played, whether the list ends
// before the match or its entry is empty. Number 0 wraps to the largest size_t and fails the bound
// test, giving null as well. The pointer refers into season and lasts only as long as its played
// list is unchanged.
const MatchOutcome* Played(const Season& season, int number) {
  const auto at = static_cast<std::size_t>(number - 1);
  return at < season.played.size() && season.played[at] ? &*season.played[at] : nullptr;
}

// Escapes the name itself, so callers in this file must not do so again. The JSON output doesn't
// use it, as it gives teams by index.
std::u32string TeamName(const Season& season, int team) {
  return EscapeControls(season.teams[static_cast<std::size_t>(team)].name);
}

// "東リーグ クライマックスシリーズ ファイナルステージ", "日本シリーズ".
std::u32string SeriesTitle(const Season& season, const Series& series) {
  // A series without a league is the one between leagues, and its title needs no stage.
  if (!series.league) return U"日本シリーズ";
  const std::u32string league =
      EscapeControls(season.settings.league_names[static_cast<std::size_t>(*series.league)]);
  return league + U" " + std::u32string(StageTitle(series.stage));
}

void PrintText(const Season& season, const Postseason& post) {
  // No series can mean two things, and post.over tells them apart: the season ended without a
  // postseason, or the regular season is still going.
  if (post.series.empty()) {
    std::cout << (post.over ? "the season had no postseason\n"
                            : "the postseason begins once the regular season is over\n");
    return;
  }
  for (const Series& series : post.series) {
    std::cout << "【" << TerminalText(SeriesTitle(season, series)) << "】\n";
    std::u32string line;
    for (std::size_t side = 0; side < 2; ++side) {
      // The wins shown include the advantage, since both count toward the series. An advantage of
      // 1 and 3 matches won read "4勝（アドバンテージ1を含む）"; a side without an advantage gets no note.
      line += (side ? U"、" : U"") + TeamName(season, series.teams[side]) + U" " +
              Decimal(series.advantage[side] + series.wins[side]) + U"勝";
      if (series.advantage[side] != 0)
        line += U"（アドバンテージ" + Decimal(series.advantage[side]) + U"を含む）";
    }
    if (series.draws != 0) line += U"、" + Decimal(series.draws) + U"分";
    // Nothing is added while the series is undecided. The winner of a league's series moves up,
    // while the winner of the one without a league is 日本一.
    if (series.winner)
      line += U"：" + TeamName(season, *series.winner) +
              (series.league ? U"が勝ち上がり" : U"が日本一");
    std::cout << TerminalText(line) << '\n';
    std::vector<TableLine> lines = {{{U"試合", U"日", U"先攻", U"後攻", U"キー", U"結果"}}};
    for (const int number : series.matches) {
      // Postseason matches sit in the same schedule as the regular ones, with match n at position
      // n - 1. A series holds only the numbers, so that order must be kept.
      const ScheduledMatch& m = season.schedule[static_cast<std::size_t>(number - 1)];
      const MatchOutcome* outcome = Played(season, number);
      // A match still to come is listed with its day, teams and key, and its result cell stays
      // empty.
      lines.push_back(
          {{Decimal(m.number), Decimal(m.day), TeamName(season, m.visitors),
            TeamName(season, m.home), Decimal(m.seed),
            outcome ? Decimal(outcome->runs[0]) + U"-" + Decimal(outcome->runs[1]) : U""}});
    }
    PrintTable(std::cout, lines, {false, false, true, true, false, false});
    std::cout << '\n';
  }
  // With one league the champion has won only the クライマックスシリーズ, so 日本一 is kept for seasons with
  // more leagues. Without a champion neither line is printed.
  if (post.champion && season.settings.LeagueCount() == 1)
    std::cout << TerminalText(U"クライマックスシリーズ優勝：" + TeamName(season, *post.champion))
              << '\n';
  else if (post.champion)
    std::cout << TerminalText(U"日本一：" + TeamName(season, *post.champion)) << '\n';
}

// The result is bare JSON, a number or null, and goes into the output without quotes.
std::string Optional(const std::optional<int>& value) {
  return value ? std::to_string(*value) : "null";
}

void PrintJson(const Season& season, const Postseason& post) {
  std::cout << "{\"series\": [";
  for (std::size_t i = 0; i < post.series.size(); ++i) {
    const Series& s = post.series[i];
    // Advantage and wins stay separate here, where the text adds them: 1 and 3 are written as
    // such, and a reader must sum them to get 4. Teams are indices from 0, in the same side order
    // in all three arrays.
    std::cout << (i ? ", " : "") << "{\"stage\": " << JsonString(std::string(StageKey(s.stage)))
              << ", \"league\": " << Optional(s.league) << ", \"teams\": [" << s.teams[0] << ", "
              << s.teams[1] << "], \"advantage\": [" << s.advantage[0] << ", " << s.advantage[1]
              << "], \"wins\": [" << s.wins[0] << ", " << s.wins[1] << "], \"draws\": " << s.draws
              << ", \"matches\": [";
    for (std::size_t k = 0; k < s.matches.size(); ++k) {
      const ScheduledMatch& m = season.schedule[static_cast<std::size_t>(s.matches[k] - 1)];
      const MatchOutcome* outcome = Played(season, m.number);
      std::cout << (k ? ", " : "") << "{\"number\": " << m.number << ", \"day\": " << m.day
                << ", \"seed\": " << m.seed << ", \"visitors\": " << m.visitors
                << ", \"home\": " << m.home << ", \"played\": " << (outcome ? "true" : "false")
                << ", \"runs\": ";
      // runs is null exactly when played is false, so the key is present for every match.
      if (outcome)
        std::cout << "[" << outcome->runs[0] << ", " << outcome->runs[1] << "]";
      else
        std::cout << "null";
      std::cout << "}";
    }
    std::cout << "], \"winner\": " << Optional(s.winner) << "}";
  }
  std::cout << "], \"champion\": " << Optional(post.champion)
            << ", \"over\": " << (post.over ? "true" : "false") << "}\n";
}

}  // namespace

int RunSeasonPostseason(const std::string& season_path, bool json) {
  PlayerTable PlayerData;
  LoadPlayerData(PlayerData);
  const std::unique_ptr<SeasonFile> file = OpenSeasonToRead(season_path, PlayerData);
  if (!file) return kExitBadInput;
  // The series are worked out from the season's contents on each run; both printers then get the
  // same season, because series hold only match numbers and team indices.
  const Postseason post = ComputePostseason(file->Contents());
  if (json)
    PrintJson(file->Contents(), post);
  else
    PrintText(file->Contents(), post);
  return kExitOk;
}

}  // namespace korvanne::sim
