// What the game sets up on the desktop before its first window: the Japanese fonts by the names
// the windows use, the windows' default font, Qt's own texts in Japanese, and the one instance.
#pragma once

#include <QFileSystemWatcher>
#include <QLockFile>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

class QApplication;
class QTranslator;

namespace korvanne {

inline constexpr char kFixedGothic[] = "ＭＳ ゴシック";           // fixed pitch
inline constexpr char kProportionalGothic[] = "ＭＳ Ｐゴシック";  // proportional

// Maps the two font names onto the IPA gothics where the Windows fonts are missing, makes the
// proportional gothic at 9 points the default, and loads Qt's Japanese translation into
// translator (kept alive by the caller). false when the translation could not be loaded.
bool SetUpJapaneseDesktop(QApplication& app, QTranslator& translator);

// Loads the game's own Japanese texts for Qt's dialogs (those qtbase_ja lacks, such as the file
// dialogs' "Folder") into translator, kept alive by the caller. false when they could not be.
bool LoadOwnTexts(QApplication& app, QTranslator& translator);

// Whether any font on the machine draws Japanese: without one every text is a row of boxes.
bool HasJapaneseFont();
inline constexpr char kJapaneseFontPackage[] = "fonts-ipafont-gothic";

// The machine's name as QLockFile writes it into a lock (the computer name on Windows).
QString LockHostName();

// Held for the whole run. Only a lock that a live copy of this program holds for this user means
// that the game already runs: a lock left by a run that crashed, or by another program, or a
// file at its path that no copy wrote, is taken over. A lock that cannot be made at all (a
// folder that cannot be written, a file another user left there) does not stop the game: it
// starts without one and says so on stderr.
class SingleInstance {
 public:
  explicit SingleInstance(QString lock_path = DefaultLockPath());
  // false only when another copy of the game runs for this user.
  bool TryAcquire();
  // Whether this copy holds the lock: false after a start without one.
  bool Held() const { return lock_->isLocked(); }
  // The user's runtime folder, or where it cannot be used (XDG_RUNTIME_DIR unset and Qt's
  // stand-in owned by another user), a name of the user's own in the temporary folder.
  static QString DefaultLockPath();

  // A file handed to the copy that holds the lock, by a later start that was given it: written
  // whole beside the lock, where that copy looks for it. False when it cannot be written.
  bool HandOver(const std::filesystem::path& file) const;
  // While this copy holds the lock: each file handed over is given to open once, in the order
  // they came. Only a plain file of this user's, beside the lock, counts as handed over.
  void TakeHandOvers(std::function<void(const std::filesystem::path&)> open);

 private:
  void TakeWaitingHandOvers();
  // Whether the taken lock file reads as a lock of a process on this machine.
  bool NamesACopyHere() const;
  QString path_;
  std::unique_ptr<QLockFile> lock_;
  QFileSystemWatcher watcher_;
  std::function<void(const std::filesystem::path&)> open_;
};

}  // namespace korvanne
