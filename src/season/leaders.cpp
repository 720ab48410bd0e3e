/*
 * Adds up each team's batting and pitching over the regular season's played matches.
 * ComputeLeaders goes through the schedule once, booking every match for both sides, then makes a
 * line for each batting slot and one for the pitcher of every team. Names, qualification and
 * printed figures are filled in last, as they need the complete sums. The lines come out in team
 * order, then slot, and are not ranked.
 */
#include "leaders.hpp"

#include <cstdint>

#include "data/team_file.hpp"
#include "table_rules.hpp"

namespace korvanne {

namespace {

// Goes from the slot to an ID in the team's line, from the ID to the player's record in the table,
// and copies the name out of that.
std::u32string NameInSlot(const PlayerTable& PlayerData, const SeasonTeam& team, int slot) {
  return std::u32string(
      PlayerName(PlayerRecord(PlayerData, FindPlayer(PlayerData, GetSlotID(team.line, slot)))));
}

}  // namespace

std::string InningsText(int outs) {
  // 20 outs give "6 2/3", 18 give "6" and 2 give "0 2/3".
  const int thirds = outs % 3;
  return std::to_string(outs / 3) + (thirds == 0 ? "" : " " + std::to_string(thirds) + "/3");
}

// A team's batters are its slots 0 to 8 in every match, and its pitcher, slot 9, throws every
// inning of every match: he wins and loses what his team wins and loses, and the outs, runs, hits
// and home runs against him are the other side's.
Leaders ComputeLeaders(const PlayerTable& PlayerData, const Season& season) {
  const std::size_t team_count = season.teams.size();
  std::vector<std::array<BattingTotals, kBattingSlots>> batting(team_count);
  std::vector<PitchingTotals> pitching(team_count);
  std::vector<int> played(team_count);
  for (const ScheduledMatch& match : season.schedule) {
    if (!IsRegularSeason(match.stage)) continue;  // the postseason's figures are its own
    const auto at = static_cast<std::size_t>(match.number - 1);
    if (at >= season.played.size() || !season.played[at]) continue;
    const MatchOutcome& outcome = *season.played[at];
    const int teams[2] = {match.visitors, match.home};
    const int verdict = outcome.Verdict();
    for (std::size_t side = 0; side < 2; ++side) {
      const auto team = static_cast<std::size_t>(teams[side]);
      const std::size_t other = 1 - side;
      ++played[team];
      PitchingTotals& pitcher = pitching[team];
      // Side 0 is the visitors and side 1 the home team, and the verdict is read as the winning
      // side; any other value adds neither a win nor a loss.
      pitcher.wins += verdict == static_cast<int>(side);
      pitcher.losses += verdict == static_cast<int>(other);
      pitcher.runs += outcome.runs[other];
      pitcher.hits += outcome.hits[other];
      for (std::size_t slot = 0; slot < kBattingSlots; ++slot) {
        const BatterBox& own = outcome.batters[slot][side];
        BattingTotals& batter = batting[team][slot];
        batter.plate_appearances += own.plate_appearances;
        batter.hits += own.hits;
        batter.home_runs += own.home_runs;
        batter.runs_batted_in += own.runs_batted_in;
        batter.runs += own.runs;
        const BatterBox& against = outcome.batters[slot][other];
        // Every plate appearance without a hit counts as an out: 38 appearances with 11 hits over
        // the nine slots make 27 outs, or nine innings.
        pitcher.outs += against.plate_appearances - against.hits;
        pitcher.home_runs += against.home_runs;
      }
    }
  }

  Leaders leaders;
  for (std::size_t team = 0; team < team_count; ++team) {
    const SeasonTeam& season_team = season.teams[team];
    const std::int64_t games = played[team];
    for (int slot = 0; slot < kBattingSlots; ++slot) {
      // A team that has yet to play still gets its lines, with nothing added up in them.
      BattingTotals b = batting[team][static_cast<std::size_t>(slot)];
      b.team = static_cast<int>(team);
      b.slot = slot;
      b.name = NameInSlot(PlayerData, season_team, slot);
      b.qualified = QualifiesToBat(b.plate_appearances, games);
      // The average is taken over plate appearances, the same base that the record for average in
      // the history uses.
      b.average_text = AverageText(b.hits, b.plate_appearances);
      leaders.batting.push_back(std::move(b));
    }
    PitchingTotals p = pitching[team];
    p.team = static_cast<int>(team);
    p.name = NameInSlot(PlayerData, season_team, kPitcherSlot);
    p.qualified = QualifiesToPitch(p.outs, games);
    p.innings_text = InningsText(p.outs);
    p.era_text = EraText(p.runs, p.outs);
    leaders.pitching.push_back(std::move(p));
  }
  return leaders;
}

}  // namespace korvanne
