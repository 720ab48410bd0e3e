// The team being built in the team editor: the ten slots as player indices, the name and the
// initial. The editor shows the draft and hands the player's actions to these operations; the
// team checks and the save read it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "messages.hpp"
#include "roster.hpp"
#include "team_file.hpp"

namespace korvanne {

struct TeamDraft {
  std::array<std::int16_t, kSlotCount> players{-1, -1, -1, -1, -1,
                                               -1, -1, -1, -1, -1};  // -1: blank
  std::u32string name;
  std::u32string initial;
};

// The editor's opening state: ten blank slots, the name "マイチーム" and the initial "Mt".
TeamDraft NewTeamDraft();

// Slot 0..9 takes the player of the index; a negative index leaves it blank.
void SetDraftSlot(TeamDraft& draft, int slot, std::int16_t index);

// "選手入替": when exactly two of the nine batting slots are ticked, the lower and the higher
// exchange their players (a blank slot takes part like a filled one) and 0 is returned; otherwise
// nothing changes, the user is told "選手を入れ替えるにはチェックが２ヶ所必要です"
// ("入替できません") and 1 is returned.
std::int16_t SwapTicked(TeamDraft& draft, const std::array<bool, kBattingSlots>& ticked,
                        const MessageSink& tell);

// The sum of the cost digits of the filled slots.
std::int16_t TotalCost(const TeamDraft& draft, const PlayerTable& PlayerData);

// The team line: each slot's ID in slot order, "----" for a blank slot, then the name, "/" and
// the initial.
std::u32string DraftTeamLine(const TeamDraft& draft, const PlayerTable& PlayerData);

// A draft from a team file: each slot field looked up in the roster, "----" and IDs that no
// player has left blank without a word; the name and the initial as cut from the line.
TeamDraft DraftFromFile(const TeamFileLoad& load, const PlayerTable& PlayerData);

// What the total label shows: "N/48", black up to the cap, red above.
struct CostTotalDisplay {
  std::u32string text;
  Rgb color;
};
using CostTotalSink = std::function<void(const CostTotalDisplay&)>;

}  // namespace korvanne
