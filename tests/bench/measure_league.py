#!/usr/bin/python3
"""A league's peak memory and time on the real korvanne-sim, at one match a fixture: 400 teams
(159,600 fixtures) against the target of 128 MB, 1000 teams (999,000 fixtures) against 10 s.
    measure_league.py KORVANNE_SIM [RUNS]"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TEAMS = ["0098000500770021004900450094009700910082青空クラブ/Ao",
         "0076007900610060007200570066010000650053紅ツバメ/Krn",
         "0051001200840071008700990107003800440014山猫団/Y",
         "0017001800190020002100230024002600270031マイチーム/Mt"]


def league(sim, paths):
    """(wall seconds, peak resident memory in MB) of one league."""
    start = time.monotonic()
    proc = subprocess.Popen([sim, "league", *paths, "-n", "1", "--seed", "1"],
                            stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    seconds = time.monotonic() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    assert proc.returncode == 0, proc.returncode
    return seconds, usage.ru_maxrss / 1024


def main(sim, runs="3"):
    folder = tempfile.mkdtemp(prefix="korvanne-league-")
    try:
        paths = []
        for i in range(1000):
            paths.append(os.path.join(folder, "t%04d.tdt" % i))
            with open(paths[-1], "wb") as f:
                f.write((TEAMS[i % 4] + "\r\n").encode("cp932"))
        print("| teams | fixtures | wall time (median of %s) | peak memory | target |" % runs)
        print("|---|---|---|---|---|")
        for teams, target in ((400, "at most 128 MB"), (1000, "under 10 s")):
            got = [league(sim, paths[:teams]) for _ in range(int(runs))]
            print("| %d | %d | %.2f s | %.1f MB | %s |" % (
                teams, teams * (teams - 1), statistics.median(g[0] for g in got),
                max(g[1] for g in got), target))
        return 0
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
