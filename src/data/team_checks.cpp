#include "team_checks.hpp"

#include "team_file.hpp"
#include "text.hpp"

namespace korvanne {

// The value is capped well above anything a team can reach, so ten of them always fit the
// 16-bit total.
int CostValue(std::u32string_view text) {
  constexpr int kCap = 1000;
  int value = 0;
  for (char32_t c : text) {
    if (c < U'0' || c > U'9') break;
    value = value * 10 + static_cast<int>(c - U'0');
    if (value > kCap) return kCap;
  }
  return value;
}

namespace {

constexpr int kSlots = 10;
constexpr int kPitcherSlot = 9;

void Warn(const MessageSink& tell, std::u32string text, std::u32string_view title) {
  tell(Message{std::move(text), std::u32string(title), MessageIcon::Warning});
}

}  // namespace

std::int16_t CalcTotalCost(const TeamEditorContent& editor, const CostTotalSink& show) {
  int total = 0;
  for (int i = 0; i < kSlots; ++i) {
    // A blank slot adds nothing, whatever its cost label still holds.
    if (!editor.ids[i].empty()) total += CostValue(editor.costs[i]);
  }
  const auto result = static_cast<std::int16_t>(total);
  const Rgb color = result <= MaxCost ? Rgb{0, 0, 0} : Rgb{255, 0, 0};
  show(CostTotalDisplay{Decimal(result) + U"/" + Decimal(MaxCost), color});
  return result;
}

std::int16_t CheckTeam(const TeamEditorContent& editor, const MessageSink& tell,
                       const CostTotalSink& show) {
  constexpr std::u32string_view kTitle = U"エラー";
  std::int16_t result = 0;

  for (int i = 0; i < kSlots; ++i) {
    if (editor.ids[i].empty()) {
      Warn(tell, U"登録されていない部分があります", kTitle);
      result = 1;
      break;
    }
  }
  if (result == 1) return result;

  for (int j = 0; j < kSlots - 1; ++j) {
    for (int k = j + 1; k < kSlots; ++k) {
      if (editor.ids[k] == editor.ids[j]) {
        Warn(tell, U"重複して登録されている部分があります", kTitle);
        result = 1;
        break;
      }
    }
  }
  if (result == 1) return result;

  if (CalcTotalCost(editor, show) > MaxCost) {
    Warn(tell, U"チームの合計コストが最大値を越えています", kTitle);
    result = 1;
  }
  if (result == 1) return result;

  if (editor.name.empty() || editor.initial.empty()) {
    Warn(tell, U"チーム名、あるいはチームイニシャルが設定されていません", kTitle);
    result = 1;
  }
  return result;
}

std::int16_t CheckCard(int side, std::u32string_view teamLine, std::u32string_view shownName,
                       std::u32string_view shownIni, const PlayerTable& PlayerData,
                       const MessageSink& tell) {
  constexpr std::u32string_view kTitle = U"試合できません";
  const std::u32string prefix = side == 0 ? U"先攻チーム" : U"後攻チーム";
  std::int16_t result = 0;

  if (shownName.empty() || shownIni.empty()) {
    Warn(tell,
         prefix + U"はチーム名かチームイニシャルが設定されていないか、\r\n" +
             U"チームの登録が行われていません",
         kTitle);
    result = 1;
  }
  if (result == 1) return result;

  int cost = 0;
  for (int i = 0; i < kSlots; ++i) {
    const std::u32string id = GetSlotID(teamLine, i);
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
    const char32_t kind = record.size() > kKindAt ? record[kKindAt] : U'\0';
    if (i != kPitcherSlot && kind != U'F') {
      Warn(tell, prefix + U"で、野手が登録されるべき場所に投手が登録されています", kTitle);
      result = 1;
      break;
    }
    if (i == kPitcherSlot && kind != U'P') {
      Warn(tell, prefix + U"で、投手が登録されるべき場所に野手が登録されています", kTitle);
      result = 1;
      break;
    }
    if (record.size() > kCostAt) cost += CostValue(record.substr(kCostAt, 1));
  }
  if (result == 1) return result;

  for (int j = 0; j < kSlots - 1; ++j) {
    for (int k = j + 1; k < kSlots; ++k) {
      if (GetSlotID(teamLine, k) == GetSlotID(teamLine, j)) {
        Warn(tell, prefix + U"に重複して登録されている選手がいます", kTitle);
        result = 1;
        break;
      }
    }
  }
  if (result == 1) return result;

  if (cost > MaxCost) {
    Warn(tell, prefix + U"は合計コストが最大値を超えています", kTitle);
    result = 1;
  }
  return result;
}

namespace {

constexpr std::u32string_view kSaveTitle = U"エラー";

// The problems of one box, one warning each, in the order they first occur in the text.
bool CheckBoxText(std::u32string_view text, std::u32string_view what, bool slashAllowed,
                  const MessageSink& tell) {
  std::u32string told;  // each character is told once
  bool lineBreakTold = false;
  bool ok = true;
  for (const char32_t c : text) {
    if (told.find(c) != std::u32string::npos) continue;
    if (c == U'\r' || c == U'\n') {
      if (!lineBreakTold) Warn(tell, std::u32string(what) + U"に改行は使えません", kSaveTitle);
      lineBreakTold = true;
      ok = false;
      continue;
    }
    if (c == U',' || (c == U'/' && !slashAllowed)) {
      Warn(tell, std::u32string(what) + U"に半角の「" + c + U"」は使えません", kSaveTitle);
      told += c;
      ok = false;
      continue;
    }
    const std::optional<std::u32string> back = ThroughCp932(std::u32string_view(&c, 1));
    if (back && *back == std::u32string(1, c)) continue;
    std::u32string message =
        std::u32string(what) + U"の「" + c + U"」はチームデータに保存できない文字です";
    if (back) message += U"（保存すると「" + *back + U"」に変わります）";
    Warn(tell, std::move(message), kSaveTitle);
    told += c;
    ok = false;
  }
  return ok;
}

}  // namespace

std::int16_t CheckTeamText(std::u32string_view name, std::u32string_view initial,
                           const MessageSink& tell) {
  const bool nameOk = CheckBoxText(name, U"チーム名", false, tell);
  const bool initialOk = CheckBoxText(initial, U"チームイニシャル", true, tell);
  return nameOk && initialOk ? 0 : 1;
}

}  // namespace korvanne
