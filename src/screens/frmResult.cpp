#include "frmResult.hpp"

#include "match/report.hpp"

namespace korvanne {

namespace {

constexpr Row<frmResult> kRows[] = {
    {KORVANNE_MEMBER(frmResult, txtResult),
     {.left = 120, .top = 120, .width = 6015, .height = 2535, .font = kGothic9}},
    {KORVANNE_MEMBER(frmResult, cmdTitle),
     {.left = 2040, .top = 2820, .width = 2235, .height = 495, .text = "タイトル画面へ"}},
};

constexpr Table<frmResult> kTable{.form = {.name = "frmResult",
                                           .caption = "試合結果",
                                           .width = 6285,
                                           .height = 3480,
                                           .title_bar = TitleBar::CloseOnly},
                                  .rows = kRows};

}  // namespace

const Table<frmResult>& frmResult::Layout() {
  return kTable;
}

frmResult::frmResult(ScreenContext& context) : MainWindow(context) {
  BuildForm(*this, kTable);
  connect(cmdTitle, &QPushButton::clicked, this, [this] { cmdTitle_Click(); });
  Form_Load();
}

void frmResult::Form_Load() {
  ResultText = BuildMatchReport(context_.module1.Match, context_.module1.PlayerData);
  txtResult->setPlainText(ToQString(ResultText));
  txtResult->setFocus();
}

void frmResult::cmdTitle_Click() {
  MoveOn(Screen::Title);
}

}  // namespace korvanne
