"""korvanne-sim season standings' race and season titles: the real executable on real season files.

The magic and 優勝 day by day as the JSON and the table give them, and the titles against the
leaders' figures of the same file."""
import os
import unittest
from fractions import Fraction

import check_cli  # takes the simulator's path off the command line
from check_cli import AOZORA, KURENAI, VALID, YAMANEKO, SimTest, run
from check_season import json_of, rate_text

TEAMS = [AOZORA, KURENAI, YAMANEKO, VALID]
NAMES = ["青空クラブ", "紅ツバメ", "山猫団", "マイチーム"]
DAYS = 18  # four teams at six matches a pair


class Race(SimTest):
    def made(self, seed):
        teams = [self.team(line, "t%d.tdt" % i) for i, line in enumerate(TEAMS)]
        path = os.path.join(self.dir.name, "s")
        rc, _, err = run("season", "new", path, *teams, "--games", "6", "--seed", str(seed))
        self.assertEqual((rc, err), (0, ""))
        return path + ".kvs"

    def test_the_magic_falls_lit_and_the_pennant_is_won_on_its_day(self):
        path = self.made(5)
        magic, champion = [], []
        for day in range(1, DAYS + 1):
            self.assertEqual(run("season", "play", path)[0], 0)
            got = json_of("season", "standings", path, "--json")
            self.assertNotIn("interleague", got)
            self.assertEqual(len(got["leagues"]), 1)
            league = got["leagues"][0]
            self.assertEqual((league["name"], league["teams"]), ("リーグ", got["teams"]))
            magic.append(league["magic"] and (league["magic"]["team"], league["magic"]["number"]))
            champion.append(league["champion"] and
                            (league["champion"]["team"], league["champion"]["day"]))
            # Under the table: the race, or nothing before the head-to-head table.
            lines = run("season", "standings", path)[1].split("\n")
            self.assertEqual(lines[7], "対戦成績 (勝-敗-分)" if not magic[-1] else "")
            if champion[-1]:
                self.assertEqual(lines[6], "優勝 %s（第%d日）" % (NAMES[champion[-1][0]],
                                                             champion[-1][1]))
            elif magic[-1]:
                self.assertEqual(lines[6], "優勝マジック M%d %s" % (magic[-1][1],
                                                                NAMES[magic[-1][0]]))
        # 青空クラブ leads from day 12; the magic lights on day 14, when no one else can win the
        # pennant by winning out, and falls to 0 on day 17 (a loss, but both rivals lost too).
        self.assertEqual(magic, [None] * 13 + [(0, 3), (0, 2), (0, 1), (0, 0), (0, 0)])
        self.assertEqual(champion, [None] * 16 + [(0, 17), (0, 17)])
        self.assertEqual(got["teams"][0]["team"], 0)

    def test_the_titles_are_the_leaders_best(self):
        path = self.made(5)
        for days, final in ((10, False), (DAYS - 10, True)):
            self.assertEqual(run("season", "play", path, "--days", str(days))[0], 0)
            leaders = json_of("season", "leaders", path, "--json")
            games = {row["team"]: row["games"]
                     for row in json_of("season", "standings", path, "--json")["teams"]}
            got = json_of("season", "titles", path, "--json")
            self.assertEqual(got["final"], final)
            self.assertEqual([league["name"] for league in got["leagues"]], ["リーグ"])
            titles = got["leagues"][0]["titles"]
            want = self.titles(leaders, games)
            self.assertEqual([t["title"] for t in titles], [t for t, _ in want])
            for title, (name, winners) in zip(titles, want):
                self.assertEqual(title["winners"], winners, name)
            # 三冠王: the first of 首位打者's holders who holds 本塁打王 and 打点王 too.
            holders = {t["title"]: [(w["name"], w["team_index"]) for w in t["winners"]]
                       for t in titles}
            crowned = [w for w in holders["首位打者"]
                       if w in holders["本塁打王"] and w in holders["打点王"]]
            crown = got["leagues"][0]["triple_crown"]
            self.assertEqual(crown and (crown["name"], crown["team_index"]),
                             crowned[0] if crowned else None)

            # The table: a title a line, a holder more on a line of his own without the title.
            lines = run("season", "titles", path)[1].split("\n")
            self.assertEqual(lines[1], "タイトル（確定）" if final else "タイトル（途中経過）")
            self.assertEqual(lines[2].split(), ["タイトル", "選手", "チーム", "記録"])
            shown = [line.split() for line in lines[3:] if line]
            expected = []
            for title in titles:
                if not title["winners"]:
                    expected.append([title["title"], "-"])
                for i, w in enumerate(title["winners"]):
                    expected.append(([title["title"]] if i == 0 else []) +
                                    [w["name"], w["team"], w["value_text"]])
            self.assertEqual(shown[:len(expected)], expected)

    def test_two_leagues_each_with_its_table_race_and_titles_and_the_interleague_table(self):
        teams = [self.team(line, "t%d.tdt" % i) for i, line in enumerate(TEAMS)]
        path = os.path.join(self.dir.name, "two")
        rc, _, err = run("season", "new", path, *teams, "--split", "2", "--games", "6",
                         "--interleague", "2", "--seed", "11")
        self.assertEqual((rc, err), (0, ""))
        path += ".kvs"
        self.assertEqual(run("season", "play", path, "--to-end")[0], 0)
        got = json_of("season", "standings", path, "--json")
        matches = json_of("season", "schedule", path, "--json")["matches"]
        regular = [m for m in matches if m["stage"] in ("regular", "interleague")]
        keys = ("team", "name", "games", "wins", "losses", "draws", "remaining")
        whole = {row["team"]: {k: row[k] for k in keys} for row in got["teams"]}
        self.assertEqual([league["name"] for league in got["leagues"]], ["東リーグ", "西リーグ"])
        for league, own in zip(got["leagues"], ([0, 1], [2, 3])):
            self.assertEqual(sorted(row["team"] for row in league["teams"]), own)
            # The whole regular season, 交流戦 included and the postseason left out.
            for row in league["teams"]:
                self.assertEqual({k: row[k] for k in keys}, whole[row["team"]])
                self.assertEqual(row["games"], sum(row["team"] in (m["visitors"], m["home"])
                                                   for m in regular))
            self.assertEqual(league["champion"]["team"], league["teams"][0]["team"])
            self.assertEqual(league["magic"], {"team": league["champion"]["team"], "number": 0})
        self.assertEqual([league["champion"] for league in got["leagues"]],
                         [{"team": 0, "day": 9}, {"team": 2, "day": 8}])
        self.assertEqual(sum(row["games"] for row in got["interleague"]),
                         2 * sum(m["stage"] == "interleague" for m in matches))
        lines = run("season", "standings", path)[1].split("\n")
        for heading in ("【東リーグ】", "【西リーグ】", "【交流戦】", "優勝 青空クラブ（第9日）",
                        "優勝 山猫団（第8日）"):
            self.assertIn(heading, lines)

        titles = json_of("season", "titles", path, "--json")
        self.assertTrue(titles["final"])
        leaders = json_of("season", "leaders", path, "--json")
        for league, own in zip(titles["leagues"], ([0, 1], [2, 3])):
            mine = {kind: [p for p in leaders[kind] if p["team_index"] in own]
                    for kind in ("batting", "pitching")}
            self.assertEqual([(t["title"], t["winners"]) for t in league["titles"]],
                             self.titles(mine, {t: whole[t]["games"] for t in own}))
        west = {t["title"]: [w["name"] for w in t["winners"]] for t in titles["leagues"][1]["titles"]}
        self.assertEqual(len(west["本塁打王"]), 3)  # three batters of 山猫団 at 3 share it

    @staticmethod
    def titles(leaders, games):
        """Each title's holders worked out from the leaders' figures: the best, all of them."""
        def holder(player, text):
            return {"name": player["name"], "team": player["team"],
                    "team_index": player["team_index"], "value_text": text}

        def best(players, key, text, worthy=lambda p: True):
            if not players:
                return []
            top = max(key(p) for p in players)
            return [holder(p, text(p)) for p in players if key(p) == top and worthy(p)]

        batting, pitching = leaders["batting"], leaders["pitching"]
        qualified = [b for b in batting if b["qualified"]]
        counted = lambda figure: best([b for b in batting if b[figure] > 0], lambda b: b[figure],
                                      lambda b: str(b[figure]))
        winners = [p for p in pitching
                   if p["wins"] > 0 and p["wins"] >= (2 * games[p["team_index"]] + 11) // 22]
        return [
            ("首位打者", best(qualified, lambda b: Fraction(b["hits"], b["plate_appearances"]),
                          lambda b: b["average_text"], lambda b: b["hits"] > 0)),
            ("本塁打王", counted("home_runs")),
            ("打点王", counted("runs_batted_in")),
            ("最多安打", counted("hits")),
            ("最多勝", best([p for p in pitching if p["wins"] > 0], lambda p: p["wins"],
                         lambda p: str(p["wins"]))),
            ("最優秀防御率", best([p for p in pitching if p["qualified"]],
                            lambda p: -Fraction(p["runs"], p["outs"]), lambda p: p["era_text"])),
            ("最高勝率", best(winners, lambda p: Fraction(p["wins"], p["wins"] + p["losses"]),
                          lambda p: rate_text(p["wins"], p["wins"] + p["losses"]))),
        ]


if __name__ == "__main__":
    unittest.main(verbosity=2)
