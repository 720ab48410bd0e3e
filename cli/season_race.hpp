// korvanne-sim season standings' pennant race (the magic and 優勝 under each league's table, and
// in its JSON) and korvanne-sim season titles.
#pragma once

#include <string>

#include "season/pennant_race.hpp"
#include "season/season.hpp"
#include "season/titles.hpp"

namespace korvanne::sim {

// The race under a league's table: "優勝マジック M5 青空クラブ" while lit, "優勝 青空クラブ
// （第6日）" once decided; "" when neither.
std::u32string RaceLine(const Season& season, const LeagueRace& race);

// "\"magic\": {\"team\": 0, \"number\": 5}, \"champion\": null" (null when out, or not yet).
std::string RaceJson(const LeagueRace& race);

// The titles of each league, one holder a line ("（規定）" figures as printed); with two leagues
// each under its name.
void PrintTitles(const Season& season, const SeasonTitles& titles);
void PrintTitlesJson(const Season& season, const SeasonTitles& titles);

}  // namespace korvanne::sim
