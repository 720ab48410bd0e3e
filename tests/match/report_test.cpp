// The match report built from constructed final states: the whole text of the worked report byte
// for byte, then the number formats, the team column and the pitcher lines case by case.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures.hpp"
#include "match/report.hpp"

namespace korvanne::test {
namespace {

// Text written as it reads: "⇥" stands for the tab and each line break is CR LF.
std::u32string Crlf(std::u32string_view text) {
  // Raw string literals hold bare line feeds, so each is widened to CR LF here. Text that already
  // has CR LF must not come in: its CR would be copied and a second one added before the line
  // feed.
  std::u32string out;
  for (char32_t c : text) {
    if (c == U'\n') {
      out += U"\r\n";
    } else {
      out += c == U'⇥' ? U'\t' : c;
    }
  }
  return out;
}

// The worked report (tests/common/worked_report.txt, which the reference model's checks read too),
// as the report builder writes it.
std::u32string WorkedReport() {
  std::ifstream in(KORVANNE_WORKED_REPORT, std::ios::binary);
  EXPECT_TRUE(in) << KORVANNE_WORKED_REPORT;
  return Crlf(FromUtf8(std::string(std::istreambuf_iterator<char>(in), {})));
}

// The text after `heading`, up to the `end` that follows it.
std::u32string_view Section(std::u32string_view text, std::u32string_view heading,
                            std::u32string_view end) {
  const std::size_t start = text.find(heading) + heading.size();
  return text.substr(start, text.find(end, start) - start);
}

// 白組 (Wht) at 赤組 (Rd), 5-3, the bottom of the ninth not played.
MatchState KnownFinalState() {
  MatchState m;
  m.TeamData = {kWhiteLine, kRedLine};
  m.ParkName = U"ユニヴァーススタジアム";
  m.NyujouSu = 25000;
  for (std::size_t j = 0; j < 10; ++j) {
    m.Lineup[j][0] = static_cast<std::int16_t>(j);
    m.Lineup[j][1] = static_cast<std::int16_t>(j + 10);
  }
  m.TeamName = {U"白組", U"赤組"};
  m.TeamIni = {U"Wht", U"Rd"};
  m.TeamScore = {3, 5};
  m.TeamHit = {8, 11};
  const int white[9] = {0, 1, 0, 0, 2, 0, 0, 0, 0};
  const int red[9] = {0, 0, 1, 0, 0, 3, 0, 1, -1};
  for (std::size_t i = 0; i < 9; ++i) {
    m.InningScore[i][0] = static_cast<std::int16_t>(white[i]);
    m.InningScore[i][1] = static_cast<std::int16_t>(red[i]);
  }
  m.HomerList = {U" 白四(5回)", U" 赤三(3回)／ 赤五(6回)"};
  // The histories and the play-by-play as the worked report prints them: it copies both whole.
  const std::u32string worked = WorkedReport();
  const std::u32string_view list = Section(worked, U"【打席結果】\r\n", U"\r\n\r\n\r\n");
  std::size_t at = 0;
  for (std::size_t s = 0; s < 2; ++s) {
    at = list.find(U"\r\n", at) + 2;  // past the side's name
    for (std::size_t j = 0; j < 9; ++j) {
      const std::size_t end = list.find(U"\r\n", at);
      const std::u32string_view row = list.substr(at, end - at);
      m.DasekiResult[j][s] = row.substr(row.find(U'\t') + 1);
      at = end + 2;
    }
    at += 2;  // the empty line between the sides
  }
  std::u32string_view log = worked;
  log.remove_prefix(log.find(U"【試合経過】\r\n") +
                    std::u32string_view(U"【試合経過】\r\n").size());
  log.remove_suffix(std::u32string_view(U"\r\n\r\n").size());  // the report's own end
  m.GameLog = log;
  return m;
}

TEST(BuildMatchReport, KnownMatchByteForByte) {
  const std::u32string expected = WorkedReport();
  const MatchState m = KnownFinalState();
  const MatchState before = m;
  const std::u32string report = BuildMatchReport(m, HandMadeRoster());
  EXPECT_EQ(ToUtf8(report), ToUtf8(expected));
  EXPECT_EQ(report, expected);
  EXPECT_EQ(Dump(m), Dump(before));
}

TEST(TwoCharCell, KeepsTheLastTwoCharactersOfASpacePaddedNumber) {
  // A number wider than the cell loses its leading digits, so 100 prints as 00 and 123 as 23. The
  // minus sign takes up one of the two places.
  const std::vector<std::pair<int, std::u32string>> cases = {
      {0, U" 0"},  {7, U" 7"},   {9, U" 9"},   {10, U"10"},
      {99, U"99"}, {100, U"00"}, {123, U"23"}, {-1, U"-1"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(TwoCharCell(value), text) << value;
}

// Splits at each CR LF and drops the breaks, so a blank line comes back as an empty string. Text
// after the last break is not returned; it fails the test instead.
std::vector<std::u32string> Lines(const std::u32string& text) {
  std::vector<std::u32string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(U"\r\n", start)) != text.npos; start = end + 2)
    out.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "text does not end in CR LF";
  return out;
}

TEST(AddLineScore, TeamColumnAndWideCells) {
  MatchState m = KnownFinalState();
  struct Case {
    std::u32string ini, column;
  };
  for (const Case& c :
       {Case{U"A", U"A  |"}, Case{U"Mt", U"Mt |"}, Case{U"Wht", U"Wht|"}, Case{U"", U"   |"}}) {
    // Both sides get the same initials, so one expected column serves the visitors' row and the
    // home row.
    m.TeamIni = {c.ini, c.ini};
    std::u32string text;
    AddLineScore(text, m);
    const auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_TRUE(lines[2].starts_with(c.column)) << ToUtf8(lines[2]);
    EXPECT_TRUE(lines[4].starts_with(c.column)) << ToUtf8(lines[4]);
    // The initials and their bar take 4 characters, and the nine innings, runs and hits take 3
    // each: 4 + 11 * 3 = 37. The ruled lines must be as wide as the rows.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(lines[i].size(), 37u) << i;
    EXPECT_EQ(lines[5], U"");
  }

  // Ten or more runs in an inning or in all, and a hundred or more hits; a played ninth.
  m.TeamIni = {U"Mt", U"Krn"};
  // The other innings keep their values from the known match, so the totals still add up: 12+1+2
  // and 1+3+1+10 are both 15. The 10 replaces the -1, so the last cell shows a number and no X.
  m.InningScore[0][0] = 12;
  m.InningScore[8][1] = 10;
  m.TeamScore = {15, 15};
  m.TeamHit = {100, 9};
  std::u32string text;
  AddLineScore(text, m);
  const auto lines = Lines(text);
  EXPECT_EQ(lines[2], U"Mt |12| 1| 0| 0| 2| 0| 0| 0| 0|15|00|");
  EXPECT_EQ(lines[4], U"Krn| 0| 0| 1| 0| 0| 3| 0| 1|10|15| 9|");
}

TEST(AddWinLose, NamesTheSidesPitchersOrNobodyOnADraw) {
  const PlayerTable roster = HandMadeRoster();
  MatchState m = KnownFinalState();
  struct Case {
    int visitors, home;
    std::u32string text;
  };
  for (const Case& c : {Case{2, 1, U"勝：白投（先攻：白組）\r\n負：赤投（後攻：赤組）\r\n\r\n"},
                        Case{0, 1, U"勝：赤投（後攻：赤組）\r\n負：白投（先攻：白組）\r\n\r\n"},
                        Case{4, 4, U"勝：\r\n負：\r\n\r\n"}, Case{0, 0, U"勝：\r\n負：\r\n\r\n"}}) {
    // Only the totals change while the inning scores stay those of a 3-5 match, so the winner must
    // come from TeamScore.
    m.TeamScore = {static_cast<std::int16_t>(c.visitors), static_cast<std::int16_t>(c.home)};
    std::u32string text;
    AddWinLose(text, m, roster);
    EXPECT_EQ(text, c.text) << c.visitors << "-" << c.home;
  }
}

TEST(AddHeader, EmptyParkAndOtherAttendances) {
  MatchState m = KnownFinalState();
  m.ParkName.clear();
  for (const auto& [people, line] :
       std::vector<std::pair<std::int32_t, std::u32string>>{{0, U"入場客数：0人"},
                                                            {2147483647, U"入場客数：2147483647人"},
                                                            {-5, U"入場客数：-5人"}}) {
    m.NyujouSu = people;
    std::u32string text;
    AddHeader(text, m);
    // The park line stays even when the name is empty, and the attendance prints with its sign and
    // without digit grouping.
    EXPECT_EQ(text, U"白組 対 赤組\r\n球場：\r\n" + line + U"\r\n\r\n");
  }
}

TEST(AddHomeRuns, ASideWithoutHomeRunsHasTwoEmptyLines) {
  MatchState m = KnownFinalState();
  m.HomerList = {U"", U" 赤三(3回)"};
  std::u32string text;
  AddHomeRuns(text, m);
  // One of the two empty lines is the side's empty list, the other the blank line that closes each
  // side's part.
  EXPECT_EQ(text, U"【本塁打】\r\n白組：\r\n\r\n\r\n赤組：\r\n 赤三(3回)\r\n\r\n");
}

TEST(BuildMatchReport, AMatchEndedOnAHitEndsTheSameWay) {
  MatchState m = KnownFinalState();
  m.GameLog = U"9回ウラ  赤組の攻撃\r\n0アウト [3][-][-] 8番 赤八\tヒット\r\n\r\n試合終了";
  const auto lines = Lines(BuildMatchReport(m, HandMadeRoster()));
  // Guards the step back of six lines from the end, which would otherwise leave the vector.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(
      std::vector<std::u32string>(lines.end() - 6, lines.end()),
      (std::vector<std::u32string>{U"【試合経過】", U"9回ウラ  赤組の攻撃",
                                   U"0アウト [3][-][-] 8番 赤八\tヒット", U"", U"試合終了", U""}));
  // 4 + 6 + 3 + 7 + 24 lines before the play-by-play.
  EXPECT_EQ(lines[44], U"【試合経過】");
}

}  // namespace
}  // namespace korvanne::test
