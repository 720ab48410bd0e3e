#include "frmTitle.hpp"

#include <cmath>

namespace korvanne {

int CatchphraseIndex(double r) {
  return static_cast<int>(std::floor(r * 10));
}

frmTitle::frmTitle(ScreenContext& context) : MainWindow(context) {
  const Built built = BuildForm(*this, kTitleForm, kTitleLayout);
  lblMsg = built.Get<QLabel>("lblMsg");
  lblVer = built.Get<QLabel>("lblVer");
  cmdTeamEdit = built.Get<QPushButton>("cmdTeamEdit");
  cmdSelectCard = built.Get<QPushButton>("cmdSelectCard");
  cmdExit = built.Get<QPushButton>("cmdExit");
  connect(cmdTeamEdit, &QPushButton::clicked, this, [this] { cmdTeamEdit_Click(); });
  connect(cmdSelectCard, &QPushButton::clicked, this, [this] { cmdSelectCard_Click(); });
  connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
  Form_Load();
}

void frmTitle::Form_Load() {
  const QString version = QString::fromUtf8(kVersionText.data(), kVersionText.size());
  setWindowTitle(QStringLiteral("Korvanne Ver") + version);
  lblVer->setText(QStringLiteral("Version ") + version);
  lblMsg->setText(
      ToQString(TitleMsg[static_cast<std::size_t>(CatchphraseIndex(context_.rnd.Rnd()))]));
  cmdTeamEdit->setFocus();
}

void frmTitle::cmdTeamEdit_Click() {
  CloseByProgram();
  context_.flow.OpenTeamEdit();
}

void frmTitle::cmdSelectCard_Click() {
  CloseByProgram();
  context_.flow.OpenSelectCard();
}

void frmTitle::cmdExit_Click() {
  context_.end.EndProgram();
}

}  // namespace korvanne
