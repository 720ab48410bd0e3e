// The rule sets a team must pass: CheckTeam and CheckTeamText before the team editor saves,
// CheckCard for each side before a match starts. Each tells the user through a MessageSink, one
// message per problem, and returns 0 (passed) or 1 (failed).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "messages.hpp"
#include "roster.hpp"

namespace korvanne {

constexpr std::int16_t MaxCost = 48;

// A cost counts with the value of its leading decimal digits; no digits count 0. A player's cost
// is CostValue(RecordChar(record, kCostAt)).
int CostValue(std::u32string_view text);

// What the team editor shows: per slot the ID label and the cost label (empty for a blank slot),
// and the two boxes.
struct TeamEditorContent {
  std::array<std::u32string, 10> ids;
  std::array<std::u32string, 10> costs;
  std::u32string name;
  std::u32string initial;
};

// The total label: "N/48", black up to 48, red above.
struct CostTotalDisplay {
  std::u32string text;
  Rgb color;
};
using CostTotalSink = std::function<void(const CostTotalDisplay&)>;

std::int16_t CalcTotalCost(const TeamEditorContent& editor, const CostTotalSink& show);

std::int16_t CheckTeam(const TeamEditorContent& editor, const MessageSink& tell,
                       const CostTotalSink& show);

// side 0 visitors, 1 home; teamLine is TeamData(side), shownName/shownIni the setup's labels.
std::int16_t CheckCard(int side, std::u32string_view teamLine, std::u32string_view shownName,
                       std::u32string_view shownIni, const PlayerTable& PlayerData,
                       const MessageSink& tell);

// What a team file can carry back unchanged, tested before the save dialog opens: the name may
// hold no "," and no "/" (the reading rule cuts there), the initial no ","; neither may hold a
// line break or a character that CP932 does not hold or would read back as another. One warning
// ("エラー") per problem found; 0 when the texts can be saved, 1 when not.
std::int16_t CheckTeamText(std::u32string_view name, std::u32string_view initial,
                           const MessageSink& tell);

}  // namespace korvanne
