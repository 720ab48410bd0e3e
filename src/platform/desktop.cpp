#include "desktop.hpp"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTranslator>
#include <cstdio>
#include <optional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace korvanne {

bool SetUpJapaneseDesktop(QApplication& app, QTranslator& translator) {
  QFont::insertSubstitution(QString::fromUtf8(kFixedGothic), QStringLiteral("IPAGothic"));
  QFont::insertSubstitution(QString::fromUtf8(kProportionalGothic), QStringLiteral("IPAPGothic"));
  app.setFont(QFont(QString::fromUtf8(kProportionalGothic), 9));
  const bool loaded =
      translator.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (loaded) app.installTranslator(&translator);
  return loaded;
}

bool LoadOwnTexts(QApplication& app, QTranslator& translator) {
  const bool loaded = translator.load(QStringLiteral(":/translations/korvanne_ja.qm"));
  if (loaded) app.installTranslator(&translator);
  return loaded;
}

bool HasJapaneseFont() {
  return !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
}

namespace {

// The user the game runs for, as the file system counts owners; unknown where it has none.
std::optional<uint> ThisUser() {
#ifdef Q_OS_UNIX
  return static_cast<uint>(::getuid());
#else
  return std::nullopt;
#endif
}

}  // namespace

SingleInstance::SingleInstance(QString lock_path)
    : path_(lock_path), lock_(std::make_unique<QLockFile>(lock_path)) {
  lock_->setStaleLockTime(0);  // the lock lives as long as the program: only a dead owner frees it
}

bool SingleInstance::TryAcquire() {
  if (lock_->tryLock(100)) return true;
  // Qt has found the file taken and not left by a process that has died.
  const std::optional<uint> user = ThisUser();
  const bool ours = !user || QFileInfo(path_).ownerId() == *user;
  if (lock_->error() == QLockFile::LockFailedError && ours) {
    if (NamesACopyHere()) return false;
    // A file that cannot be read as a lock: no copy of the game wrote it. Removing it takes the
    // file's own lock first, which a live holder would keep.
    if (lock_->removeStaleLockFile() && lock_->tryLock(100)) return true;
  }
  std::fprintf(stderr,
               "korvanne: the single-instance lock %s cannot be made; starting without it\n",
               QFile::encodeName(path_).constData());
  return true;
}

bool SingleInstance::NamesACopyHere() const {
  qint64 pid = 0;
  QString host, program;
  return lock_->getLockInfo(&pid, &host, &program) &&
         (host.isEmpty() || host == QSysInfo::machineHostName());
}

QString SingleInstance::DefaultLockPath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!folder.isEmpty()) return folder + QStringLiteral("/korvanne.lock");
  const std::optional<uint> user = ThisUser();
  return QDir::tempPath() + QStringLiteral("/korvanne") +
         (user ? QStringLiteral("-%1").arg(*user) : QString()) + QStringLiteral(".lock");
}

}  // namespace korvanne
