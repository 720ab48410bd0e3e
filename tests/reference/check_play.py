"""Replays matches with `korvanne-sim play` and compares each report byte for byte with the
reference model's.

usage: check_play.py KORVANNE_SIM WORK_FOLDER
"""

from __future__ import annotations

import concurrent.futures
import difflib
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import korvanne_ref as ref  # noqa: E402
import simtools  # noqa: E402

# (visitors, home side, number of seeds): strong against weak both ways, close pairings for
# walk-offs, a team against itself, the team files of unusual shape, and a batter whose power
# equals the pitcher's stuff (0097 against 0016: every hit of his a single).
PAIRS = [
    ("strong", "weak", 36),
    ("weak", "strong", 30),
    ("mt", "mid", 36),
    ("mid", "mt", 30),
    ("ace", "ace", 30),
    ("mt", "mt", 12),
    ("mid", "wave", 12),
    ("strong", "strong", 24),
    ("wave", "slash", 30),
    ("longini", "commaini", 30),
    ("quoted", "mid", 30),
]

SETTINGS = [
    ("ユニヴァーススタジアム", 25000),
    ("", 0),
    ("コルヴァンヌ・ドーム", 99999),
    ("Park 7", 1),
    ("海風スタジアム", 12345),
]

# Endings and figures that the chosen matches must contain between them.
WANTED = {
    "skipped ninth": lambda m: m.InningScore[8][1] == -1,
    "walk-off": lambda m: m.walk_off,
    "walk-off single": lambda m: m.walk_off and m.GameLog.endswith("\tヒット\r\n\r\n試合終了"),
    "walk-off home run": lambda m: m.walk_off and m.GameLog.endswith("ホームラン\r\n\r\n試合終了"),
    "walk-off of two or more runs in the ninth": lambda m: m.walk_off and m.InningScore[8][1] >= 2,
    "draw": lambda m: m.verdict == 2,
    "scoreless draw": lambda m: m.verdict == 2 and m.TeamScore == [0, 0],
    "visitors' win": lambda m: m.verdict == 0,
    "home runs": lambda m: m.homers[0] + m.homers[1] > 0,
    "bases-loaded home run": lambda m: any(
        "[3][2][1]" in ln and ln.endswith("\tホームラン") for ln in m.GameLog.split("\r\n")
    ),
    "home run in the visitors' ninth": lambda m: "(9回)" in m.HomerList[0],
    "a side without home runs": lambda m: min(m.homers) == 0,
    "ten or more runs in an inning": lambda m: m.max_inning_runs >= 10,
    "twenty or more runs": lambda m: max(m.TeamScore) >= 20,
    "ten or more hits": lambda m: max(m.TeamHit) >= 10,
}


def choose_cases(roster, teams):
    """(visitors key, home key, seed, park, attendance) for every match to replay."""
    cases = []
    for n, (v, h, count) in enumerate(PAIRS):
        pick = random.Random(1000 + n)
        seeds = [pick.randrange(2**32) for _ in range(count)]
        if n == 0:
            seeds[0], seeds[1] = 0, 4294967295
        if n == 1:
            seeds[0] = 1
        cases += [(v, h, s) for s in seeds]
    # Seeds that the reference finds for endings the random ones might miss.
    lines = {k: line for k, (_, line) in teams.items()}
    searches = [
        ("mt", "mid", "walk-off home run"),
        ("strong", "strong", "walk-off of two or more runs in the ninth"),
        ("ace", "ace", "scoreless draw"),
        ("strong", "weak", "home run in the visitors' ninth"),
        ("strong", "weak", "ten or more runs in an inning"),
        ("weak", "strong", "skipped ninth"),
    ]
    for v, h, what in searches:
        for seed in range(20000):
            m, _ = ref.play_match(roster, (lines[v], lines[h]), seed)
            if WANTED[what](m):
                cases.append((v, h, seed))
                break
    out = []
    for i, (v, h, seed) in enumerate(cases):
        park, att = SETTINGS[i % len(SETTINGS)]
        out.append((v, h, seed, park, att))
    return out


def expected_report(roster, teams, case) -> tuple[bytes, ref.Match]:
    v, h, seed, park, att = case
    m, _ = ref.play_match(roster, (teams[v][1], teams[h][1]), seed, park, att)
    text = ref.build_report(m).replace("\r\n", "\n")
    return text.encode("utf-8"), m


def show_mismatch(case, want: bytes, got: bytes, stderr: bytes, rc: int) -> None:
    v, h, seed, park, att = case
    print(f"MISMATCH: play {v} {h} --seed {seed} --park {park!r} --attendance {att} (exit {rc})")
    if stderr:
        print("stderr:", stderr.decode("utf-8", "replace").rstrip())
    want_lines = want.decode("utf-8").split("\n")
    got_lines = got.decode("utf-8", "replace").split("\n")
    for i, (a, b) in enumerate(zip(want_lines, got_lines)):
        if a != b:
            print(f"first differing line {i + 1}:")
            print(f"  expected: {a!r}")
            print(f"  got:      {b!r}")
            break
    else:
        print(f"one output is a prefix of the other: {len(want_lines)} and {len(got_lines)} lines")
    diff = difflib.unified_diff(want_lines, got_lines, "reference", "korvanne-sim", "", "", 2, "")
    for k, line in enumerate(diff):
        if k >= 40:
            print("  ...")
            break
        print(line)


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    sim, work = sys.argv[1], sys.argv[2]
    roster = simtools.load_roster(sim)
    teams = simtools.write_teams(work, roster)
    cases = choose_cases(roster, teams)

    expected = [expected_report(roster, teams, c) for c in cases]
    missing = [what for what, test in WANTED.items() if not any(test(m) for _, m in expected)]
    if missing:
        print("the chosen matches do not cover:", ", ".join(missing))
        return 1

    def run(case):
        v, h, seed, park, att = case
        args = ["play", teams[v][0], teams[h][0], "--seed", str(seed)]
        args += ["--park", park, "--attendance", str(att)]
        return simtools.run_sim(sim, args, timeout=60)

    workers = max(2, os.cpu_count() or 2)
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        results = list(pool.map(run, cases))

    passed = failed = 0
    for case, (want, _), res in zip(cases, expected, results):
        if res.returncode == 0 and res.stdout == want:
            passed += 1
            continue
        if failed == 0:
            show_mismatch(case, want, res.stdout, res.stderr, res.returncode)
        failed += 1
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
