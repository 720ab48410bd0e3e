/*
 * Settles the report's final name, asks the caller where AsksToReplace requires it, then replaces
 * the file whole and returns path and result together.
 */
#include "report_file.hpp"

#include "replace_file.hpp"
#include "text.hpp"

namespace korvanne {

std::string ReportFileBytes(std::u32string_view report) {
  return "\xEF\xBB\xBF" + ToUtf8(report);
}

FileSave SaveReportFile(const std::filesystem::path& chosen, std::u32string_view report,
                        const std::function<bool(const std::filesystem::path& target)>& replace) {
  // "match" becomes "match.txt", while "match.TXT" stays as chosen.
  FileSave save{.target = WithExtension(chosen, kReportFileExtension)};
  if (AsksToReplace(chosen, save.target) && !replace(save.target)) {
    save.outcome = SaveOutcome::NotReplaced;
    return save;
  }
  if (const std::error_code ec = ReplaceFileContent(save.target, ReportFileBytes(report))) {
    // The outcome keeps its initial value here; problem carries the reason.
    save.problem = SaveProblemOf(ec);
    return save;
  }
  save.outcome = SaveOutcome::Saved;
  return save;
}

}  // namespace korvanne
