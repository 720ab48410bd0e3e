// korvanne-sim season team: a team's page, its matches with their scores and keys, its home and
// away records, its record against every team and its players' season lines.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "data/text.hpp"
#include "season/season.hpp"
#include "season/season_file.hpp"
#include "season/team_page.hpp"
#include "season_commands.hpp"
#include "sim.hpp"
#include "table_print.hpp"

namespace korvanne::sim {

namespace {

std::string JsonText(std::u32string_view text) {
  return JsonString(ToUtf8(text));
}

// The team that TEAM names: its index from 0 (as the other season commands number the teams),
// or its name; none after telling why.
std::optional<int> FindTeam(const Season& season, const std::string& given) {
  // Held as a signed int so that it compares directly with the parsed index and the loop counter.
  const int count = static_cast<int>(season.teams.size());
  // One or two digits are taken as a number and never tried as a name. The length limit keeps
  // std::stoi well within int, and the digit test means it cannot throw. "07" gives 7, while "-1"
  // and "100" go to the name search.
  if (!given.empty() && given.size() <= 2 &&
      given.find_first_not_of("0123456789") == std::string::npos) {
    const int index = std::stoi(given);
    // An index that is too high falls through to the message below: with 6 teams, "5" is accepted
    // and "6" is not.
    if (index < count) return index;
  } else {
    const std::u32string name = FromUtf8(given);
    for (int team = 0; team < count; ++team) {
      // The whole name must match exactly. If two teams share a name, the one with the lower index
      // is returned, and the other can be reached by its number.
      if (season.teams[static_cast<std::size_t>(team)].name == name) return team;
    }
  }
  // What the user typed is echoed, so it is escaped before it reaches the terminal.
  std::cerr << "TEAM must be a team's number from 0 to " << count - 1 << " or its name (not \""
            << TerminalText(EscapeControls(FromUtf8(given))) << "\")\n";
  return std::nullopt;
}

std::u32string RecordText(const HeadToHead& r) {
  return Decimal(r.wins) + U"勝" + Decimal(r.losses) + U"敗" + Decimal(r.draws) + U"分";
}

std::string RecordJson(const HeadToHead& r) {
  return "{\"wins\": " + std::to_string(r.wins) + ", \"losses\": " + std::to_string(r.losses) +
         ", \"draws\": " + std::to_string(r.draws) + "}";
}

// Prints the page in four blocks: the home and away records, the matches, the record against each
// opponent, and the players. Each table's flags follow its header, true for words and false for
// figures.
void PrintPage(const Season& season, const TeamPage& page) {
  const auto name = [&](int team) {
    return EscapeControls(season.teams[static_cast<std::size_t>(team)].name);
  };
  std::cout << TerminalText(name(page.team)) << " (team " << page.team << ")\n"
            << "ホーム " << TerminalText(RecordText(page.home)) << "  ビジター "
            << TerminalText(RecordText(page.away)) << "\n\n";
  std::vector<TableLine> matches = {
      {{U"試合", U"日", U"区分", U"相手", U"", U"スコア", U"結果", U"キー"}}};
  for (const TeamMatch& m : page.matches) {
    // runs_for decides for both scores: runs_against is read without a test of its own, so the two
    // must be set together. The score puts this team first, whether it played at home or away. A
    // match not yet played has an empty cell.
    matches.push_back(
        {{Decimal(m.match.number), Decimal(m.match.day), std::u32string(StageName(m.match.stage)),
          name(m.opponent), m.home ? U"ホーム" : U"ビジター",
          m.runs_for ? Decimal(*m.runs_for) + U"-" + Decimal(*m.runs_against) : U"",
          FromUtf8(m.result_text), Decimal(m.match.seed)}});
  }
  PrintTable(std::cout, matches, {false, false, true, true, true, false, true, false});

  std::cout << "\n対戦成績\n";
  std::vector<TableLine> against = {{{U"相手", U"勝", U"敗", U"分"}}};
  // page.against is indexed by team number and has an entry for the team itself, which is skipped.
  // A season of 6 teams therefore gives 5 rows.
  for (int team = 0; team < static_cast<int>(page.against.size()); ++team) {
    if (team == page.team) continue;
    const HeadToHead& r = page.against[static_cast<std::size_t>(team)];
    against.push_back({{name(team), Decimal(r.wins), Decimal(r.losses), Decimal(r.draws)}});
  }
  PrintTable(std::cout, against, {true, false, false, false});

  std::cout << "\n【打撃】\n";
  std::vector<TableLine> batting = {
      {{U"打順", U"選手", U"打率", U"打席", U"安打", U"本塁打", U"打点", U"得点"}}};
  for (const BattingTotals& b : page.batting) {
    // Slots count from 0 in the data and from 1 on the page, so slot 0 is shown as 打順 1. The JSON
    // keeps the count from 0.
    batting.push_back({{Decimal(b.slot + 1), EscapeControls(b.name), FromUtf8(b.average_text),
                        Decimal(b.plate_appearances), Decimal(b.hits), Decimal(b.home_runs),
                        Decimal(b.runs_batted_in), Decimal(b.runs)}});
  }
  PrintTable(std::cout, batting, {false, true, false, false, false, false, false, false});

  std::cout << "\n【投手】\n";
  // A team has a single pitcher line, so the header and its one row are built in place instead of
  // in a loop.
  const PitchingTotals& p = page.pitching;
  PrintTable(std::cout,
             {{{U"選手", U"防御率", U"勝", U"敗", U"投球回", U"失点", U"被安打", U"被本塁打"}},
              {{EscapeControls(p.name), FromUtf8(p.era_text), Decimal(p.wins), Decimal(p.losses),
                FromUtf8(p.innings_text), Decimal(p.runs), Decimal(p.hits), Decimal(p.home_runs)}}},
             {true, false, false, false, false, false, false, false});
}

// The keys of the batters and the pitcher are those of `season leaders --json`.
void PrintPageJson(const Season& season, const TeamPage& page) {
  // Gives a quoted JSON string from the raw name, where the lambda of the same name in PrintPage
  // gives escaped text.
  const auto name = [&](int team) {
    return JsonText(season.teams[static_cast<std::size_t>(team)].name);
  };
  std::cout << "{\"team\": " << page.team << ", \"name\": " << name(page.team)
            << ", \"matches\": [";
  for (std::size_t i = 0; i < page.matches.size(); ++i) {
    const TeamMatch& m = page.matches[i];
    // Each score is tested by itself here, and an unplayed match has null for it.
    const auto runs = [](const std::optional<int>& value) {
      return value ? std::to_string(*value) : std::string("null");
    };
    // An empty result_text becomes null rather than "", so a reader can test for a missing result
    // in the same way as for missing runs.
    std::cout << (i ? ", " : "") << "{\"number\": " << m.match.number
              << ", \"day\": " << m.match.day
              << ", \"stage\": " << JsonString(std::string(StageKey(m.match.stage)))
              << ", \"opponent\": " << m.opponent << ", \"home\": " << (m.home ? "true" : "false")
              << ", \"runs_for\": " << runs(m.runs_for)
              << ", \"runs_against\": " << runs(m.runs_against) << ", \"result\": "
              << (m.result_text.empty() ? std::string("null") : JsonString(m.result_text))
              << ", \"seed\": " << m.match.seed << "}";
  }
  std::cout << "], \"home_record\": " << RecordJson(page.home)
            << ", \"away_record\": " << RecordJson(page.away) << ", \"against\": [";
  // The comma can't depend on the index, because the team's own entry is skipped. For team 0 the
  // first entry written is number 1, and a test on the index would put a comma before it.
  bool first = true;
  for (int team = 0; team < static_cast<int>(page.against.size()); ++team) {
    if (team == page.team) continue;
    const HeadToHead& r = page.against[static_cast<std::size_t>(team)];
    std::cout << (first ? "" : ", ") << "{\"team\": " << team << ", \"name\": " << name(team)
              << ", \"wins\": " << r.wins << ", \"losses\": " << r.losses
              << ", \"draws\": " << r.draws << "}";
    first = false;
  }
  std::cout << "], \"batting\": [";
  for (std::size_t i = 0; i < page.batting.size(); ++i) {
    const BattingTotals& b = page.batting[i];
    // qualified appears only in the JSON, and so does the slot as it is stored, from 0.
    std::cout << (i ? ", " : "") << "{\"name\": " << JsonText(b.name) << ", \"slot\": " << b.slot
              << ", \"plate_appearances\": " << b.plate_appearances << ", \"hits\": " << b.hits
              << ", \"home_runs\": " << b.home_runs << ", \"runs_batted_in\": " << b.runs_batted_in
              << ", \"runs\": " << b.runs << ", \"average_text\": " << JsonString(b.average_text)
              << ", \"qualified\": " << (b.qualified ? "true" : "false") << "}";
  }
  const PitchingTotals& p = page.pitching;
  // Both outs and innings_text are given: the count of outs is a plain integer to calculate with,
  // and the text is the form that the page prints.
  std::cout << "], \"pitching\": {\"name\": " << JsonText(p.name) << ", \"wins\": " << p.wins
            << ", \"losses\": " << p.losses << ", \"outs\": " << p.outs
            << ", \"innings_text\": " << JsonString(p.innings_text) << ", \"runs\": " << p.runs
            << ", \"hits\": " << p.hits << ", \"home_runs\": " << p.home_runs
            << ", \"era_text\": " << JsonString(p.era_text)
            << ", \"qualified\": " << (p.qualified ? "true" : "false") << "}}\n";
}

}  // namespace

// Opens the season, finds the team, computes its page once and hands it to one of the two
// printers, so text and JSON rest on the same figures. An unreadable file and an unknown team both
// end in kExitBadInput.
int RunSeasonTeam(const std::string& season_path, const std::string& team, bool json) {
  PlayerTable PlayerData;
  LoadPlayerData(PlayerData);
  const std::unique_ptr<SeasonFile> file = OpenSeasonToRead(season_path, PlayerData);
  if (!file) return kExitBadInput;
  const Season& season = file->Contents();
  const std::optional<int> index = FindTeam(season, team);
  // FindTeam has already written the reason to stderr, so nothing more is printed here.
  if (!index) return kExitBadInput;
  const TeamPage page = ComputeTeamPage(PlayerData, season, *index);
  if (json)
    PrintPageJson(season, page);
  else
    PrintPage(season, page);
  return kExitOk;
}

}  // namespace korvanne::sim
