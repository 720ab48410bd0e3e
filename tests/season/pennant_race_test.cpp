// 自力優勝, the 優勝マジック and 優勝 against brute force: small made-up seasons, every outcome of
// their matches left (wins, losses and draws) put through the standings' own chain; and on longer
// played seasons, the magic that only falls while lit and the day of 優勝.
#include "season/pennant_race.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "season/standings.hpp"

namespace korvanne {
namespace {

// A season's shape: the teams of each league, the meetings of each pair within a league and
// across the two (交流戦), and how many of its last matches are still to play.
struct Shape {
  std::vector<int> leagues;
  int within = 0, across = 0, left = 0;
};

MatchOutcome OutcomeOf(int number, int verdict) {
  MatchOutcome outcome;
  outcome.number = number;
  outcome.runs = {static_cast<std::int16_t>(verdict == 0), static_cast<std::int16_t>(verdict == 1)};
  return outcome;
}

// The matches in an order drawn from seed, two a day; all played but the last shape.left, each
// won by either side or drawn (one in six).
Season MadeUp(const Shape& shape, std::uint32_t seed) {
  std::mt19937 random(seed);
  Season season;
  season.settings.seed = seed;
  season.settings.league_names.assign(shape.leagues.size(), U"リーグ");
  for (std::size_t league = 0; league < shape.leagues.size(); ++league)
    for (int t = 0; t < shape.leagues[league]; ++t) {
      SeasonTeam& team = season.teams.emplace_back();
      team.league = static_cast<int>(league);
      team.name = std::u32string(1, U'A' + static_cast<char32_t>(season.teams.size() - 1));
    }
  std::vector<ScheduledMatch> matches;
  const int n = static_cast<int>(season.teams.size());
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b) {
      const bool same = season.LeagueOf(a) == season.LeagueOf(b);
      for (int g = 0; g < (same ? shape.within : shape.across); ++g)
        matches.push_back({0, 0, g % 2 ? a : b, g % 2 ? b : a, 0,
                           same ? MatchStage::Regular : MatchStage::Interleague});
    }
  std::shuffle(matches.begin(), matches.end(), random);
  for (std::size_t i = 0; i < matches.size(); ++i) {
    matches[i].number = static_cast<int>(i) + 1;
    matches[i].day = static_cast<int>(i) / 2 + 1;
  }
  season.schedule = matches;
  season.played.resize(matches.size());
  for (std::size_t i = 0; i + static_cast<std::size_t>(shape.left) < matches.size(); ++i) {
    const int roll = static_cast<int>(random() % 6);
    season.played[i] = OutcomeOf(static_cast<int>(i) + 1, roll == 0 ? 2 : roll % 2);
  }
  return season;
}

// What brute force finds for one team: its pennant certain, its 自力優勝 and the fewest wins.
struct Brute {
  bool clinched = true;
  bool own_hands = false;
  std::optional<int> wins;
};

// Every outcome of the matches left, each put through the standings: [team] what it finds.
std::vector<Brute> BruteForce(const Season& season) {
  std::vector<int> open;  // indices of the matches left
  for (std::size_t i = 0; i < season.played.size(); ++i)
    if (!season.played[i]) open.push_back(static_cast<int>(i));
  const std::size_t n = season.teams.size();
  // failed[team][k]: some outcome with team winning k of its matches left and losing the rest
  // does not put it first.
  std::vector<std::vector<bool>> failed(n, std::vector<bool>(open.size() + 1));
  std::vector<Brute> brute(n);
  Season outcome = season;
  int outcomes = 1;
  for (std::size_t i = 0; i < open.size(); ++i) outcomes *= 3;
  for (int code = 0; code < outcomes; ++code) {
    for (int i = 0, rest = code; i < static_cast<int>(open.size()); ++i, rest /= 3)
      outcome.played[static_cast<std::size_t>(open[static_cast<std::size_t>(i)])] =
          OutcomeOf(open[static_cast<std::size_t>(i)] + 1, rest % 3);
    std::vector<int> first;
    for (int league = 0; league < season.settings.LeagueCount(); ++league)
      first.push_back(ComputeStandings(outcome, league).front().team);
    for (int team = 0; team < static_cast<int>(n); ++team) {
      const bool on_top = first[static_cast<std::size_t>(season.LeagueOf(team))] == team;
      Brute& b = brute[static_cast<std::size_t>(team)];
      b.clinched = b.clinched && on_top;
      int wins = 0;
      bool drew = false;
      for (const int i : open) {
        const ScheduledMatch& m = season.schedule[static_cast<std::size_t>(i)];
        if (m.visitors != team && m.home != team) continue;
        const int verdict = outcome.played[static_cast<std::size_t>(i)]->Verdict();
        drew = drew || verdict == 2;
        wins += verdict == (m.home == team ? 1 : 0);
      }
      if (!drew && !on_top)
        failed[static_cast<std::size_t>(team)][static_cast<std::size_t>(wins)] = true;
    }
  }
  for (std::size_t team = 0; team < n; ++team) {
    int left = 0;
    for (const int i : open) {
      const ScheduledMatch& m = season.schedule[static_cast<std::size_t>(i)];
      left += m.visitors == static_cast<int>(team) || m.home == static_cast<int>(team);
    }
    Brute& b = brute[team];
    b.own_hands = !failed[team][static_cast<std::size_t>(left)];
    for (int k = 0; k <= left && b.own_hands && !b.wins; ++k)
      if (!failed[team][static_cast<std::size_t>(k)]) b.wins = k;
  }
  return brute;
}

std::string Text(std::optional<int> wins) {
  return wins ? std::to_string(*wins) : "none";
}

TEST(PennantRace, AgreesWithEveryOutcomeOfTheMatchesLeft) {
  // Each shape with the seeds 1 to last. The longer runs reach the states where level rivals
  // still meet (they cannot both be level) and where a rival's matches left are all against the
  // team (it is level at one count of the team's wins alone).
  const struct {
    Shape shape;
    std::uint32_t last;
  } sweeps[] = {
      {{{3}, 2, 0, 6}, 30},    {{{3}, 3, 0, 7}, 30}, {{{4}, 1, 0, 6}, 30},
      {{{4}, 2, 0, 6}, 100},   {{{2}, 6, 0, 6}, 30}, {{{2, 2}, 2, 1, 6}, 30},
      {{{3, 2}, 2, 1, 6}, 30}, {{{4}, 3, 0, 5}, 30}, {{{5}, 1, 0, 6}, 70},
  };
  // What the table went through, so that it cannot pass on states that decide nothing.
  int lit = 0, clinched = 0, out_of_hands = 0, shared_hands = 0;
  for (const auto& [shape, last] : sweeps)
    for (std::uint32_t seed = 1; seed <= last; ++seed) {
      const Season season = MadeUp(shape, seed);
      const std::vector<Brute> brute = BruteForce(season);
      const std::vector<LeagueRace> race = ComputeRace(season);
      ASSERT_EQ(race.size(), shape.leagues.size());
      for (int league = 0; league < season.settings.LeagueCount(); ++league) {
        std::vector<int> own_hands;
        std::optional<int> champion;
        for (int team = 0; team < static_cast<int>(season.teams.size()); ++team) {
          if (season.LeagueOf(team) != league) continue;
          const Brute& b = brute[static_cast<std::size_t>(team)];
          const std::string where = "seed " + std::to_string(seed) + " leagues " +
                                    std::to_string(shape.leagues.size()) + " team " +
                                    std::to_string(team);
          EXPECT_EQ(Text(WinsToClinch(season, team)), Text(b.wins)) << where;
          EXPECT_EQ(HasClinched(season, team), b.clinched) << where;
          if (b.own_hands) own_hands.push_back(team);
          if (b.clinched) champion = team;
          out_of_hands += !b.own_hands;
        }
        const LeagueRace& r = race[static_cast<std::size_t>(league)];
        if (own_hands.size() == 1) {
          ASSERT_TRUE(r.magic);
          EXPECT_EQ(r.magic->team, own_hands[0]);
          EXPECT_EQ(r.magic->number, *brute[static_cast<std::size_t>(own_hands[0])].wins);
          ++lit;
        } else {
          EXPECT_FALSE(r.magic) << "seed " << seed;
          shared_hands += own_hands.size() > 1;
        }
        EXPECT_EQ(r.champion ? r.champion->team : -1, champion.value_or(-1)) << "seed " << seed;
        clinched += champion.has_value();
      }
    }
  EXPECT_GT(lit, 0);
  EXPECT_GT(clinched, 0);
  EXPECT_GT(out_of_hands, 0);
  EXPECT_GT(shared_hands, 0);
}

// The season after the matches of the days up to day.
Season AfterDay(Season season, int day) {
  for (std::size_t i = 0; i < season.schedule.size(); ++i)
    if (season.schedule[i].day > day) season.played[i].reset();
  return season;
}

TEST(PennantRace, TheMagicOnlyFallsWhileLitAndTheChampionIsSetOnTheDayOfClinching) {
  int lit_days = 0, champions = 0;
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    const Season season = MadeUp({{4}, 8, 0, 0}, seed);
    const int last_day = season.schedule.back().day;
    std::optional<Magic> before;
    std::optional<int> clinched_on;
    for (int day = 1; day <= last_day; ++day) {
      const Season after = AfterDay(season, day);
      const LeagueRace race = ComputeRace(after).front();
      if (before && race.magic && before->team == race.magic->team) {
        EXPECT_LE(race.magic->number, before->number) << "seed " << seed << " day " << day;
      }
      lit_days += race.magic.has_value();
      before = race.magic;
      bool certain = false;
      for (int team = 0; team < 4; ++team) certain = certain || HasClinched(after, team);
      if (certain && !clinched_on) clinched_on = day;
      ASSERT_EQ(race.champion.has_value(), clinched_on.has_value()) << "day " << day;
      if (race.champion) {
        EXPECT_EQ(race.champion->day, *clinched_on);
        EXPECT_TRUE(HasClinched(after, race.champion->team));
        ASSERT_TRUE(race.magic);
        EXPECT_EQ(race.magic->team, race.champion->team);
        EXPECT_EQ(race.magic->number, 0);
        EXPECT_EQ(MagicText(race.magic), "M0");
      }
    }
    // At the end the chain's first is the champion.
    EXPECT_EQ(ComputeRace(season).front().champion->team, ComputeStandings(season, 0).front().team);
    champions += clinched_on < last_day;
  }
  EXPECT_GT(lit_days, 0);
  EXPECT_GT(champions, 0);  // some pennant decided before the last day
}

}  // namespace
}  // namespace korvanne
