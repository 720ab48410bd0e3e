/*
 * Edits the team draft and converts it to and from the team line. Slots hold roster indices, the
 * line holds IDs, so both conversions need the same loaded roster: index 30 is written as "0031"
 * and read back as 30.
 */
#include "team_draft.hpp"

namespace korvanne {

TeamDraft NewTeamDraft() {
  return TeamDraft{.name = U"マイチーム", .initial = U"Mt"};
}

void SetDraftSlot(TeamDraft& draft, int slot, std::int16_t index) {
  // Every negative index is stored as -1; at() throws for a slot outside 0 to 9.
  draft.players.at(static_cast<std::size_t>(slot)) = index < 0 ? std::int16_t{-1} : index;
}

std::int16_t SwapTicked(TeamDraft& draft, const std::array<bool, kBattingSlots>& ticked,
                        const MessageSink& tell) {
  std::size_t pair[2] = {};
  int count = 0;
  for (std::size_t i = 0; i < ticked.size(); ++i) {
    if (!ticked[i]) continue;
    if (count < 2) pair[count] = i;
    // Counting goes on past two, so that a third tick is refused rather than ignored.
    ++count;
  }
  if (count != 2) {
    tell(Warning(U"選手を入れ替えるにはチェックが２ヶ所必要です", U"入替できません"));
    return 1;
  }
  std::swap(draft.players[pair[0]], draft.players[pair[1]]);
  return 0;
}

std::int16_t TotalCost(const TeamDraft& draft, const PlayerTable& PlayerData) {
  int total = 0;
  for (const std::int16_t index : draft.players) {
    // A blank slot adds nothing.
    if (index >= 0) total += CostDigit(PlayerRecord(PlayerData, index));
  }
  // Ten digits add up to 90 at most, which fits the type.
  return static_cast<std::int16_t>(total);
}

std::u32string DraftTeamLine(const TeamDraft& draft, const PlayerTable& PlayerData) {
  std::array<std::u32string, kSlotCount> fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::int16_t index = draft.players[i];
    fields[i] = index < 0 ? kEmptySlot : PlayerId(PlayerRecord(PlayerData, index));
  }
  return MakeTeamData(fields, draft.name, draft.initial);
}

TeamDraft DraftFromFile(const TeamFileLoad& load, const PlayerTable& PlayerData) {
  TeamDraft draft{.name = load.name, .initial = load.initial};
  for (int i = 0; i < kSlotCount; ++i) {
    const std::u32string id = GetSlotID(load.line, i);
    if (id == kEmptySlot) continue;
    // An unknown ID comes back as -1, which leaves the slot blank.
    SetDraftSlot(draft, i, FindPlayer(PlayerData, id));
  }
  return draft;
}

}  // namespace korvanne
