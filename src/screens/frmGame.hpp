// The match screen: the line score, both lineups, the diamond, the pitcher and the batter, the
// message of the moment and Next. It shows the match through MatchView on its labels and hands
// its start timer and Next to the engine's two steps.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <memory>

#include "flow.hpp"
#include "layout.hpp"
#include "match/engine.hpp"
#include "match/view.hpp"

namespace korvanne {

inline constexpr Form kGameForm{.name = "frmGame",
                                .caption = "試合",
                                .width = 8010,
                                .height = 4665,
                                .titleBar = TitleBar::CloseOnly};

namespace game_layout {

inline constexpr Font kGothic9{.family = "ＭＳ ゴシック", .points = 9};
inline constexpr Font kPGothic12{.family = "ＭＳ Ｐゴシック", .points = 12};
inline constexpr Font kPGothic12Bold{.family = "ＭＳ Ｐゴシック", .points = 12, .bold = true};
inline constexpr const char* kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};

// A label as the match screen's labels are by default: no border, left-aligned, opaque.
constexpr Control Label(const char* name, int index, int left, int top, int width, int height) {
  return Control{.name = name,
                 .index = index,
                 .left = left,
                 .top = top,
                 .width = width,
                 .height = height,
                 .opaque = true};
}
constexpr Control Centred(Control row) {
  row.align = Align::Center;
  return row;
}
constexpr Control Bordered(Control row) {
  row.border = true;
  return row;
}

constexpr auto Build() {
  std::array<Control, 106> rows{};
  std::size_t n = 0;
  // Line score: the grid, given by the y of each horizontal and the x of each vertical line.
  constexpr int kHorizontalY[] = {720, 420, 1020, -1, -1, -1, -1, -1, -1, 120, -1};
  constexpr int kVerticalX[] = {-1, -1, -1, 2520, 3420, 4320, 5220, 5940, 2040, -1, 5580};
  for (int i = 0; i <= 10; ++i) {
    if (kHorizontalY[i] >= 0) {
      rows[n++] = {.name = "Line1",
                   .index = i,
                   .kind = Kind::Line,
                   .left = 2040,
                   .top = kHorizontalY[i],
                   .width = 5940 - 2040,
                   .height = 0};
    } else {
      rows[n++] = {.name = "Line1",
                   .index = i,
                   .kind = Kind::Line,
                   .left = kVerticalX[i],
                   .top = 120,
                   .width = 0,
                   .height = 1020 - 120};
    }
  }
  for (int m = 0; m <= 10; ++m) {
    Control row = Centred(Label("lblKai", m, m <= 9 ? 2580 + 300 * m : 5640, 180, 255, 195));
    row.text = m <= 8 ? kDigits[m] : m == 9 ? "R" : "H";
    rows[n++] = row;
  }
  for (int s = 0; s < 2; ++s)
    rows[n++] = Centred(Label("lblTeamIni", s, 2100, 480 + 300 * s, 435, 195));
  for (int k = 0; k < 18; ++k) {
    rows[n++] = Centred(Label("lblIScore", k, 2580 + 300 * (k / 2), 480 + 300 * (k % 2), 255, 195));
  }
  for (int s = 0; s < 2; ++s) {
    Control runs = Label("lblTscore", s, 5280, 480 + 300 * s, 255, 195);
    runs.align = Align::Right;
    rows[n++] = runs;
  }
  for (int s = 0; s < 2; ++s) {
    Control hits = Label("lblTHit", s, 5640, 480 + 300 * s, 255, 195);
    hits.align = Align::Right;
    rows[n++] = hits;
  }
  // Lineups: visitors on the left, the home side on the right.
  for (int s = 0; s < 2; ++s) {
    rows[n++] = Centred(Bordered(Label("lblTeamName", s, 180 + 5940 * s, 120, 1695, 255)));
  }
  for (int s = 0; s < 2; ++s) {
    for (int j = 0; j < 10; ++j) {
      Control order =
          Centred(Label("lblDajun", j + 10 * s, 180 + 5940 * s, 480 + 300 * j, 255, 195));
      order.opaque = false;
      order.text = j < 9 ? kDigits[j] : "P";
      rows[n++] = order;
    }
  }
  for (int s = 0; s < 2; ++s) {
    for (int j = 0; j < 10; ++j) {
      rows[n++] = Centred(
          Bordered(Label("lblSenshu", j + 10 * s, 420 + 5940 * s, 420 + 300 * j, 1455, 255)));
    }
  }
  // Middle.
  rows[n++] = Centred(Bordered(Label("lblIning", -1, 3960, 1140, 1575, 255)));
  rows[n++] = Centred(Bordered(Label("lblScore", -1, 3960, 1440, 1575, 255)));
  constexpr int kRunnerAt[][3] = {
      {2, 3060, 1140}, {3, 2760, 1440}, {1, 3360, 1440}, {0, 3060, 1740}};
  for (const auto& at : kRunnerAt) {
    Control runner = Centred(Bordered(Label("lblRunner", at[0], at[1], at[2], 255, 255)));
    runner.font = kGothic9;
    rows[n++] = runner;
  }
  Control out = Label("Label2", -1, 4260, 1800, 495, 195);
  out.text = "OUT";
  out.align = Align::Right;
  rows[n++] = out;
  rows[n++] = Bordered(Label("lblOut", -1, 4800, 1740, 735, 255));
  Control p = Centred(Label("Label3", -1, 2460, 2220, 375, 195));
  p.text = "P";
  rows[n++] = p;
  rows[n++] = Label("lblPTeam", 0, 2940, 2220, 435, 195);
  Control pitcher = Bordered(Label("lblPName", 0, 3480, 2130, 2055, 315));
  pitcher.font = kPGothic12;
  rows[n++] = pitcher;
  Control result = Centred(Bordered(Label("lblResult", -1, 2400, 2460, 3135, 315)));
  result.font = kPGothic12Bold;
  rows[n++] = result;
  Control order = Centred(Label("Label4", -1, 2460, 2880, 375, 195));
  order.text = "1";
  rows[n++] = order;
  rows[n++] = Label("lblPTeam", 1, 2940, 2880, 435, 195);
  Control batter = Bordered(Label("lblPName", 1, 3480, 2790, 2055, 315));
  batter.font = kPGothic12;
  rows[n++] = batter;
  Control before = Label("Label1", -1, 2460, 3240, 1635, 195);
  before.text = "前打席までの内容";
  rows[n++] = before;
  Control history = Bordered(Label("lblDasekiResult", -1, 2460, 3480, 3075, 435));
  history.font = kGothic9;
  rows[n++] = history;
  rows[n++] = {.name = "Command1",
               .kind = Kind::Button,
               .left = 2040,
               .top = 4080,
               .width = 3915,
               .height = 375,
               .text = "Next",
               .font = kPGothic12Bold};
  if (n != rows.size()) throw "every row of the match screen is filled";
  return rows;
}

}  // namespace game_layout

inline constexpr auto kGameLayout = game_layout::Build();

class frmGame final : public MainWindow, public MatchView {
 public:
  explicit frmGame(ScreenContext& context);

  // MatchView on the labels.
  void SetText(Field field, int index, std::u32string_view text) override;
  void SetColor(Field field, int index, Rgb color) override;
  void SetNextEnabled(bool enabled) override;
  void SetCaption(std::u32string_view caption) override;
  void ShowWindow() override;

  std::array<QLabel*, 2> lblTeamName, lblTeamIni, lblTscore, lblTHit, lblPTeam, lblPName;
  std::array<QLabel*, 20> lblSenshu;
  std::array<QLabel*, 18> lblIScore;
  std::array<QLabel*, 4> lblRunner;
  QLabel* lblIning;
  QLabel* lblScore;
  QLabel* lblOut;
  QLabel* Label4;
  QLabel* lblDasekiResult;
  QLabel* lblResult;
  QPushButton* Command1;
  QTimer timerStart;

 private:
  void Form_Load();
  void timerStart_Timer();
  void Command1_Click();
  QLabel* FieldLabel(Field field, int index) const;

  Game game_;
};

}  // namespace korvanne
