// The frames that Windows gives the game's windows: fixed, as the windows are, with no resizing
// frame and no maximise box, and the minimise box only where the window has one.
#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <QTest>
#include <memory>

#include "harness.hpp"
#include "screens/frmGame.hpp"
#include "screens/frmResult.hpp"
#include "screens/frmSelectCard.hpp"
#include "screens/frmSelectList.hpp"
#include "screens/frmTeamEdit.hpp"
#include "screens/frmTitle.hpp"

namespace korvanne {
namespace {

using testing::Harness;

// Returns the style bits of the real native window. It is shown first so that the bits are those
// of a window on screen, and it stays shown: the caller hides it.
LONG_PTR StyleOf(QWidget& window) {
  window.show();
  // On a display that draws nothing the exposure may not come, so being visible is enough.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window) || window.isVisible());
  return GetWindowLongPtrW(reinterpret_cast<HWND>(window.winId()), GWL_STYLE);
}

TEST(WindowsFrames, FixedWindowsOfferNeitherResizingNorMaximising) {
  // Declared before the cases so that it outlives them: the windows are built on its context.
  Harness h;
  struct Case {
    const char* name;
    std::unique_ptr<QWidget> window;
    TitleBar title_bar;  // the window's own, from its layout
  };
  Case cases[] = {
      {"frmTitle", std::make_unique<frmTitle>(h.context), frmTitle::Layout().form.title_bar},
      {"frmTeamEdit", std::make_unique<frmTeamEdit>(h.context),
       frmTeamEdit::Layout().form.title_bar},
      {"frmSelectCard", std::make_unique<frmSelectCard>(h.context),
       frmSelectCard::Layout().form.title_bar},
      {"frmGame", std::make_unique<frmGame>(h.context), frmGame::Layout().form.title_bar},
      {"frmResult", std::make_unique<frmResult>(h.context), frmResult::Layout().form.title_bar},
      {"frmSelectList", std::make_unique<frmSelectList>(h.context, nullptr),
       frmSelectList::Layout().form.title_bar}};
  for (Case& c : cases) {
    // The match window's start timer runs from construction, at 1 ms, and the wait in StyleOf
    // processes events, so it would fire there unless stopped first.
    if (auto* game = dynamic_cast<frmGame*>(c.window.get())) game->timerStart.stop();
    const LONG_PTR style = StyleOf(*c.window);
    EXPECT_FALSE(style & WS_THICKFRAME) << c.name << ": a resizing frame";
    EXPECT_FALSE(style & WS_MAXIMIZEBOX) << c.name << ": a maximise box";
    // The masked bit is 0x20000 when set, not 1, so it is made a bool before the comparison.
    EXPECT_EQ(static_cast<bool>(style & WS_MINIMIZEBOX), c.title_bar == TitleBar::MinimizeAndClose)
        << c.name;
    // Windows gives a title bar its close box only together with the system menu.
    EXPECT_TRUE(style & WS_SYSMENU) << c.name << ": the close box";
    EXPECT_TRUE(style & WS_CAPTION) << c.name << ": the title bar";
    c.window->hide();
  }
}

}  // namespace
}  // namespace korvanne
