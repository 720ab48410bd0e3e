// The running match: the rules of one plate appearance, the base running, the progression of the
// half-innings and the end rules, driven by two entry points (the start step and the Next step).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/roster.hpp"
#include "pacer.hpp"
#include "random.hpp"
#include "state.hpp"
#include "view.hpp"

namespace korvanne {

// Result code of one plate appearance from the batter's and the pitcher's records, by the rule of
// rules.hpp: only as many draws as needed.
std::int16_t JudgeDaseki(std::u32string_view batter, std::u32string_view pitcher,
                         UniformSource& rnd);

// The pauses of the steps, in milliseconds, named by when they apply. They are the pace of a
// watched match; batch play passes a pacer that does not wait.
struct StepPauses {
  std::int32_t play_ball;     // the opening: "プレイボール" before Next is first enabled
  std::int32_t per_base;      // every base a hit advances the runners
  std::int32_t run_at_home;   // a run's mark stays at home before the scoreboard changes
  std::int32_t result_shown;  // the result stays shown after the plate appearance
  std::int32_t before_next_batter;  // result and history empty before the next batter appears
  std::int32_t change_of_sides;     // "チェンジ" after a third out that does not end the match
};
inline constexpr StepPauses kPauses = {
    .play_ball = 2000,
    .per_base = 300,
    .run_at_home = 150,
    .result_shown = 400,
    .before_next_batter = 100,
    .change_of_sides = 1000,
};

// What a step left behind.
enum class StepEnd {
  Waiting,  // the match goes on; Next is enabled again
  Ended,    // the match is over ("ゲームセット"); the next press opens the result screen
  Closing,  // a pause reported that the program is ending; the view was not touched after it
};

class Game {
 public:
  // view may be null: then nothing is shown. With keep_texts false the play-by-play, the batters'
  // histories and the home-run lists are not built (the numbers of the match are the same); for
  // batch simulation only, since the report needs them.
  Game(const PlayerTable& PlayerData, MatchState& state, MatchView* view, Pacer& pacer,
       UniformSource& rnd, bool keep_texts = true);

  // Body of timerStart_Timer after the timer is disarmed: InitGame, the first half-inning,
  // "プレイボール" for 2000 ms, then Next enabled.
  StepEnd StartStep();
  // Body of Command1_Click while GameOver is 0: one plate appearance. The caller opens the result
  // screen instead when GameOver() is already 1.
  StepEnd NextStep();

  bool GameOver() const { return GameOver_ != 0; }
  std::int16_t AttackSide() const { return AttackSide_; }
  // Home runs of side in this match, counted also when the home-run lists are not built.
  int HomeRuns(int side) const { return HomeRuns_[static_cast<std::size_t>(side)]; }

  // The routines of the steps, in the order of the game; public so tests can drive them.
  void InitGame();
  void StartHalfInning();
  void AddOut();
  bool AdvanceRunners(std::int16_t bases);  // false: the program is ending
  void NextBatter();
  std::int16_t JudgeGameEnd();  // 0 visitors won, 1 home won, 2 draw, 3 goes on

 private:
  void ResolveLineup(std::size_t side);
  StepEnd EndMatch();

  std::u32string_view Record(std::int16_t index) const;
  std::u32string_view BatterRecord() const;
  std::u32string_view PitcherRecord() const;
  int InningRow() const;
  void Show(Field field, int index, std::u32string_view text);
  void ShowNumber(Field field, int index, int value);
  static void AppendLabel(std::u32string& out, std::u32string_view record);
  std::u32string_view Label(std::u32string_view record);
  void AppendHalfInningTitle(std::u32string& out) const;
  std::u32string_view ScoreLine();

  const PlayerTable& PlayerData_;
  MatchState& m_;
  MatchView* view_;
  Pacer& pacer_;
  UniformSource& rnd_;
  bool keep_texts_;
  std::int16_t AttackSide_ = 0;
  std::int16_t GameOver_ = 0;
  PerSide<int> HomeRuns_{};
  std::u32string scratch_;  // the text being shown; reused so that showing allocates little
};

}  // namespace korvanne
