"""korvanne-sim season next and season history: the real executable on real season files."""
import os
import sqlite3
import unittest

import check_season  # takes the simulator's path off the command line
from check_cli import run
from check_season import NAMES, Season, json_of


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def settings_of(path):
    with sqlite3.connect("file:%s?mode=ro" % path, uri=True) as db:
        return db.execute("SELECT seed, season_number FROM settings").fetchone()


class Next(Season):
    """Two leagues of two teams, 交流戦 one match a pair, the 日本シリーズ between their champions."""

    def finished(self):
        path = self.season(self.teams(), "--games", "2", "--seed", "424242", "--split", "2",
                           "--interleague", "1")
        rc, _, err = run("season", "play", path, "--to-end")
        self.assertEqual((rc, err), (0, ""))
        return path

    def test_an_unfinished_season_has_no_next(self):
        path = self.season(self.teams(), "--games", "2", "--seed", "5")
        new = os.path.join(self.dir.name, "n")
        self.assertEqual(run("season", "next", path, new),
                         (2, "", "%s: the season is not over (6 days left): play it to its end "
                                 "first\n" % path))
        self.assertFalse(os.path.exists(new + ".kvs"))

    def test_the_next_season_is_the_same_to_the_byte_from_the_same_season(self):
        path = self.finished()
        first, second = (os.path.join(self.dir.name, name) for name in ("a", "b"))
        rc, out, err = run("season", "next", path, first)
        self.assertEqual((rc, err), (0, ""))
        seed = settings_of(first + ".kvs")[0]
        self.assertEqual(out, "saved: %s.kvs\nseason 2: 4 teams, 8 matches in 4 days, seed %d\n"
                         % (first, seed))
        self.assertNotEqual(seed, 424242)
        self.assertEqual(settings_of(first + ".kvs"), (seed, 2))
        self.assertEqual(run("season", "next", path, second)[0], 0)
        self.assertEqual(read_bytes(first + ".kvs"), read_bytes(second + ".kvs"))
        # A file there is replaced only when asked, and then by the same bytes.
        self.assertEqual(run("season", "next", path, second),
                         (2, "", "%s.kvs: already exists; add --force to replace it\n" % second))
        self.assertEqual(run("season", "next", path, second, "--force")[0], 0)
        self.assertEqual(read_bytes(first + ".kvs"), read_bytes(second + ".kvs"))
        # A seed given is the new season's; the new season proves itself and plays to its end.
        self.assertEqual(run("season", "next", path, first, "--seed", "7", "--force")[0], 0)
        self.assertEqual(settings_of(first + ".kvs"), (7, 2))
        self.assertEqual(run("season", "verify", first + ".kvs")[0], 0)
        self.assertEqual(run("season", "play", first + ".kvs", "--to-end")[0], 0)
        rc, out, err = run("season", "next", first + ".kvs", os.path.join(self.dir.name, "c"))
        self.assertEqual((rc, err), (0, ""))
        self.assertIn("season 3: ", out)

    def test_the_history_carries_the_finished_season(self):
        path = self.finished()
        new = os.path.join(self.dir.name, "next")
        self.assertEqual(run("season", "next", path, new)[0], 0)
        history = json_of("season", "history", new + ".kvs", "--json")
        # The finished season's own history, once it is over, is what the next one carries.
        self.assertEqual(json_of("season", "history", path, "--json"), history)
        self.assertEqual(len(history["seasons"]), 1)
        past = history["seasons"][0]
        self.assertEqual((past["number"], past["seed"]), (1, 424242))
        japan = json_of("season", "postseason", path, "--json")["series"][-1]
        self.assertEqual(past["series_winner"], NAMES[japan["winner"]])
        self.assertEqual(len(past["champions"]), 2)
        self.assertEqual(sorted(NAMES[t] for t in japan["teams"]), sorted(past["champions"]))
        # Every player once, with his regular season: 2 matches in his league, 2 of 交流戦.
        careers = history["careers"]
        self.assertEqual([(c["team_index"], c["slot"]) for c in careers],
                         [(t, s) for t in range(4) for s in range(10)])
        self.assertEqual({(c["seasons"], c["team_games"]) for c in careers}, {(1, 4)})
        self.assertEqual([c["team"] for c in careers[::10]], NAMES)
        self.assertEqual([r["record"] for r in history["records"]],
                         ["シーズン最多本塁打", "シーズン最多打点", "シーズン最多安打",
                          "シーズン最高打率", "シーズン最多勝", "シーズン最優秀防御率"])
        most_hits = max(c["hits"] for c in careers if c["slot"] < 9)
        record = history["records"][2]
        self.assertEqual(record["value_text"], str(most_hits))
        self.assertEqual(sorted((h["team_index"], h["slot"], h["season"]) for h in record["holders"]),
                         sorted((c["team_index"], c["slot"], 1) for c in careers
                                if c["slot"] < 9 and c["hits"] == most_hits))
        rc, out, err = run("season", "history", new + ".kvs")
        self.assertEqual((rc, err), (0, ""))
        self.assertTrue(out.startswith("【第1シーズン】 seed 424242\n  優勝 東リーグ：%s\n  優勝 西リーグ：%s\n"
                                       "  日本一：%s\n" % (past["champions"][0],
                                                          past["champions"][1],
                                                          past["series_winner"])), out)


if __name__ == "__main__":
    unittest.main(verbosity=2)
