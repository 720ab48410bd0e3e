// The match report, built from the final state of an ended match: header, line score, winning
// and losing pitchers, home runs, every batter's results and the play-by-play, CR LF line ends.
#pragma once

#include <string>

#include "data/roster.hpp"
#include "state.hpp"

namespace korvanne {

std::u32string BuildMatchReport(const MatchState& state, const PlayerTable& PlayerData);

// The six sections, in the order BuildMatchReport appends them to ResultText.
void AddHeader(std::u32string& ResultText, const MatchState& state);
void AddLineScore(std::u32string& ResultText, const MatchState& state);
void AddWinLose(std::u32string& ResultText, const MatchState& state, const PlayerTable& PlayerData);
void AddHomeRuns(std::u32string& ResultText, const MatchState& state);
void AddDasekiList(std::u32string& ResultText, const MatchState& state,
                   const PlayerTable& PlayerData);
void AddGameLog(std::u32string& ResultText, const MatchState& state);

// The number formats of the report.
std::u32string TwoCharCell(int value);  // " 7", "12", "00" for 100, "-1"

}  // namespace korvanne
