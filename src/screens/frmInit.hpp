// The splash: the first window. While it shows, the program makes sure it runs once, seeds the
// generator and, 3000 ms later, fills the roster and opens the title.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

#include "context.hpp"
#include "layout.hpp"

namespace korvanne {

inline constexpr Form kInitForm{
    .name = "frmInit", .width = 1455, .height = 1935, .titleBar = TitleBar::None};
inline constexpr Control kInitLayout[] = {
    {.name = "Picture1",
     .kind = Kind::Picture,
     .left = 0,
     .top = 0,
     .width = 1440,
     .height = 1920,
     .text = ":/pictures/splash.bmp"},
    {.name = "Shape1", .kind = Kind::Shape, .left = 0, .top = 0, .width = 1455, .height = 1935},
};
inline constexpr int kSplashMilliseconds = 3000;

class frmInit final : public QWidget {
 public:
  // tryLock: true when no other instance runs; seedFromClock seeds the one generator.
  frmInit(ScreenContext& context, std::function<bool()> tryLock,
          std::function<void()> seedFromClock);

  // Start-up. false: another instance runs, and this one ends without showing anything.
  bool Form_Load();

  QTimer Timer1;

 private:
  void Timer1_Timer();

  ScreenContext& context_;
  std::function<bool()> tryLock_;
  std::function<void()> seedFromClock_;
};

}  // namespace korvanne
