// Watching a match through the real match screen, as the player does: Next until the report.
#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include "harness.hpp"
#include "screens/frmGame.hpp"
#include "screens/frmResult.hpp"

namespace korvanne::testing {

// Presses Next until the result screen shows.
inline frmResult* WatchToTheEnd() {
  frmGame* game = nullptr;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        game = Shown<frmGame>("frmGame");
        return game && game->Command1->isEnabled();
      },
      5000));
  if (!game) return nullptr;
  for (int presses = 0; presses < 1000 && !Harness::Shown("frmResult"); ++presses) {
    game->Command1->click();
  }
  return Shown<frmResult>("frmResult");
}

}  // namespace korvanne::testing
