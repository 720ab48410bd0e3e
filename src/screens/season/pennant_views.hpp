// The season's views over the season window, each a modal dialog: the schedule with its
// results, the leaders, the chart of each team's 貯金, a team's page, the titles, the
// postseason's bracket and the history. The season window opens them through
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

// A team's page, and the postseason's bracket: the number of a played match whose report the
// player asked to read, once the dialog has closed; nothing otherwise.
std::optional<int> ShowPennantTeam(ScreenContext& context, const Season& season, int team,
                                   QWidget* parent);
std::optional<int> ShowPennantPostseason(ScreenContext& context, const Season& season,
                                         QWidget* parent);
// The titles so far, or final; and the history (歴代) of the seasons before.
void ShowPennantTitles(ScreenContext& context, const Season& season, QWidget* parent);
void ShowPennantHistory(ScreenContext& context, const Season& season, QWidget* parent);

}  // namespace korvanne
