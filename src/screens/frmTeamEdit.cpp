/*
 * Edits a team as a draft: draft_ holds the chosen players, the name and the initial, and the
 * widgets show it. A change of players goes into draft_ first and is then drawn by ShowSlot or
 * ShowDraft, while typing in the two text boxes flows into the draft through textChanged. Drawing
 * does not touch the total, so code that brings in other players calls CalcTotalCost afterwards.
 * Saving checks the draft before it asks for a file, and loading replaces the draft only when the
 * file was read without a problem.
 */
#include "frmTeamEdit.hpp"

#include <QFontMetrics>
#include <filesystem>

#include "data/team_checks.hpp"
#include "data/team_file.hpp"
#include "data/team_save.hpp"
#include "frmSelectList.hpp"
#include "platform/file_filter.hpp"
#include "save_through_dialog.hpp"

namespace korvanne {

namespace {

using EditRow = Row<frmTeamEdit>;

// Indexed by slot, so the order has to follow the slot numbers: the nine batting slots, then the
// pitcher.
constexpr const char* kSlotCaptions[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "P"};

// Batting slots 0 to 8 stand 360 twips apart from 300; the pitcher's row stands apart at 3840.
constexpr int SlotTop(int slot) {
  // Slot 8 lands at 300 + 2880 = 3180 and, 315 high, ends at 3495, which leaves room for the
  // pitcher's headings at 3600.
  return slot < kBattingSlots ? 300 + 360 * slot : 3840;
}

constexpr Control Heading(const char* name, const char* text, int left, int top, int width,
                          Align align) {
  // A heading is given by name alone, without a member of the window, as no code here changes its
  // text later.
  return Control{.name = name,
                 .left = left,
                 .top = top,
                 .width = width,
                 .height = 255,
                 .text = text,
                 .align = align};
}

constexpr Control RightColumn(int top, const char* text) {
  return Control{.left = 4800, .top = top, .width = 1635, .height = 315, .text = text};
}

// One of a slot row's three grade and cost labels, 420 twips apart from 3360.
constexpr Control StatLabel(int slot, int column) {
  // Column 2 lands at 3360 + 840 = 4200, under the headings Label8 and Label9. The headings repeat
  // these left edges as plain numbers, so moving a column means moving its headings too.
  return Control{.index = slot,
                 .left = 3360 + 420 * column,
                 .top = SlotTop(slot),
                 .width = 375,
                 .height = 315,
                 .align = Align::Center,
                 .border = true,
                 .font = kPGothic12Bold};
}

constexpr auto Build() {
  // The size is counted by hand: 6 controls for each of 10 slots, 9 check boxes, 12 headings and
  // 10 controls in the right-hand column make 60 + 9 + 12 + 10 = 91. Adding or removing a row
  // means changing this number as well.
  std::array<EditRow, 91> rows{};
  std::size_t n = 0;
  for (int i = 0; i < kSlotCount; ++i) {
    const int top = SlotTop(i);
    rows[n++] = {KORVANNE_MEMBER(frmTeamEdit, cmdFielder),
                 {.index = i,
                  .left = 420,
                  .top = top,
                  .width = 375,
                  .height = 315,
                  .text = kSlotCaptions[i]}};
    rows[n++] = {KORVANNE_MEMBER(frmTeamEdit, lblID),
                 {.index = i,
                  .left = 840,
                  .top = top,
                  .width = 435,
                  .height = 315,
                  .align = Align::Right,
                  .border = true}};
    rows[n++] = {KORVANNE_MEMBER(frmTeamEdit, lblFName),
                 {.index = i,
                  .left = 1320,
                  .top = top,
                  .width = 1995,
                  .height = 315,
                  .border = true,
                  .font = kPGothic12Bold}};
    rows[n++] = {KORVANNE_MEMBER(frmTeamEdit, lblStat1), StatLabel(i, 0)};
    rows[n++] = {KORVANNE_MEMBER(frmTeamEdit, lblStat2), StatLabel(i, 1)};
    rows[n++] = {KORVANNE_MEMBER(frmTeamEdit, lblStat3), StatLabel(i, 2)};
  }
  for (int i = 0; i < kBattingSlots; ++i) {
    // The box starts 60 twips below the top of its slot row, so that its 180 twips sit about
    // midway in the row's 315.
    rows[n++] = {KORVANNE_MEMBER(frmTeamEdit, chkEdit),
                 {.index = i, .left = 120, .top = 360 + 360 * i, .width = 195, .height = 180}};
  }
  rows[n++] = Heading("Label1", "野手", 420, 60, 435, Align::Left);
  rows[n++] = Heading("Label11", "ID", 900, 60, 375, Align::Center);
  rows[n++] = Heading("Label12", "名前", 1320, 60, 1995, Align::Center);
  rows[n++] = Heading("Label3", "ﾐｰﾄ", 3360, 60, 375, Align::Left);
  rows[n++] = Heading("Label4", "ﾊﾟﾜｰ", 3780, 60, 555, Align::Left);
  rows[n++] = Heading("Label8", "ｺｽﾄ", 4200, 60, 435, Align::Left);
  rows[n++] = Heading("Label2", "投手", 420, 3600, 435, Align::Left);
  rows[n++] = Heading("Label13", "ID", 900, 3600, 375, Align::Center);
  rows[n++] = Heading("Label14", "名前", 1320, 3600, 2055, Align::Center);
  rows[n++] = Heading("Label5", "制球", 3360, 3600, 375, Align::Left);
  rows[n++] = Heading("Label6", "球威", 3780, 3600, 375, Align::Left);
  rows[n++] = Heading("Label9", "ｺｽﾄ", 4200, 3600, 375, Align::Left);
  // The right-hand column.
  rows[n++] = Heading("Label15", "ﾁｰﾑ名", 4800, 60, 975, Align::Left);
  rows[n++] = {KORVANNE_MEMBER(frmTeamEdit, txtTeamName),
               {.left = 4800,
                .top = 300,
                .width = 1755,
                .height = 315,
                .max_length = static_cast<int>(kMaxTeamNameLength)}};
  rows[n++] = Heading("Label16", "ﾁｰﾑｲﾆｼｬﾙ", 4800, 720, 975, Align::Left);
  rows[n++] = {KORVANNE_MEMBER(frmTeamEdit, txtTeamInitial),
               {.left = 4800,
                .top = 900,
                .width = 435,
                .height = 315,
                .max_length = static_cast<int>(kMaxTeamInitialLength)}};
  rows[n++] = Heading("Label10", "ｺｽﾄ合計", 4800, 1380, 675, Align::Left);
  rows[n++] = {KORVANNE_MEMBER(frmTeamEdit, lblTotal),
               {.left = 4800,
                .top = 1620,
                .width = 975,
                .height = 315,
                .align = Align::Center,
                .border = true,
                .font = kPGothic12Bold}};
  rows[n++] = {KORVANNE_MEMBER(frmTeamEdit, cmdChange), RightColumn(2100, "選手入替")};
  rows[n++] = {KORVANNE_MEMBER(frmTeamEdit, cmdSaveData), RightColumn(2820, "ﾁｰﾑﾃﾞｰﾀ保存")};
  rows[n++] = {KORVANNE_MEMBER(frmTeamEdit, cmdLoadData), RightColumn(3180, "ﾁｰﾑﾃﾞｰﾀ読込")};
  rows[n++] = {KORVANNE_MEMBER(frmTeamEdit, cmdCancel), RightColumn(3840, "タイトルに戻る")};
  // kRows is built at compile time, where reaching a throw is an error, so a size that is too
  // large stops the build. A size that is too small stops it as well, since a write past the end
  // of the array is no constant expression.
  if (n != rows.size()) throw "every row of the team editor is filled";
  return rows;
}

constexpr auto kRows = Build();

constexpr Table<frmTeamEdit> kTable{.form = {.name = "frmTeamEdit",
                                             .caption = "チーム編成",
                                             .width = 6765,
                                             .height = 4350,
                                             .title_bar = TitleBar::MinimizeAndClose},
                                    .rows = kRows};

// The ID label is as wide as four digits of the Windows gothic; the gothic that stands in for it
// has wider digits, and would show only the last three. The same family and size, drawn narrower
// and without the indent beside the border, show all four, and keep a clear column of pixels
// beside the left border, so that "0098" does not read "]098".
void FitFourDigits(QLabel& label) {
  label.setIndent(0);
  // Measured with the label's own font, so BuildForm must have set the font and the size of the
  // label before this runs.
  const QFontMetrics metrics(label.font());
  QString widest;
  // Digits can differ in width, so a run of four is measured for each of them; what fits the
  // widest run fits every ID of four digits.
  for (const QChar digit : QStringLiteral("0123456789")) {
    const QString four(4, digit);
    if (metrics.horizontalAdvance(four) > metrics.horizontalAdvance(widest)) widest = four;
  }
  constexpr int kClearColumn = 1;
  // contentsRect is the space inside the border, so the border's own width is already taken off
  // here.
  DrawNarrowerToFit(label, widest, label.contentsRect().width() - kClearColumn);
}

}  // namespace

const Table<frmTeamEdit>& frmTeamEdit::Layout() {
  return kTable;
}

frmTeamEdit::frmTeamEdit(ScreenContext& context) : MainWindow(context) {
  BuildForm(*this, kTable);
  for (int i = 0; i < kSlotCount; ++i) {
    FitFourDigits(*lblID[i]);
    connect(cmdFielder[i], &QPushButton::clicked, this, [this, i] { cmdFielder_Click(i); });
  }
  DrawNarrower(*txtTeamName);  // 20 half-width characters
  // What the player types goes straight into the draft.
  connect(txtTeamName, &QLineEdit::textChanged, this,
          [this](const QString& text) { draft_.name = FromQString(text); });
  connect(txtTeamInitial, &QLineEdit::textChanged, this,
          [this](const QString& text) { draft_.initial = FromQString(text); });
  connect(cmdChange, &QPushButton::clicked, this, [this] { cmdChange_Click(); });
  connect(cmdSaveData, &QPushButton::clicked, this, [this] { cmdSaveData_Click(); });
  connect(cmdLoadData, &QPushButton::clicked, this, [this] { cmdLoadData_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  Form_Load();
}

void frmTeamEdit::Form_Load() {
  ClearTeam();  // every visit starts blank
  cmdFielder[0]->setFocus();
}

void frmTeamEdit::ClearTeam() {
  // The draft is replaced first, because ShowDraft and CalcTotalCost both read it. The check marks
  // are no part of the draft and have to be cleared on their own.
  draft_ = NewTeamDraft();
  for (QCheckBox* mark : chkEdit) mark->setChecked(false);
  ShowDraft();
  CalcTotalCost();
}

void frmTeamEdit::SetSlot(int slot, std::int16_t index) {
  // Leaves the total alone; the caller follows with CalcTotalCost.
  SetDraftSlot(draft_, slot, index);
  ShowSlot(slot);
}

void frmTeamEdit::ShowDraft() {
  for (int i = 0; i < kSlotCount; ++i) ShowSlot(i);
  // setText sends textChanged when the text differs, so the box writes back into draft_ while the
  // draft is being shown. QLineEdit cuts a name longer than its maximum length, and what is
  // written back is then the cut name.
  txtTeamName->setText(ToQString(draft_.name));
  txtTeamInitial->setText(ToQString(draft_.initial));
}

void frmTeamEdit::ShowSlot(int slot) {
  const auto at = static_cast<std::size_t>(slot);
  // The draft holds a player's index and not the record itself, so the ID, name, grades and cost
  // are taken from the roster each time the row is drawn.
  const std::u32string_view record = PlayerRecord(context_.module1.PlayerData, draft_.players[at]);
  lblID[at]->setText(ToQString(PlayerId(record)));
  lblFName[at]->setText(ToQString(PlayerName(record)));
  lblStat1[at]->setText(ToQString(RecordChar(record, kGrade1At)));
  lblStat2[at]->setText(ToQString(RecordChar(record, kGrade2At)));
  lblStat3[at]->setText(ToQString(RecordChar(record, kCostAt)));
}

void frmTeamEdit::ShowTotal(const CostTotalDisplay& total) {
  // The text and its colour both come from the cost calculation; nothing is judged here.
  lblTotal->setText(ToQString(total.text));
  SetTextColor(*lblTotal, total.color.r, total.color.g, total.color.b);
}

void frmTeamEdit::Tell(const Message& message) {
  context_.messages.Show(this, message);
}

std::int16_t frmTeamEdit::CalcTotalCost() {
  // The namespace has to be written out: a plain CalcTotalCost would find this member, which hides
  // the free function of the same name. The total reaches the label through the callback, and the
  // return value is passed on.
  return korvanne::CalcTotalCost(draft_, context_.module1.PlayerData,
                                 [this](const CostTotalDisplay& total) { ShowTotal(total); });
}

std::int16_t frmTeamEdit::CheckTeam() {
  // Two callbacks go along: one puts messages before the player, the other keeps lblTotal in step
  // with the total that the check works out.
  return korvanne::CheckTeam(
      draft_, context_.module1.PlayerData, [this](const Message& message) { Tell(message); },
      [this](const CostTotalDisplay& total) { ShowTotal(total); });
}

void frmTeamEdit::cmdFielder_Click(int Index) {
  Module1& module1 = context_.module1;
  // Set before the picker is built, because its constructor fills the list at once and needs to
  // know whether to list pitchers or fielders.
  module1.SelectPitcher = Index == kPitcherSlot;
  {
    frmSelectList picker(context_, this);  // a fresh picker for every choice
    picker.exec();
  }
  if (context_.end.Ending()) return;  // the game ended while the picker was open
  // A negative index means that no player was chosen, and the slot and the total stay as they
  // were.
  if (module1.SelectedPlayer < 0) return;
  SetSlot(Index, module1.SelectedPlayer);
  CalcTotalCost();
}

void frmTeamEdit::cmdChange_Click() {
  std::array<bool, kBattingSlots> ticked{};
  // The pitcher has no check box, so only the nine batting slots can take part in a swap.
  for (std::size_t i = 0; i < ticked.size(); ++i) ticked[i] = chkEdit[i]->isChecked();
  // The total cannot change and the marks stay.
  if (SwapTicked(draft_, ticked, [this](const Message& message) { Tell(message); }) == 0) {
    // On 0 all nine batting rows are drawn again, not just the ticked ones, so this code need not
    // know which slots changed. On another result the rows are left alone.
    for (int i = 0; i < kBattingSlots; ++i) ShowSlot(i);
  }
}

void frmTeamEdit::cmdSaveData_Click() {
  // A result of 1 is a refusal. CheckTeam has given its reason through Tell by then, so the click
  // just ends.
  if (CheckTeam() == 1) return;
  const MessageSink tell = [this](const Message& message) { Tell(message); };
  // Refused before anything is asked: a file that would not read back as this team.
  if (CheckTeamText(draft_.name, draft_.initial, tell) == 1) return;
  // The line is made before the dialog opens, and the lambda below holds it by reference, so the
  // file has to be written before this function returns.
  const std::u32string line = DraftTeamLine(draft_, context_.module1.PlayerData);

  SaveThroughDialog(this, context_.dialogs, context_.messages, kTeamFileFilter, QString(),
                    U"チームデータ",
                    [&line](const std::filesystem::path& chosen, const auto& replace) {
                      return SaveTeamFile(chosen, line, replace);
                    });
}

void frmTeamEdit::cmdLoadData_Click() {
  const QString path = context_.dialogs.ShowOpenDialog(this, kTeamFileFilter, QString());
  // An empty path means that no file was chosen, and the draft stays.
  if (!path.isEmpty()) LoadTeam(FilePath(path));
}

void frmTeamEdit::LoadTeam(const std::filesystem::path& path) {
  // The file is read into a separate result first, so that a failed load has changed nothing in
  // the draft or on the screen.
  const TeamFileLoad load = LoadTeamFile(path);
  if (load.problem != TeamFileProblem::None) {
    // The editor stays as it was.
    Tell(TeamFileProblemMessage(load.problem, FromQString(ShownPath(path))));
    return;
  }
  // This clears the check marks, which ShowDraft does not touch. It has to stand before the
  // assignment: it puts a new draft into draft_ and would wipe out the loaded team.
  ClearTeam();
  draft_ = DraftFromFile(load, context_.module1.PlayerData);
  ShowDraft();
  CalcTotalCost();
}

void frmTeamEdit::cmdCancel_Click() {
  // Leaves without saving or asking.
  MoveOn(Screen::Title);
}

}  // namespace korvanne
