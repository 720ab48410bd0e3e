// The result screen: the match report in a scrolling text box, and the way back to the title.
#pragma once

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
  std::u32string ResultText;

 private:
  void Form_Load();
  void cmdTitle_Click();
};

}  // namespace korvanne
