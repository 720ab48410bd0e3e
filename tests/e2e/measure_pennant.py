#!/usr/bin/python3
"""Measures an NPB-sized season (two leagues of 6, 25 matches a pair within a league, 3 across:
858 matches, with its whole postseason) played to its very end: by `korvanne-sim season play
--to-end`, and in the season window by "最後まで進める" with its progress bar, on a real X display;
the user+sys CPU time of each, and their ratio.
    measure_pennant.py KORVANNE KORVANNE_SIM TEAMS_FOLDER [RUNS]"""
import json
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time

import drive
from desktop import Desktop

SAMPLES = ('aozora.tdt', 'kurenai.tdt', 'myteam.tdt', 'yamaneko.tdt')
SEED = 1950
PENNANT_SIZE, PENNANT_TITLE = (980, 685), 'ペナントレース'
PENNANT_TO_END = (3960, 8460, 2040, 435)
PENNANT_OPEN = (2040, 9060, 1800, 495)
TICKS = os.sysconf('SC_CLK_TCK')


def teams_of(folder, scratch):
    """Twelve team files: the four samples, and each sample's players twice more under names of
    their own."""
    paths = []
    lines = []
    for name in SAMPLES:
        shutil.copy(os.path.join(folder, name), scratch)
        paths.append(os.path.join(scratch, name))
        with open(paths[-1], 'rb') as file:
            lines.append(file.read().decode('cp932').strip()[:40])
    for copy in range(8):
        path = os.path.join(scratch, f'team{copy}.tdt')
        with open(path, 'wb') as file:
            file.write((lines[copy % 4] + f'チーム{copy}/T{copy}').encode('cp932') + b'\r\n')
        paths.append(path)
    return paths


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def process_cpu(pid):
    with open(f'/proc/{pid}/stat') as stat:
        fields = stat.read().rsplit(')', 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def sim(korvanne_sim, *words):
    run = subprocess.run([korvanne_sim, *words], capture_output=True, timeout=120)
    assert run.returncode == 0, (words, run)
    return run.stdout


def over(korvanne_sim, season):
    try:
        return json.loads(sim(korvanne_sim, 'season', 'postseason', season, '--json'))['over']
    except (AssertionError, ValueError):
        return False


def main(korvanne, korvanne_sim, folder, runs=1):
    desk = Desktop()
    scratch = tempfile.mkdtemp(prefix='korvanne-measure-')
    game = None
    try:
        teams = teams_of(folder, scratch)
        new = ['--games', '25', '--split', '6', '--interleague', '3', '--seed', str(SEED)]
        windows = drive.Windows(desk, 'korvanne')
        for run in range(int(runs)):
            headless = os.path.join(scratch, f'headless{run}.kvs')
            sim(korvanne_sim, 'season', 'new', headless, *teams, *new)
            before = children_cpu()
            sim(korvanne_sim, 'season', 'play', headless, '--to-end')
            alone = children_cpu() - before

            shown = os.path.join(scratch, f'window{run}.kvs')
            sim(korvanne_sim, 'season', 'new', shown, *teams, *new)
            game = subprocess.Popen([korvanne, '--pennant'], env=desk.env())
            pennant = windows.wait('the season window', title=PENNANT_TITLE, size=PENNANT_SIZE)
            drive.press(desk, windows, pennant, PENNANT_OPEN, opens='ファイルを開く')
            drive.answer(desk, windows, 'ファイルを開く', shown)
            time.sleep(0.5)  # settled
            before = process_cpu(game.pid)
            started = time.monotonic()
            drive.act(desk, windows, pennant, [drive.click(PENNANT_TO_END)],
                      lambda: process_cpu(game.pid) - before > 0.05, '最後まで進める')
            desk.wait_for(lambda: over(korvanne_sim, shown), 300, 'the season to end', step=0.5)
            windowed = process_cpu(game.pid) - before
            wall = time.monotonic() - started
            assert sim(korvanne_sim, 'season', 'schedule', shown, '--json') == \
                sim(korvanne_sim, 'season', 'schedule', headless, '--json')
            matches = len(json.loads(sim(korvanne_sim, 'season', 'schedule', shown,
                                         '--json'))['matches'])
            drive.close_ends(desk, windows, pennant, game)
            game = None
            print(f'{matches} matches: korvanne-sim season play --to-end {alone:.2f} s CPU; '
                  f'the season window {windowed:.2f} s CPU ({wall:.1f} s wall): '
                  f'{windowed / alone:.2f} x')
        return 0
    finally:
        desk.stop(game)
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
