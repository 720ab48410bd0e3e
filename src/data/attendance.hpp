// The attendance number of the match setup's text box.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvanne {

// Spaces, tabs and line feeds anywhere are ignored; then a number is read from the start: sign,
// digits, decimal part, exponent, or &H / &O for hexadecimal / octal; the nearest whole number,
// halves to even. No number gives 0. nullopt when the value lies outside 32-bit signed range.
std::optional<std::int32_t> AttendanceNumber(std::u32string_view text);

}  // namespace korvanne
