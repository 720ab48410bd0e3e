// The two kinds of close that every main window and the player picker tell apart: the program's
// own, at each move from one window to the next, and every other (the close box, the window menu,
// the desktop shutting down).
#pragma once

#include <QCloseEvent>
#include <QKeyEvent>
#include <QWidget>

#include "context.hpp"
#include "screen.hpp"

namespace korvanne {

// A window of type Base that knows whether the close under way is the program's own.
template <typename Base>
class OwnClose : public Base {
 protected:
  using Base::Base;

  // The program's own close.
  void CloseByProgram() {
    closing_by_program_ = true;
    Base::close();
  }
  bool ClosingByProgram() const { return closing_by_program_; }

 private:
  bool closing_by_program_ = false;
};

// A main window: title, team editor, match setup, match screen, result screen, season window. A
// close that the program did not make itself ends the program at once (the close rule). A focused
// button takes Enter as well as Space, as on Windows; Enter elsewhere presses no button. A window
// knows nothing of the others: it says where the player goes next, and whoever opened it opens
// that.
class MainWindow : public OwnClose<QWidget> {
  Q_OBJECT

 public:
  explicit MainWindow(ScreenContext& context) : context_(context) {
    setAttribute(Qt::WA_DeleteOnClose);
  }
  // The program's own close with nowhere said to go: whoever opened the window opens what the
  // player asked for from outside (a file handed to the running game).
  void Leave() { CloseByProgram(); }

 signals:
  // The player leaves this window, closed by now, for next.
  void MovedOn(const korvanne::Move& next);

 protected:
  // The program's own close, then the word of where the player goes and with what.
  void MoveOn(const Move& next) {
    CloseByProgram();
    emit MovedOn(next);
  }
  // The close rule.
  void Form_QueryUnload(QCloseEvent* event);
  void closeEvent(QCloseEvent* event) override { Form_QueryUnload(event); }
  // Enter that the focused control left to the window.
  void keyPressEvent(QKeyEvent* event) override;

  ScreenContext& context_;
};

}  // namespace korvanne
