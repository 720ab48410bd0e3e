#!/usr/bin/python3
"""Measures the game on a real X display: the time from the start to the splash mapped, the
resident memory with the title shown, and the CPU time of a whole watched match over its wall
time.
    measure.py BUILD_DIR [RUNS]"""
import statistics
import subprocess
import sys
import time

import drive
from desktop import Desktop, resident_kib


def start_once(desk, korvanne):
    started = time.monotonic()
    game = subprocess.Popen([korvanne], env=desk.env())
    try:
        ours = lambda predicate: [c for c in desk.clients()
                                  if c['pid'] == game.pid and predicate(c)]
        desk.wait_for(lambda: ours(lambda c: c['splash'] and c['viewable']), 10, 'the splash',
                      step=0.001)
        mapped = time.monotonic() - started
        title = desk.wait_for(lambda: ours(lambda c: c['title'] == 'Korvanne Ver1.06'
                                           and c['viewable']), 10, 'the title')[0]
        time.sleep(0.5)  # settled
        rss = resident_kib(game.pid)
        drive.close_ends(desk, drive.Windows(desk, 'korvanne'), title, game)
        return mapped, rss
    finally:
        if game.poll() is None:
            game.kill()


def main(build, runs):
    desk = Desktop()
    try:
        korvanne = f'{build}/app/korvanne'
        results = [start_once(desk, korvanne) for _ in range(runs)]
        maps = [1000 * m for m, _ in results]
        rss = [r / 1024 for _, r in results]
        print(f'start to splash mapped: median {statistics.median(maps):.0f} ms '
              f'(min {min(maps):.0f}, max {max(maps):.0f}, {runs} starts)')
        print(f'resident memory with the title shown: median {statistics.median(rss):.1f} MB '
              f'(max {max(rss):.1f} MB)')
        watched = subprocess.run([f'{build}/tests/screens/watch_match', '3'], env=desk.env(),
                                 capture_output=True, text=True, timeout=600)
        print(watched.stdout.strip())
    finally:
        desk.stop()


if __name__ == '__main__':
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 5)
