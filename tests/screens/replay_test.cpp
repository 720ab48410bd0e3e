// The result screen's key, its save of the report as a text file and its second watching of the
// same match, with team files and reports on disk.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <sstream>

#include "data/text.hpp"
#include "harness.hpp"
#include "match/match_key.hpp"
#include "match/report.hpp"
#include "screens/frmGame.hpp"
#include "screens/frmResult.hpp"
#include "screens/frmSelectCard.hpp"
#include "screens/frmTitle.hpp"
#include "teams_on_disk.hpp"
#include "watching.hpp"

namespace korvanne {
namespace {

using testing::Harness;
using testing::kAozora;
using testing::kKurenai;
using testing::Shown;
using testing::TeamsOnDisk;
using testing::WatchToTheEnd;

std::string FileBytes(const QString& path) {
  std::ifstream in(FilePath(path), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// From the title through the setup (both teams from files, the ballpark and the attendance
// given) to the start of the match.
void StartFromTitle(Harness& h, TeamsOnDisk& disk, const QString& park, const QString& attendance) {
  h.flow.OpenTitle();
  Shown<frmTitle>("frmTitle")->cmdSelectCard->click();
  auto* setup = Shown<frmSelectCard>("frmSelectCard");
  h.dialogs.answers = {disk.Team("aozora.tdt", kAozora), disk.Team("kurenai.tdt", kKurenai)};
  setup->Command1[0]->click();
  setup->Command1[1]->click();
  setup->txtParkName->setText(park);
  setup->txtNyujouSu->setText(attendance);
  setup->cmdOK->click();
}

// The key is where the one sequence stood: past the catchphrases and the earlier match. A second
// watching from the key shows the same report and key, and leaves the sequence where it was.
TEST(Replay, TheKeyPlaysTheSameMatchAgainAndTheSequenceGoesOn) {
  TeamsOnDisk disk;
  Harness h(20261231);
  StartFromTitle(h, disk, QStringLiteral("海風スタジアム"), QStringLiteral("12345"));
  frmResult* first = WatchToTheEnd();
  ASSERT_NE(first, nullptr);
  // One catchphrase was drawn before the first match.
  EXPECT_EQ(first->txtKey->text(), QStringLiteral("20261231-1"));
  EXPECT_TRUE(first->txtKey->isReadOnly());
  const MatchKey first_key = h.module1->Key;
  const std::u32string first_report = first->ResultText;

  // A second match from a second visit to the title: its key counts every value drawn so far.
  first->cmdTitle->click();
  StartFromTitle(h, disk, QStringLiteral("海風スタジアム"), QStringLiteral("12345"));
  frmResult* second = WatchToTheEnd();
  ASSERT_NE(second, nullptr);
  const MatchKey key = h.module1->Key;
  EXPECT_GT(key.draws, first_key.draws + 100);
  const QString shown_key = second->txtKey->text();
  EXPECT_EQ(shown_key, QString::fromStdString(FormatMatchKey(key)));
  const std::u32string report = second->ResultText;
  EXPECT_NE(report, first_report);
  const MatchKey before_replay = h.rnd.Key();

  second->cmdReplay->click();
  EXPECT_EQ(Harness::Shown("frmResult"), nullptr);
  frmResult* again = WatchToTheEnd();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->ResultText, report);
  EXPECT_EQ(again->txtResult->toPlainText(),
            ToQString(report).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  EXPECT_EQ(again->txtKey->text(), shown_key);
  EXPECT_EQ(h.rnd.Key(), before_replay) << "the watching again draws nothing from the sequence";

  // And again from that screen, then back to the title, whose catchphrase is the sequence's next.
  again->cmdReplay->click();
  frmResult* third = WatchToTheEnd();
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->ResultText, report);
  third->cmdTitle->click();
  EXPECT_EQ(h.rnd.Key(), (MatchKey{before_replay.seed, before_replay.draws + 1}));
  EXPECT_EQ(h.quits, 0);
}

// The key's generator against the one the game drew from: the match from the key is the match.
TEST(Replay, AMatchFromItsKeyIsTheMatchPlayedOnTheSequence) {
  Harness h(5);
  h.module1->Match.TeamData = {std::u32string(kAozora), std::u32string(kKurenai)};
  h.module1->Match.ParkName = U"甲子山";
  h.module1->Match.NyujouSu = 7;
  for (int i = 0; i < 1000; ++i) h.rnd.Rnd();  // as far on as a few matches take it
  h.flow.OpenGame();
  frmResult* watched = WatchToTheEnd();
  ASSERT_NE(watched, nullptr);
  EXPECT_EQ(h.module1->Key, (MatchKey{5, 1000}));
  const std::u32string report = watched->ResultText;
  watched->close();  // a close by the close box: the program "ends", and the state stays
  Harness::CloseAll();

  Harness fresh(99);  // another run: only the key and the match inputs are the same
  fresh.module1->Match.TeamData = h.module1->Match.TeamData;
  fresh.module1->Match.ParkName = U"甲子山";
  fresh.module1->Match.NyujouSu = 7;
  fresh.flow.OpenGame(MatchKey{5, 1000});
  frmResult* replayed = WatchToTheEnd();
  ASSERT_NE(replayed, nullptr);
  EXPECT_EQ(replayed->ResultText, report);
  EXPECT_EQ(replayed->txtKey->text(), QStringLiteral("5-1000"));
}

struct ResultOnScreen {
  ResultOnScreen() {
    h.module1->Match.TeamData = {std::u32string(kAozora), std::u32string(kKurenai)};
    h.module1->Match.ParkName = U"ユニヴァーススタジアム";
    h.module1->Match.NyujouSu = 25000;
    h.flow.OpenGame();
    result = WatchToTheEnd();
    EXPECT_NE(result, nullptr);
    EXPECT_TRUE(folder.isValid());
    expected = std::string("\xEF\xBB\xBF") + ToUtf8(result->ResultText);
  }
  Harness h{31};
  frmResult* result = nullptr;
  QTemporaryDir folder;
  std::string expected;
};

// The saved file: a byte order mark, then the report in UTF-8 with its CR LF line ends.
TEST(SaveReport, TheReportIsSavedInUtf8WithItsCrLfAfterAByteOrderMark) {
  ResultOnScreen screen;
  auto& h = screen.h;
  const QString path = screen.folder.filePath(QStringLiteral("試合.txt"));
  h.dialogs.answers = {path};
  screen.result->cmdSave->click();
  ASSERT_EQ(h.dialogs.calls.size(), 1u);
  EXPECT_EQ(h.dialogs.calls[0].kind, U"save");
  EXPECT_EQ(h.dialogs.calls[0].filter, U"テキスト(*.txt)|*.txt");
  EXPECT_EQ(h.dialogs.calls[0].owner, screen.result);
  const std::string bytes = FileBytes(path);
  EXPECT_EQ(bytes, screen.expected);
  EXPECT_TRUE(
      bytes.starts_with("\xEF\xBB\xBF青空クラブ 対 紅ツバメ\r\n球場：ユニヴァーススタジアム\r\n"));
  EXPECT_TRUE(bytes.ends_with("\r\n試合終了\r\n\r\n"));
  EXPECT_EQ(bytes.find("\n"), bytes.find("\r\n") + 1) << "every line ends in CR LF";
  ASSERT_EQ(h.messages.shown.size(), 1u);
  EXPECT_EQ(h.messages.shown[0],
            (Message{U"試合結果を保存しました", U"保存完了", MessageIcon::Information}));
  // The screen stays, and its report with it.
  EXPECT_EQ(Harness::Shown("frmResult"), screen.result);
  EXPECT_EQ(h.quits, 0);
}

// ".txt" is appended as the editor appends ".tdt"; a file under the appended name is replaced
// only after a yes; a cancelled dialog and a folder that is not there leave everything as it was.
TEST(SaveReport, TheExtensionTheQuestionTheCancelAndAFailure) {
  ResultOnScreen screen;
  auto& h = screen.h;
  const QString chosen = screen.folder.filePath(QStringLiteral("report"));
  const QString target = chosen + QStringLiteral(".txt");
  h.dialogs.answers = {chosen};
  screen.result->cmdSave->click();
  EXPECT_EQ(FileBytes(target), screen.expected);
  EXPECT_FALSE(QFile::exists(chosen));

  h.messages.shown.clear();
  { std::ofstream(FilePath(target), std::ios::binary) << "old"; }
  h.dialogs.answers = {chosen};
  h.messages.answers = {false};
  screen.result->cmdSave->click();
  ASSERT_EQ(h.messages.shown.size(), 1u);
  EXPECT_EQ(h.messages.shown[0],
            Warning(U"「report.txt」は既にあります。\r\n置き換えますか？", U"ファイルを保存"));
  EXPECT_EQ(FileBytes(target), "old");

  h.messages.shown.clear();
  h.dialogs.answers = {chosen};
  h.messages.answers = {true};
  screen.result->cmdSave->click();
  EXPECT_EQ(FileBytes(target), screen.expected);
  ASSERT_EQ(h.messages.shown.size(), 2u);
  EXPECT_EQ(h.messages.shown[1].title, U"保存完了");

  h.messages.shown.clear();
  h.dialogs.answers = {QString()};
  screen.result->cmdSave->click();
  EXPECT_TRUE(h.messages.shown.empty());

  const QString nowhere = screen.folder.filePath(QStringLiteral("なし/report.TXT"));
  h.dialogs.answers = {nowhere};
  screen.result->cmdSave->click();
  ASSERT_EQ(h.messages.shown.size(), 1u);
  EXPECT_EQ(h.messages.shown[0],
            Warning(U"試合結果を保存できませんでした（保存先のフォルダがありません）\r\n" +
                    FromQString(nowhere)));
  EXPECT_EQ(QDir(screen.folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList{QStringLiteral("report.txt")});
}

}  // namespace
}  // namespace korvanne
