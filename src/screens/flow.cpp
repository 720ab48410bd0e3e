#include "flow.hpp"

#include "frmGame.hpp"
#include "frmInit.hpp"
#include "frmResult.hpp"
#include "frmSelectCard.hpp"
#include "frmTeamEdit.hpp"
#include "frmTitle.hpp"
#include "screens/season/frmPennant.hpp"

#include <QTimer>
#include <utility>

#include "season/pennant_race.hpp"
#include "season/season_match.hpp"
#include "season/season_play.hpp"

namespace korvanne {

namespace {

QWidget* Shown(QWidget* window) {
  window->show();
  return window;
}

}  // namespace

template <typename Window>
Window* ScreenFlow::Followed(Window* window) {
  QObject::connect(window, &MainWindow::MovedOn, window, [this](const Move& next) { Open(next); });
  return window;
}

void ScreenFlow::Follow(frmInit& splash, Screen first) {
  QObject::connect(&splash, &frmInit::TitleDue, &splash, [this, first] { Open(first); });
}

QWidget* ScreenFlow::Open(const Move& move) {
  switch (move.screen) {
    case Screen::Title:
      return OpenTitle();
    case Screen::TeamEdit:
      return OpenTeamEdit();
    case Screen::SelectCard:
      return OpenSelectCard();
    case Screen::Game:
      return OpenGame();
    case Screen::Result: {
      QWidget* result = OpenResult();
      if (watched_) RecordWatchedMatch(result);
      return result;
    }
    case Screen::Replay:
      return OpenGame(context_.module1.Key);
    case Screen::SeasonMatch:
      watched_ = move.season_match;
      return OpenGame(move.key);
    case Screen::Pennant:
      return OpenPennant();
    case Screen::SeasonReport:
      return OpenResult(move.report);
  }
  return nullptr;
}

void ScreenFlow::RecordWatchedMatch(QWidget* result) {
  Module1& module1 = context_.module1;
  const int watched = *std::exchange(watched_, std::nullopt);
  if (!module1.Pennant) return;
  MatchState scratch;
  const std::vector<LeagueRace> before = ComputeRace(module1.Pennant->Contents());
  const SeasonFileError problem = RecordWatchedDay(*module1.Pennant, module1.PlayerData,
                                                   OutcomeOf(watched, module1.Match), scratch);
  pennant_news_ = ChampionNews(module1.Pennant->Contents(), before);
  // Told once the window is up.
  if (problem != SeasonFileProblem::None) {
    QTimer::singleShot(0, result, [this, result, problem] {
      context_.messages.Show(result, Warning(SeasonFileProblemMessage(problem)));
    });
  }
}

QWidget* ScreenFlow::OpenTitle() {
  return Shown(Followed(new frmTitle(context_)));
}

QWidget* ScreenFlow::OpenTeamEdit() {
  return Shown(Followed(new frmTeamEdit(context_)));
}

QWidget* ScreenFlow::OpenSelectCard() {
  return Shown(Followed(new frmSelectCard(context_)));
}

QWidget* ScreenFlow::OpenGame(std::optional<MatchKey> replay) {
  // The match screen stays hidden until its start step shows it.
  return Followed(new frmGame(context_, replay));
}

QWidget* ScreenFlow::OpenResult(std::optional<std::u32string> report) {
  return Shown(Followed(new frmResult(context_, std::move(report))));
}

QWidget* ScreenFlow::OpenPennant() {
  return Shown(Followed(new frmPennant(context_, std::exchange(pennant_news_, {}))));
}

}  // namespace korvanne
