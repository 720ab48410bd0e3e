/*
 * Plays whole matches from fixed seeds with a TerminalView attached, then compares what the view
 * printed with the log that the game kept in its MatchState. Both texts are cut into lines and
 * filtered down to the play-by-play, so the view's other output does not disturb the comparison;
 * its first and last lines are checked separately.
 */
#include "terminal_view.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "data/text.hpp"
#include "match/engine.hpp"
#include "sim.hpp"

namespace korvanne::sim {
namespace {

// A final newline adds no empty element, so back() is the last line printed.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What --watch prints of a match must be its play-by-play as it happens: every half-inning
// header and plate-appearance line of the log, in order, with two spaces for the tab.
TEST(TerminalView, PrintsThePlayByPlayAsItHappens) {
  PlayerTable PlayerData;
  LoadPlayerData(PlayerData);
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    MatchState state;
    state.TeamData = {U"0098000500770021004900450094009700910082青空クラブ/Ao",
                      U"0076007900610060007200570066010000650053紅ツバメ/Krn"};
    std::ostringstream out;
    TerminalView view(out);
    NoPacer pacer;
    MtRandom rnd(seed);
    Game game(PlayerData, state, &view, pacer, rnd);
    game.StartStep();
    // The body is empty because NextStep itself advances the match.
    while (game.NextStep() != StepEnd::Ended) {
    }

    std::vector<std::string> expected;
    for (std::string line : Lines(TerminalText(state.GameLog))) {
      // The log's closing line is dropped because the view words the ending differently, as
      // checked below.
      if (line.empty() || line == "試合終了") continue;
      if (const auto tab = line.find('\t'); tab != std::string::npos) line.replace(tab, 1, "  ");
      expected.push_back(line);
    }
    std::vector<std::string> printed;
    const std::vector<std::string> all = Lines(out.str());
    for (const auto& line : all)
      if (line.find("アウト [") != std::string::npos || line.find("の攻撃") != std::string::npos)
        printed.push_back(line);
    EXPECT_EQ(printed, expected) << "seed " << seed;
    // Stops here on empty output, since front() and back() need an element.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), "青空クラブ 対 紅ツバメ");
    EXPECT_EQ(all.back(), "  ゲームセット");
  }
}

}  // namespace
}  // namespace korvanne::sim
