// Feeds arbitrary bytes to the team file reader and everything that cuts and checks the line it
// gives, as the match setup does with a file the user picked.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/built_in_roster.hpp"
#include "data/roster.hpp"
#include "data/team_checks.hpp"
#include "data/team_file.hpp"
#include "data/text.hpp"

namespace {

using namespace korvanne;

// One scratch file for the whole run. It is unlinked at once, so nothing is left behind however
// the fuzzer ends, and is reached by its descriptor's name under /proc.
struct ScratchFile {
  int fd = -1;
  std::string path;
};

const ScratchFile& Scratch() {
  static const ScratchFile file = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "team-fuzz-XXXXXX").string();
    ScratchFile made;
    made.fd = ::mkstemp(pattern.data());
    if (made.fd < 0) abort();
    ::unlink(pattern.c_str());
    made.path = "/proc/self/fd/" + std::to_string(made.fd);
    return made;
  }();
  return file;
}

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ScratchFile& scratch = Scratch();
  if (::ftruncate(scratch.fd, 0) != 0) abort();
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(scratch.fd, data + done, size - done, static_cast<off_t>(done));
    if (n <= 0) abort();
    done += static_cast<std::size_t>(n);
  }

  const auto line = ReadTeamFile(scratch.path);
  if (!line) return 0;
  // What was read came from CP932 and fits the bound.
  Require(ToCp932(*line).has_value());
  Require(line->size() <= kMaxTeamFieldBytes);

  for (int slot = 0; slot < 10; ++slot) Require(GetSlotID(*line, slot).size() <= 4);
  const auto name = GetTeamName(*line);
  const auto initial = GetTeamIni(*line);
  Require(name.has_value() == initial.has_value());
  Require(!initial || initial->size() <= 3);

  const MessageSink discard = [](const Message&) {};
  const std::int16_t result =
      CheckCard(0, *line, name.value_or(U""), initial.value_or(U""), BuiltInRoster(), discard);
  Require(result == 0 || result == 1);
  Require(result == 1 || (name && !name->empty() && !initial->empty()));
  return 0;
}
