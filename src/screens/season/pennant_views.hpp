// The season's three views over the season window, each a modal dialog: the schedule with its
// results, the leaders, and the chart of each team's 貯金. The season window opens them through
// these calls alone.
#pragma once

#include <optional>

#include "screens/context.hpp"
#include "season/season.hpp"

class QWidget;

namespace korvanne {

// The schedule and its results. The number of a played match whose report the player asked to
// read, once the dialog has closed; nothing otherwise.
std::optional<int> ShowPennantSchedule(ScreenContext& context, const Season& season,
                                       QWidget* parent);
void ShowPennantLeaders(ScreenContext& context, const Season& season, QWidget* parent);
void ShowPennantChart(ScreenContext& context, const Season& season, QWidget* parent);

}  // namespace korvanne
