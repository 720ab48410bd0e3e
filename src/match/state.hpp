// The match tables: written by the match setup (TeamData, ParkName, NyujouSu), rebuilt by
// InitGame, changed one plate appearance at a time, read by the report.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/roster.hpp"

namespace korvanne {

template <typename T>
using PerSide = std::array<T, 2>;  // [side]: 0 visitors (top halves), 1 home side (bottom halves)

// One batter's line of one match. There are no walks: every plate appearance is an at-bat.
struct BatterBox {
  std::int16_t plate_appearances = 0;
  std::int16_t hits = 0;
  std::int16_t home_runs = 0;
  std::int16_t runs_batted_in = 0;  // runs that scored on his hits, his own on a home run included
  std::int16_t runs = 0;            // times he crossed home as a runner
  friend bool operator==(const BatterBox&, const BatterBox&) = default;
};

inline constexpr std::int8_t kNoRunner = -1;

// Every batter's line of the match, kept by the engine as it plays, also without texts. The
// pitchers' lines follow from the other side's batters: a side's one pitcher throws the whole
// match, and every out is made at the plate, so his outs are their plate appearances less their
// hits.
struct BoxScore {
  std::array<PerSide<BatterBox>, 9> batters{};  // [slot][side]
  // [base 0 first..2 third]: the batting slot of the runner there, kNoRunner when it is empty;
  // the bases that RunnerBits marks, with who stands on them, so that a run is his.
  std::array<std::int8_t, 3> on_base{kNoRunner, kNoRunner, kNoRunner};
};

struct MatchState {
  // Match inputs.
  PerSide<std::u32string> TeamData;
  std::u32string ParkName;
  std::int32_t NyujouSu = 0;

  // Built by InitGame.
  std::array<PerSide<std::int16_t>, 10> Lineup{};  // [slot][side], player index; slot 9 pitcher
  PerSide<std::u32string> TeamName;
  PerSide<std::u32string> TeamIni;
  PerSide<std::int16_t> TeamScore{};
  PerSide<std::int16_t> TeamHit{};
  std::array<PerSide<std::int16_t>, 9> InningScore{};    // [inning][side]; [8][1] = -1: not played
  std::array<PerSide<std::u32string>, 10> DasekiResult;  // [slot][side]
  PerSide<std::int16_t> Dajun{};
  PerSide<std::u32string> HomerList;
  std::int16_t HalfInning = 0;  // 0..17: inning HalfInning/2 + 1, top when even
  std::int16_t OutCount = 0;
  std::int16_t RunnerBits = 0;  // bit 0 first, 1 second, 2 third, 3 home (only while a run scores)
  std::u32string GameLog;
  BoxScore Box;  // rebuilt by InitGame

  // The team lines that Lineup was last resolved from. The roster does not change once loaded,
  // so InitGame looks the players of an unchanged line up only once in a batch of matches.
  PerSide<std::u32string> LineupSource;
};

}  // namespace korvanne
