"""korvanne-sim season with two leagues and the postseason: the real executable on real CP932 team
files and real season files.

交流戦 in its block, the クライマックスシリーズ and the 日本シリーズ played on from the regular season,
every postseason match's report against `play` with its key, and the same season however it is
played."""
import unittest

from check_season import TEAMS, USAGE, Season, json_of, run  # takes the simulator's path

SIX = TEAMS + TEAMS[:2]
NAMES = ["青空クラブ", "紅ツバメ", "山猫団", "マイチーム", "青空クラブ", "紅ツバメ"]
POSTSEASON = ("first", "final", "japan")
# The 日本シリーズ's homes: the higher 勝率's (A) or the other's, the replays on from the 8th.
JAPAN_HOMES = "AABBBAABABA"


def winner_of(match):
    """The index of the team that won a played match, or None for a draw."""
    visitors, home = match["runs"]
    return None if visitors == home else match["visitors"] if visitors > home else match["home"]


class TwoLeagues(Season):
    def two_leagues(self, name, files):
        return self.season(files, "--split", "3", "--games", "2", "--interleague", "1", "--seed",
                           "5", "--league-names", "セ,パ", "--park", "4=甲子山", name=name)

    def test_made_played_through_the_japan_series_and_read(self):
        files = self.teams(SIX)
        path = self.two_leagues("s", files)
        rc, out, err = run("season", "new", path[:-4] + "x", *files, "--split", "3", "--games",
                           "2", "--interleague", "1", "--seed", "5", "--league-names", "セ,パ")
        self.assertEqual((rc, err), (0, ""))
        self.assertEqual(out, "saved: %sx.kvs\nセ 3 teams, パ 3 teams, 交流戦 1 matches a pair\n"
                              "6 teams, 2 matches a pair: 21 matches in 9 days, seed 5\n"
                         % path[:-4])
        regular = json_of("season", "schedule", path, "--json")["matches"]
        self.assertEqual(len(regular), 21)
        for m in regular:
            across = (m["visitors"] < 3) != (m["home"] < 3)
            self.assertEqual(m["stage"], "interleague" if across else "regular", m)
        # The 交流戦 block: days of their own, in the middle of the season.
        block = sorted({m["day"] for m in regular if m["stage"] == "interleague"})
        self.assertEqual(block, [4, 5, 6])
        self.assertEqual(json_of("season", "postseason", path, "--json"),
                         {"series": [], "champion": None, "over": False})
        self.assertEqual(run("season", "postseason", path),
                         (0, "the postseason begins once the regular season is over\n", ""))

        rc, out, err = run("season", "play", path, "--to-end")
        self.assertEqual((rc, err), (0, ""))
        matches = json_of("season", "schedule", path, "--json")["matches"]
        self.assertEqual(matches[:21], [dict(m, played=True, runs=matches[i]["runs"])
                                        for i, m in enumerate(regular)])
        self.assertTrue(out.endswith("\n%d of %d matches played: the season is over\n"
                                     % (len(matches), len(matches))))
        self.assertEqual([m["number"] for m in matches], list(range(1, len(matches) + 1)))
        after = matches[21:]
        self.assertTrue(after and all(m["stage"] in POSTSEASON for m in after))
        self.assertEqual(after[0]["day"], 10)

        post = json_of("season", "postseason", path, "--json")
        series = post["series"]
        self.assertEqual([(s["stage"], s["league"]) for s in series],
                         [("first", 0), ("final", 0), ("first", 1), ("final", 1), ("japan", None)])
        by_number = {m["number"]: m for m in matches}
        for s in series:
            with self.subTest(stage=s["stage"], league=s["league"]):
                of_stage = [m for m in after if m["stage"] == s["stage"] and
                            (s["league"] is None or (m["home"] >= 3) == (s["league"] == 1))]
                self.assertEqual([m["number"] for m in s["matches"]],
                                 [m["number"] for m in of_stage])
                for got in s["matches"]:
                    m = by_number[got["number"]]
                    self.assertEqual(got, {k: m[k] for k in got})
                    self.assertEqual(sorted((m["visitors"], m["home"])), sorted(s["teams"]))
                # One match a day, on the days after one another.
                days = [m["day"] for m in of_stage]
                self.assertEqual(days, list(range(days[0], days[0] + len(days))))
                won = [winner_of(m) for m in of_stage]
                self.assertEqual(s["wins"], [won.count(t) for t in s["teams"]])
                self.assertEqual(s["draws"], won.count(None))
                self.assertEqual(s["advantage"], [1, 0] if s["stage"] == "final" else [0, 0])
                self.assertIn(s["winner"], s["teams"])
                if s["stage"] == "japan":
                    self.assertEqual([m["home"] for m in of_stage],
                                     [s["teams"][0 if h == "A" else 1]
                                      for h in JAPAN_HOMES[:len(of_stage)]])
                else:
                    self.assertEqual({m["home"] for m in of_stage}, {s["teams"][0]})
        # Each final the day after its first stage, the 日本シリーズ the day after both finals.
        last_day = {id(s): by_number[s["matches"][-1]["number"]]["day"] for s in series}
        first_day = {id(s): by_number[s["matches"][0]["number"]]["day"] for s in series}
        self.assertEqual(first_day[id(series[0])], 10)
        self.assertEqual(first_day[id(series[2])], 10)
        self.assertEqual(first_day[id(series[1])], last_day[id(series[0])] + 1)
        self.assertEqual(first_day[id(series[3])], last_day[id(series[2])] + 1)
        self.assertEqual(first_day[id(series[4])],
                         max(last_day[id(series[1])], last_day[id(series[3])]) + 1)
        self.assertEqual(series[1]["teams"][1], series[0]["winner"])
        self.assertEqual(series[3]["teams"][1], series[2]["winner"])
        self.assertEqual(sorted(series[4]["teams"]), sorted([series[1]["winner"],
                                                             series[3]["winner"]]))
        self.assertEqual(post["champion"], series[4]["winner"])
        self.assertTrue(post["over"])

        # Every postseason match is the game's match: its report is play's with its key.
        for m in after:
            with self.subTest(number=m["number"]):
                park = ["--park", "甲子山"] if m["home"] == 4 else []
                self.assertEqual(run("season", "report", path, str(m["number"])),
                                 run("play", files[m["visitors"]], files[m["home"]], "--seed",
                                     str(m["seed"]), *park))

        rc, text, err = run("season", "postseason", path)
        self.assertEqual((rc, err), (0, ""))
        headings = [line for line in text.split("\n") if line.startswith("【")]
        self.assertEqual(headings, ["【セ クライマックスシリーズ ファーストステージ】",
                                    "【セ クライマックスシリーズ ファイナルステージ】",
                                    "【パ クライマックスシリーズ ファーストステージ】",
                                    "【パ クライマックスシリーズ ファイナルステージ】",
                                    "【日本シリーズ】"])
        self.assertTrue(text.endswith("\n日本一：%s\n" % NAMES[post["champion"]]), text)
        rc, text, err = run("season", "schedule", path)
        self.assertEqual(text.count("日本シリーズ"), len(series[4]["matches"]))

    def test_the_same_season_however_played(self):
        files = self.teams(SIX)
        daily, whole = self.two_leagues("daily", files), self.two_leagues("whole", files)
        self.assertEqual(run("season", "play", whole, "--to-end")[0], 0)
        for _ in range(100):
            rc, out, _ = run("season", "play", daily)
            self.assertEqual(rc, 0)
            if out.endswith(": the season is over\n"):
                break
        for command in (["schedule", "--json"], ["postseason", "--json"], ["postseason"],
                        ["standings", "--json"], ["leaders", "--json"]):
            with self.subTest(command=command):
                got = run("season", command[0], daily, *command[1:])
                self.assertEqual(got[0], 0)
                self.assertEqual(got, run("season", command[0], whole, *command[1:]))


class OneLeague(Season):
    def test_a_climax_and_no_japan_series(self):
        path = self.season(self.teams(), "--games", "2", "--seed", "8")
        self.assertEqual(run("season", "play", path, "--to-end")[0], 0)
        post = json_of("season", "postseason", path, "--json")
        self.assertEqual([(s["stage"], s["league"]) for s in post["series"]],
                         [("first", 0), ("final", 0)])
        self.assertEqual(post["champion"], post["series"][1]["winner"])
        self.assertTrue(post["over"])
        text = run("season", "postseason", path)[1]
        self.assertTrue(text.endswith("\nクライマックスシリーズ優勝：%s\n"
                                      % NAMES[post["champion"]]), text)

    def test_none_without_a_climax_or_with_two_teams(self):
        for files, options in ((self.teams(), ["--no-climax"]), (self.teams()[:2], [])):
            with self.subTest(teams=len(files), options=options):
                path = self.season(files, "--games", "2", "--seed", "8", *options,
                                   name="s%d" % len(files))
                self.assertEqual(run("season", "play", path, "--to-end")[0], 0)
                self.assertEqual(len(json_of("season", "schedule", path, "--json")["matches"]),
                                 len(files) * (len(files) - 1))
                self.assertEqual(json_of("season", "postseason", path, "--json"),
                                 {"series": [], "champion": None, "over": True})
                self.assertEqual(run("season", "postseason", path),
                                 (0, "the season had no postseason\n", ""))


class Refusals(Season):
    def test_leagues_refused(self):
        four = self.teams()
        cases = [
            (["--split", "1"], "--split: K must lie between 2 and 12 (not 1)" + USAGE),
            (["--split", "3"], "--split: each league takes 2 to 12 team files (not 3 and 1)\n"),
            (["--interleague", "2"], "--interleague requires --split" + USAGE),
            (["--split", "2", "--interleague", "7"],
             "--interleague: N must lie between 0 and 6 (not 7)" + USAGE),
            (["--split", "2", "--league-names", "A"],
             "--league-names: give two names, A,B, for two leagues (not \"A\")\n"),
            (["--league-names", "A,B"],
             "--league-names: give one name for one league (not \"A,B\")\n"),
            (["--split", "2", "--league-names", ",B"],
             "--league-names: a league's name has 1 to 8 characters (not \",B\")\n"),
            (["--split", "2", "--league-names", "A,一二三四五六七八九"],
             "--league-names: a league's name has 1 to 8 characters (not "
             "\"A,一二三四五六七八九\")\n"),
        ]
        for options, err in cases:
            with self.subTest(options=options):
                self.assertEqual(run("season", "new", self.dir.name + "/x", *four, *options),
                                 (2, "", err))
        self.assertEqual(run("season", "new", self.dir.name + "/x", *(four * 6), "--split", "11"),
                         (2, "", "--split: each league takes 2 to 12 team files (not 11 and 13)\n"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
