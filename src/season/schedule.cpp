#include "schedule.hpp"

#include <algorithm>
#include <random>
#include <utility>

namespace korvanne {

namespace {

// splitmix64: a bijection of 64 bits in which every output bit depends on every input bit.
std::uint64_t Mix(std::uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A uniform index below n from one 32-bit output, by multiplication rather than a library
// distribution, whose results differ from one standard library to another.
int Below(std::mt19937& gen, int n) {
  return static_cast<int>((static_cast<std::uint64_t>(gen()) * static_cast<std::uint64_t>(n)) >>
                          32);
}

constexpr int kBye = -1;  // the partner of the team that rests, when the count is odd

// One round robin by the circle method over order: the first place stays, the others turn one
// place a day; on each day place i meets place count - 1 - i.
std::vector<std::vector<std::pair<int, int>>> RoundRobin(std::vector<int> order) {
  if (order.size() % 2 != 0) order.push_back(kBye);
  const std::size_t count = order.size();
  std::vector<std::vector<std::pair<int, int>>> days;
  for (std::size_t day = 0; day + 1 < count; ++day) {
    std::vector<std::pair<int, int>>& pairs = days.emplace_back();
    for (std::size_t i = 0; i < count / 2; ++i) {
      const int a = order[i], b = order[count - 1 - i];
      if (a != kBye && b != kBye) pairs.emplace_back(a, b);
    }
    // Turn every place but the first by one.
    const int last = order.back();
    for (std::size_t i = count - 1; i > 1; --i) order[i] = order[i - 1];
    order[1] = last;
  }
  return days;
}

// Pairs a < b counted in the order (0,1), (0,2), ..., (1,2), ...: the extra home match of an odd
// count goes to the first team of even pairs and to the second of odd ones.
int PairIndex(int team_count, int a, int b) {
  return a * team_count - a * (a + 1) / 2 + (b - a - 1);
}

}  // namespace

std::uint32_t SeasonMatchSeed(std::uint32_t season_seed, int number) {
  const std::uint64_t z =
      Mix((std::uint64_t{season_seed} << 32) | static_cast<std::uint32_t>(number));
  return static_cast<std::uint32_t>(z ^ (z >> 32));
}

namespace {

// One day's meetings before they are numbered, each visitors then home, and what they count for.
struct Day {
  std::vector<std::pair<int, int>> meetings;
  MatchStage stage = MatchStage::Regular;
};

// The days of one league's meetings, its teams first, first + 1, ... The league's season is
// games_per_pair round robins one after another, each over the teams in an order drawn afresh
// from gen, so that the days do not repeat themselves. In the c-th round robin each pair meets
// for the c-th time; the pair's first home team has the even meetings, the other the odd ones, so
// that the homes alternate and an odd count gives the first home one more. rounds_end[c] is the
// count of days up to the end of round robin c.
std::vector<Day> LeagueDays(int first, int size, int games_per_pair, std::mt19937& gen,
                            std::vector<std::size_t>& rounds_end) {
  std::vector<Day> days;
  std::vector<int> order(static_cast<std::size_t>(size));
  for (int t = 0; t < size; ++t) order[static_cast<std::size_t>(t)] = t;
  for (int meeting = 0; meeting < games_per_pair; ++meeting) {
    for (int i = size - 1; i > 0; --i)
      std::swap(order[static_cast<std::size_t>(i)],
                order[static_cast<std::size_t>(Below(gen, i + 1))]);
    for (const auto& pairs : RoundRobin(order)) {
      Day& day = days.emplace_back();
      for (auto [a, b] : pairs) {
        if (a > b) std::swap(a, b);
        const bool a_first = PairIndex(size, a, b) % 2 == 0;
        const bool a_home = a_first == (meeting % 2 == 0);
        day.meetings.emplace_back(first + (a_home ? b : a), first + (a_home ? a : b));
      }
    }
    rounds_end.push_back(days.size());
  }
  return days;
}

// 交流戦: every pair of a first league's team (0, 1, ...) and a second league's (sizes[0],
// sizes[0] + 1, ...) meets per_pair times. A round is the larger league's size in days: on day r
// the i-th team of the smaller league, in an order drawn afresh each round, meets the larger
// league's team (i + r) mod its size, so that every pair meets once a round and the larger
// league's extra teams take turns resting. The pair of the first league's a and the second's b
// has the first league's team at home at meeting m when a * sizes[1] + b + m is even: the homes
// alternate from pair to pair and from meeting to meeting.
std::vector<Day> InterleagueDays(const std::vector<int>& sizes, int per_pair, std::mt19937& gen) {
  const bool first_smaller = sizes[0] <= sizes[1];
  const int smaller = first_smaller ? sizes[0] : sizes[1];
  const int larger = first_smaller ? sizes[1] : sizes[0];
  std::vector<int> order(static_cast<std::size_t>(smaller));
  for (int t = 0; t < smaller; ++t) order[static_cast<std::size_t>(t)] = t;
  std::vector<Day> days;
  for (int meeting = 0; meeting < per_pair; ++meeting) {
    for (int i = smaller - 1; i > 0; --i)
      std::swap(order[static_cast<std::size_t>(i)],
                order[static_cast<std::size_t>(Below(gen, i + 1))]);
    for (int r = 0; r < larger; ++r) {
      Day& day = days.emplace_back();
      day.stage = MatchStage::Interleague;
      for (int i = 0; i < smaller; ++i) {
        const int s = order[static_cast<std::size_t>(i)], l = (i + r) % larger;
        const int a = first_smaller ? s : l, b = first_smaller ? l : s;
        const bool a_home = (a * sizes[1] + b + meeting) % 2 == 0;
        const int home = a_home ? a : sizes[0] + b, visitors = a_home ? sizes[0] + b : a;
        day.meetings.emplace_back(visitors, home);
      }
    }
  }
  return days;
}

// Days [from, to) of each league laid side by side: the first league's meetings of a day, then
// the second's.
void SideBySide(std::vector<Day>& days, const std::vector<Day> (&leagues)[2],
                const std::size_t (&from)[2], const std::size_t (&to)[2]) {
  const std::size_t count = std::max(to[0] - from[0], to[1] - from[1]);
  for (std::size_t d = 0; d < count; ++d) {
    Day& day = days.emplace_back();
    for (int l = 0; l < 2; ++l) {
      if (from[l] + d >= to[l]) continue;
      const auto& meetings = leagues[l][from[l] + d].meetings;
      day.meetings.insert(day.meetings.end(), meetings.begin(), meetings.end());
    }
  }
}

// The matches of the days, numbered from 1 in order of day, each with its key.
std::vector<ScheduledMatch> Numbered(const std::vector<Day>& days, std::uint32_t seed) {
  std::vector<ScheduledMatch> schedule;
  for (std::size_t d = 0; d < days.size(); ++d) {
    for (const auto& [visitors, home] : days[d].meetings) {
      ScheduledMatch& match = schedule.emplace_back();
      match.number = static_cast<int>(schedule.size());
      match.day = static_cast<int>(d) + 1;
      match.visitors = visitors;
      match.home = home;
      match.seed = SeasonMatchSeed(seed, match.number);
      match.stage = days[d].stage;
    }
  }
  return schedule;
}

}  // namespace

std::vector<ScheduledMatch> MakeSchedule(int team_count, int games_per_pair, std::uint32_t seed) {
  std::mt19937 gen(seed);
  std::vector<std::size_t> rounds_end;
  return Numbered(LeagueDays(0, team_count, games_per_pair, gen, rounds_end), seed);
}

// Each league's round robins, drawn from one generator in turn (the first league's, the
// second's, then 交流戦's), side by side; the 交流戦 block after the first half of the round
// robins (games_per_pair / 2 of them), the rest after it.
std::vector<ScheduledMatch> MakeSchedule(const std::vector<int>& league_sizes, int games_per_pair,
                                         int interleague_per_pair, std::uint32_t seed) {
  if (league_sizes.size() < 2) {
    return MakeSchedule(league_sizes.empty() ? 0 : league_sizes[0], games_per_pair, seed);
  }
  std::mt19937 gen(seed);
  std::vector<std::size_t> rounds_end[2];
  const std::vector<Day> leagues[2] = {
      LeagueDays(0, league_sizes[0], games_per_pair, gen, rounds_end[0]),
      LeagueDays(league_sizes[0], league_sizes[1], games_per_pair, gen, rounds_end[1])};
  const std::vector<Day> interleague = InterleagueDays(league_sizes, interleague_per_pair, gen);
  std::vector<Day> days;
  const std::size_t start[2] = {0, 0};
  const std::size_t end[2] = {leagues[0].size(), leagues[1].size()};
  if (interleague.empty()) {
    SideBySide(days, leagues, start, end);
  } else {
    const auto half = static_cast<std::size_t>(games_per_pair / 2);
    const std::size_t middle[2] = {half == 0 ? 0 : rounds_end[0][half - 1],
                                   half == 0 ? 0 : rounds_end[1][half - 1]};
    SideBySide(days, leagues, start, middle);
    days.insert(days.end(), interleague.begin(), interleague.end());
    SideBySide(days, leagues, middle, end);
  }
  return Numbered(days, seed);
}

std::vector<ScheduledMatch> MatchesOfDay(const Season& season, int day) {
  std::vector<ScheduledMatch> matches;
  for (const ScheduledMatch& match : season.schedule)
    if (match.day == day) matches.push_back(match);
  return matches;
}

int NextDay(const Season& season) {
  for (const ScheduledMatch& match : season.schedule) {
    const auto at = static_cast<std::size_t>(match.number - 1);
    if (at >= season.played.size() || !season.played[at]) return match.day;
  }
  return 0;
}

int LastDay(const Season& season) {
  return season.schedule.empty() ? 0 : season.schedule.back().day;
}

int DaysLeft(const Season& season) {
  const int next = NextDay(season);
  return next == 0 ? 0 : LastDay(season) - next + 1;
}

}  // namespace korvanne
