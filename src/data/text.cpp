/*
 * Converts text between UTF-32, UTF-8 and file paths, and makes UTF-8 fit for a terminal. FromUtf8
 * and EscapeForTerminal share one strict decoder, SequenceAt, so they agree on which bytes are
 * malformed and both step over a bad one singly. The CP932 round trip relies on ToCp932 and
 * FromCp932, which are defined per platform.
 */
#include "text.hpp"

namespace korvanne {

std::string ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (char32_t c : text) {
    // Surrogates and values past U+10FFFF have no UTF-8 form; replacing them keeps the output well
    // formed.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // U+3042 gives E3 81 82: the top four bits, then two groups of six.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

namespace {

// The character that a well-formed UTF-8 sequence at bytes[i] spells, and the sequence's length;
// 0 when the bytes there are not one (a stray byte, an overlong form, a surrogate, a cut end).
std::size_t SequenceAt(std::string_view bytes, std::size_t i, char32_t& c) {
  const auto b0 = static_cast<unsigned char>(bytes[i]);
  // The lead byte's high bits give the number of continuation bytes; a continuation byte in lead
  // position matches no case and gives -1.
  const int extra = b0 < 0x80         ? 0
                    : (b0 >> 5) == 6  ? 1
                    : (b0 >> 4) == 14 ? 2
                    : (b0 >> 3) == 30 ? 3
                                      : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= bytes.size()) return 0;
  c = extra == 0 ? b0 : extra == 1 ? (b0 & 0x1F) : extra == 2 ? (b0 & 0x0F) : (b0 & 0x07);
  for (int k = 1; k <= extra; ++k) {
    const auto bk = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
    if ((bk & 0xC0) != 0x80) return 0;
    c = (c << 6) | (bk & 0x3F);
  }
  // The smallest value each length may spell: C0 80 decodes to 0, below 0x80, and is rejected as
  // overlong. By then c has been written, so callers must test the length before using it.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return static_cast<std::size_t>(extra) + 1;
}

}  // namespace

std::u32string FromUtf8(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t c = 0;
    const std::size_t length = SequenceAt(bytes, i, c);
    out += length ? c : U'\uFFFD';
    // Moving one byte after a failure lets decoding resume at the next lead: E3 81 41 becomes two
    // U+FFFD and then "A".
    i += length ? length : 1;
  }
  return out;
}

bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::string EscapeForTerminal(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = 0;
    const std::size_t length = SequenceAt(utf8, i, c);
    if (length && !(IsControl(c) && c != U'\t' && c != U'\n')) {
      out.append(utf8.substr(i, length));
      i += length;
      continue;
    }
    // A control character by its code, a byte that is not UTF-8 by its value.
    const unsigned value = length ? static_cast<unsigned>(c) : static_cast<unsigned char>(utf8[i]);
    // Two digits suffice: control codes end at 0x9F and a raw byte at 0xFF.
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[value >> 4];
    out += kHex[value & 15];
    i += length ? length : 1;
  }
  return out;
}

std::size_t UnfinishedUtf8Tail(std::string_view utf8) {
  // Three bytes back is enough, since an incomplete character has at most three. For E3 81 the
  // lead is found at back 2 and needs 3, so 2 is returned; with 82 added, back 3 meets the length
  // and gives 0.
  for (std::size_t back = 1; back <= 3 && back <= utf8.size(); ++back) {
    const auto byte = static_cast<unsigned char>(utf8[utf8.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: its lead is further back
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? back : 0;
  }
  return 0;
}

std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::optional<std::u32string> ThroughCp932(std::u32string_view text) {
  const std::optional<std::string> bytes = ToCp932(text);
  if (!bytes) return std::nullopt;
  return FromCp932(*bytes);
}

std::u32string Decimal(std::int64_t value) {
  // Filled from the end; the longest result, the lowest int64, takes 19 digits and a sign.
  char32_t buf[24];
  char32_t* end = buf + 24;
  char32_t* p = end;
  const bool negative = value < 0;
  // Negating the lowest int64 directly would overflow, so one is added before negating and
  // restored in unsigned arithmetic: -5 becomes 4, then 5.
  auto magnitude =
      negative ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
  // The body runs before the test so that zero yields "0", not an empty text.
  do {
    *--p = static_cast<char32_t>(U'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) *--p = U'-';
  return std::u32string(p, end);
}

}  // namespace korvanne
