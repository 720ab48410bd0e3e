#include "data/team_file.hpp"

#include <gtest/gtest.h>

// File modes, owners, named pipes, links, file size limits, a full tmpfs and killed children are
// tried on Linux; their Windows counterparts are in team_file_windows_test.cpp.
#ifndef _WIN32
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/run_as.hpp"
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

// The file functions take the path as the system spells it (UTF-16 on Windows), never through the
// ANSI code page, which on a Western Windows has no Japanese.
TEST(TeamFile, JapaneseFolderAndFileNamesAreSavedReplacedAndRead) {
  ScratchDir dir;
  const auto folder = PathFromUtf8("チーム置き場");
  std::filesystem::create_directory(dir.Path() / folder);
  const auto path = WithTeamFileExtension(dir.Path() / folder / PathFromUtf8("青空クラブ"));
  ASSERT_TRUE(WriteTeamFile(path, kSlotsText + U"赤/R"));
  ASSERT_TRUE(WriteTeamFile(path, kExampleLine));
  EXPECT_EQ(ReadBytes(path), kExampleBytes);
  EXPECT_EQ(Utf8(ReadTeamFile(path)), ToUtf8(kExampleLine));
  EXPECT_EQ(dir.Names(folder), std::vector<std::string>{"青空クラブ.tdt"});
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"チーム置き場"});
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
#ifndef _WIN32
  // A named pipe with no writer would block a plain open; it is refused at once.
  const auto pipe = dir / "pipe.tdt";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(ReadTeamFile(pipe), std::nullopt);
  EXPECT_EQ(ReadTeamFile("/dev/zero"), std::nullopt);
#endif
}

TEST(TeamFile, HugeFileWithoutAnyDelimiterIsRefused) {
  ScratchDir dir;
  const auto path = dir / "huge.tdt";
  WriteBytes(path, std::string(4 << 20, 'A'));
  EXPECT_EQ(ReadTeamFile(path), std::nullopt);
#ifndef _WIN32
  // A file far larger than memory (sparse, so it costs no disk) is refused just as fast: only its
  // first bytes are ever read. (A Windows file is not sparse unless asked: growing it takes the
  // disk space.)
  WriteBytes(path, std::string(1 << 20, 'A'));
  std::filesystem::resize_file(path, std::uintmax_t{64} << 30);
  EXPECT_EQ(ReadTeamFile(path), std::nullopt);
#endif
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
      {"チーム.ＴＤＴ", "チーム.ＴＤＴ.tdt"},  // only the half-width extension counts
      {"myteam.tdtx", "myteam.tdtx.tdt"},
      {"myteamtdt", "myteamtdt.tdt"},
      {"tdt", "tdt.tdt"},
      {".tdt", ".tdt"},
  };
  for (const auto& [chosen, saved] : cases) {
    EXPECT_EQ(PathToUtf8(WithTeamFileExtension(PathFromUtf8(chosen))), saved) << chosen;
  }
}

#ifndef _WIN32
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
#endif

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

#ifndef _WIN32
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
#endif

TEST_F(FailedSave, FolderThatIsARegularFile) {
  EXPECT_FALSE(WriteTeamFile(old_path_ / "team.tdt", kExampleLine));
  ExpectOldTeamIntact();
}

#ifndef _WIN32
// Runs a save in a child process as the user "nobody" when the tests run as the superuser, who
// may write any file, and in this process otherwise; gives the problem the save met.
SaveProblem SaveAsAUser(const std::filesystem::path& path, std::u32string_view line) {
  SaveProblem problem = SaveProblem::None;
  if (::geteuid() != 0) {
    WriteTeamFile(path, line, &problem);
    return problem;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
    WriteTeamFile(path, line, &problem);
    ::_exit(static_cast<int>(problem));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 100) << "cannot become nobody";
  return static_cast<SaveProblem>(WEXITSTATUS(status));
}

// A folder that everyone may write, without the sticky bit: there a rename can replace any file.
class SharedFolder : public FailedSave {
 protected:
  void SetUp() override {
    FailedSave::SetUp();
    ASSERT_EQ(::chmod(dir_.Path().c_str(), 0777), 0);
  }
  void ExpectOldTeamIntact(uid_t owner, mode_t mode) {
    FailedSave::ExpectOldTeamIntact();
    struct stat info {};
    ASSERT_EQ(::stat(old_path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, owner);
    EXPECT_EQ(info.st_mode & 07777, mode);
  }
};

TEST_F(SharedFolder, ReadOnlyFileIsRefused) {
  const uid_t mine = ::geteuid() == 0 ? 65534 : ::geteuid();
  ASSERT_EQ(::chown(old_path_.c_str(), mine, static_cast<gid_t>(-1)), 0);
  ASSERT_EQ(::chmod(old_path_.c_str(), 0444), 0);
  EXPECT_EQ(SaveAsAUser(old_path_, kExampleLine), SaveProblem::PermissionDenied);
  ExpectOldTeamIntact(mine, 0444);
}

TEST_F(SharedFolder, AnotherUsersFileIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to own a file for another user";
  ASSERT_EQ(::chmod(old_path_.c_str(), 0644), 0);
  EXPECT_EQ(SaveAsAUser(old_path_, kExampleLine), SaveProblem::PermissionDenied);
  ExpectOldTeamIntact(0, 0644);
  // A file of their own beside it saves as usual.
  EXPECT_EQ(SaveAsAUser(dir_ / "mine.tdt", kExampleLine), SaveProblem::None);
  EXPECT_EQ(ReadBytes(dir_ / "mine.tdt"), kExampleBytes);
}
#endif

#ifndef _WIN32
using testing::RunAs;

// A link that another user put in a folder where everyone may write (sticky, as /tmp, or not)
// does not choose which of the player's files a save replaces; the player's own link there, or
// the folder owner's, is followed as anywhere else. Two real users: nobody plants the links,
// the player is the user daemon (uid 1).
TEST(TeamFileSave, LinkThatAnotherUserPlantedInASharedFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two users";
  constexpr uid_t kPlanter = 65534, kPlayer = 1;
  ScratchDir dir;
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  // The player's own folder, where the link would have the save replace a private file.
  const auto home = dir / "home";
  ASSERT_TRUE(std::filesystem::create_directory(home));
  ASSERT_EQ(::chown(home.c_str(), kPlayer, kPlayer), 0);
  ASSERT_EQ(::chmod(home.c_str(), 0700), 0);
  const auto secret = home / "secret.txt";
  WriteBytes(secret, "the player's own words\n");
  ASSERT_EQ(::chown(secret.c_str(), kPlayer, kPlayer), 0);
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  const auto plant = [](const std::filesystem::path& to, const std::filesystem::path& link) {
    return [to, link] { return ::symlink(to.c_str(), link.c_str()) == 0 ? 0 : 1; };
  };
  const auto save = [](const std::filesystem::path& path) {
    return [path] {
      SaveProblem problem = SaveProblem::None;
      WriteTeamFile(path, kExampleLine, &problem);
      return static_cast<int>(problem);
    };
  };
  for (const mode_t mode : {01777, 0777, 01773}) {
    SCOPED_TRACE(mode);
    const auto shared = dir / "shared";
    std::filesystem::remove_all(shared);
    ASSERT_TRUE(std::filesystem::create_directory(shared));
    ASSERT_EQ(::chmod(shared.c_str(), mode), 0);
    ASSERT_EQ(RunAs(kPlanter, plant(secret, shared / "x.tdt")), 0);
    EXPECT_EQ(RunAs(kPlayer, save(shared / "x.tdt")), static_cast<int>(SaveProblem::ForeignLink));
    EXPECT_EQ(ReadBytes(secret), "the player's own words\n");
    EXPECT_TRUE(std::filesystem::is_symlink(shared / "x.tdt"));
    // Also as the second link of a chain that starts with the player's own.
    ASSERT_EQ(RunAs(kPlayer, plant(shared / "x.tdt", shared / "mine-to-x.tdt")), 0);
    EXPECT_EQ(RunAs(kPlayer, save(shared / "mine-to-x.tdt")),
              static_cast<int>(SaveProblem::ForeignLink));
    EXPECT_EQ(ReadBytes(secret), "the player's own words\n");
    EXPECT_EQ(dir.Names("shared"), (std::vector<std::string>{"mine-to-x.tdt", "x.tdt"}));
    // The player's own link is followed: the file it points to gets the team.
    ASSERT_EQ(RunAs(kPlayer, plant(secret, shared / "mine.tdt")), 0);
    EXPECT_EQ(RunAs(kPlayer, save(shared / "mine.tdt")), static_cast<int>(SaveProblem::None));
    EXPECT_EQ(ReadBytes(secret), kExampleBytes);
    WriteBytes(secret, "the player's own words\n");
  }
  // A folder that only its owner may write: the owner's links are the player's own business.
  const auto own = dir / "own";
  ASSERT_TRUE(std::filesystem::create_directory(own));
  ASSERT_EQ(::chown(own.c_str(), kPlanter, kPlanter), 0);
  ASSERT_EQ(RunAs(kPlanter, plant(secret, own / "x.tdt")), 0);
  EXPECT_EQ(RunAs(kPlayer, save(own / "x.tdt")), static_cast<int>(SaveProblem::None));
  EXPECT_EQ(ReadBytes(secret), kExampleBytes);
  // In a sticky folder that the planter owns, the owner's link is trusted, as the kernel does.
  ASSERT_EQ(::chmod(own.c_str(), 01777), 0);
  WriteBytes(secret, "the player's own words\n");
  EXPECT_EQ(RunAs(kPlayer, save(own / "x.tdt")), static_cast<int>(SaveProblem::None));
  EXPECT_EQ(ReadBytes(secret), kExampleBytes);
}
#endif

TEST_F(FailedSave, EachFailureSaysWhy) {
  SaveProblem problem = SaveProblem::None;
  EXPECT_FALSE(WriteTeamFile(dir_ / "no" / "such" / "folder.tdt", kExampleLine, &problem));
  EXPECT_EQ(problem, SaveProblem::NoFolder);
  EXPECT_FALSE(WriteTeamFile(old_path_ / "team.tdt", kExampleLine, &problem));
  EXPECT_EQ(problem, SaveProblem::NoFolder);
  EXPECT_FALSE(WriteTeamFile(old_path_, kSlotsText + U"한국/Mt", &problem));
  EXPECT_EQ(problem, SaveProblem::NotCp932);
  std::filesystem::create_directory(dir_ / "taken.tdt");
  EXPECT_FALSE(WriteTeamFile(dir_ / "taken.tdt", kExampleLine, &problem));
  EXPECT_EQ(problem, SaveProblem::Other);
  std::filesystem::remove(dir_ / "taken.tdt");
  ExpectOldTeamIntact();
}

#ifndef _WIN32
// A real full disk: a small tmpfs filled to the last byte, where the superuser may mount one.
TEST(TeamFileSave, FullDiskIsToldAndLeavesTheOldTeam) {
  ScratchDir dir;
  const auto disk = dir / "disk";
  std::filesystem::create_directory(disk);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  const auto team = disk / "team.tdt";
  WriteBytes(team, kExampleBytes);
  {
    std::ofstream filler(disk / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) filler.flush();
  }
  SaveProblem problem = SaveProblem::None;
  EXPECT_FALSE(WriteTeamFile(team, kSlotsText + U"赤/R", &problem));
  EXPECT_EQ(problem, SaveProblem::DiskFull);
  EXPECT_EQ(ReadBytes(team), kExampleBytes);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(disk))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"filler", "team.tdt"}));
  EXPECT_EQ(::umount(disk.c_str()), 0);
}
#endif

TEST(TeamFileSave, FailureMessagesGiveTheReasonBesideThePath) {
  const std::pair<SaveProblem, std::u32string> cases[] = {
      {SaveProblem::DiskFull, U"ディスクの空きが足りません"},
      {SaveProblem::PermissionDenied, U"書き込みが許可されていません"},
      {SaveProblem::NoFolder, U"保存先のフォルダがありません"},
      {SaveProblem::NotCp932, U"Shift-JIS で表せない文字があります"},
      {SaveProblem::ForeignLink, U"他のユーザーが共有フォルダに置いたリンクです"},
      {SaveProblem::Other, U"書き込みに失敗しました"},
  };
  for (const auto& [problem, reason] : cases) {
    EXPECT_EQ(
        SaveFailureMessage(U"チームデータ", problem, U"/home/user/赤.tdt"),
        (Message{U"チームデータを保存できませんでした（" + reason + U"）\r\n/home/user/赤.tdt",
                 U"エラー", MessageIcon::Warning}));
  }
}

#ifndef _WIN32
// Saves killed at random moments, as a crash or a power cut would stop them: the team file is
// always one team whole, and no save leaves a file of its own behind. whole_group: the kill
// goes to the saving process's whole process group, as a shell's job control or a terminal's
// Ctrl-C sends it, and so reaches any process the save started too.
void KillSavesAtRandom(bool whole_group, int kills) {
  ScratchDir dir;
  const auto team = dir / "team.tdt";
  const std::u32string other = kSlotsText + U"赤/R";
  const std::string other_bytes = kSlotsBytes + "\x90\xD4/R\r\n";
  // The kills fall within the time of a few saves, as long as saves take on this disk now.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(WriteTeamFile(team, other));
  const auto per_save = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start) /
                        3;
  WriteBytes(team, kExampleBytes);
  std::mt19937 random(13);
  std::uniform_int_distribution<int> microseconds(
      0, std::max(4000, static_cast<int>(4 * per_save.count())));
  int seen_other = 0;
  for (int kill = 0; kill < kills; ++kill) {
    // The child tells of its first whole save, so that a busy machine cannot kill it before it
    // has saved at all.
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::setpgid(0, 0);  // a group of its own, before it tells of its first save
      ::close(started[0]);
      WriteTeamFile(team, kExampleLine);
      [[maybe_unused]] const auto told = ::write(started[1], "s", 1);
      for (;;) {
        WriteTeamFile(team, other);
        WriteTeamFile(team, kExampleLine);
      }
    }
    ::close(started[1]);
    char first_save = 0;
    ASSERT_EQ(::read(started[0], &first_save, 1), 1);
    ::close(started[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
    ::kill(whole_group ? -child : child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string bytes = ReadBytes(team);
    ASSERT_TRUE(bytes == kExampleBytes || bytes == other_bytes) << bytes;
    seen_other += bytes == other_bytes;
  }
  // The saves did run: the file was found with each team.
  EXPECT_GT(seen_other, 0);
  EXPECT_LT(seen_other, kills);
  // A save killed while it names its file has that step finished by a process of its own.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const std::vector<std::string> names = dir.Names();
  EXPECT_EQ(names, std::vector<std::string>{"team.tdt"})
      << names.size() - 1 << " files left behind by " << kills << " killed saves";
}

TEST(TeamFileSave, KilledSavesLeaveNothingBehind) {
  KillSavesAtRandom(false, 100);
}

TEST(TeamFileSave, SavesKilledWithTheirWholeProcessGroupLeaveNothingBehind) {
  KillSavesAtRandom(true, 200);
}
#endif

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
