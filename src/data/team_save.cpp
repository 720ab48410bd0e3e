/*
 * Vets a team's name and initial, then writes the team line under a path whose extension has been
 * settled. CheckTeamText sends its warnings to the caller's sink and returns a code, while
 * SaveTeamFile shows nothing itself and returns a FileSave. SaveTeamFile does not run the text
 * check, so a caller has to do that first.
 */
#include "team_save.hpp"

#include <optional>
#include <string>
#include <system_error>

#include "team_checks.hpp"
#include "text.hpp"

namespace korvanne {

namespace {

void Warn(const MessageSink& tell, std::u32string text) {
  tell(Warning(std::move(text)));
}

// The problems of one box, one warning each, in the order they first occur in the text.
bool CheckBoxText(std::u32string_view text, std::u32string_view what, std::size_t max_length,
                  bool slash_allowed, const MessageSink& tell) {
  std::u32string told;  // each character is told once
  bool line_break_told = false;
  bool ok = true;
  // Excess length does not end the check: a name of 21 characters with a comma in it gets two
  // warnings.
  if (text.size() > max_length) {
    Warn(tell, std::u32string(what) + U"は" + Decimal(static_cast<std::int64_t>(max_length)) +
                   U"文字までです");
    ok = false;
  }
  for (const char32_t c : text) {
    if (told.find(c) != std::u32string::npos) continue;
    if (c == U'\r' || c == U'\n') {
      // A CR LF pair is two characters but one problem, so a flag covers both; the message cannot
      // quote them as it does others.
      if (!line_break_told) Warn(tell, std::u32string(what) + U"に改行は使えません");
      line_break_told = true;
      ok = false;
      continue;
    }
    if (c == U',' || (c == U'/' && !slash_allowed)) {
      Warn(tell, std::u32string(what) + U"に半角の「" + c + U"」は使えません");
      told += c;
      ok = false;
      continue;
    }
    // U+301C comes back as U+FF5E, so it is refused and the message shows the replacement; a
    // character without a code gives nullopt and the shorter message.
    const std::optional<std::u32string> back = ThroughCp932(std::u32string_view(&c, 1));
    if (back && *back == std::u32string(1, c)) continue;
    std::u32string message =
        std::u32string(what) + U"の「" + c + U"」はチームデータに保存できない文字です";
    if (back) message += U"（保存すると「" + *back + U"」に変わります）";
    Warn(tell, std::move(message));
    told += c;
    ok = false;
  }
  return ok;
}

}  // namespace

std::int16_t CheckTeamText(std::u32string_view name, std::u32string_view initial,
                           const MessageSink& tell) {
  if (name.empty() || initial.empty()) {
    Warn(tell, std::u32string(kNoTeamNameMessage));
    return 1;
  }
  // Both boxes are checked before the results are joined, so a bad name does not hide the
  // initial's warnings.
  const bool name_ok = CheckBoxText(name, U"チーム名", kMaxTeamNameLength, false, tell);
  const bool initial_ok =
      CheckBoxText(initial, U"チームイニシャル", kMaxTeamInitialLength, true, tell);
  return name_ok && initial_ok ? 0 : 1;
}

bool AsksToReplace(const std::filesystem::path& chosen) {
  return AsksToReplace(chosen, WithTeamFileExtension(chosen));
}

bool AsksToReplace(const std::filesystem::path& chosen, const std::filesystem::path& target) {
  std::error_code error;
  // symlink_status does not follow links, so a link whose target is gone still counts as existing.
  return target != chosen &&
         std::filesystem::exists(std::filesystem::symlink_status(target, error));
}

Message ReplaceQuestion(std::u32string_view file_name) {
  return Warning(U"「" + std::u32string(file_name) + U"」は既にあります。\r\n置き換えますか？",
                 U"ファイルを保存");
}

FileSave SaveTeamFile(const std::filesystem::path& chosen, std::u32string_view line,
                      const std::function<bool(const std::filesystem::path& target)>& replace) {
  FileSave save{.target = WithTeamFileExtension(chosen)};
  // Choosing "a" gives "a.tdt" and may ask; choosing "a.tdt" leaves the path unchanged, so replace
  // is not called.
  if (AsksToReplace(chosen) && !replace(save.target)) {
    save.outcome = SaveOutcome::NotReplaced;
    return save;
  }
  save.outcome =
      WriteTeamFile(save.target, line, &save.problem) ? SaveOutcome::Saved : SaveOutcome::Failed;
  return save;
}

}  // namespace korvanne
