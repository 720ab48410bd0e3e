/*
 * Turns a match's state into one text by appending to a single string that BuildMatchReport
 * creates and passes to each section in turn. The sections only read the state, so the report
 * reflects whatever the state holds at the time of the call. Lineup entries are indices into the
 * player table, which is needed wherever a player's name is printed. Each section writes its own
 * closing blank line, so the spacing depends on their order.
 */
#include "report.hpp"

#include <string_view>

#include "data/text.hpp"
#include "rules.hpp"

namespace korvanne {

namespace {

constexpr std::u32string_view kCrLf = U"\r\n";
// Its segments match the line score's columns: three characters for the team, then two for each
// inning, R and H. A change to any cell width must be made here, in the heading and in AddTeamRow
// together.
constexpr std::u32string_view kRule = U"---+--+--+--+--+--+--+--+--+--+--+--+";

// The name field of a lineup entry.
std::u32string_view NameOf(const PlayerTable& PlayerData, std::int16_t index) {
  return PlayerName(PlayerRecord(PlayerData, index));
}

void AddTeamRow(std::u32string& out, const MatchState& state, std::size_t side) {
  // Padding before cutting gives exactly three characters: "AB" becomes "AB ", and "ABCD" becomes
  // "ABC".
  out += (state.TeamIni[side] + U"   ").substr(0, 3);
  out += U'|';
  for (std::size_t i = 0; i < kInnings; ++i) {
    // Only the home side's ninth inning can show X; without this branch, its -1 would be printed
    // as "-1".
    if (side == 1 && i == kInnings - 1 && state.InningScore[i][1] == -1) {
      out += U" X|";
      continue;
    }
    out += TwoCharCell(state.InningScore[i][side]);
    out += U'|';
  }
  out += TwoCharCell(state.TeamScore[side]);
  out += U'|';
  out += TwoCharCell(state.TeamHit[side]);
  out += U'|';
}

void AddPitcherLine(std::u32string& out, std::u32string_view head, const MatchState& state,
                    const PlayerTable& PlayerData, std::size_t side) {
  out += head;
  out += NameOf(PlayerData, state.Lineup[9][side]);
  out += side == 0 ? U"（先攻：" : U"（後攻：";
  out += state.TeamName[side];
  out += U"）";
  out += kCrLf;
}

}  // namespace

std::u32string TwoCharCell(int value) {
  // Built front to back: g++ 12 at -O3 warns falsely (-Wrestrict) about a text put before another.
  std::u32string text = value >= 0 ? U" " : U"";
  text += Decimal(value);
  // The leading space guarantees two characters even for one digit. For 100, " 100" is cut to its
  // last two characters, "00", so the columns keep their width but the hundreds are lost.
  return text.substr(text.size() - 2);
}

void AddHeader(std::u32string& ResultText, const MatchState& state) {
  ResultText += state.TeamName[0];
  ResultText += U" 対 ";
  ResultText += state.TeamName[1];
  ResultText += kCrLf;
  ResultText += U"球場：";
  ResultText += state.ParkName;
  ResultText += kCrLf;
  ResultText += U"入場客数：";
  ResultText += Decimal(state.NyujouSu);
  ResultText += U"人";
  ResultText += kCrLf;
  ResultText += kCrLf;
}

void AddLineScore(std::u32string& ResultText, const MatchState& state) {
  ResultText += U"   | 1| 2| 3| 4| 5| 6| 7| 8| 9| R| H|";
  ResultText += kCrLf;
  ResultText += kRule;
  ResultText += kCrLf;
  AddTeamRow(ResultText, state, 0);
  ResultText += kCrLf;
  ResultText += kRule;
  ResultText += kCrLf;
  AddTeamRow(ResultText, state, 1);
  ResultText += kCrLf;
  ResultText += kCrLf;
}

void AddWinLose(std::u32string& ResultText, const MatchState& state,
                const PlayerTable& PlayerData) {
  // A tie has no winning side to index, so both headings are printed without a pitcher.
  if (state.TeamScore[0] != state.TeamScore[1]) {
    const std::size_t w = state.TeamScore[0] > state.TeamScore[1] ? 0 : 1;
    AddPitcherLine(ResultText, U"勝：", state, PlayerData, w);
    AddPitcherLine(ResultText, U"負：", state, PlayerData, 1 - w);
  } else {
    ResultText += U"勝：";
    ResultText += kCrLf;
    ResultText += U"負：";
    ResultText += kCrLf;
  }
  ResultText += kCrLf;
}

void AddHomeRuns(std::u32string& ResultText, const MatchState& state) {
  ResultText += U"【本塁打】";
  ResultText += kCrLf;
  for (std::size_t s = 0; s < 2; ++s) {
    ResultText += state.TeamName[s];
    ResultText += U"：";
    ResultText += kCrLf;
    ResultText += state.HomerList[s];
    ResultText += kCrLf;
    ResultText += kCrLf;
  }
}

void AddDasekiList(std::u32string& ResultText, const MatchState& state,
                   const PlayerTable& PlayerData) {
  ResultText += U"【打席結果】";
  ResultText += kCrLf;
  for (std::size_t s = 0; s < 2; ++s) {
    ResultText += state.TeamName[s];
    ResultText += U"：";
    ResultText += kCrLf;
    for (std::size_t j = 0; j < kBattingOrder; ++j) {
      ResultText += Decimal(static_cast<std::int64_t>(j) + 1);
      ResultText += U"番 ";
      // The same j selects the player and the results, so both arrays must stay in batting order;
      // only the printed number starts at 1.
      ResultText += NameOf(PlayerData, state.Lineup[j][s]);
      ResultText += U'\t';
      ResultText += state.DasekiResult[j][s];
      ResultText += kCrLf;
    }
    ResultText += kCrLf;
  }
  ResultText += kCrLf;
}

void AddGameLog(std::u32string& ResultText, const MatchState& state) {
  ResultText += U"【試合経過】";
  ResultText += kCrLf;
  ResultText += state.GameLog;
  ResultText += kCrLf;
  ResultText += kCrLf;
}

std::u32string BuildMatchReport(const MatchState& state, const PlayerTable& PlayerData) {
  std::u32string ResultText;
  AddHeader(ResultText, state);
  AddLineScore(ResultText, state);
  AddWinLose(ResultText, state, PlayerData);
  AddHomeRuns(ResultText, state);
  AddDasekiList(ResultText, state, PlayerData);
  AddGameLog(ResultText, state);
  return ResultText;
}

}  // namespace korvanne
