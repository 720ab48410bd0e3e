// The strongest legal team against a given one: nine distinct fielders in batting order and a
// pitcher, costing at most MaxCost in all, with the highest exact probability of winning.
//
// Far too many teams exist to try them all, so the search works in two steps. First, for every
// pitcher worth having, a knapsack over the fielders picks the nine that maximise a simple
// per-player worth (the bases a batter is expected to gain per plate appearance, under a few
// weightings of power against contact), each such team tried exactly. Then, from the best of
// them, a climb by exact win probability: a fielder swapped for one not in the team, the pitcher
// swapped (with the fielders' budget following), two fielders swapped for two others, two places
// in the batting order swapped, until no such change wins more often.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "data/roster.hpp"
#include "exact.hpp"

namespace korvanne {

struct TeamChoice {
  std::array<std::int16_t, 10> players{};  // player indexes: slots 0..8 batting order, 9 pitcher
  int cost = 0;
  double win = 0;  // exact probability of a win (a draw is no win)
};

// How far the search is; done never passes total, total never shrinks.
struct SearchProgress {
  std::atomic<std::uint64_t> done{0};
  std::atomic<std::uint64_t> total{1};
};

// side: the side the found team plays (0 visitors, 1 home). climbs: from how many of the first
// step's best teams a climb starts; the best climb wins. Without nine fielders and a pitcher
// that fit the cost cap together the result is empty: players all -1, cost 0, win 0.
TeamChoice FindBestTeam(const PlayerTable& PlayerData, const TeamRatings& opponent, int side,
                        unsigned threads, SearchProgress* progress = nullptr, int climbs = 15);

// The exact win probability of a team given by player indexes, as FindBestTeam measures it.
double WinProbability(const PlayerTable& PlayerData, const std::array<std::int16_t, 10>& players,
                      const TeamRatings& opponent, int side);

}  // namespace korvanne
