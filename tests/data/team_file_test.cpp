#include "data/team_file.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "data/text.hpp"
#include "scratch_dir.hpp"

namespace korvanne {
namespace {

using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;
using namespace std::string_literals;

const std::u32string kSlotsText = U"0017001800190020002100230024002600270031";
const std::u32string kExampleLine = kSlotsText + U"マイチーム/Mt";
// The example line as the team editor stores it: CP932, then CR LF.
const std::string kSlotsBytes = "0017001800190020002100230024002600270031";
const std::string kNameBytes = "\x83\x7D\x83\x43\x83\x60\x81\x5B\x83\x80";  // マイチーム
const std::string kExampleBytes = kSlotsBytes + kNameBytes + "/Mt\r\n";

std::optional<std::string> Utf8(const std::optional<std::u32string>& text) {
  if (!text) return std::nullopt;
  return ToUtf8(*text);
}

TEST(TeamLine, ExampleIsBuiltAndCutBackIntoItsParts) {
  const std::array<std::u32string, 10> slots = {U"0017", U"0018", U"0019", U"0020", U"0021",
                                                U"0023", U"0024", U"0026", U"0027", U"0031"};
  const std::u32string line = MakeTeamData(slots, U"マイチーム", U"Mt");
  EXPECT_EQ(ToUtf8(line), ToUtf8(kExampleLine));
  EXPECT_EQ(line.size(), 48u);
  for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(GetSlotID(line, slot), slots[slot]) << slot;
  EXPECT_EQ(Utf8(GetTeamName(line)), "マイチーム");
  EXPECT_EQ(Utf8(GetTeamIni(line)), "Mt");
}

TEST(TeamLine, EmptySlotsAndEmptyBoxesAreJoinedAsTheyStand) {
  std::array<std::u32string, 10> slots;
  slots.fill(std::u32string(kEmptySlot));
  slots[9] = U"0002";
  EXPECT_EQ(ToUtf8(MakeTeamData(slots, U"", U"")), "------------------------------------0002/");
}

TEST(TeamLine, SlotFieldIsShorterWhenTheLineEndsInsideIt) {
  const std::u32string line = U"00170018001";
  EXPECT_EQ(ToUtf8(GetSlotID(line, 1)), "0018");
  EXPECT_EQ(ToUtf8(GetSlotID(line, 2)), "001");
  EXPECT_EQ(ToUtf8(GetSlotID(line, 3)), "");
  EXPECT_EQ(ToUtf8(GetSlotID(line, 9)), "");
  EXPECT_EQ(ToUtf8(GetSlotID(kExampleLine, -1)), "");
  EXPECT_EQ(ToUtf8(GetSlotID(kExampleLine, 10)), "");
}

TEST(TeamLine, NameAndInitialAreCutAtTheFirstSlash) {
  struct Case {
    std::u32string line;
    std::optional<std::string> name, initial;
  };
  const std::u32string forty = kSlotsText;
  const std::u32string thirty_nine = forty.substr(0, 39);
  const Case cases[] = {
      {kExampleLine, "マイチーム", "Mt"},
      {forty + U"/AB", "", "AB"},                                    // "/" at 41: empty name
      {forty + U"/", "", ""},                                        // nothing after the "/"
      {thirty_nine + U"/AB", std::nullopt, std::nullopt},            // "/" at 40: malformed
      {U"0017/0018" + forty + U"名/A", std::nullopt, std::nullopt},  // first "/" counts
      {forty + U"マイチーム", std::nullopt, std::nullopt},           // no "/"
      {U"", std::nullopt, std::nullopt},
      {forty + U"ＡＢ/ABCDE", "ＡＢ", "ABC"},  // initial cut to three
      {forty + U"赤/青/Mt", "赤", "青/M"},     // a name holding "/"
      {forty + U"名/M t ", "名", "M t"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8(GetTeamName(c.line)), c.name) << ToUtf8(c.line);
    EXPECT_EQ(Utf8(GetTeamIni(c.line)), c.initial) << ToUtf8(c.line);
  }
}

TEST(TeamFile, ExampleIsStoredInCp932WithCrLfAndReadsBackUnchanged) {
  ScratchDir dir;
  const auto path = dir / "myteam.tdt";
  ASSERT_TRUE(WriteTeamFile(path, kExampleLine));
  EXPECT_EQ(ReadBytes(path), kExampleBytes);
  EXPECT_EQ(Utf8(ReadTeamFile(path)), ToUtf8(kExampleLine));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"myteam.tdt"});
}

TEST(TeamFile, SavingAgainReplacesTheWholeFile) {
  ScratchDir dir;
  const auto path = dir / "myteam.tdt";
  WriteBytes(path, kExampleBytes + "and a long tail of older content that must go\r\n");
  const std::u32string shorter = kSlotsText + U"赤/R";
  ASSERT_TRUE(WriteTeamFile(path, shorter));
  EXPECT_EQ(ReadBytes(path), kSlotsBytes + "\x90\xD4/R\r\n");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"myteam.tdt"});
}

TEST(TeamFile, ReadingTakesTheFirstCommaDelimitedField) {
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<std::string> line;
  };
  const std::string example = ToUtf8(kExampleLine);
  const std::string slots = ToUtf8(kSlotsText);
  const std::string big(kMaxTeamFieldBytes, 'A');
  const Case cases[] = {
      {"as saved", kExampleBytes, example},
      {"no final CR LF", kSlotsBytes + kNameBytes + "/Mt", example},
      {"LF only", kSlotsBytes + kNameBytes + "/Mt\nnext", example},
      {"CR only", kSlotsBytes + kNameBytes + "/Mt\rnext", example},
      {"second line ignored", kExampleBytes + "0001000200030004,x\r\n", example},
      {"leading spaces", "   " + kExampleBytes, example},
      {"trailing spaces kept", kSlotsBytes + "/Mt  \r\n", slots + "/Mt  "},
      {"comma in name", kSlotsBytes + "\x83\x7D\x83\x43," + "\x83\x60/Mt\r\n", slots + "マイ"},
      {"comma in initial", kSlotsBytes + kNameBytes + "/M,t\r\n", slots + "マイチーム/M"},
      {"quoted", "  \"" + kSlotsBytes + "a,b\r\nc/Mt\"tail,x", slots + "a,b\r\nc/Mt"},
      {"quote never closed", "\"" + kSlotsBytes + "/M", slots + "/M"},
      {"empty quoted field", "\"\",abc", ""},
      {"empty file", "", ""},
      {"spaces only", "    ", ""},
      {"empty first line", "\r\n" + kExampleBytes, ""},
      {"empty first field", ",abc", ""},
      {"garbage after the field", "abc\r\n\xFF\xFE\x00\x80"s, "abc"},
      {"binary garbage", "\x7F\x00\x01\x89\xFF\x10\x02,"s, std::nullopt},
      {"invalid byte", kSlotsBytes + "\x80/Mt\r\n", std::nullopt},
      {"undefined byte", "\xFD\xFE\xFF", std::nullopt},
      {"lead byte cut by a comma", kSlotsBytes + "\x83,\x7D/Mt", std::nullopt},
      {"lead byte at the end of the file", kSlotsBytes + "\x83", std::nullopt},
      {"largest field", big + "\r\n", big},
      {"largest field at the end of the file", big, big},
      {"largest field after as many spaces", std::string(kMaxTeamFieldBytes, ' ') + big, big},
      {"largest quoted field", "\"" + big + "\"", big},
      {"field one byte too long", big + "A\r\n", std::nullopt},
      {"too long at the end of the file", big + "A", std::nullopt},
      {"too many spaces", std::string(kMaxTeamFieldBytes + 1, ' ') + "abc", std::nullopt},
  };
  ScratchDir dir;
  const auto path = dir / "case.tdt";
  for (const Case& c : cases) {
    WriteBytes(path, c.bytes);
    EXPECT_EQ(Utf8(ReadTeamFile(path)), c.line) << c.what;
  }
}

TEST(TeamFile, CommaInTheNameLeavesAMalformedLine) {
  ScratchDir dir;
  const auto path = dir / "comma.tdt";
  ASSERT_TRUE(WriteTeamFile(path, kSlotsText + U"マイ,チーム/Mt"));
  const auto line = ReadTeamFile(path);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(GetTeamName(*line), std::nullopt);
  EXPECT_EQ(GetTeamIni(*line), std::nullopt);
}

TEST(TeamFile, WhatIsNotAReadableFileGivesNothing) {
  ScratchDir dir;
  EXPECT_EQ(ReadTeamFile(dir / "missing.tdt"), std::nullopt);
  EXPECT_EQ(ReadTeamFile(dir.Path()), std::nullopt);
  EXPECT_EQ(ReadTeamFile(""), std::nullopt);

  // A named pipe with no writer would block a plain open; it is refused at once.
  const auto pipe = dir / "pipe.tdt";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(ReadTeamFile(pipe), std::nullopt);
  EXPECT_EQ(ReadTeamFile("/dev/zero"), std::nullopt);
}

TEST(TeamFile, HugeFileWithoutAnyDelimiterIsRefused) {
  ScratchDir dir;
  const auto path = dir / "huge.tdt";
  WriteBytes(path, std::string(4 << 20, 'A'));
  EXPECT_EQ(ReadTeamFile(path), std::nullopt);
  // A file far larger than memory (sparse, so it costs no disk) is refused just as fast: only its
  // first bytes are ever read.
  WriteBytes(path, std::string(1 << 20, 'A'));
  std::filesystem::resize_file(path, std::uintmax_t{64} << 30);
  EXPECT_EQ(ReadTeamFile(path), std::nullopt);
  // The same bytes after a short team line are never looked at.
  WriteBytes(path, kExampleBytes + std::string(4 << 20, 'A'));
  EXPECT_EQ(Utf8(ReadTeamFile(path)), ToUtf8(kExampleLine));
}

TEST(TeamFile, SavePathGetsTheExtensionUnlessItEndsInTdt) {
  const std::pair<std::string, std::string> cases[] = {
      {"myteam", "myteam.tdt"},
      {"myteam.TDT", "myteam.TDT"},
      {"myteam.txt", "myteam.txt.tdt"},
      {"myteam.tdt", "myteam.tdt"},
      {"/home/user/teams/myteam.TdT", "/home/user/teams/myteam.TdT"},
      {"/home/user/teams.tdt/myteam", "/home/user/teams.tdt/myteam.tdt"},
      {"チーム", "チーム.tdt"},
      {"myteam.tdtx", "myteam.tdtx.tdt"},
      {"myteamtdt", "myteamtdt.tdt"},
      {"tdt", "tdt.tdt"},
      {".tdt", ".tdt"},
  };
  for (const auto& [chosen, saved] : cases) {
    EXPECT_EQ(WithTeamFileExtension(chosen).string(), saved) << chosen;
  }
}

// The file's mode bits, for checking what a save leaves behind.
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

TEST(TeamFileSave, NewFileGetsTheUsualModeAndAReplacedOneKeepsItsOwn) {
  ScratchDir dir;
  const mode_t old_mask = ::umask(022);
  const bool created = WriteTeamFile(dir / "new.tdt", kExampleLine);
  ::umask(old_mask);
  ASSERT_TRUE(created);
  EXPECT_EQ(ModeOf(dir / "new.tdt"), 0644u);

  const auto kept = dir / "kept.tdt";
  WriteBytes(kept, "old");
  ASSERT_EQ(::chmod(kept.c_str(), 0604), 0);
  ASSERT_TRUE(WriteTeamFile(kept, kExampleLine));
  EXPECT_EQ(ModeOf(kept), 0604u);
  EXPECT_EQ(ReadBytes(kept), kExampleBytes);
}

TEST(TeamFileSave, SavingThroughALinkUpdatesTheFileItPointsTo) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "real");
  const auto real = dir / "real" / "team.tdt";
  const auto link = dir / "link.tdt";
  WriteBytes(real, "old");
  std::filesystem::create_symlink(real, link);
  ASSERT_TRUE(WriteTeamFile(link, kExampleLine));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), kExampleBytes);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"link.tdt", "real"}));
}

// Every failed save returns false and leaves the old file exactly as it was, with no stray
// temporary file beside it.
class FailedSave : public ::testing::Test {
 protected:
  void SetUp() override { WriteBytes(old_path_, old_bytes_); }
  void ExpectOldTeamIntact() {
    EXPECT_EQ(ReadBytes(old_path_), old_bytes_);
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{"old.tdt"});
  }

  ScratchDir dir_;
  const std::filesystem::path old_path_ = dir_ / "old.tdt";
  const std::string old_bytes_ = kSlotsBytes + "\x8B\x8C\x92\x63/Old\r\n";
};

TEST_F(FailedSave, CharacterThatCp932CannotHold) {
  EXPECT_FALSE(WriteTeamFile(old_path_, kSlotsText + U"チーム\U0001F600/Mt"));
  EXPECT_FALSE(WriteTeamFile(old_path_, kSlotsText + U"한국/Mt"));
  ExpectOldTeamIntact();
}

TEST_F(FailedSave, DiskRefusesTheWriteHalfWay) {
  // A file size limit lets the first bytes through and refuses the rest, as a full disk would.
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit small = old_limit;
  small.rlim_cur = 20;
  const auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = WriteTeamFile(old_path_, kExampleLine);
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  ::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(saved);
  ExpectOldTeamIntact();
}

TEST_F(FailedSave, FolderThatIsARegularFile) {
  EXPECT_FALSE(WriteTeamFile(old_path_ / "team.tdt", kExampleLine));
  ExpectOldTeamIntact();
}

TEST(TeamFileSave, TargetThatIsAFolderIsLeftAlone) {
  ScratchDir dir;
  const auto target = dir / "team.tdt";
  std::filesystem::create_directory(target);
  WriteBytes(target / "inside", "kept");
  EXPECT_FALSE(WriteTeamFile(target, kExampleLine));
  EXPECT_TRUE(std::filesystem::is_directory(target));
  EXPECT_EQ(ReadBytes(target / "inside"), "kept");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"team.tdt"});
}

}  // namespace
}  // namespace korvanne
