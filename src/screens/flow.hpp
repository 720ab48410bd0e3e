// The moves between the main windows. Each move closes the current window (a close by the program
// itself) before the next is created and shown, so one main window exists at a time. The flow
// holds the context that it hands to every window it opens; it is the one file that knows every
// main window.
#pragma once

#include <QWidget>
#include <optional>

#include "context.hpp"

namespace korvanne {

class ScreenFlow {
 public:
  ScreenFlow(Module1& module1, KeyedSource& rnd, Pacer& pacer, MessageBoxes& messages,
             FileDialogs& dialogs, ProgramEnd& end)
      : context_{module1, rnd, pacer, messages, dialogs, end, *this} {}
  ScreenFlow(const ScreenFlow&) = delete;
  ScreenFlow& operator=(const ScreenFlow&) = delete;

  ScreenContext& Context() { return context_; }

  // Each creates the window, shows it and returns it; the window deletes itself when it closes.
  QWidget* OpenTitle();
  QWidget* OpenTeamEdit();
  QWidget* OpenSelectCard();
  // With a key, the match is played again from that key on a generator of its own; the
  // program's one sequence goes on untouched.
  QWidget* OpenGame(std::optional<MatchKey> replay = std::nullopt);
  QWidget* OpenResult();

 private:
  ScreenContext context_;
};

}  // namespace korvanne
