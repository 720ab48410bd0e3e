#include "frmTeamEdit.hpp"

#include <QFile>
#include <filesystem>

#include "data/team_file.hpp"
#include "frmSelectList.hpp"
#include "platform/file_filter.hpp"

namespace korvanne {

namespace {

constexpr int kSlots = 10;
constexpr int kBattingSlots = 9;
constexpr int kPitcherSlot = 9;

void Warn(const MessageSink& tell, std::u32string text) {
  tell(Message{std::move(text), U"エラー", MessageIcon::Warning});
}

// The ID label is as wide as four digits of the Windows gothic; the gothic that stands in for it
// has wider digits, and would show only the last three. The same family and size, drawn a little
// narrower and without the indent beside the border, show all four.
void FitFourDigits(QLabel& label) {
  DrawNarrower(label);
  label.setIndent(0);
}

}  // namespace

frmTeamEdit::frmTeamEdit(ScreenContext& context) : MainWindow(context) {
  const Built built = BuildForm(*this, kTeamEditForm, kTeamEditLayout);
  for (int i = 0; i < kSlots; ++i) {
    cmdFielder[i] = built.Get<QPushButton>("cmdFielder", i);
    lblID[i] = built.Get<QLabel>("lblID", i);
    FitFourDigits(*lblID[i]);
    lblFName[i] = built.Get<QLabel>("lblFName", i);
    lblStat1[i] = built.Get<QLabel>("lblStat1", i);
    lblStat2[i] = built.Get<QLabel>("lblStat2", i);
    lblStat3[i] = built.Get<QLabel>("lblStat3", i);
    connect(cmdFielder[i], &QPushButton::clicked, this, [this, i] { cmdFielder_Click(i); });
  }
  for (int i = 0; i < kBattingSlots; ++i) chkEdit[i] = built.Get<QCheckBox>("chkEdit", i);
  txtTeamName = built.Get<QLineEdit>("txtTeamName");
  DrawNarrower(*txtTeamName);  // 20 half-width characters
  txtTeamInitial = built.Get<QLineEdit>("txtTeamInitial");
  lblTotal = built.Get<QLabel>("lblTotal");
  cmdChange = built.Get<QPushButton>("cmdChange");
  cmdSaveData = built.Get<QPushButton>("cmdSaveData");
  cmdLoadData = built.Get<QPushButton>("cmdLoadData");
  cmdCancel = built.Get<QPushButton>("cmdCancel");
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
  for (int i = 0; i < kSlots; ++i) SetSlot(i, -1);
  for (QCheckBox* mark : chkEdit) mark->setChecked(false);
  txtTeamName->setText(QStringLiteral("マイチーム"));
  txtTeamInitial->setText(QStringLiteral("Mt"));
  CalcTotalCost();
}

void frmTeamEdit::SetSlot(int slot, std::int16_t index) {
  const std::u32string_view record =
      index >= 0 ? PlayerRecord(context_.module1.PlayerData, index) : std::u32string_view();
  const auto at = static_cast<std::size_t>(slot);
  lblID[at]->setText(ToQString(record.substr(0, kIdLength)));
  lblFName[at]->setText(ToQString(PlayerName(record)));
  lblStat1[at]->setText(ToQString(RecordChar(record, kGrade1At)));
  lblStat2[at]->setText(ToQString(RecordChar(record, kGrade2At)));
  lblStat3[at]->setText(ToQString(RecordChar(record, kCostAt)));
}

TeamEditorContent frmTeamEdit::Content() const {
  TeamEditorContent content;
  for (int i = 0; i < kSlots; ++i) {
    content.ids[i] = FromQString(lblID[i]->text());
    content.costs[i] = FromQString(lblStat3[i]->text());
  }
  content.name = FromQString(txtTeamName->text());
  content.initial = FromQString(txtTeamInitial->text());
  return content;
}

void frmTeamEdit::ShowTotal(const CostTotalDisplay& total) {
  lblTotal->setText(ToQString(total.text));
  SetTextColour(*lblTotal, total.color.r, total.color.g, total.color.b);
}

void frmTeamEdit::Tell(const Message& message) {
  context_.messages.Show(this, message);
}

std::int16_t frmTeamEdit::CalcTotalCost() {
  return korvanne::CalcTotalCost(Content(),
                                 [this](const CostTotalDisplay& total) { ShowTotal(total); });
}

std::int16_t frmTeamEdit::CheckTeam() {
  return korvanne::CheckTeam(
      Content(), [this](const Message& message) { Tell(message); },
      [this](const CostTotalDisplay& total) { ShowTotal(total); });
}

void frmTeamEdit::cmdFielder_Click(int Index) {
  Module1& module1 = context_.module1;
  module1.SelectPitcher = Index == kPitcherSlot;
  {
    frmSelectList picker(context_, this);  // a fresh picker for every choice
    picker.exec();
  }
  if (context_.end.Ending()) return;  // the game ended while the picker was open
  if (module1.SelectedPlayer < 0) return;
  SetSlot(Index, module1.SelectedPlayer);
  CalcTotalCost();
}

void frmTeamEdit::cmdChange_Click() {
  int ticked[2] = {};
  int count = 0;
  for (int i = 0; i < kBattingSlots; ++i) {
    if (!chkEdit[i]->isChecked()) continue;
    if (count < 2) ticked[count] = i;
    ++count;
  }
  if (count != 2) {
    Tell(Message{U"選手を入れ替えるにはチェックが２ヶ所必要です", U"入替できません",
                 MessageIcon::Warning});
    return;
  }
  // A blank slot swaps like a filled one; the total cannot change and the marks stay.
  const auto a = static_cast<std::size_t>(ticked[0]);
  const auto b = static_cast<std::size_t>(ticked[1]);
  for (auto* column : {&lblID, &lblFName, &lblStat1, &lblStat2, &lblStat3}) {
    const QString text = (*column)[a]->text();
    (*column)[a]->setText((*column)[b]->text());
    (*column)[b]->setText(text);
  }
}

void frmTeamEdit::cmdSaveData_Click() {
  if (CheckTeam() == 1) return;
  const TeamEditorContent content = Content();
  const MessageSink tell = [this](const Message& message) { Tell(message); };
  // Refused before anything is asked: a file that would not read back as this team.
  if (CheckTeamText(content.name, content.initial, tell) == 1) return;

  std::array<std::u32string, 10> fields;
  for (int i = 0; i < kSlots; ++i) {
    fields[i] = content.ids[i].empty() ? std::u32string(kEmptySlot) : content.ids[i];
  }
  const std::u32string line = MakeTeamData(fields, content.name, content.initial);

  const QString chosen = context_.dialogs.ShowSaveDialog(this, kTeamFileFilter, QString());
  if (chosen.isEmpty()) return;
  const std::filesystem::path asChosen = FilePath(chosen);
  const std::filesystem::path target = WithTeamFileExtension(asChosen);
  // The dialog asked only about the name as chosen; the name with ".tdt" appended is asked here.
  std::error_code ec;
  if (target != asChosen && std::filesystem::exists(std::filesystem::symlink_status(target, ec))) {
    const QString question = QStringLiteral("「") + ShownPath(target.filename()) +
                             QStringLiteral("」は既にあります。\r\n置き換えますか？");
    if (!context_.messages.Ask(
            this, Message{FromQString(question), U"ファイルを保存", MessageIcon::Warning})) {
      return;
    }
  }
  if (!WriteTeamFile(target, line)) {
    Warn(tell,
         FromQString(QStringLiteral("チームデータを保存できませんでした\r\n") + ShownPath(target)));
    return;
  }
  Tell(Message{U"チームデータを保存しました", U"保存完了", MessageIcon::Information});
}

void frmTeamEdit::cmdLoadData_Click() {
  const QString path = context_.dialogs.ShowOpenDialog(this, kTeamFileFilter, QString());
  if (path.isEmpty()) return;
  const TeamFileLoad load = LoadTeamFile(FilePath(path));
  if (load.problem != TeamFileProblem::None) {
    Tell(TeamFileProblemMessage(load.problem, FromQString(path)));  // the editor stays as it was
    return;
  }
  ClearTeam();
  for (int i = 0; i < kSlots; ++i) {
    const std::u32string id = GetSlotID(load.line, i);
    if (id == kEmptySlot) continue;
    // An ID that no roster player has leaves the slot blank, without a word.
    const std::int16_t index = FindPlayer(context_.module1.PlayerData, id);
    if (index >= 0) SetSlot(i, index);
  }
  CalcTotalCost();
  txtTeamName->setText(ToQString(load.name));
  txtTeamInitial->setText(ToQString(load.initial));
}

void frmTeamEdit::cmdCancel_Click() {
  CloseByProgram();
  context_.flow.OpenTitle();
}

}  // namespace korvanne
