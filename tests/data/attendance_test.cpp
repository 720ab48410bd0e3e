#include "data/attendance.hpp"

#include <gtest/gtest.h>

#include "data/text.hpp"

namespace korvanne {
namespace {

struct AttendanceCase {
  const char* text;
  std::optional<std::int32_t> expected;
};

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

TEST(AttendanceNumber, ValuesBeyondThirtyTwoBitsAreOutOfRangeNotWrapped) {
  for (const char* text :
       {"9E9", "-9E9", "2147483648", "-2147483649", "1E400", "&HFFFFFFFF", "&O777777777777"}) {
    EXPECT_EQ(AttendanceNumber(FromUtf8(text)), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace korvanne
