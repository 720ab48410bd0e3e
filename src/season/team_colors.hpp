// Each team's color in the drawings of a season (the chart of 貯金 in the window and on the web
// pages), by its index: far apart for the first twelve, a league's worth.
#pragma once

#include <array>

#include "data/messages.hpp"
#include "season.hpp"

namespace korvanne {

inline constexpr std::array<Rgb, kMaxSeasonTeams> kTeamColors = {{
    {220, 30, 40}, {0, 90, 200},    {0, 150, 60},   {240, 140, 0},   {140, 50, 170},
    {0, 170, 190}, {120, 80, 30},   {230, 60, 160}, {110, 110, 110}, {150, 170, 0},
    {0, 40, 110},  {200, 120, 120}, {130, 0, 20},   {100, 160, 240}, {0, 80, 30},
    {200, 180, 0}, {190, 140, 230}, {0, 110, 120},  {190, 140, 90},  {120, 0, 80},
    {30, 30, 30},  {80, 100, 0},    {90, 200, 140}, {255, 90, 40},
}};

inline const Rgb& TeamColor(int team) {
  return kTeamColors[static_cast<std::size_t>(team) % kTeamColors.size()];
}

}  // namespace korvanne
