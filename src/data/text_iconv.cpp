// CP932 through glibc's iconv, which holds the code page's table.
#include <iconv.h>

#include <cerrno>
#include <memory>

#include "text.hpp"

namespace korvanne {

namespace {

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

// Runs one whole conversion; nullopt when iconv refuses any byte or character.
std::optional<std::string> Convert(const char* to, const char* from, const char* data,
                                   std::size_t size) {
  iconv_t raw = iconv_open(to, from);
  // Failure is -1, not null, so it must be caught before cd owns the handle and would pass it to
  // iconv_close.
  if (raw == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::unique_ptr<void, IconvCloser> cd(raw);
  // Enough for CP932 output, but UTF-32 can take 4 bytes per input byte: 20 ASCII bytes need 80
  // and get 56, so the loop doubles the buffer to 112.
  std::string out(size * 2 + 16, '\0');
  char* in = const_cast<char*>(data);
  std::size_t in_left = size;
  std::size_t done = 0;
  while (true) {
    char* dst = out.data() + done;
    std::size_t out_left = out.size() - done;
    // iconv moves in and in_left past what it converted, so a retry after E2BIG resumes there; dst
    // is recomputed because resize may move the buffer. Empty input passes nullptr, which only
    // resets the conversion state.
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
    // Joined low byte first, whatever the machine's own byte order: 42 30 00 00 gives 0x3042.
    out[i] = static_cast<char32_t>(p[0] | (p[1] << 8) | (p[2] << 16) |
                                   (static_cast<char32_t>(p[3]) << 24));
  }
  return out;
}

}  // namespace korvanne
