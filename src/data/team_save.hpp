// The one way a team goes to a team file, for the team editor and for korvanne-sim best --out
// alike: the rule for the name and the initial, tested before anything is asked or searched;
// then the ".tdt" rule, the question before replacing a file under the appended name, and the
// write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "messages.hpp"
#include "team_file.hpp"

namespace korvanne {

// The longest name and initial that a team file carries back whole: what the editor's boxes hold.
inline constexpr std::size_t kMaxTeamNameLength = 20;
inline constexpr std::size_t kMaxTeamInitialLength = kInitialLength;
// CP932 takes at most two bytes a character, so the longest line stays far inside what
// ReadTeamFile accepts.
static_assert(kTeamNameAt + 2 * (kMaxTeamNameLength + 1 + kMaxTeamInitialLength) <=
              kMaxTeamFieldBytes);

// What a team file can carry back unchanged: a name and an initial, neither empty, of at most
// kMaxTeamNameLength and kMaxTeamInitialLength characters; the name holds no "," and no "/"
// (the reading rule cuts there), the initial no ","; neither holds a line break or a character
// that CP932 does not hold or would read back as another. One warning ("エラー") per problem
// found; 0 when the texts can be saved, 1 when not.
std::int16_t CheckTeamText(std::u32string_view name, std::u32string_view initial,
                           const MessageSink& tell);

// Whether saving to the path as chosen must first ask before replacing: the ".tdt" rule gave
// another name, and something of that name exists. (A dialog asks only about the name as chosen.)
bool AsksToReplace(const std::filesystem::path& chosen);
// The same for any target that an extension rule made of the path as chosen.
bool AsksToReplace(const std::filesystem::path& chosen, const std::filesystem::path& target);

// The question before a file that the dialog did not ask about is replaced: its name, whether
// to replace it; title "ファイルを保存".
Message ReplaceQuestion(std::u32string_view file_name);

// How a save to the path as chosen went, for team files and match reports alike.
enum class SaveOutcome { Saved, NotReplaced, Failed };
struct FileSave {
  SaveOutcome outcome = SaveOutcome::Failed;
  std::filesystem::path target;  // the path as chosen, with the extension appended by the rule
  SaveProblem problem = SaveProblem::None;  // why a failed save failed
};

// Writes line to the path as chosen with ".tdt" appended by the rule; when AsksToReplace,
// replace(target) is asked first and false leaves everything as it was.
FileSave SaveTeamFile(const std::filesystem::path& chosen, std::u32string_view line,
                      const std::function<bool(const std::filesystem::path& target)>& replace);

}  // namespace korvanne
