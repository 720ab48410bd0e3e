// The match report saved as a text file. UTF-8 after a byte order mark, with the report's own
// CR LF line ends: Notepad and the Linux editors (gedit, Kate, Mousepad, vim, Emacs) all open it
// as UTF-8 with its line breaks, and the line score lines up in any fixed-pitch font. The byte
// order mark is what a Notepad older than Windows 10's takes UTF-8 by (without it, it reads the
// ANSI code page), and such a Notepad breaks lines only at CR LF. CP932, the team files' code
// page, would hold every built-in name but not whatever a ballpark's name may hold, and the Linux
// editors tell it from other encodings only by guessing.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "team_file.hpp"
#include "team_save.hpp"

namespace korvanne {

inline constexpr std::string_view kReportFileExtension = ".txt";

// The bytes of the saved report.
std::string ReportFileBytes(std::u32string_view report);

// Writes the report to the path as chosen with ".txt" appended by the rule, through the team
// files' safe replacement; when the appended name exists, replace(target) is asked first and
// false leaves everything as it was.
FileSave SaveReportFile(const std::filesystem::path& chosen, std::u32string_view report,
                        const std::function<bool(const std::filesystem::path& target)>& replace);

}  // namespace korvanne
