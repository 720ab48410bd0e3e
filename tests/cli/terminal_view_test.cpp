/*
 * Plays whole matches with a TerminalView attached and compares what it wrote to a string stream
 * with the log the same match left in its MatchState. A separate table of cases holds ProgressLine
 * to its exact text, from nothing done to a total that was overtaken.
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

// A newline at the very end adds no empty last line, so back() is the last line printed; blank
// lines in between are kept.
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
    // Ten four-character slots, then the name and the initial around the slash; the two names
    // return in the title line checked below.
    state.TeamData = {U"0098000500770021004900450094009700910082青空クラブ/Ao",
                      U"0076007900610060007200570066010000650053紅ツバメ/Krn"};
    std::ostringstream out;
    TerminalView view(out);
    NoPacer pacer;
    MtRandom rnd(seed);
    Game game(PlayerData, state, &view, pacer, rnd);
    game.StartStep();
    while (game.NextStep() != StepEnd::Ended) {
    }

    // The log's closing line is skipped because the view ends with a line of its own, checked
    // separately below.
    std::vector<std::string> expected;
    for (std::string line : Lines(TerminalText(state.GameLog))) {
      if (line.empty() || line == "試合終了") continue;
      if (const auto tab = line.find('\t'); tab != std::string::npos) line.replace(tab, 1, "  ");
      expected.push_back(line);
    }
    std::vector<std::string> printed;
    const std::vector<std::string> all = Lines(out.str());
    // Keeps just the two kinds of line that the log is compared on; anything else the view prints
    // is dropped here, so it cannot fail the comparison.
    for (const auto& line : all)
      if (line.find("アウト [") != std::string::npos || line.find("の攻撃") != std::string::npos)
        printed.push_back(line);
    EXPECT_EQ(printed, expected) << "seed " << seed;
    // Stops the test here if nothing was printed, since front() and back() need at least one line.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), "青空クラブ 対 紅ツバメ");
    EXPECT_EQ(all.back(), "  ゲームセット");
  }
}

TEST(Progress, LineTellsDoneTotalRateAndTimeLeft) {
  struct Case {
    std::uint64_t done, total;
    const char* unit;
    double seconds;
    std::string line;
  };
  // Time left is the remainder over the rate: 7,500 matches at 1250/s give 0:06, and 4,000
  // fixtures at 1/s give 1:06:40. With nothing done there is no rate to divide by, hence the
  // dashes.
  const Case cases[] = {
      {0, 10000, "matches", 1.0, "0 / 10,000 matches  0.0%  0/s  --:-- left"},
      {2500, 10000, "matches", 2.0, "2,500 / 10,000 matches  25.0%  1250/s  0:06 left"},
      {4000000, 1000000000000, "matches", 1.0,
       "4,000,000 / 1,000,000,000,000 matches  0.0%  4 M/s  2 d 21 h left"},
      {90000, 300000, "teams measured", 3.0,
       "90,000 / 300,000 teams measured  30.0%  30 k/s  0:07 left"},
      {5000, 9000, "fixtures", 5000.0, "5,000 / 9,000 fixtures  55.6%  1/s  1:06:40 left"},
      // A total that grows (best) never shows more done than it.
      {12, 10, "teams measured", 1.0, "10 / 10 teams measured  100.0%  10/s  0:00 left"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProgressLine(c.done, c.total, c.unit, c.seconds), c.line) << c.line;
}

}  // namespace
}  // namespace korvanne::sim
