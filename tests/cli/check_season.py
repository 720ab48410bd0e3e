"""korvanne-sim season: the real executable on real CP932 team files and real season files.

Every figure the season prints is checked against what the match reports say, and every report
against `play` with the match's key."""
import json
import os
import signal
import sqlite3
import stat
import subprocess
import time
import unittest
from fractions import Fraction

import check_cli  # takes the simulator's path off the command line
from check_cli import (AOZORA, KURENAI, SIM, SNEAKY, UNDER_WINE, VALID, YAMANEKO, SimTest,
                       escaped, raw_on_terminal, run, slots)

TEAMS = [AOZORA, KURENAI, YAMANEKO, VALID]
NAMES = ["青空クラブ", "紅ツバメ", "山猫団", "マイチーム"]
USAGE = "\nRun with --help for more information.\n"


def json_of(*args):
    rc, out, err = run(*args)
    assert rc == 0, (args, rc, err)
    return json.loads(out)


def half_up(numerator, denominator, places):
    """numerator / denominator rounded half up to places decimals, as a whole number of units."""
    scale = 10 ** places
    return (2 * scale * numerator + denominator) // (2 * denominator)


def rate_text(numerator, denominator):
    """.xxx as the papers print a rate: ".563", "1.000"."""
    thousandths = half_up(numerator, denominator, 3)
    return ("1" if thousandths >= 1000 else "") + ".%03d" % (thousandths % 1000)


def half_games_text(games):
    """差 and 首位差 as the standings print them: whole and half games ("3.0", "1.5", "0.5",
    "0.0"; "-1.5" for a team ahead in 貯金 of one above it in 勝率)."""
    halves = round(2 * games)
    return ("-" if halves < 0 else "") + str(abs(halves) // 2) + (".5" if halves % 2 else ".0")


class Report:
    """What a match report says: the two teams' runs, every batter's results, the pitchers who
    won and lost."""

    MARKS = {"ヒット": 1, "二塁打": 2, "三塁打": 3, "本塁打": 4, "アウト": 0}

    def __init__(self, text):
        lines = text.split("\n")
        self.runs = [int(lines[6].split("|")[10]), int(lines[8].split("|")[10])]
        # "勝：赤投（後攻：赤組）": the name, then the side and the team.
        self.winner = lines[10][len("勝："):].split("（")[0]
        self.loser = lines[11][len("負："):].split("（")[0]
        batting = text.split("【打席結果】\n")[1].split("【試合経過】")[0]
        self.batters = []  # [side][slot] = list of result codes
        for block in batting.strip("\n").split("\n\n"):
            rows = block.split("\n")[1:]
            self.batters.append([[self.MARKS[m] for m in row.split("\t")[1].split("／") if m]
                                 for row in rows])


class Season(SimTest):
    def teams(self, lines=TEAMS):
        return [self.team(line, "t%d.tdt" % i) for i, line in enumerate(lines)]

    def season(self, teams, *options, name="s"):
        path = os.path.join(self.dir.name, name)
        rc, out, err = run("season", "new", path, *teams, *options)
        self.assertEqual((rc, err), (0, ""))
        return path + ".kvs"


class Flow(Season):
    """A season made, played a day and then to its end, and read back."""

    def test_new_play_read_and_replay(self):
        files = self.teams()
        # The copies that play replays the matches from: the season keeps the lines it was made
        # with, and a team file edited after the start changes nothing.
        kept = [self.team(line, "kept%d.tdt" % i) for i, line in enumerate(TEAMS)]
        folder = os.path.join(self.dir.name, "ペナント")
        os.mkdir(folder)
        path = os.path.join(folder, "二〇二六年")
        # The regular season alone: the postseason's figures are check_season_post.py's.
        rc, out, err = run("season", "new", path, *files, "--games", "2", "--seed", "20260401",
                           "--park", "1=甲子山", "--no-climax")
        self.assertEqual((rc, err), (0, ""))
        self.assertEqual(out, "saved: %s.kvs\n4 teams, 2 matches a pair: 12 matches in 6 days, "
                              "seed 20260401\n" % path)
        self.team(slots(AOZORA, s0="0017"), files[0])

        schedule = json_of("season", "schedule", path, "--json")
        matches = schedule["matches"]
        self.assertEqual([m["number"] for m in matches], list(range(1, 13)))
        self.assertEqual(sorted(m["day"] for m in matches), [m["day"] for m in matches])
        self.assertEqual({m["day"] for m in matches}, set(range(1, 7)))
        for day in range(1, 7):
            playing = [t for m in matches if m["day"] == day for t in (m["visitors"], m["home"])]
            self.assertEqual(sorted(playing), [0, 1, 2, 3], day)
        self.assertEqual(sorted((m["visitors"], m["home"]) for m in matches),
                         sorted((v, h) for v in range(4) for h in range(4) if v != h))
        self.assertFalse(any(m["played"] for m in matches))
        self.assertEqual(len({m["seed"] for m in matches}), 12)

        rc, out, err = run("season", "play", path)
        self.assertEqual((rc, err), (0, ""))
        lines = out.split("\n")
        self.assertEqual(lines[0].split(), ["日", "試合", "先攻", "スコア", "後攻"])
        self.assertEqual(lines[3:], ["2 of 12 matches played; next: day 2 of 6", ""])
        schedule = json_of("season", "schedule", path, "--json")
        self.assertEqual([m["played"] for m in schedule["matches"]], [True] * 2 + [False] * 10)
        reports = self.check_standings(path, schedule, kept, played=2)
        # After one match a side, 3.1 rounds to 3, which every batter of a whole match has.
        self.assertFalse(self.check_leaders(path, schedule, reports))

        rc, out, err = run("season", "play", path, "--to-end")
        self.assertEqual((rc, err), (0, ""))
        self.assertEqual(len(out.split("\n")), 1 + 10 + 2)
        self.assertTrue(out.endswith("\n12 of 12 matches played: the season is over\n"))
        schedule = json_of("season", "schedule", path, "--json")
        self.assertTrue(all(m["played"] for m in schedule["matches"]))
        reports = self.check_standings(path, schedule, kept, played=12)
        # Six matches ask 18.6, so 19: the batters low in the order fall short.
        self.assertTrue(self.check_leaders(path, schedule, reports))
        # A season that is over plays nothing more.
        self.assertEqual(run("season", "play", path),
                         (0, "12 of 12 matches played: the season is over\n", ""))

    def check_standings(self, path, schedule, kept, played):
        """The standings against the reports of the played matches, each report against play."""
        reports = {}
        record = [[0, 0, 0] for _ in TEAMS]  # wins, losses, draws
        for m in schedule["matches"]:
            if not m["played"]:
                rc, out, err = run("season", "report", path, str(m["number"]))
                self.assertEqual((rc, out), (2, ""))
                self.assertEqual(err, "match %d has not been played yet (it is on day %d)\n"
                                 % (m["number"], m["day"]))
                continue
            rc, report, err = run("season", "report", path, str(m["number"]))
            park = ["--park", "甲子山"] if m["home"] == 1 else []
            self.assertEqual((rc, report, err), run("play", kept[m["visitors"]], kept[m["home"]],
                                                    "--seed", str(m["seed"]), *park))
            self.assertIn("\n球場：%s\n" % ("甲子山" if park else "ユニヴァーススタジアム"), report)
            r = reports[m["number"]] = Report(report)
            for side, team in enumerate((m["visitors"], m["home"])):
                mine, theirs = r.runs[side], r.runs[1 - side]
                record[team][0 if mine > theirs else 1 if mine < theirs else 2] += 1
        self.assertEqual(len(reports), played)

        got = json_of("season", "standings", path, "--json")["teams"]
        want = []
        for team, (w, l, d) in enumerate(record):
            want.append(dict(name=NAMES[team], games=w + l + d, wins=w, losses=l, draws=d,
                             win_rate_text=rate_text(w, w + l) if w + l else ".000"))
        # By 勝率 (draws left out; a team without a decided game above those that lost every
        # one), then wins; equal 勝率 share a rank. Teams level in both stand as their meetings
        # and the lot place them (the rules' own test has those), so here in the order given.
        def rate(t):
            w, l, _ = record[t]
            return (Fraction(w, w + l), 0) if w + l else (Fraction(0), 1)
        given = [NAMES.index(row["name"]) for row in got]
        order = sorted(range(len(TEAMS)), key=lambda t: (-rate(t)[0], -rate(t)[1], -record[t][0],
                                                         given.index(t)))
        rows, ranks = [], []
        for place, team in enumerate(order):
            w, l, _ = record[team]
            lead, above = record[order[0]], record[order[max(place - 1, 0)]]
            ranks.append(ranks[-1] if place and rate(team) == rate(order[place - 1])
                         else place + 1)
            rows.append(dict(want[team], rank=ranks[-1],
                             games_behind=((lead[0] - w) + (l - lead[1])) / 2,
                             games_behind_above=((above[0] - w) + (l - above[1])) / 2
                             if place else None))
        self.assertEqual([{k: row[k] for k in rows[0]} for row in got], rows)
        self.assertEqual(sum(row["games"] for row in got), 2 * played)

        # The table says the same, lined up as league's.
        rc, out, err = run("season", "standings", path)
        self.assertEqual((rc, err), (0, ""))
        lines = out.split("\n")
        self.assertEqual(lines[0], "after day %d of 6: %d of 12 matches played"
                         % (max(m["day"] for m in schedule["matches"] if m["played"]), played))
        self.assertEqual(lines[1].split(), ["順位", "チーム", "試合", "勝", "敗", "分", "勝率",
                                            "差", "首位差", "残り", "連続", "直近10試合"])
        for place, (line, row) in enumerate(zip(lines[2:6], got)):
            cells = line.split()
            behind = (["-", "-"] if place == 0 else
                      [half_games_text(row["games_behind_above"]),
                       half_games_text(row["games_behind"])])
            self.assertEqual(cells[:9], [str(row["rank"]), row["name"], str(row["games"]),
                                         str(row["wins"]), str(row["losses"]), str(row["draws"]),
                                         row["win_rate_text"], *behind])
            self.assertEqual(behind, [row["games_behind_above_text"], row["games_behind_text"]])
            self.assertEqual(int(cells[9]), 6 - row["games"])
        spans = [check_cli.columns(l) for l in lines[1:6]]
        self.assertEqual(len({c[1][0] for c in spans}), 1, lines)
        for col in (0, 2, 3, 4, 5, 6, 7, 8, 9):
            self.assertEqual(len({c[col][1] for c in spans}), 1, lines)
        return reports

    def check_leaders(self, path, schedule, reports):
        """Every batter's and pitcher's figures against the reports."""
        leaders = json_of("season", "leaders", path, "--json")
        batting, pitching = leaders["batting"], leaders["pitching"]
        self.assertEqual(len(batting), 4 * 9)
        self.assertEqual(len(pitching), 4)
        by_team = {t: [b for b in batting if b["team"] == NAMES[t]] for t in range(4)}
        played = [m for m in schedule["matches"] if m["played"]]
        games = {t: 0 for t in range(4)}
        for m in played:
            for team in (m["visitors"], m["home"]):
                games[team] += 1
        for team in range(4):
            bats = by_team[team]
            self.assertEqual(len(bats), 9)
            pa, hits, homers = [0] * 9, [0] * 9, [0] * 9
            for m in played:
                for side, t in enumerate((m["visitors"], m["home"])):
                    if t != team:
                        continue
                    for slot, codes in enumerate(reports[m["number"]].batters[side]):
                        pa[slot] += len(codes)
                        hits[slot] += sum(1 for c in codes if c)
                        homers[slot] += codes.count(4)
            for slot, b in enumerate(bats):
                self.assertEqual((b["plate_appearances"], b["hits"], b["home_runs"]),
                                 (pa[slot], hits[slot], homers[slot]), b)
                self.assertEqual(b["average_text"], rate_text(hits[slot], pa[slot])
                                 if pa[slot] else "-")
                # 規定打席: 3.1 for each of the team's matches, rounded half up.
                self.assertEqual(b["qualified"],
                                 games[team] > 0 and pa[slot] >= (31 * games[team] + 5) // 10, b)
                self.assertGreaterEqual(b["runs_batted_in"], 0)
        for p in pitching:
            team = NAMES.index(p["team"])
            wins = sum(1 for r in reports.values() if r.winner == p["name"])
            losses = sum(1 for r in reports.values() if r.loser == p["name"])
            self.assertEqual((p["wins"], p["losses"]), (wins, losses), p)
            runs = outs = 0
            for m in played:
                for side, t in enumerate((m["visitors"], m["home"])):
                    if t == team:
                        r = reports[m["number"]]
                        runs += r.runs[1 - side]
                        outs += sum(c.count(0) for c in r.batters[1 - side])
            # 防御率: runs × 9 over innings, every run earned, rounded half up to two places.
            hundredths = half_up(27 * runs, outs, 2)
            self.assertEqual(p["era_text"], "%d.%02d" % (hundredths // 100, hundredths % 100), p)
            self.assertEqual(p["qualified"], outs >= 3 * games[team] > 0)

        # The tables say the same: the qualified batters ranked by 打率, the others below.
        rc, out, err = run("season", "leaders", path)
        self.assertEqual((rc, err), (0, ""))
        self.assertIn("\n【打撃】\n", out)
        self.assertIn("\n【投手】\n", out)
        batting_lines = out.split("【打撃】\n")[1].split("\n\n")[0].split("\n")
        self.assertEqual(batting_lines[0].split(), ["順位", "選手", "チーム", "打率", "打席", "安打",
                                                    "本塁打", "打点", "得点"])
        qualified = [b for b in batting if b["qualified"]]
        others = [b for b in batting if not b["qualified"]]
        ranked = sorted(qualified, key=lambda b: -b["hits"] / b["plate_appearances"])
        # Below the line, no rank: the name comes first.
        below = sorted(others, key=lambda b: (b["plate_appearances"] == 0,
                                             -b["hits"] / max(b["plate_appearances"], 1)))
        want = [[b["name"], b["team"], b["average_text"]] for b in ranked]
        if others:
            want.append(["（規定打席未満）"])
            want += [[b["name"], b["team"], b["average_text"]] for b in below]
        shown = [l.split() for l in batting_lines[1:]]
        self.assertEqual([cells[1:4] if cells[0].isdigit() else cells[:3] for cells in shown], want)
        return bool(others)


class OneResult(Season):
    """However a season is played, it ends the same, to the byte."""

    def test_day_by_day_in_steps_and_to_the_end(self):
        files = self.teams()
        seasons = [self.season(files, "--games", "3", "--seed", "77", name=n)
                   for n in ("daily", "steps", "whole")]
        # Day by day into the postseason, whose days come as the days before them are played.
        for _ in range(100):
            rc, out, _ = run("season", "play", seasons[0])
            self.assertEqual(rc, 0)
            if out.endswith(": the season is over\n"):
                break
        self.assertEqual(run("season", "play", seasons[1], "--days", "2")[0], 0)
        self.assertEqual(run("season", "play", seasons[1], "--days", "1000")[0], 0)
        self.assertEqual(run("season", "play", seasons[2], "--to-end")[0], 0)
        for command in (["standings"], ["standings", "--json"], ["leaders"],
                        ["leaders", "--json"], ["schedule", "--json"]):
            with self.subTest(command=command):
                got = [run("season", command[0], s, *command[1:]) for s in seasons]
                self.assertEqual(got[0][0], 0)
                self.assertEqual(got[1], got[0])
                self.assertEqual(got[2], got[0])

    @unittest.skipIf(UNDER_WINE, "a kill under Wine is not a kill of the program itself")
    def test_resumed_after_a_kill(self):
        files = self.teams([AOZORA, KURENAI, YAMANEKO, VALID] * 3)
        killed = self.season(files, "--games", "50", "--seed", "5", name="killed")
        whole = self.season(files, "--games", "50", "--seed", "5", name="whole")
        proc = subprocess.Popen([SIM, "season", "play", killed, "--to-end"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Killed once some days are recorded, in the middle of the season.
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            rc, out, _ = run("season", "standings", killed, "--json")
            if rc == 0 and json.loads(out)["matches_played"] > 0:
                break
        proc.send_signal(signal.SIGKILL)
        proc.wait(timeout=60)
        matches = json_of("season", "schedule", killed, "--json")["matches"]
        played = [m["day"] for m in matches if m["played"]]
        if len(played) == len(matches):
            self.skipTest("the season was over before the kill")
        self.assertGreater(len(played), 0)
        # Whole days only, in order: the day in progress is lost, not half kept.
        self.assertEqual(played, [m["day"] for m in matches if m["day"] <= played[-1]])
        self.assertEqual(run("season", "play", killed, "--to-end")[0], 0)
        self.assertEqual(run("season", "play", whole, "--to-end")[0], 0)
        for command in (["standings"], ["leaders", "--json"]):
            self.assertEqual(run("season", command[0], killed, *command[1:]),
                             run("season", command[0], whole, *command[1:]))


    def test_two_programs_playing_one_season(self):
        files = self.teams([AOZORA, KURENAI, YAMANEKO, VALID] * 3)
        shared = self.season(files, "--games", "50", "--seed", "6", name="shared")
        alone = self.season(files, "--games", "50", "--seed", "6", name="alone")
        # Into files: a pipe would hold a run up once its scores fill it.
        logs = [os.path.join(self.dir.name, "run%d" % i) for i in range(2)]
        both = []
        for log in logs:
            with open(log + ".out", "wb") as out, open(log + ".err", "wb") as err:
                both.append(subprocess.Popen([SIM, "season", "play", shared, "--to-end"],
                                             stdout=out, stderr=err))
        numbers = []
        for proc in both:
            self.assertEqual(proc.wait(timeout=120), 0)
        # The regular season's 3300 and the postseason's, added day by day by either program.
        count = len(json_of("season", "schedule", shared, "--json")["matches"])
        self.assertGreater(count, 3300)
        for log in logs:
            with open(log + ".err", encoding="utf-8") as err:
                self.assertEqual(err.read(), "")
            with open(log + ".out", encoding="utf-8") as out:
                lines = out.read().splitlines()
            self.assertEqual(lines[-1], "%d of %d matches played: the season is over"
                             % (count, count))
            # Each prints the matches that it played itself, and no other's.
            numbers += [int(line.split()[1]) for line in lines[1:-1]]
        self.assertEqual(sorted(numbers), list(range(1, count + 1)))
        self.assertEqual(run("season", "play", alone, "--to-end")[0], 0)
        for command in (["standings"], ["leaders", "--json"], ["schedule", "--json"]):
            self.assertEqual(run("season", command[0], shared, *command[1:]),
                             run("season", command[0], alone, *command[1:]))


class Refusals(Season):
    def test_teams_and_settings(self):
        good = self.teams()
        bad = self.team(slots(VALID, s9="0001"), "bad.tdt")
        missing = os.path.join(self.dir.name, "none.tdt")
        path = os.path.join(self.dir.name, "s")
        cases = [
            # (arguments after the season file, exit code, stderr)
            ([good[0], bad, good[1]], 1, bad + ": fails the match checks (checked as the visitors)\n"
             "先攻チームで、投手が登録されるべき場所に野手が登録されています\n"),
            ([good[0], missing, bad], 2, missing + ": cannot be read as a team file\n" + bad +
             ": fails the match checks (checked as the visitors)\n"
             "先攻チームで、投手が登録されるべき場所に野手が登録されています\n"),
            ([good[0]], 2, "a season takes 2 to 12 team files (not 1)\n"),
            ([good[0]] * 13, 2, "a season takes 2 to 12 team files (not 13)\n"),
            (good + ["--games", "1"], 2, "--games: GAMES must lie between 2 and 50 (not 1)" + USAGE),
            (good + ["--games", "51"], 2,
             "--games: GAMES must lie between 2 and 50 (not 51)" + USAGE),
            (good + ["--games", "0x10"], 2,
             "--games: GAMES must be a whole number in decimal digits (not \"0x10\")" + USAGE),
            (good + ["--seed", "-1"], 2,
             "--seed: SEED must be a whole number in decimal digits (not \"-1\")" + USAGE),
            (good + ["--park", "4=甲子山"], 2, "--park: give TEAM=NAME, TEAM the team's place "
             "among the team files from 0 to 3 (not \"4=甲子山\")\n"),
            (good + ["--park", "甲子山"], 2, "--park: give TEAM=NAME, TEAM the team's place "
             "among the team files from 0 to 3 (not \"甲子山\")\n"),
            (good + ["--park", "1=" + "球" * 17], 2, "--park: a park name has at most 16 "
             "characters (not \"" + "球" * 17 + "\")\n"),
            (good + ["--park", "1=a", "--park", "1=b"], 2, "--park: team 1 is given a park twice\n"),
            (good + ["--park", "2="], 2, "--park: give the park a name (not \"2=\")\n"),
        ]
        for args, code, err in cases:
            with self.subTest(args=args[-2:]):
                self.assertEqual(run("season", "new", path, *args), (code, "", err))
                self.assertFalse(os.path.exists(path + ".kvs"))
        # The extremes are taken.
        for games in ("2", "50"):
            self.season(good[:2], "--games", games, "--seed", "1", name="g" + games)
        self.season([good[0]] * 12, "--games", "2", "--seed", "1", name="twelve")

    def test_a_season_is_replaced_only_when_asked(self):
        good = self.teams()
        path = self.season(good[:2], "--games", "2", "--seed", "1")
        self.assertEqual(run("season", "play", path)[0], 0)
        before = run("season", "schedule", path, "--json")
        self.assertEqual(run("season", "new", path[:-len(".kvs")], *good),
                         (2, "", path + ": already exists; add --force to replace it\n"))
        self.assertEqual(run("season", "schedule", path, "--json"), before)
        rc, out, err = run("season", "new", path, *good, "--games", "2", "--seed", "2", "--force")
        self.assertEqual((rc, err), (0, ""))
        self.assertTrue(out.startswith("saved: %s\n4 teams," % path))
        self.assertEqual(len(json_of("season", "schedule", path, "--json")["matches"]), 12)

    def test_files_that_are_no_season(self):
        team = self.team(AOZORA, "a.tdt")
        missing = os.path.join(self.dir.name, "none.kvs")
        for command in (["standings"], ["leaders", "--json"], ["schedule"], ["play"],
                        ["report", "1"], ["verify"]):
            with self.subTest(command=command):
                self.assertEqual(run("season", command[0], team, *command[1:]),
                                 (2, "", team + ": not a Korvanne season file\n"))
                self.assertEqual(run("season", command[0], missing, *command[1:]),
                                 (2, "", missing + ": cannot open the season file\n"))
        with open(team, "rb") as f:
            self.assertEqual(f.read(), (AOZORA + "\r\n").encode("cp932"))

    def test_numbers_and_days(self):
        path = self.season(self.teams()[:2], "--games", "2", "--seed", "1")
        cases = [
            (["report", path, "3"], "NUMBER must lie between 1 and 2 (not 3)\n"),
            (["report", path, "0"], "NUMBER must lie between 1 and 2 (not 0)\n"),
            (["report", path, "1"], "match 1 has not been played yet (it is on day 1)\n"),
            (["report", path, "x"],
             "NUMBER: NUMBER must be a whole number in decimal digits (not \"x\")" + USAGE),
            (["play", path, "--days", "0"],
             "--days: DAYS must lie between 1 and 2147483647 (not 0)" + USAGE),
            (["play", path, "--days", "1", "--to-end"], "--days excludes --to-end" + USAGE),
            (["bogus", path], "unknown season subcommand \"bogus\"; the season subcommands are "
             "new, play, standings, titles, leaders, schedule, report, verify, postseason, next, "
             "history, team, site" + USAGE),
            ([], "a season subcommand is required: new, play, standings, titles, leaders, "
             "schedule, report, verify, postseason, next, history, team, site" + USAGE),
        ]
        for args, err in cases:
            with self.subTest(args=args):
                self.assertEqual(run("season", *args), (2, "", err))
        self.assertEqual(run("season", "play", path, "--days", "01")[0], 0)
        self.assertEqual(run("season", "report", path, "01")[0], 0)


def change(path, sql):
    """Changes a season file as another program would, through SQLite itself."""
    db = sqlite3.connect(path, isolation_level=None)
    try:
        db.executescript(sql)
    finally:
        db.close()


def contents(path):
    with open(path, "rb") as f:
        return f.read()


READ_COMMANDS = (["standings"], ["standings", "--json"], ["titles"], ["titles", "--json"],
                 ["leaders"], ["leaders", "--json"], ["schedule"], ["schedule", "--json"],
                 ["report", "1"], ["verify"])


class Strangers(Season):
    """Season files from someone else: held to what their keys play, and never changed by reading."""

    def test_verify_finds_what_was_forged_in_a_whole_season(self):
        path = self.season(self.teams(TEAMS * 3), "--games", "50", "--seed", "9")
        self.assertEqual(run("season", "play", path, "--to-end")[0], 0)
        self.assertEqual(run("season", "verify", path),
                         (0, "every team passes the match checks and every one of the 3307 "
                             "matches played is what its key plays\n", ""))
        runs = json_of("season", "schedule", path, "--json")["matches"][1699]["runs"]
        # A result that adds up, and a batter's line: only their keys tell them apart.
        change(path, "UPDATE results SET visitors_runs = 99, home_runs = 0 WHERE number = 1700;"
                     "UPDATE batting SET runs = 0 WHERE number = 1700;"
                     "UPDATE batting SET runs = 99 WHERE number = 1700 AND side = 0 AND slot = 0;"
                     "UPDATE batting SET runs_batted_in = runs_batted_in + 1"
                     " WHERE number = 3001 AND side = 1 AND slot = 8")
        forged = contents(path)
        first = "match 1700: the file says 99-0; its key plays %d-%d" % tuple(runs)
        self.assertEqual(run("season", "verify", path),
                         (1, first + "\nmatch 3001: the line of the home side's batter 9 is not "
                             "what its key plays\n2 differences from what the season's teams "
                             "and keys play\n", ""))
        for command in READ_COMMANDS[:-1] + (["play"],):
            with self.subTest(command=command):
                self.assertEqual(run("season", command[0], path, *command[1:]),
                                 (2, "", path + ": " + first + "\n"))
        self.assertEqual(contents(path), forged)

    def test_a_planted_trigger_never_runs(self):
        path = self.season(self.teams(), "--games", "2", "--seed", "3")
        self.assertEqual(run("season", "play", path)[0], 0)
        change(path, "CREATE TRIGGER sqliteXevil AFTER INSERT ON results BEGIN "
                     "UPDATE teams SET park = 'planted'; END")
        planted = contents(path)
        for command in READ_COMMANDS + (["play"],):
            with self.subTest(command=command):
                self.assertEqual(run("season", command[0], path, *command[1:]),
                                 (2, "", path + ": a trigger that Korvanne does not write: "
                                         "sqliteXevil\n"))
        self.assertEqual(contents(path), planted)

    def test_a_wal_season_in_a_read_only_folder_is_read_unchanged(self):
        folder = os.path.join(self.dir.name, "読むだけ")
        os.mkdir(folder)
        path = self.season(self.teams(), "--games", "2", "--seed", "4", name="読むだけ/s")
        self.assertEqual(run("season", "play", path, "--days", "2")[0], 0)
        outputs = {tuple(c): run("season", c[0], path, *c[1:]) for c in READ_COMMANDS}
        change(path, "PRAGMA journal_mode = WAL")
        wal = contents(path)
        self.assertEqual(wal[18], 2)
        os.chmod(folder, stat.S_IRUSR | stat.S_IXUSR)
        try:
            for command in READ_COMMANDS:
                with self.subTest(command=command):
                    self.assertEqual(run("season", command[0], path, *command[1:]),
                                     outputs[tuple(command)])
                    self.assertEqual(contents(path), wal)
                    self.assertEqual(os.listdir(folder), ["s.kvs"])
        finally:
            os.chmod(folder, stat.S_IRWXU)
        # Played, it goes back to the rollback journal: one file between days.
        self.assertEqual(run("season", "play", path)[0], 0)
        self.assertEqual(contents(path)[18], 1)
        self.assertEqual(os.listdir(folder), ["s.kvs"])


@unittest.skipUnless(os.environ.get("KORVANNE_SIM_WINDOWS"),
                     "a Unix shell expands patterns before the program starts")
class Wildcards(Season):
    def test_team_files_by_pattern(self):
        folder = os.path.join(self.dir.name, "チーム")
        os.mkdir(folder)
        for name, line in (("a.tdt", AOZORA), ("K.TDT", KURENAI), ("y1.tdt", YAMANEKO)):
            self.team(line, os.path.join(folder, name))
        path = self.season([os.path.join(folder, "*.tdt")], "--games", "2", "--seed", "1")
        teams = json_of("season", "schedule", path, "--json")["teams"]
        self.assertEqual(sorted(t["name"] for t in teams), sorted(NAMES[:3]))
        missing = os.path.join(self.dir.name, "*.team")
        self.assertEqual(run("season", "new", os.path.join(self.dir.name, "none"), missing,
                             os.path.join(folder, "a.tdt")),
                         (2, "", missing + ": no file matches this pattern\n"))


@unittest.skipIf(UNDER_WINE, "a terminal under Wine is a Windows console")
class Escapes(Season):
    def test_names_from_the_team_files_are_shown_escaped_on_a_terminal(self):
        files = self.teams([SNEAKY, KURENAI])
        path = self.season(files, "--games", "2", "--seed", "3")
        for command in (["play", path, "--to-end"], ["standings", path], ["leaders", path],
                        ["schedule", path], ["report", path, "1"]):
            with self.subTest(command=command[0]):
                _, shown = raw_on_terminal("season", *command)
                self.assertIn("\\x1b", shown)
                self.assertEqual([c for c in shown if escaped(c) != c and c != "\r"], [], shown)
        # JSON keeps the name as it is, in its own escapes.
        names = [t["name"] for t in json_of("season", "standings", path, "--json")["teams"]]
        self.assertIn(SNEAKY[40:-3], names)


class Help(unittest.TestCase):
    def test_each_season_subcommand_has_help(self):
        for sub in ("new", "play", "standings", "leaders", "schedule", "report"):
            rc, out, _ = run("season", sub, "--help")
            self.assertEqual(rc, 0)
            self.assertIn(sub, out)


if __name__ == "__main__":
    unittest.main(verbosity=2)
