#include "flow.hpp"

#include "frmGame.hpp"
#include "frmInit.hpp"
#include "frmPennant.hpp"
#include "frmResult.hpp"
#include "frmSelectCard.hpp"
#include "frmTeamEdit.hpp"
#include "frmTitle.hpp"

#include <utility>

namespace korvanne {

namespace {

QWidget* Shown(QWidget* window) {
  window->show();
  return window;
}

}  // namespace

template <typename Window>
Window* ScreenFlow::Followed(Window* window) {
  QObject::connect(window, &MainWindow::MovedOn, window, [this](Screen next) { Open(next); });
  return window;
}

void ScreenFlow::Follow(frmInit& splash, Screen first) {
  QObject::connect(&splash, &frmInit::TitleDue, &splash, [this, first] { Open(first); });
}

QWidget* ScreenFlow::Open(Screen screen) {
  switch (screen) {
    case Screen::Title:
      return OpenTitle();
    case Screen::TeamEdit:
      return OpenTeamEdit();
    case Screen::SelectCard:
      return OpenSelectCard();
    case Screen::Game:
      return OpenGame();
    case Screen::Result:
      return OpenResult();
    case Screen::Replay:
    case Screen::SeasonMatch:
      return OpenGame(context_.module1.Key);
    case Screen::Pennant:
      return OpenPennant();
    case Screen::SeasonReport:
      return OpenResult(std::exchange(context_.module1.SeasonReport, {}));
  }
  return nullptr;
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
  return Shown(Followed(new frmPennant(context_)));
}

}  // namespace korvanne
