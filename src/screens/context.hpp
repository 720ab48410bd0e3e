// What every window works with, handed to it through its constructor: the program-wide state,
// the one random generator (which tells where it stands, for the match key), the pacer, the message
// and dialog services and the program's end.
#pragma once

#include "match/pacer.hpp"
#include "match/random.hpp"
#include "module1.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"

namespace korvanne {

struct ScreenContext {
  Module1& module1;
  KeyedSource& rnd;
  Pacer& pacer;
  MessageBoxes& messages;
  FileDialogs& dialogs;
  ProgramEnd& end;
};

}  // namespace korvanne
