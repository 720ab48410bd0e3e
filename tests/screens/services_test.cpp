// The platform services on real Qt: the filter text, the open and save dialogs, the message box,
// the paced wait and the single-instance lock.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "data/team_file.hpp"
#include "data/text.hpp"
#include "harness.hpp"
#include "platform/desktop.hpp"
#include "platform/dialogs.hpp"
#include "platform/file_filter.hpp"
#include "platform/program_end.hpp"
#include "platform/wait_time.hpp"

namespace korvanne {
namespace {

TEST(Filter, MakeFilterTurnsEveryBarIntoNul) {
  EXPECT_EQ(MakeFilter(U"no bars"), U"no bars");
  const std::u32string made = MakeFilter(U"a|b|c");
  EXPECT_EQ(made, (std::u32string{U'a', U'\0', U'b', U'\0', U'c'}));
  EXPECT_EQ(MakeFilter(kTeamFileFilter), std::u32string(U"チームデータ(*.tdt)") + U'\0' + U"*.tdt");
  EXPECT_EQ(FilterPairs(MakeFilter(U"A|*.a|B|*.b|C")),
            (std::vector<FilterPair>{{U"A", U"*.a"}, {U"B", U"*.b"}}));
  EXPECT_EQ(QtNameFilters(kTeamFileFilter), QStringList{QStringLiteral("チームデータ(*.tdt)")});
  EXPECT_EQ(QtNameFilters(U"Text|*.txt"), QStringList{QStringLiteral("Text (*.txt)")});
}

// Types a name into the file dialog's name box and presses Return.
void Choose(QFileDialog* dialog, const QString& name) {
  auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(box, nullptr);
  box->setText(name);
  QTest::keyClick(box, Qt::Key_Return);
}

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"aozora.tdt", "KURENAI.TDT", "notes.txt"}) {
      std::ofstream(folder.filePath(QString::fromUtf8(name)).toStdString()) << "x\r\n";
    }
  }
  QTemporaryDir folder;
  QWidget owner;
  QtFileDialogs dialogs{DialogLook::QtOwn};  // whose widgets the test looks into
};

TEST_F(FileDialogTest, OpenListsTeamFilesInAnyCaseAndGivesTheFullPath) {
  QStringList listed;
  QString title;
  bool modal = false;
  testing::WhenModal<QFileDialog>([&](QFileDialog& shown) {
    QFileDialog* dialog = &shown;
    title = dialog->windowTitle();
    modal = dialog->isModal() && dialog->parentWidget() == &owner;
    auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    // The folder is read in the background.
    EXPECT_TRUE(
        QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) >= 2; }, 5000));
    QTest::qWait(100);
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
      listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
    }
    Choose(dialog, QStringLiteral("aozora.tdt"));
  });
  const QString path = dialogs.ShowOpenDialog(&owner, kTeamFileFilter, folder.path());
  EXPECT_EQ(path, folder.filePath(QStringLiteral("aozora.tdt")));
  EXPECT_EQ(title, QStringLiteral("ファイルを開く"));
  EXPECT_TRUE(modal);
  listed.sort();
  EXPECT_EQ(listed, (QStringList{QStringLiteral("KURENAI.TDT"), QStringLiteral("aozora.tdt")}));
}

// Several team files at once, as a new season takes them: typed as quoted names, given back as
// full paths in the order typed; the folder is remembered for the next dialog.
TEST_F(FileDialogTest, OpenSeveralGivesEveryChosenFileAndCancelGivesNone) {
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  testing::WhenModal<QFileDialog>([&](QFileDialog& shown) {
    mode = shown.fileMode();
    Choose(&shown, QStringLiteral("\"KURENAI.TDT\" \"aozora.tdt\""));
  });
  const QStringList chosen = dialogs.ShowOpenFilesDialog(&owner, kTeamFileFilter, folder.path());
  EXPECT_EQ(mode, QFileDialog::ExistingFiles);
  EXPECT_EQ(chosen, (QStringList{folder.filePath(QStringLiteral("KURENAI.TDT")),
                                 folder.filePath(QStringLiteral("aozora.tdt"))}));
  QString started_in;
  testing::WhenModal<QFileDialog>([&](QFileDialog& shown) {
    started_in = shown.directory().absolutePath();
    shown.reject();
  });
  EXPECT_EQ(dialogs.ShowOpenFilesDialog(&owner, kTeamFileFilter, QString()), QStringList());
  EXPECT_EQ(started_in, QDir(folder.path()).absolutePath());
}

TEST_F(FileDialogTest, OpenRefusesAMissingFileAndCancelGivesEmptyText) {
  bool stayed_open = false;
  QString told;
  testing::WhenModal<QFileDialog>([&](QFileDialog& shown) {
    QFileDialog* dialog = &shown;
    // Qt tells about the missing file in a box of its own, over the dialog.
    testing::WhenModal<QMessageBox>([&](QMessageBox& shown_box) {
      QMessageBox* box = &shown_box;
      told = box->text();
      box->accept();
    });
    Choose(dialog, QStringLiteral("missing.tdt"));
    stayed_open = dialog->isVisible();
    dialog->reject();
  });
  EXPECT_EQ(dialogs.ShowOpenDialog(&owner, kTeamFileFilter, folder.path()), QString());
  EXPECT_TRUE(stayed_open);
  EXPECT_TRUE(told.contains(QStringLiteral("missing.tdt"))) << told.toStdString();
}

TEST_F(FileDialogTest, SaveAsksInJapaneseBeforeReplacing) {
  QString title, question, no;
  testing::WhenModal<QFileDialog>([&](QFileDialog& shown) {
    QFileDialog* dialog = &shown;
    title = dialog->windowTitle();
    testing::WhenModal<QMessageBox>([&](QMessageBox& shown_box) {
      QMessageBox* box = &shown_box;
      question = box->text();
      no = box->button(QMessageBox::No)->text();
      box->button(QMessageBox::Yes)->click();
    });
    Choose(dialog, QStringLiteral("aozora.tdt"));
  });
  EXPECT_EQ(dialogs.ShowSaveDialog(&owner, kTeamFileFilter, folder.path()),
            folder.filePath(QStringLiteral("aozora.tdt")));
  EXPECT_EQ(title, QStringLiteral("ファイルを保存"));
  EXPECT_TRUE(question.contains(QStringLiteral("aozora.tdt"))) << question.toStdString();
  EXPECT_TRUE(question.contains(QStringLiteral("置き換え"))) << question.toStdString();
  EXPECT_EQ(no, QStringLiteral("いいえ(&N)"));
}

// The sidebar names the sample teams and the player's own teams in Japanese; the type column
// names a folder in Japanese too; a save with no folder given starts in the player's own folder,
// made for it, and the next save where the last one went.
TEST_F(FileDialogTest, SidebarHoldsTheTeamsAndASaveStartsInThePlayersFolder) {
  const QString own = PlayerTeamsFolder();
  QDir(own).removeRecursively();
  QStringList places;
  QString folder_type, started_in;
  QDir(folder.path()).mkdir(QStringLiteral("sub"));
  testing::WhenModal<QFileDialog>([&](QFileDialog& dialog) {
    started_in = dialog.directory().absolutePath();
    auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    // Qt names the places again once it has read their folders.
    QTest::qWait(300);
    for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
      places << sidebar->model()->index(row, 0).data().toString();
    }
    dialog.setDirectory(folder.path());
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= 1; }, 5000));
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
      const QModelIndex name = view->model()->index(row, 0, view->rootIndex());
      if (name.data().toString() == QStringLiteral("sub")) {
        folder_type = view->model()->index(row, 2, view->rootIndex()).data().toString();
      }
    }
    Choose(&dialog, folder.filePath(QStringLiteral("saved.tdt")));
  });
  EXPECT_EQ(dialogs.ShowSaveDialog(&owner, kTeamFileFilter, QString()),
            folder.filePath(QStringLiteral("saved.tdt")));
  EXPECT_EQ(started_in, QDir(own).absolutePath());
  EXPECT_TRUE(QFileInfo(own).isDir()) << "made at the first save";
  EXPECT_TRUE(places.contains(QStringLiteral("サンプルチーム"))) << places.join(u',').toStdString();
  EXPECT_TRUE(places.contains(QStringLiteral("自分のチーム"))) << places.join(u',').toStdString();
#ifdef Q_OS_WIN
  EXPECT_EQ(folder_type,
            QStringLiteral("ファイル フォルダー"));  // Qt follows Explorer's word there
#else
  EXPECT_EQ(folder_type, QStringLiteral("フォルダ"));
#endif
  EXPECT_EQ(QDir(SampleTeamsFolder()).entryList({QStringLiteral("*.tdt")}).size(), 4);

  // The next save starts where the last one went; the open dialog keeps its own choice.
  QString next_in;
  testing::WhenModal<QFileDialog>([&](QFileDialog& dialog) {
    next_in = dialog.directory().absolutePath();
    dialog.reject();
  });
  EXPECT_EQ(dialogs.ShowSaveDialog(&owner, kTeamFileFilter, QString()), QString());
  EXPECT_EQ(next_in, QDir(folder.path()).absolutePath());
}

// The player's folder is one of the player's documents; on Linux the documents folder is the one
// the desktop names.
TEST(TeamFolders, ThePlayersFolderIsAmongTheDocuments) {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  EXPECT_EQ(PlayerTeamsFolder(), documents + QStringLiteral("/Korvanne"));
  EXPECT_EQ(FormerTeamsFolder(),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                QStringLiteral("/korvanne/teams"));
#ifdef Q_OS_WIN
  EXPECT_TRUE(documents.endsWith(QStringLiteral("/Documents"))) << documents.toStdString();
#else
  EXPECT_EQ(PlayerTeamsFolder(), QDir::homePath() + QStringLiteral("/Documents/Korvanne"));
  QTemporaryDir config;
  const QByteArray old_config = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
  std::ofstream(config.filePath(QStringLiteral("user-dirs.dirs")).toStdString())
      << "XDG_DOCUMENTS_DIR=\"$HOME/書類\"\n";
  const QString named = PlayerTeamsFolder();
  if (old_config.isNull()) {
    qunsetenv("XDG_CONFIG_HOME");
  } else {
    qputenv("XDG_CONFIG_HOME", old_config);
  }
  EXPECT_EQ(named, QDir::homePath() + QStringLiteral("/書類/Korvanne"));
#endif
}

// Where an open dialog starts when the caller names no folder: where the player's teams are, the
// sample teams when the player has none, then the folder of the last file chosen; never the
// program's folder, which is where a program started from a menu runs.
// A home of the test's own: the tests of one program run side by side and would share the
// player's folders (on Windows those are the user's own, where the tests run one at a time).
class OpenStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the Windows user's own documents: the end-to-end check under Wine opens there";
#else
    ASSERT_TRUE(home.isValid());
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      saved.emplace_back(name, qgetenv(name));
      qunsetenv(name);
    }
    qputenv("HOME", QFile::encodeName(home.path()));
    QDir::setCurrent(QCoreApplication::applicationDirPath());
#endif
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) {
      if (value.isNull()) {
        qunsetenv(name);
      } else {
        qputenv(name, value);
      }
    }
  }
  QTemporaryDir home;
  std::vector<std::pair<const char*, QByteArray>> saved;
  static void PutTeam(const QString& folder, const char* name) {
    QDir().mkpath(folder);
    std::ofstream(QDir(folder).filePath(QString::fromUtf8(name)).toStdString()) << "x\r\n";
  }
  // The folder the open dialog shows first, and the sidebar's names; chooses choose when given.
  std::pair<QString, QStringList> Open(const QString& choose = {}) {
    QString started_in;
    QStringList places;
    testing::WhenModal<QFileDialog>([&](QFileDialog& dialog) {
      started_in = dialog.directory().absolutePath();
      QTest::qWait(300);  // Qt names the places again once it has read their folders
      auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
      for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
        places << sidebar->model()->index(row, 0).data().toString();
      }
      if (choose.isEmpty()) {
        dialog.reject();
      } else {
        Choose(&dialog, choose);
      }
    });
    EXPECT_EQ(dialogs.ShowOpenDialog(&owner, kTeamFileFilter, QString()), choose);
    return {started_in, places};
  }
  QWidget owner;
  QtFileDialogs dialogs{DialogLook::QtOwn};  // whose widgets the test looks into
};

TEST_F(OpenStartTest, WithoutTeamsOfThePlayersTheSampleTeams) {
  ASSERT_FALSE(SampleTeamsFolder().isEmpty());
  // A folder with other files, or a team's name on a folder, holds no teams.
  QDir().mkpath(PlayerTeamsFolder() + QStringLiteral("/old.tdt"));
  std::ofstream((PlayerTeamsFolder() + QStringLiteral("/notes.txt")).toStdString()) << "x";
  const auto [started_in, places] = Open();
  EXPECT_EQ(started_in, QDir(SampleTeamsFolder()).absolutePath());
  EXPECT_NE(started_in, QDir(QCoreApplication::applicationDirPath()).absolutePath());
  EXPECT_FALSE(places.contains(QStringLiteral("以前のチーム"))) << places.join(u',').toStdString();
}

TEST_F(OpenStartTest, ThePlayersTeamsFirstThenTheFormerFolderWhichTheSidebarHolds) {
  PutTeam(FormerTeamsFolder(), "kept.TDT");
  auto [started_in, places] = Open();
  EXPECT_EQ(started_in, QDir(FormerTeamsFolder()).absolutePath());
  EXPECT_TRUE(places.contains(QStringLiteral("以前のチーム"))) << places.join(u',').toStdString();

  PutTeam(PlayerTeamsFolder(), "mine.tdt");
  std::tie(started_in, places) = Open();
  EXPECT_EQ(started_in, QDir(PlayerTeamsFolder()).absolutePath());
  EXPECT_TRUE(places.contains(QStringLiteral("自分のチーム"))) << places.join(u',').toStdString();
  EXPECT_TRUE(places.contains(QStringLiteral("以前のチーム"))) << places.join(u',').toStdString();

  // Once a file is chosen, the next open starts beside it.
  const QString sample = QDir(SampleTeamsFolder()).filePath(QStringLiteral("aozora.tdt"));
  Open(sample);
  std::tie(started_in, places) = Open();
  EXPECT_EQ(started_in, QDir(SampleTeamsFolder()).absolutePath());
}

// A folder that is both places (the samples not found elsewhere, the player's folder taken for
// them) is named once, by its first place; a place without a folder is not offered; when Qt
// names a place again, it gets its name back, at once and once.
TEST(Sidebar, AFolderOfTwoPlacesIsNamedOnceAndKeepsItsName) {
  QTemporaryDir both;
  ASSERT_TRUE(both.isValid());
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const QString missing = both.filePath(QStringLiteral("missing"));
  AddSidebarPlaces(dialog, {{QString(), QStringLiteral("どこにもない")},
                            {both.path(), QStringLiteral("サンプルチーム")},
                            {both.path(), QStringLiteral("自分のチーム")},
                            {missing, QStringLiteral("消えたチーム")}});
  auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
  ASSERT_NE(sidebar, nullptr);
  QAbstractItemModel* model = sidebar->model();
  const QList<QUrl> urls = dialog.sidebarUrls();
  EXPECT_EQ(urls.count(QUrl::fromLocalFile(both.path())), 1);
  EXPECT_FALSE(urls.contains(QUrl::fromLocalFile(missing)));
  const int row = static_cast<int>(urls.indexOf(QUrl::fromLocalFile(both.path())));
  const QModelIndex index = model->index(row, 0);
  QStringList names;
  for (int r = 0; r < model->rowCount(); ++r) names << model->index(r, 0).data().toString();
  EXPECT_EQ(names.count(QStringLiteral("サンプルチーム")), 1) << names.join(u',').toStdString();
  EXPECT_EQ(index.data().toString(), QStringLiteral("サンプルチーム"));
  for (const char* name : {"自分のチーム", "どこにもない", "消えたチーム"}) {
    EXPECT_FALSE(names.contains(QString::fromUtf8(name))) << name;
  }

  int changes = 0;
  QObject::connect(model, &QAbstractItemModel::dataChanged, [&] { ++changes; });
  model->setData(index, QFileInfo(both.path()).fileName());  // as Qt names it after its folder
  EXPECT_EQ(index.data().toString(), QStringLiteral("サンプルチーム"));
  EXPECT_EQ(changes, 2) << "Qt's naming and the name given back";

  // A sidebar that names the place after its folder at every change of it: the two namings end
  // after a change each, never calling each other without end.
  const QString folder_name = QFileInfo(both.path()).fileName();
  QObject::connect(model, &QAbstractItemModel::dataChanged, [&] {
    if (index.data().toString() != folder_name) model->setData(index, folder_name);
  });
  changes = 0;
  model->setData(index, QStringLiteral("別の名前"));
  EXPECT_LE(changes, 4);
}

TEST(MessageBox, ShowsTextTitleIconAndOneOkButton) {
  QWidget owner;
  QtMessageBoxes boxes;
  QString text, title;
  QMessageBox::Icon icon{};
  int buttons = 0;
  testing::WhenModal<QMessageBox>([&](QMessageBox& shown_box) {
    QMessageBox* box = &shown_box;
    text = box->text();
    title = box->windowTitle();
    icon = box->icon();
    buttons = static_cast<int>(box->buttons().size());
    box->button(QMessageBox::Ok)->click();
  });
  boxes.Show(&owner, Message{U"一行目\r\n二行目", U"試合できません", MessageIcon::Warning});
  EXPECT_EQ(text, QStringLiteral("一行目\n二行目"));
  EXPECT_EQ(title, QStringLiteral("試合できません"));
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_EQ(buttons, 1);
}

// The save's failure box with a long path: every line of it fits inside the label, and the
// label inside the box, whatever the length; nothing of the text is lost by the breaks.
TEST(MessageBox, ALongPathWrapsInsideTheBox) {
  QWidget owner;
  QtMessageBoxes boxes;
  for (const int parts : {1, 4, 8, 30}) {
    std::u32string path = U"/home/player";
    for (int i = 0; i < parts; ++i) path += U"/teams-of-the-season-" + Decimal(i);
    path += U"/赤組の最強チーム-ｻﾝﾌﾟﾙ.tdt";
    const Message message = SaveFailureMessage(U"チームデータ", SaveProblem::NoFolder, path);
    QString text;
    int widest = 0, room = 0;
    bool inside = false;
    testing::WhenModal<QMessageBox>([&](QMessageBox& box) {
      auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      text = box.text();
      for (const QString& line : label->text().split(QLatin1Char('\n')))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
      room = label->contentsRect().width();
      inside = box.rect().contains(label->geometry());
      box.button(QMessageBox::Ok)->click();
    });
    boxes.Show(&owner, message);
    EXPECT_LE(widest, room) << parts;
    EXPECT_TRUE(inside) << parts;
    EXPECT_EQ(text.remove(QLatin1Char('\n')), MessageText(message.text).remove(QLatin1Char('\n')));
  }
}

TEST(WaitTime, ZeroOrLessReturnsAtOnceWithoutDispatching) {
  ProgramEnd end([] {});
  QtWaitTime wait(end);
  bool dispatched = false;
  QTimer::singleShot(0, [&] { dispatched = true; });
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(wait.WaitTime(0));
  EXPECT_TRUE(wait.WaitTime(-1000));
  EXPECT_FALSE(dispatched);
  EXPECT_LT(clock.elapsed(), 50);
  EXPECT_TRUE(QTest::qWaitFor([&] { return dispatched; }, 5000));
}

TEST(WaitTime, LastsItsLengthKeepsEventsGoingAndSleeps) {
  ProgramEnd end([] {});
  QtWaitTime wait(end);
  QWidget window;
  window.resize(100, 100);
  window.show();
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    ++ticks;
    window.update();
  });
  ticker.start(100);
  const double cpu_before = testing::CpuSeconds();
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(wait.WaitTime(2000));
  const qint64 wall = clock.elapsed();
  const double cpu = testing::CpuSeconds() - cpu_before;
  EXPECT_GE(wall, 2000);
  EXPECT_GE(ticks, 15) << "timers and painting go on during the wait";
  // It sleeps in the event loop: far below the wall time, where a spinning wait would use it all.
  EXPECT_LT(cpu, 0.2) << cpu;
}

TEST(WaitTime, TheProgramsEndCutsAWaitShortAndEveryLaterWait) {
  int quits = 0;
  ProgramEnd end([&] { ++quits; });
  QtWaitTime wait(end);
  QTimer::singleShot(100, [&] { end.EndProgram(); });
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(wait.WaitTime(2000));
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(wait.WaitTime(100));
  EXPECT_FALSE(wait.WaitTime(0));
}

TEST(SingleInstance, OneHolderAtATimeAndACrashedRunDoesNotCount) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("korvanne.lock"));
  {
    SingleInstance first(path);
    ASSERT_TRUE(first.TryAcquire());
    SingleInstance second(path);
    EXPECT_FALSE(second.TryAcquire());
  }
  SingleInstance after_exit(path);
  EXPECT_TRUE(after_exit.TryAcquire());

  // A lock file left by a process that no longer exists, as QLockFile writes it.
  const QString stale = folder.filePath(QStringLiteral("stale.lock"));
  std::ofstream(stale.toStdString()) << "999999999\nkorvanne\n"
                                     << LockHostName().toStdString() << "\n";
  SingleInstance after_crash(stale);
  EXPECT_TRUE(after_crash.TryAcquire());
}

// Only a live copy of the game of this user's keeps another from starting; anything else at the
// lock's path is taken over, or the game starts without the lock and says so.
class SingleInstanceTest : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
  // A lock file as QLockFile writes it.
  static void WriteLock(const QString& path, qint64 pid, const QString& program) {
    std::ofstream(path.toStdString()) << pid << "\n"
                                      << program.toStdString() << "\n"
                                      << LockHostName().toStdString() << "\n";
  }
  // Tries the lock and gives what it said on stderr.
  static std::string Acquire(SingleInstance& instance, bool& started) {
    ::testing::internal::CaptureStderr();
    started = instance.TryAcquire();
    return ::testing::internal::GetCapturedStderr();
  }
  static void ExpectAStartWithoutTheLock(const QString& path) {
    SingleInstance instance(path);
    bool started = false;
    EXPECT_EQ(Acquire(instance, started), "korvanne: the single-instance lock " +
                                              path.toStdString() +
                                              " cannot be made; starting without it\n");
    EXPECT_TRUE(started);
    EXPECT_FALSE(instance.Held());
  }
  QTemporaryDir folder_;
};

TEST_F(SingleInstanceTest, WhatNoLiveCopyWroteIsTakenOver) {
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"an empty file", ""},
      {"text that is no lock", "not a lock at all\n"},
      {"binary junk", std::string("\x01\x02\xff\0garbage", 11)},
  };
  for (const auto& c : cases) {
    const QString path = Path("korvanne.lock");
    std::ofstream(path.toStdString(), std::ios::binary) << c.content;
    SingleInstance instance(path);
    bool started = false;
    EXPECT_EQ(Acquire(instance, started), "") << c.what;
    EXPECT_TRUE(started) << c.what;
    EXPECT_TRUE(instance.Held()) << c.what;
  }
#ifdef Q_OS_UNIX
  // A live process that is another program.
  const QString other = Path("other.lock");
  WriteLock(other, static_cast<qint64>(::getppid()), QStringLiteral("korvanne"));
  SingleInstance instance(other);
  bool started = false;
  EXPECT_EQ(Acquire(instance, started), "");
  EXPECT_TRUE(started && instance.Held());
#endif
}

// A later start hands its file to the holder: each file once, in the order they came; what lies
// beside the lock by that name and is not a plain file of this user's is left alone.
TEST_F(SingleInstanceTest, FilesHandedOverAreTakenOnceInTheOrderTheyCame) {
  const QString path = Path("korvanne.lock");
  SingleInstance holder(path);
  ASSERT_TRUE(holder.TryAcquire());
  SingleInstance later(path);
  // Before the holder looks: taken at once.
  ASSERT_TRUE(later.HandOver(PathFromUtf8("/teams/青空.tdt")));
  std::vector<std::string> taken;
  holder.TakeHandOvers(
      [&](const std::filesystem::path& file) { taken.push_back(PathToUtf8(file)); });
  EXPECT_EQ(taken, (std::vector<std::string>{"/teams/青空.tdt"}));

#ifdef Q_OS_UNIX
  // A link by a handed-over name, pointing at a file that names a season.
  const QString aim = Path("aim");
  std::ofstream(aim.toStdString()) << "/elsewhere/s.kvs";
  ASSERT_EQ(::symlink(aim.toStdString().c_str(),
                      Path("korvanne.lock.open-000000000000001-1.path").toStdString().c_str()),
            0);
#endif
  ASSERT_TRUE(later.HandOver("/seasons/s.kvs"));
  QTest::qWait(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return taken.size() == 2; }, 10000)) << taken.size();
  ASSERT_TRUE(later.HandOver("/teams/k.tdt"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return taken.size() == 3; }, 10000)) << taken.size();
  EXPECT_EQ(taken, (std::vector<std::string>{"/teams/青空.tdt", "/seasons/s.kvs", "/teams/k.tdt"}));
  // Each was taken away as it was read; the link stays, unread.
  const QStringList left =
      QDir(folder_.path()).entryList({QStringLiteral("*.path")}, QDir::Files | QDir::System);
#ifdef Q_OS_UNIX
  EXPECT_EQ(left, QStringList{QStringLiteral("korvanne.lock.open-000000000000001-1.path")});
#else
  EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
#endif
}

// A run that died, whose process id the system has given to this one since: Wine gives the
// first process of a fresh session the same id every time.
TEST_F(SingleInstanceTest, ALockNamingThisVeryProcessWasLeftByADeadRun) {
  const QString path = Path("korvanne.lock");
  WriteLock(path, QCoreApplication::applicationPid(), QCoreApplication::applicationName());
  SingleInstance instance(path);
  bool started = false;
  EXPECT_EQ(Acquire(instance, started), "");
  EXPECT_TRUE(started && instance.Held());
}

TEST_F(SingleInstanceTest, ALockThatCannotBeMadeStartsTheGameAndSaysSo) {
  ExpectAStartWithoutTheLock(Path("no/such/folder/korvanne.lock"));
}

#ifdef Q_OS_UNIX  // file owners and the runtime folder are Unix's
TEST_F(SingleInstanceTest, AnotherUsersLockDoesNotStopTheGame) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to own a file for another user";
  // As a live copy of this program would write it, but owned by another user.
  const QString path = Path("korvanne.lock");
  WriteLock(path, QCoreApplication::applicationPid(), QCoreApplication::applicationName());
  ASSERT_EQ(::chown(path.toLocal8Bit().constData(), 65534, 65534), 0);
  ExpectAStartWithoutTheLock(path);
}

// Without XDG_RUNTIME_DIR Qt stands in /tmp/runtime-USER, and gives nothing when another user
// owns that: the lock then has a name of this user's own, not one that anyone may take.
TEST_F(SingleInstanceTest, WithoutARuntimeFolderTheLockIsStillThisUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to own a folder for another user";
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), temp = qgetenv("TMPDIR");
  qunsetenv("XDG_RUNTIME_DIR");
  qputenv("TMPDIR", folder_.path().toLocal8Bit());
  const QString taken = Path("runtime-root");
  ASSERT_TRUE(QDir().mkdir(taken));
  ASSERT_EQ(::chown(taken.toLocal8Bit().constData(), 65534, 65534), 0);
  const QString path = SingleInstance::DefaultLockPath();
  qputenv("XDG_RUNTIME_DIR", runtime);
  qputenv("TMPDIR", temp);
  EXPECT_EQ(path, Path("korvanne-0.lock"));
}
#endif

}  // namespace
}  // namespace korvanne
