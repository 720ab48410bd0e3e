// The result screen: the match report in a scrolling text box, and the way back to the title.
#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <string>

#include "flow.hpp"
#include "layout.hpp"

namespace korvanne {

inline constexpr Form kResultForm{.name = "frmResult",
                                  .caption = "試合結果",
                                  .width = 6285,
                                  .height = 3480,
                                  .titleBar = TitleBar::CloseOnly};
inline constexpr Control kResultLayout[] = {
    {.name = "txtResult",
     .kind = Kind::TextArea,
     .left = 120,
     .top = 120,
     .width = 6015,
     .height = 2535,
     .font = {.family = "ＭＳ ゴシック", .points = 9}},
    {.name = "cmdTitle",
     .kind = Kind::Button,
     .left = 2040,
     .top = 2820,
     .width = 2235,
     .height = 495,
     .text = "タイトル画面へ"},
};

class frmResult final : public MainWindow {
 public:
  explicit frmResult(ScreenContext& context);

  QPlainTextEdit* txtResult;
  QPushButton* cmdTitle;
  std::u32string ResultText;

 private:
  void Form_Load();
  void cmdTitle_Click();
};

}  // namespace korvanne
