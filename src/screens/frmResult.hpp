// The result screen: the match report in a scrolling text box and the way back to the title;
// beside them the match's key, the report saved as a text file, and the same match again.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>

#include "layout.hpp"
#include "main_window.hpp"

namespace korvanne {

class frmResult final : public MainWindow {
 public:
  explicit frmResult(ScreenContext& context);
  static const Table<frmResult>& Layout();

  QPlainTextEdit* txtResult;
  QPushButton* cmdTitle;
  QPushButton* cmdSave;
  QPushButton* cmdReplay;
  QLineEdit* txtKey;  // read-only, so that the key can be selected and copied
  std::u32string ResultText;

 private:
  void Form_Load();
  void cmdTitle_Click();
  void cmdSave_Click();
  void cmdReplay_Click();
};

}  // namespace korvanne
