// The one save rule of the team editor and korvanne-sim best --out: which names and initials a
// team file carries back whole, the ".tdt" rule with its question before replacing, and the write.
#include "data/team_save.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "common/team_names.hpp"
#include "data/text.hpp"
#include "scratch_dir.hpp"

namespace korvanne {
namespace {

using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;

std::vector<std::u32string> Warnings(std::u32string_view name, std::u32string_view initial) {
  std::vector<std::u32string> told;
  const std::int16_t result = CheckTeamText(name, initial, [&](const Message& message) {
    EXPECT_EQ(message.title, U"エラー");
    EXPECT_EQ(message.icon, MessageIcon::Warning);
    told.push_back(message.text);
  });
  EXPECT_EQ(result, told.empty() ? 0 : 1);
  return told;
}

TEST(CheckTeamText, EveryNameOfTheTableIsTreatedAsItSays) {
  const std::vector<testing::NamingCase> cases = testing::NamingCases();
  ASSERT_GE(cases.size(), 20u);
  for (const testing::NamingCase& c : cases) {
    EXPECT_EQ(Warnings(c.name, c.initial), c.warnings)
        << ToUtf8(c.name) << " / " << ToUtf8(c.initial);
  }
}

TEST(CheckTeamText, LengthsAreCountedInCharactersUpToTheBoxes) {
  const std::u32string twenty(kMaxTeamNameLength, U'名');
  EXPECT_TRUE(Warnings(twenty, U"三文字").empty());
  EXPECT_EQ(Warnings(twenty + U"名", U"Mt"),
            std::vector<std::u32string>{U"チーム名は20文字までです"});
  // Far past what the reader takes: refused by length, told once.
  EXPECT_EQ(Warnings(std::u32string(5000, U'x'), U"Mt"),
            std::vector<std::u32string>{U"チーム名は20文字までです"});
  EXPECT_EQ(Warnings(U"赤組", U"四文字目"),
            std::vector<std::u32string>{U"チームイニシャルは3文字までです"});
}

TEST(TeamSave, TheAppendedNameIsAskedAboutAndTheNameAsChosenIsNot) {
  ScratchDir folder;
  const std::string old_bytes = "0017001800190020002100230025002600270031Old/Od\r\n";
  const std::u32string line = U"0017001800190020002100230025002600270031New/Nw";
  const std::string new_bytes = "0017001800190020002100230025002600270031New/Nw\r\n";
  WriteBytes(folder / "myteam.tdt", old_bytes);
  EXPECT_TRUE(AsksToReplace(folder / "myteam"));
  EXPECT_FALSE(AsksToReplace(folder / "myteam.tdt"));
  EXPECT_FALSE(AsksToReplace(folder / "other"));

  std::vector<std::filesystem::path> asked;
  const auto answer = [&](bool yes) {
    return [&asked, yes](const std::filesystem::path& target) {
      asked.push_back(target);
      return yes;
    };
  };
  FileSave save = SaveTeamFile(folder / "myteam", line, answer(false));
  EXPECT_EQ(save.outcome, SaveOutcome::NotReplaced);
  EXPECT_EQ(save.target, folder / "myteam.tdt");
  EXPECT_EQ(ReadBytes(folder / "myteam.tdt"), old_bytes);

  save = SaveTeamFile(folder / "myteam", line, answer(true));
  EXPECT_EQ(save.outcome, SaveOutcome::Saved);
  EXPECT_EQ(ReadBytes(folder / "myteam.tdt"), new_bytes);
  EXPECT_EQ(asked,
            (std::vector<std::filesystem::path>{folder / "myteam.tdt", folder / "myteam.tdt"}));

  // The name as chosen, and a name that does not exist yet, are written without a question.
  WriteBytes(folder / "myteam.tdt", old_bytes);
  asked.clear();
  EXPECT_EQ(SaveTeamFile(folder / "myteam.tdt", line, answer(false)).outcome, SaveOutcome::Saved);
  EXPECT_EQ(SaveTeamFile(folder / "fresh.txt", line, answer(false)).target,
            folder / "fresh.txt.tdt");
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(ReadBytes(folder / "myteam.tdt"), new_bytes);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"fresh.txt.tdt", "myteam.tdt"}));

  // A write that cannot be made is a failure, under the name it would have had.
  save = SaveTeamFile(folder / "missing" / "x", line, answer(true));
  EXPECT_EQ(save.outcome, SaveOutcome::Failed);
  EXPECT_EQ(save.target, folder / "missing" / "x.tdt");
}

}  // namespace
}  // namespace korvanne
