/*
 * Checks a season against what it was made from, without changing it. FindSeasonFlaws leads: it
 * compares the schedule with the one RulesSchedule rebuilds, puts the teams through the card
 * checks, then replays played matches from their keys and compares the outcomes. The team checks
 * decide which matches are replayed, so they have to come first. ScheduleDifference, CheckTeam and
 * Difference turn a finding into a SeasonFileError that carries a Japanese text and an English
 * one.
 */
#include "season_proof.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "data/messages.hpp"
#include "data/team_checks.hpp"
#include "data/text.hpp"
#include "postseason.hpp"
#include "schedule.hpp"
#include "season_match.hpp"

namespace korvanne {

namespace {

std::u32string Number(int n) {
  return FromUtf8(std::to_string(n));
}

// "3-2": the visitors' runs, then the home side's.
std::u32string ScoreOf(const MatchOutcome& outcome) {
  return Number(outcome.runs[0]) + U"-" + Number(outcome.runs[1]);
}

// The team as the match setup checks it (as the visitors: the checks do not depend on the side
// but for their words); the first thing the checks tell, or nothing.
std::optional<SeasonFileError> CheckTeam(const PlayerTable& PlayerData, const Season& season,
                                         int index) {
  const SeasonTeam& team = season.teams[static_cast<std::size_t>(index)];
  std::u32string told;
  // CheckCard may send several messages to this sink. The empty test keeps the first one that has
  // text and drops the rest; a return of 0 means that the team passes, whatever was told.
  const MessageSink first = [&](const Message& m) {
    if (told.empty()) told = m.text;
  };
  if (CheckCard(0, team.line, team.name, team.initial, PlayerData, first) == 0) return std::nullopt;
  const std::u32string which = U"チーム" + Number(index) + U"「" + team.name + U"」";
  return SeasonFileError{
      SeasonFileProblem::FailsChecks,
      U"ペナントレースのファイルの" + which + U"が試合のチェックを通らないため開けません：" + told,
      "team " + std::to_string(index) + " (" + ToUtf8(team.name) +
          ") fails the match checks: " + ToUtf8(told)};
}

// How the file's outcome of a match differs from the one its key plays: the score, else the
// hits, else the first batter's line that differs.
SeasonFileError Difference(const MatchOutcome& file, const MatchOutcome& key) {
  // The caller has already found the two outcomes unequal. The tests go from coarse to fine and
  // return at the first hit, so a wrong score is told even when hits and batters' lines differ as
  // well.
  const std::u32string match = U"第" + Number(file.number) + U"試合：";
  const std::string match_text = "match " + std::to_string(file.number) + ": ";
  if (file.runs != key.runs) {
    return {SeasonFileProblem::Forged,
            U"ペナントレースのファイルの" + match + U"ファイルでは" + ScoreOf(file) +
                U"ですが、試合キーでは" + ScoreOf(key) + U"です",
            match_text + "the file says " + ToUtf8(ScoreOf(file)) + "; its key plays " +
                ToUtf8(ScoreOf(key))};
  }
  if (file.hits != key.hits) {
    const auto hits = [](const MatchOutcome& o) {
      return Number(o.hits[0]) + U"-" + Number(o.hits[1]);
    };
    return {SeasonFileProblem::Forged,
            U"ペナントレースのファイルの" + match + U"ファイルでは安打が" + hits(file) +
                U"ですが、試合キーでは" + hits(key) + U"です",
            match_text + "the file says " + ToUtf8(hits(file)) + " hits; its key plays " +
                ToUtf8(hits(key))};
  }
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < 9; ++slot) {
      // batters is indexed by slot, then side, while runs and hits are indexed by side. The text
      // counts slots from 1: slot 3 of side 1 is told as the home side's batter 4.
      if (file.batters[slot][side] == key.batters[slot][side]) continue;
      const std::u32string batter =
          std::u32string(side == 0 ? U"先攻" : U"後攻") + U"の" + Number(slot + 1) + U"番打者";
      return {SeasonFileProblem::Forged,
              U"ペナントレースのファイルの" + match + batter + U"の成績が試合キーの試合と違います",
              match_text + "the line of the " + (side == 0 ? "visitors'" : "home side's") +
                  " batter " + std::to_string(slot + 1) + " is not what its key plays"};
    }
  }
  return {};
}

// Where the schedule first departs from the rules': a match that differs, or one missing or
// one too many at the end.
SeasonFileError ScheduleDifference(const std::vector<ScheduledMatch>& file,
                                   const std::vector<ScheduledMatch>& rules) {
  // This form of mismatch also stops at the end of the shorter list. With 130 matches in the file,
  // 132 by the rules and the first 130 alike, at is 130 and the match named is 131, the first one
  // missing.
  const auto at = static_cast<std::size_t>(
      std::mismatch(file.begin(), file.end(), rules.begin(), rules.end()).first - file.begin());
  const int number = static_cast<int>(at) + 1;
  return {SeasonFileProblem::Damaged,
          U"ペナントレースのファイルの日程の第" + Number(number) +
              U"試合が、設定と結果から決まる日程と違います",
          "match " + std::to_string(number) +
              " of the schedule is not what the settings and the results make"};
}

}  // namespace

std::vector<ScheduledMatch> RulesSchedule(const Season& season) {
  // A fresh Season takes the settings and teams but not the file's schedule, so a wrong schedule
  // there cannot find its way into the rebuilt one.
  Season rules;
  rules.settings = season.settings;
  rules.teams = season.teams;
  std::vector<int> sizes(static_cast<std::size_t>(season.settings.LeagueCount()), 0);
  for (const SeasonTeam& team : season.teams) {
    // Guards the index below: a team whose league lies outside 0 to LeagueCount() - 1 counts
    // towards no league's size.
    if (team.league >= 0 && team.league < season.settings.LeagueCount())
      ++sizes[static_cast<std::size_t>(team.league)];
  }
  rules.schedule = MakeSchedule(sizes, season.settings.games_per_pair,
                                season.settings.interleague_per_pair, season.settings.seed);
  // Results are carried over by position. With 10 matches in the rebuilt schedule and 8 places in
  // the file's played, places 8 and 9 stay empty; places beyond the rebuilt schedule are ignored.
  const auto take_played = [&] {
    rules.played.resize(rules.schedule.size());
    for (std::size_t k = 0; k < rules.schedule.size() && k < season.played.size(); ++k)
      rules.played[k] = season.played[k];
  };
  // The results must be in before the first ExtendSchedule, which builds on them. They are taken
  // again after each extension because the added matches need places of their own.
  take_played();
  // Each added day is played or it ends the chain: the file's results bound it.
  while (ExtendSchedule(rules)) take_played();
  return rules.schedule;
}

std::vector<SeasonFileError> FindSeasonFlaws(
    const PlayerTable& PlayerData, const Season& season, std::size_t most,
    const std::vector<std::optional<MatchOutcome>>* known) {
  std::vector<SeasonFileError> flaws;
  if (most == 0) return flaws;
  // most is at least 1 from here on, so this first flaw needs no test against the limit.
  if (const auto rules = RulesSchedule(season); rules != season.schedule)
    flaws.push_back(ScheduleDifference(season.schedule, rules));
  // When known is given the team loop below does not run: the marks stay true and no match is
  // passed over because of its team.
  std::vector<bool> passes(season.teams.size(), true);
  for (int team = 0; !known && team < static_cast<int>(season.teams.size()); ++team) {
    if (flaws.size() == most) return flaws;
    if (auto flaw = CheckTeam(PlayerData, season, team)) {
      passes[static_cast<std::size_t>(team)] = false;
      flaws.push_back(std::move(*flaw));
    }
  }
  MatchState scratch;
  for (const ScheduledMatch& match : season.schedule) {
    // Match numbers start at 1, places at 0. played is read without a bounds test, so the season
    // must hold a place for each match number in its schedule.
    const auto k = static_cast<std::size_t>(match.number - 1);
    const std::optional<MatchOutcome>& said = season.played[k];
    // A result equal to the known one is skipped; a result that is new or differs from the known
    // one is played again.
    if (!said || (known && k < known->size() && (*known)[k] == said)) continue;
    if (!passes[static_cast<std::size_t>(match.visitors)] ||
        !passes[static_cast<std::size_t>(match.home)])
      continue;
    // Tested after the cheap skips and before the replay, so that a full list costs no further
    // match.
    if (flaws.size() == most) return flaws;
    const MatchOutcome played = PlaySeasonMatch(PlayerData, season, match, scratch);
    if (played != *said) flaws.push_back(Difference(*said, played));
  }
  return flaws;
}

}  // namespace korvanne
