/*
 * Runs the editor's CheckTeam, the match setup's CheckCard and the cost total over tables of cases
 * built around one valid team of cost 42. A case can change slots of that team with Replaced, turn
 * the IDs into a draft with Draft or into a saved line with TeamLine, and change the roster's
 * costs with WithCosts. A Recorder collects what a check sends to its message and total sinks. The
 * whole list is then compared, so a missing, extra or reordered message fails the case.
 */
#include "data/team_checks.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/built_in_roster.hpp"
#include "data/team_file.hpp"
#include "data/text.hpp"

namespace korvanne {

// Readable failure output for message sequences.
void PrintTo(const Message& message, std::ostream* os) {
  *os << "{\"" << ToUtf8(message.text) << "\", \"" << ToUtf8(message.title) << "\", "
      << static_cast<int>(message.icon) << "}";
}

namespace {

using Ids = std::array<std::u32string, 10>;

// Nine fielders and a pitcher whose costs add up to 42.
const Ids kExampleIds = {U"0017", U"0018", U"0019", U"0020", U"0021",
                         U"0023", U"0024", U"0026", U"0027", U"0031"};

// ids comes by value, so kExampleIds stays as it is. Slots run from 0 to 9 without a range check.
Ids Replaced(Ids ids, std::initializer_list<std::pair<int, std::u32string>> changes) {
  for (const auto& [slot, id] : changes) ids[slot] = id;
  return ids;
}

// The draft of these players ("" leaves a slot blank), looked up in roster.
TeamDraft Draft(const Ids& ids, std::u32string name = U"マイチーム", std::u32string initial = U"Mt",
                const PlayerTable& roster = BuiltInRoster()) {
  TeamDraft draft{.name = std::move(name), .initial = std::move(initial)};
  for (int i = 0; i < 10; ++i) {
    if (!ids[i].empty()) SetDraftSlot(draft, i, FindPlayer(roster, ids[i]));
  }
  return draft;
}

// The built-in roster with the cost characters of the players of ids replaced, in slot order.
PlayerTable WithCosts(const Ids& ids, std::u32string_view costs) {
  PlayerTable roster = BuiltInRoster();
  for (int i = 0; i < 10; ++i) {
    const int index = FindPlayer(roster, ids[i]);
    // A blank or unknown ID gives -1 and has no record to change. costs needs ten characters, one
    // per slot, and a player in two slots ends up with the cost of the later one.
    if (index >= 0) roster[index][kCostAt] = costs[i];
  }
  return roster;
}

// The IDs are joined as they stand, so a blank slot has to be written ---- here; an empty string
// would pull the later slots four characters forward.
std::u32string TeamLine(const Ids& ids) {
  return MakeTeamData(ids, U"マイチーム", U"Mt");
}

// Records what the checks tell the user and what the total label shows.
struct Recorder {
  std::vector<Message> messages;
  std::vector<std::string> totals;  // "text rgb(r,g,b)"
  // Both sinks keep a pointer to this Recorder, so it has to outlive them and stay where it is.
  // Messages and totals go to separate lists, so the order between the two is not recorded.
  MessageSink Tell() {
    return [this](const Message& m) { messages.push_back(m); };
  }
  CostTotalSink Show() {
    return [this](const CostTotalDisplay& d) {
      totals.push_back(ToUtf8(d.text) + " rgb(" + std::to_string(d.color.r) + "," +
                       std::to_string(d.color.g) + "," + std::to_string(d.color.b) + ")");
    };
  }
};

std::vector<Message> Warnings(const std::vector<std::u32string>& texts, std::u32string title) {
  std::vector<Message> out;
  for (const auto& text : texts) out.push_back(Message{text, title, MessageIcon::Warning});
  return out;
}

// Nine fives and a three make 45 + 3 = 48, the highest total allowed; a last digit of 4 gives 49.
constexpr std::u32string_view kNineFives = U"5555555553";

TEST(CalcTotalCost, SumsTheCostsOfFilledSlotsAndColorsTheTotal) {
  struct Case {
    const char* what;
    TeamDraft draft;
    PlayerTable roster;
    int total;
    std::string shown;
  };
  const Ids blank_ids;
  // The limit itself stays black and 49 turns red. In the last case x, ? and the space count 0,
  // then 7 and six ones give 13.
  const Case cases[] = {
      {"cleared editor", Draft(blank_ids), BuiltInRoster(), 0, "0/48 rgb(0,0,0)"},
      {"example team", Draft(kExampleIds), BuiltInRoster(), 42, "42/48 rgb(0,0,0)"},
      {"slot 0 cleared", Draft(Replaced(kExampleIds, {{0, U""}})), BuiltInRoster(), 39,
       "39/48 rgb(0,0,0)"},
      {"exactly 48", Draft(kExampleIds), WithCosts(kExampleIds, kNineFives), 48,
       "48/48 rgb(0,0,0)"},
      {"49", Draft(kExampleIds), WithCosts(kExampleIds, U"5555555554"), 49, "49/48 rgb(255,0,0)"},
      {"all nines", Draft(kExampleIds), WithCosts(kExampleIds, U"9999999999"), 90,
       "90/48 rgb(255,0,0)"},
      {"a cost character that is no digit counts 0", Draft(kExampleIds),
       WithCosts(kExampleIds, U"x? 7111111"), 7 + 6, "13/48 rgb(0,0,0)"},
  };
  for (const Case& c : cases) {
    Recorder rec;
    EXPECT_EQ(CalcTotalCost(c.draft, c.roster, rec.Show()), c.total) << c.what;
    EXPECT_EQ(rec.totals, std::vector<std::string>{c.shown}) << c.what;
  }
}

// A rule that finds something ends the check before the later rules: blank slots, then duplicates,
// then cost, then name and initial. Some cases carry a fault of a later rule along to prove it,
// such as an empty name beside a total of 49.
TEST(CheckTeam, FindingsFollowTheRuleOrder) {
  const std::u32string kBlank = U"登録されていない部分があります";
  const std::u32string kDuplicate = U"重複して登録されている部分があります";
  const std::u32string kCost = U"チームの合計コストが最大値を越えています";
  const std::u32string kName = U"チーム名、あるいはチームイニシャルが設定されていません";
  struct Case {
    const char* what;
    TeamDraft draft;
    std::vector<std::u32string> messages;
    std::vector<std::string> totals;
    PlayerTable roster = BuiltInRoster();
  };
  // Duplicates are told once per slot that repeats an earlier one, not once per pair: three copies
  // give two messages and ten give nine. Blank slots are told once even when there are two. The
  // pitcher 0002 costs 9 in place of 3, so 42 becomes 48 and that case stays within the limit.
  const Case cases[] = {
      {"valid team", Draft(kExampleIds), {}, {"42/48 rgb(0,0,0)"}},
      {"two blank slots, duplicates and no name: only the blank slot",
       Draft(Replaced(kExampleIds, {{2, U""}, {6, U""}, {4, U"0017"}}), U"", U""),
       {kBlank},
       {}},
      {"one player in slots 0, 1 and 2",
       Draft(Replaced(kExampleIds, {{1, U"0017"}, {2, U"0017"}}), U""),
       {kDuplicate, kDuplicate},
       {}},
      {"two separate pairs",
       Draft(Replaced(kExampleIds, {{5, U"0017"}, {7, U"0020"}})),
       {kDuplicate, kDuplicate},
       {}},
      {"all ten the same player",
       Draft(Ids{U"0017", U"0017", U"0017", U"0017", U"0017", U"0017", U"0017", U"0017", U"0017",
                 U"0017"}),
       std::vector<std::u32string>(9, kDuplicate),
       {}},
      {"total 48 passes",
       Draft(kExampleIds),
       {},
       {"48/48 rgb(0,0,0)"},
       WithCosts(kExampleIds, kNineFives)},
      {"total 49 fails and the name rule is not looked at",
       Draft(kExampleIds, U""),
       {kCost},
       {"49/48 rgb(255,0,0)"},
       WithCosts(kExampleIds, U"5555555554")},
      {"empty name", Draft(kExampleIds, U"", U"Mt"), {kName}, {"42/48 rgb(0,0,0)"}},
      {"empty initial", Draft(kExampleIds, U"マイチーム", U""), {kName}, {"42/48 rgb(0,0,0)"}},
      {"both empty", Draft(kExampleIds, U"", U""), {kName}, {"42/48 rgb(0,0,0)"}},
      {"pitcher in a batting slot is not this check's concern",
       Draft(Replaced(kExampleIds, {{0, U"0002"}})),
       {},
       {"48/48 rgb(0,0,0)"}},
  };
  for (const Case& c : cases) {
    Recorder rec;
    const std::int16_t result = CheckTeam(c.draft, c.roster, rec.Tell(), rec.Show());
    EXPECT_EQ(result, c.messages.empty() ? 0 : 1) << c.what;
    EXPECT_EQ(rec.messages, Warnings(c.messages, U"エラー")) << c.what;
    // An empty totals list means the check ended before the cost rule and left the label alone.
    EXPECT_EQ(rec.totals, c.totals) << c.what;
  }
}

TEST(CheckCard, FindingsFollowTheRuleOrder) {
  // Starts with the particle は, since the side goes in front: 先攻チーム for side 0, 後攻チーム for side 1.
  const std::u32string kNoTeam =
      U"はチーム名かチームイニシャルが設定されていないか、\r\nチームの登録が行われていません";
  struct Case {
    const char* what;
    int side;
    // The name and initial are given apart from the line, and the given ones count: an empty one
    // is refused even when the line holds both.
    std::u32string line, name, initial;
    std::vector<std::u32string> messages;
  };
  const std::u32string valid = TeamLine(kExampleIds);
  // Several cases break two rules to fix their order. The fielder 0001 in slot 9 costs 9 in place
  // of 2, a total of 49, yet only the wrong place is told. The cut line has 001 in its third slot
  // and nothing after it, which counts as an unknown ID and not as an empty slot. In slot 6, 0005
  // costs 7 in place of 1 and gives 48, while 0008 costs 8 and gives 49.
  const Case cases[] = {
      {"valid visitors", 0, valid, U"マイチーム", U"Mt", {}},
      {"valid home side", 1, valid, U"マイチーム", U"Mt", {}},
      {"no file chosen for the home side", 1, U"", U"", U"", {U"後攻チーム" + kNoTeam}},
      {"no name shown", 0, valid, U"", U"Mt", {U"先攻チーム" + kNoTeam}},
      {"no initial shown", 0, valid, U"マイチーム", U"", {U"先攻チーム" + kNoTeam}},
      {"pitcher in slot 0",
       0,
       TeamLine(Replaced(kExampleIds, {{0, U"0002"}})),
       U"マ",
       U"M",
       {U"先攻チームで、野手が登録されるべき場所に投手が登録されています"}},
      {"fielder in slot 9",
       1,
       TeamLine(Replaced(kExampleIds, {{9, U"0001"}})),
       U"マ",
       U"M",
       {U"後攻チームで、投手が登録されるべき場所に野手が登録されています"}},
      {"empty slot 4 comes before the unknown ID in slot 7",
       0,
       TeamLine(Replaced(kExampleIds, {{4, U"----"}, {7, U"0999"}})),
       U"マ",
       U"M",
       {U"先攻チームの選手が全員登録されていません"}},
      {"unknown ID",
       0,
       TeamLine(Replaced(kExampleIds, {{7, U"0999"}})),
       U"マ",
       U"M",
       {U"先攻チームに未登録の選手IDが存在します"}},
      {"unknown ID before a duplicate",
       1,
       TeamLine(Replaced(kExampleIds, {{0, U"0111"}, {8, U"0018"}})),
       U"マ",
       U"M",
       {U"後攻チームに未登録の選手IDが存在します"}},
      {"line that ends inside the slots",
       0,
       U"00170018001",
       U"マ",
       U"M",
       {U"先攻チームに未登録の選手IDが存在します"}},
      {"two separate pairs",
       0,
       TeamLine(Replaced(kExampleIds, {{5, U"0017"}, {7, U"0020"}})),
       U"マ",
       U"M",
       {U"先攻チームに重複して登録されている選手がいます",
        U"先攻チームに重複して登録されている選手がいます"}},
      {"nine copies of one fielder: duplicates only, the cost of 81 is not looked at", 1,
       TeamLine(Ids{U"0012", U"0012", U"0012", U"0012", U"0012", U"0012", U"0012", U"0012", U"0012",
                    U"0002"}),
       U"マ", U"M",
       std::vector<std::u32string>(8, U"後攻チームに重複して登録されている選手がいます")},
      {"roster costs sum to 48",
       0,
       TeamLine(Replaced(kExampleIds, {{6, U"0005"}})),
       U"マ",
       U"M",
       {}},
      {"roster costs sum to 49",
       0,
       TeamLine(Replaced(kExampleIds, {{6, U"0008"}})),
       U"マ",
       U"M",
       {U"先攻チームは合計コストが最大値を超えています"}},
      {"roster costs sum to 49, home side",
       1,
       TeamLine(Replaced(kExampleIds, {{6, U"0008"}})),
       U"マ",
       U"M",
       {U"後攻チームは合計コストが最大値を超えています"}},
  };
  for (const Case& c : cases) {
    Recorder rec;
    const std::int16_t result =
        CheckCard(c.side, c.line, c.name, c.initial, BuiltInRoster(), rec.Tell());
    EXPECT_EQ(result, c.messages.empty() ? 0 : 1) << c.what;
    EXPECT_EQ(rec.messages, Warnings(c.messages, U"試合できません")) << c.what;
  }
}

TEST(CheckCard, TeamThatTheEditorSavesCanStillFailTheMatchCheck) {
  // A pitcher in a batting slot passes the editor's rules, so such a team can be saved; the
  // match setup then refuses it.
  const Ids ids = Replaced(kExampleIds, {{0, U"0002"}});
  // One Recorder serves both checks, so the final comparison also shows that CheckTeam sent no
  // message. The total is 48 here, which leaves the pitcher in slot 0 as the sole fault.
  Recorder rec;
  ASSERT_EQ(CheckTeam(Draft(ids), BuiltInRoster(), rec.Tell(), rec.Show()), 0);
  const std::u32string line = MakeTeamData(ids, U"マイチーム", U"Mt");
  EXPECT_EQ(CheckCard(0, line, *GetTeamName(line), *GetTeamIni(line), BuiltInRoster(), rec.Tell()),
            1);
  EXPECT_EQ(rec.messages,
            Warnings({U"先攻チームで、野手が登録されるべき場所に投手が登録されています"},
                     U"試合できません"));
}

TEST(CheckCard, CostComesFromTheRosterNotFromAnyShownTotal) {
  // The same players in a roster whose record for 0024 says cost 8 instead of 1.
  PlayerTable changed = BuiltInRoster();
  // ID 0024 sits at index 23. With 8 at position 10 in place of 1 the total goes from 42 to 49,
  // although the line is the same as in the valid cases.
  changed[23] = U"0024F221508DE0別人";
  Recorder rec;
  EXPECT_EQ(CheckCard(0, TeamLine(kExampleIds), U"マ", U"M", changed, rec.Tell()), 1);
  EXPECT_EQ(rec.messages,
            Warnings({U"先攻チームは合計コストが最大値を超えています"}, U"試合できません"));
}

}  // namespace
}  // namespace korvanne
