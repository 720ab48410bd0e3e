// Renders every window of the game to PNG, as the player sees it: the real widgets, grabbed
// offscreen, with team files from the samples and a real match for the match and result screens.
//   render_windows OUTPUT_FOLDER TEAMS_FOLDER
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <cstdio>

#include "harness.hpp"
#include "platform/desktop.hpp"
#include "screens/frmGame.hpp"
#include "screens/frmInit.hpp"
#include "screens/frmSelectCard.hpp"
#include "screens/frmSelectList.hpp"
#include "screens/frmTeamEdit.hpp"
#include "screens/season/frmPennant.hpp"
#include "screens/season/frmPennantChart.hpp"
#include "screens/season/frmPennantHistory.hpp"
#include "screens/season/frmPennantLeaders.hpp"
#include "screens/season/frmPennantNew.hpp"
#include "screens/season/frmPennantPostseason.hpp"
#include "screens/season/frmPennantSchedule.hpp"
#include "screens/season/frmPennantTeam.hpp"
#include "screens/season/frmPennantTitles.hpp"
#include "season/history.hpp"
#include "season/postseason.hpp"
#include "season/schedule.hpp"
#include "season/season_play.hpp"
#include "season/titles.hpp"

using namespace korvanne;
using korvanne::testing::Harness;
using korvanne::testing::Shown;

namespace {

bool Save(QWidget* window, const QDir& out, const char* file) {
  if (!window) {
    std::fprintf(stderr, "render_windows: no window for %s\n", file);
    return false;
  }
  QApplication::processEvents();
  const bool saved = window->grab().save(out.filePath(QString::fromUtf8(file)));
  if (!saved) std::fprintf(stderr, "render_windows: cannot write %s\n", file);
  return saved;
}

// Plays the season to its end, its postseason included, in memory.
void PlayToTheEnd(Season& season, const PlayerTable& PlayerData) {
  MatchState scratch;
  while (true) {
    const int day = NextDay(season);
    if (day == 0) {
      if (!ExtendSchedule(season)) return;
      continue;
    }
    for (MatchOutcome& outcome : PlayDay(PlayerData, season, day, scratch)) {
      season.played[static_cast<std::size_t>(outcome.number - 1)] = std::move(outcome);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: render_windows OUTPUT_FOLDER TEAMS_FOLDER\n");
    return 2;
  }
  QTranslator translator;
  SetUpJapaneseDesktop(app, translator);
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const QDir teams(QString::fromLocal8Bit(argv[2]));
  // A match from a fixed seed, caught in the middle of the fifth inning.
  Harness h(20261220);
  h.rnd.values = {0.45};  // the title's catchphrase: "目指せ最強"
  bool ok = true;

  auto* splash = new frmInit(
      h.context, [] { return true; }, [] {});
  splash->Form_Load();
  splash->Timer1.stop();
  ok &= Save(splash, out, "frmInit.png");
  delete splash;

  h.flow.OpenTitle();
  ok &= Save(Harness::Shown("frmTitle"), out, "frmTitle.png");
  Harness::CloseAll();

  // The team editor with a sample team loaded, and the picker as its "1" button opens it.
  h.flow.OpenTeamEdit();
  auto* editor = Shown<frmTeamEdit>("frmTeamEdit");
  h.dialogs.answers = {teams.filePath(QStringLiteral("aozora.tdt"))};
  editor->cmdLoadData->click();
  ok &= Save(editor, out, "frmTeamEdit.png");
  {
    h.module1->SelectPitcher = false;
    frmSelectList picker(h.context, editor);
    picker.lstPlayer->setCurrentRow(4);
    picker.show();
    ok &= Save(&picker, out, "frmSelectList.png");
  }
  Harness::CloseAll();

  h.flow.OpenSelectCard();
  auto* setup = Shown<frmSelectCard>("frmSelectCard");
  h.dialogs.answers = {teams.filePath(QStringLiteral("aozora.tdt")),
                       teams.filePath(QStringLiteral("kurenai.tdt"))};
  setup->Command1[0]->click();
  setup->Command1[1]->click();
  ok &= Save(setup, out, "frmSelectCard.png");

  setup->cmdOK->click();
  // The start step.
  // The start step.
  ok &= QTest::qWaitFor([] { return Harness::Shown("frmGame") != nullptr; }, 5000);
  auto* game = Shown<frmGame>("frmGame");
  while (game && h.module1->Match.HalfInning < 9) game->Command1->click();
  ok &= Save(game, out, "frmGame.png");
  while (game && Harness::Shown("frmGame")) game->Command1->click();
  ok &= Save(Harness::Shown("frmResult"), out, "frmResult.png");
  Harness::CloseAll();

  // The season window five days into a season of the four sample teams in two leagues, and a
  // new season of two leagues with those teams chosen.
  const QStringList samples = {
      teams.filePath(QStringLiteral("aozora.tdt")), teams.filePath(QStringLiteral("kurenai.tdt")),
      teams.filePath(QStringLiteral("myteam.tdt")), teams.filePath(QStringLiteral("yamaneko.tdt"))};
  std::vector<SeasonTeam> season_teams;
  for (const QString& path : samples) {
    TeamFileLoad load = LoadTeamFile(FilePath(path));
    season_teams.push_back({.line = load.line,
                            .name = load.name,
                            .initial = load.initial,
                            .park = {},
                            .league = season_teams.size() < 2 ? 0 : 1});
  }
  QTemporaryDir seasons;
  SeasonFileError problem = SeasonFileProblem::None;
  h.module1->Pennant = SeasonFile::Create(
      FilePath(seasons.filePath(QStringLiteral("ペナント2026.kvs"))),
      NewSeason(
          season_teams,
          {.games_per_pair = 4, .seed = 20261220, .league_names = {U"東リーグ", U"西リーグ"}}),
      h.module1->PlayerData, problem);
  if (!h.module1->Pennant) {
    std::fprintf(stderr, "render_windows: no season file\n");
    return 1;
  }
  MatchState scratch;
  for (int day = 0; day < 5; ++day)
    PlayNextDay(*h.module1->Pennant, h.module1->PlayerData, scratch);
  h.flow.OpenPennant();
  auto* pennant = Shown<frmPennant>("frmPennant");
  ok &= Save(pennant, out, "frmPennant.png");
  {
    frmPennantNew made(h.context, pennant);
    made.chkTwoLeagues->setChecked(true);
    for (const QString& path : samples) {
      h.dialogs.answers = {path};
      made.cmdAddTeams->click();
    }
    made.lstTeams->setCurrentRow(0);
    made.show();
    ok &= Save(&made, out, "frmPennantNew.png");
  }
  // The season's views, over the season window.
  const Season& season = h.module1->Pennant->Contents();
  {
    frmPennantSchedule schedule(h.context, season, pennant, [](int) {});
    schedule.show();
    ok &= Save(&schedule, out, "frmPennantSchedule.png");
  }
  {
    frmPennantLeaders leaders(h.context, season, pennant);
    leaders.show();
    ok &= Save(&leaders, out, "frmPennantLeaders.png");
  }
  {
    frmPennantChart chart(h.context, season, pennant);
    chart.show();
    ok &= Save(&chart, out, "frmPennantChart.png");
  }
  {
    frmPennantTeam page(h.context, season, 0, pennant, [](int) {});
    page.show();
    ok &= Save(&page, out, "frmPennantTeam.png");
  }
  // The same teams' season played to its end, its postseason too, and the history that the
  // season after it carries.
  Season finished = NewSeason(season_teams, {.games_per_pair = 4, .seed = 20261221});
  PlayToTheEnd(finished, h.module1->PlayerData);
  {
    frmPennantTitles titles(h.context, finished, ComputeTitles(h.module1->PlayerData, finished),
                            pennant);
    titles.show();
    ok &= Save(&titles, out, "frmPennantTitles.png");
  }
  {
    frmPennantPostseason bracket(h.context, finished, ComputePostseason(finished), pennant,
                                 [](int) {});
    bracket.show();
    ok &= Save(&bracket, out, "frmPennantPostseason.png");
  }
  {
    const Season next = NextSeason(h.module1->PlayerData, finished);
    frmPennantHistory history(h.context, next, ComputeHistory(h.module1->PlayerData, next),
                              pennant);
    history.show();
    ok &= Save(&history, out, "frmPennantHistory.png");
  }
  return ok ? 0 : 1;
}
