// A MatchView on a terminal: keeps the scoreboard's texts and prints the match as it happens,
// one line per half-inning header, plate appearance, run and message.
#pragma once

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <utility>

#include "match/view.hpp"

namespace korvanne::sim {

class TerminalView final : public MatchView {
 public:
  explicit TerminalView(std::ostream& out) : out_(out) {}
  void SetText(Field field, int index, std::u32string_view text) override;
  void SetColor(Field, int, Rgb) override {}
  void SetNextEnabled(bool) override {}
  void SetCaption(std::u32string_view caption) override;
  void ShowWindow() override {}

 private:
  std::u32string Text(Field field, int index = 0) const;
  void Print(std::u32string_view line);

  std::ostream& out_;
  std::map<std::pair<Field, int>, std::u32string> texts_;
};

}  // namespace korvanne::sim
