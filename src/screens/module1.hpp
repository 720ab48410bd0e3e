// The state the game keeps for its whole run, in one place, handed to the windows through their
// context: the roster, the match and its key, the player picker's hand-over, and the pennant race.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/roster.hpp"
#include "match/random.hpp"
#include "match/state.hpp"
#include "season/season_file.hpp"

namespace korvanne {

struct Module1 {
  PlayerTable PlayerData;
  MatchState Match;
  // Where the generator stood when the match on the match or result screen began.
  MatchKey Key;
  // The player picker's hand-over: the editor sets SelectPitcher before it opens the picker and
  // reads SelectedPlayer (a player index, or -1 for none) after it has closed.
  bool SelectPitcher = false;
  std::int16_t SelectedPlayer = -1;
  // Set by the season window: the result screen's "タイトル画面へ" leads back to it.
  bool PennantRace = false;
  // The season open in the season window, kept while its match is watched.
  std::unique_ptr<SeasonFile> Pennant;
};

}  // namespace korvanne
