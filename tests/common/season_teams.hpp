// Teams for seasons in tests and benchmarks: the players of the four teams that the game ships,
// in batting orders turned round for the teams after the fourth, under names of their own.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "season/season.hpp"
#include "season/season_file.hpp"

namespace korvanne {

// A failed check on a season file's problem shows its text, not its bytes.
inline void PrintTo(const SeasonFileError& error, std::ostream* out) {
  *out << (error == SeasonFileProblem::None ? "none" : SeasonFileProblemText(error));
}
inline void PrintTo(SeasonFileProblem problem, std::ostream* out) {
  PrintTo(SeasonFileError(problem), out);
}

}  // namespace korvanne

namespace korvanne::testing {

inline std::vector<SeasonTeam> SeasonTeams(int count) {
  static const std::array<std::u32string, 4> kShipped = {
      U"0098000500770021004900450094009700910082", U"0076007900610060007200570066010000650053",
      U"0017001800190020002100230024002600270031", U"0051001200840071008700990107003800440014"};
  // As many as two leagues hold.
  static const std::array<std::u32string, kMaxSeasonTeams> kNames = {
      U"白鷺クラブ", U"黒潮",   U"若葉", U"稲妻", U"北風", U"夕凪", U"朝霧", U"銀河",
      U"火山",       U"大樹団", U"疾風", U"満月", U"紅葉", U"雷鳥", U"白波", U"青嵐",
      U"春雷",       U"野分",   U"流星", U"彩雲", U"潮騒", U"旋風", U"木枯", U"東雲"};
  std::vector<SeasonTeam> teams;
  for (int i = 0; i < count; ++i) {
    const std::u32string& slots = kShipped[static_cast<std::size_t>(i % 4)];
    // The nine batters turned round by i / 4 places; the pitcher stays.
    const std::size_t turn = static_cast<std::size_t>(i / 4) * 4;
    const std::u32string batters = slots.substr(0, 36);
    std::u32string line = batters.substr(turn) + batters.substr(0, turn) + slots.substr(36);
    const std::u32string initial(1, static_cast<char32_t>(U'A' + i));
    line += kNames[static_cast<std::size_t>(i)] + U"/" + initial;
    teams.push_back({line, kNames[static_cast<std::size_t>(i)], initial, U""});
  }
  return teams;
}

}  // namespace korvanne::testing
