// The file dialogs' filter text: pairs of a description and a pattern, every item separated from
// the next by "|", as in "チームデータ(*.tdt)|*.tdt".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvanne {

inline constexpr std::u32string_view kTeamFileFilter = U"チームデータ(*.tdt)|*.tdt";
inline constexpr std::u32string_view kReportFileFilter = U"テキスト(*.txt)|*.txt";
inline constexpr std::u32string_view kSeasonFileFilter = U"シーズンデータ(*.kvs)|*.kvs";

// Every "|" becomes a NUL character; the length does not change.
std::u32string MakeFilter(std::u32string_view text);

struct FilterPair {
  std::u32string description;
  std::u32string pattern;
  friend bool operator==(const FilterPair&, const FilterPair&) = default;
};

// The pairs of a filter after MakeFilter; an unpaired last description is dropped, as the
// system's dialog ignores it.
std::vector<FilterPair> FilterPairs(std::u32string_view made);

}  // namespace korvanne
