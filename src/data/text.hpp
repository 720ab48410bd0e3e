// Conversions at the edges of the program. Inside, every record and line is a std::u32string so
// that one character of a layout is one element; bytes exist only in files (CP932) and on the
// terminal (UTF-8).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvanne {

// UTF-8 <-> UTF-32. Malformed UTF-8 becomes U+FFFD; the program's own texts are always valid.
std::string ToUtf8(std::u32string_view text);
std::u32string FromUtf8(std::string_view bytes);

// The control characters: C0, DEL and C1.
bool IsControl(char32_t c);

// UTF-8 as a terminal may show it without being steered by it: every control character but tab
// and line feed as \xNN (its code: ESC is \x1b), and every byte that is not part of UTF-8 as
// \xNN (its value). Names and paths from files and command lines pass through it.
std::string EscapeForTerminal(std::string_view utf8);

// How many bytes at the end of utf8 begin a character that is not complete yet (0 to 3): what a
// stream keeps back until the rest arrives.
std::size_t UnfinishedUtf8Tail(std::string_view utf8);

// File paths from and to UTF-8, as the terminal and the command line give them. On Linux the bytes
// pass unchanged; on Windows they become the UTF-16 of the wide-character file functions, never
// the ANSI code page, which cannot spell a Japanese folder on a Western Windows.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

// CP932, the code page of Japanese Windows, through glibc's iconv on Linux and the Windows API on
// Windows, with the same answers on both. Both give nullopt for text that
// the other side cannot represent: invalid bytes, or characters CP932 has no code for.
std::optional<std::string> ToCp932(std::u32string_view text);
std::optional<std::u32string> FromCp932(std::string_view bytes);

// What text becomes when written to CP932 and read back: itself, or other characters where
// CP932 maps one way only (U+301C WAVE DASH comes back as U+FF5E, U+00A5 as "\\"); nullopt when
// CP932 has no code for a character.
std::optional<std::u32string> ThroughCp932(std::u32string_view text);

// Decimal text of a number, as every counter of the game is shown: no spaces, no leading zeros.
std::u32string Decimal(std::int64_t value);

}  // namespace korvanne
