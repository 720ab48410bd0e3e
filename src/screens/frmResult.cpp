#include "frmResult.hpp"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <utility>

#include "data/report_file.hpp"
#include "match/match_key.hpp"
#include "match/report.hpp"
#include "platform/file_filter.hpp"
#include "save_through_dialog.hpp"
#include "season/season_match.hpp"
#include "season/season_play.hpp"

namespace korvanne {

namespace {

// The report and the way back to the title as they always were; the two more buttons in the free
// space on either side of "タイトル画面へ", and the key in a strip below.
constexpr Row<frmResult> kRows[] = {
    {KORVANNE_MEMBER(frmResult, txtResult),
     {.left = 120, .top = 120, .width = 6015, .height = 2535, .font = kGothic9}},
    {KORVANNE_MEMBER(frmResult, cmdTitle),
     {.left = 2040, .top = 2820, .width = 2235, .height = 495, .text = "タイトル画面へ"}},
    {KORVANNE_MEMBER(frmResult, cmdSave),
     {.left = 120, .top = 2820, .width = 1740, .height = 495, .text = "結果を保存"}},
    {KORVANNE_MEMBER(frmResult, cmdReplay),
     {.left = 4395, .top = 2820, .width = 1740, .height = 495, .text = "もう一度見る"}},
    {{.name = "lblKey",
      .left = 1230,
      .top = 3480,
      .width = 1080,
      .height = 255,
      .text = "試合キー：",
      .align = Align::Right}},
    {KORVANNE_MEMBER(frmResult, txtKey), {.left = 2370, .top = 3420, .width = 2700, .height = 315}},
};

constexpr Table<frmResult> kTable{.form = {.name = "frmResult",
                                           .caption = "試合結果",
                                           .width = 6285,
                                           .height = 3855,
                                           .title_bar = TitleBar::CloseOnly},
                                  .rows = kRows};

// Reports go where the player keeps documents, not among the teams.
QString ReportFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

}  // namespace

const Table<frmResult>& frmResult::Layout() {
  return kTable;
}

frmResult::frmResult(ScreenContext& context, std::optional<std::u32string> report)
    : MainWindow(context) {
  BuildForm(*this, kTable);
  txtKey->setReadOnly(true);
  connect(cmdTitle, &QPushButton::clicked, this, [this] { cmdTitle_Click(); });
  connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
  connect(cmdReplay, &QPushButton::clicked, this, [this] { cmdReplay_Click(); });
  Form_Load(std::move(report));
}

void frmResult::Form_Load(std::optional<std::u32string> report) {
  ResultText = report ? std::move(*report)
                      : BuildMatchReport(context_.module1.Match, context_.module1.PlayerData);
  txtResult->setPlainText(ToQString(ResultText));
  txtKey->setText(QString::fromStdString(FormatMatchKey(context_.module1.Key)));
  txtResult->setFocus();
}

void frmResult::cmdTitle_Click() {
  // Back to the title, or in the pennant race to the season window.
  MoveOn(context_.module1.PennantRace ? Screen::Pennant : Screen::Title);
}

void frmResult::cmdSave_Click() {
  SaveThroughDialog(this, context_.dialogs, context_.messages, kReportFileFilter, ReportFolder(),
                    U"試合結果", [this](const std::filesystem::path& chosen, const auto& replace) {
                      return SaveReportFile(chosen, ResultText, replace);
                    });
}

void frmResult::cmdReplay_Click() {
  // The match inputs (teams, ballpark, attendance) are still those of this match, and so is its
  // key.
  MoveOn(Screen::Replay);
}

}  // namespace korvanne
