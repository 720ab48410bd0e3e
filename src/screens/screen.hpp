// Where the player can go from a main window; the flow opens the window of each.
#pragma once

#include <string>

#include "match/random.hpp"

namespace korvanne {

// Replay is the match just watched, once more from its key, with the same inputs. Pennant is the
// season window; SeasonMatch one of its matches on the match screen, with the inputs that the
// season window set and from the key it hands over; SeasonReport the result screen with the
// report of a played match of the season, which the season window hands over.
enum class Screen {
  Title,
  TeamEdit,
  SelectCard,
  Game,
  Result,
  Replay,
  Pennant,
  SeasonMatch,
  SeasonReport
};

// A move, with what the window moved to is handed.
struct Move {
  Move(Screen to) : screen(to) {}  // NOLINT: a move is its screen, when nothing is handed over
  Screen screen;
  // SeasonMatch: the number of the season's match, and the key it is played from. Its day is
  // played and recorded as the match ends.
  int season_match = 0;
  MatchKey key{};
  // SeasonReport: the report to show.
  std::u32string report;
};

}  // namespace korvanne
