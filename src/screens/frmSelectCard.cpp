/*
 * Sets up a match from two team files, a ballpark name and an attendance figure. Command1_Click
 * puts a side's team line into Module1's Match and its name and initial into shown_; the two have
 * to change together, because cmdOK_Click hands both to CheckCard. The ballpark and the attendance
 * stay in their text boxes until the checks have passed, and are written to Match just before the
 * game screen opens. Going back to the title leaves Match as it stands.
 */
#include "frmSelectCard.hpp"

#include "data/attendance.hpp"
#include "data/team_checks.hpp"
#include "data/team_file.hpp"
#include "match/setup_defaults.hpp"
#include "platform/file_filter.hpp"

namespace korvanne {

namespace {

using CardRow = Row<frmSelectCard>;

// The rows of one side (0 visitors, 1 home side), 360 twips apart: the initial, the name and the
// button that chooses the file.
constexpr CardRow SideIni(int side) {
  // The index picks the array element that the label fills, so side 1 becomes lblTeamIni[1] at top
  // 360 + 360 = 720.
  return {KORVANNE_MEMBER(frmSelectCard, lblTeamIni),
          {.index = side,
           .left = 540,
           .top = 360 + 360 * side,
           .width = 435,
           .height = 315,
           .align = Align::Center,
           .border = true}};
}
constexpr CardRow SideName(int side) {
  return {KORVANNE_MEMBER(frmSelectCard, lblTeamName),
          {.index = side,
           .left = 1020,
           .top = 360 + 360 * side,
           .width = 2175,
           .height = 315,
           .border = true}};
}
constexpr CardRow SideButton(int side) {
  return {KORVANNE_MEMBER(frmSelectCard, Command1),
          {.index = side,
           .left = 3240,
           .top = 360 + 360 * side,
           .width = 615,
           .height = 315,
           .text = "選択"}};
}

// Rows that name Frame1 are placed from the frame's corner, the others from the form's.
// txtNyujouSu names no frame: its 1140, 1800 lies at 1020, 600 within Frame1, which stands at 120,
// 1200. That puts it 60 above its labels, as txtParkName is above Label3.
constexpr CardRow kRows[] = {
    {{.name = "Label1",
      .left = 120,
      .top = 60,
      .width = 3735,
      .height = 255,
      .text = "対戦カードを決定してください",
      .align = Align::Center}},
    {{.name = "Label2", .left = 120, .top = 420, .width = 495, .height = 255, .text = "先攻"}},
    SideIni(0),
    SideName(0),
    SideButton(0),
    {{.name = "Label4", .left = 120, .top = 780, .width = 495, .height = 255, .text = "後攻"}},
    SideIni(1),
    SideName(1),
    SideButton(1),
    {{.name = "Frame1",
      .kind = Kind::Frame,
      .left = 120,
      .top = 1200,
      .width = 3735,
      .height = 1095,
      .text = "特に設定しなくても影響はありません(^_^；"}},
    {{.name = "Label3",
      .left = 180,
      .top = 300,
      .width = 675,
      .height = 255,
      .text = "球場名",
      .frame = "Frame1"}},
    {KORVANNE_MEMBER(frmSelectCard, txtParkName),
     {.left = 1020, .top = 240, .width = 2295, .height = 315, .max_length = 16, .frame = "Frame1"}},
    {{.name = "Label5",
      .left = 180,
      .top = 660,
      .width = 795,
      .height = 255,
      .text = "入場客数",
      .frame = "Frame1"}},
    {{.name = "Label6",
      .left = 1680,
      .top = 660,
      .width = 315,
      .height = 255,
      .text = "人",
      .frame = "Frame1"}},
    {KORVANNE_MEMBER(frmSelectCard, txtNyujouSu),
     {.left = 1140,
      .top = 1800,
      .width = 555,
      .height = 315,
      .align = Align::Right,
      .max_length = 5}},
    {KORVANNE_MEMBER(frmSelectCard, cmdCancel),
     {.left = 120, .top = 2460, .width = 1755, .height = 495, .text = "タイトルに戻る"}},
    {KORVANNE_MEMBER(frmSelectCard, cmdOK),
     {.left = 2040, .top = 2460, .width = 1755, .height = 495, .text = "試合開始"}},
};

constexpr Table<frmSelectCard> kTable{.form = {.name = "frmSelectCard",
                                               .caption = "試合設定",
                                               .width = 3990,
                                               .height = 3315,
                                               .title_bar = TitleBar::MinimizeAndClose},
                                      .rows = kRows};

}  // namespace

const Table<frmSelectCard>& frmSelectCard::Layout() {
  return kTable;
}

frmSelectCard::frmSelectCard(ScreenContext& context) : MainWindow(context) {
  BuildForm(*this, kTable);
  DrawNarrower(*txtNyujouSu);  // five digits
  for (int side = 0; side < 2; ++side) {
    // The side is captured by value, because the click comes after the loop variable is gone.
    connect(Command1[side], &QPushButton::clicked, this, [this, side] { Command1_Click(side); });
  }
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  Form_Load();
}

void frmSelectCard::Form_Load() {
  // Both teams are emptied in the shared Match as well as on the labels, so that no team of an
  // earlier match stays behind blank labels.
  for (int side = 0; side < 2; ++side) {
    ShowTeam(side, {});
    context_.module1.Match.TeamData[side].clear();
  }
  txtParkName->setText(ToQString(kDefaultParkName));
  txtNyujouSu->setText(QString::number(kDefaultAttendance));
  Command1[0]->setFocus();
}

void frmSelectCard::ShowTeam(int side, ShownTeam team) {
  const auto at = static_cast<std::size_t>(side);
  // The labels are set first, since the move in the last line may leave the strings of team empty.
  lblTeamName[at]->setText(ToQString(team.name));
  lblTeamIni[at]->setText(ToQString(team.initial));
  shown_[at] = std::move(team);
}

void frmSelectCard::Command1_Click(int Index) {
  const QString path = context_.dialogs.ShowOpenDialog(this, kTeamFileFilter, QString());
  // An empty path means that no file was chosen, and the side keeps its team.
  if (path.isEmpty()) return;
  TeamFileLoad load = LoadTeamFile(FilePath(path));
  if (load.problem != TeamFileProblem::None) {
    // The side keeps what it had.
    context_.messages.Show(this, TeamFileProblemMessage(load.problem, FromQString(path)));
    return;
  }
  // Reached only after a load without a problem, so the labels, shown_ and TeamData go over to the
  // new team together.
  ShowTeam(Index, {std::move(load.name), std::move(load.initial)});
  context_.module1.Match.TeamData[Index] = std::move(load.line);
}

void frmSelectCard::cmdOK_Click() {
  MatchState& match = context_.module1.Match;
  const MessageSink tell = [this](const Message& message) {
    context_.messages.Show(this, message);
  };
  // The visitors are checked first and the first refusal ends the click, so the home side is
  // looked at only once the visitors have passed. CheckCard gives its reasons through tell.
  for (int side = 0; side < 2; ++side) {
    const ShownTeam& team = shown_[static_cast<std::size_t>(side)];
    if (CheckCard(side, match.TeamData[side], team.name, team.initial, context_.module1.PlayerData,
                  tell) == 1) {
      return;
    }
  }
  const std::optional<std::int32_t> attendance = AttendanceNumber(FromQString(txtNyujouSu->text()));
  // The box takes five characters, so plain digits end at 99999, while 9E9 stands for 9000000000,
  // past the limit of 2147483647.
  if (!attendance) {
    // Only exponent forms reach past 32 bits; the window stays as it was.
    context_.messages.Show(
        this,
        Warning(U"入場客数が大きすぎます\r\n-2147483648 から 2147483647 までの数にしてください",
                U"試合できません"));
    return;
  }
  // Written only when both teams and the attendance have passed; the team lines have been in Match
  // since their files were chosen.
  match.ParkName = FromQString(txtParkName->text());
  match.NyujouSu = *attendance;
  MoveOn(Screen::Game);
}

void frmSelectCard::cmdCancel_Click() {
  MoveOn(Screen::Title);
}

}  // namespace korvanne
