#include "pennant_views.hpp"

namespace korvanne {

// The views' dialogs are frmPennantSchedule, frmPennantLeaders and frmPennantChart, each made as
// (context, season, parent) and shown with exec().

std::optional<int> ShowPennantSchedule(ScreenContext&, const Season&, QWidget*) {
  return std::nullopt;
}

void ShowPennantLeaders(ScreenContext&, const Season&, QWidget*) {}

void ShowPennantChart(ScreenContext&, const Season&, QWidget*) {}

}  // namespace korvanne
