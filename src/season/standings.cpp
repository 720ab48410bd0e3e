#include "standings.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "figures.hpp"

namespace korvanne {

namespace {

enum class Result : char { Won, Lost, Drew };

const MatchOutcome* OutcomeOfNumber(const Season& season, int number) {
  const auto at = static_cast<std::size_t>(number - 1);
  return at < season.played.size() && season.played[at] ? &*season.played[at] : nullptr;
}

// The result of the match for side 0 (visitors) and side 1 (home).
Result ResultFor(const MatchOutcome& outcome, int side) {
  const int verdict = outcome.Verdict();
  if (verdict == 2) return Result::Drew;
  return verdict == side ? Result::Won : Result::Lost;
}

// Each team's results in the order of the schedule, and its matches still to play.
struct TeamRecord {
  std::vector<Result> results;
  int wins = 0, losses = 0, draws = 0, remaining = 0;
  int Savings() const { return wins - losses; }  // 貯金
};

std::vector<TeamRecord> RecordsOf(const Season& season) {
  std::vector<TeamRecord> records(season.teams.size());
  for (const ScheduledMatch& match : season.schedule) {
    const int teams[2] = {match.visitors, match.home};
    const MatchOutcome* outcome = OutcomeOfNumber(season, match.number);
    for (int side = 0; side < 2; ++side) {
      TeamRecord& record = records[static_cast<std::size_t>(teams[side])];
      if (!outcome) {
        ++record.remaining;
        continue;
      }
      const Result result = ResultFor(*outcome, side);
      record.results.push_back(result);
      ++(result == Result::Won    ? record.wins
         : result == Result::Lost ? record.losses
                                  : record.draws);
    }
  }
  return records;
}

// Whether a's 勝率 is below (-1), equal to (0) or above (1) b's, compared exactly. A team without
// a decided match stands above the teams that lost every decided match and below every team that
// won one, as in the league's standings.
int CompareRates(const TeamRecord& a, const TeamRecord& b) {
  const bool a_decided = a.wins + a.losses > 0, b_decided = b.wins + b.losses > 0;
  if (!a_decided || !b_decided) {
    if (a_decided == b_decided) return 0;
    const TeamRecord& decided = a_decided ? a : b;
    const int decided_side = decided.wins > 0 ? 1 : -1;
    return a_decided ? decided_side : -decided_side;
  }
  const std::int64_t left = std::int64_t{a.wins} * (b.wins + b.losses);
  const std::int64_t right = std::int64_t{b.wins} * (a.wins + a.losses);
  return left == right ? 0 : left < right ? -1 : 1;
}

std::string WinRateText(const TeamRecord& r) {
  return r.wins + r.losses == 0 ? ".000" : ThreePlaces(r.wins, r.wins + r.losses);
}

// Half games as the newspapers print them, and as korvanne-sim league does: "3.0", "1.5", "0.5",
// "0.0"; ahead of the leader's figure with a minus.
std::string HalfGamesText(int halves) {
  const int whole = std::abs(halves) / 2;
  return (halves < 0 ? "-" : "") + std::to_string(whole) + (halves % 2 != 0 ? ".5" : ".0");
}

// The current run of equal results: "3連勝", "2連敗", "1分".
std::string StreakText(const std::vector<Result>& results) {
  if (results.empty()) return "";
  const Result last = results.back();
  const auto run =
      std::find_if(results.rbegin(), results.rend(), [last](Result r) { return r != last; }) -
      results.rbegin();
  const char* kind = last == Result::Won ? "連勝" : last == Result::Lost ? "連敗" : "分";
  return std::to_string(run) + kind;
}

std::string LastTenText(const std::vector<Result>& results) {
  std::string text;
  const std::size_t from = results.size() > 10 ? results.size() - 10 : 0;
  for (std::size_t i = from; i < results.size(); ++i)
    text += results[i] == Result::Won ? "○" : results[i] == Result::Lost ? "●" : "△";
  return text;
}

}  // namespace

// Ranked by 勝率, then by 貯金, which orders ゲーム差; teams equal in both share a rank.
std::vector<StandingsRow> ComputeStandings(const Season& season) {
  const std::vector<TeamRecord> records = RecordsOf(season);
  std::vector<int> order(records.size());
  for (std::size_t t = 0; t < order.size(); ++t) order[t] = static_cast<int>(t);
  const auto record = [&records](int team) -> const TeamRecord& {
    return records[static_cast<std::size_t>(team)];
  };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    if (const int rates = CompareRates(record(a), record(b)); rates != 0) return rates > 0;
    return record(a).Savings() > record(b).Savings();
  });

  std::vector<StandingsRow> rows;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const TeamRecord& r = record(order[i]);
    StandingsRow& row = rows.emplace_back();
    row.team = order[i];
    row.games = r.wins + r.losses + r.draws;
    row.wins = r.wins;
    row.losses = r.losses;
    row.draws = r.draws;
    row.remaining = r.remaining;
    row.win_rate_text = WinRateText(r);
    row.games_behind_halves = record(order[0]).Savings() - r.Savings();
    const bool tied = i > 0 && CompareRates(r, record(order[i - 1])) == 0 &&
                      row.games_behind_halves == rows[i - 1].games_behind_halves;
    row.rank = tied ? rows[i - 1].rank : static_cast<int>(i) + 1;
    row.games_behind_text = row.rank == 1 ? "-" : HalfGamesText(row.games_behind_halves);
    row.streak_text = StreakText(r.results);
    row.last_ten_text = LastTenText(r.results);
  }
  return rows;
}

std::vector<std::vector<HeadToHead>> ComputeHeadToHead(const Season& season) {
  const std::size_t n = season.teams.size();
  std::vector<std::vector<HeadToHead>> table(n, std::vector<HeadToHead>(n));
  for (const ScheduledMatch& match : season.schedule) {
    const MatchOutcome* outcome = OutcomeOfNumber(season, match.number);
    if (!outcome) continue;
    const int teams[2] = {match.visitors, match.home};
    for (int side = 0; side < 2; ++side) {
      HeadToHead& cell =
          table[static_cast<std::size_t>(teams[side])][static_cast<std::size_t>(teams[1 - side])];
      const Result result = ResultFor(*outcome, side);
      ++(result == Result::Won ? cell.wins : result == Result::Lost ? cell.losses : cell.draws);
    }
  }
  return table;
}

std::vector<std::vector<int>> SavingsByDay(const Season& season) {
  std::vector<std::vector<int>> days;
  std::vector<int> savings(season.teams.size());
  for (const ScheduledMatch& match : season.schedule) {
    const MatchOutcome* outcome = OutcomeOfNumber(season, match.number);
    if (!outcome) continue;
    // Days without a match played in between keep the figures of the day before.
    while (static_cast<int>(days.size()) < match.day - 1) days.push_back(savings);
    const int verdict = outcome->Verdict();
    if (verdict != 2) {
      ++savings[static_cast<std::size_t>(verdict == 0 ? match.visitors : match.home)];
      --savings[static_cast<std::size_t>(verdict == 0 ? match.home : match.visitors)];
    }
    if (static_cast<int>(days.size()) < match.day) days.push_back(savings);
    days[static_cast<std::size_t>(match.day - 1)] = savings;
  }
  return days;
}

}  // namespace korvanne
