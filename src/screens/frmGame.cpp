#include "frmGame.hpp"

namespace korvanne {

frmGame::frmGame(ScreenContext& context)
    : MainWindow(context),
      game_(context.module1.PlayerData, context.module1.Match, this, context.pacer, context.rnd) {
  const Built built = BuildForm(*this, kGameForm, kGameLayout);
  for (int s = 0; s < 2; ++s) {
    lblTeamName[s] = built.Get<QLabel>("lblTeamName", s);
    DrawNarrower(*lblTeamName[s]);  // 20 half-width characters
    lblTeamIni[s] = built.Get<QLabel>("lblTeamIni", s);
    lblTscore[s] = built.Get<QLabel>("lblTscore", s);
    lblTHit[s] = built.Get<QLabel>("lblTHit", s);
    lblPTeam[s] = built.Get<QLabel>("lblPTeam", s);
    lblPName[s] = built.Get<QLabel>("lblPName", s);
  }
  for (int k = 0; k < 20; ++k) {
    lblSenshu[k] = built.Get<QLabel>("lblSenshu", k);
    const Rgb side = k < 10 ? kVisitorColor : kHomeColor;
    SetTextColour(*lblSenshu[k], side.r, side.g, side.b);
  }
  for (int k = 0; k < 18; ++k) lblIScore[k] = built.Get<QLabel>("lblIScore", k);
  for (int b = 0; b < 4; ++b) lblRunner[b] = built.Get<QLabel>("lblRunner", b);
  lblIning = built.Get<QLabel>("lblIning");
  lblScore = built.Get<QLabel>("lblScore");
  lblOut = built.Get<QLabel>("lblOut");
  Label4 = built.Get<QLabel>("Label4");
  lblDasekiResult = built.Get<QLabel>("lblDasekiResult");
  lblResult = built.Get<QLabel>("lblResult");
  Command1 = built.Get<QPushButton>("Command1");
  // Space and Enter both advance the match while Next has the focus.
  Command1->setAutoDefault(true);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  timerStart.setSingleShot(true);
  timerStart.setInterval(1);
  connect(&timerStart, &QTimer::timeout, this, [this] { timerStart_Timer(); });
  Form_Load();
}

void frmGame::Form_Load() {
  Command1->setEnabled(false);
  timerStart.start();
}

void frmGame::timerStart_Timer() {
  timerStart.stop();
  game_.StartStep();
}

void frmGame::Command1_Click() {
  if (game_.GameOver()) {
    CloseByProgram();
    context_.flow.OpenResult();
    return;
  }
  game_.NextStep();
}

QLabel* frmGame::FieldLabel(Field field, int index) const {
  const auto at = static_cast<std::size_t>(index);
  switch (field) {
    case Field::lblTeamName:
      return lblTeamName[at];
    case Field::lblSenshu:
      return lblSenshu[at];
    case Field::lblTeamIni:
      return lblTeamIni[at];
    case Field::lblIScore:
      return lblIScore[at];
    case Field::lblTscore:
      return lblTscore[at];
    case Field::lblTHit:
      return lblTHit[at];
    case Field::lblIning:
      return lblIning;
    case Field::lblScore:
      return lblScore;
    case Field::lblOut:
      return lblOut;
    case Field::lblRunner:
      return lblRunner[at];
    case Field::lblPTeam:
      return lblPTeam[at];
    case Field::lblPName:
      return lblPName[at];
    case Field::Label4:
      return Label4;
    case Field::lblDasekiResult:
      return lblDasekiResult;
    case Field::lblResult:
      return lblResult;
  }
  return nullptr;
}

void frmGame::SetText(Field field, int index, std::u32string_view text) {
  FieldLabel(field, index)->setText(ToQString(text));
}

void frmGame::SetColor(Field field, int index, Rgb color) {
  SetTextColour(*FieldLabel(field, index), color.r, color.g, color.b);
}

void frmGame::SetNextEnabled(bool enabled) {
  Command1->setEnabled(enabled);
  // Next keeps the keyboard focus, so that Space or Enter goes on as a click does.
  if (enabled) Command1->setFocus();
}

void frmGame::SetCaption(std::u32string_view caption) {
  setWindowTitle(ToQString(caption));
}

void frmGame::ShowWindow() {
  if (!isVisible()) show();
}

}  // namespace korvanne
