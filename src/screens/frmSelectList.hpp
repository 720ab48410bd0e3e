// The player picker: a modal list of every fielder or every pitcher of the roster, the details of
// the highlighted one, and the choice handed back through Module1's SelectedPlayer. The team
// editor creates it anew for each slot button and reads the choice after it has closed.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <string>
#include <string_view>

#include "context.hpp"
#include "layout.hpp"

namespace korvanne {

inline constexpr Font kPickerListFont{.family = "ＭＳ ゴシック", .points = 9};
inline constexpr Font kPickerStatusFont{.family = "ＭＳ ゴシック", .points = 12, .bold = true};

inline constexpr Form kSelectListForm{.name = "frmSelectList",
                                      .caption = "選手選択",
                                      .width = 4245,
                                      .height = 3090,
                                      .titleBar = TitleBar::Dialog};
inline constexpr Control kSelectListLayout[] = {
    {.name = "Label1", .left = 120, .top = 60, .width = 2295, .height = 255},
    {.name = "lstPlayer",
     .kind = Kind::ListBox,
     .left = 60,
     .top = 360,
     .width = 2055,
     .height = 2040,
     .font = kPickerListFont},
    {.name = "lblStatus",
     .left = 2160,
     .top = 360,
     .width = 1935,
     .height = 1995,
     .border = true,
     .font = kPickerStatusFont},
    {.name = "cmdOK",
     .kind = Kind::Button,
     .left = 1560,
     .top = 2460,
     .width = 1215,
     .height = 495,
     .text = "決定"},
    {.name = "cmdCancel",
     .kind = Kind::Button,
     .left = 2880,
     .top = 2460,
     .width = 1215,
     .height = 495,
     .text = "キャンセル"},
};

// A list entry: the ID (characters 1-4), ":" and the name (characters 15 to the end).
std::u32string PlayerEntry(std::u32string_view record);

// The details of one player, seven lines joined by CR LF: "[ID]", the name, an empty line, grade
// 1 and grade 2 with the fielder's or the pitcher's words, an empty line, the cost.
std::u32string PlayerDetails(std::u32string_view record, bool pitcher);

class frmSelectList final : public QDialog {
 public:
  // Loads at once: the list filled and its first entry selected before the window shows.
  frmSelectList(ScreenContext& context, QWidget* owner);

  QLabel* Label1;
  QListWidget* lstPlayer;
  QLabel* lblStatus;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 protected:
  void closeEvent(QCloseEvent* event) override { Form_QueryUnload(event); }
  // Escape is no key of the picker's: only its buttons and its close box end it.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Form_Load();
  void FillPlayerList(char32_t kind);
  void lstPlayer_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  void Form_QueryUnload(QCloseEvent* event);
  void CloseByProgram();

  ScreenContext& context_;
  bool closingByProgram_ = false;
};

}  // namespace korvanne
