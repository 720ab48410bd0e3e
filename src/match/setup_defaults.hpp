// What the match setup shows before the player types anything, and what every front end plays
// with when nothing else is named: korvanne-sim play's defaults, and every season match (at the
// home team's park where it names one), so that a season match replays with `play --seed KEY`.
#pragma once

#include <cstdint>
#include <string_view>

namespace korvanne {

inline constexpr std::u32string_view kDefaultParkName = U"ユニヴァーススタジアム";
inline constexpr std::int32_t kDefaultAttendance = 25000;

}  // namespace korvanne
