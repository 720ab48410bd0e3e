// The team file on Windows, where file modes, named pipes in the file system and file size
// limits do not exist: the read-only mark, devices, pipes and files held open by another program
// take their place.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/team_file.hpp"
#include "data/text.hpp"
#include "scratch_dir.hpp"

namespace korvanne {
namespace {

using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;

const std::u32string kLine = U"0017001800190020002100230024002600270031マイチーム/Mt";
const std::string kBytes =
    "0017001800190020002100230024002600270031\x83\x7D\x83\x43\x83\x60\x81\x5B\x83\x80/Mt\r\n";
const std::string kOldBytes = "0017001800190020002100230024002600270031\x8B\x8C\x92\x63/Old\r\n";

TEST(WindowsTeamFile, DevicesAndPipesAreNoTeamFiles) {
  EXPECT_EQ(ReadTeamFile("NUL"), std::nullopt);
  EXPECT_EQ(ReadTeamFile("CON"), std::nullopt);
  // A pipe with nobody writing into it would block a plain read; it is refused at once.
  const wchar_t* name = L"\\\\.\\pipe\\korvanne-team-file-test";
  const HANDLE pipe =
      CreateNamedPipeW(name, PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadTeamFile(std::filesystem::path(name)), std::nullopt);
  CloseHandle(pipe);
}

TEST(WindowsTeamFile, AReplacedFileKeepsItsHiddenMark) {
  ScratchDir dir;
  const auto path = dir / "hidden.tdt";
  WriteBytes(path, kOldBytes);
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(WriteTeamFile(path, kLine));
  EXPECT_EQ(ReadBytes(path), kBytes);
  EXPECT_EQ(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN, DWORD{FILE_ATTRIBUTE_HIDDEN});
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"hidden.tdt"});
}

// Every failed save returns false and leaves the old file as it was, with nothing beside it.
class WindowsFailedSave : public ::testing::Test {
 protected:
  void SetUp() override { WriteBytes(old_path_, kOldBytes); }
  void ExpectOldTeamIntact() {
    EXPECT_EQ(ReadBytes(old_path_), kOldBytes);
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{"old.tdt"});
  }

  ScratchDir dir_;
  const std::filesystem::path old_path_ = dir_ / "old.tdt";
};

TEST_F(WindowsFailedSave, ReadOnlyFileIsNotReplaced) {
  ASSERT_TRUE(SetFileAttributesW(old_path_.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(WriteTeamFile(old_path_, kLine));
  ExpectOldTeamIntact();
  SetFileAttributesW(old_path_.c_str(), FILE_ATTRIBUTE_NORMAL);  // so that the folder can go
}

TEST_F(WindowsFailedSave, FileHeldOpenByAnotherProgram) {
  // An editor that opened the team file without letting others delete or rename it.
  const HANDLE held = CreateFileW(old_path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const bool saved = WriteTeamFile(old_path_, kLine);
  CloseHandle(held);
  EXPECT_FALSE(saved);
  ExpectOldTeamIntact();
}

}  // namespace
}  // namespace korvanne
