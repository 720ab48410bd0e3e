// The result screen: the match report in a scrolling text box and the way back to the title;
// beside them the match's key, the report saved as a text file, and the same match again.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>
#include <string>

#include "layout.hpp"
#include "main_window.hpp"

namespace korvanne {

class frmResult final : public MainWindow {
 public:
  // report: a report made elsewhere (a played match of the season), shown in place of the
  // report of the match in Module1, whose inputs and key are that match's.
  explicit frmResult(ScreenContext& context, std::optional<std::u32string> report = std::nullopt);
  static const Table<frmResult>& Layout();

  QPlainTextEdit* txtResult;
  QPushButton* cmdTitle;
  QPushButton* cmdSave;
  QPushButton* cmdReplay;
  QLineEdit* txtKey;  // read-only, so that the key can be selected and copied
  std::u32string ResultText;

 private:
  void Form_Load(std::optional<std::u32string> report);
  void cmdTitle_Click();
  void cmdSave_Click();
  void cmdReplay_Click();
};

}  // namespace korvanne
