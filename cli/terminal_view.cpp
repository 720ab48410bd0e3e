#include "terminal_view.hpp"

#include <algorithm>

#include "match/tables.hpp"
#include "sim.hpp"

namespace korvanne::sim {

std::u32string TerminalView::Text(Field field, int index) const {
  const auto it = texts_.find({field, index});
  return it == texts_.end() ? std::u32string() : it->second;
}

void TerminalView::Print(std::u32string_view line) {
  out_ << TerminalText(line) << std::endl;  // flushed: the pauses come between the lines
}

void TerminalView::SetCaption(std::u32string_view caption) {
  Print(caption);
}

void TerminalView::SetText(Field field, int index, std::u32string_view text) {
  const std::u32string before = Text(field, index);
  texts_[{field, index}] = std::u32string(text);

  if (field == Field::lblIning) {
    // The title ends in "表　" for the visitors' half and "ウラ" for the home side's.
    const int side = text.ends_with(U"ウラ") ? 1 : 0;
    Print(U"");
    Print(std::u32string(text) + U"  " + Text(Field::lblTeamName, side) + U"の攻撃");
  } else if (field == Field::lblResult && !text.empty()) {
    const bool is_result =
        std::find(ResultName.begin(), ResultName.end(), text) != ResultName.end();
    if (!is_result) {
      Print(U"  " + std::u32string(text));  // プレイボール, チェンジ, ゲームセット
      return;
    }
    // The scoreboard still shows the situation before the plate appearance.
    const std::u32string outs = Text(Field::lblOut);
    int bits = 0;
    for (int base = 1; base <= 3; ++base)
      if (!Text(Field::lblRunner, base).empty()) bits |= 1 << (base - 1);
    Print(std::u32string(1, static_cast<char32_t>(U'0' + outs.size())) + U"アウト " +
          std::u32string(BaseText[bits]) + U" " + Text(Field::Label4) + U"番" +
          Text(Field::lblPName, 1) + U"  " + std::u32string(text));
  } else if (field == Field::lblScore && !before.empty() && before != text) {
    Print(U"    " + std::u32string(text));  // a run has scored
  }
}

}  // namespace korvanne::sim
