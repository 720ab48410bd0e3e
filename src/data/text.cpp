#include "text.hpp"

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace korvanne {

std::string ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (char32_t c : text) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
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

std::u32string FromUtf8(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : -1;
    char32_t c = extra == 0   ? b0
                 : extra == 1 ? (b0 & 0x1F)
                 : extra == 2 ? (b0 & 0x0F)
                              : (b0 & 0x07);
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < bytes.size() + (extra == 0);
    for (int k = 1; ok && k <= extra; ++k) {
      const auto bk = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      ok = (bk & 0xC0) == 0x80;
      c = (c << 6) | (bk & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    out += c;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

namespace {

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

// Runs one whole conversion; nullopt when iconv refuses any byte or character.
std::optional<std::string> Convert(const char* to, const char* from, const char* data,
                                   std::size_t size) {
  iconv_t raw = iconv_open(to, from);
  if (raw == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::unique_ptr<void, IconvCloser> cd(raw);
  std::string out(size * 2 + 16, '\0');
  char* in = const_cast<char*>(data);
  std::size_t in_left = size;
  std::size_t done = 0;
  while (true) {
    char* dst = out.data() + done;
    std::size_t out_left = out.size() - done;
    const std::size_t rc = iconv(raw, in_left ? &in : nullptr, &in_left, &dst, &out_left);
    done = out.size() - out_left;
    if (rc != static_cast<std::size_t>(-1)) {
      if (in_left == 0) break;
      continue;
    }
    if (errno != E2BIG) return std::nullopt;  // EILSEQ or EINVAL: not convertible
    out.resize(out.size() * 2);
  }
  out.resize(done);
  return out;
}

}  // namespace

std::optional<std::string> ToCp932(std::u32string_view text) {
  return Convert("CP932", "UTF-32LE", reinterpret_cast<const char*>(text.data()),
                 text.size() * sizeof(char32_t));
}

std::optional<std::u32string> FromCp932(std::string_view bytes) {
  auto wide = Convert("UTF-32LE", "CP932", bytes.data(), bytes.size());
  if (!wide) return std::nullopt;
  std::u32string out(wide->size() / sizeof(char32_t), U'\0');
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto* p = reinterpret_cast<const unsigned char*>(wide->data() + i * 4);
    out[i] = static_cast<char32_t>(p[0] | (p[1] << 8) | (p[2] << 16) |
                                   (static_cast<char32_t>(p[3]) << 24));
  }
  return out;
}

std::optional<std::u32string> ThroughCp932(std::u32string_view text) {
  const std::optional<std::string> bytes = ToCp932(text);
  if (!bytes) return std::nullopt;
  return FromCp932(*bytes);
}

std::u32string Decimal(std::int64_t value) {
  char32_t buf[24];
  char32_t* end = buf + 24;
  char32_t* p = end;
  const bool negative = value < 0;
  auto magnitude =
      negative ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
  do {
    *--p = static_cast<char32_t>(U'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) *--p = U'-';
  return std::u32string(p, end);
}

}  // namespace korvanne
