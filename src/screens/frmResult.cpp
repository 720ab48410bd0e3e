#include "frmResult.hpp"

#include "match/report.hpp"

namespace korvanne {

frmResult::frmResult(ScreenContext& context) : MainWindow(context) {
  const Built built = BuildForm(*this, kResultForm, kResultLayout);
  txtResult = built.Get<QPlainTextEdit>("txtResult");
  cmdTitle = built.Get<QPushButton>("cmdTitle");
  connect(cmdTitle, &QPushButton::clicked, this, [this] { cmdTitle_Click(); });
  Form_Load();
}

void frmResult::Form_Load() {
  ResultText = BuildMatchReport(context_.module1.Match, context_.module1.PlayerData);
  txtResult->setPlainText(ToQString(ResultText));
  txtResult->setFocus();
}

void frmResult::cmdTitle_Click() {
  CloseByProgram();
  context_.flow.OpenTitle();
}

}  // namespace korvanne
