// The match key as the player sees and types it: "S-N", the seed and the count of uniform values
// already drawn, both in decimal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "random.hpp"

namespace korvanne {

// The largest count a key may carry. Reaching a count means drawing that many values, two outputs
// each; a whole run of the game draws some hundreds a match, so a count beyond 2^32 - 1 is no
// match ever watched, and refusing it keeps a typed key from running for minutes.
inline constexpr std::uint64_t kMaxKeyDraws = 0xFFFFFFFFu;

std::string FormatMatchKey(MatchKey key);

// A seed as the game's --seed takes it: decimal digits only (leading zeros allowed), below 2^32.
std::optional<std::uint32_t> ParseSeed(std::string_view text);

// Decimal digits only on either side of the one "-" (leading zeros allowed, as for a seed);
// nullopt for anything else, for a seed of 2^32 or more and for a count above kMaxKeyDraws.
std::optional<MatchKey> ParseMatchKey(std::string_view text);

}  // namespace korvanne
