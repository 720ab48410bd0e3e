#include "frmInit.hpp"

#include "data/roster.hpp"
#include "flow.hpp"

namespace korvanne {

frmInit::frmInit(ScreenContext& context, std::function<bool()> tryLock,
                 std::function<void()> seedFromClock)
    : context_(context), tryLock_(std::move(tryLock)), seedFromClock_(std::move(seedFromClock)) {
  Timer1.setSingleShot(true);
  Timer1.setInterval(kSplashMilliseconds);
  Timer1.setTimerType(Qt::PreciseTimer);  // a coarse timer may fire up to 5 % early
  connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

bool frmInit::Form_Load() {
  if (!tryLock_()) return false;
  seedFromClock_();
  // The fixed text tables (results, bases, catchphrases) are constants of the program.
  BuildForm(*this, kInitForm, kInitLayout);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  setPalette(grey);
  setAutoFillBackground(true);
  show();
  Timer1.start();
  return true;
}

void frmInit::Timer1_Timer() {
  Timer1.stop();
  LoadPlayerData(context_.module1.PlayerData);
  context_.flow.OpenTitle();
  hide();
}

}  // namespace korvanne
