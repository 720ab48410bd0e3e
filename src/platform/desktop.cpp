#include "desktop.hpp"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>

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

SingleInstance::SingleInstance(QString lockPath) : lock_(std::make_unique<QLockFile>(lockPath)) {
  lock_->setStaleLockTime(0);  // the lock lives as long as the program: only a dead owner frees it
}

bool SingleInstance::TryAcquire() {
  return lock_->tryLock(100);
}

QString SingleInstance::DefaultLockPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  return folder + QStringLiteral("/korvanne.lock");
}

}  // namespace korvanne
