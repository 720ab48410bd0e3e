"""Command-line checks of korvanne-sim: the real executable on real CP932 team files."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

SIM = sys.argv.pop(1)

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


def run(*args):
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


class Help(unittest.TestCase):
    def test_each_subcommand_has_help(self):
        for sub in ("roster", "check", "play", "odds"):
            rc, out, _ = run(sub, "--help")
            self.assertEqual(rc, 0)
            self.assertIn(sub, out)


if __name__ == "__main__":
    unittest.main(verbosity=2)
