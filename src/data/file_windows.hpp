// The team file's disk access on Windows, through the wide-character file functions, so that any
// path the user can name works whatever the ANSI code page of the system.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvanne {

// At most `most` bytes from the start of a file on disk; nullopt when the path names no such file
// (a folder, a device such as NUL or CON, a pipe) or it cannot be read.
std::optional<std::string> ReadWindowsFileHead(const std::filesystem::path& path, std::size_t most);

// Puts content into a new file beside target and moves it over target in one step once it is
// complete and on disk. Returns 0, or the Windows error code of the step that failed; then target
// is as it was and no temporary file is left behind. A read-only file or a folder at target is
// refused (ERROR_ACCESS_DENIED); a replaced file keeps its hidden, system and archive marks.
unsigned long SaveWindowsFile(const std::filesystem::path& target, std::string_view content);

}  // namespace korvanne
