// Watches one whole match in the real match screen at the game's own pace, pressing Next as soon
// as it is enabled, and prints the CPU time the process used over the wall time.
//   watch_match [SEED]

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

#include "harness.hpp"
#include "platform/desktop.hpp"
#include "screens/frmGame.hpp"
#include "teams_on_disk.hpp"

using namespace korvanne;

namespace {

// Presses Next the moment it becomes enabled, as an eager player would.
class EagerPlayer final : public QObject {
 public:
  explicit EagerPlayer(QPushButton* next) : next_(next) { next->installEventFilter(this); }
  int presses = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == next_ && event->type() == QEvent::EnabledChange && next_->isEnabled()) {
      QTimer::singleShot(0, next_, [this] {
        ++presses;
        next_->click();
      });
    }
    return false;
  }

 private:
  QPushButton* next_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTranslator translator;
  SetUpJapaneseDesktop(app, translator);
  const auto seed = static_cast<std::uint32_t>(argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1);
  korvanne::testing::Harness h(seed);
  h.pacer.use = &h.wait_time;
  h.module1->Match.TeamData = {std::u32string(korvanne::testing::kAozora),
                               std::u32string(korvanne::testing::kKurenai)};

  const double cpu_before = korvanne::testing::CpuSeconds();
  QElapsedTimer wall;
  wall.start();
  auto* game = static_cast<frmGame*>(h.flow.OpenGame());
  EagerPlayer player(game->Command1);
  QEventLoop until_report;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (korvanne::testing::Harness::Shown("frmResult")) until_report.quit();
  });
  watch.start(200);
  until_report.exec();
  const double seconds = static_cast<double>(wall.elapsed()) / 1000;
  const double cpu = korvanne::testing::CpuSeconds() - cpu_before;
  std::printf(
      "watched match (seed %u): %d presses of Next, %.1f s wall, %.2f s CPU: %.2f%% of one core\n",
      seed, player.presses, seconds, cpu, 100 * cpu / seconds);
  return 0;
}
