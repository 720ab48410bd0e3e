#include "wait_time.hpp"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace korvanne {

bool QtWaitTime::WaitTime(std::int32_t ms) {
  if (end_.Ending()) return false;
  if (ms <= 0) return true;
  QElapsedTimer clock;  // monotonic: a wrap of a tick counter cannot shorten the wait
  clock.start();
  // A timer may fire a little early; wait again for what is left until the whole length passed.
  for (qint64 left = ms; left > 0 && !end_.Ending(); left = ms - clock.elapsed()) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(left));
    end_.WaitStarted(&loop);
    loop.exec();
    end_.WaitFinished(&loop);
  }
  return !end_.Ending();
}

}  // namespace korvanne
