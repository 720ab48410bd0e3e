// The match report, built from the final state of an ended match: header, line score, winning
// and losing pitchers, home runs, every batter's results and the play-by-play, CR LF line ends.
#pragma once

#include <string>

#include "data/roster.hpp"
#include "state.hpp"

namespace korvanne {

std::u32string BuildMatchReport(const MatchState& state, const PlayerTable& PlayerData);

// The number formats of the report.
std::u32string TwoCharCell(int value);  // " 7", "12", "00" for 100, "-1"

}  // namespace korvanne
