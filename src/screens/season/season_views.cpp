/*
 * Gives the season's windows their common handling of keys, and the helpers that build and fill
 * their grids, lists and tabs. A grid is made by MakeGrid, takes its columns from SetGridColumns
 * and then its lines from SetGridRow; the order matters, because a line's tool tips are judged by
 * the column widths already set. Widgets and items are handed to Qt owners, which delete them.
 */
#include "season_views.hpp"

#include <QFont>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>

namespace korvanne {

void SeasonView::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // QDialog would reject itself on Escape; taking the key here keeps the window open.
  if (key == Qt::Key_Escape) {
    event->accept();
    return;
  }
  // Enter goes no further even when no button has the focus, so QDialog gets no chance to press a
  // default button.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
      if (button->isEnabled()) button->click();
    }
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void SeasonView::NoDefaultButtons() {
  // findChildren reaches nested widgets too. Auto-default has to go as well as default, or a
  // button would become the default again on taking the focus.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
}

namespace {

Qt::Alignment CellAlignment(Align align) {
  switch (align) {
    case Align::Center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

QTableWidget* MakeGrid(const Control&, QWidget* parent) {
  auto* grid = new QTableWidget(parent);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  grid->setWordWrap(false);
  grid->setTextElideMode(Qt::ElideRight);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setHighlightSections(false);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Tab goes on to the next control rather than from cell to cell.
  grid->setTabKeyNavigation(false);
  return grid;
}

void SetGridColumns(QTableWidget& grid, std::span<const GridColumn> columns) {
  grid.setColumnCount(static_cast<int>(columns.size()));
  QStringList headings;
  for (const GridColumn& column : columns) headings << QString::fromUtf8(column.heading);
  // The labels create the header items that horizontalHeaderItem returns below; without them it
  // would give null.
  grid.setHorizontalHeaderLabels(headings);
  // Rows one line of the grid's font high, headings too.
  const int line = grid.fontMetrics().height() + 4;
  grid.verticalHeader()->setMinimumSectionSize(line);
  grid.verticalHeader()->setDefaultSectionSize(line);
  grid.horizontalHeader()->setFont(grid.font());
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    grid.setColumnWidth(i, Px(columns[static_cast<std::size_t>(i)].width));
    grid.horizontalHeaderItem(i)->setTextAlignment(Qt::AlignCenter);
  }
}

namespace {

// The style's padding on both sides of a cell's or a list line's text.
constexpr int kTextMargins = 8;

// With the margins of 8 pixels, a text 92 wide just fits a column of 100, while one of 93 gets a
// tool tip.
bool Fits(const QWidget& widget, const QString& text, int width) {
  return widget.fontMetrics().horizontalAdvance(text) + kTextMargins <= width;
}

}  // namespace

void SetGridRow(QTableWidget& grid, int row, const QStringList& texts,
                std::span<const GridColumn> columns) {
  if (row >= grid.rowCount()) grid.setRowCount(row + 1);
  // Stops at the shorter of the two lists: cells without a text keep what they held, and texts
  // past the last column are dropped.
  for (int i = 0; i < texts.size() && i < static_cast<int>(columns.size()); ++i) {
    auto* item = new QTableWidgetItem(texts[i]);
    item->setTextAlignment(CellAlignment(columns[static_cast<std::size_t>(i)].align));
    if (!Fits(grid, texts[i], grid.columnWidth(i))) item->setToolTip(texts[i]);
    grid.setItem(row, i, item);
  }
}

void AddListLine(QListWidget& list, const QString& text) {
  // Given the list as its parent, the item is appended by its own constructor; no addItem is
  // needed.
  auto* item = new QListWidgetItem(text, &list);
  // The list's own width less its frame and a scroll bar's room.
  const int room =
      list.width() - 2 * list.frameWidth() - list.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  if (!Fits(list, text, room)) item->setToolTip(text);
}

QTabBar* MakeTabs(const Control&, QWidget* parent) {
  auto* bar = new QTabBar(parent);
  bar->setExpanding(false);
  bar->setDrawBase(false);
  return bar;
}

QString GridText(const QTableWidget& grid, int row, int column) {
  const QTableWidgetItem* item = grid.item(row, column);
  return item ? item->text() : QString();
}

}  // namespace korvanne
