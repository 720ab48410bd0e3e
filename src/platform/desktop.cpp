#include "desktop.hpp"

#include <QApplication>
#include <QDir>
#include <QFont>
#ifdef Q_OS_WIN
#include <QFontDatabase>
#endif
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>

namespace korvanne {

#ifdef Q_OS_WIN
namespace {

// Japanese Windows has both gothics by these names (a Western one, when it has them, by their
// English names). Where one is missing, as under Wine, the IPA gothics shipped in the program's
// fonts folder stand in for it, loaded only then.
void UseGothicOrShippedFont(const char* name, const char* english_name, const char* file,
                            const char* shipped_family) {
  const QStringList families = QFontDatabase::families();
  const QString family = QString::fromUtf8(name);
  if (families.contains(family)) return;
  if (families.contains(QLatin1String(english_name))) {
    QFont::insertSubstitution(family, QLatin1String(english_name));
    return;
  }
  QFontDatabase::addApplicationFont(QCoreApplication::applicationDirPath() +
                                    QStringLiteral("/fonts/") + QLatin1String(file));
  QFont::insertSubstitution(family, QLatin1String(shipped_family));
}

}  // namespace
#endif

bool SetUpJapaneseDesktop(QApplication& app, QTranslator& translator) {
#ifdef Q_OS_WIN
  UseGothicOrShippedFont(kFixedGothic, "MS Gothic", "ipag.ttf", "IPAGothic");
  UseGothicOrShippedFont(kProportionalGothic, "MS PGothic", "ipagp.ttf", "IPAPGothic");
#else
  QFont::insertSubstitution(QString::fromUtf8(kFixedGothic), QStringLiteral("IPAGothic"));
  QFont::insertSubstitution(QString::fromUtf8(kProportionalGothic), QStringLiteral("IPAPGothic"));
#endif
  app.setFont(QFont(QString::fromUtf8(kProportionalGothic), 9));
  const bool loaded =
      translator.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (loaded) app.installTranslator(&translator);
  return loaded;
}

SingleInstance::SingleInstance(QString lockPath) : lock_(std::make_unique<QLockFile>(lockPath)) {
  lock_->setStaleLockTime(0);  // the lock lives as long as the program: only a dead owner frees it
}

bool SingleInstance::TryAcquire() {
  if (lock_->tryLock(100)) return true;
#ifdef Q_OS_WIN
  // A lock that names this very process was left by a run that died and whose process id has
  // come to us (Wine hands out the same few ids again and again). A live holder keeps the file
  // open, so only a dead one's can be removed.
  qint64 pid = 0;
  QString host, app;
  if (lock_->getLockInfo(&pid, &host, &app) && pid == QCoreApplication::applicationPid() &&
      lock_->removeStaleLockFile()) {
    return lock_->tryLock(0);
  }
#endif
  return false;
}

QString SingleInstance::DefaultLockPath() {
#ifdef Q_OS_WIN
  // The user's local application data (AppData\Local\korvanne): one lock a user, wherever the
  // game was installed.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/korvanne");
  QDir().mkpath(folder);
#else
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
#endif
  return folder + QStringLiteral("/korvanne.lock");
}

}  // namespace korvanne
