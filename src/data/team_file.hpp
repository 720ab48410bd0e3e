// The team line and the team file that holds it.
// Line layout (1-based): characters 4i+1..4i+4 are slot i (0..8 batting order, 9 pitcher), each a
// player ID or "----"; the team name runs from character 41 to the first "/"; after that "/" comes
// the team initial, of which at most three characters count.
// The file is the line followed by CR LF, in CP932.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "messages.hpp"
#include "roster.hpp"

namespace korvanne {

// The line's layout: ten slot fields of an ID's length, then the name from kTeamNameAt (0-based)
// to the first "/", then the initial, of which kInitialLength characters count.
inline constexpr int kSlotCount = 10;
inline constexpr int kBattingSlots = 9;  // slots 0..8, batting order 1 to 9
inline constexpr int kPitcherSlot = 9;
inline constexpr std::size_t kSlotLength = kIdLength;
inline constexpr std::size_t kTeamNameAt = kSlotCount * kSlotLength;
inline constexpr std::size_t kInitialLength = 3;
inline constexpr std::u32string_view kEmptySlot = U"----";

// The ten slot texts in slot order, then name, "/" and initial, with nothing between them.
std::u32string MakeTeamData(const std::array<std::u32string, kSlotCount>& slots,
                            std::u32string_view name, std::u32string_view initial);

// Characters 4*slot+1 .. 4*slot+4 of the line; fewer when the line ends inside the slot.
std::u32string GetSlotID(std::u32string_view line, int slot);

// Name and initial cut at the first "/"; nullopt when the line is malformed (no "/", or the first
// "/" before character 41). The initial keeps at most three characters.
std::optional<std::u32string> GetTeamName(std::u32string_view line);
std::optional<std::u32string> GetTeamIni(std::u32string_view line);

// Why a save failed, as the user is told it.
// ForeignLink: the name is a link that another user put in a folder others may write to.
enum class SaveProblem { None, NotCp932, DiskFull, PermissionDenied, NoFolder, ForeignLink, Other };

// Writes line + CR LF in CP932. The old file is replaced only once the new content is safely on
// disk: a failure at any point leaves it byte for byte as it was, and returns false, with the
// reason in why when given. A file the user may not write is a failure, not replaced.
bool WriteTeamFile(const std::filesystem::path& path, std::u32string_view line,
                   SaveProblem* why = nullptr);

// Why ReplaceFileContent failed, as the user is told it.
SaveProblem SaveProblemOf(std::error_code ec);

// What the user is told when a save fails: title "エラー", warning icon, what could not be saved
// ("チームデータ", "試合結果"), the reason in Japanese and the file's path.
Message SaveFailureMessage(std::u32string_view what, SaveProblem problem,
                           std::u32string_view shown_path);

// Largest first field that ReadTeamFile accepts, in bytes; far above any real team line.
inline constexpr std::size_t kMaxTeamFieldBytes = 4096;

// The first comma-delimited field of the file, converted from CP932: spaces before it are
// skipped; a field that starts with a double quote runs to the next double quote; otherwise it
// runs to the first comma, CR or LF, or the end of the file. nullopt when the file cannot be
// opened or read, is not valid CP932 in that field, or its field exceeds kMaxTeamFieldBytes.
// An empty file gives an empty line (which is malformed).
// why, when given, says what went wrong on nullopt.
enum class TeamFileProblem { None, CannotRead, TooLong, NotCp932, NoTeamLine };
std::optional<std::u32string> ReadTeamFile(const std::filesystem::path& path,
                                           TeamFileProblem* why = nullptr);

// The same reading rule on a file's content already in memory.
std::optional<std::u32string> ReadTeamBytes(std::string_view content,
                                            TeamFileProblem* why = nullptr);

// A team file as the screens take it: the line with its name and initial, or the problem that
// leaves the screen as it was (NoTeamLine for a malformed line).
struct TeamFileLoad {
  std::u32string line, name, initial;
  TeamFileProblem problem = TeamFileProblem::None;
};
TeamFileLoad LoadTeamFile(const std::filesystem::path& path);

// What the user is told when a team file cannot be taken: title "エラー", warning icon, the
// reason and the file's name.
Message TeamFileProblemMessage(TeamFileProblem problem, std::u32string_view file_name);

// The save path rule: the extension (a "." and lower-case ASCII letters) is appended unless the
// name already ends in it, in any case; for a team file ".tdt".
std::filesystem::path WithExtension(const std::filesystem::path& chosen,
                                    std::string_view extension);
std::filesystem::path WithTeamFileExtension(const std::filesystem::path& chosen);

}  // namespace korvanne
