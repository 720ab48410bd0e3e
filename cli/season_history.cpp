// korvanne-sim season next|history: the season after a finished one, and the history that the
// seasons carry.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "data/text.hpp"
#include "season/history.hpp"
#include "season/postseason.hpp"
#include "season/schedule.hpp"
#include "season/season_file.hpp"
#include "season_commands.hpp"
#include "sim.hpp"
#include "table_print.hpp"

namespace korvanne::sim {

namespace {

// Game text is UTF-32 and JsonString takes UTF-8, hence the conversion. The names go in without
// EscapeControls, which only the text output applies.
std::string JsonText(std::u32string_view text) {
  return JsonString(ToUtf8(text));
}

// The digits come from std::to_string and are widened to UTF-32, so they can be joined to the
// Japanese labels and put in table cells. Taking 64 bits lets every int count pass through
// unchanged.
std::u32string Number(std::int64_t n) {
  return FromUtf8(std::to_string(n));
}

// The index is not checked, so team must lie in 0 to teams.size() - 1. The name comes back raw:
// text output wraps it in EscapeControls and JSON output in JsonText. Past champions, winners and
// record holders are looked up here in the current season's teams, so an old result appears under
// the name that the index has now.
std::u32string TeamName(const Season& season, int team) {
  return season.teams[static_cast<std::size_t>(team)].name;
}

// ---- season history, as text ----

void PrintSeasons(const Season& season, const History& history) {
  // Escapes here once, so the lines below can join team names without escaping them again.
  const auto team = [&](int index) { return EscapeControls(TeamName(season, index)); };
  for (const PastSeason& past : history.seasons) {
    std::cout << TerminalText(U"【第" + Number(past.number) + U"シーズン】") << " seed "
              << past.seed << '\n';
    // The position in champions is the league's number, and the heading is this season's league
    // name at the same position. The list must therefore be no longer than league_names.
    for (std::size_t league = 0; league < past.champions.size(); ++league) {
      std::cout << TerminalText(U"  優勝 " + EscapeControls(season.settings.league_names[league]) +
                                U"：" + team(past.champions[league]))
                << '\n';
    }
    // A past season without a series winner gets no line here, rather than an empty one.
    if (past.series_winner) {
      // With more than one league the series winner is 日本一. With a single league there is no other
      // league to meet, so the title names the クライマックスシリーズ instead.
      const std::u32string_view won =
          season.settings.LeagueCount() > 1 ? U"日本一" : U"クライマックスシリーズ優勝";
      std::cout << TerminalText(U"  " + std::u32string(won) + U"：" + team(*past.series_winner))
                << '\n';
    }
    for (const PastTitle& title : past.titles) {
      // Shared titles go on one line. Two winners with the value 30 come out as "A（X）30、B（Y）30";
      // the separator is added only when something already stands before it.
      std::u32string winners;
      for (const PastTitle::Winner& w : title.winners) {
        winners += (winners.empty() ? U"" : U"、") + EscapeControls(w.name) + U"（" + team(w.team) +
                   U"）" + FromUtf8(w.value_text);
      }
      // A title that nobody won still gets its line, with なし in place of the names.
      std::cout << TerminalText(U"  " + EscapeControls(title.title) + U"：" +
                                (winners.empty() ? U"なし" : winners))
                << '\n';
    }
  }
  // Only this block has a notice for an empty history; the careers and records tables after it are
  // printed in either case.
  if (history.seasons.empty()) std::cout << TerminalText(U"（終わったシーズンはまだありません）\n");
}

void PrintCareers(const Season& season, const History& history) {
  std::cout << TerminalText(U"\n【通算成績】\n");
  // The first row is the header. Every later row must give its cells in this order, and the flags
  // passed to PrintTable below follow it too.
  std::vector<TableLine> lines = {{{U"選手", U"チーム", U"シーズン", U"打席", U"安打", U"本塁打",
                                    U"打点", U"勝", U"敗", U"失点"}}};
  for (const Career& c : history.careers) {
    const PastLine& t = c.totals;
    // The slot alone decides which half of the row is filled: kPitcherSlot shows wins, losses and
    // runs allowed, and any other slot shows the batting columns.
    const bool batter = c.slot != kPitcherSlot;
    // A dash marks a column that does not apply, so it can't be taken for a real total of 0. A
    // batter without a home run shows 0 under 本塁打 and "-" under 勝.
    const auto either = [&](bool shown, int value) { return shown ? Number(value) : U"-"; };
    lines.push_back(
        {{EscapeControls(c.name), EscapeControls(TeamName(season, c.team)), Number(c.seasons),
          either(batter, t.plate_appearances), either(batter, t.hits), either(batter, t.home_runs),
          either(batter, t.runs_batted_in), either(!batter, t.wins), either(!batter, t.losses),
          either(!batter, t.runs_allowed)}});
  }
  // One flag for each of the ten columns, in header order: true for the two name columns, false
  // for the figures. A new column needs a header, a cell in each row and a flag.
  PrintTable(std::cout, lines,
             {true, true, false, false, false, false, false, false, false, false});
}

void PrintRecords(const Season& season, const History& history) {
  std::cout << TerminalText(U"\n【シーズン記録】\n");
  std::vector<TableLine> lines = {{{U"記録", U"成績", U"選手", U"チーム", U"シーズン"}}};
  for (const SeasonRecord& record : history.records) {
    // A record that nobody holds yet keeps its row, with a dash for the value, so the table lists
    // the same records whatever has been played.
    if (record.holders.empty()) {
      lines.push_back({{record.record, U"-", U"", U"", U""}});
      continue;
    }
    // Holders who share a record get a row each. Only the first row carries the record's name and
    // value; the blank cells under it mean "same as above".
    for (std::size_t i = 0; i < record.holders.size(); ++i) {
      const SeasonRecord::Holder& h = record.holders[i];
      lines.push_back({{i == 0 ? record.record : U"", i == 0 ? FromUtf8(record.value_text) : U"",
                        EscapeControls(h.name), EscapeControls(TeamName(season, h.team)),
                        U"第" + Number(h.season_number) + U"シーズン"}});
    }
  }
  PrintTable(std::cout, lines, {true, false, true, true, true});
}

// ---- season history --json ----

void PrintHistoryJson(const Season& season, const History& history) {
  // Shadows the escaped form used by the text output: this one returns a complete JSON string with
  // its quotes, so it is written without adding any.
  const auto team = [&](int index) { return JsonText(TeamName(season, index)); };
  // The JSON is written by hand, piece by piece. Each loop puts its comma before every element but
  // the first, so an empty list comes out as [] and no list ends in a comma.
  std::cout << "{\"seasons\": [";
  for (std::size_t s = 0; s < history.seasons.size(); ++s) {
    const PastSeason& past = history.seasons[s];
    std::cout << (s ? ", " : "") << "{\"number\": " << past.number << ", \"seed\": " << past.seed
              << ", \"champions\": [";
    for (std::size_t l = 0; l < past.champions.size(); ++l)
      std::cout << (l ? ", " : "") << team(past.champions[l]);
    // The same champions in the same order as the names just written, but as team indices, which
    // still tell two teams of the same name apart.
    std::cout << "], \"champion_indices\": [";
    for (std::size_t l = 0; l < past.champions.size(); ++l)
      std::cout << (l ? ", " : "") << past.champions[l];
    std::cout << "], \"series_winner\": "
              << (past.series_winner ? team(*past.series_winner) : std::string("null"))
              << ", \"titles\": [";
    for (std::size_t t = 0; t < past.titles.size(); ++t) {
      const PastTitle& title = past.titles[t];
      std::cout << (t ? ", " : "") << "{\"title\": " << JsonText(title.title)
                << ", \"league\": " << title.league << ", \"winners\": [";
      for (std::size_t w = 0; w < title.winners.size(); ++w) {
        const PastTitle::Winner& winner = title.winners[w];
        std::cout << (w ? ", " : "") << "{\"name\": " << JsonText(winner.name)
                  << ", \"team\": " << team(winner.team) << ", \"team_index\": " << winner.team
                  << ", \"value_text\": " << JsonString(winner.value_text) << "}";
      }
      std::cout << "]}";
    }
    std::cout << "]}";
  }
  // Unlike the text table, every career carries both batting and pitching totals with no dashes. A
  // reader has to use slot to know which of them apply.
  std::cout << "], \"careers\": [";
  for (std::size_t i = 0; i < history.careers.size(); ++i) {
    const Career& c = history.careers[i];
    const PastLine& t = c.totals;
    std::cout << (i ? ", " : "") << "{\"team\": " << team(c.team) << ", \"team_index\": " << c.team
              << ", \"slot\": " << c.slot << ", \"name\": " << JsonText(c.name)
              << ", \"seasons\": " << c.seasons << ", \"team_games\": " << t.team_games
              << ", \"plate_appearances\": " << t.plate_appearances << ", \"hits\": " << t.hits
              << ", \"home_runs\": " << t.home_runs << ", \"runs_batted_in\": " << t.runs_batted_in
              << ", \"runs\": " << t.runs << ", \"wins\": " << t.wins
              << ", \"losses\": " << t.losses << ", \"outs\": " << t.outs
              << ", \"runs_allowed\": " << t.runs_allowed
              << ", \"hits_allowed\": " << t.hits_allowed
              << ", \"home_runs_allowed\": " << t.home_runs_allowed << "}";
  }
  std::cout << "], \"records\": [";
  for (std::size_t i = 0; i < history.records.size(); ++i) {
    const SeasonRecord& record = history.records[i];
    std::cout << (i ? ", " : "") << "{\"record\": " << JsonText(record.record)
              << ", \"value_text\": " << JsonString(record.value_text) << ", \"holders\": [";
    // All holders are listed under one record, where the text table spreads them over rows. A
    // record without holders gives an empty list.
    for (std::size_t h = 0; h < record.holders.size(); ++h) {
      const SeasonRecord::Holder& holder = record.holders[h];
      std::cout << (h ? ", " : "") << "{\"name\": " << JsonText(holder.name)
                << ", \"team\": " << team(holder.team) << ", \"team_index\": " << holder.team
                << ", \"slot\": " << holder.slot << ", \"season\": " << holder.season_number << "}";
    }
    std::cout << "]}";
  }
  std::cout << "]}\n";
}

}  // namespace

// Works in a fixed order: open the finished season, refuse it if days remain, check the target
// path, then build the next season and create its file. Every refusal comes before Create, so a
// rejected command leaves the target as it was. PlayerData is declared before the files that use
// it and so is destroyed after them.
int RunSeasonNext(const SeasonNextOptions& options) {
  PlayerTable PlayerData;
  LoadPlayerData(PlayerData);
  const std::unique_ptr<SeasonFile> file = OpenSeasonToRead(options.season, PlayerData);
  if (!file) return kExitBadInput;
  // A reference into the open file's contents, so file has to stay alive until NextSeason has used
  // it.
  const Season& finished = file->Contents();
  if (!SeasonOver(finished)) {
    std::cerr << TerminalText(EscapeControls(FromUtf8(PathToUtf8(file->Path()))))
              << ": the season is not over (" << DaysLeft(finished)
              << " days left): play it to its end first\n";
    return kExitBadInput;
  }
  const std::filesystem::path path = WithExtension(PathFromUtf8(options.next), kSeasonExtension);
  std::error_code error;
  // weakly_canonical resolves the part of a path that exists and normalizes the rest, so it also
  // works for a file not made yet. Thus "a.kvs" and "./a.kvs" compare equal. The check does not
  // depend on --force, which must not allow the season being read to be replaced by its successor.
  std::filesystem::path a = std::filesystem::weakly_canonical(path, error);
  std::filesystem::path b = std::filesystem::weakly_canonical(file->Path(), error);
  if (!error && a == b) {
    std::cerr << PathToUtf8(path) << ": is the finished season itself; name a new file\n";
    return kExitBadInput;
  }
  // A season in progress is days of play: it is replaced only when asked to.
  if (!options.force && std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
    // symlink_status looks at the link itself, so a link whose target is gone also counts as
    // already there.
    std::cerr << PathToUtf8(path) << ": already exists; add --force to replace it\n";
    return kExitBadInput;
  }
  // The seed is passed on as an optional; when it is empty, NextSeason has to settle one, and the
  // message at the end prints the seed actually used.
  const Season next = NextSeason(PlayerData, finished, options.seed);
  SeasonFileError not_made;
  const std::unique_ptr<SeasonFile> made = SeasonFile::Create(path, next, PlayerData, not_made);
  if (!made) {
    // Create gives its reason through not_made. Should it return null with the reason still None,
    // CannotWrite stands in, so the user is told of a failure rather than of no problem.
    std::cerr << TerminalText(EscapeControls(FromUtf8(PathToUtf8(path)))) << ": "
              << TerminalText(EscapeControls(FromUtf8(SeasonFileProblemText(
                     not_made == SeasonFileProblem::None ? SeasonFileProblem::CannotWrite
                                                         : not_made))))
              << '\n';
    return kExitBadInput;
  }
  std::cout << "saved: " << PathToUtf8(path) << '\n'
            << "season " << next.settings.season_number << ": " << next.teams.size() << " teams, "
            << next.schedule.size() << " matches in " << LastDay(next) << " days, seed "
            << next.settings.seed << '\n';
  return kExitOk;
}

// Does not ask for a finished season as RunSeasonNext does. A season with no past ones is still a
// success: it prints the notice or empty lists and returns kExitOk.
int RunSeasonHistory(const std::string& season_path, bool json) {
  PlayerTable PlayerData;
  LoadPlayerData(PlayerData);
  const std::unique_ptr<SeasonFile> file = OpenSeasonToRead(season_path, PlayerData);
  if (!file) return kExitBadInput;
  const Season& season = file->Contents();
  const History history = ComputeHistory(PlayerData, season);
  if (json) {
    PrintHistoryJson(season, history);
  } else {
    PrintSeasons(season, history);
    PrintCareers(season, history);
    PrintRecords(season, history);
  }
  return kExitOk;
}

}  // namespace korvanne::sim
