#include "match_key.hpp"

namespace korvanne {

namespace {

// A whole number of decimal digits up to max; nullopt when empty, not all digits, or larger.
std::optional<std::uint64_t> DecimalUpTo(std::string_view text, std::uint64_t max) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > max) return std::nullopt;  // checked at each digit, so it cannot wrap
  }
  return value;
}

}  // namespace

std::string FormatMatchKey(MatchKey key) {
  return std::to_string(key.seed) + "-" + std::to_string(key.draws);
}

std::optional<std::uint32_t> ParseSeed(std::string_view text) {
  const auto seed = DecimalUpTo(text, 0xFFFFFFFFu);
  if (!seed) return std::nullopt;
  return static_cast<std::uint32_t>(*seed);
}

std::optional<MatchKey> ParseMatchKey(std::string_view text) {
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto seed = ParseSeed(text.substr(0, dash));
  const auto draws = DecimalUpTo(text.substr(dash + 1), kMaxKeyDraws);
  if (!seed || !draws) return std::nullopt;
  return MatchKey{*seed, *draws};
}

}  // namespace korvanne
