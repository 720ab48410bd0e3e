/*
 * Ends the program on any close it did not start itself, and makes Enter click a focused, enabled
 * button.
 */
#include "main_window.hpp"

#include <QPushButton>

namespace korvanne {

void MainWindow::Form_QueryUnload(QCloseEvent* event) {
  // CloseByProgram sets this before close(), so MoveOn and Leave pass.
  if (!ClosingByProgram()) context_.end.EndProgram();
  event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (auto* button = qobject_cast<QPushButton*>(focusWidget());
      enter && button && button->isEnabled()) {
    button->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace korvanne
