// The titles from made-up box scores: ties shared, the qualified alone in the rates' titles, no
// holder for a figure no one has, 三冠王 on shared titles, per league, the postseason left out.
#include "season/titles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/built_in_roster.hpp"
#include "data/text.hpp"
#include "hand_made.hpp"

namespace korvanne {
namespace {

using testing::HandMadeSeason;
using testing::Play;

// Each title's holders, one title a line: "首位打者 0.1=.500 1.4=.500" (team.batting order, or
// team.P for the pitcher); then 三冠王 when there is one.
std::string Text(const LeagueTitles& league) {
  std::string text;
  const auto holder = [](const TitleWinner& w) {
    return " " + std::to_string(w.team) + "." +
           (w.slot == kPitcherSlot ? "P" : std::to_string(w.slot + 1)) + "=" + w.value_text;
  };
  for (const Title& title : league.titles) {
    text += ToUtf8(title.title);
    for (const TitleWinner& w : title.winners) text += holder(w);
    text += "\n";
  }
  if (league.triple_crown) text += "三冠王" + holder(*league.triple_crown) + "\n";
  return text;
}

// A batter's line in one match: the match, its side, the slot, and PA H HR RBI.
struct Line {
  int number, side, slot, plate_appearances, hits, home_runs, runs_batted_in;
};

// Two leagues of two (0 and 1, 2 and 3), each pair meeting twice; then one postseason match of
// 0 and 1. Every batter bats three times a match without a hit but where lines say otherwise:
// 6 plate appearances in two matches, just 規定打席; the runs give the verdicts.
Season TwoLeagues(const std::vector<Line>& lines, const std::vector<std::array<int, 2>>& runs) {
  Season season = HandMadeSeason(4, {{1, 0, 1}, {1, 2, 3}, {2, 1, 0}, {2, 3, 2}, {3, 0, 1}});
  season.settings.league_names = {U"東", U"西"};
  season.teams[2].league = season.teams[3].league = 1;
  season.schedule[4].stage = MatchStage::ClimaxFinal;
  for (int number = 1; number <= 5; ++number) {
    const auto& r = runs[static_cast<std::size_t>(number - 1)];
    Play(season, number, r[0], r[1]);
    for (auto& slot : season.played[static_cast<std::size_t>(number - 1)]->batters)
      for (BatterBox& box : slot) box.plate_appearances = 3;
  }
  for (const Line& l : lines) {
    BatterBox& box =
        season.played[static_cast<std::size_t>(l.number - 1)]
            ->batters[static_cast<std::size_t>(l.slot)][static_cast<std::size_t>(l.side)];
    box.plate_appearances = static_cast<std::int16_t>(l.plate_appearances);
    box.hits = static_cast<std::int16_t>(l.hits);
    box.home_runs = static_cast<std::int16_t>(l.home_runs);
    box.runs_batted_in = static_cast<std::int16_t>(l.runs_batted_in);
  }
  return season;
}

TEST(Titles, EachLeaguesFromItsOwnRegularSeason) {
  const struct {
    const char* what;
    std::vector<Line> lines;
    std::vector<std::array<int, 2>> runs;
    std::string east, west;
  } cases[] = {
      {"ties shared, 三冠王 on shared titles; a league of draws and no hits has rates alone",
       {{1, 0, 0, 3, 2, 1, 2},
        {3, 1, 0, 3, 1, 1, 1},
        {1, 1, 3, 3, 2, 2, 1},
        {3, 0, 3, 3, 1, 0, 0},
        {5, 1, 3, 5, 5, 5, 10}},  // the postseason's, left out
       {{3, 1}, {0, 0}, {1, 2}, {0, 0}, {0, 9}},
       "首位打者 0.1=.500 1.4=.500\n"
       "本塁打王 0.1=2 1.4=2\n"
       "打点王 0.1=3\n"
       "最多安打 0.1=3 1.4=3\n"
       "最多勝 0.P=2\n"
       "最優秀防御率 0.P=1.06\n"
       "最高勝率 0.P=1.000\n"
       "三冠王 0.1=打率.500 2本塁打 3打点\n",
       "首位打者\n"
       "本塁打王\n"
       "打点王\n"
       "最多安打\n"
       "最多勝\n"
       "最優秀防御率 2.P=0.00 3.P=0.00\n"
       "最高勝率\n"},
      {"the best 打率 short of 規定打席 gives way; the counts go to whoever has the most",
       {{1, 0, 1, 2, 2, 0, 0},
        {3, 1, 1, 2, 1, 0, 0},
        {1, 1, 5, 3, 1, 0, 0},
        {3, 0, 5, 3, 1, 0, 0},
        {3, 0, 8, 3, 1, 1, 4},
        {2, 0, 0, 3, 1, 1, 1}},
       {{3, 1}, {2, 1}, {3, 1}, {0, 1}, {0, 0}},
       "首位打者 1.6=.333\n"
       "本塁打王 1.9=1\n"
       "打点王 1.9=4\n"
       "最多安打 0.2=3\n"
       "最多勝 0.P=1 1.P=1\n"
       "最優秀防御率 0.P=2.12\n"
       "最高勝率 0.P=.500 1.P=.500\n",
       "首位打者 2.1=.167\n"
       "本塁打王 2.1=1\n"
       "打点王 2.1=1\n"
       "最多安打 2.1=1\n"
       "最多勝 2.P=2\n"
       "最優秀防御率 2.P=0.50\n"
       "最高勝率 2.P=1.000\n"
       "三冠王 2.1=打率.167 1本塁打 1打点\n"},
  };
  for (const auto& c : cases) {
    const SeasonTitles titles = ComputeTitles(BuiltInRoster(), TwoLeagues(c.lines, c.runs));
    EXPECT_TRUE(titles.final) << c.what;
    ASSERT_EQ(titles.leagues.size(), 2u);
    EXPECT_EQ(Text(titles.leagues[0]), c.east) << c.what;
    EXPECT_EQ(Text(titles.leagues[1]), c.west) << c.what;
  }
}

TEST(Titles, TheHoldersAreNamedAndTheTitlesAreSoFarUntilTheLastMatch) {
  Season season = TwoLeagues({{1, 0, 0, 3, 2, 1, 2}}, {{3, 1}, {0, 0}, {1, 2}, {0, 0}, {0, 0}});
  season.played[3].reset();
  const SeasonTitles titles = ComputeTitles(BuiltInRoster(), season);
  EXPECT_FALSE(titles.final);
  ASSERT_TRUE(titles.leagues[0].triple_crown);
  EXPECT_EQ(ToUtf8(titles.leagues[0].triple_crown->name), "綾瀬一輝");
  EXPECT_EQ(ToUtf8(titles.leagues[0].titles[4].winners.at(0).name), "ザンバラ");
}

// 最高勝率 asks one win for every 11 of the pitcher's team's matches, rounded half up.
TEST(Titles, TheBestWinRateAmongThePitchersWithTheWinsThatQualify) {
  EXPECT_EQ(
      std::vector<int>({QualifyingWins(0), QualifyingWins(5), QualifyingWins(6), QualifyingWins(16),
                        QualifyingWins(17), QualifyingWins(120), QualifyingWins(143)}),
      std::vector<int>({0, 0, 1, 1, 2, 11, 13}));
  // 0 draws 1 sixteen times and beats it once: 1.000 with one win of the two its 17 matches
  // ask. 1 then goes 3-1 against 2: 3勝2敗 .600 in 21. 2 is 1勝3敗 in 4, where no win is asked.
  Season season = HandMadeSeason(3, {});
  for (int n = 1; n <= 21; ++n) season.schedule.push_back({n, n, n <= 17 ? 0 : 2, 1, 0u});
  season.played.resize(season.schedule.size());
  for (int n = 1; n <= 21; ++n)
    Play(season, n, n == 1 || n == 21 ? 1 : 0, n >= 18 && n <= 20 ? 1 : 0);
  const LeagueTitles titles = ComputeTitles(BuiltInRoster(), season).leagues.at(0);
  EXPECT_EQ(Text(titles).substr(Text(titles).find("最多勝")),
            "最多勝 1.P=3\n"
            "最優秀防御率\n"
            "最高勝率 1.P=.600\n");
}

}  // namespace
}  // namespace korvanne
