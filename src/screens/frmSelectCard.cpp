#include "frmSelectCard.hpp"

#include "data/attendance.hpp"
#include "data/team_checks.hpp"
#include "data/team_file.hpp"
#include "platform/file_filter.hpp"

namespace korvanne {

frmSelectCard::frmSelectCard(ScreenContext& context) : MainWindow(context) {
  const Built built = BuildForm(*this, kSelectCardForm, kSelectCardLayout);
  for (int side = 0; side < 2; ++side) {
    lblTeamIni[side] = built.Get<QLabel>("lblTeamIni", side);
    lblTeamName[side] = built.Get<QLabel>("lblTeamName", side);
    Command1[side] = built.Get<QPushButton>("Command1", side);
    connect(Command1[side], &QPushButton::clicked, this, [this, side] { Command1_Click(side); });
  }
  txtParkName = built.Get<QLineEdit>("txtParkName");
  txtNyujouSu = built.Get<QLineEdit>("txtNyujouSu");
  DrawNarrower(*txtNyujouSu);  // five digits
  cmdCancel = built.Get<QPushButton>("cmdCancel");
  cmdOK = built.Get<QPushButton>("cmdOK");
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  Form_Load();
}

void frmSelectCard::Form_Load() {
  for (int side = 0; side < 2; ++side) {
    lblTeamIni[side]->clear();
    lblTeamName[side]->clear();
    context_.module1.Match.TeamData[side].clear();
  }
  txtParkName->setText(QStringLiteral("ユニヴァーススタジアム"));
  txtNyujouSu->setText(QStringLiteral("25000"));
  Command1[0]->setFocus();
}

void frmSelectCard::Command1_Click(int Index) {
  const QString path = context_.dialogs.ShowOpenDialog(this, kTeamFileFilter, QString());
  if (path.isEmpty()) return;
  TeamFileLoad load = LoadTeamFile(FilePath(path));
  if (load.problem != TeamFileProblem::None) {
    // The side keeps what it had.
    context_.messages.Show(this, TeamFileProblemMessage(load.problem, FromQString(path)));
    return;
  }
  lblTeamName[Index]->setText(ToQString(load.name));
  lblTeamIni[Index]->setText(ToQString(load.initial));
  context_.module1.Match.TeamData[Index] = std::move(load.line);
}

void frmSelectCard::cmdOK_Click() {
  MatchState& match = context_.module1.Match;
  const MessageSink tell = [this](const Message& message) {
    context_.messages.Show(this, message);
  };
  for (int side = 0; side < 2; ++side) {
    if (CheckCard(side, match.TeamData[side], FromQString(lblTeamName[side]->text()),
                  FromQString(lblTeamIni[side]->text()), context_.module1.PlayerData, tell) == 1) {
      return;
    }
  }
  const std::optional<std::int32_t> attendance = AttendanceNumber(FromQString(txtNyujouSu->text()));
  if (!attendance) {
    // Only exponent forms reach past 32 bits; the window stays as it was.
    context_.messages.Show(
        this,
        Message{U"入場客数が大きすぎます\r\n-2147483648 から 2147483647 までの数にしてください",
                U"試合できません", MessageIcon::Warning});
    return;
  }
  match.ParkName = FromQString(txtParkName->text());
  match.NyujouSu = *attendance;
  CloseByProgram();
  context_.flow.OpenGame();
}

void frmSelectCard::cmdCancel_Click() {
  CloseByProgram();
  context_.flow.OpenTitle();
}

}  // namespace korvanne
