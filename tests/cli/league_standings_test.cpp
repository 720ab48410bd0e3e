// korvanne-sim league places its teams by the season's rules: the same records, counted or
// expected, stand in the same order with the same ranks and texts as in a season's standings.
#include "league_standings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "season/hand_made.hpp"
#include "season/standings.hpp"

namespace korvanne::sim {
namespace {

using korvanne::testing::HandMadeSeason;
using korvanne::testing::Play;

// Each pair meets twice. 1 and 0 end 4-2, 1 having beaten 0 twice; 3 and 2 end 2-4, 3 having
// beaten 2 twice: the meetings order both pairs against the teams' order.
Season FourTeams() {
  Season season = HandMadeSeason(4, {{1, 0, 1},
                                     {2, 1, 0},
                                     {1, 2, 0},
                                     {2, 0, 2},
                                     {3, 0, 3},
                                     {4, 3, 0},
                                     {3, 1, 2},
                                     {4, 2, 1},
                                     {5, 1, 3},
                                     {6, 3, 1},
                                     {5, 2, 3},
                                     {6, 3, 2}});
  const int visitors_win[] = {2, 1, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1};  // 1: visitors, 2: home
  for (int n = 1; n <= 12; ++n)
    Play(season, n, visitors_win[n - 1] == 1 ? 3 : 1, visitors_win[n - 1] == 1 ? 1 : 3);
  return season;
}

std::string SeasonTable(const Season& season) {
  std::string text;
  for (const StandingsRow& r : ComputeStandings(season))
    text += std::to_string(r.rank) + " " + std::to_string(r.team) + " " + r.win_rate_text + " " +
            r.games_behind_above_text + " " + r.games_behind_text + "\n";
  return text;
}

// The league's entries with the season's records, as --exact gives them or as counted.
std::string LeagueTable(const Season& season, bool exact) {
  const auto against = ComputeHeadToHead(season);
  std::vector<Entry> entries(season.teams.size());
  for (std::size_t t = 0; t < entries.size(); ++t) {
    Entry& e = entries[t];
    e.index = t;
    for (std::size_t o = 0; o < entries.size(); ++o) {
      const HeadToHead& h = against[t][o];
      e.wins += h.wins;
      e.losses += h.losses;
      e.draws += h.draws;
      // A season's wins against o, all as if visiting.
      e.wins_visiting.push_back({static_cast<double>(h.wins), 0});
    }
  }
  std::string text;
  for (const Placing& p : PlaceEntries(entries, exact, season.settings.seed))
    text += std::to_string(p.rank) + " " + std::to_string(p.team) + " " + p.win_rate_text + " " +
            p.behind_above_text + " " + p.behind_leader_text + "\n";
  return text;
}

TEST(LeagueStandings, RankTheSameRecordsAsASeason) {
  const Season season = FourTeams();
  const std::string table = SeasonTable(season);
  EXPECT_EQ(table,
            "1 1 .667 - -\n"
            "1 0 .667 0.0 0.0\n"
            "3 3 .333 2.0 2.0\n"
            "3 2 .333 0.0 2.0\n");
  EXPECT_EQ(LeagueTable(season, false), table);
  EXPECT_EQ(LeagueTable(season, true), table);
}

}  // namespace
}  // namespace korvanne::sim
