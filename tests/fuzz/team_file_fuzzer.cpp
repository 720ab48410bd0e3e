// Feeds arbitrary bytes to the team file reader, from memory, and everything that cuts and checks
// the line it gives, as the match setup does with a file the user picked.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/built_in_roster.hpp"
#include "data/roster.hpp"
#include "data/team_checks.hpp"
#include "data/team_file.hpp"
#include "data/text.hpp"

namespace {

using namespace korvanne;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TeamFileProblem problem = TeamFileProblem::None;
  const auto line =
      ReadTeamBytes(std::string_view(reinterpret_cast<const char*>(data), size), &problem);
  Require(line.has_value() == (problem == TeamFileProblem::None));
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
