// The only way the engine shows a match: the match screen implements it on its labels, the
// simulator on a terminal or on nothing at all.
#pragma once

#include <string_view>

#include "data/messages.hpp"

namespace korvanne {

// Fields named after the match screen's labels; the index says which of a control array.
enum class Field {
  lblTeamName,      // [side]
  lblSenshu,        // [slot + 10 * side]
  lblTeamIni,       // [side]
  lblIScore,        // [half-inning 0..17]
  lblTscore,        // [side]
  lblTHit,          // [side]
  lblIning,         // half-inning title
  lblScore,         // score line
  lblOut,           // one "●" per out
  lblRunner,        // [0 home, 1 first, 2 second, 3 third]
  lblPTeam,         // [0 pitcher's side, 1 batter's side]
  lblPName,         // [0 pitcher, 1 batter]
  Label4,           // batting-order number
  lblDasekiResult,  // current batter's history
  lblResult,        // the message of the moment
};

class MatchView {
 public:
  virtual ~MatchView() = default;
  virtual void SetText(Field field, int index, std::u32string_view text) = 0;
  virtual void SetColor(Field field, int index, Rgb color) = 0;  // lblPName(0) and (1) only
  virtual void SetNextEnabled(bool enabled) = 0;
  virtual void SetCaption(std::u32string_view caption) = 0;
  virtual void ShowWindow() = 0;
};

inline constexpr Rgb kVisitorColor{0, 0, 255};
inline constexpr Rgb kHomeColor{0, 128, 0};

}  // namespace korvanne
