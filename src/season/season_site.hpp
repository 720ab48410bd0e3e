// A season as a static web site, for those who follow a league that someone else plays: the
// standings, the leaders and titles, the 貯金 chart, the postseason, the schedule with every
// played match's report, each team's page and the history. Plain HTML and one style sheet in
// UTF-8, readable from file:// with no server and no script; every name from the season file is
// escaped, so that a team named "<script>" shows as that text.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/roster.hpp"
#include "season.hpp"

namespace korvanne {

struct SitePage {
  std::string path;   // relative to the site's folder, with "/": "index.html", "matches/12.html"
  std::string bytes;  // UTF-8
};

// Every page of the season's site, in a fixed order; the first is index.html.
std::vector<SitePage> SeasonSitePages(const PlayerTable& PlayerData, const Season& season);

// The mark that a folder holds a site of this season (its seed and its teams): a file of that
// name whose content is SiteMark(season).
inline constexpr char kSiteMarkName[] = "korvanne-site.txt";
std::string SiteMark(const Season& season);

enum class SiteProblem {
  None,
  NotOurSite,   // the folder holds other files, or another season's site
  CannotWrite,  // a folder or a page could not be written
};

struct SiteError {
  SiteProblem problem = SiteProblem::None;
  std::filesystem::path path;  // what could not be written, or the folder refused
  std::string reason;          // the system's words, for CannotWrite
};

// Writes the site into folder (made if missing): each page through the never-half-written
// replace that saves a team file, the mark last. A folder that exists, is not empty and holds no
// site of this season is refused before anything is written.
SiteError WriteSeasonSite(const PlayerTable& PlayerData, const Season& season,
                          const std::filesystem::path& folder);

// The problem in the player's words, and in korvanne-sim's.
std::u32string SiteProblemMessage(const SiteError& error);
std::string SiteProblemText(const SiteError& error);

}  // namespace korvanne
