// The one way the game ends once its windows are up: "終了", or a close of a main window that the
// program did not make itself. It ends at once: every paced wait in progress returns false so that
// no step touches a window again, and the application's event loop is left with status 0.
#pragma once

#include <functional>
#include <vector>

class QEventLoop;

namespace korvanne {

class ProgramEnd {
 public:
  // quit leaves the application's event loop; the game passes QCoreApplication::exit(0), tests a
  // recorder, so that a test process goes on after the game has ended.
  explicit ProgramEnd(std::function<void()> quit);

  void EndProgram();
  bool Ending() const { return ending_; }

  // A paced wait registers its event loop while it runs, so that the end can leave it.
  void WaitStarted(QEventLoop* loop);
  void WaitFinished(QEventLoop* loop);

 private:
  std::function<void()> quit_;
  bool ending_ = false;
  std::vector<QEventLoop*> waits_;
};

}  // namespace korvanne
