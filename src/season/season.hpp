// A pennant race: the player's own teams through a season of matches, each the game's match. The
// plain data of a season, as the season file keeps it and as the rules read it. No window code.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/team_file.hpp"
#include "match/setup_defaults.hpp"
#include "match/state.hpp"

namespace korvanne {

// A season has one league, or two of kMinSeasonTeams to kMaxLeagueTeams teams each.
inline constexpr int kMinSeasonTeams = 2;
inline constexpr int kMaxLeagueTeams = 12;
inline constexpr int kMaxLeagues = 2;
inline constexpr int kMaxSeasonTeams = kMaxLeagueTeams * kMaxLeagues;
inline constexpr int kMinGamesPerPair = 2;
inline constexpr int kMaxGamesPerPair = 50;
inline constexpr int kDefaultGamesPerPair = 24;
// 交流戦: the matches of each pair across two leagues.
inline constexpr int kMinInterleaguePerPair = 0;
inline constexpr int kMaxInterleaguePerPair = 6;
inline constexpr int kDefaultInterleaguePerPair = 3;

// The names of the leagues where the player gives none.
inline constexpr std::u32string_view kDefaultLeagueNames[kMaxLeagues] = {U"東リーグ", U"西リーグ"};
inline constexpr std::u32string_view kSingleLeagueName = U"リーグ";
// The most characters of a league's name.
inline constexpr std::size_t kMaxLeagueNameLength = 8;

// The most characters of a park's name, as the park boxes take them.
inline constexpr std::size_t kMaxSeasonParkLength = 16;

// A team as the season took it when it started: its line is copied, so that a later edit of the
// team file does not change a running season.
struct SeasonTeam {
  std::u32string line;  // the team line as the team file holds it
  std::u32string name;  // cut from the line
  std::u32string initial;
  std::u32string park;  // the park of its home matches; empty: kDefaultParkName
  int league = 0;       // 0, or 1 in the second league: the first league's teams come first
  friend bool operator==(const SeasonTeam&, const SeasonTeam&) = default;
};

struct SeasonSettings {
  int games_per_pair = kDefaultGamesPerPair;  // within a league
  std::uint32_t seed = 0;
  std::vector<std::u32string> league_names{std::u32string(kSingleLeagueName)};  // one or two
  int interleague_per_pair = kDefaultInterleaguePerPair;                        // with two leagues
  bool climax = true;     // クライマックスシリーズ in each league of at least 3 teams
  int season_number = 1;  // 1 for the first season, 2 for the one after it ...
  int LeagueCount() const { return static_cast<int>(league_names.size()); }
  friend bool operator==(const SeasonSettings&, const SeasonSettings&) = default;
};

// What a match counts for. The regular season's (Regular, Interleague) make the standings, the
// leaders and the titles; the postseason's decide its series.
enum class MatchStage : std::uint8_t {
  Regular,
  Interleague,
  ClimaxFirst,
  ClimaxFinal,
  JapanSeries
};

inline bool IsRegularSeason(MatchStage stage) {
  return stage == MatchStage::Regular || stage == MatchStage::Interleague;
}

// A stage as a table's 区分 and a match's line name it ("" for the regular season's own), as a
// series is titled, and as JSON keys it; by MatchStage, in its order.
struct StageWords {
  std::u32string_view name, title;
  std::string_view key;
};
inline constexpr StageWords kStageWords[] = {
    {U"", U"", "regular"},
    {U"交流戦", U"交流戦", "interleague"},
    {U"CSファースト", U"クライマックスシリーズ ファーストステージ", "first"},
    {U"CSファイナル", U"クライマックスシリーズ ファイナルステージ", "final"},
    {U"日本シリーズ", U"日本シリーズ", "japan"},
};
inline std::u32string_view StageName(MatchStage stage) {
  return kStageWords[static_cast<std::size_t>(stage)].name;
}
inline std::u32string_view StageTitle(MatchStage stage) {
  return kStageWords[static_cast<std::size_t>(stage)].title;
}
inline std::string_view StageKey(MatchStage stage) {
  return kStageWords[static_cast<std::size_t>(stage)].key;
}

// One match of the schedule. Teams are 0-based indices into the season's teams, in the order
// given when the season was made.
struct ScheduledMatch {
  int number = 0;  // 1, 2, ... in the order of the schedule: by day, then within the day
  int day = 0;     // 1, 2, ...
  int visitors = 0;
  int home = 0;
  std::uint32_t seed = 0;  // the match key: korvanne-sim play V H --seed seed replays it
  MatchStage stage = MatchStage::Regular;
  friend bool operator==(const ScheduledMatch&, const ScheduledMatch&) = default;
};

// The outcome of a played match, with every batter's line; the pitchers' lines follow from it.
struct MatchOutcome {
  int number = 0;
  PerSide<std::int16_t> runs{};
  PerSide<std::int16_t> hits{};
  std::array<PerSide<BatterBox>, 9> batters{};  // [slot][side]
  // 0 visitors won, 1 home side won, 2 draw: the verdict of the match.
  int Verdict() const { return runs[0] > runs[1] ? 0 : runs[0] < runs[1] ? 1 : 2; }
  friend bool operator==(const MatchOutcome&, const MatchOutcome&) = default;
};

// ---- The seasons before, as the next season carries them ----

// A title as it was won: its name ("首位打者"), and each winner with his figure as printed.
struct PastTitle {
  std::u32string title;
  int league = 0;
  struct Winner {
    int team = 0;
    std::u32string name;
    std::string value_text;
    friend bool operator==(const Winner&, const Winner&) = default;
  };
  std::vector<Winner> winners;
  friend bool operator==(const PastTitle&, const PastTitle&) = default;
};

// A player's season: the totals the leaders count. slot 0..8 are the batters in batting order,
// kPitcherSlot the pitcher.
struct PastLine {
  int team = 0;
  int slot = 0;
  std::u32string name;
  int team_games = 0;  // his team's regular-season matches, for 規定打席 and 規定投球回
  int plate_appearances = 0, hits = 0, home_runs = 0, runs_batted_in = 0, runs = 0;  // a batter
  int wins = 0, losses = 0, outs = 0, runs_allowed = 0, hits_allowed = 0,
      home_runs_allowed = 0;  // the pitcher
  friend bool operator==(const PastLine&, const PastLine&) = default;
};

struct PastSeason {
  int number = 0;  // season_number
  std::uint32_t seed = 0;
  std::vector<int> champions;        // the pennant's winner of each league, by team index
  std::optional<int> series_winner;  // 日本一 (two leagues), or the climax's winner (one)
  std::vector<PastTitle> titles;
  std::vector<PastLine> lines;  // every player, in team order, then slot
  friend bool operator==(const PastSeason&, const PastSeason&) = default;
};

// A season as it stands: what it was made from, its schedule and what has been played. The
// schedule holds the regular season and, once that is over, the postseason's matches as far as
// they are known: each postseason day is added when the day before it has been played.
struct Season {
  SeasonSettings settings;
  std::vector<SeasonTeam> teams;
  std::vector<ScheduledMatch> schedule;             // by number: schedule[n - 1] is match n
  std::vector<std::optional<MatchOutcome>> played;  // by number, like schedule
  std::vector<PastSeason> history;                  // the seasons before this one, oldest first
  int LeagueOf(int team) const { return teams[static_cast<std::size_t>(team)].league; }
  friend bool operator==(const Season&, const Season&) = default;
};

}  // namespace korvanne
