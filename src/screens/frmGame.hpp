// The match screen: the line score, both lineups, the diamond, the pitcher and the batter, the
// message of the moment and Next. It shows the match through MatchView on its labels and hands
// its start timer and Next to the engine's two steps.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>

#include "layout.hpp"
#include "main_window.hpp"
#include "match/engine.hpp"
#include "match/view.hpp"

namespace korvanne {

class frmGame final : public MainWindow, public MatchView {
 public:
  // replay: the key of a match to play again, on a generator of the window's own.
  explicit frmGame(ScreenContext& context, std::optional<MatchKey> replay = std::nullopt);
  static const Table<frmGame>& Layout();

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

  std::optional<MtRandom> replay_rnd_;  // before game_, which draws from it
  Game game_;
};

}  // namespace korvanne
