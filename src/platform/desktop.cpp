#include "desktop.hpp"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "data/text.hpp"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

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

QString LockHostName() {
#ifdef Q_OS_WIN
  return qEnvironmentVariable("COMPUTERNAME");
#else
  return QSysInfo::machineHostName();
#endif
}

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
    if (NamesACopyHere()) {
      // Unless it names this very process: then a run that died left it, and the system has
      // given its id to us since (Wine hands out the same few ids again and again). A live
      // holder keeps the file locked, so only a dead one's can be removed.
      qint64 pid = 0;
      QString host, program;
      const bool this_process =
          lock_->getLockInfo(&pid, &host, &program) && pid == QCoreApplication::applicationPid();
      if (!this_process || !lock_->removeStaleLockFile()) return false;
      return lock_->tryLock(100);
    }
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
  return lock_->getLockInfo(&pid, &host, &program) && (host.isEmpty() || host == LockHostName());
}

namespace {

// A handed-over file's name beside the lock: the lock's name, the time it came (in milliseconds,
// so that names sort in the order they came) and the sender, ".path". QSaveFile's own
// half-written copy ends otherwise and is never taken.
QString HandOverPrefix(const QString& lock_path) {
  return QFileInfo(lock_path).fileName() + QStringLiteral(".open-");
}
constexpr char kHandOverSuffix[] = ".path";
// More than any path: anything larger was not written by a copy of the game.
constexpr qint64 kMaxHandOverBytes = 64 * 1024;

}  // namespace

bool SingleInstance::HandOver(const std::filesystem::path& file) const {
  const QString name = HandOverPrefix(path_) +
                       QStringLiteral("%1-%2")
                           .arg(QDateTime::currentMSecsSinceEpoch(), 15, 10, QLatin1Char('0'))
                           .arg(QCoreApplication::applicationPid()) +
                       QLatin1String(kHandOverSuffix);
  QSaveFile out(QFileInfo(path_).dir().filePath(name));
  if (!out.open(QIODevice::WriteOnly)) return false;
  const std::string utf8 = PathToUtf8(file);
  out.write(utf8.data(), static_cast<qint64>(utf8.size()));
  return out.commit();
}

void SingleInstance::TakeHandOvers(std::function<void(const std::filesystem::path&)> open) {
  open_ = std::move(open);
  watcher_.addPath(QFileInfo(path_).absolutePath());
  QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &watcher_,
                   [this] { TakeWaitingHandOvers(); });
  TakeWaitingHandOvers();  // those that came while the game was starting
}

void SingleInstance::TakeWaitingHandOvers() {
  const QDir folder = QFileInfo(path_).dir();
  QStringList names = folder.entryList(
      {HandOverPrefix(path_) + QStringLiteral("*") + QLatin1String(kHandOverSuffix)},
      QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  const std::optional<uint> user = ThisUser();
  for (const QString& name : names) {
    const QString path = folder.filePath(name);
    const QFileInfo info(path);
    // In a shared temporary folder another user may put anything by that name: only our own
    // plain files are read, and whatever else is left alone.
    if (info.isSymLink() || !info.isFile() || (user && info.ownerId() != *user)) continue;
    QFile in(path);
    QByteArray bytes;
    if (in.open(QIODevice::ReadOnly)) bytes = in.read(kMaxHandOverBytes + 1);
    in.close();
    QFile::remove(path);
    if (bytes.isEmpty() || bytes.size() > kMaxHandOverBytes) continue;
    if (open_) open_(PathFromUtf8(std::string_view(bytes.constData(), bytes.size())));
  }
}

QString SingleInstance::DefaultLockPath() {
#ifdef Q_OS_WIN
  // The user's local application data (AppData\Local\korvanne): one lock a user, wherever the
  // game was installed.
  const QString app_data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/korvanne");
  QDir().mkpath(app_data);
  return app_data + QStringLiteral("/korvanne.lock");
#else
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!folder.isEmpty()) return folder + QStringLiteral("/korvanne.lock");
  const std::optional<uint> user = ThisUser();
  return QDir::tempPath() + QStringLiteral("/korvanne") +
         (user ? QStringLiteral("-%1").arg(*user) : QString()) + QStringLiteral(".lock");
#endif
}

}  // namespace korvanne
