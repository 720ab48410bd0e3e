// The two rule sets a team must pass: CheckTeam before the team editor saves, CheckCard for each
// side before a match starts. Both tell the user through a MessageSink, one message per problem,
// and return 0 (passed) or 1 (failed).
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

}  // namespace korvanne
