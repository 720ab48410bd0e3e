// The team file's disk access on Windows, through the wide-character file functions, so that any
// path the user can name works whatever the ANSI code page of the system. Beside the read below,
// file_windows.cpp holds the Windows ReplaceFileContent (replace_file.hpp).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace korvanne {

// At most `most` bytes from the start of a file on disk; nullopt when the path names no such file
// (a folder, a device such as NUL or CON, a pipe) or it cannot be read.
std::optional<std::string> ReadWindowsFileHead(const std::filesystem::path& path, std::size_t most);

}  // namespace korvanne
