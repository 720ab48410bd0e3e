// The built-in roster, loaded once for a whole test program.
#pragma once

#include "data/roster.hpp"

namespace korvanne {

inline const PlayerTable& BuiltInRoster() {
  static const PlayerTable table = [] {
    PlayerTable loaded;
    LoadPlayerData(loaded);
    return loaded;
  }();
  return table;
}

}  // namespace korvanne
