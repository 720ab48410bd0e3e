/*
 * Turns a season into a set of static HTML pages with one stylesheet and writes them to a folder.
 * Page builders return a SitePage, a relative path with its bytes, and SeasonSitePages collects
 * them without touching the disk. WriteSeasonSite first asks MayHoldSite whether the folder may be
 * used, then creates the folders and writes the pages with a mark file that identifies the season.
 * Cells, titles and bodies travel as finished HTML, so season text has to go through Html where it
 * enters them. Links are relative, built from the Place of the page that holds them.
 */
#include "season_site.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "data/replace_file.hpp"
#include "data/text.hpp"
#include "history.hpp"
#include "leaders.hpp"
#include "pennant_race.hpp"
#include "postseason.hpp"
#include "schedule.hpp"
#include "season_match.hpp"
#include "standings.hpp"
#include "table_rules.hpp"
#include "team_colors.hpp"
#include "team_page.hpp"
#include "titles.hpp"

namespace korvanne {

namespace {

// ---- Text into HTML ------------------------------------------------------------------------

// Text as HTML shows it: the five characters that mean markup as references, line ends as line
// feeds and every other control character but the tab (none of which a page may hold) as U+FFFD.
// Names come from a season file that anyone may have made.
std::string Html(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) {
    switch (c) {
      case U'&':
        out += "&amp;";
        break;
      case U'<':
        out += "&lt;";
        break;
      case U'>':
        out += "&gt;";
        break;
      case U'"':
        out += "&quot;";
        break;
      case U'\'':
        out += "&#39;";
        break;
      // Dropping the carriage return turns CR LF into the single line feed that a pre block needs.
      // A carriage return on its own disappears too.
      case U'\r':
        break;  // the report's CR LF
      default: {
        // Covers the control characters below 0x20 except line feed and tab, then 0x7F to 0x9F.
        // For example, U+0085 is replaced while U+00A0, the first character after the range, is
        // kept.
        const bool control = (c < 0x20 && c != U'\n' && c != U'\t') || (c >= 0x7F && c < 0xA0);
        out += ToUtf8(std::u32string(1, control ? U'\uFFFD' : c));
      }
    }
  }
  return out;
}
// Decodes before escaping, so that the control test sees whole characters. Judged byte by byte,
// the trailing bytes of Japanese text, many of which lie from 0x80 to 0x9F, would be taken for
// controls.
std::string Html(std::string_view utf8) {
  return Html(FromUtf8(utf8));
}
// The 64-bit parameter takes an int as well as a 32-bit unsigned seed without changing its value.
std::string Number(std::int64_t n) {
  return std::to_string(n);
}
// A drawing's coordinate, to a tenth of a pixel.
std::string Tenths(double v) {
  std::array<char, 32> text{};
  // to_chars does not look at the locale, so the decimal mark is a point, as SVG requires. It
  // writes no terminating zero; the string is therefore built up to end.ptr.
  const auto end =
      std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed, 1);
  return std::string(text.data(), end.ptr);
}

// The pages lie in three folders' depths: the top, matches/ and teams/.
struct Place {
  std::string up;  // "" at the top, "../" below it
};

// Page names count teams from 1 while the index counts from 0: team 0 is teams/1.html.
// TeamSitePage builds its path by the same rule, and the two must change together.
std::string TeamLink(const Place& at, const Season& season, int team) {
  return "<a href=\"" + at.up + "teams/" + Number(team + 1) + ".html\">" +
         Html(season.teams[static_cast<std::size_t>(team)].name) + "</a>";
}
// text goes in as it stands and must already be HTML. A match has a page only once it is played,
// so callers ask for a link only when they have a score to show.
std::string MatchLink(const Place& at, int number, std::string_view text) {
  return "<a href=\"" + at.up + "matches/" + Number(number) + ".html\">" + std::string(text) +
         "</a>";
}

std::string StageText(MatchStage stage) {
  return Html(StageName(stage));
}

// Gives null for a match not yet played and for a number outside the list; number 0 becomes a huge
// unsigned place and fails the same bounds test. The pointer leads into season.played and lasts
// only as long as that vector is left unchanged.
const MatchOutcome* Played(const Season& season, int number) {
  const auto at = static_cast<std::size_t>(number - 1);
  return at < season.played.size() && season.played[at] ? &*season.played[at] : nullptr;
}

// league must be a valid index into league_names; it is not tested here.
std::string LeagueName(const Season& season, int league) {
  return Html(season.settings.league_names[static_cast<std::size_t>(league)]);
}

// ---- The frame of every page ---------------------------------------------------------------

constexpr std::string_view kStyle = R"css(/* Korvanne: a season's pages */
:root { color-scheme: light; }
body {
  font-family: "Noto Sans CJK JP", "IPAPGothic", "IPAexGothic", "Hiragino Sans", "Yu Gothic",
    "Meiryo", "MS PGothic", sans-serif;
  margin: 1.5em auto; max-width: 60em; padding: 0 1em; color: #1a1a1a; background: #fff;
  line-height: 1.5;
}
h1 { font-size: 1.5em; border-bottom: 3px solid #22783a; padding-bottom: .2em; }
h2 { font-size: 1.2em; margin-top: 1.6em; color: #145026; }
nav { margin: .5em 0 1em; }
nav a { margin-right: 1em; }
table { border-collapse: collapse; margin: .5em 0; }
th, td { border: 1px solid #b8b8ae; padding: .15em .5em; }
th { background: #e8efe8; font-weight: normal; }
td.n { text-align: right; font-variant-numeric: tabular-nums; }
.mark { color: #c81e24; font-weight: bold; }
pre { font-family: "IPAGothic", "Noto Sans Mono CJK JP", "MS Gothic", monospace;
  background: #f7f7f2; padding: .8em; overflow-x: auto; }
.series { border: 1px solid #b8b8ae; padding: .3em 1em; margin: .8em 0; }
svg text { font-size: 11px; }
@media print {
  @page { size: A4; margin: 15mm; }
  body { margin: 0; max-width: none; font-size: 10pt; }
  nav { display: none; }
  h2 { break-after: avoid; }
  table, .series, svg { break-inside: avoid; }
}
)css";

// title and body are inserted unchanged, so both must be HTML already; title serves the title
// element and the heading alike. at.up leads the stylesheet and navigation links back to the top
// folder from pages one level down.
std::string Page(const Place& at, const std::string& title, const std::string& body) {
  return "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
         "</title>\n<link rel=\"stylesheet\" href=\"" + at.up + "style.css\">\n</head>\n<body>\n" +
         "<nav><a href=\"" + at.up + "index.html\">順位表</a><a href=\"" + at.up +
         "leaders.html\">個人成績・タイトル</a><a href=\"" + at.up +
         "postseason.html\">ポストシーズン</a><a href=\"" + at.up +
         "schedule.html\">日程・結果</a><a href=\"" + at.up + "history.html\">歴代</a></nav>\n" +
         "<h1>" + title + "</h1>\n" + body + "</body>\n</html>\n";
}

// A table: its headings, then its rows of cells already in HTML; cells marked numeric align right.
struct Cell {
  std::string html;
  bool numeric = false;
};
// An empty id leaves the attribute out, for pages that hold several tables of one kind. Headings
// and cells are written as given, and nothing compares a row's length with the headings: a new
// column has to be added to both.
std::string Table(const std::string& id, const std::vector<std::string_view>& headings,
                  const std::vector<std::vector<Cell>>& rows) {
  std::string out = "<table" + (id.empty() ? std::string() : " id=\"" + id + "\"") + ">\n<tr>";
  for (const std::string_view heading : headings) out += "<th>" + std::string(heading) + "</th>";
  out += "</tr>\n";
  for (const std::vector<Cell>& row : rows) {
    out += "<tr>";
    for (const Cell& cell : row)
      out += (cell.numeric ? "<td class=\"n\">" : "<td>") + cell.html + "</td>";
    out += "</tr>\n";
  }
  return out + "</table>\n";
}

std::string SeasonTitle(const Season& season) {
  return "ペナントレース 第" + Number(season.settings.season_number) + "シーズン";
}

// ---- index.html: the standings and the chart ----------------------------------------------

std::string StandingsTable(const Place& at, const Season& season, const std::string& id,
                           const std::vector<StandingsRow>& rows,
                           const std::optional<LeagueRace>& race) {
  std::vector<std::vector<Cell>> cells;
  for (const StandingsRow& row : rows) {
    std::string mark;
    // The title comes before the magic number: a team that is already champion is marked as such
    // even if the race still carries a magic number for it. Without a race, as in the interleague
    // table, the mark stays empty.
    if (race && race->champion && race->champion->team == row.team) {
      mark = "<span class=\"mark\">優勝</span>";
    } else if (race && race->magic && race->magic->team == row.team) {
      mark = "<span class=\"mark\">" + MagicText(race->magic) + "</span>";
    }
    cells.push_back({{Number(row.rank), true},
                     {TeamLink(at, season, row.team)},
                     {mark},
                     {Number(row.games), true},
                     {Number(row.wins), true},
                     {Number(row.losses), true},
                     {Number(row.draws), true},
                     {row.win_rate_text, true},
                     {row.games_behind_above_text, true},
                     {row.games_behind_text, true},
                     {Number(row.remaining), true},
                     {Html(row.streak_text)},
                     {Html(row.last_ten_text)}});
  }
  return Table(id,
               {"順位", "チーム", "M", "試合", "勝", "敗", "分", "勝率", "差", "首位差", "残り",
                "連続", "直近10試合"},
               cells);
}

// A team's color as CSS writes it: "#dc1e28".
std::string CssColor(int team) {
  // Red 220, green 30 and blue 40 give "#dc1e28". Those seven characters and the terminating zero
  // fill the array exactly.
  const Rgb& color = TeamColor(team);
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "#%02x%02x%02x", color.r, color.g, color.b);
  return text.data();
}

// 貯金 day by day, one line a team, as an SVG drawing of its own (no script, no font of its own).
std::string SavingsChart(const Season& season) {
  // Indexed by day, then by team. The drawing loop below reads an entry for each team of the
  // season from each day.
  const std::vector<std::vector<int>> days = SavingsByDay(season);
  if (days.empty()) return "<p>まだ試合がありません。</p>\n";
  // Starting both bounds at 0 keeps the zero line inside the drawing even when the teams are all
  // above it or all below it.
  int low = 0, high = 0;
  for (const std::vector<int>& day : days) {
    for (const int savings : day) {
      low = std::min(low, savings);
      high = std::max(high, savings);
    }
  }
  // If each value so far is 0, for example after a day of draws, the range would be empty and y
  // would divide by zero.
  if (high == low) ++high;
  // The legend stands to the right of the plot, so the whole drawing is 720 + 200 = 920 pixels
  // wide.
  constexpr int kWidth = 720, kHeight = 260, kLeft = 40, kTop = 10, kLegend = 200;
  // Spreads the days from the left margin to 10 pixels short of kWidth: three days fall at 40, 375
  // and 710. With a single day the divisor is held at 1 and the point lies at 40.
  const auto x = [&](std::size_t day) {
    return kLeft + static_cast<double>(day) * (kWidth - kLeft - 10) /
                       static_cast<double>(std::max<std::size_t>(days.size() - 1, 1));
  };
  // SVG counts y downwards, so the value is taken from high: high lies at 10 and low at 250. With
  // high 5 and low -3, zero lies at 10 + 5 * 240 / 8 = 160.
  const auto y = [&](int savings) {
    return kTop + static_cast<double>(high - savings) * (kHeight - 2 * kTop) / (high - low);
  };
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    Number(kWidth + kLegend) + "\" height=\"" + Number(kHeight) +
                    "\" role=\"img\" aria-label=\"貯金の推移\">\n";
  svg += "<line x1=\"" + Number(kLeft) + "\" x2=\"" + Number(kWidth) + "\" y1=\"" + Tenths(y(0)) +
         "\" y2=\"" + Tenths(y(0)) + "\" stroke=\"#888\"/>\n";
  for (const int mark : {high, 0, low}) {
    // text is placed by its baseline; the 4 pixels added bring the middle of the label roughly
    // level with the value it names. Labels end 6 pixels left of the plot.
    svg += "<text x=\"" + Number(kLeft - 6) + "\" y=\"" + Tenths(y(mark) + 4) +
           "\" text-anchor=\"end\">" + SavingsText(mark) + "</text>\n";
  }
  for (std::size_t team = 0; team < season.teams.size(); ++team) {
    const std::string color = CssColor(static_cast<int>(team));
    std::string points;
    // One "x,y" pair for each day, with a space before each pair but the first.
    for (std::size_t day = 0; day < days.size(); ++day)
      points += (day ? " " : "") + Tenths(x(day)) + "," + Tenths(y(days[day][team]));
    svg += "<polyline fill=\"none\" stroke=\"" + color + "\" stroke-width=\"2\" points=\"" +
           points + "\"/>\n";
    // Legend rows are 16 pixels apart in team order: the row of team 3 starts at 10 + 48 = 58. The
    // swatch has the color of the team's line, the only thing that ties a name to its line.
    const double row = kTop + 16.0 * static_cast<double>(team);
    svg += "<rect x=\"" + Number(kWidth + 10) + "\" y=\"" + Tenths(row) +
           "\" width=\"12\" height=\"4\" fill=\"" + color + "\"/><text x=\"" + Number(kWidth + 28) +
           "\" y=\"" + Tenths(row + 6) + "\">" + Html(season.teams[team].name) + "</text>\n";
  }
  return svg + "</svg>\n";
}

// Postseason matches are left out of both counts, so the total does not grow when postseason days
// join the schedule.
std::string ProgressText(const Season& season) {
  int played = 0, regular = 0;
  for (const ScheduledMatch& match : season.schedule) {
    if (!IsRegularSeason(match.stage)) continue;
    ++regular;
    if (Played(season, match.number)) ++played;
  }
  return "レギュラーシーズン " + Number(played) + "／" + Number(regular) + "試合";
}

SitePage IndexPage(const Season& season) {
  const Place at{""};
  const std::vector<LeagueRace> races = ComputeRace(season);
  std::string body = "<p>" + ProgressText(season) + "</p>\n";
  const int leagues = season.settings.LeagueCount();
  for (int league = 0; league < leagues; ++league) {
    // Stays empty when no race was computed for this league; its table is then shown without
    // marks.
    std::optional<LeagueRace> race;
    for (const LeagueRace& r : races)
      if (r.league == league) race = r;
    body += "<h2>" + LeagueName(season, league) + "</h2>\n";
    // A single league takes the standings of the whole season, while with two leagues each table
    // is limited to its own. The id carries the league's index, which keeps the ids on the page
    // distinct.
    body += StandingsTable(
        at, season, "standings-" + Number(league),
        leagues == 1 ? ComputeStandings(season) : ComputeStandings(season, league), race);
  }
  // Without interleague rows the heading is left out along with the table.
  if (const std::vector<StandingsRow> interleague = ComputeInterleagueStandings(season);
      !interleague.empty()) {
    body +=
        "<h2>交流戦</h2>\n" + StandingsTable(at, season, "interleague", interleague, std::nullopt);
  }
  body += "<h2>貯金の推移</h2>\n" + SavingsChart(season);
  return {"index.html", Page(at, SeasonTitle(season), body)};
}

// ---- leaders.html: the titles and every player's figures ----------------------------------

SitePage LeadersPage(const PlayerTable& PlayerData, const Season& season) {
  const Place at{""};
  std::string body;
  const SeasonTitles titles = ComputeTitles(PlayerData, season);
  body +=
      std::string("<p>") + (titles.final ? "タイトル（確定）" : "タイトル（途中経過）") + "</p>\n";
  for (const LeagueTitles& league : titles.leagues) {
    body += "<h2>" + LeagueName(season, league.league) + " タイトル</h2>\n";
    std::vector<std::vector<Cell>> rows;
    for (const Title& title : league.titles) {
      std::string who, figure;
      // Joint winners share one cell, their names joined by "、". The figure is overwritten at each
      // turn, so the row shows the last winner's value and relies on joint winners having the same
      // one. With no winner the cell says 該当なし and the figure stays empty.
      for (const TitleWinner& winner : title.winners) {
        who += (who.empty() ? "" : "、") + Html(winner.name) + "（" +
               TeamLink(at, season, winner.team) + "）";
        figure = Html(winner.value_text);
      }
      rows.push_back({{Html(title.title)}, {who.empty() ? "該当なし" : who}, {figure, true}});
    }
    body += Table("titles-" + Number(league.league), {"タイトル", "選手", "成績"}, rows);
    // The line appears only for a league in which one player holds the triple crown.
    if (league.triple_crown) {
      body += "<p class=\"mark\">三冠王：" + Html(league.triple_crown->name) + "</p>\n";
    }
  }
  // Each league's batters and pitchers, ranked among themselves.
  const Leaders leaders = ComputeLeaders(PlayerData, season);
  for (int league = 0; league < season.settings.LeagueCount(); ++league) {
    // The league's players are copied out before the ranking, so that places are given within the
    // league and not over the whole season.
    Leaders own;
    for (const BattingTotals& b : leaders.batting)
      if (season.LeagueOf(b.team) == league) own.batting.push_back(b);
    for (const PitchingTotals& p : leaders.pitching)
      if (season.LeagueOf(p.team) == league) own.pitching.push_back(p);
    std::vector<std::vector<Cell>> batting;
    // place.index counts within the list that was passed in, own.batting, and must not be used on
    // leaders.batting. The rows come in the order of the title table.
    for (const LeaderPlace& place : BattingTitleTable(own.batting)) {
      const BattingTotals& b = own.batting[static_cast<std::size_t>(place.index)];
      // Rank 0 stands for no place: the player is still listed, with the rank cell left blank.
      batting.push_back({{place.rank ? Number(place.rank) : "", true},
                         {Html(b.name)},
                         {TeamLink(at, season, b.team)},
                         {b.average_text, true},
                         {Number(b.plate_appearances), true},
                         {Number(b.hits), true},
                         {Number(b.home_runs), true},
                         {Number(b.runs_batted_in), true},
                         {Number(b.runs), true}});
    }
    body += "<h2>" + LeagueName(season, league) + " 打撃成績</h2>\n" +
            Table("batting-" + Number(league),
                  {"順位", "選手", "チーム", "打率", "打席", "安打", "本塁打", "打点", "得点"},
                  batting);
    std::vector<std::vector<Cell>> pitching;
    // As with the batters, place.index belongs to own.pitching, and rank 0 leaves the cell blank.
    for (const LeaderPlace& place : EraTitleTable(own.pitching)) {
      const PitchingTotals& p = own.pitching[static_cast<std::size_t>(place.index)];
      pitching.push_back({{place.rank ? Number(place.rank) : "", true},
                          {Html(p.name)},
                          {TeamLink(at, season, p.team)},
                          {p.era_text, true},
                          {Number(p.wins), true},
                          {Number(p.losses), true},
                          {p.innings_text, true},
                          {Number(p.hits), true},
                          {Number(p.home_runs), true},
                          {Number(p.runs), true}});
    }
    body += "<h2>" + LeagueName(season, league) + " 投手成績</h2>\n" +
            Table("pitching-" + Number(league),
                  {"順位", "投手", "チーム", "防御率", "勝", "敗", "投球回", "被安打", "被本塁打",
                   "失点"},
                  pitching);
  }
  return {"leaders.html", Page(at, SeasonTitle(season) + " 個人成績・タイトル", body)};
}

// ---- schedule.html and a page for each played match ----------------------------------------

std::string ScoreText(const MatchOutcome& outcome) {
  // Visitors first, then the home side, matching the column order of the schedule and postseason
  // tables.
  return Number(outcome.runs[0]) + " - " + Number(outcome.runs[1]);
}

SitePage SchedulePage(const Season& season) {
  const Place at{""};
  std::vector<std::vector<Cell>> rows;
  for (const ScheduledMatch& match : season.schedule) {
    const MatchOutcome* outcome = Played(season, match.number);
    // The seed is shown for matches still to come as well. Only the score cell depends on a
    // result: a link to the match's page, or "未" where no such page exists yet.
    rows.push_back({{Number(match.number), true},
                    {"第" + Number(match.day) + "日"},
                    {StageText(match.stage)},
                    {TeamLink(at, season, match.visitors)},
                    {TeamLink(at, season, match.home)},
                    {outcome ? MatchLink(at, match.number, ScoreText(*outcome)) : "未", true},
                    {Number(match.seed), true}});
  }
  const std::string body =
      Table("schedule", {"番号", "日", "", "ビジター", "ホーム", "スコア", "キー"}, rows);
  return {"schedule.html", Page(at, SeasonTitle(season) + " 日程・結果", body)};
}

SitePage MatchPage(const PlayerTable& PlayerData, const Season& season,
                   const ScheduledMatch& match) {
  const Place at{"../"};
  const SeasonTeam& visitors = season.teams[static_cast<std::size_t>(match.visitors)];
  const SeasonTeam& home = season.teams[static_cast<std::size_t>(match.home)];
  std::string replay = "korvanne-sim play VISITORS.tdt HOME.tdt --key " + Number(match.seed) + "-0";
  // The option is added only if the home team names a park. The line about the match uses HomePark
  // instead, which gives the text to show in either case.
  if (!home.park.empty()) replay += " --park " + ToUtf8(home.park);
  std::string body = "<p>第" + Number(match.day) + "日";
  // The stage is named for postseason matches alone; a regular season match shows just its day.
  if (!IsRegularSeason(match.stage)) body += " " + StageText(match.stage);
  body += "　" + TeamLink(at, season, match.visitors) + " 対 " + TeamLink(at, season, match.home) +
          "（" + Html(HomePark(home)) + "）</p>\n";
  body += "<p>キー：" + Number(match.seed) + "-0</p>\n";
  body += "<p>この試合は次のコマンドで再現できます（VISITORS.tdt は " + Html(visitors.name) +
          "、HOME.tdt は " + Html(home.name) + " のチームファイル）：</p>\n<pre>" + Html(replay) +
          "\nkorvanne-sim season report SEASON.kvs " + Number(match.number) + "</pre>\n";
  // The report is plain text laid out in lines, hence the pre element. Html removes its carriage
  // returns and escapes the names in it.
  body +=
      "<pre class=\"report\">" + Html(SeasonMatchReport(PlayerData, season, match)) + "</pre>\n";
  // The path must follow the same pattern as MatchLink, which points here from the schedule,
  // postseason and team pages.
  return {
      "matches/" + Number(match.number) + ".html",
      Page(at,
           "第" + Number(match.number) + "試合 " + Html(visitors.name) + " 対 " + Html(home.name),
           body)};
}

// ---- postseason.html ------------------------------------------------------------------------

SitePage PostseasonPage(const Season& season) {
  const Place at{""};
  const Postseason post = ComputePostseason(season);
  std::string body;
  if (post.series.empty()) body += "<p>ポストシーズンはレギュラーシーズンの後に始まります。</p>\n";
  for (const Series& series : post.series) {
    body += "<div class=\"series\"><h2>";
    // A series without a league of its own is headed by its stage alone.
    if (series.league) body += LeagueName(season, *series.league) + " ";
    // Wins as the series counts them, the advantage included.
    const auto wins = [&](std::size_t side) {
      return Number(series.wins[side] + series.advantage[side]) + "勝" +
             (series.advantage[side]
                  ? "（アドバンテージ" + Number(series.advantage[side]) + "勝を含む）"
                  : "");
    };
    body += Html(StageTitle(series.stage)) + "</h2>\n<p>" + TeamLink(at, season, series.teams[0]) +
            " " + wins(0) + " － " + wins(1) + " " + TeamLink(at, season, series.teams[1]);
    if (series.winner)
      body += " <span class=\"mark\">勝ち抜け：" +
              Html(season.teams[static_cast<std::size_t>(*series.winner)].name) + "</span>";
    body += "</p>\n";
    std::vector<std::vector<Cell>> rows;
    // Counts the games within this series from 1, while number is the match's number in the whole
    // season.
    int game = 0;
    for (const int number : series.matches) {
      // Relies on the schedule being in order of match numbers, so that match n stands at place n
      // - 1.
      const ScheduledMatch& match = season.schedule[static_cast<std::size_t>(number - 1)];
      const MatchOutcome* outcome = Played(season, number);
      rows.push_back({{"第" + Number(++game) + "戦"},
                      {"第" + Number(match.day) + "日"},
                      {TeamLink(at, season, match.visitors)},
                      {TeamLink(at, season, match.home)},
                      {outcome ? MatchLink(at, number, ScoreText(*outcome)) : "未", true},
                      {Number(match.seed), true}});
    }
    // No id, since this table is repeated for each series on the page and an id may occur only
    // once in a document.
    body += Table("", {"試合", "日", "ビジター", "ホーム", "スコア", "キー"}, rows) + "</div>\n";
  }
  if (post.champion) {
    // With two leagues the overall winner is called 日本一; with a single league the title is simply
    // 優勝.
    body += "<p class=\"mark\">" +
            std::string(season.settings.LeagueCount() == 2 ? "日本一" : "優勝") + "：" +
            Html(season.teams[static_cast<std::size_t>(*post.champion)].name) + "</p>\n";
  }
  return {"postseason.html", Page(at, SeasonTitle(season) + " ポストシーズン", body)};
}

// ---- teams/N.html ----------------------------------------------------------------------------

std::string RecordText(const HeadToHead& r) {
  return Number(r.wins) + "勝" + Number(r.losses) + "敗" + Number(r.draws) + "分";
}

SitePage TeamSitePage(const PlayerTable& PlayerData, const Season& season, int team) {
  const Place at{"../"};
  // The figures come ready from ComputeTeamPage; what follows only lays them out.
  const TeamPage page = ComputeTeamPage(PlayerData, season, team);
  std::string body =
      "<p>ホーム " + RecordText(page.home) + "　ビジター " + RecordText(page.away) + "</p>\n";
  std::vector<std::vector<Cell>> against;
  for (std::size_t other = 0; other < page.against.size(); ++other) {
    // against has a place for each team of the season, this one included, and its own is skipped.
    // The place is also the team's index for the link.
    if (static_cast<int>(other) == team) continue;
    against.push_back(
        {{TeamLink(at, season, static_cast<int>(other))}, {RecordText(page.against[other])}});
  }
  body += "<h2>対戦成績</h2>\n" + Table("against", {"相手", "成績"}, against);
  std::vector<std::vector<Cell>> batting;
  for (const BattingTotals& b : page.batting) {
    // Slots count from 0, the batting order on the page from 1.
    batting.push_back({{Number(b.slot + 1), true},
                       {Html(b.name)},
                       {b.average_text, true},
                       {Number(b.plate_appearances), true},
                       {Number(b.hits), true},
                       {Number(b.home_runs), true},
                       {Number(b.runs_batted_in), true},
                       {Number(b.runs), true}});
  }
  body += "<h2>打撃成績</h2>\n" +
          Table("team-batting", {"打順", "選手", "打率", "打席", "安打", "本塁打", "打点", "得点"},
                batting);
  const PitchingTotals& p = page.pitching;
  // A team has a single pitching line, so the table is given one row; the outer braces make the
  // list of rows, the next ones the row.
  body += "<h2>投手成績</h2>\n" + Table("team-pitching",
                                        {"投手", "防御率", "勝", "敗", "投球回", "被安打", "失点"},
                                        {{{Html(p.name)},
                                          {p.era_text, true},
                                          {Number(p.wins), true},
                                          {Number(p.losses), true},
                                          {p.innings_text, true},
                                          {Number(p.hits), true},
                                          {Number(p.runs), true}}});
  std::vector<std::vector<Cell>> matches;
  for (const TeamMatch& m : page.matches) {
    // runs_for decides for both numbers: runs_against is read on the strength of it, so the two
    // have to be set together. This score puts runs_for first, unlike ScoreText, which puts the
    // visitors first.
    const std::string score =
        m.runs_for ? Number(*m.runs_for) + " - " + Number(*m.runs_against) : "";
    // "対" marks a match at home and "＠" one away. The score links to the match's page only when
    // there is one to show.
    matches.push_back({{"第" + Number(m.match.day) + "日"},
                       {StageText(m.match.stage)},
                       {(m.home ? "対 " : "＠ ") + TeamLink(at, season, m.opponent)},
                       {Html(m.result_text)},
                       {m.runs_for ? MatchLink(at, m.match.number, score) : "未", true},
                       {Number(m.match.seed), true}});
  }
  body += "<h2>日程・結果</h2>\n" +
          Table("team-matches", {"日", "", "相手", "", "スコア", "キー"}, matches);
  return {"teams/" + Number(team + 1) + ".html",
          Page(at, Html(season.teams[static_cast<std::size_t>(team)].name), body)};
}

// ---- history.html ----------------------------------------------------------------------------

SitePage HistoryPage(const PlayerTable& PlayerData, const Season& season) {
  const Place at{""};
  const History history = ComputeHistory(PlayerData, season);
  std::string body;
  std::vector<std::vector<Cell>> seasons;
  for (const PastSeason& past : history.seasons) {
    std::string champions;
    // Champions are kept as team indexes and named from the present season's teams, so those
    // indexes must keep their meaning from one season to the next. Several champions are joined by
    // "、".
    for (std::size_t league = 0; league < past.champions.size(); ++league) {
      champions += (league ? "、" : "") +
                   Html(season.teams[static_cast<std::size_t>(past.champions[league])].name);
    }
    seasons.push_back({{"第" + Number(past.number) + "シーズン"},
                       {champions},
                       {past.series_winner
                            ? Html(season.teams[static_cast<std::size_t>(*past.series_winner)].name)
                            : ""},
                       {Number(past.seed), true}});
  }
  body += "<h2>歴代優勝</h2>\n" +
          (seasons.empty()
               ? std::string("<p>終わったシーズンはまだありません。</p>\n")
               : Table("history", {"シーズン", "優勝", "ポストシーズン", "シード"}, seasons));
  std::vector<std::vector<Cell>> records;
  for (const SeasonRecord& record : history.records) {
    // A record may have several holders; they share the row, each with the team and the number of
    // the season in which it was set.
    std::string who;
    for (const SeasonRecord::Holder& holder : record.holders) {
      who += (who.empty() ? "" : "、") + Html(holder.name) + "（" +
             TeamLink(at, season, holder.team) + "、第" + Number(holder.season_number) +
             "シーズン）";
    }
    records.push_back({{Html(record.record)}, {Html(record.value_text), true}, {who}});
  }
  // No heading without rows: before the first record or career line exists, these sections are
  // missing from the page altogether.
  if (!records.empty())
    body += "<h2>シーズン記録</h2>\n" + Table("records", {"記録", "成績", "選手"}, records);
  std::vector<std::vector<Cell>> careers;
  for (const Career& career : history.careers) {
    const PastLine& t = career.totals;
    // Batters and pitchers share one table of eight columns. kPitcherSlot decides which cells are
    // filled: a pitcher has wins, losses and earned run average, a batter has average, home runs
    // and runs batted in, and the other cells stay blank to keep the columns aligned.
    careers.push_back(
        {{Html(career.name)},
         {TeamLink(at, season, career.team)},
         {Number(career.seasons), true},
         {career.slot == kPitcherSlot ? "" : AverageText(t.hits, t.plate_appearances), true},
         {career.slot == kPitcherSlot ? "" : Number(t.home_runs), true},
         {career.slot == kPitcherSlot ? "" : Number(t.runs_batted_in), true},
         {career.slot == kPitcherSlot ? Number(t.wins) + "勝" + Number(t.losses) + "敗" : "", true},
         {career.slot == kPitcherSlot ? EraText(t.runs_allowed, t.outs) : "", true}});
  }
  if (!careers.empty()) {
    body +=
        "<h2>通算成績</h2>\n" +
        Table("careers", {"選手", "チーム", "シーズン", "打率", "本塁打", "打点", "勝敗", "防御率"},
              careers);
  }
  return {"history.html", Page(at, SeasonTitle(season) + " 歴代", body)};
}

}  // namespace

// Builds the whole site in memory. Match pages are made under the same test, Played, that the
// schedule and postseason tables use for their links, so a link there has its page. With 12 teams
// and 30 matches played that gives 5 + 12 + 30 pages and the stylesheet.
std::vector<SitePage> SeasonSitePages(const PlayerTable& PlayerData, const Season& season) {
  std::vector<SitePage> pages;
  pages.push_back(IndexPage(season));
  pages.push_back(LeadersPage(PlayerData, season));
  pages.push_back(PostseasonPage(season));
  pages.push_back(SchedulePage(season));
  pages.push_back(HistoryPage(PlayerData, season));
  for (int team = 0; team < static_cast<int>(season.teams.size()); ++team)
    pages.push_back(TeamSitePage(PlayerData, season, team));
  for (const ScheduledMatch& match : season.schedule) {
    if (Played(season, match.number)) pages.push_back(MatchPage(PlayerData, season, match));
  }
  pages.push_back({"style.css", std::string(kStyle)});
  return pages;
}

std::string SiteMark(const Season& season) {
  // The seed and the teams' lines name a season: a later day of it writes over its site.
  std::string mark = "Korvanne season site\nseed " + Number(season.settings.seed) + "\nseason " +
                     Number(season.settings.season_number) + "\n";
  // The lines go in team order, so another order or any change in a team's line gives another
  // mark, and the site then counts as that of a different season. Results are left out on purpose
  // of the rule above.
  for (const SeasonTeam& team : season.teams) mark += "team " + ToUtf8(team.line) + "\n";
  return mark;
}

namespace {

// Whether folder may take the site: missing, empty, or holding this season's mark.
bool MayHoldSite(const std::filesystem::path& folder, const Season& season) {
  // With an error_code these calls report trouble through it instead of throwing; the answers
  // returned are what decides here.
  std::error_code error;
  if (!std::filesystem::exists(folder, error)) return true;
  if (!std::filesystem::is_directory(folder, error)) return false;
  if (std::filesystem::is_empty(folder, error)) return true;
  // Binary mode keeps line ends as they are in the file, so the comparison with SiteMark is byte
  // for byte on each platform.
  std::ifstream in(folder / kSiteMarkName, std::ios::binary);
  if (!in) return false;
  // The extra parentheses around the first argument keep this from being read as the declaration
  // of a function.
  const std::string mark((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return mark == SiteMark(season);
}

}  // namespace

SiteError WriteSeasonSite(const PlayerTable& PlayerData, const Season& season,
                          const std::filesystem::path& folder) {
  // Asked before anything is created or written, so a refused folder is left as it was.
  if (!MayHoldSite(folder, season)) return {SiteProblem::NotOurSite, folder, ""};
  std::vector<SitePage> pages = SeasonSitePages(PlayerData, season);
  // The mark is last in the list and is therefore written after the pages.
  pages.push_back({kSiteMarkName, SiteMark(season)});
  // folder comes first, then its two subfolders. Folders that already exist are no error, which
  // lets a later day be written over the same site.
  for (const std::filesystem::path& sub : {folder, folder / "matches", folder / "teams"}) {
    std::error_code error;
    std::filesystem::create_directories(sub, error);
    if (error) return {SiteProblem::CannotWrite, sub, error.message()};
  }
  // Stops at the first page that cannot be written and names its path; pages written before it
  // stay. Files in the folder that are not in the list are not removed.
  for (const SitePage& page : pages) {
    const std::filesystem::path path = folder / PathFromUtf8(page.path);
    if (const std::error_code error = ReplaceFileContent(path, page.bytes))
      return {SiteProblem::CannotWrite, path, error.message()};
  }
  return {};
}

// The Japanese wording of an error; SiteProblemText gives the English one. A new SiteProblem needs
// a case in both, or it falls through to the empty text at the end.
std::u32string SiteProblemMessage(const SiteError& error) {
  const std::u32string where = FromUtf8(PathToUtf8(error.path));
  switch (error.problem) {
    case SiteProblem::None:
      return U"";
    case SiteProblem::NotOurSite:
      return where +
             U" には、このシーズンのWebページではないファイルがあります。"
             U"空のフォルダか、このシーズンを書き出したフォルダを選んでください。";
    case SiteProblem::CannotWrite:
      return where + U" に書き込めませんでした（" + FromUtf8(error.reason) + U"）。";
  }
  return U"";
}

// The reason is quoted for CannotWrite only, since NotOurSite is returned with an empty one.
std::string SiteProblemText(const SiteError& error) {
  const std::string where = PathToUtf8(error.path);
  switch (error.problem) {
    case SiteProblem::None:
      return "";
    case SiteProblem::NotOurSite:
      return where +
             ": holds files that are not this season's site; give an empty folder or "
             "the folder of this season's site";
    case SiteProblem::CannotWrite:
      return where + ": cannot be written (" + error.reason + ")";
  }
  return "";
}

}  // namespace korvanne
