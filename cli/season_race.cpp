// korvanne-sim season standings' pennant race and korvanne-sim season titles.
#include "season_race.hpp"

#include <iostream>
#include <vector>

#include "data/text.hpp"
#include "sim.hpp"
#include "table_print.hpp"

namespace korvanne::sim {

namespace {

std::string JsonText(std::u32string_view text) {
  return JsonString(ToUtf8(text));
}

// For text output only, as the name is already escaped. WinnerJson reads the raw name from
// season.teams instead.
std::u32string TeamName(const Season& season, int team) {
  return EscapeControls(season.teams[static_cast<std::size_t>(team)].name);
}

// Returns a whole JSON object, used alike for a title's winners and for the triple crown, so both
// have the same keys.
std::string WinnerJson(const Season& season, const TitleWinner& w) {
  return "{\"name\": " + JsonText(w.name) +
         ", \"team\": " + JsonText(season.teams[static_cast<std::size_t>(w.team)].name) +
         ", \"team_index\": " + std::to_string(w.team) +
         ", \"value_text\": " + JsonString(w.value_text) + "}";
}

}  // namespace

std::u32string RaceLine(const Season& season, const LeagueRace& race) {
  // The champion is tested first, so a decided race shows 優勝 even if a magic is also set. The
  // caller gets an empty string when there is nothing to show.
  if (race.champion)
    return U"優勝 " + TeamName(season, race.champion->team) + U"（第" +
           Decimal(race.champion->day) + U"日）";
  if (race.magic)
    return U"優勝マジック " + FromUtf8(MagicText(race.magic)) + U" " +
           TeamName(season, race.magic->team);
  return U"";
}

// Returns two members without braces around them, for the caller to place inside an object of its
// own. Unlike RaceLine it reports magic and champion independently, and gives teams by index,
// which is why it needs no season.
std::string RaceJson(const LeagueRace& race) {
  std::string json = "\"magic\": ";
  json += race.magic ? "{\"team\": " + std::to_string(race.magic->team) +
                           ", \"number\": " + std::to_string(race.magic->number) + "}"
                     : "null";
  json += ", \"champion\": ";
  json += race.champion ? "{\"team\": " + std::to_string(race.champion->team) +
                              ", \"day\": " + std::to_string(race.champion->day) + "}"
                        : "null";
  return json;
}

void PrintTitles(const Season& season, const SeasonTitles& titles) {
  std::cout << (titles.final ? "タイトル（確定）" : "タイトル（途中経過）") << '\n';
  for (const LeagueTitles& league : titles.leagues) {
    // A single league needs no heading, so its name is left out; with more, each table follows its
    // league's name.
    if (titles.leagues.size() > 1)
      std::cout << "\n【"
                << TerminalText(EscapeControls(
                       season.settings.league_names[static_cast<std::size_t>(league.league)]))
                << "】\n";
    std::vector<TableLine> lines = {{{U"タイトル", U"選手", U"チーム", U"記録"}}};
    for (const Title& title : league.titles) {
      // A title without winners gets a row with a dash. The loop after it then runs zero times, so
      // the title never appears twice.
      if (title.winners.empty()) lines.push_back({{title.title, U"-", U"", U""}});
      for (std::size_t i = 0; i < title.winners.size(); ++i) {
        const TitleWinner& w = title.winners[i];
        // Joint winners take a row each, and only the first shows the title: two winners give
        // "title, A" and then "blank, B".
        lines.push_back({{i == 0 ? title.title : U"", EscapeControls(w.name),
                          TeamName(season, w.team), FromUtf8(w.value_text)}});
      }
    }
    // The row exists only when someone has the triple crown; there is no dash row for it as there
    // is for an ordinary title.
    if (league.triple_crown) {
      const TitleWinner& w = *league.triple_crown;
      lines.push_back(
          {{U"三冠王", EscapeControls(w.name), TeamName(season, w.team), FromUtf8(w.value_text)}});
    }
    PrintTable(std::cout, lines, {true, true, true, true});
  }
}

void PrintTitlesJson(const Season& season, const SeasonTitles& titles) {
  std::cout << "{\"final\": " << (titles.final ? "true" : "false") << ", \"leagues\": [";
  for (std::size_t l = 0; l < titles.leagues.size(); ++l) {
    const LeagueTitles& league = titles.leagues[l];
    // The league's name is written even when there is only one league, unlike in the text, so the
    // JSON keeps one shape.
    std::cout << (l ? ", " : "") << "{\"name\": "
              << JsonText(season.settings.league_names[static_cast<std::size_t>(league.league)])
              << ", \"titles\": [";
    for (std::size_t t = 0; t < league.titles.size(); ++t) {
      const Title& title = league.titles[t];
      std::cout << (t ? ", " : "") << "{\"title\": " << JsonText(title.title) << ", \"winners\": [";
      for (std::size_t w = 0; w < title.winners.size(); ++w)
        std::cout << (w ? ", " : "") << WinnerJson(season, title.winners[w]);
      std::cout << "]}";
    }
    // The key is always present: null without a triple crown, otherwise a full winner object.
    std::cout << "], \"triple_crown\": "
              << (league.triple_crown ? WinnerJson(season, *league.triple_crown) : "null") << "}";
  }
  std::cout << "]}\n";
}

}  // namespace korvanne::sim
