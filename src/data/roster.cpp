/*
 * Holds the built-in player records as constant text, copies them into the game's table, and works
 * on such tables and records: FindPlayer turns an ID into an index, PlayerName cuts the name out
 * of a record. LoadPlayerData has to run before a built-in player can be found, since the search
 * reads the table it is given, not the constants. Team drafts keep the index, team lines the ID
 * text. No state is kept here; the caller owns the table.
 */
#include "roster.hpp"

namespace korvanne {

namespace {

// Entry i is the player with ID i + 1. Characters 1-14 are the game's fixed data; the display
// names after them are the players' own.
constexpr std::array<std::u32string_view, kBuiltInPlayers> kBuiltInRecords = {
    U"0001F484409AA0鷹取虎徹",       U"0002P080809AAS氷室凌牙",   U"0003F563609SB0葛城大吾",
    U"0004P080617ABA朝比奈仁",       U"0005F552307SD0鳴海蒼馬",   U"0006F225607DS0榎本勇吾",
    U"0007F254606DA0柚木颯人",       U"0008F295608CS0篠宮鉄平",   U"0009P040846CADＪ・ザルカン",
    U"0010F304106CB0如月隼斗",       U"0011F463908AB0椎名武蔵",   U"0012F533208SC0鬼塚健介",
    U"0013F183203EC0雨宮寛治",       U"0014P061028BSB皆川嘉門",   U"0015F365609BS0岩見ケン",
    U"0016P041024DBB桐生公三",       U"0017F252503DD0嵯峨兵馬",   U"0018F253905DB0伊吹龍平",
    U"0019F253204DC0真壁丈二",       U"0020F214305EA0八神拓真",   U"0021F461805AE0東雲暁",
    U"0022P060435BCC瀬名秀虎",       U"0023F244706DA0鷲尾大和",   U"0024F221501DE0高坂義虎",
    U"0025F413707BB0千草悠馬",       U"0026F393206BC0楠田晴臣",   U"0027F323205CC0ゴルディオ",
    U"0028F294907CA0芦屋玄斗",       U"0029F222102DE0宍戸豪太",   U"0030F251802DE0相楽元気",
    U"0031P010222EDB久遠冬馬",       U"0032P020131DEC羽鳥陽介",   U"0033F152101ED0霜月雪彦",
    U"0034F322504CD0花田ゆうき",     U"0035F464609AA0唐沢一颯",   U"0036F364908BA0仙波恭平",
    U"0037F182502ED0大鳥翔吾",       U"0038F231601DE0鶴見秋人",   U"0039F321803CE0石動錬",
    U"0040P040133CEC津雲岳人",       U"0041F202302ED0弓削新之助", U"0042F183904EB0猪股銀次",
    U"0043F153503EC0Ｒ・モルドレン", U"0044F241301DE0玄田雅樹",   U"0045F391804BE0黒羽迅",
    U"0046F203003EC0白州光希",       U"0047P030213DDA灰谷岩男",   U"0048F302003CE0赤江直哉",
    U"0049F451404??0ラズエル",       U"0050F145004??0青嶋波留",   U"0051F554209SB0緑川康成",
    U"0052F274406DA0紫藤蓮司",       U"0053P100448SCA金城鋼",     U"0054F425509BS0銀林亮吾",
    U"0055F404008BB0鉄野壮吉",       U"0056P050827CAB岩舘源三",   U"0057F353505CC0レオン早瀬",
    U"0058F342404CD0砂原冬吾",       U"0059F373807BB0潮田海斗",   U"0060F334306CA0磯貝凪人",
    U"0061F294805CA0沖島浩輝",       U"0062P020703DBA湊川渉",     U"0063F173403EC0岸部順平",
    U"0064F192201ED0堀内万作",       U"0065F212001EE0溝呂木進",   U"0066F252502DD0ミロ＝ザハン",
    U"0067F292003CE0丹羽篤郎",       U"0068F243404DC0蒔田耕作",   U"0069F251602DE0苅部稔彦",
    U"0070P060114BEB稲垣藤丸",       U"0071F402805??0麦倉大地",   U"0072F373705??0米良一徹",
    U"0073P010935???森のぶお",       U"0074F252505??0粟津嵐士",   U"0075P030345???栗栖遼平",
    U"0076F336007CS0柿崎雄飛",       U"0077F552207SD0桃井虎之介", U"0078F261602DE0桜庭銀河",
    U"0079F425008BA0菊川朔也",       U"0080F222603DD0蓮見慶吾",   U"0081F494809AA0藤代右京",
    U"0082P070717BBAザンバラ",       U"0083F381604BE0椿原伸吾",   U"0084F403506BC0柊木那月",
    U"0085P020925DAC樫村豪",         U"0086F283905DB0檜山清澄",   U"0087F332804CD0槙野陸人",
    U"0088P030534DCC東海林瞬",       U"0089F242403DD0日下部大河", U"0090F262203DD0Ｔ・グレンダル",
    U"0091F261801DE0勅使河原一",     U"0092F233204DC0早乙女航",   U"0093F194204EB0水無瀬慧",
    U"0094F282202DD0波多野権兵衛",   U"0095P070105BES御影達彦",   U"0096F303505CC0汐見遥人",
    U"0097F371003BE0マイク轟",       U"0098F543608SB0綾瀬一輝",   U"0099F292503CD0九条聖斗",
    U"0100F152701ED0岬広海",         U"0101F404808BA0轟雷蔵",     U"0102F332905CC0鉄心",
    U"0103F124104EB0大嵐",           U"0104F272203DD0五十嵐剛三", U"0105P100206SD0百目鬼凱",
    U"0106P050004CE0小鳥遊翼",       U"0107F292503??0西園寺貴文", U"0108F243205DC0一文字剛",
    U"0109F384207BB0桐生しのぶ",     U"0110F234707DA0鷺沼幸平",
};

}  // namespace

// Each assignment copies the characters, so the table owns its text. A second call restores
// entries 0 to 109 and keeps whatever follows them. If entry 110 is empty, it is the end mark at
// which FindPlayer stops.
void LoadPlayerData(PlayerTable& PlayerData) {
  for (std::size_t i = 0; i < kBuiltInRecords.size(); ++i) {
    PlayerData[i] = kBuiltInRecords[i];
  }
}

// Of two records with the same ID the lower index wins. In the built-in roster "0031" gives 30,
// after 30 records that differ.
std::int16_t FindPlayer(const PlayerTable& PlayerData, std::u32string_view id) {
  // Only a four-character text can equal a record's ID; anything else matches nothing.
  if (id.size() != kIdLength) return -1;
  for (std::size_t i = 0; i < PlayerData.size(); ++i) {
    const std::u32string_view record = PlayerData[i];
    if (record.empty()) break;  // the first empty entry ends the roster
    // The highest index is 200, so the cast loses nothing.
    if (PlayerId(record) == id) return static_cast<std::int16_t>(i);
  }
  return -1;
}

std::u32string_view PlayerName(std::u32string_view record) {
  // A record of 14 characters or fewer has no name, and substr would throw on one shorter than 14.
  // The result is a view into the caller's text and must not outlive it.
  if (record.size() <= kNameAt) return {};
  return record.substr(kNameAt);
}

}  // namespace korvanne
