#include "frmSelectList.hpp"

#include <QCloseEvent>
#include <QKeyEvent>

namespace korvanne {

std::u32string PlayerEntry(std::u32string_view record) {
  std::u32string entry(record.substr(0, kIdLength));
  entry += U':';
  entry += PlayerName(record);
  return entry;
}

std::u32string PlayerDetails(std::u32string_view record, bool pitcher) {
  std::u32string text = U"[";
  text += record.substr(0, kIdLength);
  text += U"]\r\n";
  text += PlayerName(record);
  text += U"\r\n\r\n";
  text += pitcher ? U"制　球：" : U"ミート：";
  text += RecordChar(record, kGrade1At);
  text += U"\r\n";
  text += pitcher ? U"球　威：" : U"パワー：";
  text += RecordChar(record, kGrade2At);
  text += U"\r\n\r\nコスト：";
  text += RecordChar(record, kCostAt);
  return text;
}

frmSelectList::frmSelectList(ScreenContext& context, QWidget* owner)
    : QDialog(owner), context_(context) {
  const Built built = BuildForm(*this, kSelectListForm, kSelectListLayout);
  Label1 = built.Get<QLabel>("Label1");
  lstPlayer = built.Get<QListWidget>("lstPlayer");
  lblStatus = built.Get<QLabel>("lblStatus");
  cmdOK = built.Get<QPushButton>("cmdOK");
  cmdCancel = built.Get<QPushButton>("cmdCancel");
  // Neither button answers Enter: a dialog's buttons would otherwise take it by default.
  for (QPushButton* button : {cmdOK, cmdCancel}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  connect(lstPlayer, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) lstPlayer_Click();
  });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  Form_Load();
}

void frmSelectList::Form_Load() {
  const bool pitcher = context_.module1.SelectPitcher;
  FillPlayerList(pitcher ? U'P' : U'F');
  Label1->setText(pitcher ? QStringLiteral("投手を選んでください")
                          : QStringLiteral("野手を選んでください"));
  context_.module1.SelectedPlayer = -1;
  // Selecting runs the selection handler, so the window opens with the details shown.
  if (lstPlayer->count() > 0) lstPlayer->setCurrentRow(0);
  lstPlayer->setFocus();
}

void frmSelectList::FillPlayerList(char32_t kind) {
  lstPlayer->clear();
  for (const std::u32string& record : context_.module1.PlayerData) {
    if (record.empty()) break;  // the first empty entry ends the roster
    if (record.size() > kKindAt && record[kKindAt] == kind) {
      lstPlayer->addItem(ToQString(PlayerEntry(record)));
    }
  }
  lstPlayer->setCurrentRow(-1);
  cmdOK->setEnabled(false);
}

void frmSelectList::lstPlayer_Click() {
  const QListWidgetItem* item = lstPlayer->currentItem();
  if (!item) return;
  const std::u32string id = FromQString(item->text()).substr(0, kIdLength);
  Module1& module1 = context_.module1;
  module1.SelectedPlayer = FindPlayer(module1.PlayerData, id);
  const std::u32string_view record = PlayerRecord(module1.PlayerData, module1.SelectedPlayer);
  lblStatus->setText(MessageText(PlayerDetails(record, module1.SelectPitcher)));
  cmdOK->setEnabled(true);
}

void frmSelectList::cmdOK_Click() {
  const QListWidgetItem* item = lstPlayer->currentItem();
  Module1& module1 = context_.module1;
  module1.SelectedPlayer =
      item ? FindPlayer(module1.PlayerData, FromQString(item->text()).substr(0, kIdLength)) : -1;
  CloseByProgram();
}

void frmSelectList::cmdCancel_Click() {
  context_.module1.SelectedPlayer = -1;
  CloseByProgram();
}

void frmSelectList::CloseByProgram() {
  closingByProgram_ = true;
  close();
}

// A close the picker did not make itself counts as Cancel; it never ends the program.
void frmSelectList::Form_QueryUnload(QCloseEvent* event) {
  if (!closingByProgram_) context_.module1.SelectedPlayer = -1;
  QDialog::closeEvent(event);
}

void frmSelectList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace korvanne
