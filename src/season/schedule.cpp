#include "schedule.hpp"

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

// The season is games_per_pair round robins one after another, each over the teams in an order
// drawn afresh from the seed, so that the days do not repeat themselves. In the c-th round robin
// each pair meets for the c-th time; the pair's first home team has the even meetings, the other
// the odd ones, so that the homes alternate and an odd count gives the first home one more.
std::vector<ScheduledMatch> MakeSchedule(int team_count, int games_per_pair, std::uint32_t seed) {
  std::vector<ScheduledMatch> schedule;
  std::mt19937 gen(seed);
  std::vector<int> order(static_cast<std::size_t>(team_count));
  for (int t = 0; t < team_count; ++t) order[static_cast<std::size_t>(t)] = t;
  int day = 0;
  for (int meeting = 0; meeting < games_per_pair; ++meeting) {
    for (int i = team_count - 1; i > 0; --i)
      std::swap(order[static_cast<std::size_t>(i)],
                order[static_cast<std::size_t>(Below(gen, i + 1))]);
    for (const auto& pairs : RoundRobin(order)) {
      ++day;
      for (auto [a, b] : pairs) {
        if (a > b) std::swap(a, b);
        const bool a_first = PairIndex(team_count, a, b) % 2 == 0;
        const bool a_home = a_first == (meeting % 2 == 0);
        ScheduledMatch& match = schedule.emplace_back();
        match.number = static_cast<int>(schedule.size());
        match.day = day;
        match.visitors = a_home ? b : a;
        match.home = a_home ? a : b;
        match.seed = SeasonMatchSeed(seed, match.number);
      }
    }
  }
  return schedule;
}

std::vector<ScheduledMatch> MakeSchedule(const std::vector<int>& league_sizes, int games_per_pair,
                                         int interleague_per_pair, std::uint32_t seed) {
  // TODO(schedule): two leagues and 交流戦.
  (void)interleague_per_pair;
  int teams = 0;
  for (int size : league_sizes) teams += size;
  return MakeSchedule(teams, games_per_pair, seed);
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
