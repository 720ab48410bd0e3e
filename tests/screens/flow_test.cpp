// The windows in the order a player meets them, with team files on disk: title, match setup,
// a whole match on the match screen, the report, and back to the title.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <tuple>

#include "harness.hpp"
#include "match/engine.hpp"
#include "match/report.hpp"
#include "screens/frmGame.hpp"
#include "screens/frmResult.hpp"
#include "screens/frmSelectCard.hpp"
#include "screens/frmTeamEdit.hpp"
#include "screens/frmTitle.hpp"
#include "teams_on_disk.hpp"

namespace korvanne {
namespace {

using testing::Harness;
using testing::kAozora;
using testing::kKurenai;
using testing::Shown;
using testing::TeamsOnDisk;

// QColor::name() gives "#rrggbb" in lower case, so the expected colours below must be spelled that
// way.
QString Color(const QLabel* label) {
  return label->palette().color(QPalette::Text).name();
}

// Waits for each pause and lets the test look at the screen during it.
struct ProbePacer final : Pacer {
  // No time passes here. The hook runs inside the match's own call for a pause, so it sees the
  // widgets just as the step left them, and the step goes on when the hook returns.
  bool WaitTime(std::int32_t ms) override {
    waits.push_back(ms);
    if (during) during(ms);
    return true;
  }
  std::vector<int> waits;
  std::function<void(int)> during;
};

TEST(Title, CaptionVersionAndACatchphraseDrawnAtEachShowing) {
  Harness h;
  // The largest double below 1.0, the upper edge of what a uniform draw in [0, 1) can give.
  const double just_below_one = std::nextafter(1.0, 0.0);
  // One value for each of the three showings, taken in this order. A second draw in a showing
  // would use up the next phrase's value, so the phrases also prove that opening the title draws
  // exactly once.
  h.rnd.values = {0.0, just_below_one, 0.45};
  for (const char* phrase : {"今日もどこかで", "処理速度３倍？", "目指せ最強"}) {
    h.flow.OpenTitle();
    auto* title = Shown<frmTitle>("frmTitle");
    EXPECT_EQ(title->windowTitle(), QStringLiteral("Korvanne Ver1.06"));
    EXPECT_EQ(title->lblVer->text(), QStringLiteral("Version 1.06"));
    EXPECT_EQ(title->lblMsg->text(), QString::fromUtf8(phrase));
    EXPECT_EQ(title->focusWidget(), title->cmdTeamEdit);
    // Deletes this title, so that the next pass's Shown finds the newly opened one and not this
    // one.
    Harness::CloseAll();
  }
  // The top edge must still fall on index 9; rounding up to 10 would show here.
  EXPECT_EQ(CatchphraseIndex(just_below_one), 9);
}

// A window opens no other: it closes itself and says where the player goes, and only the flow,
// which did not open these, would open that.
TEST(Flow, AWindowSaysWhereThePlayerGoesAndOpensNothing) {
  Harness h;
  // A match played out headless, as the result screen finds the state.
  h.module1->Match.TeamData = {std::u32string(testing::kAozora), std::u32string(testing::kKurenai)};
  NoPacer pacer;
  // The game works on the harness's own Match by reference, so once it is over the result window
  // built below reads the finished state from the context.
  Game game(h.module1->PlayerData, h.module1->Match, nullptr, pacer, h.rnd);
  game.StartStep();
  while (!game.GameOver()) game.NextStep();
  // Two titles are needed because a click closes its window, so one title cannot serve both of its
  // buttons.
  auto* title = new frmTitle(h.context);
  auto* other_title = new frmTitle(h.context);
  auto* editor = new frmTeamEdit(h.context);
  auto* setup = new frmSelectCard(h.context);
  auto* result = new frmResult(h.context);
  const std::tuple<MainWindow*, QPushButton*, Screen> cases[] = {
      {title, title->cmdTeamEdit, Screen::TeamEdit},
      {other_title, other_title->cmdSelectCard, Screen::SelectCard},
      {editor, editor->cmdCancel, Screen::Title},
      {setup, setup->cmdCancel, Screen::Title},
      {result, result->cmdTitle, Screen::Title},
  };
  for (const auto& [window, button, next] : cases) {
    const std::string name = window->objectName().toStdString();
    window->show();
    std::vector<Screen> said;
    QObject::connect(window, &MainWindow::MovedOn,
                     [&said](const Move& to) { said.push_back(to.screen); });
    button->click();
    // Comparing the whole list catches a missing signal, a wrong screen and a signal sent twice.
    EXPECT_EQ(said, std::vector<Screen>{next}) << name;
    // The window can still be read after it has closed: Qt defers a delete on close to the event
    // loop, which does not run between the click and this line.
    EXPECT_FALSE(window->isVisible()) << name;
    EXPECT_EQ(Harness::ShownNames(), std::vector<QString>{}) << name;
  }
  EXPECT_EQ(h.quits, 0);
}

// The keyboard alone goes from the title to the editor and back: Enter on the focused button.
TEST(Flow, EnterOnTheFocusedButtonMovesOn) {
  Harness h;
  h.flow.OpenTitle();
  auto* title = Shown<frmTitle>("frmTitle");
  ASSERT_EQ(title->focusWidget(), title->cmdTeamEdit);
  // Qt has separate key codes for the two Enter keys. The way to the editor tries the main one,
  // Key_Return, and the way back the keypad's, Key_Enter.
  QTest::keyClick(title->cmdTeamEdit, Qt::Key_Return);
  auto* editor = Shown<frmTeamEdit>("frmTeamEdit");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(Harness::ShownNames(), std::vector<QString>{"frmTeamEdit"});
  editor->cmdCancel->setFocus();
  QTest::keyClick(editor->cmdCancel, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(Harness::ShownNames(), std::vector<QString>{"frmTitle"});
  EXPECT_EQ(h.quits, 0);
}

TEST(Flow, TitleSetupMatchReportAndBackToTheTitle) {
  TeamsOnDisk disk;
  Harness h(7);
  // The title's catchphrase uses up this single value. The match then draws from the generator
  // seeded with 7, so it runs the same way in each run of the test.
  h.rnd.values = {0.0};
  ProbePacer probe;
  h.pacer.use = &probe;

  h.flow.OpenTitle();
  Shown<frmTitle>("frmTitle")->cmdSelectCard->click();
  auto* setup = Shown<frmSelectCard>("frmSelectCard");
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(Harness::ShownNames(), std::vector<QString>{"frmSelectCard"});

  // Opening: nothing chosen, the default ballpark and attendance.
  for (int side = 0; side < 2; ++side) {
    EXPECT_EQ(setup->lblTeamIni[side]->text(), QString());
    EXPECT_EQ(setup->lblTeamName[side]->text(), QString());
  }
  EXPECT_EQ(setup->txtParkName->text(), QStringLiteral("ユニヴァーススタジアム"));
  EXPECT_EQ(setup->txtNyujouSu->text(), QStringLiteral("25000"));
  EXPECT_EQ(setup->focusWidget(), setup->Command1[0]);

  // A second choice for a side replaces the first.
  h.dialogs.answers = {disk.Team("kurenai.tdt", kKurenai), disk.Team("aozora.tdt", kAozora),
                       disk.Team("k2.tdt", kKurenai)};
  // Each click takes the next scripted answer: side 0 gets kurenai, then aozora in its place, and
  // side 1 gets kurenai from k2.tdt.
  setup->Command1[0]->click();
  setup->Command1[0]->click();
  setup->Command1[1]->click();
  ASSERT_EQ(h.dialogs.calls.size(), 3u);
  EXPECT_EQ(h.dialogs.calls[0].kind, U"open");
  EXPECT_EQ(h.dialogs.calls[0].filter, U"チームデータ(*.tdt)|*.tdt");
  EXPECT_EQ(h.dialogs.calls[0].owner, setup);
  EXPECT_EQ(h.dialogs.calls[0].initial_folder, QString());
  EXPECT_EQ(setup->lblTeamIni[0]->text(), QStringLiteral("Ao"));
  EXPECT_EQ(setup->lblTeamName[0]->text(), QStringLiteral("青空クラブ"));
  EXPECT_EQ(setup->lblTeamIni[1]->text(), QStringLiteral("Krn"));
  EXPECT_EQ(setup->lblTeamName[1]->text(), QStringLiteral("紅ツバメ"));
  EXPECT_EQ(h.module1->Match.TeamData[0], kAozora);
  EXPECT_EQ(h.module1->Match.TeamData[1], kKurenai);

  // The opening, seen during its 2000 ms: the first half-inning is already on the screen.
  frmGame* game = nullptr;
  // Runs inside the start step, with game captured by reference, so the pointer stays null until
  // the opening pause is reached. An ASSERT that fails in here leaves only the lambda, not the
  // test, which is why game is checked again after the wait.
  probe.during = [&](int ms) {
    if (ms != 2000) return;
    game = Shown<frmGame>("frmGame");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->lblResult->text(), QStringLiteral("プレイボール"));
    EXPECT_FALSE(game->Command1->isEnabled());
    EXPECT_EQ(game->windowTitle(), QStringLiteral("青空クラブ 対 紅ツバメ"));
    EXPECT_EQ(game->lblIning->text(), QStringLiteral("1回表　"));
    EXPECT_EQ(game->lblScore->text(), QStringLiteral("Ao 0-0 Krn"));
    EXPECT_EQ(game->lblOut->text(), QString());
    EXPECT_EQ(game->lblIScore[0]->text(), QStringLiteral("0"));
    // The home side's first inning is still blank, not "0", because its half has not begun; the
    // visitors' "0" stands from the start of theirs.
    EXPECT_EQ(game->lblIScore[1]->text(), QString());
    EXPECT_EQ(Color(game->lblPName[0]), QStringLiteral("#008000")) << "home pitcher in green";
    EXPECT_EQ(Color(game->lblPName[1]), QStringLiteral("#0000ff")) << "visitor batting in blue";
  };
  // The click stores the ballpark and attendance and closes the setup, but the match begins from a
  // timer. No opening is seen until the wait below runs the event loop.
  setup->cmdOK->click();
  EXPECT_EQ(h.module1->Match.ParkName, U"ユニヴァーススタジアム");
  EXPECT_EQ(h.module1->Match.NyujouSu, 25000);
  EXPECT_EQ(Harness::Shown("frmSelectCard"), nullptr);
  // The start step.
  EXPECT_TRUE(QTest::qWaitFor([&] { return game && game->Command1->isEnabled(); }, 5000));
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->lblResult->text(), QString());
  // The hook's checks fit the opening alone: it demands a 0-0 score and the first half-inning.
  probe.during = nullptr;

  // Every step leaves Next enabled and holding the focus; Space and Enter press it as a click does.
  int steps = 0;
  while (!h.module1->Match.GameLog.ends_with(U"試合終了")) {
    ASSERT_TRUE(game->Command1->isEnabled());
    ASSERT_EQ(game->focusWidget(), game->Command1);
    // A press has to lengthen the log. Without this check, a press that did nothing would leave
    // the loop running for good, as its end depends on the log's last words.
    const std::size_t logged = h.module1->Match.GameLog.size();
    // Steps 0, 1, 2, 3 are pressed with Space, Enter, a click, then Space again. The probe returns
    // from pauses at once, so the step is complete when the press returns.
    if (steps % 3 == 0) QTest::keyClick(game->focusWidget(), Qt::Key_Space);
    if (steps % 3 == 1) QTest::keyClick(game->focusWidget(), Qt::Key_Return);
    if (steps % 3 == 2) game->Command1->click();
    ASSERT_GT(h.module1->Match.GameLog.size(), logged) << "step " << steps;
    ++steps;
  }
  // The shortest match has 17 half-innings, the home side's ninth being skipped when it leads: 17
  // x 3 outs = 51.
  EXPECT_GE(steps, 51);
  EXPECT_EQ(game->lblResult->text(), QStringLiteral("ゲームセット"));
  EXPECT_TRUE(game->Command1->isEnabled());
  EXPECT_EQ(game->Command1->text(), QStringLiteral("Next"));
  const QString caption = game->windowTitle();

  // The press after the end opens the report, complete as the window first shows.
  const std::u32string report = BuildMatchReport(h.module1->Match, h.module1->PlayerData);
  game->Command1->click();
  EXPECT_EQ(Harness::ShownNames(), std::vector<QString>{"frmResult"});
  auto* result = Shown<frmResult>("frmResult");
  EXPECT_EQ(result->windowTitle(), QStringLiteral("試合結果"));
  // ResultText keeps the report's CR LF line ends, while the text box gives back plain LF. The
  // next check therefore converts the report before comparing.
  EXPECT_EQ(result->ResultText, report);
  EXPECT_EQ(result->txtResult->toPlainText(),
            ToQString(report).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  EXPECT_TRUE(result->txtResult->toPlainText().startsWith(caption + QStringLiteral("\n")));
  EXPECT_EQ(result->focusWidget(), result->txtResult);
  // Tab leaves the report for the button, and the report stays as it was.
  const QString shown = result->txtResult->toPlainText();
  QTest::keyClick(result->txtResult, Qt::Key_Tab);
  EXPECT_EQ(result->focusWidget(), result->cmdTitle);
  EXPECT_EQ(result->txtResult->toPlainText(), shown);

  result->cmdTitle->click();
  EXPECT_EQ(Harness::ShownNames(), std::vector<QString>{"frmTitle"});
  EXPECT_EQ(h.quits, 0) << "the program's own closes end nothing";
}

// A setup with both teams chosen from files.
struct ReadySetup {
  // The first answer goes to side 0, the visitors, and the second to side 1, the home side. Both
  // are used up here, so a later click on a choose button counts as a cancelled dialog unless the
  // test sets new answers.
  explicit ReadySetup(Harness& h) {
    h.dialogs.answers = {disk.Team("aozora.tdt", kAozora), disk.Team("kurenai.tdt", kKurenai)};
    h.flow.OpenSelectCard();
    setup = Shown<frmSelectCard>("frmSelectCard");
    setup->Command1[0]->click();
    setup->Command1[1]->click();
  }
  TeamsOnDisk disk;
  frmSelectCard* setup;
};

TEST(Setup, ChecksTellAboutTheVisitorsFirstAndStopThere) {
  const std::u32string kNotRegistered =
      U"チームはチーム名かチームイニシャルが設定されていないか、\r\nチームの登録が行われていません";
  // With no team chosen both sides are at fault, yet only the visitors' message may come. The home
  // side's message is reached once the visitors have a team.
  struct Case {
    bool visitors, home;
    std::u32string told;
  } cases[] = {{false, false, U"先攻" + kNotRegistered}, {true, false, U"後攻" + kNotRegistered}};
  for (const Case& c : cases) {
    Harness h;
    TeamsOnDisk disk;
    h.flow.OpenSelectCard();
    auto* setup = Shown<frmSelectCard>("frmSelectCard");
    if (c.visitors) {
      h.dialogs.answers = {disk.Team("aozora.tdt", kAozora)};
      setup->Command1[0]->click();
    }
    // A marker from an earlier match: a refused OK must leave it alone, although the ballpark box
    // holds another name.
    h.module1->Match.ParkName = U"前の球場";
    setup->cmdOK->click();
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0], (Message{c.told, U"試合できません", MessageIcon::Warning}));
    EXPECT_EQ(h.messages.owners[0], setup);
    EXPECT_EQ(Harness::ShownNames(), std::vector<QString>{"frmSelectCard"});
    EXPECT_EQ(h.module1->Match.ParkName, U"前の球場");
  }
}

TEST(Setup, AFileThatCannotBeTakenIsToldAndTheSideKeepsItsTeam) {
  Harness h;
  ReadySetup ready(h);
  const QString bad[] = {
      ready.disk.Missing("missing.tdt"),
      ready.disk.Raw("binary.tdt", "\xff\xfe\x80garbage\r\n"),
      ready.disk.Raw("noslash.tdt", "00980005007700210049004500940097009100820000\r\n"),
      ready.disk.Raw("empty.tdt", ""),
  };
  // In step with bad[] by index. The last two files can be read and decoded but hold no team line,
  // one lacking the slash before the initials and one being empty, so they share a problem.
  const TeamFileProblem problems[] = {TeamFileProblem::CannotRead, TeamFileProblem::NotCp932,
                                      TeamFileProblem::NoTeamLine, TeamFileProblem::NoTeamLine};
  for (std::size_t i = 0; i < std::size(bad); ++i) {
    // Cleared on each pass, so that the count of one below belongs to this file alone.
    h.messages.shown.clear();
    h.dialogs.answers = {bad[i]};
    ready.setup->Command1[0]->click();
    ASSERT_EQ(h.messages.shown.size(), 1u) << i;
    EXPECT_EQ(h.messages.shown[0], TeamFileProblemMessage(problems[i], FromQString(bad[i])));
    EXPECT_EQ(ready.setup->lblTeamName[0]->text(), QStringLiteral("青空クラブ"));
    EXPECT_EQ(ready.setup->lblTeamIni[0]->text(), QStringLiteral("Ao"));
    EXPECT_EQ(h.module1->Match.TeamData[0], kAozora);
  }
  // A cancelled dialog changes nothing and tells nothing.
  h.messages.shown.clear();
  // The script has run out of answers, so the dialog returns an empty path, which stands for a
  // cancel.
  ready.setup->Command1[0]->click();
  EXPECT_TRUE(h.messages.shown.empty());
  EXPECT_EQ(h.module1->Match.TeamData[0], kAozora);
}

TEST(Setup, AttendanceAndBallparkAsTheMatchReportPrintsThem) {
  // Reading stops at the first character that cannot belong to the number ("12ab" gives 12), a
  // blank inside is skipped ("1 0" gives 10) and an empty box is 0. Halves round to the even
  // neighbour, so 2.5 gives 2 but 3.5 gives 4. Exponents and &H hexadecimal count too: 1F is 16 +
  // 15 = 31.
  const std::pair<const char*, std::int32_t> cases[] = {
      {"25000", 25000}, {"", 0},    {"12ab", 12},  {"1 0", 10}, {"2.5", 2},
      {"3.5", 4},       {"-5", -5}, {"1E3", 1000}, {"&H1F", 31}};
  for (const auto& [text, number] : cases) {
    // A fresh harness for each text, since an accepted OK closes the setup window.
    Harness h;
    ReadySetup ready(h);
    ready.setup->txtNyujouSu->setText(QString::fromUtf8(text));
    ready.setup->txtParkName->clear();
    ready.setup->cmdOK->click();
    EXPECT_EQ(h.module1->Match.NyujouSu, number) << text;
    EXPECT_EQ(h.module1->Match.ParkName, U"") << text;
    EXPECT_EQ(Harness::Shown("frmSelectCard"), nullptr) << text;
  }
}

TEST(Setup, AnAttendanceBeyond32BitsIsRefusedAndTheWindowStays) {
  Harness h;
  ReadySetup ready(h);
  // A marker that the refused OK must not overwrite. 9E9 is 9000000000, past the 32-bit maximum of
  // 2147483647.
  h.module1->Match.NyujouSu = 77;
  ready.setup->txtNyujouSu->setText(QStringLiteral("9E9"));
  ready.setup->cmdOK->click();
  ASSERT_EQ(h.messages.shown.size(), 1u);
  EXPECT_EQ(h.messages.shown[0].title, U"試合できません");
  EXPECT_EQ(h.messages.shown[0].icon, MessageIcon::Warning);
  EXPECT_EQ(h.messages.shown[0].text,
            U"入場客数が大きすぎます\r\n-2147483648 から 2147483647 までの数にしてください");
  EXPECT_EQ(Harness::ShownNames(), std::vector<QString>{"frmSelectCard"});
  EXPECT_EQ(h.module1->Match.NyujouSu, 77);
  EXPECT_EQ(ready.setup->txtNyujouSu->text(), QStringLiteral("9E9"));
}

TEST(Setup, BackToTheTitleDropsTheChoices) {
  Harness h;
  ReadySetup ready(h);
  ready.setup->cmdCancel->click();
  EXPECT_EQ(Harness::ShownNames(), std::vector<QString>{"frmTitle"});
  // The teams are looked at after the setup has been opened again, so the test holds whether they
  // are dropped on leaving or on reopening.
  h.flow.OpenSelectCard();
  Harness::CloseAll();
  EXPECT_EQ(h.module1->Match.TeamData[0], U"");
  // Neither going back nor deleting the open window through CloseAll counts as a close by the
  // player.
  EXPECT_EQ(h.quits, 0);
}

}  // namespace
}  // namespace korvanne
