// The rule sets a team must pass: CheckTeam before the team editor saves, CheckCard for each side
// before a match starts, and CalcTotalCost, the editor's cost total. Each check tells the user
// through a MessageSink, one message per problem, and returns 0 (passed) or 1 (failed).
#pragma once

#include <cstdint>
#include <string_view>

#include "messages.hpp"
#include "roster.hpp"
#include "team_draft.hpp"

namespace korvanne {

constexpr std::int16_t MaxCost = 48;

// The message of a team without a name or an initial.
inline constexpr std::u32string_view kNoTeamNameMessage =
    U"チーム名、あるいはチームイニシャルが設定されていません";

// The cost total of the draft's filled slots, shown as "N/48" in black up to MaxCost and in red
// above it.
std::int16_t CalcTotalCost(const TeamDraft& draft, const PlayerTable& PlayerData,
                           const CostTotalSink& show);

std::int16_t CheckTeam(const TeamDraft& draft, const PlayerTable& PlayerData,
                       const MessageSink& tell, const CostTotalSink& show);

// side 0 visitors, 1 home; team_line is TeamData(side), shown_name/shown_ini what the setup shows.
std::int16_t CheckCard(int side, std::u32string_view team_line, std::u32string_view shown_name,
                       std::u32string_view shown_ini, const PlayerTable& PlayerData,
                       const MessageSink& tell);

}  // namespace korvanne
