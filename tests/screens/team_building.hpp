// Helpers for the team editor and the player picker tests: answering the real modal picker, and
// choosing a player for a slot through it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "harness.hpp"
#include "platform/dialogs.hpp"
#include "screens/frmSelectList.hpp"
#include "screens/frmTeamEdit.hpp"

namespace korvanne::testing {

// The picker's row of a player ID, or -1.
inline int RowOf(const frmSelectList& picker, std::u32string_view id) {
  for (int row = 0; row < picker.lstPlayer->count(); ++row) {
    if (PlayerId(FromQString(picker.lstPlayer->item(row)->text())) == id) return row;
  }
  return -1;
}

// Presses the slot's button and, in the picker it opens, highlights the player and presses 決定.
inline void Choose(frmTeamEdit& editor, int slot, std::u32string id) {
  WhenModal<frmSelectList>([id](frmSelectList& picker) {
    const int row = RowOf(picker, id);
    EXPECT_GE(row, 0) << "not in the picker's list";
    picker.lstPlayer->setCurrentRow(row);
    picker.cmdOK->click();
  });
  editor.cmdFielder[static_cast<std::size_t>(slot)]->click();
}

// One control as a window's layout gives it: geometry in twips (15 to a pixel), caption, font
// (no family: the window's default), and for labels the alignment and the border.
struct ExpectedControl {
  std::string name;
  int left, top, width, height;
  const char* text = "";
  const char* family = nullptr;
  int points = 0;
  bool bold = false;
  Qt::Alignment align = Qt::AlignLeft;
  bool border = false;
};

inline QString Caption(const QWidget& widget) {
  if (auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
  return {};
}

// Every control of the window is one of rows, and each stands as its row says.
inline void ExpectControls(const QWidget& window, const std::vector<ExpectedControl>& rows) {
  std::vector<QString> names;
  for (const QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->objectName().isEmpty()) names.push_back(child->objectName());
  }
  EXPECT_EQ(names.size(), rows.size()) << "controls of " << window.objectName().toStdString();
  for (const ExpectedControl& row : rows) {
    const std::string& what = row.name;
    auto* widget = window.findChild<QWidget*>(QString::fromStdString(row.name));
    ASSERT_NE(widget, nullptr) << what;
    EXPECT_EQ(widget->parentWidget(), &window) << what;
    EXPECT_EQ(widget->geometry(),
              QRect(row.left / 15, row.top / 15, row.width / 15, row.height / 15))
        << what;
    if (!qobject_cast<QLineEdit*>(widget)) {
      EXPECT_EQ(Caption(*widget), QString::fromUtf8(row.text)) << what;
    }
    const QFont font =
        row.family ? QFont(QString::fromUtf8(row.family), row.points) : QApplication::font();
    EXPECT_EQ(widget->font().family(), font.family()) << what;
    EXPECT_EQ(widget->font().pointSize(), font.pointSize()) << what;
    EXPECT_EQ(widget->font().bold(), row.bold) << what;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, row.align) << what;
      EXPECT_EQ(HasBorder(*label), row.border) << what;
    }
  }
}

}  // namespace korvanne::testing
