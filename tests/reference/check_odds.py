"""Checks `korvanne-sim odds` against the reference model: the Monte Carlo counts against the
exact probabilities and expectations, thread count independence, and a short run replayed
match for match.

usage: check_odds.py KORVANNE_SIM WORK_FOLDER [MATCHES]

MATCHES (20000 unless given) scales the length of every run.
"""

from __future__ import annotations

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import korvanne_ref as ref  # noqa: E402
import simtools  # noqa: E402

# (visitors, home side, seed, matches). One seed sits just below 2^32 so that match seeds wrap;
# one long run narrows the bounds on a close, high-scoring pairing full of walk-offs.
MATCHES = 20000
PAIRS = [
    ("mt", "mid", 20240601, MATCHES),
    ("strong", "weak", 4294967200, MATCHES),
    ("weak", "strong", 7, MATCHES),
    ("ace", "ace", 123456789, MATCHES),
    ("strong", "strong", 99, 10 * MATCHES),
]
REPLAYED = 200
SIGMAS = 4.5
KEYS = ("matches", "visitor_wins", "home_wins", "draws", "runs", "hits", "home_runs")
KEYS += ("draws_rnd", "seed", "threads", "seconds")
COUNTS = ("matches", "visitor_wins", "home_wins", "draws", "runs", "hits", "home_runs")
COUNTS += ("draws_rnd", "seed")

failures = 0


def fail(msg: str) -> None:
    global failures
    failures += 1
    print("FAILED:", msg)


def odds(sim: str, paths, n: int, seed: int, threads: int) -> dict:
    args = ["odds", paths[0], paths[1], "-n", str(n), "--seed", str(seed), "--json"]
    args += ["--threads", str(threads)]
    res = simtools.run_sim(sim, args, timeout=300)
    if res.returncode != 0:
        raise SystemExit(f"korvanne-sim {' '.join(args)} failed ({res.returncode}): {res.stderr!r}")
    data = json.loads(res.stdout.decode("utf-8"))
    missing = [k for k in KEYS if k not in data]
    if missing:
        raise SystemExit(f"odds JSON lacks {missing}: {res.stdout!r}")
    return data


def replay(roster, lines, n: int, seed: int):
    """The reference's figures for matches seeded seed, seed + 1, ... (mod 2^32)."""
    tot = {"visitor_wins": 0, "home_wins": 0, "draws": 0, "draws_rnd": 0}
    per = {"runs": [[], []], "hits": [[], []], "home_runs": [[], []]}
    for i in range(n):
        m, draws = ref.play_match(roster, lines, (seed + i) % 2**32)
        tot[("visitor_wins", "home_wins", "draws")[m.verdict]] += 1
        tot["draws_rnd"] += draws
        for s in (0, 1):
            per["runs"][s].append(m.TeamScore[s])
            per["hits"][s].append(m.TeamHit[s])
            per["home_runs"][s].append(m.homers[s])
    for key, sides in per.items():
        tot[key] = [sum(sides[0]), sum(sides[1])]
    tot["matches"] = n
    tot["seed"] = seed
    return tot, per


def sample_sd(xs) -> float:
    mean = sum(xs) / len(xs)
    return math.sqrt(sum((x - mean) ** 2 for x in xs) / (len(xs) - 1))


def check_pair(sim, roster, teams, v, h, seed, n) -> None:
    label = f"{v} against {h}, seed {seed}"
    paths = (teams[v][0], teams[h][0])
    lines = (teams[v][1], teams[h][1])

    # A short run, match for match.
    short = odds(sim, paths, REPLAYED, seed, 3)
    mine, per = replay(roster, lines, REPLAYED, seed)
    for key in COUNTS:
        if short[key] != mine[key]:
            fail(f"{label}, -n {REPLAYED}: {key} is {short[key]}, the reference gives {mine[key]}")

    # The long run, with one and with four threads.
    one = odds(sim, paths, n, seed, 1)
    four = odds(sim, paths, n, seed, 4)
    if one["threads"] != 1 or four["threads"] != 4:
        fail(f"{label}: threads reported as {one['threads']} and {four['threads']}")
    for key in COUNTS:
        if one[key] != four[key]:
            fail(f"{label}: {key} differs between 1 and 4 threads: {one[key]} and {four[key]}")
    if one["matches"] != n:
        fail(f"{label}: matches is {one['matches']}, expected {n}")
    if one["visitor_wins"] + one["home_wins"] + one["draws"] != n:
        fail(f"{label}: wins and draws do not add up to {n}")

    exact = ref.Odds(roster, lines)
    if exact.dropped >= 1e-12:
        fail(f"{label}: exact computation dropped {exact.dropped}")

    # korvanne-sim's own exact computation, against the model's.
    res = simtools.run_sim(sim, ["odds", paths[0], paths[1], "--exact", "--json"])
    if res.returncode != 0:
        raise SystemExit(f"korvanne-sim odds --exact failed ({res.returncode}): {res.stderr!r}")
    theirs = json.loads(res.stdout.decode("utf-8"))
    if theirs["neglected_probability"] >= 1e-12:
        fail(f"{label}: odds --exact neglected {theirs['neglected_probability']}")
    for key, mine in (
        ("visitor_win_rate", exact.visitor_win),
        ("home_win_rate", exact.home_win),
        ("draw_rate", exact.draw),
        ("mean_runs", exact.runs),
        ("mean_hits", exact.hits),
        ("mean_home_runs", exact.home_runs),
    ):
        got = theirs[key] if isinstance(theirs[key], list) else [theirs[key]]
        want = list(mine) if isinstance(mine, tuple) else [mine]
        if any(abs(g - w) > 1e-9 for g, w in zip(got, want)):
            fail(f"{label}: odds --exact {key} is {theirs[key]}, the model gives {mine}")
    for key, p in (
        ("visitor_wins", exact.visitor_win),
        ("home_wins", exact.home_win),
        ("draws", exact.draw),
    ):
        count = one[key]
        bound = SIGMAS * math.sqrt(n * p * (1 - p)) + 2
        if abs(count - n * p) > bound:
            fail(f"{label}: {key} {count} of {n}, exact probability {p:.6f} (bound {bound:.1f})")
    for key, expect in (
        ("runs", exact.runs),
        ("hits", exact.hits),
        ("home_runs", exact.home_runs),
    ):
        for s in (0, 1):
            mean = one[key][s] / n
            # The spread comes from the replayed matches, widened: only means are reported.
            sd = max(1.5 * sample_sd(per[key][s]), 1.5 * math.sqrt(expect[s]), 0.05)
            bound = SIGMAS * sd / math.sqrt(n)
            if abs(mean - expect[s]) > bound:
                fail(
                    f"{label}: mean {key} of side {s} is {mean:.4f}, "
                    f"exact {expect[s]:.4f} (bound {bound:.4f})"
                )
    print(
        f"{label}: exact {exact.visitor_win:.4f}/{exact.home_win:.4f}/{exact.draw:.4f}, "
        f"counted {one['visitor_wins'] / n:.4f}/{one['home_wins'] / n:.4f}/{one['draws'] / n:.4f}; "
        f"runs exact {exact.runs[0]:.3f}-{exact.runs[1]:.3f}, "
        f"counted {one['runs'][0] / n:.3f}-{one['runs'][1] / n:.3f}"
    )


def main() -> int:
    if len(sys.argv) not in (3, 4):
        print(__doc__)
        return 2
    sim, work = sys.argv[1], sys.argv[2]
    scale = int(sys.argv[3]) / MATCHES if len(sys.argv) == 4 else 1
    roster = simtools.load_roster(sim)
    teams = simtools.write_teams(work, roster)
    for v, h, seed, n in PAIRS:
        check_pair(sim, roster, teams, v, h, seed, max(REPLAYED, int(n * scale)))
    print(f"{len(PAIRS)} pairings, {failures} failed check(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
