// korvanne-sim league: every team against every other, home and away, in a standings table.
#include <algorithm>
#include <atomic>
#include <iostream>
#include <map>
#include <sstream>

#include "data/team_checks.hpp"
#include "data/text.hpp"
#include "league_standings.hpp"
#include "odds/batch.hpp"
#include "odds/exact.hpp"
#include "sim.hpp"
#include "table_print.hpp"

namespace korvanne::sim {

namespace {

// A figure as the table prints it.
std::u32string Figure(double value, bool exact) {
  return FromUtf8(CountText(Counted(value, exact)));
}

// The teams that may play; the others are told on stderr with their messages and left out, in
// the order given. The files are read and checked on all the pool's threads.
std::vector<Entry> Enter(const PlayerTable& PlayerData, const std::vector<std::string>& paths,
                         WorkerPool& pool, int& exit_code) {
  struct Read {
    TeamFileLoad file;
    bool passed = false;
    std::vector<std::string> messages;  // why it may not play
  };
  std::vector<Read> read(paths.size());
  std::atomic<std::size_t> next{0};
  pool.RunOnAll([&](unsigned) {
    for (std::size_t i = next++; i < paths.size(); i = next++) {
      Read& r = read[i];
      r.file = LoadTeamFile(PathFromUtf8(paths[i]));
      if (r.file.problem != TeamFileProblem::None) continue;
      const MessageSink collect = [&r](const Message& m) {
        r.messages.push_back(TerminalText(m.text));
      };
      r.passed = CheckCard(0, r.file.line, r.file.name, r.file.initial, PlayerData, collect) == 0;
    }
  });
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string& path = paths[i];
    if (read[i].file.problem != TeamFileProblem::None) {
      ChooseTeamFile(path);  // read again, to tell why it cannot be
      exit_code = kExitBadInput;
      std::cerr << "left out: " << path << '\n';
      continue;
    }
    if (!read[i].passed) {
      if (exit_code == kExitOk) exit_code = kExitFailedCheck;
      std::cerr << "left out: " << path << " (checked as the visitors)\n";
      for (const auto& m : read[i].messages) std::cerr << "  " << m << '\n';
      continue;
    }
    Entry& entry = entries.emplace_back();
    entry.path = path;
    entry.team = std::move(read[i].file);
    entry.index = entries.size() - 1;
  }
  for (Entry& e : entries) {
    e.wins_visiting.assign(entries.size(), {0, 0});
  }
  return entries;
}

// One fixture's figures, played or expected, credited to both of its teams.
struct FixtureFigures {
  double visitor_wins = 0, home_wins = 0, draws = 0, visitor_runs = 0, home_runs = 0;
};

void Credit(Entry& visitors, Entry& home, double games, const FixtureFigures& f) {
  visitors.games += games;
  home.games += games;
  visitors.wins += f.visitor_wins;
  visitors.losses += f.home_wins;
  home.wins += f.home_wins;
  home.losses += f.visitor_wins;
  visitors.draws += f.draws;
  home.draws += f.draws;
  visitors.scored += f.visitor_runs;
  visitors.allowed += f.home_runs;
  home.scored += f.home_runs;
  home.allowed += f.visitor_runs;
  visitors.wins_visiting[home.index][0] += f.visitor_wins;
  visitors.wins_visiting[home.index][1] += f.home_wins;
}

// A team's played figures, as one thread adds them up: whole numbers, so that the threads' sums
// added in any order give the standings exactly.
struct PlayedSums {
  std::uint64_t games = 0, wins = 0, losses = 0, draws = 0, scored = 0, allowed = 0;
};

// Each thread's sums by team, added into the entries once the league is played.
class ThreadSums {
 public:
  ThreadSums(std::size_t threads, std::size_t teams)
      : of_(threads, std::vector<PlayedSums>(teams)) {}
  void Credit(unsigned thread, Entry& visitors, Entry& home, std::uint64_t games,
              const BatchCounts& c) {
    std::vector<PlayedSums>& mine = of_[thread];
    PlayedSums& v = mine[visitors.index];
    PlayedSums& h = mine[home.index];
    v.games += games;
    h.games += games;
    v.wins += c.visitor_wins;
    v.losses += c.home_wins;
    h.wins += c.home_wins;
    h.losses += c.visitor_wins;
    v.draws += c.draws;
    h.draws += c.draws;
    v.scored += c.runs[0];
    v.allowed += c.runs[1];
    h.scored += c.runs[1];
    h.allowed += c.runs[0];
    visitors.wins_visiting[home.index] = {static_cast<double>(c.visitor_wins),
                                          static_cast<double>(c.home_wins)};
  }
  void AddInto(std::vector<Entry>& entries) const {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      PlayedSums all;
      for (const std::vector<PlayedSums>& mine : of_) {
        all.games += mine[i].games;
        all.wins += mine[i].wins;
        all.losses += mine[i].losses;
        all.draws += mine[i].draws;
        all.scored += mine[i].scored;
        all.allowed += mine[i].allowed;
      }
      Entry& e = entries[i];
      e.games += static_cast<double>(all.games);
      e.wins += static_cast<double>(all.wins);
      e.losses += static_cast<double>(all.losses);
      e.draws += static_cast<double>(all.draws);
      e.scored += static_cast<double>(all.scored);
      e.allowed += static_cast<double>(all.allowed);
    }
  }

 private:
  std::vector<std::vector<PlayedSums>> of_;
};

// A league of n teams has n (n - 1) fixtures: they go to the pool this many at a time, and their
// figures straight into the standings, so that memory grows with the teams and not with the
// fixtures (some 150 bytes a fixture of a batch). Enough at once that the threads rarely wait
// for each other at the end of a batch, or for the pool to hand out the next.
constexpr std::size_t kFixturesAtOnce = 65536;

// The teams of a league by their ratings: a team's first twin (itself where it has none) and
// whether it has one. Exact odds depend on the ratings alone, so twins' fixtures are worked out
// once.
struct Twins {
  std::vector<std::size_t> first;
  std::vector<bool> twinned;
  explicit Twins(const std::vector<TeamRatings>& teams)
      : first(teams.size()), twinned(teams.size(), false) {
    std::map<std::array<int, 2 * kSlotCount>, std::size_t> seen;
    for (std::size_t i = 0; i < teams.size(); ++i) {
      std::array<int, 2 * kSlotCount> key{};
      for (std::size_t j = 0; j < teams[i].size(); ++j) {
        key[2 * j] = teams[i][j].first;
        key[2 * j + 1] = teams[i][j].second;
      }
      const auto [at, fresh] = seen.emplace(key, i);
      first[i] = at->second;
      if (!fresh) twinned[i] = twinned[at->second] = true;
    }
  }
};

// The exact odds of the league's pairings by the teams' first twins (a team without twins is its
// own): worked out both ways round at once, kept while a fixture still needs them (a pairing of
// twinned teams for all the fixtures that share it).
using ExactOfPairings = std::map<std::pair<std::size_t, std::size_t>, ExactOdds>;

// Plays (or works out) one batch of fixtures, their matches seeded from seed on; teams holds
// every entry's ratings, read once for the league; played figures go into sums.
void PlayBatch(const std::vector<TeamRatings>& teams, const Twins& twins,
               ExactOfPairings& of_pairings, std::vector<Entry>& entries,
               const std::vector<Fixture>& fixtures, std::uint32_t seed, const LeagueOptions& o,
               WorkerPool& pool, BatchThreads& kept, ThreadSums& sums,
               std::atomic<std::uint64_t>& done) {
  const auto n = static_cast<double>(o.count);
  if (o.exact) {
    std::vector<FixtureFigures> figures(fixtures.size());
    // The work: the pairings not yet worked out, each with the pairing the other way round.
    const auto pairing = [&](const Fixture& f) {
      return std::pair{twins.first[f.teams[0]], twins.first[f.teams[1]]};
    };
    const auto twinned = [&](const Fixture& f) {
      return twins.twinned[f.teams[0]] || twins.twinned[f.teams[1]];
    };
    struct Work {
      PerSide<std::size_t> teams;
      PerSide<ExactOdds*> into;  // where its two fixtures go; the second none where not needed
    };
    std::vector<Work> work;
    for (const Fixture& f : fixtures) {
      const auto key = pairing(f);
      const auto [at, fresh] = of_pairings.try_emplace(key);
      if (!fresh) continue;
      ExactOdds* back = nullptr;
      if (key.first != key.second) {
        const auto [other, fresh_back] = of_pairings.try_emplace({key.second, key.first});
        if (fresh_back) back = &other->second;
      }
      work.push_back({{key.first, key.second}, {&at->second, back}});
    }
    std::atomic<std::size_t> next{0};
    std::vector<HalfInningStates> states(pool.Size());
    pool.RunOnAll([&](unsigned thread) {
      for (std::size_t w = next++; w < work.size(); w = next++) {
        PerSide<TeamRatings> pair;
        for (std::size_t side = 0; side < 2; ++side) pair[side] = teams[work[w].teams[side]];
        const PerSide<ExactOdds> both = ComputeExactOddsBothWays(pair, states[thread]);
        *work[w].into[0] = both[0];
        if (work[w].into[1]) *work[w].into[1] = both[1];
      }
    });
    for (std::size_t k = 0; k < fixtures.size(); ++k) {
      const auto key = pairing(fixtures[k]);
      const ExactOdds& odds = of_pairings.at(key);
      figures[k] = {n * odds.visitor_win, n * odds.home_win, n * odds.draw, n * odds.runs[0],
                    n * odds.runs[1]};
      // A pairing of teams without twins serves its one fixture.
      if (!twinned(fixtures[k])) of_pairings.erase(key);
    }
    done.fetch_add(fixtures.size(), std::memory_order_relaxed);
    for (std::size_t k = 0; k < fixtures.size(); ++k)
      Credit(entries[fixtures[k].teams[0]], entries[fixtures[k].teams[1]], n, figures[k]);
    return;
  }
  // Each fixture's counts go into the standings on the thread that played it.
  PlayFixtures(
      teams, fixtures, o.count, seed, pool, kept,
      [&](unsigned thread, std::uint64_t k, const BatchCounts& c) {
        sums.Credit(thread, entries[fixtures[k].teams[0]], entries[fixtures[k].teams[1]], o.count,
                    c);
      },
      &done);
}

// Fixture k (visitors a, home b, in the order the files were given, a before b) plays its
// matches seeded from seed + k * count on, so any fixture replays with `odds`. The fixtures of a
// batch play at once, on one pool of threads for the whole league.
void Play(const PlayerTable& PlayerData, std::vector<Entry>& entries, const LeagueOptions& o,
          std::uint32_t seed, WorkerPool& pool) {
  const std::uint64_t fixture_count = entries.size() * (entries.size() - 1);
  std::atomic<std::uint64_t> done{0};
  // Played: matches; worked out exactly: fixtures.
  const std::atomic<std::uint64_t> total{o.exact ? fixture_count : fixture_count * o.count};
  ProgressBar bar(done, total, o.exact ? "fixtures" : "matches");
  BatchThreads kept(pool);  // the threads' generators and counts, for every batch
  // Each team's line is read once, for all its fixtures.
  std::vector<TeamRatings> teams(entries.size());
  std::atomic<std::size_t> next{0};
  pool.RunOnAll([&](unsigned) {
    for (std::size_t i = next++; i < teams.size(); i = next++)
      teams[i] = ReadTeamRatings(PlayerData, entries[i].team.line);
  });
  const Twins twins(teams);
  ExactOfPairings of_pairings;
  ThreadSums sums(pool.Size(), entries.size());
  std::vector<Fixture> fixtures;
  fixtures.reserve(std::min<std::uint64_t>(kFixturesAtOnce, fixture_count));
  std::uint64_t k = 0;  // the fixtures before this batch
  for (std::size_t a = 0; a < entries.size(); ++a) {
    for (std::size_t b = 0; b < entries.size(); ++b) {
      if (a == b) continue;
      fixtures.push_back({{a, b}});
      if (fixtures.size() == kFixturesAtOnce || k + fixtures.size() == fixture_count) {
        PlayBatch(teams, twins, of_pairings, entries, fixtures,
                  static_cast<std::uint32_t>(seed + k * o.count), o, pool, kept, sums, done);
        k += fixtures.size();
        fixtures.clear();
      }
    }
  }
  if (!o.exact) sums.AddInto(entries);
}

// The standings as the season prints them: 差 behind the team above, 首位差 behind the first.
void PrintStandings(const std::vector<Entry>& entries, const std::vector<Placing>& placings,
                    bool exact) {
  std::vector<TableLine> lines = {{{U"順位", U"チーム", U"試合", U"勝", U"敗", U"分", U"勝率",
                                    U"差", U"首位差", U"得点", U"失点", U"ファイル"}}};
  for (const Placing& p : placings) {
    const Entry& e = entries[static_cast<std::size_t>(p.team)];
    lines.push_back(
        {{Decimal(p.rank), EscapeControls(e.team.name), Figure(e.games, false),
          Figure(e.wins, exact), Figure(e.losses, exact), Figure(e.draws, exact),
          FromUtf8(p.win_rate_text), FromUtf8(p.behind_above_text), FromUtf8(p.behind_leader_text),
          Figure(e.scored, exact), Figure(e.allowed, exact), EscapeControls(FromUtf8(e.path))}});
  }
  // The team's name and its file read from the left; every number lines up on the right.
  PrintTable(std::cout, lines,
             {false, true, false, false, false, false, false, false, false, false, false, true});
}

// games_behind and games_behind_above in games (1.5), as the season gives them; the first
// team's are 0 and null.
void PrintJson(const std::vector<Entry>& entries, const std::vector<Placing>& placings,
               const LeagueOptions& o, std::uint32_t seed) {
  std::cout << "{\"exact\": " << (o.exact ? "true" : "false")
            << ", \"matches_per_fixture\": " << o.count;
  if (!o.exact) std::cout << ", \"seed\": " << seed;
  std::cout << ", \"standings\": [";
  for (std::size_t i = 0; i < placings.size(); ++i) {
    const Placing& p = placings[i];
    const Entry& e = entries[static_cast<std::size_t>(p.team)];
    const Record record = RecordOf(e, o.exact);
    std::cout << (i ? ", " : "") << "{\"rank\": " << p.rank
              << ", \"team\": " << JsonString(ToUtf8(e.team.name))
              << ", \"file\": " << JsonString(e.path) << ", \"games\": " << JsonNumber(e.games)
              << ", \"wins\": " << JsonNumber(e.wins) << ", \"losses\": " << JsonNumber(e.losses)
              << ", \"draws\": " << JsonNumber(e.draws)
              << ", \"win_rate\": " << (record.Decided() ? JsonNumber(WinRate(record)) : "null")
              << ", \"runs_scored\": " << JsonNumber(e.scored)
              << ", \"runs_allowed\": " << JsonNumber(e.allowed)
              << ", \"win_rate_text\": " << JsonString(p.win_rate_text)
              << ", \"games_behind\": " << JsonNumber(p.behind_leader_halves.Value() / 2)
              << ", \"games_behind_text\": " << JsonString(p.behind_leader_text)
              << ", \"games_behind_above\": "
              << (i == 0 ? "null" : JsonNumber(p.behind_above_halves.Value() / 2))
              << ", \"games_behind_above_text\": " << JsonString(p.behind_above_text) << "}";
  }
  std::cout << "]}\n";
}

}  // namespace

int RunLeague(const LeagueOptions& options) {
  PlayerTable PlayerData;
  LoadPlayerData(PlayerData);
  int exit_code = kExitOk;
  WorkerPool pool(DefaultThreadCount());
  std::vector<Entry> entries = Enter(PlayerData, options.teams, pool, exit_code);
  if (entries.size() < 2) {
    std::cerr << "a league needs at least two teams that may play\n";
    return exit_code == kExitOk ? kExitBadInput : exit_code;
  }
  const std::uint32_t seed = options.exact ? 0 : options.seed ? *options.seed : ClockSeed();
  Play(PlayerData, entries, options, seed, pool);
  const std::vector<Placing> placings = PlaceEntries(entries, options.exact, seed);
  if (options.json)
    PrintJson(entries, placings, options, seed);
  else
    PrintStandings(entries, placings, options.exact);
  return exit_code;
}

}  // namespace korvanne::sim
