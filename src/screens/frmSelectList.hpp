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
#include "main_window.hpp"

namespace korvanne {

// A list entry: the ID (characters 1-4), ":" and the name (characters 15 to the end).
std::u32string PlayerEntry(std::u32string_view record);

// The details of one player, seven lines joined by CR LF: "[ID]", the name, an empty line, grade
// 1 and grade 2 with the fielder's or the pitcher's words, an empty line, the cost.
std::u32string PlayerDetails(std::u32string_view record, bool pitcher);

class frmSelectList final : public OwnClose<QDialog> {
 public:
  // Loads at once: the list filled and its first entry selected before the window shows.
  frmSelectList(ScreenContext& context, QWidget* owner);
  static const Table<frmSelectList>& Layout();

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
  // The index of the highlighted entry's player, or -1 when none is highlighted.
  std::int16_t HighlightedPlayer() const;

  ScreenContext& context_;
};

}  // namespace korvanne
