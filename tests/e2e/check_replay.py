#!/usr/bin/python3
"""The real korvanne in a real X session keeps a watched match: started with --seed, it plays a
match chosen through the setup's open dialogs; the result screen shows the key, whose seed is the
one given; its report, saved through the save dialog, holds byte for byte what
`korvanne-sim play ... --key` prints, as UTF-8 after a byte order mark with CR LF line ends; and
the same match watched again shows the same report and key.
    check_replay.py KORVANNE KORVANNE_SIM TEAMS_FOLDER"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import drive
from desktop import Desktop

SEED = 3141592653
TITLE = 'Korvanne Ver1.06'
# Client areas and controls, in pixels and twips, from the windows' layout tables.
TITLE_SELECT_CARD = (1140, 2760, 1875, 495)
SETUP_CHOOSE = [(3240, 360, 615, 315), (3240, 720, 615, 315)]
SETUP_OK = (2040, 2460, 1755, 495)
RESULT_TEXT = (120, 120, 6015, 2535)
RESULT_TITLE = (2040, 2820, 2235, 495)
RESULT_SAVE = (120, 2820, 1740, 495)
RESULT_REPLAY = (4395, 2820, 1740, 495)
RESULT_KEY = (2370, 3420, 2700, 315)


def main(korvanne, sim, teams):
    desk = Desktop()
    scratch = tempfile.mkdtemp(prefix='korvanne-replay-')
    game = None
    try:
        # Plain ASCII paths: they are typed on the keyboard.
        for name in ('aozora.tdt', 'kurenai.tdt'):
            shutil.copy(os.path.join(teams, name), scratch)
        visitors, home = (os.path.join(scratch, n) for n in ('aozora.tdt', 'kurenai.tdt'))
        windows = drive.Windows(desk, 'korvanne')
        game = subprocess.Popen([korvanne, '--seed', str(SEED)], env=desk.env())
        title = windows.wait('the title', title=TITLE)
        drive.press(desk, windows, title, TITLE_SELECT_CARD)
        setup = windows.wait('the match setup', title='試合設定')
        for side, path in enumerate((visitors, home)):
            drive.press(desk, windows, setup, SETUP_CHOOSE[side], opens='ファイルを開く')
            drive.answer(desk, windows, 'ファイルを開く', path)
        drive.press(desk, windows, setup, SETUP_OK)
        started = time.monotonic()
        result = drive.watch(desk, windows)
        print(f'a whole match watched in {time.monotonic() - started:.0f} s')

        report = drive.copied(desk, windows, result, RESULT_TEXT,
                              lambda t: t.endswith('試合終了\n\n'))
        key = drive.copied(desk, windows, result, RESULT_KEY, lambda t: '-' in t and '\n' not in t)
        seed, draws = key.split('-')
        # Past the title's one catchphrase.
        assert (int(seed), int(draws)) == (SEED, 1), key
        lines = report.split('\n')
        park, attendance = lines[1].split('：', 1)[1], lines[2].split('：', 1)[1].rstrip('人')
        print(f'the result screen shows the key {key}')

        simulated = subprocess.run([sim, 'play', visitors, home, '--key', key, '--park', park,
                                    '--attendance', attendance], capture_output=True, timeout=60)
        assert (simulated.returncode, simulated.stderr) == (0, b''), simulated
        assert report.encode('utf-8') == simulated.stdout, 'the screen and the simulator differ'
        expected = b'\xef\xbb\xbf' + simulated.stdout.replace(b'\n', b'\r\n')

        drive.press(desk, windows, result, RESULT_SAVE, opens='ファイルを保存')
        drive.answer(desk, windows, 'ファイルを保存', os.path.join(scratch, 'report'))
        drive.dismiss(desk, windows, '保存完了')
        with open(os.path.join(scratch, 'report.txt'), 'rb') as saved:
            assert saved.read() == expected, 'the saved report is not the simulator\'s'
        print(f'the saved report.txt is korvanne-sim play --key {key}, in UTF-8 with a byte '
              'order mark and CR LF')

        drive.press(desk, windows, result, RESULT_REPLAY)
        again = drive.watch(desk, windows)
        assert drive.copied(desk, windows, again, RESULT_TEXT,
                            lambda t: t.endswith('試合終了\n\n')) == report
        assert drive.copied(desk, windows, again, RESULT_KEY,
                            lambda t: '-' in t and '\n' not in t) == key
        print('watched again: the same report and key')

        drive.press(desk, windows, again, RESULT_TITLE)
        title = windows.wait('the title again', title=TITLE)
        drive.close_ends(desk, windows, title, game)
        print('1 passed, 0 failed')
        return 0
    finally:
        desk.stop(game)
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
