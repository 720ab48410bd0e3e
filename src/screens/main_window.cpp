/*
 * Accepts every close, ending the program first unless CloseByProgram started it.
 */
#include "main_window.hpp"

namespace korvanne {

void MainWindow::Form_QueryUnload(QCloseEvent* event) {
  if (!ClosingByProgram()) context_.end.EndProgram();
  event->accept();
}

}  // namespace korvanne
