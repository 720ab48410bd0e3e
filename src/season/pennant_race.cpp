#include "pennant_race.hpp"

#include <algorithm>
#include <bitset>

#include "table_rules.hpp"

namespace korvanne {

namespace {

// One league's race as it stood after a day: every team's regular-season record and its
// meetings, played and still to play (a team of the other league counts for the 交流戦 left).
struct RaceState {
  std::vector<int> league;  // the league's teams
  std::vector<int> wins, losses, draws, remaining;
  std::vector<std::vector<Record>> against;  // [a][b]: a's record against b, played
  std::vector<std::vector<int>> left;        // [a][b]: their meetings still to play
  std::uint32_t seed = 0;
};

// The state after the matches of the days up to last_day (all of them: every played match).
RaceState StateOf(const Season& season, int league, int last_day) {
  const std::size_t n = season.teams.size();
  RaceState state;
  state.seed = season.settings.seed;
  for (int t = 0; t < static_cast<int>(n); ++t)
    if (season.LeagueOf(t) == league) state.league.push_back(t);
  state.wins.assign(n, 0);
  state.losses.assign(n, 0);
  state.draws.assign(n, 0);
  state.remaining.assign(n, 0);
  state.against.assign(n, std::vector<Record>(n));
  state.left.assign(n, std::vector<int>(n));
  for (const ScheduledMatch& match : season.schedule) {
    if (!IsRegularSeason(match.stage)) continue;
    const auto visitors = static_cast<std::size_t>(match.visitors);
    const auto home = static_cast<std::size_t>(match.home);
    const auto at = static_cast<std::size_t>(match.number - 1);
    const MatchOutcome* outcome =
        match.day <= last_day && at < season.played.size() && season.played[at]
            ? &*season.played[at]
            : nullptr;
    if (!outcome) {
      ++state.left[visitors][home];
      ++state.left[home][visitors];
      ++state.remaining[visitors];
      ++state.remaining[home];
      continue;
    }
    const int verdict = outcome->Verdict();
    if (verdict == 2) {
      ++state.draws[visitors];
      ++state.draws[home];
      state.against[visitors][home].draws += 1;
      state.against[home][visitors].draws += 1;
      continue;
    }
    const std::size_t winner = verdict == 0 ? visitors : home;
    const std::size_t loser = verdict == 0 ? home : visitors;
    ++state.wins[winner];
    ++state.losses[loser];
    state.against[winner][loser].wins += 1;
    state.against[loser][winner].losses += 1;
  }
  return state;
}

std::size_t At(int team) {
  return static_cast<std::size_t>(team);
}

Record RecordOf(int wins, int losses) {
  return {wins, losses, 0};
}

// The sums of T's wins over some of its opponents, each between 0 and its meetings left, and
// none at its barred figure (-1: none barred), as bits.
using Sums = std::bitset<1024>;
bool CanSum(const std::vector<std::pair<int, int>>& opponents, int sum) {
  Sums reach;
  reach.set(0);
  for (const auto& [meetings, barred] : opponents) {
    Sums next;
    for (int wins = 0; wins <= meetings; ++wins)
      if (wins != barred) next |= reach << static_cast<std::size_t>(wins);
    reach = next;
  }
  return sum >= 0 && sum < static_cast<int>(reach.size()) &&
         reach.test(static_cast<std::size_t>(sum));
}

// Whether some outcome of the matches left puts a rival above team, team winning `wins` of its
// matches left, whichever, and losing the others; the others' matches any way at all.
//
// A rival finishes above team by its record alone only if it does so winning all its own other
// matches (its best 勝率 and 勝利数 at once). Short of that it can only be level with team in
// both, and then only by winning all its other matches too: the level teams are then those that
// do, which must not meet one another again, and the chain orders them by their meetings, which
// are then all known, and the lot. So each such group is tried, with the chain itself.
bool CanBeCaught(const RaceState& s, int team, int wins) {
  const int left = s.remaining[At(team)];
  const Record own = RecordOf(s.wins[At(team)] + wins, s.losses[At(team)] + left - wins);

  struct Level {
    int rival = 0;
    int beaten = 0;      // the meetings left that team wins
    bool bound = false;  // all its matches left are against team: level whenever beaten so often
  };
  std::vector<Level> level;
  for (const int rival : s.league) {
    if (rival == team) continue;
    const int meetings = s.left[At(team)][At(rival)];
    const int others = s.remaining[At(rival)] - meetings;
    // The fewest of team's wins against it: team's wins go to its other opponents first.
    const int fewest = std::max(0, wins - (left - meetings));
    const Record best =
        RecordOf(s.wins[At(rival)] + meetings - fewest + others, s.losses[At(rival)] + fewest);
    if (CompareStandingFigures(best, own) > 0) return true;
    // Level in 勝率 and 勝利数 means level in losses too, but for teams without a win.
    const int beaten =
        own.wins.Whole() > 0 ? static_cast<int>(own.losses.Whole()) - s.losses[At(rival)] : 0;
    if (beaten < 0 || beaten > meetings) continue;
    const Record at =
        RecordOf(s.wins[At(rival)] + meetings - beaten + others, s.losses[At(rival)] + beaten);
    if (CompareStandingFigures(at, own) == 0) level.push_back({rival, beaten, others == 0});
  }
  if (level.empty()) return false;

  std::vector<Record> records(s.wins.size());
  std::vector<std::vector<Record>> against = s.against;
  records[At(team)] = own;
  const std::uint32_t groups = 1u << level.size();
  for (std::uint32_t group = 1; group < groups; ++group) {
    std::vector<int> teams{team};
    int beaten = 0;
    bool apart = true;
    for (std::size_t i = 0; i < level.size() && apart; ++i) {
      if (!(group >> i & 1u)) continue;
      const Level& l = level[i];
      for (const int other : teams)
        if (other != team && s.left[At(l.rival)][At(other)] > 0) apart = false;
      teams.push_back(l.rival);
      beaten += l.beaten;
      const int meetings = s.left[At(team)][At(l.rival)];
      records[At(l.rival)] = own;
      Record& ours = against[At(team)][At(l.rival)];
      Record& theirs = against[At(l.rival)][At(team)];
      ours = s.against[At(team)][At(l.rival)];
      theirs = s.against[At(l.rival)][At(team)];
      ours.wins += l.beaten;
      ours.losses += meetings - l.beaten;
      theirs.wins += meetings - l.beaten;
      theirs.losses += l.beaten;
    }
    if (!apart) continue;
    if (ChainOrder(records, against, s.seed, teams).front() == team) continue;
    // Caught, if team's other wins can fall so that no rival outside the group is level: a
    // bound one is level at its own figure.
    std::vector<std::pair<int, int>> opponents;
    bool barred = false;
    for (int other = 0; other < static_cast<int>(s.wins.size()); ++other) {
      const int meetings = s.left[At(team)][At(other)];
      if (other == team || meetings == 0 ||
          std::find(teams.begin(), teams.end(), other) != teams.end())
        continue;
      int bar = -1;
      for (const Level& l : level)
        if (l.rival == other && l.bound) bar = l.beaten;
      barred = barred || bar >= 0;
      opponents.emplace_back(meetings, bar);
    }
    const int rest = wins - beaten;
    int most = 0;
    for (const auto& o : opponents) most += o.first;
    if (rest >= 0 && rest <= most && (!barred || CanSum(opponents, rest))) return true;
  }
  return false;
}

// The fewest wins of its matches left that make team's pennant certain, its other matches lost;
// none without 自力優勝. The fewer wins team needs, the more it has: the figure is found halving.
std::optional<int> WinsNeeded(const RaceState& s, int team) {
  int high = s.remaining[At(team)];
  if (CanBeCaught(s, team, high)) return std::nullopt;
  int low = -1;  // caught with low wins (or below none)
  while (high - low > 1) {
    const int mid = (low + high) / 2;
    (CanBeCaught(s, team, mid) ? low : high) = mid;
  }
  return high;
}

// Certain, whatever the outcomes of its own matches: losing them all is the worst of them (a
// draw in place of a loss never puts team lower).
bool Certain(const RaceState& s, int team) {
  return !CanBeCaught(s, team, 0);
}

int LastPlayedRegularDay(const Season& season) {
  int day = 0;
  for (const ScheduledMatch& match : season.schedule) {
    const auto at = static_cast<std::size_t>(match.number - 1);
    if (IsRegularSeason(match.stage) && at < season.played.size() && season.played[at])
      day = std::max(day, match.day);
  }
  return day;
}

constexpr int kEveryDay = 1 << 30;

}  // namespace

std::optional<int> WinsToClinch(const Season& season, int team) {
  return WinsNeeded(StateOf(season, season.LeagueOf(team), kEveryDay), team);
}

bool HasClinched(const Season& season, int team) {
  return Certain(StateOf(season, season.LeagueOf(team), kEveryDay), team);
}

std::vector<LeagueRace> ComputeRace(const Season& season) {
  std::vector<LeagueRace> races;
  const int last_day = LastPlayedRegularDay(season);
  for (int league = 0; league < season.settings.LeagueCount(); ++league) {
    LeagueRace& race = races.emplace_back();
    race.league = league;
    const RaceState now = StateOf(season, league, kEveryDay);
    std::vector<int> own_hands;  // the teams with 自力優勝
    for (const int team : now.league)
      if (!CanBeCaught(now, team, now.remaining[At(team)])) own_hands.push_back(team);
    if (own_hands.size() == 1)
      race.magic = Magic{own_hands.front(), *WinsNeeded(now, own_hands.front())};

    for (const int team : now.league) {
      if (!Certain(now, team)) continue;
      // Certain stays certain: the first day after which it was is found halving.
      int low = 0, high = last_day;  // not certain after day low; certain after day high
      while (high - low > 1) {
        const int mid = (low + high) / 2;
        (Certain(StateOf(season, league, mid), team) ? high : low) = mid;
      }
      race.champion = Champion{team, high};
      break;
    }
  }
  return races;
}

std::string MagicText(const std::optional<Magic>& magic) {
  return magic ? "M" + std::to_string(magic->number) : "";
}

}  // namespace korvanne
