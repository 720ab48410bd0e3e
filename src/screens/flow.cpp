#include "flow.hpp"

#include "frmGame.hpp"
#include "frmResult.hpp"
#include "frmSelectCard.hpp"
#include "frmTeamEdit.hpp"
#include "frmTitle.hpp"

namespace korvanne {

namespace {

template <typename Window>
QWidget* Open(ScreenContext& context) {
  auto* window = new Window(context);
  window->show();
  return window;
}

}  // namespace

QWidget* ScreenFlow::OpenTitle() {
  return Open<frmTitle>(context_);
}

QWidget* ScreenFlow::OpenTeamEdit() {
  return Open<frmTeamEdit>(context_);
}

QWidget* ScreenFlow::OpenSelectCard() {
  return Open<frmSelectCard>(context_);
}

QWidget* ScreenFlow::OpenGame(std::optional<MatchKey> replay) {
  // The match screen stays hidden until its start step shows it.
  return new frmGame(context_, replay);
}

QWidget* ScreenFlow::OpenResult() {
  return Open<frmResult>(context_);
}

}  // namespace korvanne
