// The message boxes and the open and save dialogs, as services handed to the windows, so that
// tests can answer them without a modal loop.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string_view>
#include <vector>

#include "data/messages.hpp"

class QFileDialog;
class QFontMetrics;
class QWidget;

namespace korvanne {

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // A modal box over owner with the text, the title, the icon and one OK button; returns when the
  // user has closed it.
  virtual void Show(QWidget* owner, const Message& message) = 0;
  // A modal question over owner with the text, the title, the icon and the buttons Yes and No,
  // No being the default; true when the user answered Yes.
  virtual bool Ask(QWidget* owner, const Message& message) = 0;
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Modal over owner, with the filter (pairs separated by "|") and the initial folder (empty: the
  // dialog's own choice). The chosen full path, or an empty text when the user cancelled.
  virtual QString ShowOpenDialog(QWidget* owner, std::u32string_view filter,
                                 const QString& initial_folder) = 0;
  virtual QString ShowSaveDialog(QWidget* owner, std::u32string_view filter,
                                 const QString& initial_folder) = 0;
  // The open dialog choosing one or more files at once: their full paths, or none when the user
  // cancelled. Where a dialog chooses one file at a time, that one.
  virtual QStringList ShowOpenFilesDialog(QWidget* owner, std::u32string_view filter,
                                          const QString& initial_folder) {
    const QString chosen = ShowOpenDialog(owner, filter, initial_folder);
    return chosen.isEmpty() ? QStringList() : QStringList{chosen};
  }
  // The dialog choosing a folder (made in the dialog, or one already there) to write into: its
  // full path, or empty when the user cancelled.
  virtual QString ShowFolderDialog(QWidget* owner, const QString& initial_folder) = 0;
};

// Qt's message box.
class QtMessageBoxes final : public MessageBoxes {
 public:
  void Show(QWidget* owner, const Message& message) override;
  bool Ask(QWidget* owner, const Message& message) override;
};

// Which file dialog the player meets: Qt's own (the same on every desktop, the one on Linux), or
// the system's (on Windows, where Qt's own speaks English sizes and dates on an English Windows
// and draws its paths in a font that shows "\" as "¥").
enum class DialogLook { QtOwn, System };
#ifdef Q_OS_WIN
inline constexpr DialogLook kPlayersDialogLook = DialogLook::System;
#else
inline constexpr DialogLook kPlayersDialogLook = DialogLook::QtOwn;
#endif

// The game's file dialogs: "ファイルを開く" accepts only an existing file, "ファイルを保存" asks
// before an existing file is replaced. Patterns match in any case. In Qt's own dialog, beside
// the desktop's own places, the sidebar holds the sample teams ("サンプルチーム"), the player's
// own teams ("自分のチーム") and, while it holds teams, the folder where earlier
// versions saved them ("以前のチーム"). With no initial folder, a save starts in the folder of
// the last save of this run, else in the player's own, which it makes when missing; an open
// starts in the folder of the last file opened or saved in this run, else where the player's
// teams are (OpenStartFolder).
class QtFileDialogs final : public FileDialogs {
 public:
  explicit QtFileDialogs(DialogLook look = kPlayersDialogLook) : look_(look) {}
  QString ShowOpenDialog(QWidget* owner, std::u32string_view filter,
                         const QString& initial_folder) override;
  QString ShowSaveDialog(QWidget* owner, std::u32string_view filter,
                         const QString& initial_folder) override;
  QStringList ShowOpenFilesDialog(QWidget* owner, std::u32string_view filter,
                                  const QString& initial_folder) override;
  QString ShowFolderDialog(QWidget* owner, const QString& initial_folder) override;

 private:
  QString OpenFolder(const QString& initial_folder) const;

  DialogLook look_;
  QString last_save_folder_;
  QString last_folder_;  // of the last file opened or saved
};

// The sample teams that come with the game: share/korvanne/teams beside the installed program's
// folder, the sources' assets/teams above a build tree, or korvanne/teams in the system's data
// folders; never the player's own folder. Empty when none is found: the dialogs' sidebar then
// offers no samples.
QString SampleTeamsFolder();
// The player's own teams, a folder among the player's documents that Explorer and the desktop's
// file manager show: Korvanne in the documents folder (Documents\Korvanne on Windows; on Linux
// the desktop's documents folder, ~/Documents by default).
QString PlayerTeamsFolder();
// Where earlier versions saved the player's teams: korvanne/teams in the user's data folder
// (AppData\Local on Windows, ~/.local/share on Linux).
QString FormerTeamsFolder();
// Whether a folder holds a team file (*.tdt, in any case).
bool HoldsTeams(const QString& folder);
// Where an open dialog with no folder of its own starts: the player's folder when it holds teams,
// else the former one when that does, else the sample teams; the player's folder when there are
// none either. Never the program's folder, which holds nothing a player opens.
QString OpenStartFolder();

// Adds the folders of places that exist to the sidebar of Qt's own dialog, each under the name of
// its place, and keeps those names; a folder that is two places at once takes the first one's.
struct SidebarPlace {
  QString folder;
  QString name;
};
void AddSidebarPlaces(QFileDialog& dialog, const std::vector<SidebarPlace>& places);

// Qt's name filters for a filter text: "description (pattern)", or the description alone when it
// already ends in "(pattern)", as "チームデータ(*.tdt)" does.
QStringList QtNameFilters(std::u32string_view filter);

// Texts between the game's UTF-32 and Qt.
inline QString ToQString(std::u32string_view text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::u32string FromQString(const QString& text) {
  return text.toStdU32String();
}
// A chosen path as the file functions take it (the file system's own bytes; UTF-16 on Windows,
// never the ANSI code page), and back.
inline std::filesystem::path FilePath(const QString& path) {
#ifdef Q_OS_WIN
  return std::filesystem::path(path.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}
inline QString ShownPath(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
  return QString::fromStdWString(path.native());
#else
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}
// Message texts break lines with CR LF; Qt's boxes with LF alone.
QString MessageText(std::u32string_view text);
// Breaks every line wider than max_width, after its last "/" or "\" that fits, else after its
// last character that fits, so that a long path stays inside a message box.
QString WrapWideLines(const QString& text, const QFontMetrics& metrics, int max_width);

}  // namespace korvanne
