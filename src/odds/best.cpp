/*
 * Finds a strong team by searching over positions in two shortened candidate lists rather than
 * over player records. The Search constructor builds those lists and then a WinJudge that has
 * already played the opponent against each useful pitcher of ours. Run takes the judged and sorted
 * starting teams from FirstStep and hands the best of them to Climb, which alternates Neighbours
 * and JudgeAll until no change helps. A Team is only meaningful together with the lists it points
 * into, so they stay fixed once the constructor is done. JudgeAll spreads the exact work over the
 * pool, with separate working memory for each thread.
 */
#include "best.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "data/team_checks.hpp"
#include "worker_pool.hpp"

namespace korvanne {

namespace {

constexpr int kFielders = 9;
constexpr int kMostRounds = 40;  // a climb ends sooner in practice
// RoundSize counts on this as the upper limit of what AddPairMoves appends.
constexpr int kPairMoves = 60;   // two-for-two swaps tried exactly per round, the likeliest first

// A player cut down to what the search compares. The index leads back to the row of PlayerData and
// is used again only when Run writes the result.
struct Candidate {
  std::int16_t index = -1;
  Ratings ratings;
  int cost = 0;
};

// A team by positions in the candidate lists.
struct Team {
  std::array<int, kFielders> fielders{};
  int pitcher = 0;
  // A fresh team starts below any probability. A copy made in Neighbours carries its parent's
  // value until JudgeAll overwrites it, so compare wins only after judging.
  double win = -1;
};

// Batting order counts: the same nine fielders in other places make a different team. The win
// field is left out.
bool SameTeam(const Team& a, const Team& b) {
  return a.fielders == b.fielders && a.pitcher == b.pitcher;
}

// The pitchers that no other pitcher beats in both ratings for no more cost: a better pitcher
// never lets the other side hit more.
std::vector<Candidate> UsefulPitchers(const std::vector<Candidate>& all) {
  std::vector<Candidate> kept;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Candidate& p = all[i];
    bool beaten = false;
    for (std::size_t k = 0; k < all.size() && !beaten; ++k) {
      const Candidate& q = all[k];
      if (k == i) continue;
      const bool as_good = q.ratings.first >= p.ratings.first &&
                           q.ratings.second >= p.ratings.second && q.cost <= p.cost;
      const bool same = q.ratings.first == p.ratings.first &&
                        q.ratings.second == p.ratings.second && q.cost == p.cost;
      // Equal pitchers would otherwise knock each other out and all vanish. With k < i only the
      // first survives: of two identical ones at 3 and 7, the one at 7 is beaten and the one at 3
      // stays.
      beaten = as_good && (!same || k < i);
    }
    if (!beaten) kept.push_back(p);
  }
  return kept;
}

// What a fielder does against the other side's pitcher: the hit and extra-base chances.
struct Effect {
  int hit = 0, extra = 0;
};
// Both chances are used as percentages: the worth functions divide them by 100.
Effect EffectOf(Ratings batter, Ratings pitcher) {
  const Thresholds t = ThresholdsOf(batter, pitcher);
  return {ChanceOf(t.hit), ChanceOf(t.extra)};
}

// The fielders worth having: one that nine others match in both chances for no more cost can
// always give way to one of them.
std::vector<Candidate> UsefulFielders(const std::vector<Candidate>& all, Ratings pitcher) {
  // The comparison uses effects against this one pitcher, so the list holds only for the opponent
  // it was made for.
  std::vector<Candidate> kept;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Effect a = EffectOf(all[i].ratings, pitcher);
    int beaten_by = 0;
    for (std::size_t k = 0; k < all.size(); ++k) {
      if (k == i) continue;
      const Effect b = EffectOf(all[k].ratings, pitcher);
      const bool as_good = b.hit >= a.hit && b.extra >= a.extra && all[k].cost <= all[i].cost;
      const bool same = b.hit == a.hit && b.extra == a.extra && all[k].cost == all[i].cost;
      if (as_good && (!same || k < i)) ++beaten_by;
    }
    // Nine is the safe limit because a team holding this fielder has room for at most eight of his
    // betters, which leaves one free to replace him. Ties rank by position: of twelve identical
    // fielders the counts run from 0 to 11, and the first nine are kept.
    if (beaten_by < kFielders) kept.push_back(all[i]);
  }
  return kept;
}

// Exact win probabilities, the other side's half-innings worked out once per pitcher of ours.
class WinJudge {
 public:
  // What the other side scores depends on our team only through our pitcher, so it is played here
  // once per pitcher and reused for every set of fielders. The entries of theirs_ follow the order
  // of pitchers.
  WinJudge(const TeamRatings& opponent, int side, const std::vector<Candidate>& pitchers,
           HalfInningStates& states)
      : opponent_(opponent), side_(side) {
    for (const Candidate& p : pitchers) {
      Theirs t;
      t.half = MakeHalfInnings(opponent, p.ratings, states);
      // When we visit (side 0) the opponent is at home, and only its first eight half-innings have
      // a fixed course; FinishMatch plays the ninth from t.half. A visiting opponent bats all
      // nine.
      t.totals = PlayHalfInnings(t.half, side == 0 ? 8 : 9);
      theirs_.push_back(std::move(t));
    }
  }

  // Reads the stored results without changing them, so threads may call it at once, provided each
  // passes its own states. Our pitcher counts through the pitcher argument, a position in the
  // constructor's list; own[9] is not read on this path.
  double Win(const TeamRatings& own, int pitcher, HalfInningStates& states) const {
    const Theirs& t = theirs_[static_cast<std::size_t>(pitcher)];
    const HalfInnings ours = MakeHalfInnings(own, opponent_[9], states);
    // FinishMatch wants the visitors' nine innings first, then the home side's eight and its
    // single half-innings. The false skips the expected runs and hits, which the search does not
    // need.
    if (side_ == 0)
      return FinishMatch(PlayHalfInnings(ours, 9), t.totals, t.half, false).visitor_win;
    return FinishMatch(t.totals, PlayHalfInnings(ours, 8), ours, false).home_win;
  }

 private:
  struct Theirs {
    HalfInnings half;
    SideTotals totals;
  };
  TeamRatings opponent_;
  int side_;
  std::vector<Theirs> theirs_;
};

class Search {
 public:
  Search(const PlayerTable& PlayerData, const TeamRatings& opponent, int side, unsigned threads,
         SearchProgress* progress, int climbs)
      : opponent_(opponent),
        pool_(threads),
        states_(pool_.Size()),
        climbs_(std::max(1, climbs)),
        progress_(progress) {
    std::vector<Candidate> fielders, pitchers;
    // The first empty record ends the table; whatever follows it is not looked at.
    for (std::size_t i = 0; i < PlayerData.size() && !PlayerData[i].empty(); ++i) {
      const std::u32string_view record = PlayerData[i];
      const Candidate c{static_cast<std::int16_t>(i), RatingsOf(record), CostDigit(record)};
      // A record too short to hold a kind gets U'\0' and joins neither list.
      const char32_t kind = record.size() > kKindAt ? record[kKindAt] : U'\0';
      if (kind == U'F') fielders.push_back(c);
      if (kind == U'P') pitchers.push_back(c);
    }
    fielders_ = UsefulFielders(fielders, opponent[9]);
    pitchers_ = UsefulPitchers(pitchers);
    // Must follow the filling of pitchers_, since Team::pitcher indexes both that list and the
    // judge's results. Borrowing states_[0] is fine here because no pool work has been started
    // yet.
    judge_.emplace(opponent, side, pitchers_, states_[0]);
  }

  TeamChoice Run() {
    TeamChoice none;
    none.players.fill(-1);
    std::vector<Team> starts = FirstStep();
    if (starts.empty()) return none;
    // FirstStep sorts best first, so this is the strongest start, and the result can never be
    // worse than it.
    Team best = starts.front();
    for (int c = 0; c < climbs_ && c < static_cast<int>(starts.size()); ++c) {
      Team top = Climb(starts[static_cast<std::size_t>(c)]);
      if (top.win > best.win) best = top;
    }
    // Fewer climbs may run than were planned: with 4 starts and climbs_ at 15, the share of eleven
    // climbs is never counted. This closes the gap.
    if (progress_) progress_->done = progress_->total.load();
    TeamChoice out;
    for (int k = 0; k < kFielders; ++k)
      out.players[static_cast<std::size_t>(k)] = Fielder(best, k).index;
    out.players[9] = pitchers_[static_cast<std::size_t>(best.pitcher)].index;
    out.cost = Cost(best);
    out.win = best.win;
    return out;
  }

 private:
  const Candidate& Fielder(const Team& t, int k) const {
    return fielders_[static_cast<std::size_t>(t.fielders[static_cast<std::size_t>(k)])];
  }

  int Cost(const Team& t) const {
    int cost = pitchers_[static_cast<std::size_t>(t.pitcher)].cost;
    for (int k = 0; k < kFielders; ++k) cost += Fielder(t, k).cost;
    return cost;
  }

  bool Uses(const Team& t, int fielder) const {
    return std::find(t.fielders.begin(), t.fielders.end(), fielder) != t.fielders.end();
  }

  TeamRatings Ratings(const Team& t) const {
    TeamRatings r{};
    for (int k = 0; k < kFielders; ++k) r[static_cast<std::size_t>(k)] = Fielder(t, k).ratings;
    r[9] = pitchers_[static_cast<std::size_t>(t.pitcher)].ratings;
    return r;
  }

  // Exact win probabilities of all the teams, on all threads of the search's pool.
  void JudgeAll(std::vector<Team>& teams) {
    // Threads draw indexes from one shared counter, so each team is judged once and a quick thread
    // simply takes more. They write to separate elements, so teams must not change size meanwhile.
    // The captured locals need RunOnAll to return only after every thread has finished.
    std::atomic<std::size_t> next{0};
    pool_.RunOnAll([&](unsigned thread) {
      for (std::size_t i = next++; i < teams.size(); i = next++) {
        teams[i].win = judge_->Win(Ratings(teams[i]), teams[i].pitcher, states_[thread]);
        // Relaxed order is enough, as this is a plain count and no other data is published through
        // it.
        if (progress_) progress_->done.fetch_add(1, std::memory_order_relaxed);
      }
    });
  }

  void Plan(std::uint64_t evaluations) {
    if (progress_) progress_->total.fetch_add(evaluations);
  }

  // Per pitcher and weighting, the nine fielders of greatest total worth within the budget
  // (a knapsack), put in order of worth, best first.
  std::vector<Team> FirstStep() {
    // Each pitcher gets 3 x 3 weightings. With hit 30 and extra 20, contact 1.0 and power 1.7 give
    // 0.3 x 1.34 = 0.402, while contact 2.0 gives 0.09 x 1.34 = 0.1206. A higher contact thus
    // punishes weak hitters harder, and a higher power rewards extra bases.
    static constexpr std::array<double, 3> kContact = {1.0, 1.5, 2.0};
    static constexpr std::array<double, 3> kPower = {1.0, 1.7, 2.5};
    std::vector<Team> teams;
    for (int p = 0; p < static_cast<int>(pitchers_.size()); ++p) {
      const int budget = MaxCost - pitchers_[static_cast<std::size_t>(p)].cost;
      for (double contact : kContact) {
        for (double power : kPower) {
          auto worth = [&](const Candidate& c) {
            const Effect e = EffectOf(c.ratings, opponent_[9]);
            return std::pow(e.hit / 100.0, contact) * (1 + power * e.extra / 100.0);
          };
          Team t;
          if (!Knapsack(worth, budget, t)) continue;
          t.pitcher = p;
          // Different weightings can pick the same nine in the same order. Dropping repeats keeps
          // Run from spending several climbs on one start.
          if (std::none_of(teams.begin(), teams.end(),
                           [&](const Team& o) { return SameTeam(o, t); }))
            teams.push_back(t);
        }
      }
    }
    // Planned before any judging, and as an upper bound, so that done cannot overtake total.
    Plan(teams.size() + static_cast<std::uint64_t>(climbs_) * kMostRounds * RoundSize());
    JudgeAll(teams);
    std::sort(teams.begin(), teams.end(),
              [](const Team& a, const Team& b) { return a.win > b.win; });
    return teams;
  }

  // Fills only out.fielders, leaving the pitcher to the caller. Returns false when the budget is
  // negative or no nine fielders fit it.
  bool Knapsack(const std::function<double(const Candidate&)>& worth, int budget, Team& out) const {
    if (budget < 0) return false;
    const std::size_t n = fielders_.size(), width = static_cast<std::size_t>(budget) + 1;
    constexpr double kNone = -std::numeric_limits<double>::infinity();
    // best[i][k][c]: greatest worth of k fielders among the first i costing exactly c.
    std::vector<double> best((n + 1) * (kFielders + 1) * width, kNone);
    auto at = [&](std::size_t i, std::size_t k, std::size_t c) -> double& {
      return best[(i * (kFielders + 1) + k) * width + c];
    };
    at(0, 0, 0) = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double w = worth(fielders_[i]);
      const auto cost = static_cast<std::size_t>(fielders_[i].cost);
      for (std::size_t k = 0; k <= kFielders; ++k) {
        for (std::size_t c = 0; c < width; ++c) {
          const double v = at(i, k, c);
          // Unreachable states are skipped, so a later value always stands for a real choice of k
          // fielders.
          if (v == kNone) continue;
          // Row i + 1 is built only from row i, by leaving fielder i out or taking him once, so
          // nobody can be chosen twice.
          at(i + 1, k, c) = std::max(at(i + 1, k, c), v);
          if (k < kFielders && c + cost < width)
            at(i + 1, k + 1, c + cost) = std::max(at(i + 1, k + 1, c + cost), v + w);
        }
      }
    }
    std::size_t c_best = 0;
    // The strict comparison keeps the lowest cost among equally good totals.
    for (std::size_t c = 0; c < width; ++c)
      if (at(n, kFielders, c) > at(n, kFielders, c_best)) c_best = c;
    if (at(n, kFielders, c_best) == kNone) return false;
    std::vector<int> chosen;
    // Walks the table backwards instead of storing choices. An unchanged value means the fielder
    // was not needed; otherwise he was taken, and his place and cost are given back. The exact
    // comparison of doubles works because leaving a fielder out copies the value untouched. Once k
    // and c are both 0 the remaining rows agree, so exactly nine are collected.
    for (std::size_t i = n, k = kFielders, c = c_best; i > 0; --i) {
      if (at(i, k, c) == at(i - 1, k, c)) continue;
      chosen.push_back(static_cast<int>(i - 1));
      --k;
      c -= static_cast<std::size_t>(fielders_[i - 1].cost);
    }
    // Early slots bat at least as often as later ones, so the best go first. This is only a first
    // guess, which the order swaps in Neighbours can improve.
    std::sort(chosen.begin(), chosen.end(), [&](int a, int b) {
      return worth(fielders_[static_cast<std::size_t>(a)]) >
             worth(fielders_[static_cast<std::size_t>(b)]);
    });
    std::copy(chosen.begin(), chosen.end(), out.fielders.begin());
    return true;
  }

  std::uint64_t RoundSize() const {
    // The most that Neighbours can return; 36 is the number of pairs among nine places, 9 x 8 / 2.
    // With 40 fielders and 6 pitchers it is 360 + 6 + 60 + 36 = 462. A new kind of move must be
    // added here too, or the progress count will run past its total.
    return kFielders * fielders_.size() + pitchers_.size() + kPairMoves + 36;
  }

  // Players alike in ratings and cost are one and the same to the match.
  bool Alike(int a, int b) const {
    const Candidate& x = fielders_[static_cast<std::size_t>(a)];
    const Candidate& y = fielders_[static_cast<std::size_t>(b)];
    return x.ratings.first == y.ratings.first && x.ratings.second == y.ratings.second &&
           x.cost == y.cost;
  }

  // The fielders not in t, at most two of each kind (a two-for-two swap may take two alike).
  std::vector<int> Unused(const Team& t) const {
    std::vector<int> out;
    for (int f = 0; f < static_cast<int>(fielders_.size()); ++f) {
      if (Uses(t, f)) continue;
      const auto alike = std::count_if(out.begin(), out.end(), [&](int g) { return Alike(f, g); });
      if (alike < 2) out.push_back(f);
    }
    return out;
  }

  // Every change of one step from t that stays within the cost cap and changes the match.
  std::vector<Team> Neighbours(const Team& t) const {
    std::vector<Team> out;
    // The money left under the cap. A swap fits if its extra cost is no more than this: with slack
    // 1, a fielder of cost 3 may give way to one of cost 4 but not 5.
    const int slack = MaxCost - Cost(t);
    const std::vector<int> unused = Unused(t);
    for (int k = 0; k < kFielders; ++k) {
      const int now = t.fielders[static_cast<std::size_t>(k)];
      for (std::size_t u = 0; u < unused.size(); ++u) {
        const int f = unused[u];
        // Skips changes that leave the match as it was, and the second of two alike neighbours in
        // unused, which would repeat the trial just added.
        if (Alike(f, now) || (u > 0 && Alike(f, unused[u - 1]))) continue;
        if (fielders_[static_cast<std::size_t>(f)].cost - Fielder(t, k).cost > slack) continue;
        Team n = t;
        n.fielders[static_cast<std::size_t>(k)] = f;
        out.push_back(n);
      }
    }
    for (int p = 0; p < static_cast<int>(pitchers_.size()); ++p) {
      if (p == t.pitcher) continue;
      // The nine fielders stay as they are in this move, so a dearer pitcher has to fit into the
      // slack alone.
      const int more = pitchers_[static_cast<std::size_t>(p)].cost -
                       pitchers_[static_cast<std::size_t>(t.pitcher)].cost;
      if (more > slack) continue;
      Team n = t;
      n.pitcher = p;
      out.push_back(n);
    }
    // Order swaps cost nothing, so they need no check against the slack.
    for (int a = 0; a < kFielders; ++a) {
      for (int b = a + 1; b < kFielders; ++b) {
        if (Alike(t.fielders[static_cast<std::size_t>(a)], t.fielders[static_cast<std::size_t>(b)]))
          continue;
        Team n = t;
        std::swap(n.fielders[static_cast<std::size_t>(a)], n.fielders[static_cast<std::size_t>(b)]);
        out.push_back(n);
      }
    }
    AddPairMoves(t, slack, unused, out);
    return out;
  }

  // Two fielders out, two in: the way to trade budget between places. Only the likeliest, by
  // the simple worth of the first step, are tried exactly.
  void AddPairMoves(const Team& t, int slack, const std::vector<int>& unused,
                    std::vector<Team>& out) const {
    // The same formula as in FirstStep with contact 1.0 and power 1.7.
    auto worth = [&](int f) {
      const Effect e = EffectOf(fielders_[static_cast<std::size_t>(f)].ratings, opponent_[9]);
      return e.hit / 100.0 * (1 + 1.7 * e.extra / 100.0);
    };
    struct Pair {
      double gain;
      Team team;
    };
    std::vector<Pair> pairs;
    for (int a = 0; a < kFielders; ++a) {
      for (int b = a + 1; b < kFielders; ++b) {
        const int fa = t.fielders[static_cast<std::size_t>(a)];
        const int fb = t.fielders[static_cast<std::size_t>(b)];
        // What the two newcomers may cost together: with 4 and 3 going out and a slack of 1, that
        // is 8.
        const int freed = Fielder(t, a).cost + Fielder(t, b).cost + slack;
        const double lost = worth(fa) + worth(fb);
        for (std::size_t i = 0; i < unused.size(); ++i) {
          for (std::size_t j = i + 1; j < unused.size(); ++j) {
            // x takes place a and y takes place b. The crossed placement is not generated here,
            // but an order swap in a later round can reach it.
            const int x = unused[i], y = unused[j];
            // A pair that only changes one place is a one-for-one swap, tried already.
            if (Alike(x, fa) || Alike(y, fb) || Alike(x, fb) || Alike(y, fa)) continue;
            if (fielders_[static_cast<std::size_t>(x)].cost +
                    fielders_[static_cast<std::size_t>(y)].cost >
                freed)
              continue;
            Team m = t;
            m.fielders[static_cast<std::size_t>(a)] = x;
            m.fielders[static_cast<std::size_t>(b)] = y;
            // The gain ignores batting order and serves only to rank the pairs; the exact judging
            // decides.
            pairs.push_back({worth(x) + worth(y) - lost, m});
          }
        }
      }
    }
    const std::size_t keep = std::min<std::size_t>(kPairMoves, pairs.size());
    // Only the front needs sorting. Forty unused fielders give up to 36 x 780 = 28080 pairs, of
    // which 60 go on to the exact step.
    std::partial_sort(pairs.begin(), pairs.begin() + static_cast<std::ptrdiff_t>(keep), pairs.end(),
                      [](const Pair& x, const Pair& y) { return x.gain > y.gain; });
    for (std::size_t i = 0; i < keep; ++i) out.push_back(pairs[i].team);
  }

  // Steepest ascent by exact win probability.
  Team Climb(Team t) {
    for (int round = 0; round < kMostRounds; ++round) {
      std::vector<Team> next = Neighbours(t);
      JudgeAll(next);
      // Counts the moves that were planned but did not exist: with 462 planned and 400 judged, 62
      // are added.
      if (progress_ && next.size() < RoundSize())
        progress_->done.fetch_add(RoundSize() - next.size());
      const auto top = std::max_element(next.begin(), next.end(),
                                        [](const Team& a, const Team& b) { return a.win < b.win; });
      // The small margin keeps rounding noise from passing as progress, which could send the climb
      // round and round among equal teams. An empty list of neighbours ends it as well.
      if (top == next.end() || top->win <= t.win + 1e-12) {
        // Credits the rounds that will not be played: stopping in round 6 leaves 40 - 6 - 1 = 33.
        if (progress_)
          progress_->done.fetch_add(RoundSize() *
                                    static_cast<std::uint64_t>(kMostRounds - round - 1));
        break;
      }
      t = *top;
    }
    return t;
  }

  TeamRatings opponent_;
  // Has to stay declared before states_, whose size is taken from pool_.Size(), since members are
  // initialised in order of declaration.
  WorkerPool pool_;                       // one set of threads for the whole search
  std::vector<HalfInningStates> states_;  // one for each thread of the pool
  int climbs_;
  SearchProgress* progress_;
  // Team stores positions in these lists, so reordering or trimming them after the constructor
  // would change what existing teams mean.
  std::vector<Candidate> fielders_, pitchers_;
  std::optional<WinJudge> judge_;  // built once the candidate lists are
};

}  // namespace

TeamChoice FindBestTeam(const PlayerTable& PlayerData, const TeamRatings& opponent, int side,
                        unsigned threads, SearchProgress* progress, int climbs) {
  // The threads and their working memory live only for this call. The progress pointer is borrowed
  // and must stay valid until it returns.
  return Search(PlayerData, opponent, side, threads, progress, climbs).Run();
}

double WinProbability(const PlayerTable& PlayerData, const std::array<std::int16_t, 10>& players,
                      const TeamRatings& opponent, int side) {
  // Slots 0 to 8 are the batters in order and slot 9 is the pitcher, the layout that
  // TeamChoice::players has.
  TeamRatings own{};
  for (std::size_t j = 0; j < 10; ++j) own[j] = RatingsOf(PlayerRecord(PlayerData, players[j]));
  // The visitors come first in the pair, so our place in it and the field read afterwards must
  // both follow side.
  const ExactOdds odds =
      side == 0 ? ComputeExactOdds({own, opponent}) : ComputeExactOdds({opponent, own});
  return side == 0 ? odds.visitor_win : odds.home_win;
}

}  // namespace korvanne
