/*
 * Shows the splash picture while the program starts up in two steps. Form_Load takes the lock,
 * seeds the generator, builds the grey window and starts the timer; when the timer fires,
 * Timer1_Timer fills the roster and announces the title. The caller has to run Form_Load itself
 * and heed a false from it.
 */
#include "frmInit.hpp"

#include "data/roster.hpp"

namespace korvanne {

namespace {

constexpr Row<frmInit> kRows[] = {
    {{.name = "Picture1",
      .kind = Kind::Picture,
      .left = 0,
      .top = 0,
      .width = 1440,
      .height = 1920,
      .text = ":/pictures/splash.bmp"}},
    {{.name = "Shape1", .kind = Kind::Shape, .left = 0, .top = 0, .width = 1455, .height = 1935}},
};

constexpr Table<frmInit> kTable{
    .form = {.name = "frmInit", .width = 1455, .height = 1935, .title_bar = TitleBar::None},
    .rows = kRows};

}  // namespace

const Table<frmInit>& frmInit::Layout() {
  return kTable;
}

frmInit::frmInit(ScreenContext& context, std::function<bool()> try_lock,
                 std::function<void()> seed_from_clock)
    : context_(context),
      try_lock_(std::move(try_lock)),
      seed_from_clock_(std::move(seed_from_clock)) {
  Timer1.setSingleShot(true);
  Timer1.setInterval(kSplashMilliseconds);
  Timer1.setTimerType(Qt::PreciseTimer);  // a coarse timer may fire up to 5 % early
  connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

bool frmInit::Form_Load() {
  if (!try_lock_()) return false;
  seed_from_clock_();
  // The fixed text tables (results, bases, catchphrases) are constants of the program.
  BuildForm(*this, kTable);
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
  // The roster has to be full before TitleDue, since a directly connected slot runs inside the
  // emit, while the splash is still up.
  LoadPlayerData(context_.module1.PlayerData);
  emit TitleDue();
  hide();
}

}  // namespace korvanne
