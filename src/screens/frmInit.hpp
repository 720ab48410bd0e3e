// The splash: the first window. While it shows, the program makes sure it runs once, seeds the
// generator and, 3000 ms later, fills the roster and says that the title is due.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

#include "context.hpp"
#include "layout.hpp"

namespace korvanne {

inline constexpr int kSplashMilliseconds = 3000;

class frmInit final : public QWidget {
  Q_OBJECT

 public:
  // try_lock: true when no other instance runs; seed_from_clock seeds the one generator.
  frmInit(ScreenContext& context, std::function<bool()> try_lock,
          std::function<void()> seed_from_clock);
  static const Table<frmInit>& Layout();

  // Start-up. false: another instance runs, and this one ends without showing anything.
  bool Form_Load();

  QTimer Timer1;

 signals:
  // The roster is filled: the title is to be shown, before the splash hides.
  void TitleDue();

 private:
  void Timer1_Timer();

  ScreenContext& context_;
  std::function<bool()> try_lock_;
  std::function<void()> seed_from_clock_;
};

}  // namespace korvanne
