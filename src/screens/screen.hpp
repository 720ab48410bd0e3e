// Where the player can go from a main window; the flow opens the window of each.
#pragma once

namespace korvanne {

// Replay is the match just watched, once more from its key, with the same inputs. Pennant is the
// season window; SeasonMatch one of its matches on the match screen, from the key and with the
// inputs that the season window set; SeasonReport the result screen with the report of a played
// match of the season, which the season window made.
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

}  // namespace korvanne
