// The team editor's team as data: slots set from the roster, the swap of two batting positions,
// the cost total, the team line it saves and the draft a team file gives back.
#include "data/team_draft.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "common/built_in_roster.hpp"

namespace korvanne {
namespace {

using Ids = std::vector<std::u32string>;

// Starts from a new draft, so ids may hold fewer than ten entries and the slots behind them stay
// blank. An empty or unknown ID also ends as -1, a blank slot.
TeamDraft Draft(const Ids& ids) {
  TeamDraft draft = NewTeamDraft();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    SetDraftSlot(draft, static_cast<int>(i),
                 ids[i].empty() ? -1 : FindPlayer(BuiltInRoster(), ids[i]));
  }
  return draft;
}

Ids IdsOf(const TeamDraft& draft) {
  Ids ids;
  for (const std::int16_t index : draft.players) {
    // A blank slot holds -1 and comes back as an empty string, which is why Ids(10), ten empty
    // strings, stands for a blank team.
    ids.emplace_back(PlayerId(PlayerRecord(BuiltInRoster(), index)));
  }
  return ids;
}

// The costs 3, 5, 4, 5, 5, 6, 7, 6, 5 and 2, in slot order, sum to 48.
const Ids kTeam48 = {U"0017", U"0018", U"0019", U"0020", U"0021",
                     U"0023", U"0025", U"0026", U"0027", U"0031"};

TEST(TeamDraft, OpensBlankWithTheDefaultNameAndSetsSlotsFromTheRoster) {
  TeamDraft draft = NewTeamDraft();
  EXPECT_EQ(IdsOf(draft), Ids(10));
  EXPECT_EQ(draft.name, U"マイチーム");
  EXPECT_EQ(draft.initial, U"Mt");
  EXPECT_EQ(TotalCost(draft, BuiltInRoster()), 0);
  // The 3 is a roster index, not an ID: index 3 is the record 0004, which ends the slots of the
  // line below after nine times ----.
  SetDraftSlot(draft, 9, 3);
  SetDraftSlot(draft, 0, -5);  // any negative index blanks
  EXPECT_EQ(draft.players[9], 3);
  EXPECT_EQ(draft.players[0], -1);
  EXPECT_EQ(DraftTeamLine(draft, BuiltInRoster()),
            U"------------------------------------0004マイチーム/Mt");
}

TEST(TeamDraft, TotalAndLineFollowTheSlots) {
  TeamDraft draft = Draft(kTeam48);
  EXPECT_EQ(TotalCost(draft, BuiltInRoster()), 48);
  draft.name = U"赤組";
  draft.initial = U"A";
  EXPECT_EQ(DraftTeamLine(draft, BuiltInRoster()),
            U"0017001800190020002100230025002600270031赤組/A");
  SetDraftSlot(draft, 0, FindPlayer(BuiltInRoster(), U"0034"));  // cost 4 in place of 3
  EXPECT_EQ(TotalCost(draft, BuiltInRoster()), 49);
  // Slot 4 holds 0021 at cost 5, so 49 drops to 44.
  SetDraftSlot(draft, 4, -1);
  EXPECT_EQ(TotalCost(draft, BuiltInRoster()), 44);
}

TEST(TeamDraft, SwapNeedsExactlyTwoTicksAndExchangesTheirSlots) {
  const Message refusal{U"選手を入れ替えるにはチェックが２ヶ所必要です", U"入替できません",
                        MessageIcon::Warning};
  const Ids ids = {U"0017", U"",     U"0019", U"0020", U"0021",
                   U"0023", U"0025", U"0026", U"0027", U"0031"};
  struct Case {
    std::vector<int> ticks;
    Ids after;  // empty: refused, nothing changes
  };
  // Zero, one, three and four ticks are refused. Ticks 6 and 2 exchange 0019 and 0025 and leave
  // the eight other slots alone; in the last case the blank in slot 1 moves to slot 0 and 0017
  // takes its place.
  const Case cases[] = {
      {{}, {}},
      {{4}, {}},
      {{0, 1, 2}, {}},
      {{0, 3, 5, 8}, {}},
      {{6, 2},
       {U"0017", U"", U"0025", U"0020", U"0021", U"0023", U"0019", U"0026", U"0027", U"0031"}},
      // A blank slot takes part like a filled one.
      {{0, 1},
       {U"", U"0017", U"0019", U"0020", U"0021", U"0023", U"0025", U"0026", U"0027", U"0031"}},
  };
  for (const Case& c : cases) {
    TeamDraft draft = Draft(ids);
    std::array<bool, kBattingSlots> ticked{};
    for (int i : c.ticks) ticked[static_cast<std::size_t>(i)] = true;
    std::vector<Message> told;
    const std::int16_t result =
        SwapTicked(draft, ticked, [&](const Message& message) { told.push_back(message); });
    EXPECT_EQ(result, c.after.empty() ? 1 : 0) << c.ticks.size() << " ticks";
    EXPECT_EQ(told, c.after.empty() ? std::vector<Message>{refusal} : std::vector<Message>{});
    EXPECT_EQ(IdsOf(draft), c.after.empty() ? ids : c.after) << c.ticks.size() << " ticks";
  }
}

TEST(TeamDraft, AFileGivesItsPlayersAndUnknownIdsStayBlank) {
  // 0018 stands twice and the pitcher 0002 is in a batting slot, and both stay in the draft,
  // although the checks would refuse such a team. 0999 is not in the roster and becomes blank,
  // just like ----.
  TeamFileLoad load{.line = U"00020018001809990021----0025002600270031青空/ABCDE",
                    .name = U"青空",
                    .initial = U"ABC"};
  const TeamDraft draft = DraftFromFile(load, BuiltInRoster());
  EXPECT_EQ(IdsOf(draft), (Ids{U"0002", U"0018", U"0018", U"", U"0021", U"", U"0025", U"0026",
                               U"0027", U"0031"}));
  EXPECT_EQ(draft.name, U"青空");
  EXPECT_EQ(draft.initial, U"ABC");
  // 9 + 5 + 5 + 5 + 7 + 6 + 5 + 2
  EXPECT_EQ(TotalCost(draft, BuiltInRoster()), 44);
  // A short line leaves the slots it does not reach blank.
  load.line = U"0017";
  EXPECT_EQ(IdsOf(DraftFromFile(load, BuiltInRoster())),
            (Ids{U"0017", U"", U"", U"", U"", U"", U"", U"", U"", U""}));
}

}  // namespace
}  // namespace korvanne
