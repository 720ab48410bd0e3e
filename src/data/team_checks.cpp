/*
 * Judges a team in two forms: CheckTeam takes the editor's draft of player indices, CheckCard the
 * stored team line, whose IDs it looks up again in the roster. Both work in stages and return 1
 * after the first stage that fails, so a later stage can rely on what the earlier ones
 * established. Messages and the cost total leave through the sinks passed in.
 */
#include "team_checks.hpp"

#include "team_file.hpp"
#include "text.hpp"

namespace korvanne {

namespace {

void Warn(const MessageSink& tell, std::u32string text, std::u32string_view title) {
  tell(Warning(std::move(text), std::u32string(title)));
}

}  // namespace

std::int16_t CalcTotalCost(const TeamDraft& draft, const PlayerTable& PlayerData,
                           const CostTotalSink& show) {
  const std::int16_t result = TotalCost(draft, PlayerData);
  // The cap itself is allowed: 48 is shown in black, 49 in red.
  const Rgb color = result <= MaxCost ? Rgb{0, 0, 0} : Rgb{255, 0, 0};
  show(CostTotalDisplay{Decimal(result) + U"/" + Decimal(MaxCost), color});
  return result;
}

std::int16_t CheckTeam(const TeamDraft& draft, const PlayerTable& PlayerData,
                       const MessageSink& tell, const CostTotalSink& show) {
  constexpr std::u32string_view kTitle = U"エラー";
  std::int16_t result = 0;

  std::array<std::u32string_view, kSlotCount> ids;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // The views point into PlayerData, which must stay unchanged during the check. An index
    // outside the table also gives an empty ID and so counts as a blank slot.
    ids[i] = draft.players[i] < 0 ? std::u32string_view()
                                  : PlayerId(PlayerRecord(PlayerData, draft.players[i]));
  }
  for (int i = 0; i < kSlotCount; ++i) {
    if (ids[i].empty()) {
      Warn(tell, U"登録されていない部分があります", kTitle);
      result = 1;
      break;
    }
  }
  if (result == 1) return result;

  // Blank slots are ruled out by now; two of them would compare as equal here. The break leaves
  // only the inner loop, so two separate pairs give two messages.
  for (int j = 0; j < kSlotCount - 1; ++j) {
    for (int k = j + 1; k < kSlotCount; ++k) {
      if (ids[k] == ids[j]) {
        Warn(tell, U"重複して登録されている部分があります", kTitle);
        result = 1;
        break;
      }
    }
  }
  if (result == 1) return result;

  // Besides testing the cap, this call refreshes the displayed total, which therefore stays
  // untouched when an earlier stage fails.
  if (CalcTotalCost(draft, PlayerData, show) > MaxCost) {
    Warn(tell, U"チームの合計コストが最大値を越えています", kTitle);
    result = 1;
  }
  if (result == 1) return result;

  if (draft.name.empty() || draft.initial.empty()) {
    Warn(tell, std::u32string(kNoTeamNameMessage), kTitle);
    result = 1;
  }
  return result;
}

std::int16_t CheckCard(int side, std::u32string_view team_line, std::u32string_view shown_name,
                       std::u32string_view shown_ini, const PlayerTable& PlayerData,
                       const MessageSink& tell) {
  constexpr std::u32string_view kTitle = U"試合できません";
  const std::u32string prefix = side == 0 ? U"先攻チーム" : U"後攻チーム";
  std::int16_t result = 0;

  if (shown_name.empty() || shown_ini.empty()) {
    Warn(tell,
         prefix + U"はチーム名かチームイニシャルが設定されていないか、\r\n" +
             U"チームの登録が行われていません",
         kTitle);
    result = 1;
  }
  if (result == 1) return result;

  int cost = 0;
  for (int i = 0; i < kSlotCount; ++i) {
    const std::u32string id = GetSlotID(team_line, i);
    // Tested before the lookup, which would return -1 for a blank slot too and lead to the message
    // about an unknown ID.
    if (id == kEmptySlot) {
      Warn(tell, prefix + U"の選手が全員登録されていません", kTitle);
      result = 1;
      break;
    }
    const std::int16_t index = FindPlayer(PlayerData, id);
    if (index < 0) {
      Warn(tell, prefix + U"に未登録の選手IDが存在します", kTitle);
      result = 1;
      break;
    }
    const std::u32string_view record = PlayerData[static_cast<std::size_t>(index)];
    // A record too short to have a kind gets a null character, which is neither kind and fails in
    // every slot.
    const char32_t kind = record.size() > kKindAt ? record[kKindAt] : U'\0';
    if (i != kPitcherSlot && kind != kFielderKind) {
      Warn(tell, prefix + U"で、野手が登録されるべき場所に投手が登録されています", kTitle);
      result = 1;
      break;
    }
    if (i == kPitcherSlot && kind != kPitcherKind) {
      Warn(tell, prefix + U"で、投手が登録されるべき場所に野手が登録されています", kTitle);
      result = 1;
      break;
    }
    cost += CostDigit(record);
  }
  if (result == 1) return result;

  for (int j = 0; j < kSlotCount - 1; ++j) {
    for (int k = j + 1; k < kSlotCount; ++k) {
      if (GetSlotID(team_line, k) == GetSlotID(team_line, j)) {
        Warn(tell, prefix + U"に重複して登録されている選手がいます", kTitle);
        result = 1;
        break;
      }
    }
  }
  if (result == 1) return result;

  // The sum is complete here, because the loop above went through all slots without a break.
  // Players 0001 and 0053, for example, add 9 and 8.
  if (cost > MaxCost) {
    Warn(tell, prefix + U"は合計コストが最大値を超えています", kTitle);
    result = 1;
  }
  return result;
}

}  // namespace korvanne
