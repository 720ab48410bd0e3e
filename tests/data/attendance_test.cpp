/*
 * Checks how AttendanceNumber reads free text as a 32-bit whole number. Text without a leading
 * number gives 0, while a number outside the range gives an empty optional, so the two outcomes
 * stay distinct.
 */
#include "data/attendance.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "data/text.hpp"

namespace korvanne {
namespace {

struct AttendanceCase {
  const char* text;
  std::optional<std::int32_t> expected;
};

// Halves go to the even neighbor: 2.5 gives 2 but 3.5 gives 4. Blanks, tabs and line breaks inside
// a number are skipped, and reading stops at the first character that cannot continue it, so "1E"
// is 1.
TEST(AttendanceNumber, ReadsTheBoxAsTheMatchSetupDoes) {
  const AttendanceCase cases[] = {
      {"25000", 25000},
      {"", 0},
      {"12ab", 12},
      {"1 0", 10},
      {"\t1\n2", 12},
      {"2.5", 2},
      {"3.5", 4},
      {"-2.5", -2},
      {"1.5", 2},
      {".5", 0},
      {"-5", -5},
      {"+7", 7},
      {"1E3", 1000},
      {"1e+2", 100},
      {"0.5E1", 5},
      {"1E", 1},
      {"1E-999", 0},
      {"abc", 0},
      {"-", 0},
      {"&H1F", 31},
      {"&hff", 255},
      {"&O17", 15},
      {"&H", 0},
      {"&O9", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"２５", 0},
      {"99999", 99999},
      {"-9999", -9999},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AttendanceNumber(FromUtf8(c.text)), c.expected) << '"' << c.text << '"';
  }
}

// Numbers that a double cannot hold: the nearest whole number of any too small for it is 0,
// however it is written; one too large is out of range, even with a negative exponent.
TEST(AttendanceNumber, NumbersBeyondADoubleByTheirSize) {
  const std::string zeros(323, '0');
  // This is 1E-324, under half the smallest positive double, so a plain conversion yields zero.
  const std::string tiny = "0." + zeros + "1";
  const std::string huge = "1" + std::string(400, '0');
  // The exponent counts before the size is judged: 1E400 with E-5 is still far too large, but with
  // E-500 it is 1E-100 and rounds to 0.
  const std::pair<std::string, std::optional<std::int32_t>> cases[] = {
      {tiny, 0},
      {"-" + tiny, 0},
      {tiny + "E2", 0},
      {"000" + tiny, 0},
      {"1E-400", 0},
      {"-1E-400", 0},
      {huge + "E-5", std::nullopt},
      {huge + "E-500", 0},
      {"0." + zeros + "1E400", std::nullopt},
      {huge, std::nullopt},
      {"1E99999999999999999999999", std::nullopt},
      {"1E-99999999999999999999999", 0},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(AttendanceNumber(FromUtf8(text)), expected) << '"' << text << '"';
  }
}

TEST(AttendanceNumber, ValuesBeyondThirtyTwoBitsAreOutOfRangeNotWrapped) {
  // The decimal cases include the first value past each limit. Cut to 32 bits, &HFFFFFFFF would
  // read as -1.
  for (const char* text :
       {"9E9", "-9E9", "2147483648", "-2147483649", "1E400", "&HFFFFFFFF", "&O777777777777"}) {
    EXPECT_EQ(AttendanceNumber(FromUtf8(text)), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace korvanne
