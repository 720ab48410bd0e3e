// The fixed text tables the engine writes into the scoreboard, the play-by-play and the histories.
#pragma once

#include <array>
#include <string_view>

namespace korvanne {

// Result codes: 0 out, 1 single, 2 double, 3 triple, 4 home run.
inline constexpr std::array<std::u32string_view, 5> ResultName = {
    U"アウト", U"ヒット", U"２ベースヒット", U"３ベースヒット", U"ホームラン"};
inline constexpr std::array<std::u32string_view, 5> ResultMark = {
    U"アウト／", U"ヒット／", U"二塁打／", U"三塁打／", U"本塁打／"};
// Indexed by RunnerBits; lists third, second, first from left to right.
inline constexpr std::array<std::u32string_view, 8> BaseText = {
    U"[-][-][-]", U"[-][-][1]", U"[-][2][-]", U"[-][2][1]",
    U"[3][-][-]", U"[3][-][1]", U"[3][2][-]", U"[3][2][1]"};

}  // namespace korvanne
