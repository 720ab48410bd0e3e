// The moves between the main windows. Each move closes the current window (a close by the program
// itself) before the next is created and shown, so one main window exists at a time.
#pragma once

#include <QWidget>

#include "context.hpp"

namespace korvanne {

class ScreenFlow {
 public:
  void Attach(ScreenContext& context) { context_ = &context; }

  // Each creates the window, shows it and returns it; the window deletes itself when it closes.
  QWidget* OpenTitle();
  QWidget* OpenTeamEdit();
  QWidget* OpenSelectCard();
  QWidget* OpenGame();
  QWidget* OpenResult();

 private:
  ScreenContext* context_ = nullptr;
};

// A main window: title, team editor, match setup, match screen, result screen. It tells the
// program's own closes from every other close (the close box, the window menu, the desktop
// shutting down), which ends the program at once.
class MainWindow : public QWidget {
 public:
  explicit MainWindow(ScreenContext& context) : context_(context) {
    setAttribute(Qt::WA_DeleteOnClose);
  }

 protected:
  // The program's own close, at each move from one window to the next.
  void CloseByProgram();
  // The close rule.
  void Form_QueryUnload(QCloseEvent* event);
  void closeEvent(QCloseEvent* event) override { Form_QueryUnload(event); }

  ScreenContext& context_;

 private:
  bool closingByProgram_ = false;
};

}  // namespace korvanne
