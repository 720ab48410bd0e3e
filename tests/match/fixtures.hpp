// Test doubles for the match engine: a scripted generator, a pacer and a view that write into one
// shared log, hand-made teams, and scripts that force the result of each plate appearance.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/roster.hpp"
#include "data/text.hpp"
#include "match/engine.hpp"
#include "match/state.hpp"

namespace korvanne::test {

// ---- Generator ----------------------------------------------------------------------------

// Hands out the values it was given, in order. Running dry is a fault of the test or of the
// engine (a draw too many): it fails the test and answers with an out for every rating.
class ScriptedRandom final : public UniformSource {
 public:
  ScriptedRandom() = default;
  explicit ScriptedRandom(const std::vector<double>& values)
      : values_(values.begin(), values.end()) {}
  void Add(const std::vector<double>& values) {
    values_.insert(values_.end(), values.begin(), values.end());
  }
  double Rnd() override {
    ++used_;
    if (values_.empty()) {
      ADD_FAILURE() << "scripted generator ran dry at draw " << used_;
      return 0.999;
    }
    const double v = values_.front();
    values_.pop_front();
    return v;
  }
  std::size_t Left() const { return values_.size(); }
  std::size_t Used() const { return used_; }

 private:
  std::deque<double> values_;
  std::size_t used_ = 0;
};

// Draws that force a result when 1 <= H <= 99 and 1 <= E <= 99 (every hand-made matchup below:
// H = E = 45). Int(Rnd * 100) of 0.995 is 99, of 0.005 is 0; Int(Rnd * 7) of 0.65 is 4, of 0.95
// is 6.
inline const std::vector<double> kOut = {0.995};
inline const std::vector<double> kSingle = {0.005, 0.995};
inline const std::vector<double> kDouble = {0.005, 0.005, 0.005};
inline const std::vector<double> kTriple = {0.005, 0.005, 0.65};
inline const std::vector<double> kHomer = {0.005, 0.005, 0.95};

// A sequence of plate appearances as draws.
class Script {
 public:
  Script& Then(const std::vector<double>& pa, int times = 1) {
    for (int i = 0; i < times; ++i) draws_.insert(draws_.end(), pa.begin(), pa.end());
    return *this;
  }
  Script& Outs(int n) { return Then(kOut, n); }
  // n half-innings of three outs each.
  Script& QuietHalves(int n) { return Outs(3 * n); }
  const std::vector<double>& Draws() const { return draws_; }

 private:
  std::vector<double> draws_;
};

// ---- Shared log of the view and the pacer ---------------------------------------------------

inline const char* FieldName(Field f) {
  switch (f) {
    case Field::lblTeamName:
      return "lblTeamName";
    case Field::lblSenshu:
      return "lblSenshu";
    case Field::lblTeamIni:
      return "lblTeamIni";
    case Field::lblIScore:
      return "lblIScore";
    case Field::lblTscore:
      return "lblTscore";
    case Field::lblTHit:
      return "lblTHit";
    case Field::lblIning:
      return "lblIning";
    case Field::lblScore:
      return "lblScore";
    case Field::lblOut:
      return "lblOut";
    case Field::lblRunner:
      return "lblRunner";
    case Field::lblPTeam:
      return "lblPTeam";
    case Field::lblPName:
      return "lblPName";
    case Field::Label4:
      return "Label4";
    case Field::lblDasekiResult:
      return "lblDasekiResult";
    case Field::lblResult:
      return "lblResult";
  }
  return "?";
}

// "lblIScore(17)=1X", "lblPName(0) color 0,128,0", "next on", "caption=...", "show", "wait 150".
using Log = std::vector<std::string>;

inline std::string Set(Field f, int index, std::u32string_view text) {
  return std::string(FieldName(f)) + "(" + std::to_string(index) + ")=" + ToUtf8(text);
}
inline std::string Colored(Field f, int index, Rgb c) {
  return std::string(FieldName(f)) + "(" + std::to_string(index) + ") color " +
         std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}
inline std::string Wait(int ms) {
  return "wait " + std::to_string(ms);
}

class RecordingView final : public MatchView {
 public:
  explicit RecordingView(Log& log) : log_(log) {}
  void SetText(Field field, int index, std::u32string_view text) override {
    log_.push_back(Set(field, index, text));
    texts_[{field, index}] = std::u32string(text);
  }
  void SetColor(Field field, int index, Rgb color) override {
    log_.push_back(Colored(field, index, color));
    colors_[{field, index}] = color;
  }
  void SetNextEnabled(bool enabled) override {
    log_.push_back(enabled ? "next on" : "next off");
    next_enabled_ = enabled;
  }
  void SetCaption(std::u32string_view caption) override {
    log_.push_back("caption=" + ToUtf8(caption));
    caption_ = std::u32string(caption);
  }
  void ShowWindow() override {
    log_.push_back("show");
    visible_ = true;
  }

  // What the field shows now (empty when never set).
  std::u32string Text(Field field, int index = 0) const {
    const auto it = texts_.find({field, index});
    return it == texts_.end() ? std::u32string() : it->second;
  }
  Rgb Color(Field field, int index) const { return colors_.at({field, index}); }
  bool NextEnabled() const { return next_enabled_; }
  const std::u32string& Caption() const { return caption_; }
  bool Visible() const { return visible_; }

 private:
  Log& log_;
  std::map<std::pair<Field, int>, std::u32string> texts_;
  std::map<std::pair<Field, int>, Rgb> colors_;
  bool next_enabled_ = false;
  std::u32string caption_;
  bool visible_ = false;
};

// Records every pause; answers false ("the program is ending") at call number fail_at (1-based).
class RecordingPacer final : public Pacer {
 public:
  explicit RecordingPacer(Log& log) : log_(log) {}
  bool WaitTime(std::int32_t ms) override {
    log_.push_back(Wait(ms));
    waits_.push_back(ms);
    if (static_cast<int>(waits_.size()) == fail_at) {
      if (on_fail) on_fail();
      return false;
    }
    return true;
  }
  const std::vector<int>& Waits() const { return waits_; }
  int fail_at = 0;
  std::function<void()> on_fail;  // runs inside the failing pause, to take a snapshot

 private:
  Log& log_;
  std::vector<int> waits_;
};

// The pauses among the entries of a log, from entry `from` on.
inline std::vector<int> WaitsIn(const Log& log, std::size_t from = 0) {
  std::vector<int> out;
  for (std::size_t i = from; i < log.size(); ++i) {
    if (log[i].rfind("wait ", 0) == 0) out.push_back(std::stoi(log[i].substr(5)));
  }
  return out;
}

inline Log Tail(const Log& log, std::size_t from) {
  return Log(log.begin() + static_cast<std::ptrdiff_t>(from), log.end());
}

// ---- Teams ----------------------------------------------------------------------------------

// Visitors 白組 (IDs 0001-0010: 白一 to 白九, pitcher 白投) and home side 赤組 (0011-0020: 赤一 to
// 赤九, 赤投) at entries 0 to 19. Batters 50/50 against pitchers 05/05: H = E = 45.
inline PlayerTable HandMadeRoster() {
  PlayerTable t;
  const std::u32string_view kanji = U"一二三四五六七八九";
  for (int s = 0; s < 2; ++s) {
    const std::u32string team = s == 0 ? U"白" : U"赤";
    for (int j = 0; j < 10; ++j) {
      const int id = s * 10 + j + 1;
      std::u32string rec = Decimal(10000 + id).substr(1);
      if (j < 9) {
        rec += U"F505005AA0";
        rec += team;
        rec += kanji[static_cast<std::size_t>(j)];
      } else {
        rec += U"P050515CCC";
        rec += team;
        rec += U"投";
      }
      t[static_cast<std::size_t>(id - 1)] = rec;
    }
  }
  return t;
}

inline const std::u32string kWhiteLine = U"0001000200030004000500060007000800090010白組/Wht";
inline const std::u32string kRedLine = U"0011001200130014001500160017001800190020赤組/Rd";

// A record with the given ratings and name, for JudgeDaseki.
inline std::u32string RecordWith(int r1, int r2, std::u32string_view name = U"選手") {
  std::u32string rec = U"0001F";
  rec += Decimal(100 + r1).substr(1);
  rec += Decimal(100 + r2).substr(1);
  rec += U"05AA0";
  rec += name;
  return rec;
}

// Everything of a match state as text, to compare two states or one state before and after.
// numbers_only leaves out the play-by-play, the histories and the home-run lists.
inline std::string Dump(const MatchState& m, bool numbers_only = false) {
  std::string out;
  auto num = [&](const char* name, long v) {
    out += std::string(name) + "=" + std::to_string(v) + " ";
  };
  for (std::size_t s = 0; s < 2; ++s) {
    num("TeamScore", m.TeamScore[s]);
    num("TeamHit", m.TeamHit[s]);
    num("Dajun", m.Dajun[s]);
    for (std::size_t i = 0; i < 9; ++i) num("Inning", m.InningScore[i][s]);
    for (std::size_t j = 0; j < 10; ++j) num("Lineup", m.Lineup[j][s]);
    for (const auto& slot : m.Box.batters) {
      const BatterBox& b = slot[s];
      out += "Box=" + std::to_string(b.plate_appearances) + "," + std::to_string(b.hits) + "," +
             std::to_string(b.home_runs) + "," + std::to_string(b.runs_batted_in) + "," +
             std::to_string(b.runs) + " ";
    }
    out += "TeamName=" + ToUtf8(m.TeamName[s]) + " TeamIni=" + ToUtf8(m.TeamIni[s]) + "\n";
    if (!numbers_only) {
      out += "HomerList=" + ToUtf8(m.HomerList[s]) + "\n";
      for (std::size_t j = 0; j < 10; ++j) out += "Daseki=" + ToUtf8(m.DasekiResult[j][s]) + "\n";
    }
  }
  num("HalfInning", m.HalfInning);
  num("OutCount", m.OutCount);
  num("RunnerBits", m.RunnerBits);
  for (const std::int8_t slot : m.Box.on_base) num("OnBase", slot);
  if (!numbers_only) out += "\nGameLog=" + ToUtf8(m.GameLog);
  return out;
}

// A hand-made match with recording doubles, all wired together.
struct Rig {
  PlayerTable roster = HandMadeRoster();
  MatchState state;
  Log log;
  RecordingView view{log};
  RecordingPacer pacer{log};
  ScriptedRandom rnd;
  Game game{roster, state, &view, pacer, rnd};

  explicit Rig(const Script& script = Script()) {
    state.TeamData = {kWhiteLine, kRedLine};
    rnd.Add(script.Draws());
  }
  // Plays steps until the match ends or a step closes; at most `limit` steps.
  StepEnd PlayOut(int limit = 1000) {
    StepEnd end = StepEnd::Waiting;
    for (int i = 0; i < limit && end == StepEnd::Waiting; ++i) end = game.NextStep();
    return end;
  }
};

}  // namespace korvanne::test
