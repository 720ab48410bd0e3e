// What the season's views (the schedule, the leaders, the chart) share: the modal window they
// are, a grid (a read-only table of rows and columns, one row selected at a time) built from a
// row of a window's layout table, with its columns as data in twips beside that table, and a
// binding that fills a window's member with a widget of the views' own.
#pragma once

#include <QDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QStringList>
#include <QTabBar>
#include <QTableWidget>
#include <span>

#include "screens/layout.hpp"

namespace korvanne {

// A season's view: a modal window over the season window that only shows. Its 閉じる button and
// its close box both close it, and never end the program. The keys are those of the game's
// windows: a focused button takes Enter as well as Space; Escape closes nothing.
class SeasonView : public QDialog {
 public:
  using QDialog::QDialog;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // The buttons take no Enter of their own (a dialog's buttons would otherwise take it by
  // default); call once the layout is built.
  void NoDefaultButtons();
};

// A column of a grid: its heading, its width in twips and how its cells align.
struct GridColumn {
  const char* heading = "";
  int width = 0;
  Align align = Align::Left;
};

// A grid for a layout row: one whole row selected at a time, no editing, one line to a row, text
// too long for its cell cut short with "…", the columns' headings above, no headings of rows.
QTableWidget* MakeGrid(const Control& row, QWidget* parent);

// Sets a grid's columns: their headings, widths and alignments.
void SetGridColumns(QTableWidget& grid, std::span<const GridColumn> columns);

// Fills row of a grid with one text per column, aligned as its column says, growing the grid
// when the row is past its end. A text cut short in its cell (a long team name) shows whole on
// hover; what Ctrl+C copies is the whole text anyway.
void SetGridRow(QTableWidget& grid, int row, const QStringList& texts,
                std::span<const GridColumn> columns);

// Adds a line to a list; one cut short by the list's width shows whole on hover.
void AddListLine(QListWidget& list, const QString& text);

// The text of a cell; empty when there is none.
QString GridText(const QTableWidget& grid, int row, int column);

// A binding for a member that holds a widget of the views' own, made by make. kind is the kind
// of control that the row stands for where the builder places it (a frame holds other rows).
template <auto member, auto make>
constexpr auto IntoOwn(Kind kind) {
  using Window = typename layout_detail::MemberOf<decltype(member)>::Window;
  constexpr auto build = [](Window& window, const Control& row, QWidget* parent) -> QWidget* {
    auto* widget = make(row, parent);
    window.*member = widget;
    return widget;
  };
  return Binding<Window>{build, kind, false};
}
// A row of tabs over pages that lie on one another, the tabs as wide as their texts.
QTabBar* MakeTabs(const Control& row, QWidget* parent);

// clang-format off
// A tab bar member's row: KORVANNE_TABS(frmPennantLeaders, tabPage).
#define KORVANNE_TABS(Window, member) \
  #member, ::korvanne::IntoOwn<&Window::member, &::korvanne::MakeTabs>(::korvanne::Kind::Button)
// A grid member's row: KORVANNE_GRID(frmPennantSchedule, grdSchedule).
#define KORVANNE_GRID(Window, member) \
  #member, ::korvanne::IntoOwn<&Window::member, &::korvanne::MakeGrid>(::korvanne::Kind::ListBox)
// clang-format on

}  // namespace korvanne
