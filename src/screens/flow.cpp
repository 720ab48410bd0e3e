/*
 * Creates the main windows one after another and routes the player between them. A window emits a
 * Move, the connection made in Followed passes it to Open, and Open builds the window for that
 * screen, which is connected in the same way. Two results travel between windows here: the number
 * of a season match goes from the match screen to the result screen, where its day is recorded,
 * and the pennant news from that recording waits for the next season window.
 */
#include "flow.hpp"

#include "frmGame.hpp"
#include "frmInit.hpp"
#include "frmResult.hpp"
#include "frmSelectCard.hpp"
#include "frmTeamEdit.hpp"
#include "frmTitle.hpp"
#include "screens/season/frmPennant.hpp"

#include <QApplication>
#include <QTimer>
#include <utility>

#include "platform/game_arguments.hpp"
#include "season/pennant_race.hpp"
#include "season/season_match.hpp"
#include "season/season_play.hpp"

namespace korvanne {

namespace {

QWidget* Shown(QWidget* window) {
  window->show();
  return window;
}

// Why a file handed to the running game was not opened now.
Message HandOverRefused(std::u32string text) {
  return Message{std::move(text), U"ファイルを開く", MessageIcon::Information};
}

}  // namespace

template <typename Window>
Window* ScreenFlow::Followed(Window* window) {
  // The window is also the connection's context, so the connection ends with it. The lambda holds
  // this, so the flow must outlive the windows it opens.
  QObject::connect(window, &MainWindow::MovedOn, window, [this](const Move& next) { Open(next); });
  current_ = window;
  return window;
}

void ScreenFlow::Follow(frmInit& splash, Screen first, std::optional<std::filesystem::path> file) {
  // first and file are captured by value because the signal can come after Follow has returned.
  // With a file, first is not looked at: the file's kind alone picks the window.
  QObject::connect(&splash, &frmInit::TitleDue, &splash, [this, first, file] {
    if (file) {
      OpenFile(*file);
    } else {
      Open(first);
    }
  });
}

QWidget* ScreenFlow::OpenFile(const std::filesystem::path& path) {
  if (KindOfGameFile(path) == GameFileKind::Team) {
    auto* editor = Followed(new frmTeamEdit(context_));
    Shown(editor);
    editor->LoadTeam(path);
    return editor;
  }
  // Everything that is not a team lands here, GameFileKind::Other included, so the caller has to
  // rule that kind out, as the command line does in TakeFile.
  auto* pennant = Followed(new frmPennant(context_));
  Shown(pennant);
  pennant->OpenSeason(path);
  return pennant;
}

void ScreenFlow::TakeHandedFile(const std::filesystem::path& path) {
  QWidget* shown = current_ ? static_cast<QWidget*>(current_) : QApplication::activeWindow();
  // A modal dialog runs inside its window's call: that window cannot go while it is open.
  if (QWidget* dialog = QApplication::activeModalWidget()) {
    context_.messages.Show(
        dialog, HandOverRefused(U"開いている画面を閉じてから、もう一度開いてください。"));
    return;
  }
  // With no current window the cast gives null, here and in the two below, so the file then simply
  // goes to OpenFile.
  if (dynamic_cast<frmGame*>(current_.data())) {
    context_.messages.Show(shown, HandOverRefused(U"試合中はファイルを開けません。"
                                                  U"試合が終わってから、もう一度開いてください。"));
    return;
  }
  QWidget* window = nullptr;
  const GameFileKind kind = KindOfGameFile(path);
  if (auto* editor = dynamic_cast<frmTeamEdit*>(current_.data());
      editor && kind == GameFileKind::Team) {
    editor->LoadTeam(path);
    window = editor;
  } else if (auto* pennant = dynamic_cast<frmPennant*>(current_.data());
             pennant && kind == GameFileKind::Season) {
    pennant->OpenSeason(path);
    window = pennant;
  } else {
    // The old window has to leave first: OpenFile points current_ at the new one.
    if (current_) current_->Leave();
    window = OpenFile(path);
  }
  window->raise();
  window->activateWindow();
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
      // This asks whether a number is held, not what it is, so a match numbered 0 is recorded too.
      if (watched_) RecordWatchedMatch(result);
      return result;
    }
    case Screen::Replay:
      // frmGame stored this key when the match began and stores it again for a replay, so the same
      // match can be replayed repeatedly. watched_ was emptied at the result, so a replay is not
      // recorded as a season match.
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
  // Emptied before the early return, so one watched match is handled at most once.
  const int watched = *std::exchange(watched_, std::nullopt);
  if (!module1.Pennant) return;
  MatchState scratch;
  // The race as it stood before the day is recorded; ChampionNews compares it with the contents
  // afterwards, so this line cannot move below RecordWatchedDay.
  const std::vector<LeagueRace> before = ComputeRace(module1.Pennant->Contents());
  const SeasonFileError problem = RecordWatchedDay(*module1.Pennant, module1.PlayerData,
                                                   OutcomeOf(watched, module1.Match), scratch);
  pennant_news_ = ChampionNews(module1.Pennant->Contents(), before);
  // Told once the window is up.
  if (problem != SeasonFileProblem::None) {
    // A zero timer runs once control is back in the event loop, and not at all if the result
    // window is gone by then.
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
  // The exchange leaves the news empty, so one season window tells it and the next does not repeat
  // it.
  return Shown(Followed(new frmPennant(context_, std::exchange(pennant_news_, {}))));
}

}  // namespace korvanne
