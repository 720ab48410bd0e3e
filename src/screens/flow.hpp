// The moves between the main windows. Each window says where the player goes next once it has
// closed itself (a close by the program itself), and the flow alone creates and shows the next,
// so one main window exists at a time. The flow holds the context that it hands to every window
// it opens; it is the one file that knows every main window.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>

#include "context.hpp"
#include "screen.hpp"

namespace korvanne {

class frmInit;
class MainWindow;

class ScreenFlow {
 public:
  ScreenFlow(Module1& module1, KeyedSource& rnd, Pacer& pacer, MessageBoxes& messages,
             FileDialogs& dialogs, ProgramEnd& end)
      : context_{module1, rnd, pacer, messages, dialogs, end} {}
  ScreenFlow(const ScreenFlow&) = delete;
  ScreenFlow& operator=(const ScreenFlow&) = delete;

  ScreenContext& Context() { return context_; }

  // The splash leads to the title, or with --pennant to the season window; given a file, to the
  // window that opens it (OpenFile).
  void Follow(frmInit& splash, Screen first = Screen::Title,
              std::optional<std::filesystem::path> file = std::nullopt);

  // A team file in the team editor, a season file in the season window, the window showing it.
  QWidget* OpenFile(const std::filesystem::path& path);
  // A file handed to the running game by a later start: opened as OpenFile opens it, in the
  // window on the screen when that is the file's own (the editor, the season window), else in
  // place of it. Not while a match is watched or a dialog is open: the player is told why.
  void TakeHandedFile(const std::filesystem::path& path);

  // Each creates the window, shows it and returns it; the window deletes itself when it closes,
  // and where it says the player goes, the flow opens.
  QWidget* Open(const Move& move);
  QWidget* OpenTitle();
  QWidget* OpenTeamEdit();
  QWidget* OpenSelectCard();
  // With a key, the match is played again from that key on a generator of its own; the
  // program's one sequence goes on untouched.
  QWidget* OpenGame(std::optional<MatchKey> replay = std::nullopt);
  // With a report, the result screen shows it in place of the report of the match in Module1.
  QWidget* OpenResult(std::optional<std::u32string> report = std::nullopt);
  QWidget* OpenPennant();

 private:
  template <typename Window>
  Window* Followed(Window* window);
  // A watched season match has ended: its day is played and recorded, however the player
  // leaves the result screen; a problem is told on it.
  void RecordWatchedMatch(QWidget* result);

  ScreenContext context_;
  // The main window on the screen.
  QPointer<MainWindow> current_;
  // The number of the season's match on the match screen.
  std::optional<int> watched_;
  // The pennants its day won, for the season window to tell when it opens again.
  QString pennant_news_;
};

}  // namespace korvanne
