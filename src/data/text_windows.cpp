// CP932 through the Windows API, which holds the code page's table. Files travel between Linux
// and Windows, so the conversion gives exactly what glibc's iconv gives: the same bytes for the
// same team, the same refusals and the same one-way characters.
#include <windows.h>

#include <algorithm>

#include "text.hpp"

namespace korvanne {

namespace {

constexpr UINT kCp932 = 932;

// Characters that glibc's CP932 writes as the code of a look-alike, which then reads back as
// that look-alike (〜 is written as ～). The Windows API refuses them when it is not allowed a
// best fit, and a best fit would change many more characters.
struct OneWay {
  char32_t character;
  std::string_view bytes;
};
constexpr OneWay kOneWay[] = {
    {U'\u00A2', "\x81\x91"},  // ¢ as ￠
    {U'\u00A3', "\x81\x92"},  // £ as ￡
    {U'\u00A5', "\x5C"},      // ¥ as "\"
    {U'\u00AC', "\x81\xCA"},  // ¬ as ￢
    {U'\u2014', "\x81\x5C"},  // EM DASH as HORIZONTAL BAR
    {U'\u2016', "\x81\x61"},  // DOUBLE VERTICAL LINE as PARALLEL TO
    {U'\u203E', "\x7E"},      // OVERLINE as "~"
    {U'\u2212', "\x81\x7C"},  // MINUS SIGN as FULLWIDTH HYPHEN-MINUS
    {U'\u301C', "\x81\x60"},  // WAVE DASH as FULLWIDTH TILDE
};

// Windows gives the lone byte 0x80 as U+0080 and writes U+F8F0 to U+F8F3 as the lone bytes 0xA0
// and 0xFD to 0xFF, which glibc's CP932 does not have.
bool OutsideGlibcTable(char32_t c) {
  return c == 0x80 || (c >= 0xF8F0 && c <= 0xF8F3);
}

// Tag characters (U+E0000 to U+E007F) carry no text of their own; glibc drops them.
bool IsTag(char32_t c) {
  return c >= 0xE0000 && c <= 0xE007F;
}

std::optional<std::string> WideToCp932(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int wide_size = static_cast<int>(wide.size());
  BOOL used_default = FALSE;
  const int size = WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide.data(), wide_size,
                                       nullptr, 0, nullptr, &used_default);
  if (size <= 0 || used_default) return std::nullopt;
  std::string out(static_cast<std::size_t>(size), '\0');
  if (WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide.data(), wide_size, out.data(), size,
                          nullptr, nullptr) != size)
    return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::string> ToCp932(std::u32string_view text) {
  std::string out;
  std::wstring run;  // UTF-16 of the characters the Windows API converts, in one call per run
  for (const char32_t c : text) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || OutsideGlibcTable(c)) return std::nullopt;
    if (IsTag(c)) continue;
    const auto one_way = std::find_if(std::begin(kOneWay), std::end(kOneWay),
                                      [c](const OneWay& o) { return o.character == c; });
    if (one_way == std::end(kOneWay)) {
      if (c < 0x10000) {
        run += static_cast<wchar_t>(c);
      } else {
        run += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
        run += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      }
      continue;
    }
    const std::optional<std::string> converted = WideToCp932(run);
    if (!converted) return std::nullopt;
    out += *converted;
    out += one_way->bytes;
    run.clear();
  }
  const std::optional<std::string> converted = WideToCp932(run);
  if (!converted) return std::nullopt;
  return out + *converted;
}

std::optional<std::u32string> FromCp932(std::string_view bytes) {
  if (bytes.empty()) return std::u32string();
  const int bytes_size = static_cast<int>(bytes.size());
  const int size =
      MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, bytes.data(), bytes_size, nullptr, 0);
  if (size <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  if (MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, bytes.data(), bytes_size, wide.data(),
                          size) != size)
    return std::nullopt;
  // CP932 reads as characters of the Basic Multilingual Plane only: one UTF-16 unit each.
  std::u32string out(wide.begin(), wide.end());
  if (std::any_of(out.begin(), out.end(), OutsideGlibcTable)) return std::nullopt;
  return out;
}

}  // namespace korvanne
