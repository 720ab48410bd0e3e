/*
 * Holds the built-in player records to a second copy of their first fourteen characters, and runs
 * the lookup, rating and name functions on loaded tables and on literal records. A record is read
 * by position: the ID at 0 to 3, F or P at 4, two two-digit ratings at 5 to 8, the cost digit at
 * 10 and the name from 14 on. Loaded() gives a test its own table, so clearing or overwriting
 * entries in one test reaches no other.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "data/roster.hpp"
#include "data/text.hpp"

namespace korvanne {
namespace {

// Characters 1-14 of every built-in record, as the game's data sheet lists them, row by row.
const std::u32string_view kSheet[kBuiltInPlayers] = {
    U"0001F484409AA0", U"0002P080809AAS", U"0003F563609SB0", U"0004P080617ABA", U"0005F552307SD0",
    U"0006F225607DS0", U"0007F254606DA0", U"0008F295608CS0", U"0009P040846CAD", U"0010F304106CB0",
    U"0011F463908AB0", U"0012F533208SC0", U"0013F183203EC0", U"0014P061028BSB", U"0015F365609BS0",
    U"0016P041024DBB", U"0017F252503DD0", U"0018F253905DB0", U"0019F253204DC0", U"0020F214305EA0",
    U"0021F461805AE0", U"0022P060435BCC", U"0023F244706DA0", U"0024F221501DE0", U"0025F413707BB0",
    U"0026F393206BC0", U"0027F323205CC0", U"0028F294907CA0", U"0029F222102DE0", U"0030F251802DE0",
    U"0031P010222EDB", U"0032P020131DEC", U"0033F152101ED0", U"0034F322504CD0", U"0035F464609AA0",
    U"0036F364908BA0", U"0037F182502ED0", U"0038F231601DE0", U"0039F321803CE0", U"0040P040133CEC",
    U"0041F202302ED0", U"0042F183904EB0", U"0043F153503EC0", U"0044F241301DE0", U"0045F391804BE0",
    U"0046F203003EC0", U"0047P030213DDA", U"0048F302003CE0", U"0049F451404??0", U"0050F145004??0",
    U"0051F554209SB0", U"0052F274406DA0", U"0053P100448SCA", U"0054F425509BS0", U"0055F404008BB0",
    U"0056P050827CAB", U"0057F353505CC0", U"0058F342404CD0", U"0059F373807BB0", U"0060F334306CA0",
    U"0061F294805CA0", U"0062P020703DBA", U"0063F173403EC0", U"0064F192201ED0", U"0065F212001EE0",
    U"0066F252502DD0", U"0067F292003CE0", U"0068F243404DC0", U"0069F251602DE0", U"0070P060114BEB",
    U"0071F402805??0", U"0072F373705??0", U"0073P010935???", U"0074F252505??0", U"0075P030345???",
    U"0076F336007CS0", U"0077F552207SD0", U"0078F261602DE0", U"0079F425008BA0", U"0080F222603DD0",
    U"0081F494809AA0", U"0082P070717BBA", U"0083F381604BE0", U"0084F403506BC0", U"0085P020925DAC",
    U"0086F283905DB0", U"0087F332804CD0", U"0088P030534DCC", U"0089F242403DD0", U"0090F262203DD0",
    U"0091F261801DE0", U"0092F233204DC0", U"0093F194204EB0", U"0094F282202DD0", U"0095P070105BES",
    U"0096F303505CC0", U"0097F371003BE0", U"0098F543608SB0", U"0099F292503CD0", U"0100F152701ED0",
    U"0101F404808BA0", U"0102F332905CC0", U"0103F124104EB0", U"0104F272203DD0", U"0105P100206SD0",
    U"0106P050004CE0", U"0107F292503??0", U"0108F243205DC0", U"0109F384207BB0", U"0110F234707DA0",
};

PlayerTable Loaded() {
  PlayerTable table;
  LoadPlayerData(table);
  return table;
}

TEST(Roster, FixedPartOfEveryRecordMatchesTheDataSheet) {
  const PlayerTable table = Loaded();
  for (int i = 0; i < kBuiltInPlayers; ++i) {
    // The cut at kNameAt leaves the name out; names are held to rules, not to a list, in
    // DisplayNamesFollowTheNamingRules. A record missing from the table gives an empty text here
    // and fails.
    EXPECT_EQ(ToUtf8(table[i].substr(0, kNameAt)), ToUtf8(kSheet[i])) << "entry " << i;
  }
  for (int i = kBuiltInPlayers; i < kPlayerDataSize; ++i) EXPECT_TRUE(table[i].empty()) << i;
}

TEST(Roster, LoadLeavesEntriesAfterTheBuiltInOnesAlone) {
  PlayerTable table;
  table[150] = U"0151F101001EE0外";
  LoadPlayerData(table);
  EXPECT_EQ(ToUtf8(table[150]), "0151F101001EE0外");
  EXPECT_TRUE(table[110].empty());
}

TEST(Roster, FindPlayerGivesTheIndexOfAnExactFourCharacterId) {
  const PlayerTable table = Loaded();
  // An ID is its entry index plus one, so 0110 sits at 109 and 0111 finds nothing. The other
  // misses show that the match is exact: no prefix, no longer text, no leading space, no
  // full-width digits, and neither the empty text nor the ---- of a blank slot meets a record.
  const std::pair<std::u32string_view, int> cases[] = {
      {U"0001", 0},   {U"0002", 1},   {U"0049", 48},     {U"0110", 109}, {U"0000", -1},
      {U"0111", -1},  {U"9999", -1},  {U"----", -1},     {U"", -1},      {U"001", -1},
      {U"00010", -1}, {U"0001F", -1}, {U"０００１", -1}, {U" 001", -1},
  };
  for (const auto& [id, index] : cases) EXPECT_EQ(FindPlayer(table, id), index) << ToUtf8(id);
}

TEST(Roster, FindPlayerStopsAtTheFirstEmptyEntry) {
  PlayerTable table = Loaded();
  // Index 5 held 0006. The records behind it are still in the table, but the search ends at the
  // gap, so entries have to stay contiguous from index 0 to be found.
  table[5].clear();
  EXPECT_EQ(FindPlayer(table, U"0005"), 4);
  EXPECT_EQ(FindPlayer(table, U"0006"), -1);
  EXPECT_EQ(FindPlayer(table, U"0007"), -1);
  EXPECT_EQ(FindPlayer(table, U"0110"), -1);

  // Entry 110 is empty after loading, so a record put behind it is never reached.
  PlayerTable tail = Loaded();
  tail[111] = U"0112F101001EE0外";
  EXPECT_EQ(FindPlayer(tail, U"0112"), -1);

  // A full table is walked to its last entry and no further.
  PlayerTable full;
  for (int i = 0; i < kPlayerDataSize; ++i) full[i] = U"9999F101001EE0外";
  // This record has 200 filled entries before it and is still found, while the many copies of 9999
  // give the first index.
  full[200] = U"0201F101001EE0外";
  EXPECT_EQ(FindPlayer(full, U"0201"), 200);
  EXPECT_EQ(FindPlayer(full, U"9999"), 0);
}

TEST(Roster, FieldersAndPitchersInEntryOrder) {
  const PlayerTable table = Loaded();
  int fielders = 0, pitchers = 0;
  std::u32string first_pitcher, last_pitcher;
  for (const std::u32string& record : table) {
    if (record.empty()) break;
    if (record[4] == U'F') ++fielders;
    if (record[4] == U'P') {
      if (first_pitcher.empty()) first_pitcher = record.substr(0, 4);
      last_pitcher = record.substr(0, 4);
      ++pitchers;
    }
  }
  // 88 and 22 add up to the 110 records, so no record has another letter at position 4.
  EXPECT_EQ(fielders, 88);
  EXPECT_EQ(pitchers, 22);
  EXPECT_EQ(ToUtf8(first_pitcher), "0002");
  EXPECT_EQ(ToUtf8(last_pitcher), "0106");
}

TEST(Roster, CostsFollowTheBuiltInDistribution) {
  const PlayerTable table = Loaded();
  // cost digit -> (fielders, pitchers)
  const std::map<char32_t, std::pair<int, int>> expected = {
      {U'1', {8, 1}}, {U'2', {8, 1}}, {U'3', {15, 3}}, {U'4', {13, 4}}, {U'5', {13, 5}},
      {U'6', {7, 2}}, {U'7', {9, 3}}, {U'8', {8, 2}},  {U'9', {7, 1}},
  };
  std::map<char32_t, std::pair<int, int>> counted;
  for (int i = 0; i < kBuiltInPlayers; ++i) {
    // operator[] starts a new cost digit at {0, 0}. A digit or stray character that expected lacks
    // would add a key and make the maps differ.
    auto& slot = counted[table[i][10]];
    (table[i][4] == U'F' ? slot.first : slot.second) += 1;
  }
  EXPECT_EQ(counted, expected);
}

TEST(Roster, RatingsReadAsTwoDigitNumbers) {
  const PlayerTable table = Loaded();
  // In 0001F484409AA0 rating 1 is the 48 at positions 5 and 6, and rating 2 the 44 at 7 and 8. A
  // leading zero only pads, so 08 reads as 8 and 00 as 0.
  EXPECT_EQ(PlayerRating(table[0], 1), 48);   // 0001 meet
  EXPECT_EQ(PlayerRating(table[0], 2), 44);   // 0001 power
  EXPECT_EQ(PlayerRating(table[1], 1), 8);    // 0002 control "08"
  EXPECT_EQ(PlayerRating(table[105], 1), 5);  // 0106 control "05"
  EXPECT_EQ(PlayerRating(table[105], 2), 0);  // 0106 stuff "00"
  EXPECT_EQ(PlayerRating(table[48], 1), 45);  // 0049, grades "?"
  EXPECT_EQ(PlayerRating(table[48], 2), 14);
}

TEST(Roster, NameIsTheRecordFromCharacterFifteen) {
  EXPECT_EQ(ToUtf8(PlayerName(U"0001F484409AA0山本")), "山本");
  EXPECT_EQ(ToUtf8(PlayerName(U"0001F484409AA0")), "");
  EXPECT_EQ(ToUtf8(PlayerName(U"0001")), "");
}

bool IsKanji(char32_t c) {
  // The repeat mark 々 lies outside the ideograph range, so it is compared on its own.
  return (c >= 0x4E00 && c <= 0x9FFF) || c == U'々';
}
bool IsKana(char32_t c) {
  // Hiragana or katakana. The katakana range stops just before the middle dot ・ (U+30FB), so the
  // dot is not kana, and the long-vowel mark ー (U+30FC) behind it is compared on its own.
  return (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA) || c == U'ー';
}
bool IsKatakana(char32_t c) {
  return (c >= 0x30A1 && c <= 0x30FA) || c == U'ー';
}
bool IsFullWidthCapital(char32_t c) {
  return c >= U'Ａ' && c <= U'Ｚ';
}

TEST(Roster, DisplayNamesFollowTheNamingRules) {
  const PlayerTable table = Loaded();
  std::set<std::u32string> seen;
  int four = 0, all_kanji = 0, with_kana = 0, initial_dot = 0, joined = 0;
  for (int i = 0; i < kBuiltInPlayers; ++i) {
    const std::u32string name(PlayerName(table[i]));
    const std::string shown = ToUtf8(name);
    // A failed EXPECT does not stop the test, so the code below also runs on a name that is too
    // short. name[0] and name[1] stay readable then, since a string may be read at its own length.
    EXPECT_GE(name.size(), 2u) << shown;
    EXPECT_LE(name.size(), 7u) << shown;
    EXPECT_TRUE(seen.insert(name).second) << "twice: " << shown;
    EXPECT_TRUE(ToCp932(name).has_value()) << "not in CP932: " << shown;
    if (name.size() == 4) ++four;

    bool kanji_only = true, kana = false;
    for (char32_t c : name) {
      kanji_only = kanji_only && IsKanji(c);
      kana = kana || IsKana(c);
    }
    all_kanji += kanji_only;
    with_kana += kana;

    if (IsFullWidthCapital(name[0])) {
      EXPECT_EQ(name[1], U'・') << shown;
      EXPECT_GE(name.size(), 3u) << shown;
      ++initial_dot;
    }
    const std::size_t eq = name.find(U'＝');
    if (eq != std::u32string::npos) {
      ++joined;
      // A ＝ at either end leaves one part empty and fails. Only the first ＝ is skipped in the
      // loop, so a second one, like a ・ or a kanji, counts as a character that is not katakana and
      // fails too.
      bool parts_katakana = eq > 0 && eq + 1 < name.size();
      for (std::size_t k = 0; k < name.size(); ++k) {
        if (k != eq) parts_katakana = parts_katakana && IsKatakana(name[k]);
      }
      EXPECT_TRUE(parts_katakana) << shown;
    }
    for (char32_t c : name) {
      EXPECT_TRUE(IsKanji(c) || IsKana(c) || IsFullWidthCapital(c) || c == U'・' || c == U'＝')
          << shown;
    }
  }
  EXPECT_GT(four, kBuiltInPlayers / 2);
  EXPECT_GT(all_kanji, kBuiltInPlayers / 2);
  EXPECT_GE(with_kana, 5);
  EXPECT_EQ(initial_dot, 3);
  EXPECT_EQ(joined, 1);
}

}  // namespace
}  // namespace korvanne
