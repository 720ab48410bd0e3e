/*
 * Turns a finished season into a summary, starts the next season with that summary added to its
 * history, and works out careers and season records. SummariseSeason gathers champions, titles and
 * player lines; NextSeason appends the result to the history it hands on, and ComputeHistory makes
 * one itself when the current season is over. Player lines come from LinesOf, which counts the
 * regular season alone. The season passed in is never changed: the functions work on copies.
 */
#include "history.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "data/team_file.hpp"
#include "leaders.hpp"
#include "postseason.hpp"
#include "season_play.hpp"
#include "standings.hpp"
#include "table_rules.hpp"
#include "titles.hpp"

namespace korvanne {

namespace {

// The season with its regular season's matches alone: the leaders, the lines and the records
// count those, as the titles do.
Season RegularSeasonOf(const Season& season) {
  // Only the schedule is thinned out. Outcomes in played are found by match number, not by place
  // in the schedule, so those of the matches kept still line up.
  Season regular = season;
  std::erase_if(regular.schedule,
                [](const ScheduledMatch& match) { return !IsRegularSeason(match.stage); });
  return regular;
}

// Every player's line of the regular season so far, in team order, then slot.
std::vector<PastLine> LinesOf(const PlayerTable& PlayerData, const Season& season) {
  const Season regular = RegularSeasonOf(season);
  std::vector<int> team_games(season.teams.size(), 0);
  for (const ScheduledMatch& match : regular.schedule) {
    // Match 1 is played[0]. A match past the end of played, or with an empty entry there, has no
    // outcome yet and adds no game to either team.
    const auto at = static_cast<std::size_t>(match.number - 1);
    if (at >= regular.played.size() || !regular.played[at]) continue;
    ++team_games[static_cast<std::size_t>(match.visitors)];
    ++team_games[static_cast<std::size_t>(match.home)];
  }
  const Leaders leaders = ComputeLeaders(PlayerData, regular);
  std::vector<PastLine> lines;
  for (std::size_t team = 0; team < season.teams.size(); ++team) {
    // ComputeLeaders gives batters and pitchers in two lists; picking out one team at a time
    // merges them, its batters before its pitcher.
    for (const BattingTotals& b : leaders.batting) {
      if (b.team != static_cast<int>(team)) continue;
      PastLine line;
      line.team = b.team;
      line.slot = b.slot;
      line.name = b.name;
      line.team_games = team_games[team];
      line.plate_appearances = b.plate_appearances;
      line.hits = b.hits;
      line.home_runs = b.home_runs;
      line.runs_batted_in = b.runs_batted_in;
      line.runs = b.runs;
      lines.push_back(std::move(line));
    }
    for (const PitchingTotals& p : leaders.pitching) {
      if (p.team != static_cast<int>(team)) continue;
      PastLine line;
      line.team = p.team;
      // A pitcher's line gets no batting figures and a batter's no pitching ones; IsBatter tells
      // them apart by this slot.
      line.slot = kPitcherSlot;
      line.name = p.name;
      line.team_games = team_games[team];
      line.wins = p.wins;
      line.losses = p.losses;
      line.outs = p.outs;
      line.runs_allowed = p.runs;
      line.hits_allowed = p.hits;
      line.home_runs_allowed = p.home_runs;
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

PastTitle::Winner WinnerOf(const TitleWinner& winner) {
  return {winner.team, winner.name, winner.value_text};
}

// A season's figure of one player, to compare.
struct Figure {
  std::int64_t part = 0;
  std::int64_t whole = 1;  // a count is part / 1
};

// A season record: its name, whether a line counts for it, the figure of a line, whether lower
// is better, and how the figure prints.
struct RecordRule {
  std::u32string_view name;
  std::function<bool(const PastLine&)> counts;
  std::function<Figure(const PastLine&)> figure;
  bool lowest_best;
  std::function<std::string(const PastLine&)> text;
};

bool IsBatter(const PastLine& line) {
  return line.slot != kPitcherSlot;
}

// Built once, on the first call. The counting records take any batter or pitcher, but the two
// rates ask for the qualification as well, measured against the line's own team_games, so that a
// hit in a single plate appearance cannot take the record for average.
const std::vector<RecordRule>& RecordRules() {
  static const std::vector<RecordRule> rules = {
      {U"シーズン最多本塁打", IsBatter, [](const PastLine& l) { return Figure{l.home_runs}; },
       false, [](const PastLine& l) { return std::to_string(l.home_runs); }},
      {U"シーズン最多打点", IsBatter, [](const PastLine& l) { return Figure{l.runs_batted_in}; },
       false, [](const PastLine& l) { return std::to_string(l.runs_batted_in); }},
      {U"シーズン最多安打", IsBatter, [](const PastLine& l) { return Figure{l.hits}; }, false,
       [](const PastLine& l) { return std::to_string(l.hits); }},
      {U"シーズン最高打率",
       [](const PastLine& l) {
         return IsBatter(l) && QualifiesToBat(l.plate_appearances, l.team_games);
       },
       [](const PastLine& l) {
         return Figure{l.hits, l.plate_appearances};
       },
       false, [](const PastLine& l) { return AverageText(l.hits, l.plate_appearances); }},
      {U"シーズン最多勝", [](const PastLine& l) { return !IsBatter(l); },
       [](const PastLine& l) { return Figure{l.wins}; }, false,
       [](const PastLine& l) { return std::to_string(l.wins); }},
      {U"シーズン最優秀防御率",
       [](const PastLine& l) { return !IsBatter(l) && QualifiesToPitch(l.outs, l.team_games); },
       [](const PastLine& l) {
         // Runs per out rank pitchers in the same order as runs per nine innings, as the two
         // differ only by a constant factor of 27.
         return Figure{l.runs_allowed, l.outs};
       },
       true, [](const PastLine& l) { return EraText(l.runs_allowed, l.outs); }},
  };
  return rules;
}

// The record over the seasons: the best figure of any one season, every line that equals it
// holding it. A count of nothing (no home run in any season) is no record.
SeasonRecord RecordOf(const RecordRule& rule, const std::vector<PastSeason>& seasons) {
  SeasonRecord record;
  record.record = std::u32string(rule.name);
  std::optional<Figure> best;
  const PastLine* shown = nullptr;
  for (const PastSeason& past : seasons) {
    for (const PastLine& line : past.lines) {
      if (!rule.counts(line)) continue;
      const Figure figure = rule.figure(line);
      if (figure.whole <= 0) continue;
      int order = 1;  // the first line that counts holds it so far
      if (best) {
        order = CompareRatios(figure.part, figure.whole, best->part, best->whole);
        // After the flip a positive order means better for either kind of record: 20 runs in 300
        // outs compare as lower than 30 in 300, and that now takes the record.
        if (rule.lowest_best) order = -order;
      }
      // With 40, 45 and 45 home runs in turn, the first 45 clears out the 40 and the second joins
      // it as a holder.
      if (order < 0) continue;
      if (order > 0) {
        best = figure;
        shown = &line;
        record.holders.clear();
      }
      record.holders.push_back({line.team, line.slot, line.name, past.number});
    }
  }
  // A best of zero stands where the lowest wins: a qualified pitcher who let in no runs does hold
  // the record.
  if (!best || (!rule.lowest_best && best->part == 0)) {
    record.holders.clear();
    return record;
  }
  record.value_text = rule.text(*shown);
  return record;
}

}  // namespace

PastSeason SummariseSeason(const PlayerTable& PlayerData, const Season& finished) {
  PastSeason past;
  past.number = finished.settings.season_number;
  past.seed = finished.settings.seed;
  for (int league = 0; league < finished.settings.LeagueCount(); ++league) {
    const std::vector<StandingsRow> rows = ComputeStandings(finished, league);
    // A league without standings adds no champion, so a place in champions need not be the
    // league's number.
    if (!rows.empty()) past.champions.push_back(rows.front().team);
  }
  past.series_winner = ComputePostseason(finished).champion;
  const SeasonTitles titles = ComputeTitles(PlayerData, finished);
  for (const LeagueTitles& league : titles.leagues) {
    for (const Title& title : league.titles) {
      PastTitle won{title.title, league.league, {}};
      for (const TitleWinner& winner : title.winners) won.winners.push_back(WinnerOf(winner));
      past.titles.push_back(std::move(won));
    }
    // The triple crown is kept as one more title with a single winner, after the league's others.
    if (league.triple_crown)
      past.titles.push_back({U"三冠王", league.league, {WinnerOf(*league.triple_crown)}});
  }
  past.lines = LinesOf(PlayerData, finished);
  return past;
}

std::uint32_t NextSeasonSeed(const Season& finished) {
  // A 32-bit finaliser (murmur3's) of the seed mixed with the season's number: neighbouring
  // seeds and numbers give unrelated seeds.
  std::uint32_t x = finished.settings.seed ^
                    (0x9E3779B9u * static_cast<std::uint32_t>(finished.settings.season_number));
  x ^= x >> 16;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  x *= 0xC2B2AE35u;
  x ^= x >> 16;
  // Keeps the next season from replaying this one should the mixing give the same seed back;
  // unsigned arithmetic wraps the largest value to 0.
  return x == finished.settings.seed ? x + 1 : x;
}

Season NextSeason(const PlayerTable& PlayerData, const Season& finished,
                  std::optional<std::uint32_t> seed) {
  SeasonSettings settings = finished.settings;
  settings.seed = seed ? *seed : NextSeasonSeed(finished);
  settings.season_number = finished.settings.season_number + 1;
  Season next = NewSeason(finished.teams, std::move(settings));
  // The finished season's history holds the seasons before it but not itself, so its summary goes
  // on last and the list stays oldest first.
  next.history = finished.history;
  next.history.push_back(SummariseSeason(PlayerData, finished));
  return next;
}

History ComputeHistory(const PlayerTable& PlayerData, const Season& season) {
  History history;
  history.seasons = season.history;
  const bool over = SeasonOver(season);
  // A season that is over counts as a past one: its lines reach the careers and the records
  // through its summary. One still going on adds its lines to the careers alone, below, so no line
  // is counted twice and no record is set early.
  if (over) history.seasons.push_back(SummariseSeason(PlayerData, season));
  // Careers: the past seasons' lines and the current season's so far.
  std::vector<std::vector<PastLine>> all;
  for (const PastSeason& past : history.seasons) all.push_back(past.lines);
  if (!over) all.push_back(LinesOf(PlayerData, season));
  std::map<std::pair<int, int>, Career> careers;
  for (const std::vector<PastLine>& lines : all) {
    for (const PastLine& line : lines) {
      if (line.team_games == 0) continue;  // a season not yet begun for his team
      // A player is known by team and slot, not by name; the name kept is the one on the last line
      // added, from the latest season.
      Career& career = careers[{line.team, line.slot}];
      PastLine& t = career.totals;
      career.team = t.team = line.team;
      career.slot = t.slot = line.slot;
      career.name = t.name = line.name;
      ++career.seasons;
      t.team_games += line.team_games;
      t.plate_appearances += line.plate_appearances;
      t.hits += line.hits;
      t.home_runs += line.home_runs;
      t.runs_batted_in += line.runs_batted_in;
      t.runs += line.runs;
      t.wins += line.wins;
      t.losses += line.losses;
      t.outs += line.outs;
      t.runs_allowed += line.runs_allowed;
      t.hits_allowed += line.hits_allowed;
      t.home_runs_allowed += line.home_runs_allowed;
    }
  }
  // The map is sorted by its key, which gives team order, then slot: {0, 9} comes before {1, 0}.
  for (auto& [key, career] : careers) history.careers.push_back(std::move(career));
  for (const RecordRule& rule : RecordRules())
    history.records.push_back(RecordOf(rule, history.seasons));
  return history;
}

}  // namespace korvanne
