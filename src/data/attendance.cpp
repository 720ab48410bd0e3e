#include "attendance.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace korvanne {

namespace {

bool IsDigitIn(char32_t c, int base) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0') < base;
  if (base == 16) return (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
  return false;
}

// &H / &O forms: the digits that follow, as an unsigned number; no digits give 0.
std::optional<std::int32_t> ReadRadix(std::u32string_view digits, int base) {
  std::uint64_t value = 0;
  for (char32_t c : digits) {
    if (!IsDigitIn(c, base)) break;
    const auto d = c <= U'9' ? c - U'0' : (c | 0x20) - U'a' + 10;
    value = value * static_cast<std::uint64_t>(base) + d;
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// The longest prefix of the form [sign] digits [. digits] [E [sign] digits], as ASCII.
std::string DecimalPrefix(std::u32string_view s) {
  std::string out;
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t n = 0;
    while (i < s.size() && IsDigitIn(s[i], 10)) out += static_cast<char>(s[i++]), ++n;
    return n;
  };
  if (i < s.size() && (s[i] == U'+' || s[i] == U'-')) out += static_cast<char>(s[i++]);
  std::size_t mantissa = digits();
  if (i < s.size() && s[i] == U'.') {
    out += '.';
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return {};
  if (i < s.size() && (s[i] == U'E' || s[i] == U'e')) {
    const std::size_t mark = out.size(), back = i;
    out += 'e';
    ++i;
    if (i < s.size() && (s[i] == U'+' || s[i] == U'-')) out += static_cast<char>(s[i++]);
    if (digits() == 0) out.resize(mark), i = back;  // "1E" reads as 1
  }
  return out;
}

// Whether a number that a double cannot hold is too small rather than too large: the power of
// ten of its first nonzero digit, plus its exponent, is negative. ("0." and 323 zeros before a
// 1 is as small as 1E-400.)
bool TooSmall(std::string_view number) {
  const std::size_t e = number.find('e');
  const std::string_view mantissa = number.substr(0, e);
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return true;
  const long long place = first < point ? static_cast<long long>(point - first) - 1
                                        : -static_cast<long long>(first - point);
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = number.substr(e + 1);
    const bool negative = !digits.empty() && digits[0] == '-';
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
    for (const char d : digits) exponent = std::min(exponent * 10 + (d - '0'), 1LL << 40);
    if (negative) exponent = -exponent;
  }
  return place + exponent < 0;
}

}  // namespace

std::optional<std::int32_t> AttendanceNumber(std::u32string_view text) {
  std::u32string s;
  for (char32_t c : text)
    if (c != U' ' && c != U'\t' && c != U'\n') s += c;

  if (s.size() >= 2 && s[0] == U'&') {
    if (s[1] == U'H' || s[1] == U'h') return ReadRadix(std::u32string_view(s).substr(2), 16);
    if (s[1] == U'O' || s[1] == U'o') return ReadRadix(std::u32string_view(s).substr(2), 8);
  }

  const std::string number = DecimalPrefix(s);
  if (number.empty()) return 0;
  const bool negative = number[0] == '-';
  const char* first = number.data() + (number[0] == '-' || number[0] == '+');
  double value = 0;
  const auto [end, ec] = std::from_chars(first, number.data() + number.size(), value);
  if (ec == std::errc::result_out_of_range)  // too small is nearest to 0; too large is out of range
    return TooSmall(number) ? std::optional<std::int32_t>(0) : std::nullopt;
  if (ec != std::errc() || end != number.data() + number.size()) return 0;
  if (negative) value = -value;
  // The default rounding mode of nearbyint rounds halves to even.
  const double whole = std::nearbyint(value);
  if (!(whole >= std::numeric_limits<std::int32_t>::min() &&
        whole <= std::numeric_limits<std::int32_t>::max()))
    return std::nullopt;
  return static_cast<std::int32_t>(whole);
}

}  // namespace korvanne
