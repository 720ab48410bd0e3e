/*
 * Shows modal message boxes and file dialogs through Qt and works out which folder each dialog
 * starts in. Message text passes through line-end conversion and wrapping before a box shows it.
 * The open and save dialogs go through ShowDialog, which builds the filters, fills the sidebar in
 * Qt's own look and returns the chosen paths, empty on cancel. The callers then remember the
 * chosen file's folder for the next dialog. The folder functions compute paths and look at the
 * disk; the player's folder is made on the way to a save.
 */
#include "dialogs.hpp"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QListView>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "file_filter.hpp"

namespace korvanne {

// Only the pair CR LF becomes LF; a CR on its own stays in the text.
QString MessageText(std::u32string_view text) {
  QString shown = ToQString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

// Splits at the existing line ends first, then cuts heads off each line until the rest fits. Empty
// lines survive, since split keeps them and each rest is appended.
QString WrapWideLines(const QString& text, const QFontMetrics& metrics, int max_width) {
  QStringList lines;
  for (QString rest : text.split(QLatin1Char('\n'))) {
    // fits starts at 1, so each pass removes at least one unit and the loop advances even where a
    // single character is wider than max_width.
    while (metrics.horizontalAdvance(rest) > max_width) {
      // The longest head that fits, never splitting a character of two UTF-16 units.
      qsizetype fits = 1;
      for (qsizetype end = 1; end <= rest.size(); ++end) {
        // An end just before a low surrogate would cut a pair in half, so it is never measured or
        // taken.
        if (end < rest.size() && rest[end].isLowSurrogate()) continue;
        if (metrics.horizontalAdvance(rest.left(end)) > max_width) break;
        fits = end;
      }
      const qsizetype separator = std::max(rest.lastIndexOf(QLatin1Char('/'), fits - 1),
                                           rest.lastIndexOf(QLatin1Char('\\'), fits - 1));
      // The separator stays at the end of the upper line. With "/home/ann/teams" and fits 8, the
      // last "/" within the head is at 5, so cut is 6: "/home/", then "ann/teams" is measured
      // again. A separator at 0 does not count, or the first line would be a lone "/".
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
  // A screen 1920 wide gives min(960, 500) - 100 = 400 pixels; one 800 wide gives 400 - 100 = 300.
  return std::min(box.screen()->availableGeometry().width() / 2, 500) - kIconAndMargins;
}

void SetUpBox(QMessageBox& box, const Message& message) {
  box.setIcon(message.icon == MessageIcon::Information ? QMessageBox::Information
                                                       : QMessageBox::Warning);
  box.setWindowTitle(ToQString(message.title));
  // MessageText comes first because WrapWideLines splits at LF alone. The widths are measured with
  // the box's own font, so the box must exist before its text is prepared.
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
  // Whatever ends the box other than Yes counts as a refusal.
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
      // A description "All files" with the pattern "*.*" becomes "All files (*.*)": Qt takes the
      // patterns from the parentheses.
      filters << description + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
  }
  return filters;
}

QString SampleTeamsFolder() {
  QStringList candidates;
#ifdef Q_OS_WIN
  // The Windows folder, installed or not, keeps them beside the program.
  candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/teams");
#endif
  // Up from the program: /usr/games finds /usr/share/korvanne/teams; a build tree inside the
  // sources (build/app, build/tests/screens) finds the sources' assets/teams.
  QDir up(QCoreApplication::applicationDirPath());
  // Level 0 is the program's own folder, so at most three parents follow, and the root itself is
  // not searched. From /usr/games, level 1 is /usr; from build/tests/screens, level 3 is the
  // sources' folder.
  for (int level = 0; level < 4 && !up.isRoot(); ++level, up.cdUp()) {
    candidates << up.filePath(QStringLiteral("share/korvanne/teams"))
               << up.filePath(QStringLiteral("assets/teams"));
  }
  // Then the system's data folders (the user's own comes first among them).
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    candidates << data + QStringLiteral("/korvanne/teams");
  // The player's own folders, today's and the former one, are never the samples', even where an
  // install put them there.
  const QString players = QDir(PlayerTeamsFolder()).canonicalPath();
  // Canonical paths resolve links, so a candidate that reaches a player's folder through a link is
  // still recognised. A folder that does not exist gives an empty path, which matches no
  // candidate, as empty ones are refused below.
  const QString former = QDir(FormerTeamsFolder()).canonicalPath();
  for (const QString& candidate : candidates) {
    const QString folder = QDir(candidate).canonicalPath();  // empty when there is none
    if (!folder.isEmpty() && QFileInfo(folder).isDir() && folder != players && folder != former)
      return folder;
  }
  return {};
}

// Only names the folder, which may not exist yet; ShowSaveDialog makes it.
QString PlayerTeamsFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
         QStringLiteral("/Korvanne");
}

// The user's data folder is also searched by SampleTeamsFolder, which must compare against this
// path so that the player's old teams are not offered as samples.
QString FormerTeamsFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/korvanne/teams");
}

bool HoldsTeams(const QString& folder) {
  // QDir takes an empty path as the working directory, whose files must not count here.
  if (folder.isEmpty()) return false;
  QDir dir(folder, QStringLiteral("*.tdt"), QDir::NoSort, QDir::Files | QDir::Readable);
  dir.setFilter(dir.filter() & ~QDir::CaseSensitive);
  return !dir.entryList().isEmpty();
}

QString OpenStartFolder() {
  // The order decides: the former folder is used only while the player's own holds no team file.
  for (const QString& folder : {PlayerTeamsFolder(), FormerTeamsFolder()}) {
    if (HoldsTeams(folder)) return folder;
  }
  const QString samples = SampleTeamsFolder();
  return samples.isEmpty() ? PlayerTeamsFolder() : samples;
}

// Qt's sidebar names each place after its folder and names it again whenever the folder's entry
// changes: the names are set again each time, and a change made while naming never starts
// another naming.
void AddSidebarPlaces(QFileDialog& dialog, const std::vector<SidebarPlace>& places) {
  QList<QUrl> urls = dialog.sidebarUrls();  // the desktop's own, or those the dialog remembered
  QList<QUrl> ours;
  QStringList names;
  for (const SidebarPlace& place : places) {
    if (place.folder.isEmpty() || !QFileInfo(place.folder).isDir()) continue;
    const QUrl url = QUrl::fromLocalFile(place.folder);
    // ours and names grow together, so that ours[i] is always shown as names[i]; skipping a repeat
    // skips both.
    if (ours.contains(url)) continue;
    ours << url;
    names << place.name;
    // A folder already in the sidebar is not added twice, but it still gets its name below.
    if (!urls.contains(url)) urls << url;
  }
  dialog.setSidebarUrls(urls);
  std::vector<std::pair<int, QString>> rows;
  // Read back from the dialog, because the rows to name are positions in the list it really holds;
  // a folder it did not take has no row.
  const QList<QUrl> shown = dialog.sidebarUrls();
  for (qsizetype i = 0; i < ours.size(); ++i) {
    const auto row = shown.indexOf(ours[i]);
    if (row >= 0) rows.emplace_back(static_cast<int>(row), names[i]);
  }
  // Found by the object name Qt gives the view inside its own dialog. Without it the places keep
  // Qt's names.
  auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
  if (!sidebar || !sidebar->model()) return;
  QAbstractItemModel* model = sidebar->model();
  auto naming = std::make_shared<bool>(false);
  // Captures by value because the connection keeps a copy that outlives this call. The flag is
  // shared, so the copy called directly and the connected one see the same state.
  auto name_them = [model, rows, naming] {
    if (*naming) return;
    *naming = true;
    for (const auto& [row, name] : rows) {
      const QModelIndex index = model->index(row, 0);
      // setData emits dataChanged, which calls this again; the flag turns that inner call away,
      // and names already right are not written.
      if (index.isValid() && index.data().toString() != name) model->setData(index, name);
    }
    *naming = false;
  };
  name_them();
  // With the dialog as context, the connection ends when the dialog is destroyed.
  QObject::connect(model, &QAbstractItemModel::dataChanged, &dialog, name_them);
}

namespace {

enum class Choose { OneToOpen, SeveralToOpen, OneToSave };

QStringList ShowDialog(QWidget* owner, std::u32string_view filter, const QString& initial_folder,
                       Choose choose, DialogLook look) {
  const bool save = choose == Choose::OneToSave;
  QFileDialog dialog(owner,
                     save ? QStringLiteral("ファイルを保存") : QStringLiteral("ファイルを開く"),
                     initial_folder);
  // Set before the other properties, as Qt asks, and before AddSidebarPlaces looks for the sidebar
  // of Qt's own dialog.
  dialog.setOption(QFileDialog::DontUseNativeDialog, look == DialogLook::QtOwn);
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setNameFilters(QtNameFilters(filter));
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  if (look == DialogLook::QtOwn) {  // the system's dialog has its own places
    // The folders may be empty or missing; AddSidebarPlaces leaves those out.
    std::vector<SidebarPlace> places = {{SampleTeamsFolder(), QStringLiteral("サンプルチーム")},
                                        {PlayerTeamsFolder(), QStringLiteral("自分のチーム")}};
    if (HoldsTeams(FormerTeamsFolder())) {
      places.push_back({FormerTeamsFolder(), QStringLiteral("以前のチーム")});
    }
    AddSidebarPlaces(dialog, places);
  }
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);  // asks before replacing: Qt's default
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(choose == Choose::SeveralToOpen ? QFileDialog::ExistingFiles
                                                       : QFileDialog::ExistingFile);
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

QString First(const QStringList& chosen) {
  return chosen.isEmpty() ? QString() : chosen.front();
}

}  // namespace

// A folder given by the caller is taken unchecked. The remembered one must still exist, as it may
// have been removed since.
QString QtFileDialogs::OpenFolder(const QString& initial_folder) const {
  if (!initial_folder.isEmpty()) return initial_folder;
  if (!last_folder_.isEmpty() && QFileInfo(last_folder_).isDir()) return last_folder_;
  return OpenStartFolder();
}

QString QtFileDialogs::ShowOpenDialog(QWidget* owner, std::u32string_view filter,
                                      const QString& initial_folder) {
  const QString chosen =
      First(ShowDialog(owner, filter, OpenFolder(initial_folder), Choose::OneToOpen, look_));
  // A cancelled dialog leaves the remembered folder as it was.
  if (!chosen.isEmpty()) last_folder_ = QFileInfo(chosen).absolutePath();
  return chosen;
}

QStringList QtFileDialogs::ShowOpenFilesDialog(QWidget* owner, std::u32string_view filter,
                                               const QString& initial_folder) {
  const QStringList chosen =
      ShowDialog(owner, filter, OpenFolder(initial_folder), Choose::SeveralToOpen, look_);
  // The first file's folder stands for the whole choice.
  if (!chosen.isEmpty()) last_folder_ = QFileInfo(chosen.front()).absolutePath();
  return chosen;
}

// Neither uses nor changes the remembered folders, and an empty initial folder is left for Qt to
// settle.
QString QtFileDialogs::ShowFolderDialog(QWidget* owner, const QString& initial_folder) {
  QFileDialog dialog(owner, QStringLiteral("フォルダを選ぶ"), initial_folder);
  dialog.setOption(QFileDialog::DontUseNativeDialog, look_ == DialogLook::QtOwn);
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

QString QtFileDialogs::ShowSaveDialog(QWidget* owner, std::u32string_view filter,
                                      const QString& initial_folder) {
  QString folder = initial_folder;
  if (folder.isEmpty()) {
    folder = last_save_folder_;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
      folder = PlayerTeamsFolder();
      // Made before the dialog opens, so that it can start there and list the folder in its
      // sidebar; it therefore remains even when the player cancels.
      QDir().mkpath(folder);  // made at the first save
    }
  }
  const QString chosen = First(ShowDialog(owner, filter, folder, Choose::OneToSave, look_));
  // A save moves the start of the next open too, while an open leaves the next save where it was.
  if (!chosen.isEmpty()) last_save_folder_ = last_folder_ = QFileInfo(chosen).absolutePath();
  return chosen;
}

}  // namespace korvanne
