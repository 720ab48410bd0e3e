/*
 * Lays out the match screen from a table built at compile time and acts as the display that the
 * match logic in game_ writes to. The constructor builds the form and starts a one-shot timer,
 * whose tick runs the first step; after that each click on Next runs another, until the game is
 * over and the click leads to the result screen. In between, game_ changes the window through the
 * Set functions, which find their label by field and index in FieldLabel.
 */
#include "frmGame.hpp"

namespace korvanne {

namespace {

using GameRow = Row<frmGame>;

// Indexed from 0, so kDigits[0] is "1"; serves both the inning headings and the batting order.
constexpr const char* kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};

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
// This helper and those below take the row by value and return the changed copy, so they can be
// nested around a Label in one constant expression.
constexpr Control Centered(Control row) {
  row.align = Align::Center;
  return row;
}
constexpr Control Bordered(Control row) {
  row.border = true;
  return row;
}
constexpr Control RightAligned(Control row) {
  row.align = Align::Right;
  return row;
}
constexpr Control WithFont(Control row, Font font) {
  row.font = font;
  return row;
}
constexpr Control WithText(Control row, const char* text) {
  row.text = text;
  return row;
}

// Rows with KORVANNE_MEMBER are tied to a member of frmGame, so that the code can reach the
// control later; rows with only a name are fixed parts of the picture. n is the next free row.
constexpr auto Build() {
  std::array<GameRow, 106> rows{};
  std::size_t n = 0;
  // Line score: the grid, given by the y of each horizontal and the x of each vertical line.
  constexpr int kHorizontalY[] = {720, 420, 1020, -1, -1, -1, -1, -1, -1, 120, -1};
  // -1 means that the line of this index is in the other array, and each index has a position in
  // just one of them. Index 3, for example, is -1 above and 2520 here: a vertical line at x 2520,
  // from y 120 down to 1020.
  constexpr int kVerticalX[] = {-1, -1, -1, 2520, 3420, 4320, 5220, 5940, 2040, -1, 5580};
  for (int i = 0; i <= 10; ++i) {
    if (kHorizontalY[i] >= 0) {
      rows[n++] = Control{.name = "Line1",
                          .index = i,
                          .kind = Kind::Line,
                          .left = 2040,
                          .top = kHorizontalY[i],
                          .width = 5940 - 2040,
                          .height = 0};
    } else {
      rows[n++] = Control{.name = "Line1",
                          .index = i,
                          .kind = Kind::Line,
                          .left = kVerticalX[i],
                          .top = 120,
                          .width = 0,
                          .height = 1020 - 120};
    }
  }
  for (int m = 0; m <= 10; ++m) {
    // Columns are 300 apart, so "R" (m = 9) stands at 2580 + 2700 = 5280. "H" has its own x, since
    // the formula would give 5580, exactly on the last vertical line of the grid.
    rows[n++] =
        WithText(Centered(Label("lblKai", m, m <= 9 ? 2580 + 300 * m : 5640, 180, 255, 195)),
                 m <= 8   ? kDigits[m]
                 : m == 9 ? "R"
                          : "H");
  }
  for (int s = 0; s < 2; ++s) {
    rows[n++] = {KORVANNE_MEMBER(frmGame, lblTeamIni),
                 Centered(Label("", s, 2100, 480 + 300 * s, 435, 195))};
  }
  for (int k = 0; k < 18; ++k) {
    // The index runs down the two sides first, then on to the next inning: k = 5 is column 2 (the
    // third inning) and row 1, at x 3180 and y 780.
    rows[n++] = {KORVANNE_MEMBER(frmGame, lblIScore),
                 Centered(Label("", k, 2580 + 300 * (k / 2), 480 + 300 * (k % 2), 255, 195))};
  }
  for (int s = 0; s < 2; ++s) {
    rows[n++] = {KORVANNE_MEMBER(frmGame, lblTscore),
                 RightAligned(Label("", s, 5280, 480 + 300 * s, 255, 195))};
  }
  for (int s = 0; s < 2; ++s) {
    rows[n++] = {KORVANNE_MEMBER(frmGame, lblTHit),
                 RightAligned(Label("", s, 5640, 480 + 300 * s, 255, 195))};
  }
  // Lineups: visitors on the left, the home side on the right.
  for (int s = 0; s < 2; ++s) {
    // The right-hand lineup is the left-hand one moved by 5940: x 180 becomes 6120.
    rows[n++] = {KORVANNE_MEMBER(frmGame, lblTeamName),
                 Centered(Bordered(Label("", s, 180 + 5940 * s, 120, 1695, 255)))};
  }
  for (int s = 0; s < 2; ++s) {
    for (int j = 0; j < 10; ++j) {
      Control order =
          Centered(Label("lblDajun", j + 10 * s, 180 + 5940 * s, 480 + 300 * j, 255, 195));
      // The number's box reaches from 180 to 435, 15 past the left edge of the name box at 420, so
      // it is not given an opaque background that could cover that border.
      order.opaque = false;
      rows[n++] = WithText(order, j < 9 ? kDigits[j] : "P");
    }
  }
  for (int s = 0; s < 2; ++s) {
    for (int j = 0; j < 10; ++j) {
      // Indices 0 to 9 are the visitors and 10 to 19 the home side, the tenth of each being the
      // "P" row. The constructor's colours rely on this split.
      rows[n++] = {
          KORVANNE_MEMBER(frmGame, lblSenshu),
          Centered(Bordered(Label("", j + 10 * s, 420 + 5940 * s, 420 + 300 * j, 1455, 255)))};
    }
  }
  // Middle.
  rows[n++] = {KORVANNE_MEMBER(frmGame, lblIning),
               Centered(Bordered(Label("", -1, 3960, 1140, 1575, 255)))};
  rows[n++] = {KORVANNE_MEMBER(frmGame, lblScore),
               Centered(Bordered(Label("", -1, 3960, 1440, 1575, 255)))};
  // Each entry is index, left, top. The boxes form a diamond: 2 at the top, 3 on the left, 1 on
  // the right and 0 at the bottom.
  constexpr int kRunnerAt[][3] = {
      {2, 3060, 1140}, {3, 2760, 1440}, {1, 3360, 1440}, {0, 3060, 1740}};
  for (const auto& at : kRunnerAt) {
    rows[n++] = {KORVANNE_MEMBER(frmGame, lblRunner),
                 WithFont(Centered(Bordered(Label("", at[0], at[1], at[2], 255, 255))), kGothic9)};
  }
  rows[n++] = WithText(RightAligned(Label("Label2", -1, 4260, 1800, 495, 195)), "OUT");
  rows[n++] = {KORVANNE_MEMBER(frmGame, lblOut), Bordered(Label("", -1, 4800, 1740, 735, 255))};
  rows[n++] = WithText(Centered(Label("Label3", -1, 2460, 2220, 375, 195)), "P");
  rows[n++] = {KORVANNE_MEMBER(frmGame, lblPTeam), Label("", 0, 2940, 2220, 435, 195)};
  rows[n++] = {KORVANNE_MEMBER(frmGame, lblPName),
               WithFont(Bordered(Label("", 0, 3480, 2130, 2055, 315)), kPGothic12)};
  rows[n++] = {KORVANNE_MEMBER(frmGame, lblResult),
               WithFont(Centered(Bordered(Label("", -1, 2400, 2460, 3135, 315))), kPGothic12Bold)};
  // Tied to a member, unlike the "P" above it, because the match can rewrite this text through
  // Field::Label4; "1" is only what it starts with.
  rows[n++] = {KORVANNE_MEMBER(frmGame, Label4),
               WithText(Centered(Label("", -1, 2460, 2880, 375, 195)), "1")};
  rows[n++] = {KORVANNE_MEMBER(frmGame, lblPTeam), Label("", 1, 2940, 2880, 435, 195)};
  rows[n++] = {KORVANNE_MEMBER(frmGame, lblPName),
               WithFont(Bordered(Label("", 1, 3480, 2790, 2055, 315)), kPGothic12)};
  rows[n++] = WithText(Label("Label1", -1, 2460, 3240, 1635, 195), "前打席までの内容");
  rows[n++] = {KORVANNE_MEMBER(frmGame, lblDasekiResult),
               WithFont(Bordered(Label("", -1, 2460, 3480, 3075, 435)), kGothic9)};
  rows[n++] = {KORVANNE_MEMBER(frmGame, Command1),
               {.left = 2040,
                .top = 4080,
                .width = 3915,
                .height = 375,
                .text = "Next",
                .font = kPGothic12Bold}};
  // The table is a constant expression, so reaching this throw stops the build. Too many rows stop
  // it as well, by writing past the array. Whoever adds or removes a control must change the 106
  // above to match.
  if (n != rows.size()) throw "every row of the match screen is filled";
  return rows;
}

constexpr auto kRows = Build();

constexpr Table<frmGame> kTable{.form = {.name = "frmGame",
                                         .caption = "試合",
                                         .width = 8010,
                                         .height = 4665,
                                         .title_bar = TitleBar::CloseOnly},
                                .rows = kRows};

}  // namespace

const Table<frmGame>& frmGame::Layout() {
  return kTable;
}

// game_ chooses its generator by looking at replay_rnd_, so the header must declare replay_rnd_
// before game_: members are initialised in the order of declaration. The cast gives both branches
// the common type UniformSource.
frmGame::frmGame(ScreenContext& context, std::optional<MatchKey> replay)
    : MainWindow(context),
      replay_rnd_(replay ? std::optional<MtRandom>(*replay) : std::nullopt),
      game_(context.module1.PlayerData, context.module1.Match, this, context.pacer,
            replay_rnd_ ? static_cast<UniformSource&>(*replay_rnd_) : context.rnd) {
  // Nothing draws between here and the match's first plate appearance.
  context.module1.Key = replay ? *replay : context.rnd.Key();
  // The label and button members are used from here on, so the form has to be built before the
  // lines below.
  BuildForm(*this, kTable);
  for (QLabel* name : lblTeamName) DrawNarrower(*name);  // 20 half-width characters
  for (int k = 0; k < 20; ++k) {
    const Rgb side = k < 10 ? kVisitorColor : kHomeColor;
    SetTextColor(*lblSenshu[k], side.r, side.g, side.b);
  }
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  // The first step waits for the event loop, so it runs after the constructor has returned and the
  // flow has connected MovedOn and made this the current window.
  timerStart.setSingleShot(true);
  timerStart.setInterval(1);
  connect(&timerStart, &QTimer::timeout, this, [this] { timerStart_Timer(); });
  Form_Load();
}

void frmGame::Form_Load() {
  // A step may wait in a nested event loop that still delivers clicks; with Next enabled, a click
  // there would call NextStep in the middle of StartStep. The match enables the button through
  // SetNextEnabled.
  Command1->setEnabled(false);
  timerStart.start();
}

void frmGame::timerStart_Timer() {
  timerStart.stop();
  game_.StartStep();
}

void frmGame::Command1_Click() {
  // Asked before the step, so the final state of the match stays on the screen until the player
  // clicks once more.
  if (game_.GameOver()) {
    MoveOn(Screen::Result);
    return;
  }
  game_.NextStep();
}

// index counts only for the fields that are arrays and is not checked against their size:
// lblSenshu takes 0 to 19, lblIScore 0 to 17. For a single label it is ignored.
QLabel* frmGame::FieldLabel(Field field, int index) const {
  const auto at = static_cast<std::size_t>(index);
  switch (field) {
    case Field::lblTeamName:
      return lblTeamName[at];
    case Field::lblSenshu:
      return lblSenshu[at];
    case Field::lblTeamIni:
      return lblTeamIni[at];
    case Field::lblIScore:
      return lblIScore[at];
    case Field::lblTscore:
      return lblTscore[at];
    case Field::lblTHit:
      return lblTHit[at];
    case Field::lblIning:
      return lblIning;
    case Field::lblScore:
      return lblScore;
    case Field::lblOut:
      return lblOut;
    case Field::lblRunner:
      return lblRunner[at];
    case Field::lblPTeam:
      return lblPTeam[at];
    case Field::lblPName:
      return lblPName[at];
    case Field::Label4:
      return Label4;
    case Field::lblDasekiResult:
      return lblDasekiResult;
    case Field::lblResult:
      return lblResult;
  }
  // Reached only by a value without a case. SetText and SetColor use the pointer without testing
  // it, so a new Field needs its case above.
  return nullptr;
}

void frmGame::SetText(Field field, int index, std::u32string_view text) {
  QLabel* label = FieldLabel(field, index);
  label->setText(ToQString(text));
  // The name box keeps its size; a long name shows whole on hover.
  if (field == Field::lblTeamName) label->setToolTip(label->text());
}

void frmGame::SetColor(Field field, int index, Rgb color) {
  SetTextColor(*FieldLabel(field, index), color.r, color.g, color.b);
}

void frmGame::SetNextEnabled(bool enabled) {
  Command1->setEnabled(enabled);
  // Next keeps the keyboard focus, so that Space or Enter goes on as a click does.
  if (enabled) Command1->setFocus();
}

void frmGame::SetCaption(std::u32string_view caption) {
  setWindowTitle(ToQString(caption));
}

void frmGame::ShowWindow() {
  // Calling this again while the window is up changes nothing.
  if (!isVisible()) show();
}

}  // namespace korvanne
