// The figures of a season as the papers print them, stated once for the standings and the
// leaders.
#pragma once

#include <cstdint>
#include <string>

namespace korvanne {

// part / whole to three places, rounded half up, without a leading zero: ".333", ".063",
// "1.000". whole > 0. 勝率 and 打率.
std::string ThreePlaces(std::int64_t part, std::int64_t whole);

// numerator / denominator to two places, rounded half up: "2.57", "0.00", "13.50".
// denominator > 0. 防御率.
std::string TwoPlaces(std::int64_t numerator, std::int64_t denominator);

}  // namespace korvanne
