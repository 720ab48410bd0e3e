/*
 * Shows a modal picker and leaves the chosen player's roster index in Module1's SelectedPlayer, or
 * -1 for no choice. SelectPitcher has to be set before construction, because the constructor
 * already runs Form_Load, which filters PlayerData by kind into the list and selects the first
 * entry. Each selection writes SelectedPlayer and the details and enables the OK button. OK and
 * Cancel settle the index and then close through CloseByProgram; a close from elsewhere is caught
 * in Form_QueryUnload and sets -1.
 */
#include "frmSelectList.hpp"

#include <QCloseEvent>
#include <QKeyEvent>

namespace korvanne {

namespace {

constexpr Row<frmSelectList> kRows[] = {
    {KORVANNE_MEMBER(frmSelectList, Label1),
     {.left = 120, .top = 60, .width = 2295, .height = 255}},
    {KORVANNE_MEMBER(frmSelectList, lstPlayer),
     {.left = 60, .top = 360, .width = 2055, .height = 2040, .font = kGothic9}},
    {KORVANNE_MEMBER(frmSelectList, lblStatus),
     {.left = 2160,
      .top = 360,
      .width = 1935,
      .height = 1995,
      .border = true,
      .font = kGothic12Bold}},
    {KORVANNE_MEMBER(frmSelectList, cmdOK),
     {.left = 1560, .top = 2460, .width = 1215, .height = 495, .text = "決定"}},
    {KORVANNE_MEMBER(frmSelectList, cmdCancel),
     {.left = 2880, .top = 2460, .width = 1215, .height = 495, .text = "キャンセル"}},
};

constexpr Table<frmSelectList> kTable{.form = {.name = "frmSelectList",
                                               .caption = "選手選択",
                                               .width = 4245,
                                               .height = 3090,
                                               .title_bar = TitleBar::Dialog},
                                      .rows = kRows};

}  // namespace

const Table<frmSelectList>& frmSelectList::Layout() {
  return kTable;
}

std::u32string PlayerEntry(std::u32string_view record) {
  std::u32string entry(PlayerId(record));
  entry += U':';
  entry += PlayerName(record);
  return entry;
}

std::u32string PlayerDetails(std::u32string_view record, bool pitcher) {
  std::u32string text = U"[";
  text += PlayerId(record);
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
    : OwnClose<QDialog>(owner), context_(context) {
  BuildForm(*this, kTable);
  // Neither button answers Enter: a dialog's buttons would otherwise take it by default.
  for (QPushButton* button : {cmdOK, cmdCancel}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  // FillPlayerList also moves the current row, to -1, when it clears and resets the list; the
  // guard keeps those changes from running the selection handler.
  connect(lstPlayer, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) lstPlayer_Click();
  });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  // Runs after the connections, since the first selection fills the details and enables OK through
  // currentRowChanged.
  Form_Load();
}

void frmSelectList::Form_Load() {
  const bool pitcher = context_.module1.SelectPitcher;
  FillPlayerList(pitcher ? kPitcherKind : kFielderKind);
  Label1->setText(pitcher ? QStringLiteral("投手を選んでください")
                          : QStringLiteral("野手を選んでください"));
  // Reset before the first row is selected, because that selection overwrites it. With no player
  // of the wanted kind it stays -1.
  context_.module1.SelectedPlayer = -1;
  // Selecting runs the selection handler, so the window opens with the details shown.
  if (lstPlayer->count() > 0) lstPlayer->setCurrentRow(0);
  lstPlayer->setFocus();
}

void frmSelectList::FillPlayerList(char32_t kind) {
  lstPlayer->clear();
  for (const std::u32string& record : context_.module1.PlayerData) {
    if (record.empty()) break;  // the first empty entry ends the roster
    if (RecordChar(record, kKindAt) == std::u32string_view(&kind, 1)) {
      lstPlayer->addItem(ToQString(PlayerEntry(record)));
    }
  }
  // No entry is current after filling, so OK stays disabled until lstPlayer_Click has run.
  lstPlayer->setCurrentRow(-1);
  cmdOK->setEnabled(false);
}

std::int16_t frmSelectList::HighlightedPlayer() const {
  const QListWidgetItem* item = lstPlayer->currentItem();
  if (!item) return -1;
  // The list holds one kind only, so its row is not the roster index. An entry begins with the ID
  // just as a record does, so PlayerId reads it from the entry's text and the roster is searched
  // for it.
  return FindPlayer(context_.module1.PlayerData, PlayerId(FromQString(item->text())));
}

void frmSelectList::lstPlayer_Click() {
  if (!lstPlayer->currentItem()) return;
  Module1& module1 = context_.module1;
  module1.SelectedPlayer = HighlightedPlayer();
  const std::u32string_view record = PlayerRecord(module1.PlayerData, module1.SelectedPlayer);
  lblStatus->setText(MessageText(PlayerDetails(record, module1.SelectPitcher)));
  cmdOK->setEnabled(true);
}

void frmSelectList::cmdOK_Click() {
  context_.module1.SelectedPlayer = HighlightedPlayer();
  // Marks the close as the picker's own, so Form_QueryUnload leaves the index just stored.
  CloseByProgram();
}

void frmSelectList::cmdCancel_Click() {
  context_.module1.SelectedPlayer = -1;
  CloseByProgram();
}

// A close the picker did not make itself counts as Cancel; it never ends the program.
void frmSelectList::Form_QueryUnload(QCloseEvent* event) {
  if (!ClosingByProgram()) context_.module1.SelectedPlayer = -1;
  QDialog::closeEvent(event);
}

void frmSelectList::keyPressEvent(QKeyEvent* event) {
  // QDialog would answer Escape by rejecting the dialog; accepting the event here ends its
  // handling.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace korvanne
