/*
 * Plays one baseball match over a shared MatchState, a step at a time. StartStep resets the state
 * and opens the first half-inning; each NextStep then plays one plate appearance, from the draw
 * through outs, runners and score to the end-of-match check. The view may be null, and log texts
 * are built only on request, so the same rules also run without display or text. A pause that
 * returns false abandons the step at that point with Closing. Labels are built in the one buffer
 * scratch_, so a view returned from it holds only until the next label is built.
 */
#include "engine.hpp"

#include "data/team_file.hpp"
#include "data/text.hpp"
#include "rules.hpp"
#include "tables.hpp"

namespace korvanne {

namespace {

constexpr std::u32string_view kCrLf = U"\r\n";
constexpr std::u32string_view kMark = U"●";

// Int(Rnd * n) for n > 0: Rnd lies in [0, 1), so the truncation is the floor.
int Draw(UniformSource& rnd, int n) {
  return static_cast<int>(rnd.Rnd() * n);
}

}  // namespace

// Uses one draw for an out, two for a single and three for an extra-base hit. Batch play promises
// the same draws as Game, so their number and order are part of the result. With t.hit at 300, a
// first draw of 299 is a hit and 300 an out.
std::int16_t JudgeDaseki(std::u32string_view batter, std::u32string_view pitcher,
                         UniformSource& rnd) {
  const Thresholds t = ThresholdsOf(RatingsOf(batter), RatingsOf(pitcher));
  if (Draw(rnd, kHitDraw) >= t.hit) return kOut;
  if (Draw(rnd, kHitDraw) >= t.extra) return kSingle;
  return kExtraBaseKind[static_cast<std::size_t>(Draw(rnd, kKindDraw))];
}

Game::Game(const PlayerTable& PlayerData, MatchState& state, MatchView* view, Pacer& pacer,
           UniformSource& rnd, bool keep_texts)
    : PlayerData_(PlayerData),
      m_(state),
      view_(view),
      pacer_(pacer),
      rnd_(rnd),
      keep_texts_(keep_texts) {}

// ---- Helpers over the state ----------------------------------------------------------------

std::u32string_view Game::Record(std::int16_t index) const {
  return PlayerRecord(PlayerData_, index);
}

std::u32string_view Game::BatterRecord() const {
  const auto side = static_cast<std::size_t>(AttackSide_);
  return Record(m_.Lineup[static_cast<std::size_t>(m_.Dajun[side])][side]);
}

// Row 9 of Lineup holds the pitcher, after the nine batting slots 0 to 8; the pitcher comes from
// the side that is not attacking.
std::u32string_view Game::PitcherRecord() const {
  return Record(m_.Lineup[9][static_cast<std::size_t>(1 - AttackSide_)]);
}

// Two half-innings share a row: 16 and 17 both give 8, the ninth inning.
int Game::InningRow() const {
  return m_.HalfInning / 2;
}

// Does not test view_, so callers must do so first; the same holds for ShowNumber.
void Game::Show(Field field, int index, std::u32string_view text) {
  view_->SetText(field, index, text);
}

void Game::ShowNumber(Field field, int index, int value) {
  view_->SetText(field, index, Decimal(value));
}

// A space and the name field: the pitcher and batter labels and the play-by-play's batter.
void Game::AppendLabel(std::u32string& out, std::u32string_view record) {
  out += U' ';
  out += PlayerName(record);
}

// The result points into scratch_: use it before anything else writes there.
std::u32string_view Game::Label(std::u32string_view record) {
  scratch_.clear();
  AppendLabel(scratch_, record);
  return scratch_;
}

// The literal holds two characters per side, the first pair padded with a full-width space. Row 2
// with side 1 gives 3回ウラ.
void Game::AppendHalfInningTitle(std::u32string& out) const {
  out += Decimal(InningRow() + 1);
  out += U"回";
  out += std::u32string_view(U"表　ウラ").substr(static_cast<std::size_t>(AttackSide_) * 2, 2);
}

std::u32string_view Game::ScoreLine() {
  scratch_.clear();
  scratch_ += m_.TeamIni[0];
  scratch_ += U' ';
  scratch_ += Decimal(m_.TeamScore[0]);
  scratch_ += U'-';
  scratch_ += Decimal(m_.TeamScore[1]);
  scratch_ += U' ';
  scratch_ += m_.TeamIni[1];
  return scratch_;
}

// ---- Set-up ----------------------------------------------------------------------------------

void Game::InitGame() {
  if (view_) {
    for (int k = 0; k < kHalfInnings; ++k) Show(Field::lblIScore, k, U"");
  }
  for (std::size_t s = 0; s < 2; ++s) {
    const std::u32string& line = m_.TeamData[s];
    // Has to come before the name labels below, which read the indexes it fills in.
    ResolveLineup(s);
    for (std::size_t j = 0; j < kSlotCount; ++j) {
      if (view_)
        Show(Field::lblSenshu, static_cast<int>(j + kSlotCount * s),
             PlayerName(Record(m_.Lineup[j][s])));
      m_.DasekiResult[j][s].clear();
    }
    for (auto& inning : m_.InningScore) inning[s] = 0;
    m_.TeamIni[s] = GetTeamIni(line).value_or(std::u32string());
    m_.TeamName[s] = GetTeamName(line).value_or(std::u32string());
    if (view_) Show(Field::lblTeamName, static_cast<int>(s), m_.TeamName[s]);
    m_.TeamHit[s] = 0;
    m_.TeamScore[s] = 0;
    if (view_) {
      Show(Field::lblTeamIni, static_cast<int>(s), m_.TeamIni[s]);
      Show(Field::lblTscore, static_cast<int>(s), U"0");
      Show(Field::lblTHit, static_cast<int>(s), U"0");
    }
    // Reset only here, not per half-inning, so each side's batting order carries on from one
    // inning to the next.
    m_.Dajun[s] = 0;
    m_.HomerList[s].clear();
    HomeRuns_[s] = 0;
  }
  m_.Box = BoxScore{};
  m_.HalfInning = 0;
  GameOver_ = 0;
  m_.GameLog.clear();
  if (view_) {
    scratch_.clear();
    scratch_ += m_.TeamName[0];
    scratch_ += U" 対 ";
    scratch_ += m_.TeamName[1];
    view_->SetCaption(scratch_);
  }
}

// Lineup(j, s) = FindPlayer(GetSlotID(TeamData(s), j)). The roster does not change once it is
// loaded, so a batch of matches between the same teams walks it only for the first match: an
// unchanged line keeps its indexes as long as each still names a record with that slot's ID.
void Game::ResolveLineup(std::size_t s) {
  const std::u32string_view line = m_.TeamData[s];
  bool same = m_.LineupSource[s] == line;
  for (std::size_t j = 0; same && j < kSlotCount; ++j) {
    const std::u32string_view id = line.substr(j * kSlotLength, kSlotLength);
    // The size test stops at the first incomplete ID, so a short or empty line never makes substr
    // start past its end. It also sends a fresh state, where both strings are empty, to the full
    // lookup.
    same = id.size() == kSlotLength && PlayerId(Record(m_.Lineup[j][s])) == id;
  }
  if (same) return;
  for (std::size_t j = 0; j < kSlotCount; ++j) {
    m_.Lineup[j][s] = FindPlayer(PlayerData_, GetSlotID(line, static_cast<int>(j)));
  }
  m_.LineupSource[s] = line;
}

// ---- Start of a half-inning ----------------------------------------------------------------

void Game::StartHalfInning() {
  // Set first, because BatterRecord, PitcherRecord and the half-inning title all depend on it.
  AttackSide_ = static_cast<std::int16_t>(AttackSideOf(m_.HalfInning));
  const auto side = static_cast<std::size_t>(AttackSide_);
  if (view_) {
    for (int b = 0; b < 4; ++b) Show(Field::lblRunner, b, U"");
    scratch_.clear();
    AppendHalfInningTitle(scratch_);
    Show(Field::lblIning, 0, scratch_);
    Show(Field::lblScore, 0, ScoreLine());
    Show(Field::lblOut, 0, U"");
    ShowNumber(Field::Label4, 0, m_.Dajun[side] + 1);
    Show(Field::lblPTeam, 0, m_.TeamIni[1 - side]);
    // Index 0 is the pitcher's label and 1 the batter's, so the two always get opposite team
    // colours.
    view_->SetColor(Field::lblPName, 0, AttackSide_ == 0 ? kHomeColor : kVisitorColor);
    Show(Field::lblPName, 0, Label(PitcherRecord()));
    Show(Field::lblPTeam, 1, m_.TeamIni[side]);
    view_->SetColor(Field::lblPName, 1, AttackSide_ == 1 ? kHomeColor : kVisitorColor);
    Show(Field::lblPName, 1, Label(BatterRecord()));
    ShowNumber(Field::lblIScore, m_.HalfInning,
               m_.InningScore[static_cast<std::size_t>(InningRow())][side]);
    Show(Field::lblDasekiResult, 0,
         m_.DasekiResult[static_cast<std::size_t>(m_.Dajun[side])][side]);
  }
  // RunnerBits and Box.on_base describe the same bases, one as bits and one as batting slots, and
  // must be cleared together.
  m_.OutCount = 0;
  m_.RunnerBits = 0;
  m_.Box.on_base = {kNoRunner, kNoRunner, kNoRunner};
  if (view_) Show(Field::lblResult, 0, U"");
  if (keep_texts_) {
    AppendHalfInningTitle(m_.GameLog);
    m_.GameLog += U"  ";
    m_.GameLog += m_.TeamName[side];
    m_.GameLog += U"の攻撃";
    m_.GameLog += kCrLf;
  }
}

// ---- One plate appearance ------------------------------------------------------------------

void Game::AddOut() {
  ++m_.OutCount;
  if (view_) {
    scratch_.clear();
    for (int i = 0; i < m_.OutCount; ++i) scratch_ += kMark;
    Show(Field::lblOut, 0, scratch_);
  }
}

// Moves everyone one base per pass. With slot 3 on first and slot 4 hitting a double, on_base goes
// from {3, none, none} to {4, 3, none} and then {none, 4, 3}. Returns false if a pause is cut
// short; the hit is then not yet counted.
bool Game::AdvanceRunners(std::int16_t bases) {
  const auto side = static_cast<std::size_t>(AttackSide_);
  const auto row = static_cast<std::size_t>(InningRow());
  const auto batter = static_cast<std::int8_t>(m_.Dajun[side]);
  BatterBox& hitter = m_.Box.batters[static_cast<std::size_t>(batter)][side];
  auto& on_base = m_.Box.on_base;
  for (int i = 1; i <= bases; ++i) {
    m_.RunnerBits = static_cast<std::int16_t>(RunnerBitsAfterStep(m_.RunnerBits, i));
    // The same step for who stands where: the runner on third goes home.
    const std::int8_t home = on_base[2];
    // The batter enters only on the first pass. The new array is built from the old bases before
    // it is assigned, and the runner on third must already be saved in home.
    on_base = {i == 1 ? batter : kNoRunner, on_base[0], on_base[1]};
    if (view_) {
      Show(Field::lblRunner, 1, (m_.RunnerBits & 1) ? kMark : U"");
      Show(Field::lblRunner, 2, (m_.RunnerBits & 2) ? kMark : U"");
      Show(Field::lblRunner, 3, (m_.RunnerBits & 4) ? kMark : U"");
      Show(Field::lblRunner, 0, (m_.RunnerBits & kHomeBit) ? kMark : U"");
    }
    // The home bit lies above the three base bits, so this comparison tests it alone. It is
    // subtracted before the next pass, which leaves only first to third occupied.
    if (m_.RunnerBits >= kHomeBit) {
      if (!pacer_.WaitTime(kPauses.run_at_home)) return false;
      if (view_) Show(Field::lblRunner, 0, U"");
      m_.RunnerBits = static_cast<std::int16_t>(m_.RunnerBits - kHomeBit);
      ++m_.TeamScore[side];
      ++m_.InningScore[row][side];
      if (home != kNoRunner) ++m_.Box.batters[static_cast<std::size_t>(home)][side].runs;
      ++hitter.runs_batted_in;
      if (view_) {
        ShowNumber(Field::lblIScore, m_.HalfInning, m_.InningScore[row][side]);
        ShowNumber(Field::lblTscore, AttackSide_, m_.TeamScore[side]);
        Show(Field::lblScore, 0, ScoreLine());
        // The winning run does not stop the loop: the remaining bases of the hit are still played
        // and further runs count. The X therefore has to be added again after each run, since
        // ShowNumber has just written the plain number.
        if (WalkOff(m_.HalfInning, m_.TeamScore[0], m_.TeamScore[1])) {
          scratch_ = Decimal(m_.InningScore[row][side]);
          scratch_ += U'X';
          Show(Field::lblIScore, kLastHalfInning, scratch_);
        }
      }
    }
    if (!pacer_.WaitTime(kPauses.per_base)) return false;
  }
  ++m_.TeamHit[side];
  ++hitter.hits;
  if (view_) ShowNumber(Field::lblTHit, AttackSide_, m_.TeamHit[side]);
  return true;
}

void Game::NextBatter() {
  const auto side = static_cast<std::size_t>(AttackSide_);
  // Moves on even after the third out, so the side's next half-inning starts with the following
  // batter. The labels are then left to StartHalfInning.
  m_.Dajun[side] = static_cast<std::int16_t>(NextSlot(m_.Dajun[side]));
  if (m_.OutCount == kOutsPerHalfInning) return;
  if (view_) {
    ShowNumber(Field::Label4, 0, m_.Dajun[side] + 1);
    Show(Field::lblPName, 1, Label(BatterRecord()));
    Show(Field::lblDasekiResult, 0,
         m_.DasekiResult[static_cast<std::size_t>(m_.Dajun[side])][side]);
  }
}

// ---- End rules -------------------------------------------------------------------------------

std::int16_t Game::JudgeGameEnd() {
  // Expects HalfInning to be the one just finished. The skipped bottom half is tested first, since
  // the match then ends one half-inning before the last.
  if (BottomOfTheNinthSkipped(m_.HalfInning, m_.TeamScore[0], m_.TeamScore[1])) {
    if (view_) Show(Field::lblIScore, kLastHalfInning, U"X");
    // -1 marks a half-inning that was not played, as distinct from 0 runs; code that sums the row
    // must leave it out.
    m_.InningScore[8][1] = -1;
    return kHomeWins;
  }
  if (LastHalfInningOver(m_.HalfInning)) return VerdictOf(m_.TeamScore[0], m_.TeamScore[1]);
  return kGoesOn;
}

// ---- The two steps ---------------------------------------------------------------------------

StepEnd Game::StartStep() {
  InitGame();
  StartHalfInning();
  if (view_) {
    Show(Field::lblResult, 0, U"プレイボール");
    view_->ShowWindow();
  }
  if (!pacer_.WaitTime(kPauses.play_ball)) return StepEnd::Closing;
  if (view_) {
    Show(Field::lblResult, 0, U"");
    view_->SetNextEnabled(true);
  }
  return StepEnd::Waiting;
}

// After the end it returns Ended without drawing or changing anything. The next button stays
// disabled during the pauses and also when the step returns Closing.
StepEnd Game::NextStep() {
  if (GameOver_ == 1) return StepEnd::Ended;
  if (view_) view_->SetNextEnabled(false);
  const auto side = static_cast<std::size_t>(AttackSide_);
  const auto slot = static_cast<std::size_t>(m_.Dajun[side]);
  const std::u32string_view batter = BatterRecord();
  // Written before the draw, so the line shows the outs and bases the batter came up to.
  // RunnerBits has no home bit between plate appearances, which keeps the BaseText index in range.
  if (keep_texts_) {
    std::u32string& log = m_.GameLog;
    log += Decimal(m_.OutCount);
    log += U"アウト ";
    log += BaseText[static_cast<std::size_t>(m_.RunnerBits)];
    log += U' ';
    log += Decimal(m_.Dajun[side] + 1);
    log += U"番";
    AppendLabel(log, batter);
    log += U'\t';
  }
  BatterBox& line = m_.Box.batters[slot][side];
  ++line.plate_appearances;
  const std::int16_t r = JudgeDaseki(batter, PitcherRecord(), rnd_);
  const auto code = static_cast<std::size_t>(r);
  if (view_) Show(Field::lblResult, 0, ResultName[code]);
  if (keep_texts_) {
    m_.GameLog += ResultName[code];
    m_.GameLog += kCrLf;
    m_.DasekiResult[slot][side] += ResultMark[code];
  }
  if (r == kOut) {
    AddOut();
  } else {
    if (r == kHomeRun) {
      ++HomeRuns_[side];
      ++line.home_runs;
    }
    if (r == kHomeRun && keep_texts_) {
      std::u32string& list = m_.HomerList[side];
      AppendLabel(list, batter);
      list += U'(';
      list += Decimal(InningRow() + 1);
      list += U"回)／";
    }
    // The result code of a hit doubles as its number of bases.
    if (!AdvanceRunners(r)) return StepEnd::Closing;
    // Leaves before NextBatter, so Dajun still points to the batter who ended the match.
    if (WalkOff(m_.HalfInning, m_.TeamScore[0], m_.TeamScore[1])) return EndMatch();
  }
  if (!pacer_.WaitTime(kPauses.result_shown)) return StepEnd::Closing;
  if (view_) {
    Show(Field::lblResult, 0, U"");
    Show(Field::lblDasekiResult, 0, U"");
  }
  if (!pacer_.WaitTime(kPauses.before_next_batter)) return StepEnd::Closing;
  NextBatter();
  // OutCount keeps its final value through NextBatter; StartHalfInning clears it. The end is
  // judged before HalfInning is raised, because the rules look at the half just played.
  if (m_.OutCount == kOutsPerHalfInning) {
    if (keep_texts_) m_.GameLog += kCrLf;
    if (JudgeGameEnd() != kGoesOn) return EndMatch();
    if (view_) Show(Field::lblResult, 0, U"チェンジ");
    if (!pacer_.WaitTime(kPauses.change_of_sides)) return StepEnd::Closing;
    ++m_.HalfInning;
    StartHalfInning();
  }
  if (view_) view_->SetNextEnabled(true);
  return StepEnd::Waiting;
}

StepEnd Game::EndMatch() {
  if (keep_texts_) {
    m_.GameLog += kCrLf;
    m_.GameLog += U"試合終了";
  }
  if (view_) Show(Field::lblResult, 0, U"ゲームセット");
  // Makes later NextStep calls return at once, so the separators below are removed only once.
  GameOver_ = 1;
  if (view_) view_->SetNextEnabled(true);
  for (auto& list : m_.HomerList) {
    // Each home run entry ends in ／, so the last one is dropped: "(3回)／" becomes "(3回)". The list
    // is empty when the side hit none or texts are off, and pop_back needs a character to remove.
    if (!list.empty()) list.pop_back();
  }
  return StepEnd::Ended;
}

}  // namespace korvanne
