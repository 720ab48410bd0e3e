/*
 * Turns a "|"-separated filter text into NUL-separated items, then splits such items into pairs of
 * description and pattern.
 */
#include "file_filter.hpp"

namespace korvanne {

std::u32string MakeFilter(std::u32string_view text) {
  std::u32string made(text);
  for (std::size_t p = made.find(U'|'); p != std::u32string::npos; p = made.find(U'|', p + 1)) {
    made[p] = U'\0';
  }
  return made;
}

std::vector<FilterPair> FilterPairs(std::u32string_view made) {
  std::vector<std::u32string> items;
  std::size_t start = 0;
  // Using <= keeps the empty item after a trailing NUL: "a" plus NUL gives "a" and "", one pair.
  while (start <= made.size()) {
    const std::size_t end = std::min(made.find(U'\0', start), made.size());
    items.emplace_back(made.substr(start, end - start));
    start = end + 1;
  }
  std::vector<FilterPair> pairs;
  for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
    pairs.push_back({std::move(items[i]), std::move(items[i + 1])});
  }
  return pairs;
}

}  // namespace korvanne
