#include "dialogs.hpp"

#include <algorithm>

#include <QFileDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>

#include "file_filter.hpp"

namespace korvanne {

QString MessageText(std::u32string_view text) {
  QString shown = ToQString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

QString WrapWideLines(const QString& text, const QFontMetrics& metrics, int max_width) {
  QStringList lines;
  for (QString rest : text.split(QLatin1Char('\n'))) {
    while (metrics.horizontalAdvance(rest) > max_width) {
      // The longest head that fits, never splitting a character of two UTF-16 units.
      qsizetype fits = 1;
      for (qsizetype end = 1; end <= rest.size(); ++end) {
        if (end < rest.size() && rest[end].isLowSurrogate()) continue;
        if (metrics.horizontalAdvance(rest.left(end)) > max_width) break;
        fits = end;
      }
      const qsizetype separator = std::max(rest.lastIndexOf(QLatin1Char('/'), fits - 1),
                                           rest.lastIndexOf(QLatin1Char('\\'), fits - 1));
      const qsizetype cut = separator > 0 ? separator + 1 : fits;
      lines << rest.left(cut);
      rest.remove(0, cut);
    }
    lines << rest;
  }
  return lines.join(QLatin1Char('\n'));
}

namespace {

// Qt's box keeps its text within half the screen, at most 500 pixels, beside the icon, and
// cuts off a line it cannot break there, as an unbroken path: lines are broken to fit first.
int MessageWidth(const QMessageBox& box) {
  constexpr int kIconAndMargins = 100;
  return std::min(box.screen()->availableGeometry().width() / 2, 500) - kIconAndMargins;
}

void SetUpBox(QMessageBox& box, const Message& message) {
  box.setIcon(message.icon == MessageIcon::Information ? QMessageBox::Information
                                                       : QMessageBox::Warning);
  box.setWindowTitle(ToQString(message.title));
  box.setText(WrapWideLines(MessageText(message.text), box.fontMetrics(), MessageWidth(box)));
  box.setWindowModality(Qt::ApplicationModal);
}

}  // namespace

void QtMessageBoxes::Show(QWidget* owner, const Message& message) {
  QMessageBox box(owner);
  SetUpBox(box, message);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

bool QtMessageBoxes::Ask(QWidget* owner, const Message& message) {
  QMessageBox box(owner);
  SetUpBox(box, message);
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

QStringList QtNameFilters(std::u32string_view filter) {
  QStringList filters;
  for (const FilterPair& pair : FilterPairs(MakeFilter(filter))) {
    const QString description = ToQString(pair.description);
    const QString pattern = ToQString(pair.pattern);
    if (description.endsWith(QLatin1Char('(') + pattern + QLatin1Char(')'))) {
      filters << description;
    } else {
      filters << description + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
  }
  return filters;
}

namespace {

QString ShowDialog(QWidget* owner, std::u32string_view filter, const QString& initialFolder,
                   bool save) {
  QFileDialog dialog(owner,
                     save ? QStringLiteral("ファイルを保存") : QStringLiteral("ファイルを開く"),
                     initialFolder);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setNameFilters(QtNameFilters(filter));
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);  // asks before replacing: Qt's default
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.front();
}

}  // namespace

QString QtFileDialogs::ShowOpenDialog(QWidget* owner, std::u32string_view filter,
                                      const QString& initialFolder) {
  return ShowDialog(owner, filter, initialFolder, false);
}

QString QtFileDialogs::ShowSaveDialog(QWidget* owner, std::u32string_view filter,
                                      const QString& initialFolder) {
  return ShowDialog(owner, filter, initialFolder, true);
}

}  // namespace korvanne
