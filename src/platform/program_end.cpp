/*
 * Ends the program by leaving every registered wait loop first and the application's loop last.
 */
#include "program_end.hpp"

#include <QEventLoop>
#include <algorithm>

namespace korvanne {

ProgramEnd::ProgramEnd(std::function<void()> quit) : quit_(std::move(quit)) {}

void ProgramEnd::EndProgram() {
  // A repeated call does nothing, so quit_ runs at most once.
  if (ending_) return;
  ending_ = true;
  for (QEventLoop* loop : waits_) loop->quit();
  if (quit_) quit_();
}

void ProgramEnd::WaitStarted(QEventLoop* loop) {
  waits_.push_back(loop);
}

void ProgramEnd::WaitFinished(QEventLoop* loop) {
  waits_.erase(std::remove(waits_.begin(), waits_.end(), loop), waits_.end());
}

}  // namespace korvanne
