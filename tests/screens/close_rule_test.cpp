// The close rule: a close that the program did not make itself ends the program at once, from
// every main window, also in the middle of a pause of the match; "終了" ends it too.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "harness.hpp"
#include "match/engine.hpp"
#include "screens/frmGame.hpp"
#include "screens/frmTitle.hpp"
#include "teams_on_disk.hpp"

namespace korvanne {
namespace {

using testing::Harness;

// Both teams in place and the match played out headless, as the result screen finds the state.
void PlayedMatch(Harness& h) {
  h.module1->Match.TeamData = {std::u32string(testing::kAozora), std::u32string(testing::kKurenai)};
  NoPacer pacer;
  Game game(h.module1->PlayerData, h.module1->Match, nullptr, pacer, h.rnd);
  game.StartStep();
  while (!game.GameOver()) game.NextStep();
}

frmGame* StartedMatch(Harness& h) {
  h.module1->Match.TeamData = {std::u32string(testing::kAozora), std::u32string(testing::kKurenai)};
  h.flow.OpenGame();
  // The start timer, then the opening, which shows the window.
  EXPECT_TRUE(QTest::qWaitFor([] { return Harness::Shown("frmGame") != nullptr; }, 5000));
  return static_cast<frmGame*>(Harness::Shown("frmGame"));
}

TEST(CloseRule, ACloseBoxEndsTheProgramFromEveryMainWindow) {
  const std::pair<const char*, QWidget* (*)(Harness&)> windows[] = {
      {"frmTitle", [](Harness& h) { return h.flow.OpenTitle(); }},
      {"frmSelectCard", [](Harness& h) { return h.flow.OpenSelectCard(); }},
      {"frmGame", [](Harness& h) -> QWidget* { return StartedMatch(h); }},
      {"frmResult",
       [](Harness& h) {
         PlayedMatch(h);
         return h.flow.OpenResult();
       }},
  };
  for (const auto& [name, open] : windows) {
    Harness h;
    QWidget* window = open(h);
    ASSERT_NE(window, nullptr) << name;
    EXPECT_EQ(window->objectName(), QString::fromUtf8(name));
    EXPECT_TRUE(window->isVisible()) << name;
    EXPECT_TRUE(window->close()) << name;  // a close event that the program did not make
    EXPECT_EQ(h.quits, 1) << name;
    EXPECT_TRUE(h.end.Ending()) << name;
    EXPECT_EQ(Harness::ShownNames(), std::vector<QString>{}) << name << ": no other window";
  }
}

TEST(CloseRule, ExitEndsTheProgram) {
  Harness h;
  h.flow.OpenTitle();
  static_cast<frmTitle*>(Harness::Shown("frmTitle"))->cmdExit->click();
  EXPECT_EQ(h.quits, 1);
}

TEST(CloseRule, ACloseDuringTheOpeningPauseEndsTheMatchAtOnce) {
  Harness h;
  h.pacer.use = &h.wait_time;
  h.module1->Match.TeamData = {std::u32string(testing::kAozora), std::u32string(testing::kKurenai)};
  auto* game = static_cast<frmGame*>(h.flow.OpenGame());
  game->setAttribute(Qt::WA_DeleteOnClose, false);  // kept, so that the test can look at it
  QTimer::singleShot(300, game, [game] { game->close(); });
  QElapsedTimer clock;
  clock.start();
  // The start step runs, and the close cuts its 2000 ms pause short.
  EXPECT_TRUE(QTest::qWaitFor([&] { return h.quits > 0; }, 5000));
  EXPECT_LT(clock.elapsed(), 1500);
  EXPECT_EQ(h.quits, 1);
  EXPECT_FALSE(game->isVisible());
  // Nothing touched the window after the pause.
  EXPECT_EQ(game->lblResult->text(), QStringLiteral("プレイボール"));
  EXPECT_FALSE(game->Command1->isEnabled());
  EXPECT_EQ(Harness::ShownNames(), std::vector<QString>{});
}

TEST(CloseRule, ACloseDuringAStepsPauseEndsTheMatchAtOnce) {
  Harness h;
  frmGame* game = StartedMatch(h);
  ASSERT_NE(game, nullptr);
  h.pacer.use = &h.wait_time;
  const std::u32string log = h.module1->Match.GameLog;
  QTimer::singleShot(100, game, [game] { game->close(); });
  game->Command1->click();  // the step shows its result, then pauses 400 ms
  EXPECT_EQ(h.quits, 1);
  EXPECT_NE(game->lblResult->text(), QString()) << "the result stays: the step went no further";
  EXPECT_FALSE(game->Command1->isEnabled());
  EXPECT_EQ(Harness::ShownNames(), std::vector<QString>{});
}

}  // namespace
}  // namespace korvanne
