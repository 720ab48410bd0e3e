/*
 * Prints ratios of whole numbers as decimals without floating point, so that equal ratios give
 * equal texts: the ratio is rounded to a scaled integer first, then split into its whole part and
 * padded digits.
 */
#include "figures.hpp"

namespace korvanne {

namespace {

// Int(numerator × scale / denominator + 1/2), in whole numbers.
std::int64_t RoundedHalfUp(std::int64_t numerator, std::int64_t denominator, std::int64_t scale) {
  // 1 of 16 at a scale of 1000 is (2000 + 16) / 32 = 63.
  return (2 * scale * numerator + denominator) / (2 * denominator);
}

std::string Padded(std::int64_t value, std::size_t places) {
  std::string digits = std::to_string(value);
  return std::string(digits.size() < places ? places - digits.size() : 0, '0') + digits;
}

}  // namespace

std::string ThreePlaces(std::int64_t part, std::int64_t whole) {
  // Rounding before the split lets a carry through: 1999 of 2000 gives 1000 thousandths, printed
  // as "1.000".
  const std::int64_t thousandths = RoundedHalfUp(part, whole, 1000);
  return (thousandths >= 1000 ? std::to_string(thousandths / 1000) : std::string()) + "." +
         Padded(thousandths % 1000, 3);
}

std::string TwoPlaces(std::int64_t numerator, std::int64_t denominator) {
  const std::int64_t hundredths = RoundedHalfUp(numerator, denominator, 100);
  return std::to_string(hundredths / 100) + "." + Padded(hundredths % 100, 2);
}

}  // namespace korvanne
