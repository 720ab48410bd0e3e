"""Command-line checks of korvanne-sim: the real executable on real CP932 team files."""
import json
import math
import os
import pty
import re
import select
import signal
import subprocess
import sys
import tempfile
import time
import tty
import unicodedata
import unittest

SIM = sys.argv.pop(1)
# Under Wine (a cross build's command) a terminal is a Windows console and users are Windows'.
UNDER_WINE = os.path.basename(SIM) == "korvanne-sim-run"
SANITIZED = bool(os.environ.get("KORVANNE_SANITIZED"))

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "reference"))
import korvanne_ref as ref  # noqa: E402

# Players by kind and cost (from the roster): fielders 0017 (cost 3), 0018 (5) ...
VALID = "0017001800190020002100230024002600270031マイチーム/Mt"
NAME_ERROR = ("先攻チームはチーム名かチームイニシャルが設定されていないか、\n"
              "チームの登録が行われていません")


def slots(line, **changes):
    """The line with some slots replaced: slots(VALID, s4='----')."""
    ids = [line[4 * i:4 * i + 4] for i in range(10)]
    for key, value in changes.items():
        ids[int(key[1:])] = value
    return "".join(ids) + line[40:]


def team_names():
    """The shared table of names (tests/common/team_names.tsv): (name, initial, warnings)."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common",
                        "team_names.tsv")
    escapes = {"n": "\n", "r": "\r"}
    def unescaped(field):
        out, i = [], 0
        while i < len(field):
            if field[i] == "\\" and i + 1 < len(field):
                i += 1
                out.append(escapes.get(field[i], field[i]))
            else:
                out.append(field[i])
            i += 1
        return "".join(out)
    cases = []
    with open(path, encoding="utf-8") as f:
        for line in f.read().split("\n"):
            if line and not line.startswith("#"):
                fields = [unescaped(x) for x in line.split("\t")]
                cases.append((fields[0], fields[1], fields[2:]))
    return cases


def run(*args):
    done = subprocess.run([SIM, *args], capture_output=True, timeout=120)
    if UNDER_WINE and (done.returncode, done.stdout, done.stderr) == (1, b"", b""):
        # korvanne-sim never fails without saying why. Wine 8 ends a process it could not set up
        # (its shared page not mapped, say) with status 1, and with its own messages silenced
        # that is all it leaves: now and then on a loaded machine. Once is Wine's; a second time
        # fails the check.
        print("Wine ended %s with status 1 and no word; once more" % (args,), file=sys.stderr)
        done = subprocess.run([SIM, *args], capture_output=True, timeout=120)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


class SimTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def team(self, line, name="team.tdt", raw=None):
        path = os.path.join(self.dir.name, name)
        with open(path, "wb") as f:
            f.write(raw if raw is not None else (line + "\r\n").encode("cp932"))
        return path


class Roster(SimTest):
    def test_every_record_in_roster_order(self):
        rc, out, _ = run("roster")
        lines = out.splitlines()
        self.assertEqual(rc, 0)
        self.assertEqual(len(lines), 110)
        self.assertEqual([l[:4] for l in lines], ["%04d" % i for i in range(1, 111)])
        self.assertEqual(lines[0][:14], "0001F484409AA0")
        self.assertEqual(lines[109][:14], "0110F234707DA0")
        self.assertTrue(all(2 <= len(l) - 14 <= 7 for l in lines))

    def test_kind_filter(self):
        for kind, count, first, last in (("F", 88, "0001", "0110"), ("P", 22, "0002", "0106")):
            rc, out, _ = run("roster", "--kind", kind)
            lines = out.splitlines()
            self.assertEqual((rc, len(lines), lines[0][:4], lines[-1][:4]), (0, count, first, last))
            self.assertTrue(all(l[4] == kind for l in lines))


class Check(SimTest):
    def test_messages_and_exit_codes(self):
        cases = [
            # (team line, side, exit code, stderr)
            (VALID, "0", 0, ""),
            (VALID, "1", 0, ""),
            (slots(VALID, s2="0031", s9="0020"), "0", 1,
             "先攻チームで、野手が登録されるべき場所に投手が登録されています\n"),
            (slots(VALID, s9="0001"), "1", 1,
             "後攻チームで、投手が登録されるべき場所に野手が登録されています\n"),
            (slots(VALID, s4="----", s7="0999"), "0", 1, "先攻チームの選手が全員登録されていません\n"),
            (slots(VALID, s7="0999"), "0", 1, "先攻チームに未登録の選手IDが存在します\n"),
            (slots(VALID, s1="0017", s2="0017"), "0", 1,
             "先攻チームに重複して登録されている選手がいます\n" * 2),
            # 0098 (cost 8) for 0017 (3) and 0003 (9) for 0024 (1): 42 - 3 + 8 - 1 + 9 = 55
            (slots(VALID, s0="0098", s6="0003"), "0", 1, "先攻チームは合計コストが最大値を超えています\n"),
            (VALID[:40] + "/Mt", "0", 1, NAME_ERROR + "\n"),
            (VALID[:40] + "マイチーム/", "1", 1, NAME_ERROR.replace("先攻", "後攻") + "\n"),
        ]
        for line, side, code, err in cases:
            with self.subTest(line=line, side=side):
                self.assertEqual(run("check", self.team(line), "--side", side), (code, "", err))

    def test_cost_of_exactly_48_passes_and_49_fails(self):
        # VALID costs 42; slot 6 holds 0024 (cost 1): 0025 (7) makes 48, 0011 (8) makes 49.
        self.assertEqual(run("check", self.team(slots(VALID, s6="0025"))), (0, "", ""))
        self.assertEqual(run("check", self.team(slots(VALID, s6="0011"))),
                         (1, "", "先攻チームは合計コストが最大値を超えています\n"))

    def test_files_that_are_no_team(self):
        cases = [
            ("malformed", self.team("0017001800190020マイチームMt")),
            ("missing", os.path.join(self.dir.name, "nothing.tdt")),
            ("directory", self.dir.name),
            ("not CP932", self.team(None, raw=b"0017\x81\x7f\xff/Mt\r\n")),
            ("empty", self.team(None, raw=b"")),
        ]
        for what, path in cases:
            with self.subTest(what):
                rc, out, err = run("check", path)
                self.assertEqual((rc, out, err.count("\n")), (2, "", 1), err)


class Play(SimTest):
    def teams(self):
        return (self.team("0098000500770021004900450094009700910082青空クラブ/Ao", "v.tdt"),
                self.team("0076007900610060007200570066010000650053紅ツバメ/Krn", "h.tdt"))

    def test_a_seed_replays_the_match(self):
        v, h = self.teams()
        rc, out, err = run("play", v, h)
        self.assertEqual(rc, 0)
        self.assertRegex(err, r"^seed: \d+\n$")
        seed = err.split()[1]
        self.assertEqual(run("play", v, h, "--seed", seed), (0, out, ""))
        self.assertTrue(out.startswith("青空クラブ 対 紅ツバメ\n球場：ユニヴァーススタジアム\n"
                                       "入場客数：25000人\n\n"))
        self.assertTrue(out.endswith("\n試合終了\n\n"))
        self.assertNotIn("\r", out)

    def test_park_and_attendance(self):
        v, h = self.teams()
        for park, attendance, header in (("", "2.5", "球場：\n入場客数：2人\n"),
                                         ("甲子山", "1E3", "球場：甲子山\n入場客数：1000人\n"),
                                         ("x", "", "球場：x\n入場客数：0人\n")):
            rc, out, _ = run("play", v, h, "--seed", "1", "--park", park, "--attendance", attendance)
            self.assertEqual(rc, 0)
            self.assertEqual(out.split("\n", 1)[1][:len(header)], header)

    def test_refusals(self):
        v, h = self.teams()
        bad = self.team(slots(VALID, s9="0001"), "bad.tdt")
        self.assertEqual(run("play", bad, bad, "--seed", "1"),
                         (1, "", "先攻チームで、投手が登録されるべき場所に野手が登録されています\n"))
        self.assertEqual(run("play", v, bad, "--seed", "1"),
                         (1, "", "後攻チームで、投手が登録されるべき場所に野手が登録されています\n"))
        rc, out, err = run("play", v, h, "--seed", "1", "--attendance", "9E9")
        self.assertEqual((rc, out), (2, ""))
        self.assertIn("out of range", err)
        self.assertEqual(run("play", v, "--seed", "1")[0], 2)
        self.assertEqual(run("play", v, h, "--seed", "4294967296")[0], 2)


class Key(SimTest):
    """--key S-N: the match that seed S's sequence plays once N values have been drawn."""

    KEY_MESSAGE = ('--key: KEY must be a seed below 4294967296, "-" and a count of values drawn of '
                   'at most 4294967295, both in decimal digits, like 12345-678 (not "%s")')

    def reference_report(self, lines, seed, draws, park, attendance):
        roster = ref.Roster.from_lines(run("roster")[1].split("\n"))
        rng = ref.Uniform(seed)
        for _ in range(draws):
            rng.rnd()
        m = ref.Match(roster, lines, park, attendance)
        m.init_game()
        m.start_half_inning()
        while not m.GameOver:
            m.next_step(rng)
        return ref.build_report(m).replace("\r\n", "\n")

    def test_key_plays_the_match_after_the_draws(self):
        v, h = Play.teams(self)
        lines = (ref.read_team_field(open(v, "rb").read()), ref.read_team_field(open(h, "rb").read()))
        # One catchphrase, then the second match of a run: the counts the game's keys carry.
        _, first_draws = ref.play_match(ref.Roster.from_lines(run("roster")[1].split("\n")), lines, 77)
        for seed, draws in ((77, 0), (77, 1), (77, 1 + first_draws), (4294967295, 5000), (0, 312)):
            with self.subTest(seed=seed, draws=draws):
                rc, out, err = run("play", v, h, "--key", "%d-%d" % (seed, draws), "--park", "甲子山",
                                   "--attendance", "321")
                self.assertEqual((rc, err), (0, ""))
                self.assertEqual(out, self.reference_report(lines, seed, draws, "甲子山", 321))

    def test_key_with_no_draws_is_the_seed(self):
        v, h = Play.teams(self)
        for seed in ("0", "7", "4294967295"):
            self.assertEqual(run("play", v, h, "--key", seed + "-0"), run("play", v, h, "--seed", seed))
        self.assertEqual(run("play", v, h, "--key", "007-00"), run("play", v, h, "--seed", "7"))
        self.assertNotEqual(run("play", v, h, "--key", "7-1"), run("play", v, h, "--seed", "7"))

    def test_malformed_keys_are_refused(self):
        v, h = Play.teams(self)
        for key in ("5-", "x-1", "5-1-2", "-1-0", "4294967296-0", "1-4294967296", "", "5", "5 -1",
                    "0x5-1", "５-1"):
            # ("--key=" alone is a missing value, told so by the option parser.)
            for args in (["--key", key], ["--key=" + key]) if key else (["--key", key],):
                with self.subTest(args=args):
                    rc, out, err = run("play", v, h, *args)
                    self.assertEqual((rc, out), (2, ""))
                    self.assertEqual(err.split("\n")[0], self.KEY_MESSAGE % key)

    def test_key_and_seed_exclude_each_other(self):
        v, h = Play.teams(self)
        for args in (["--key", "1-2", "--seed", "1"], ["--seed", "1", "--key", "1-0"]):
            with self.subTest(args=args):
                rc, out, err = run("play", v, h, *args)
                self.assertEqual((rc, out), (2, ""))
                self.assertRegex(err.split("\n")[0], r"^--(seed|key) excludes --(key|seed)$")


class Odds(SimTest):
    def test_counts_do_not_depend_on_threads(self):
        v, h = Play.teams(self)
        counts = []
        for threads in ("1", "3"):
            rc, out, _ = run("odds", v, h, "-n", "500", "--seed", "9", "--threads", threads, "--json")
            self.assertEqual(rc, 0)
            data = json.loads(out)
            self.assertEqual((data["matches"], data["seed"], data["threads"]), (500, 9, int(threads)))
            self.assertEqual(data["visitor_wins"] + data["home_wins"] + data["draws"], 500)
            counts.append({k: v for k, v in data.items() if k not in ("threads", "seconds")})
        self.assertEqual(counts[0], counts[1])

    def test_table(self):
        v, h = Play.teams(self)
        rc, out, _ = run("odds", v, h, "-n", "200", "--seed", "3")
        self.assertEqual(rc, 0)
        lines = out.splitlines()
        self.assertEqual(lines[0], "先攻 青空クラブ 対 後攻 紅ツバメ")
        self.assertRegex(lines[2], r"^visitors win  +\d+\.\d\d%  \(95%: \d+\.\d\d% - \d+\.\d\d%\)$")


AOZORA = "0098000500770021004900450094009700910082青空クラブ/Ao"
KURENAI = "0076007900610060007200570066010000650053紅ツバメ/Krn"
YAMANEKO = "0051001200840071008700990107003800440014山猫団/Y"
EXACT_KEYS = ("visitor_win_rate", "home_win_rate", "draw_rate", "mean_runs", "mean_hits",
              "mean_home_runs", "p_bottom9_skipped", "p_walkoff", "neglected_probability")


def width(text):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)


def columns(line):
    """(first, last + 1) terminal column of each space-separated piece of the line."""
    spans, at, start = [], 0, None
    for c in line + " ":
        if c == " ":
            if start is not None:
                spans.append((start, at))
                start = None
        elif start is None:
            start = at
        at += width(c)
    return spans


class Mends(SimTest):
    def test_empty_park_and_attendance_are_the_empty_text(self):
        v, h = self.team(AOZORA, "v.tdt"), self.team(KURENAI, "h.tdt")
        rc, out, _ = run("play", v, h, "--seed", "1", "--park=", "--attendance=")
        self.assertEqual(rc, 0)
        self.assertEqual(out.split("\n")[1:3], ["球場：", "入場客数：0人"])
        rc, out, _ = run("play", v, h, "--seed", "1", "--park=甲子山", "--attendance=7")
        self.assertEqual(out.split("\n")[1:3], ["球場：甲子山", "入場客数：7人"])

    def test_count_must_be_a_whole_number(self):
        v, h = self.team(AOZORA, "v.tdt"), self.team(KURENAI, "h.tdt")
        for sub, args in (("odds", [v, h]), ("league", [v, h])):
            for count in ("1e3", "2.5", "-4", "ten"):
                rc, out, err = run(sub, *args, "-n", count, "--seed", "1")
                self.assertEqual((rc, out), (2, ""))
                self.assertIn("COUNT must be a whole number, like 10000 (not %s)" % count, err)
            rc, _, err = run(sub, *args, "-n", "0")
            self.assertEqual(rc, 2)
            self.assertIn("COUNT must lie between 1 and 1099511627776", err)


def exact(v, h):
    rc, out, err = run("odds", v, h, "--exact", "--json")
    assert rc == 0, err
    return json.loads(out)


class OddsExact(SimTest):
    def test_json_and_agreement_with_play(self):
        v, h = self.team(AOZORA, "v.tdt"), self.team(YAMANEKO, "h.tdt")
        e = exact(v, h)
        self.assertEqual(tuple(e), EXACT_KEYS)
        self.assertLess(e["neglected_probability"], 1e-12)
        total = e["visitor_win_rate"] + e["home_win_rate"] + e["draw_rate"]
        self.assertAlmostEqual(total + e["neglected_probability"], 1.0, places=12)
        self.assertLess(e["p_walkoff"], e["home_win_rate"] - e["p_bottom9_skipped"] + 1e-12)
        n = 40000
        rc, out, _ = run("odds", v, h, "-n", str(n), "--seed", "5", "--json")
        played = json.loads(out)
        for key, rate in (("visitor_wins", "visitor_win_rate"), ("home_wins", "home_win_rate"),
                          ("draws", "draw_rate")):
            p = e[rate]
            self.assertLess(abs(played[key] - n * p), 4.5 * math.sqrt(n * p * (1 - p)) + 1, key)
        for key in ("runs", "hits", "home_runs"):
            for side in (0, 1):
                mean = e["mean_" + key][side]
                self.assertLess(abs(played[key][side] / n - mean), 0.1 * mean + 0.01, key)

    def test_text_and_refusals(self):
        v, h = self.team(AOZORA, "v.tdt"), self.team(KURENAI, "h.tdt")
        rc, out, _ = run("odds", v, h, "--exact")
        lines = out.splitlines()
        self.assertEqual(rc, 0)
        self.assertEqual(lines[0], "先攻 青空クラブ 対 後攻 紅ツバメ")
        self.assertRegex(lines[1], r"^exact, neglected probability \d\.\de-\d\d, \d+\.\d ms$")
        self.assertEqual(lines[2], "visitors win   55.9203%")
        self.assertEqual(lines[-2], "bottom of the ninth skipped  27.0595%")
        for extra in (["-n", "5"], ["--seed", "1"], ["--threads", "2"]):
            self.assertEqual(run("odds", v, h, "--exact", *extra)[0], 2)


class League(SimTest):
    def teams(self):
        return [self.team(AOZORA, "a.tdt"), self.team(KURENAI, "k.tdt"),
                self.team(YAMANEKO, "y.tdt")]

    def test_exact_table_of_three_teams(self):
        paths = self.teams()
        rc, out, err = run("league", *paths, "--exact", "-n", "10", "--json")
        self.assertEqual((rc, err), (0, ""))
        table = json.loads(out)
        # What each team should have, from the six fixtures' exact odds.
        want = {p: dict(games=0, wins=0, losses=0, draws=0, runs_scored=0, runs_allowed=0)
                for p in paths}
        for v in paths:
            for h in paths:
                if v == h:
                    continue
                e = exact(v, h)
                for p, win, loss, side in ((v, "visitor_win_rate", "home_win_rate", 0),
                                           (h, "home_win_rate", "visitor_win_rate", 1)):
                    want[p]["games"] += 10
                    want[p]["wins"] += 10 * e[win]
                    want[p]["losses"] += 10 * e[loss]
                    want[p]["draws"] += 10 * e["draw_rate"]
                    want[p]["runs_scored"] += 10 * e["mean_runs"][side]
                    want[p]["runs_allowed"] += 10 * e["mean_runs"][1 - side]
        rows = table["standings"]
        self.assertEqual([r["team"] for r in rows], ["青空クラブ", "山猫団", "紅ツバメ"])
        self.assertEqual([r["rank"] for r in rows], [1, 2, 3])
        for r in rows:
            for key, value in want[r["file"]].items():
                self.assertAlmostEqual(r[key], value, places=9, msg=key)
            self.assertAlmostEqual(r["win_rate"], r["wins"] / (r["wins"] + r["losses"]), places=12)

        rc, out, _ = run("league", *paths, "--exact", "-n", "10")
        lines = out.splitlines()
        self.assertEqual(lines[0].split(), ["順位", "チーム", "試合", "勝", "敗", "分", "勝率",
                                            "差", "首位差", "得点", "失点", "ファイル"])
        self.assertEqual(lines[1].split()[:3], ["1", "青空クラブ", "40"])
        self.assertRegex(lines[1].split()[6], r"^\.\d\d\d$")
        self.assertEqual(lines[1].split()[7:9], ["-", "-"])
        self.assertEqual([l.split()[-1] for l in lines[1:]], [r["file"] for r in rows])
        self.assertEqual((rows[0]["games_behind_above"], rows[0]["games_behind_above_text"]),
                         (None, "-"))
        for i, (line, r) in enumerate(zip(lines[1:], rows)):
            above = rows[i - 1] if i > 0 else r
            self.assertAlmostEqual(r["games_behind"], (rows[0]["wins"] - r["wins"] + r["losses"]
                                                       - rows[0]["losses"]) / 2, places=9)
            if i > 0:
                self.assertAlmostEqual(r["games_behind_above"], (above["wins"] - r["wins"]
                                                                 + r["losses"] - above["losses"])
                                       / 2, places=9)
            self.assertEqual(line.split()[7:9],
                             ["-", "-"] if i == 0 else ["%.1f" % r["games_behind_above"],
                                                        "%.1f" % r["games_behind"]])
            self.assertEqual(line.split()[7:9],
                             [r["games_behind_above_text"], r["games_behind_text"]])
        # Aligned on a terminal: the names and files start in one column, every other column
        # ends in one.
        spans = [columns(l) for l in lines]
        self.assertEqual({len(c) for c in spans}, {12})
        self.assertEqual(len({c[1][0] for c in spans}), 1)
        self.assertEqual(len({c[11][0] for c in spans}), 1)
        for col in (0, 2, 3, 4, 5, 6, 7, 8, 9, 10):
            self.assertEqual(len({c[col][1] for c in spans}), 1, lines)

    def test_played_league_is_the_sum_of_its_fixtures(self):
        paths = self.teams()
        n, seed = 300, 4294967000
        rc, out, _ = run("league", *paths, "-n", str(n), "--seed", str(seed), "--json")
        self.assertEqual(rc, 0)
        rows = {r["file"]: r for r in json.loads(out)["standings"]}
        want = {p: [0, 0, 0, 0, 0] for p in paths}  # wins, losses, draws, scored, allowed
        k = 0
        for v in paths:
            for h in paths:
                if v == h:
                    continue
                rc, out, _ = run("odds", v, h, "-n", str(n), "--seed", str((seed + k * n) % 2**32),
                                 "--json")
                c = json.loads(out)
                for p, mine, theirs, side in ((v, "visitor_wins", "home_wins", 0),
                                              (h, "home_wins", "visitor_wins", 1)):
                    got = want[p]
                    got[0] += c[mine]
                    got[1] += c[theirs]
                    got[2] += c["draws"]
                    got[3] += c["runs"][side]
                    got[4] += c["runs"][1 - side]
                k += 1
        for p in paths:
            r = rows[p]
            self.assertEqual([r["wins"], r["losses"], r["draws"], r["runs_scored"],
                              r["runs_allowed"], r["games"]], want[p] + [4 * n])

    def test_teams_that_may_not_play_are_left_out(self):
        paths = self.teams()
        bad = self.team(slots(VALID, s9="0001"), "bad.tdt")
        rc, out, err = run("league", paths[0], bad, paths[1], "--exact", "-n", "1")
        self.assertEqual(rc, 1)
        self.assertEqual(err, "left out: %s (checked as the visitors)\n"
                              "  先攻チームで、投手が登録されるべき場所に野手が登録されています\n" % bad)
        self.assertEqual([l.split()[1] for l in out.splitlines()[1:]], ["青空クラブ", "紅ツバメ"])
        rc, out, err = run("league", paths[0], bad, "--exact")
        self.assertEqual((rc, out), (1, ""))
        self.assertTrue(err.endswith("a league needs at least two teams that may play\n"))


class Standings(SimTest):
    """The league table as a Japanese fan reads it."""

    def test_equal_teams_share_the_first_place(self):
        # Three files of the same ten players: their expected figures differ only by the order
        # in which they were summed.
        paths = [self.team(KURENAI, name) for name in ("a.tdt", "b.tdt", "c.tdt")]
        rc, out, err = run("league", *paths, "--exact", "-n", "10", "--json")
        self.assertEqual((rc, err), (0, ""))
        rows = json.loads(out)["standings"]
        self.assertEqual([r["rank"] for r in rows], [1, 1, 1])
        # Level in everything, even in their meetings: in the order of the lot.
        files = [r["file"] for r in rows]
        self.assertEqual(sorted(files), paths)
        self.assertEqual([r["win_rate_text"] for r in rows], [".500"] * 3)
        rc, out, _ = run("league", *paths, "--exact", "-n", "10")
        # Same-named teams told apart by their files.
        self.assertEqual([(l.split()[0], l.split()[1], l.split()[7], l.split()[8], l.split()[-1])
                          for l in out.splitlines()[1:]],
                         [("1", "紅ツバメ", "-", "-", files[0]),
                          ("1", "紅ツバメ", "0.0", "0.0", files[1]),
                          ("1", "紅ツバメ", "0.0", "0.0", files[2])])

    def test_rate_is_rounded_half_up(self):
        # Seed 61: 青空クラブ wins 9 and loses 7 of its 16 matches.
        paths = [self.team(AOZORA, "a.tdt"), self.team(KURENAI, "k.tdt"),
                 self.team(YAMANEKO, "y.tdt")]
        rc, out, _ = run("league", *paths, "-n", "4", "--seed", "61", "--json")
        row = next(r for r in json.loads(out)["standings"] if r["file"] == paths[0])
        self.assertEqual((row["wins"], row["losses"], row["win_rate_text"]), (9, 7, ".563"))
        rc, out, _ = run("league", *paths, "-n", "4", "--seed", "61")
        line = next(l for l in out.splitlines() if l.endswith(paths[0]))
        self.assertEqual(line.split()[3:7], ["9", "7", "0", ".563"])

    def test_no_decided_game_shows_no_rate(self):
        # Seed 148: both matches drawn.
        paths = [self.team(AOZORA, "a.tdt"), self.team(KURENAI, "k.tdt")]
        rc, out, _ = run("league", *paths, "-n", "1", "--seed", "148", "--json")
        rows = json.loads(out)["standings"]
        self.assertEqual([(r["rank"], r["draws"], r["win_rate"], r["win_rate_text"]) for r in rows],
                         [(1, 2, None, ".000"), (1, 2, None, ".000")])
        rc, out, _ = run("league", *paths, "-n", "1", "--seed", "148")
        self.assertEqual([l.split()[6] for l in out.splitlines()[1:]], [".000", ".000"])

    def test_control_characters_in_names_are_shown_escaped(self):
        sneaky = self.team(AOZORA[:40] + "\x1b[2J赤\x07\x7f組/Es", "sneaky.tdt")
        plain = self.team(KURENAI, "k.tdt")
        rc, out, _ = run("league", sneaky, plain, "--exact", "-n", "1")
        self.assertEqual(rc, 0)
        self.assertFalse(any(ord(c) < 0x20 and c != "\n" or ord(c) == 0x7F for c in out), out)
        self.assertIn("\\x1b[2J赤\\x07\\x7f組", out)
        lines = out.splitlines()
        spans = [columns(l) for l in lines]
        self.assertEqual(len({c[11][0] for c in spans}), 1, lines)
        # JSON keeps the name as it is, in its own escapes.
        rc, out, _ = run("league", sneaky, plain, "--exact", "-n", "1", "--json")
        self.assertIn("\x1b[2J赤\x07\x7f組", [r["team"] for r in json.loads(out)["standings"]])


class OutputLost(SimTest):
    """Every command fails, and says so, when its output does not reach its file."""

    MESSAGE = "korvanne-sim: the output could not be written: No space left on device\n"

    def commands(self):
        v, h = self.team(AOZORA, "v.tdt"), self.team(KURENAI, "h.tdt")
        commands = [["roster"], ["play", v, h, "--seed", "7"], ["odds", v, h, "-n", "100", "--seed", "1"],
                    ["odds", v, h, "--exact"], ["odds", v, h, "--exact", "--json"],
                    ["league", v, h, "--exact", "-n", "10"], ["league", v, h, "-n", "10", "--seed", "1"],
                    ["--help"], ["play", "--help"], ["--version"],
                    ["play", v, h, "--seed", "7", "--watch"]]
        if not os.environ.get("KORVANNE_SKIP_SEARCH"):
            commands.append(["best", "--against", h, "--climbs", "1"])
        return commands

    def run_into(self, path, args):
        with open(path, "wb") as out:
            done = subprocess.run([SIM, *args], stdout=out, stderr=subprocess.PIPE, timeout=300)
        return done.returncode, done.stderr.decode("utf-8")

    def test_dev_full(self):
        for args in self.commands():
            with self.subTest(args=args[0]):
                rc, err = self.run_into("/dev/full", args)
                self.assertEqual(rc, 3, err)
                self.assertTrue(err.endswith(self.MESSAGE), err)

    def test_a_report_on_a_full_disk(self):
        disk = os.path.join(self.dir.name, "disk")
        os.mkdir(disk)
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", disk],
                                 capture_output=True)
        if mounted.returncode != 0:
            self.skipTest("no tmpfs can be mounted here (/dev/full stands in for the full disk)")
        self.addCleanup(subprocess.run, ["umount", disk])
        try:
            with open(os.path.join(disk, "filler"), "wb") as filler:
                while True:
                    filler.write(b"x" * 4096)
                    filler.flush()
        except OSError:
            pass
        report = os.path.join(disk, "report.txt")
        for args in self.commands():
            with self.subTest(args=args[0]):
                rc, err = self.run_into(report, args)
                self.assertEqual(rc, 3, err)
                self.assertTrue(err.endswith(self.MESSAGE), err)

    def test_watch_stops_at_the_first_lost_line(self):
        # At the game's pace the match lasts over a minute; nobody sees it once its output is
        # lost, so it ends at its next pause.
        v, h = self.team(AOZORA, "v.tdt"), self.team(KURENAI, "h.tdt")
        start = time.monotonic()
        rc, err = self.run_into("/dev/full", ["play", v, h, "--seed", "7", "--watch"])
        self.assertEqual((rc, err), (3, self.MESSAGE))
        self.assertLess(time.monotonic() - start, 10)

    def test_a_closed_output(self):
        done = subprocess.run([SIM, "roster"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              close_fds=True, pass_fds=(), preexec_fn=lambda: os.close(1))
        self.assertEqual(done.returncode, 3)
        self.assertTrue(done.stderr.decode().startswith("korvanne-sim: the output could not be written"))

    def test_output_that_is_written_still_exits_0(self):
        path = os.path.join(self.dir.name, "roster.txt")
        self.assertEqual(self.run_into(path, ["roster"]), (0, ""))
        with open(path, encoding="utf-8") as f:
            self.assertEqual(len(f.read().splitlines()), 110)


class WholeNumbers(SimTest):
    def test_decimal_only(self):
        v, h = self.team(AOZORA, "v.tdt"), self.team(KURENAI, "h.tdt")
        # A zero-padded seed replays the same match as the seed itself.
        self.assertEqual(run("play", v, h, "--seed", "010"), run("play", v, h, "--seed", "10"))
        self.assertNotEqual(run("play", v, h, "--seed", "010"), run("play", v, h, "--seed", "8"))
        rc, out, _ = run("odds", v, h, "-n", "0100", "--seed", "007", "--threads", "02", "--json")
        got = json.loads(out)
        self.assertEqual((rc, got["matches"], got["seed"], got["threads"]), (0, 100, 7, 2))
        self.assertEqual(run("check", v, "--side", "01"), (0, "", ""))
        refused = [
            (["play", v, h, "--seed", "0x10"], "--seed: SEED must be a whole number in decimal digits (not \"0x10\")"),
            (["play", v, h, "--seed", ""], "--seed: SEED must be a whole number in decimal digits (not \"\")"),
            (["play", v, h, "--seed=-1"], "--seed: SEED must be a whole number in decimal digits (not \"-1\")"),
            (["odds", v, h, "--seed", "1e3"], "--seed: SEED must be a whole number in decimal digits (not \"1e3\")"),
            (["league", v, h, "--seed", "0x1"], "--seed: SEED must be a whole number in decimal digits (not \"0x1\")"),
            (["odds", v, h, "-n", "0x10"], "COUNT must be a whole number, like 10000 (not 0x10)"),
            (["odds", v, h, "-n", ""], "COUNT must be a whole number, like 10000 (not )"),
            (["odds", v, h, "--threads", "0x2"], "--threads: THREADS must be a whole number in decimal digits (not \"0x2\")"),
            (["check", v, "--side", "0x1"], "--side: SIDE must be a whole number in decimal digits (not \"0x1\")"),
            (["best", "--against", h, "--climbs", "0x3"], "--climbs: CLIMBS must be a whole number in decimal digits (not \"0x3\")"),
        ]
        for args, message in refused:
            with self.subTest(args=args):
                rc, out, err = run(*args)
                self.assertEqual((rc, out), (2, ""))
                self.assertIn(message, err)

    def test_attendance_keeps_its_own_rule(self):
        v, h = self.team(AOZORA, "v.tdt"), self.team(KURENAI, "h.tdt")
        for text, shown in (("010", "10"), ("&H10", "16"), ("", "0"), ("0." + "0" * 323 + "1", "0"),
                            ("1e-400", "0")):
            with self.subTest(text=text[:10]):
                rc, out, _ = run("play", v, h, "--seed", "1", "--attendance", text)
                self.assertEqual((rc, out.split("\n")[2]), (0, "入場客数：%s人" % shown))


class Subcommands(unittest.TestCase):
    def test_an_unknown_word_is_named_with_the_list(self):
        listing = ("roster, check, play, odds, league, best, season\n"
                   "Run with --help for more information.\n")
        self.assertEqual(run("bogus"), (2, "", "unknown subcommand \"bogus\"; the subcommands are " + listing))
        self.assertEqual(run("bogus", "--seed", "1"),
                         (2, "", "unknown subcommand \"bogus\"; the subcommands are " + listing))
        self.assertEqual(run(), (2, "", "a subcommand is required: " + listing))


class Best(SimTest):
    # Teams built by hand: the samples and the reference model's test teams.
    HAND_BUILT = [AOZORA, KURENAI, YAMANEKO, VALID,
                  "0005001200770098002100490045009700910032強打線/SSS",
                  "0021004900450097003900340027004800190082中堅/B",
                  "0024003300380044009101000064006500290053投手王国/AcE"]

    @unittest.skipIf(os.environ.get("KORVANNE_SKIP_SEARCH"), "the search is too slow here")
    def test_beats_every_hand_built_team_and_saves_in_cp932(self):
        opponent = self.team(KURENAI, "opp.tdt")
        # One climb for the home side: it keeps the run short, and the teams to beat are far
        # behind.
        for side, flag, climbs in ((0, "visitors", "15"), (1, "home", "1")):
            out_path = os.path.join(self.dir.name, "found" + flag)
            rc, out, err = run("best", "--against", opponent, "--as", flag, "--out", out_path,
                               "--name", "最強", "--initial", "Sai", "--climbs", climbs)
            self.assertEqual(rc, 0, err)
            lines = out.splitlines()
            saved = out_path + ".tdt"
            self.assertEqual(lines[-1], "saved: " + saved)
            with open(saved, "rb") as f:
                data = f.read()
            line = data.decode("cp932")
            self.assertEqual(line, lines[1] + "\r\n")
            self.assertTrue(line.endswith("最強/Sai\r\n"))
            self.assertEqual(run("check", saved, "--side", str(side)), (0, "", ""))
            self.assertRegex(lines[-3], r"^cost (\d+)/48$")
            self.assertLessEqual(int(lines[-3].split()[1].split("/")[0]), 48)
            win = float(lines[-2].split()[-1].rstrip("%")) / 100
            pair = (saved, opponent) if side == 0 else (opponent, saved)
            key = "visitor_win_rate" if side == 0 else "home_win_rate"
            self.assertAlmostEqual(exact(*pair)[key], win, places=6)
            for hand in self.HAND_BUILT:
                mine = self.team(hand, "hand.tdt")
                pair = (mine, opponent) if side == 0 else (opponent, mine)
                self.assertGreater(win, exact(*pair)[key], hand)

    def test_refusals(self):
        opponent = self.team(KURENAI, "opp.tdt")
        # Far past what a team file's reader takes: refused before the search.
        self.assertEqual(run("best", "--against", opponent, "--name", "x" * 5000),
                         (2, "", "チーム名は20文字までです\n"))
        bad = self.team(slots(VALID, s9="0001"), "bad.tdt")
        self.assertEqual(run("best", "--against", bad),
                         (1, "", "後攻チームで、投手が登録されるべき場所に野手が登録されています\n"))
        missing = os.path.join(self.dir.name, "no", "such", "folder", "x.tdt")
        # Told at once, before the search.
        self.assertEqual(run("best", "--against", opponent, "--out", missing),
                         (2, "", missing + ": cannot be saved\n"))
        self.assertFalse(os.path.exists(missing))

    def test_names_follow_the_team_editors_rule(self):
        # The table that the team editor's tests read: a refused name is told before the search
        # with the editor's warnings; an accepted one goes on to the opponent's check, which fails
        # here so that no search runs.
        bad = self.team(slots(VALID, s9="0001"), "bad.tdt")
        card = "後攻チームで、投手が登録されるべき場所に野手が登録されています\n"
        for name, initial, warnings in team_names():
            with self.subTest(name=name, initial=initial):
                got = run("best", "--against", bad, "--name", name, "--initial", initial)
                if warnings:
                    self.assertEqual(got, (2, "", "".join(w + "\n" for w in warnings)))
                else:
                    self.assertEqual(got, (1, "", card))

    def test_a_file_under_the_appended_name_is_not_replaced(self):
        # The team editor asks first, and its question defaults to No; best has no one to ask.
        opponent = self.team(KURENAI, "opp.tdt")
        taken = self.team(AOZORA, "mine.tdt")
        self.assertEqual(run("best", "--against", opponent, "--out", taken[:-len(".tdt")]),
                         (2, "", taken + ": already exists; give that name to --out to replace it\n"))
        with open(taken, "rb") as f:
            self.assertEqual(f.read(), (AOZORA + "\r\n").encode("cp932"))


class Paths(SimTest):
    """Folder and file names in Japanese, which a Western Windows cannot spell in its ANSI code
    page: the simulator takes its arguments and opens and saves files in Unicode."""

    def test_japanese_folder_and_file_names(self):
        folder = os.path.join(self.dir.name, "チーム置き場")
        os.mkdir(folder)
        mine = self.team(VALID, os.path.join(folder, "青空.tdt"))
        self.assertEqual(run("check", mine), (0, "", ""))
        rc, out, _ = run("play", mine, mine, "--seed", "5")
        self.assertEqual(rc, 0)
        self.assertTrue(out.startswith("マイチーム 対 マイチーム\n"))
        rc, out, err = run("check", os.path.join(folder, "緑.tdt"))
        self.assertEqual((rc, err), (2, os.path.join(folder, "緑.tdt") + ": cannot be read as a team file\n"))
        if os.environ.get("KORVANNE_SKIP_SEARCH"):
            return
        found = os.path.join(folder, "最強")
        rc, out, err = run("best", "--against", mine, "--out", found, "--climbs", "1")
        self.assertEqual(rc, 0, err)
        lines = out.splitlines()
        self.assertEqual(lines[-1], "saved: " + found + ".tdt")
        with open(found + ".tdt", "rb") as f:
            self.assertEqual(f.read().decode("cp932"), lines[1] + "\r\n")
        self.assertEqual(sorted(os.listdir(folder)), ["最強.tdt", "青空.tdt"])


@unittest.skipUnless(os.environ.get("KORVANNE_SIM_WINDOWS"),
                     "a Unix shell expands patterns before the program starts")
class Wildcards(SimTest):
    """cmd and PowerShell pass "*" and "?" on as typed; the Windows simulator expands them in its
    team-file arguments, in any case, in name order, to files only."""

    def test_patterns_name_the_files_they_match(self):
        folder = os.path.join(self.dir.name, "チーム")
        os.mkdir(folder)
        a = self.team(AOZORA, os.path.join(folder, "a.tdt"))
        k = self.team(KURENAI, os.path.join(folder, "K.TDT"))
        y = self.team(YAMANEKO, os.path.join(folder, "y1.tdt"))
        self.team(VALID, os.path.join(folder, "notes.txt"))
        self.team(VALID, os.path.join(folder, "y1.tdt~"))
        os.mkdir(os.path.join(folder, "more.tdt"))  # a folder is no team
        rc, out, err = run("league", os.path.join(folder, "*.tdt"), "--exact", "-n", "1",
                           "--json")
        self.assertEqual((rc, err), (0, ""))
        self.assertEqual(sorted(r["file"] for r in json.loads(out)["standings"]), sorted([a, k, y]))
        rc, out, err = run("league", os.path.join(folder, "?.tdt"), y, "--exact", "-n", "1",
                           "--json")
        self.assertEqual((rc, err), (0, ""))
        self.assertEqual(sorted(r["file"] for r in json.loads(out)["standings"]), sorted([a, k, y]))
        # The same matches as each file named by itself.
        rc, by_pattern, _ = run("play", os.path.join(folder, "A.*"),
                                os.path.join(folder, "k*"), "--seed", "3")
        self.assertEqual(rc, 0)
        self.assertEqual(by_pattern, run("play", a, k, "--seed", "3")[1])
        self.assertEqual(run("check", os.path.join(folder, "y?.tdt")), (0, "", ""))

    def test_a_pattern_that_matches_nothing_is_named(self):
        a = self.team(AOZORA, "a.tdt")
        missing = os.path.join(self.dir.name, "*.team")
        self.assertEqual(run("league", a, missing, "-n", "1"),
                         (2, "", missing + ": no file matches this pattern\n"))
        self.assertEqual(run("check", missing),
                         (2, "", missing + ": no file matches this pattern\n"))
        self.team(KURENAI, "k.tdt")
        many = os.path.join(self.dir.name, "*.tdt")
        self.assertEqual(run("play", many, a),
                         (2, "", many + ": matches 2 files; one team file is needed here\n"))


def on_terminal(*args):
    """What korvanne-sim shows on a terminal, without the terminal's CRs and cursor controls.
    Under Wine the terminal is a Windows console, which the report reaches as UTF-16."""
    main, sub = pty.openpty()
    env = dict(os.environ, LC_ALL="C.UTF-8")  # the terminal's encoding
    proc = subprocess.Popen([SIM, *args], stdin=sub, stdout=sub, stderr=subprocess.DEVNULL,
                            env=env)
    os.close(sub)
    shown = b""
    while select.select([main], [], [], 60)[0]:
        try:
            data = os.read(main, 65536)
        except OSError:  # the last writer has gone
            break
        if not data:
            break
        shown += data
    os.close(main)
    proc.wait(timeout=60)
    return re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", shown.decode("utf-8")).replace("\r", "")


class Terminal(SimTest):
    def test_a_terminal_shows_the_report_as_a_pipe_gets_it(self):
        v, h = Play.teams(self)
        rc, piped, _ = run("play", v, h, "--seed", "3")
        self.assertEqual(rc, 0)
        # A Windows console shows a tab as the spaces up to the next stop.
        def spaced(text):
            return re.sub(r"[ \t]+", " ", text)
        self.assertEqual(spaced(on_terminal("play", v, h, "--seed", "3")), spaced(piped))


def escaped(text):
    """What a terminal is shown of text: control characters but tab and line feed as \\xNN."""
    return "".join("\\x%02x" % ord(c) if (ord(c) < 0x20 and c not in "\t\n")
                   or 0x7F <= ord(c) <= 0x9F else c for c in text)


def raw_terminal():
    """A pseudo-terminal that passes the program's bytes unchanged (no LF to CR LF)."""
    main, sub = pty.openpty()
    tty.setraw(sub)
    return main, sub


def read_until(fd, done, timeout=60):
    """Reads fd until done(bytes so far) holds, the writer has gone or timeout seconds pass."""
    got, end = b"", time.monotonic() + timeout
    while not done(got) and time.monotonic() < end:
        if not select.select([fd], [], [], 1)[0]:
            continue
        try:
            data = os.read(fd, 65536)
        except OSError:  # the last writer has gone
            break
        if not data:
            break
        got += data
    return got


def raw_on_terminal(*args):
    """Everything korvanne-sim writes to a terminal that is both its stdout and its stderr."""
    main, sub = raw_terminal()
    proc = subprocess.Popen([SIM, *args], stdin=subprocess.DEVNULL, stdout=sub, stderr=sub,
                            env=dict(os.environ, LC_ALL="C.UTF-8"))
    os.close(sub)
    shown = read_until(main, lambda got: False)
    os.close(main)
    proc.wait(timeout=60)
    return proc.returncode, shown.decode("utf-8")


SNEAKY = AOZORA[:40] + "\x1b]0;owned\x07赤\x1b[2J組\x7f/Es"


@unittest.skipIf(UNDER_WINE, "a terminal under Wine is a Windows console")
class Escapes(SimTest):
    """A team name or a path cannot retitle, clear or steer the terminal that shows it."""

    def test_every_command_escapes_control_characters_on_a_terminal(self):
        sneaky = self.team(SNEAKY, "sneaky.tdt")
        plain = self.team(KURENAI, "k.tdt")
        folder = os.path.join(self.dir.name, "\x1b[31mred\x9b6n")
        os.mkdir(folder)
        missing = os.path.join(folder, "none.tdt")
        commands = [["play", sneaky, plain, "--seed", "3"], ["odds", sneaky, plain, "-n", "50",
                    "--seed", "1"], ["odds", plain, sneaky, "--exact"],
                    ["league", sneaky, plain, missing, "-n", "1", "--seed", "1"],
                    ["check", missing], ["play", plain, missing], ["\x1b[2Jbogus"]]
        if not os.environ.get("KORVANNE_SKIP_SEARCH"):
            commands.append(["best", "--against", sneaky, "--climbs", "1", "--as", "home"])
        for args in commands:
            with self.subTest(args=args[0]):
                _, shown = raw_on_terminal(*args)
                self.assertIn("\\x1b", shown)
                # What is left may only be the lines, their tabs and a progress line's returns.
                self.assertEqual([c for c in shown if escaped(c) != c and c != "\r"], [], shown)

    def test_a_pipe_gets_the_report_byte_for_byte_and_a_terminal_sees_it_escaped(self):
        sneaky, plain = self.team(SNEAKY, "sneaky.tdt"), self.team(KURENAI, "k.tdt")
        done = subprocess.run([SIM, "play", sneaky, plain, "--seed", "3"], capture_output=True)
        piped = done.stdout.decode("utf-8")
        self.assertTrue(piped.startswith(SNEAKY[40:-3] + " 対 紅ツバメ\n"), piped[:80])
        rc, shown = raw_on_terminal("play", sneaky, plain, "--seed", "3")
        self.assertEqual((rc, shown), (0, escaped(piped)))

    def test_messages_escape_the_paths_they_quote_wherever_they_go(self):
        missing = os.path.join(self.dir.name, "\x1b]0;owned\x07.tdt")
        shown = os.path.join(self.dir.name, "\\x1b]0;owned\\x07.tdt")
        self.assertEqual(run("check", missing), (2, "", shown + ": cannot be read as a team file\n"))
        plain = self.team(KURENAI, "k.tdt")
        rc, _, err = run("league", plain, missing, plain, "-n", "1", "--seed", "1")
        self.assertEqual(err, shown + ": cannot be read as a team file\nleft out: " + shown + "\n")


@unittest.skipIf(UNDER_WINE, "a terminal under Wine is a Windows console")
class Progress(SimTest):
    """Long runs show how far they are on a terminal, and end cleanly on Ctrl-C."""

    LINE = (r"^[\d,]+ / ([\d,]+) (matches|fixtures|teams measured)  \d+\.\d%  "
            r"[\d.]+( k| M)?/s  (\d+ d \d+ h|\d+:\d\d(:\d\d)?|--:--) left *$")

    def interrupted(self, args, stderr_terminal=True, wait=None):
        main, sub = raw_terminal()
        proc = subprocess.Popen([SIM, *args], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=sub if stderr_terminal else subprocess.PIPE)
        os.close(sub)
        if wait:
            time.sleep(wait)
            shown = b""
        else:  # two drawings of the line
            shown = read_until(main, lambda got: got.count(b" left") >= 2)
        proc.send_signal(signal.SIGINT)
        out, err = proc.communicate(timeout=60)
        shown += read_until(main, lambda got: False, timeout=5)
        os.close(main)
        return proc.returncode, out, shown.decode("utf-8") if stderr_terminal else err

    def test_done_remaining_rate_and_time_left_then_ctrl_c(self):
        v, h = self.team(AOZORA, "v.tdt"), self.team(KURENAI, "h.tdt")
        runs = [(["odds", v, h, "-n", "1000000000000", "--seed", "1", "--threads", "1"],
                 "1,000,000,000,000", "matches"),
                (["league", v, h, v, "-n", "1000000000", "--seed", "1"], "6,000,000,000",
                 "matches")]
        if not os.environ.get("KORVANNE_SKIP_SEARCH"):
            runs.append((["best", "--against", h, "--threads", "1"], None, "teams measured"))
        for args, total, unit in runs:
            with self.subTest(args=args[0]):
                rc, out, shown = self.interrupted(args)
                self.assertEqual((rc, out), (-signal.SIGINT, b""))
                drawn = [l for l in shown.split("\r") if l.strip()]
                self.assertGreaterEqual(len(drawn), 2, shown)
                for line in drawn:
                    got = re.match(self.LINE, line)
                    self.assertTrue(got, line)
                    self.assertEqual(got.group(2), unit)
                    if total:
                        self.assertEqual(got.group(1), total)
                # The line is wiped before the signal ends the run.
                self.assertTrue(shown.endswith("\r" + " " * 79 + "\r"), repr(shown[-100:]))

    def test_nothing_when_stderr_is_not_a_terminal(self):
        v, h = self.team(AOZORA, "v.tdt"), self.team(KURENAI, "h.tdt")
        rc, out, err = self.interrupted(["odds", v, h, "-n", "1000000000000", "--seed", "1"],
                                        stderr_terminal=False, wait=2)
        self.assertEqual((rc, out, err), (-signal.SIGINT, b"", b""))


class League400(SimTest):
    @unittest.skipIf(SANITIZED or UNDER_WINE, "the sanitizers and Wine have memory of their own")
    def test_memory_grows_with_the_teams_not_the_fixtures(self):
        # 400 teams play 159,600 fixtures; the standings need only the 400.
        lines = [AOZORA, KURENAI, YAMANEKO, VALID]
        paths = [self.team(lines[i % 4], "t%03d.tdt" % i) for i in range(400)]
        proc = subprocess.Popen([SIM, "league", *paths, "-n", "1", "--seed", "1"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(proc.pid, 0)
        proc.returncode = os.waitstatus_to_exitcode(status)
        self.assertEqual(proc.returncode, 0)
        self.assertLessEqual(usage.ru_maxrss, 128 * 1024, "peak in KiB")


@unittest.skipIf(UNDER_WINE or os.geteuid() != 0, "needs the superuser to act as two users")
@unittest.skipIf(os.environ.get("KORVANNE_SKIP_SEARCH"), "the search is too slow here")
class SharedFolder(SimTest):
    """best --out into a folder that everyone may write, as /tmp: the user nobody has put a link
    there to a private file of the player (the user daemon)."""

    def test_a_link_that_another_user_planted_is_not_followed(self):
        os.chmod(self.dir.name, 0o755)
        home = os.path.join(self.dir.name, "home")
        os.mkdir(home, 0o700)
        os.chown(home, 1, 1)
        secret = os.path.join(home, "secret.txt")
        with open(secret, "wb") as f:
            f.write(b"the player's own words\n")
        os.chown(secret, 1, 1)
        os.chmod(secret, 0o600)
        shared = os.path.join(self.dir.name, "shared")
        os.mkdir(shared)
        os.chmod(shared, 0o1777)
        opponent = self.team(KURENAI, "opp.tdt")
        planted = os.path.join(shared, "x.tdt")
        subprocess.run(["ln", "-s", secret, planted], user=65534, group=65534, check=True)

        def best(out):
            done = subprocess.run([SIM, "best", "--against", opponent, "--out", out,
                                   "--climbs", "1"], user=1, group=1, capture_output=True,
                                  timeout=300)
            return done.returncode, done.stderr.decode("utf-8")
        self.assertEqual(best(planted), (2, planted + ": cannot be saved (it is a link that "
                                         "another user put in a shared folder, not followed)\n"))
        with open(secret, "rb") as f:
            self.assertEqual(f.read(), b"the player's own words\n")
        self.assertEqual(sorted(os.listdir(shared)), ["x.tdt"])
        # The player's own link there is followed.
        mine = os.path.join(shared, "mine.tdt")
        subprocess.run(["ln", "-s", secret, mine], user=1, group=1, check=True)
        self.assertEqual(best(mine), (0, ""))
        with open(secret, "rb") as f:
            self.assertTrue(f.read().decode("cp932").endswith("ベストナイン/Bst\r\n"))


class Help(unittest.TestCase):
    def test_each_subcommand_has_help(self):
        for sub in ("roster", "check", "play", "odds", "league", "best", "season"):
            rc, out, _ = run(sub, "--help")
            self.assertEqual(rc, 0)
            self.assertIn(sub, out)


if __name__ == "__main__":
    unittest.main(verbosity=2)
