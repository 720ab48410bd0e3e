#!/usr/bin/python3
"""`league` against `odds` playing as many matches, whole processes, pinned, in turn, the least of
RUNS runs each (wall time):
  - one match a fixture at 400 teams (159,600 matches) on one core;
  - eight a fixture at 1000 teams (7,992,000 matches) on THREADS cores against one;
  - `league --exact` of 20 different teams (380 fixtures, no twins) on one core, a pair's time.
    league_against_odds.py KORVANNE_SIM [CORE [THREADS [RUNS]]]    defaults: 13 14 5
The cores used are 0 .. THREADS - 1 and CORE alone."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

# The four samples again and again under other file names, as measure_league.py lays them out.
SAMPLES = ["0098000500770021004900450094009700910082青空クラブ/Ao",
           "0076007900610060007200570066010000650053紅ツバメ/Krn",
           "0051001200840071008700990107003800440014山猫団/Y",
           "0017001800190020002100230024002600270031マイチーム/Mt"]
# Twenty teams of different ratings that pass the match checks.
DIFFERENT = """0018010000230044010700720097009900120082 0024005700760026002300600029001801000082
0033006600210019001800380091006400510053 0061008401000066006000450029006500710031
0020010000600097009100640079002600990014 0023009400760027006400260091003800120014
0099010000610064006500910084001700760014 0051008700190018006000790057006500330032
0012008400650027002300910018002100710032 0024004500720099009100200027004400330082
0051002400770107007600650071008700230031 0020002900260044009800050091007600570031
0018008400990072009800970094010700450053 0018003300190038007900270023009400600014
0071002600490065006600870023001800770053 0084008701000060002000260021006600270032
0087002700970012003800660026006500510014 0097006000200049010700660027002900710031
0098010700940064004400330045007600990031 0033009700910065001201000051004500240031""".split()


def write(folder, name, line):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write((line + "\r\n").encode("cp932"))
    return path


def seconds(cores, args):
    start = time.monotonic()
    subprocess.run(["taskset", "-c", cores, *args], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    return time.monotonic() - start


def least(runs, cores, commands):
    """The least time of each command over runs rounds, the commands in turn within a round."""
    best = [float("inf")] * len(commands)
    for _ in range(runs):
        for i, args in enumerate(commands):
            best[i] = min(best[i], seconds(cores[i], args))
    return best


def main(sim, core="13", threads="14", runs="5"):
    runs = int(runs)
    many = "0-%d" % (int(threads) - 1)
    folder = tempfile.mkdtemp(prefix="korvanne-league-odds-")
    try:
        samples = [write(folder, "t%04d.tdt" % i, SAMPLES[i % 4]) for i in range(1000)]
        different = [write(folder, "d%02d.tdt" % i, line + "D%d/D" % i)
                     for i, line in enumerate(DIFFERENT)]
        pair = samples[:2]

        league, odds = least(runs, [core, core], [
            [sim, "league", *samples[:400], "-n", "1", "--seed", "1"],
            [sim, "odds", *pair, "-n", str(400 * 399), "--seed", "1"]])
        print("league -n 1, 400 teams, one core: %.4f s; odds -n %d: %.4f s; %.2f x"
              % (league, 400 * 399, odds, league / odds))

        matches = str(8 * 1000 * 999)
        times = least(runs, [many, core, many, core], [
            [sim, "league", *samples, "-n", "8", "--seed", "1"],
            [sim, "league", *samples, "-n", "8", "--seed", "1"],
            [sim, "odds", *pair, "-n", matches, "--seed", "1"],
            [sim, "odds", *pair, "-n", matches, "--seed", "1"]])
        for name, on_many, alone in (("league -n 8, 1000 teams", times[0], times[1]),
                                     ("odds -n " + matches, times[2], times[3])):
            print("%s: %s threads %.4f s, one %.4f s: %.2f x, %.2f of linear"
                  % (name, threads, on_many, alone, alone / on_many,
                     alone / on_many / int(threads)))

        (exact,) = least(runs, [core], [[sim, "league", *different, "--exact"]])
        print("league --exact, 20 different teams (380 fixtures), one core: %.4f s, %.3f ms a pair"
              % (exact, exact / 380 * 1000))
        return 0
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
