// The built-in roster: 110 player records with a fixed character layout (1-based positions):
//   1-4 player ID, 5 kind "F"/"P", 6-7 rating 1, 8-9 rating 2, 10 rating 3, 11 cost digit,
//   12-14 grades 1 to 3, 15.. display name.
// Fields are cut out by position where they are needed; there is no parsed copy of the roster.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvanne {

constexpr int kPlayerDataSize = 201;  // entries 0..200; the first empty entry ends the roster
constexpr int kBuiltInPlayers = 110;

using PlayerTable = std::array<std::u32string, kPlayerDataSize>;

// 0-based positions of a record's fields, and the lengths of the ID and of a rating.
constexpr std::size_t kIdLength = 4;
constexpr std::size_t kKindAt = 4;     // "F" fielder, "P" pitcher
constexpr std::size_t kRating1At = 5;  // two digits each
constexpr std::size_t kRating2At = 7;
constexpr std::size_t kRatingLength = 2;
constexpr std::size_t kCostAt = 10;    // cost digit
constexpr std::size_t kGrade1At = 11;  // grades 1 to 3 at 11, 12, 13
constexpr std::size_t kGrade2At = 12;
constexpr std::size_t kNameAt = 14;  // the display name runs to the end of the record

constexpr char32_t kFielderKind = U'F';
constexpr char32_t kPitcherKind = U'P';

// The ID: characters 1-4 of a record (or of a picker's list entry, which starts with it).
inline std::u32string_view PlayerId(std::u32string_view record) {
  return record.substr(0, kIdLength);
}

// The one character at 0-based position at of a record; empty when the record is shorter.
inline std::u32string_view RecordChar(std::u32string_view record, std::size_t at) {
  return at < record.size() ? record.substr(at, 1) : std::u32string_view();
}

// Fills entries 0..109 with the built-in records (entry i holds ID i + 1); leaves 110..200 alone.
void LoadPlayerData(PlayerTable& PlayerData);

// Index of the record whose characters 1-4 equal id exactly, or -1. Walks from entry 0 and stops
// at the first empty entry.
std::int16_t FindPlayer(const PlayerTable& PlayerData, std::u32string_view id);

// The name field: the record from character 15 to its end.
std::u32string_view PlayerName(std::u32string_view record);

// A two-digit rating read as a number: rating 1 at characters 6-7, rating 2 at 8-9. Inline, since
// the match engine reads four of them on every plate appearance.
inline int PlayerRating(std::u32string_view record, int which) {
  const std::size_t start = which == 1 ? kRating1At : which == 2 ? kRating2At : record.size();
  int value = 0;
  for (std::size_t i = start; i < start + kRatingLength && i < record.size(); ++i) {
    const char32_t c = record[i];
    if (c < U'0' || c > U'9') break;
    value = value * 10 + static_cast<int>(c - U'0');
  }
  return value;
}

// The cost digit (character 11) read as a number; 0 when the record has none.
inline int CostDigit(std::u32string_view record) {
  const char32_t c = kCostAt < record.size() ? record[kCostAt] : U'\0';
  return c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0') : 0;
}

// The record of a player index; an index of no player (-1) gives an empty record.
inline std::u32string_view PlayerRecord(const PlayerTable& PlayerData, std::int16_t index) {
  if (index < 0 || index >= kPlayerDataSize) return {};
  return PlayerData[static_cast<std::size_t>(index)];
}

}  // namespace korvanne
