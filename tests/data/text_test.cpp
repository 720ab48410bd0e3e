// CP932 as team files hold it. The same cases run on Linux (glibc's iconv) and on Windows (the
// Windows API): a team written on one system must read back whole on the other, and be refused
// for the same characters.
#include "data/text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace korvanne {
namespace {

using namespace std::string_literals;

std::optional<std::string> Utf8(const std::optional<std::u32string>& text) {
  if (!text) return std::nullopt;
  return ToUtf8(*text);
}

TEST(Cp932, CharactersAreWrittenAsTheseBytes) {
  struct Case {
    const char* what;
    std::u32string text;
    std::optional<std::string> bytes;
  };
  const Case cases[] = {
      {"ASCII", U"0017/Mt", "0017/Mt"},
      {"kana and kanji", U"マイチーム赤", "\x83\x7D\x83\x43\x83\x60\x81\x5B\x83\x80\x90\xD4"},
      {"half-width katakana", U"ﾁｰﾑ", "\xC1\xB0\xD1"},
      {"full-width letters and space", U"ＡＢ　", "\x82\x60\x82\x61\x81\x40"},
      {"NEC special: circled one", U"①", "\x87\x40"},
      {"IBM extension, not its NEC copy", U"纊", "\xFA\x5C"},
      {"user-defined area", U"\uE000", "\xF0\x40"},
      {"FULLWIDTH TILDE", U"～", "\x81\x60"},
      {"WAVE DASH, one way", U"〜", "\x81\x60"},
      {"YEN SIGN, one way", U"¥", "\x5C"},
      {"OVERLINE, one way", U"‾", "\x7E"},
      {"MINUS SIGN, one way", U"−", "\x81\x7C"},
      {"EM DASH, one way", U"—", "\x81\x5C"},
      {"POUND SIGN, one way", U"£", "\x81\x92"},
      {"a tag character is dropped", U"A\U000E0041B", "AB"},
      {"empty", U"", ""},
      {"Hangul", U"한", std::nullopt},
      {"emoji", U"\U0001F600", std::nullopt},
      {"a C1 control", U"\u0080", std::nullopt},
      {"private use without a code", U"\uF8F0", std::nullopt},
      {"a surrogate on its own", std::u32string(1, char32_t{0xD800}), std::nullopt},
      {"beyond Unicode", std::u32string(1, char32_t{0x110000}), std::nullopt},
      {"one bad character in good text", U"マイ\U0001F600チーム", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ToCp932(c.text), c.bytes) << c.what;
}

TEST(Cp932, BytesAreReadAsTheseCharacters) {
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"kana", "\x83\x7D\x83\x43", "マイ"},
      {"half-width katakana", "\xB1\xDD", "ｱﾝ"},
      {"0x5C is the backslash", "\x5C\x7E", "\\~"},
      {"NEC copy of an IBM extension", "\xED\x40", "纊"},
      {"NEC row 13 copy of a JIS symbol", "\x87\x90", "≒"},
      {"user-defined area", "\xF9\xFC", "\uE757"},
      {"0x8160", "\x81\x60", "～"},
      {"NUL and controls", "a\0\x01\x7F"s, "a\0\x01\x7F"s},
      {"a lone 0x80", "\x80", std::nullopt},
      {"a lone 0xA0", "\xA0", std::nullopt},
      {"0xFD to 0xFF", "\xFD\xFE\xFF", std::nullopt},
      {"lead byte without its trail", "\x83", std::nullopt},
      {"lead byte and a control", "\x83\x0A", std::nullopt},
      {"trail byte out of range", "\x81\x7F", std::nullopt},
      {"unassigned code", "\x85\x40", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8(FromCp932(c.bytes)), c.text) << c.what;
}

TEST(Cp932, OneWayCharactersComeBackAsTheirLookAlikes) {
  const std::pair<std::u32string, std::optional<std::string>> cases[] = {
      {U"〜", "～"},         {U"¥", "\\"},
      {U"‾", "~"},           {U"−", "－"},
      {U"—", "―"},           {U"¢", "￠"},
      {U"¬", "￢"},          {U"‖", "∥"},
      {U"～", "～"},         {U"マイチーム", "マイチーム"},
      {U"①", "①"},           {U"纊", "纊"},
      {U"한", std::nullopt}, {U"\U0001F600", std::nullopt},
  };
  for (const auto& [text, back] : cases) EXPECT_EQ(Utf8(ThroughCp932(text)), back) << ToUtf8(text);
}

// FNV-1a, to fold a whole code table into one number.
struct Digest {
  std::uint64_t value = 14695981039346656037u;
  void Add(std::string_view bytes) {
    for (const char b : bytes) value = (value ^ static_cast<unsigned char>(b)) * 1099511628211u;
  }
  void Add(char32_t c) { Add(std::string_view(reinterpret_cast<const char*>(&c), sizeof c)); }
};

// Every character and every sequence of one or two bytes, so that the two systems agree on the
// whole table and not only on the cases above. The figures are those of glibc's CP932.
TEST(Cp932, BothSystemsAgreeOnTheWholeTable) {
  Digest written;
  int writable = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    const std::optional<std::string> bytes = ToCp932(std::u32string(1, c));
    written.Add(c);
    written.Add(bytes ? std::string(1, static_cast<char>(bytes->size())) + *bytes : "refused");
    writable += bytes.has_value();
  }
  Digest read;
  int readable = 0;
  for (int first = 0; first < 256; ++first) {
    for (int second = -1; second < 256; ++second) {
      std::string bytes(1, static_cast<char>(first));
      if (second >= 0) bytes += static_cast<char>(second);
      const std::optional<std::u32string> text = FromCp932(bytes);
      read.Add(bytes);
      if (text) {
        for (const char32_t c : *text) read.Add(c);
      } else {
        read.Add("refused");
      }
      readable += text.has_value();
    }
  }
  EXPECT_EQ(writable, 9534);  // with the 128 tag characters, written as nothing
  EXPECT_EQ(written.value, 28215464150978454u);
  EXPECT_EQ(readable, 46276);
  EXPECT_EQ(read.value, 8898083818036461813u);
}

// What a terminal is shown of bytes from a team file or a command line: nothing in it can steer
// the terminal, and everything else passes unchanged.
TEST(Terminal, ControlCharactersAndStrayBytesAreShownByTheirCodes) {
  const std::pair<std::string, std::string> cases[] = {
      {"赤組 対 白組\n1番 赤一\tアウト", "赤組 対 白組\n1番 赤一\tアウト"},  // lines and tabs stay
      {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},                            // a new title
      {"\x1b[2J\r\x7f", "\\x1b[2J\\x0d\\x7f"},                               // clear, CR, DEL
      {"\xc2\x9b"
       "6n\xc2\xa0",
       "\\x9b6n\xc2\xa0"},  // C1 CSI by its code; NBSP stays
      {"\x9b"
       "6n",
       "\\x9b6n"},                                            // a lone C1 byte by its value
      {"\xe8\xb5", "\\xe8\\xb5"},                             // a character cut short
      {"\xc0\xaf\xed\xa0\x80", "\\xc0\\xaf\\xed\\xa0\\x80"},  // overlong, surrogate
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},               // four bytes, whole
  };
  for (const auto& [bytes, shown] : cases) EXPECT_EQ(EscapeForTerminal(bytes), shown) << bytes;
}

TEST(Terminal, AStreamKeepsBackOnlyACharacterNotYetComplete) {
  const std::pair<std::string, std::size_t> cases[] = {
      {"", 0},          {"abc", 0},          {"赤", 0},   {"\xe8", 1},
      {"a\xe8\xb5", 2}, {"\xf0\x9f\x98", 3}, {"\xc2", 1}, {"\xb5", 0},  // a stray trail byte
  };
  for (const auto& [bytes, kept] : cases) EXPECT_EQ(UnfinishedUtf8Tail(bytes), kept) << bytes;
}

}  // namespace
}  // namespace korvanne
