#include "dialogs.hpp"

#include <QFileDialog>
#include <QMessageBox>

#include "file_filter.hpp"

namespace korvanne {

QString MessageText(std::u32string_view text) {
  QString shown = ToQString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

void QtMessageBoxes::Show(QWidget* owner, const Message& message) {
  QMessageBox box(
      message.icon == MessageIcon::Information ? QMessageBox::Information : QMessageBox::Warning,
      ToQString(message.title), MessageText(message.text), QMessageBox::Ok, owner);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

bool QtMessageBoxes::Ask(QWidget* owner, const Message& message) {
  QMessageBox box(
      message.icon == MessageIcon::Information ? QMessageBox::Information : QMessageBox::Warning,
      ToQString(message.title), MessageText(message.text), QMessageBox::Yes | QMessageBox::No,
      owner);
  box.setDefaultButton(QMessageBox::No);
  box.setWindowModality(Qt::ApplicationModal);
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

QString ShowDialog(QWidget* owner, std::u32string_view filter, const QString& initial_folder,
                   bool save) {
  QFileDialog dialog(owner,
                     save ? QStringLiteral("ファイルを保存") : QStringLiteral("ファイルを開く"),
                     initial_folder);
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
                                      const QString& initial_folder) {
  return ShowDialog(owner, filter, initial_folder, false);
}

QString QtFileDialogs::ShowSaveDialog(QWidget* owner, std::u32string_view filter,
                                      const QString& initial_folder) {
  return ShowDialog(owner, filter, initial_folder, true);
}

}  // namespace korvanne
