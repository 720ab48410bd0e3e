#!/usr/bin/python3
"""The Windows game as a player meets it, under Wine on Xvfb with openbox: the installer runs
silently and puts the game and its Start-menu entry in place; the entry's target starts, shows the
splash and then the title "Korvanne Ver1.06", refuses a second start, plays a whole match chosen
through both file dialogs of the match setup, shows the report, goes back to the title and ends
with status 0 when the title is closed; the uninstaller then removes everything it installed.
    check_wine.py FOLDER SETUP.exe WORK_DIR [PICTURES_DIR]
FOLDER is the folder the installer was made from; WORK_DIR gets a fresh Wine prefix."""
import filecmp
import os
import re
import shutil
import subprocess
import sys
import time

import wine
from desktop import Desktop

MENU_ENTRY = 'コルヴァンヌ.lnk'
TITLE = 'Korvanne Ver1.06'
# Client areas and controls, in twips, from the windows' layout tables.
TITLE_SIZE, SETUP_SIZE, GAME_SIZE, RESULT_SIZE = (275, 310), (266, 221), (534, 311), (419, 257)
TITLE_SELECT_CARD = (1140, 2760, 1875, 495)
SETUP_CHOOSE = [(3240, 360, 615, 315), (3240, 720, 615, 315)]
SETUP_OK = (2040, 2460, 1755, 495)
GAME_NEXT = (2040, 4080, 3915, 375)
RESULT_TEXT = (120, 120, 6015, 2535)
RESULT_TITLE = (2040, 2820, 2235, 495)
HIT_MARKS = ('ヒット', '二塁打', '三塁打', '本塁打')


def shortcut_target(lnk):
    """The program a shell link starts: the local path that its link information holds."""
    data = open(lnk, 'rb').read()
    found = re.search(rb'[A-Za-z]:\\[\x20-\x7e]*?korvanne\.exe', data)
    assert found, 'the Start-menu entry does not start korvanne.exe'
    return found.group(0).decode('ascii')


def unix_path(prefix, windows):
    drive, rest = windows[0].lower(), windows[3:].replace('\\', '/')
    assert drive == 'c', windows
    return os.path.join(prefix, 'drive_c', rest)


def install(env, prefix, setup, folder):
    subprocess.run(['wine', setup, '/S'], env=env, check=True, timeout=300)
    wine.stop_wine(prefix)
    installed = os.path.join(prefix, 'drive_c/Program Files/Korvanne')
    for base, _, files in os.walk(folder):
        for name in files:
            source = os.path.join(base, name)
            copy = os.path.join(installed, os.path.relpath(source, folder))
            assert os.path.isfile(copy), f'not installed: {copy}'
            assert filecmp.cmp(source, copy, shallow=False), f'installed differently: {copy}'
    assert os.path.isfile(os.path.join(installed, 'uninstall.exe'))
    lnk = os.path.join(prefix, 'drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs',
                       MENU_ENTRY)
    assert os.path.isfile(lnk), 'no Start-menu entry'
    target = shortcut_target(lnk)
    assert target == r'C:\Program Files\Korvanne\korvanne.exe', target
    print(f'installed silently; the Start-menu entry starts {target}')
    return installed, lnk, target


def uninstall(env, prefix, installed, lnk):
    subprocess.run(['wine', os.path.join(installed, 'uninstall.exe'), '/S'], env=env, check=True,
                   timeout=120)
    wine.stop_wine(prefix)  # the uninstaller goes on from a copy of itself
    assert not os.path.exists(installed), os.listdir(installed)
    assert not os.path.exists(lnk)
    query = subprocess.run(['wine', 'reg', 'query',
                            r'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvanne'],
                           env=env, capture_output=True, timeout=60)
    assert query.returncode != 0, 'the uninstall entry is still there'
    print('uninstalled silently: no file, entry or Start-menu link left')


def choose_team(desk, windows, setup_window, side, path):
    wine.click(desk, setup_window, *SETUP_CHOOSE[side])
    dialog = windows.wait('the open dialog', title='ファイルを開く')
    time.sleep(0.3)
    # The file-name field has the focus: a whole path and Return.
    wine.key(desk, 'a', ['Control_L'])
    wine.type_text(desk, path)
    wine.key(desk, 'Return')
    windows.wait_gone(dialog)


def watch_match(desk, windows, pictures):
    game = windows.wait('the match screen', size=GAME_SIZE)
    presses = 0
    while True:
        shown = [w for w in windows.all() if w['window'].id == game['window'].id and w['viewable']]
        if not shown or windows.shown(size=RESULT_SIZE):
            break
        wine.click(desk, game, *GAME_NEXT)
        presses += 1
        if pictures and presses == 40:
            wine.save_picture(desk, game, os.path.join(pictures, 'wine-frmGame.png'))
        time.sleep(0.25)
        assert presses < 2000, 'the match did not end'
    return presses


def report_text(desk, result):
    wine.click(desk, result, *RESULT_TEXT)
    time.sleep(0.5)
    wine.key(desk, 'a', ['Control_L'])
    wine.key(desk, 'c', ['Control_L'])
    text = None
    for _ in range(50):
        text = wine.clipboard_text(desk)
        if text and '【試合経過】' in text:
            break
        time.sleep(0.1)
    assert text, 'the report did not reach the clipboard'
    return text.replace('\r\n', '\n')


def check_report(report, simulated):
    """The watched match's report against itself and against the simulator's report of the same
    teams: the same header, table frame, sections and batters, and figures that add up."""
    lines, sim = report.split('\n'), simulated.replace('\r\n', '\n').split('\n')
    assert lines[:3] == sim[:3], (lines[:3], sim[:3])
    table = lines[4:9]
    assert [table[0], table[1], table[3]] == [sim[4], sim[5], sim[7]], table
    assert [row[:3] for row in (table[2], table[4])] == [sim[6][:3], sim[8][:3]], table
    sections = [line for line in lines if line.startswith('【')]
    assert sections == [line for line in sim if line.startswith('【')], sections
    batters = [line.split('\t')[0] for line in lines if re.match(r'^[1-9]番 ', line)]
    assert batters == [line.split('\t')[0] for line in sim if re.match(r'^[1-9]番 ', line)]
    history_end = lines.index('【試合経過】')
    for side, row in enumerate((table[2], table[4])):
        cells = [c.strip() for c in row.split('|')[1:-1]]
        innings, runs, hits = cells[:9], int(cells[9]), int(cells[10])
        assert runs == sum(int(c) for c in innings if c not in ('', 'X')), row
        # That side's batters, their results and their play-by-play lines.
        start = lines.index('【打席結果】') + 1 + side * 11
        name = lines[start].rstrip('：')
        results = [r for line in lines[start + 1:start + 10]
                   for r in line.split('\t')[1].split('／') if r]
        assert sum(r in HIT_MARKS for r in results) == hits, (name, results, hits)
        assert any(line.endswith(f'{name}の攻撃') for line in lines[history_end:]), name
    # Every plate appearance has its line in the play-by-play.
    appearances = sum(len([r for r in line.split('\t')[1].split('／') if r])
                      for line in lines[:history_end] if re.match(r'^[1-9]番 ', line))
    plays = [line for line in lines[history_end:] if re.match(r'^\dアウト ', line)]
    assert len(plays) == appearances, (len(plays), appearances)
    assert [line for line in lines if line][-1] == '試合終了', lines[-3:]
    return appearances


def play(desk, env, prefix, target_unix, installed, pictures):
    windows = wine.WineWindows(desk, 'korvanne.exe')
    started = time.monotonic()
    game = subprocess.Popen(['wine', target_unix], env=env, cwd=os.path.dirname(target_unix))
    try:
        windows.wait('the splash', size=(97, 129))
        print(f'splash shown {1000 * (time.monotonic() - started):.0f} ms after the start')
        # A second start leaves at once, shows nothing, and the first goes on.
        second = subprocess.run(['wine', target_unix], env=env, timeout=60)
        assert second.returncode == 0, second.returncode
        assert game.poll() is None
        title = windows.wait('the title', title=TITLE)
        assert title['size'] == TITLE_SIZE, title['size']
        assert len(windows.shown(title=TITLE)) == 1
        desk.wait_for(lambda: not windows.shown(size=(97, 129)), 10, 'the splash to hide')
        print('the title "Korvanne Ver1.06" follows the splash; a second start ended at once')
        if pictures:
            time.sleep(0.5)
            wine.save_picture(desk, title, os.path.join(pictures, 'wine-frmTitle.png'))

        wine.click(desk, title, *TITLE_SELECT_CARD)
        setup = windows.wait('the match setup', title='試合設定')
        assert setup['size'] == SETUP_SIZE, setup['size']
        teams = 'C:\\Program Files\\Korvanne\\teams\\'
        choose_team(desk, windows, setup, 0, teams + 'aozora.tdt')
        choose_team(desk, windows, setup, 1, teams + 'kurenai.tdt')
        wine.click(desk, setup, *SETUP_OK)
        presses = watch_match(desk, windows, pictures)
        result = windows.wait('the result screen', size=RESULT_SIZE)
        report = report_text(desk, result)
        park = report.split('\n')[1].split('：', 1)[1]
        attendance = report.split('\n')[2].split('：', 1)[1].rstrip('人')
        sim = subprocess.run(['wine', os.path.join(installed, 'korvanne-sim.exe'), 'play',
                              teams + 'aozora.tdt', teams + 'kurenai.tdt', '--seed', '1',
                              '--park', park, '--attendance', attendance],
                             env=env, capture_output=True, timeout=60)
        assert sim.returncode == 0, sim.stderr
        appearances = check_report(report, sim.stdout.decode('utf-8'))
        print(f'a whole match watched ({presses} clicks on Next, {appearances} plate '
              'appearances); its report adds up and has the simulator\'s frame')

        wine.click(desk, result, *RESULT_TITLE)
        title = windows.wait('the title again', title=TITLE)
        desk.close(title['window'])
        status = game.wait(30)
        assert status == 0, status
        print('closing the title ended the game with status 0')
    finally:
        if game.poll() is None:
            game.kill()


def main(folder, setup, work, pictures=None):
    prefix = os.path.join(os.path.abspath(work), 'wine-install')
    shutil.rmtree(prefix, ignore_errors=True)
    wine.make_prefix(prefix)
    desk = Desktop()
    try:
        env = wine.wine_env(desk, prefix)
        installed, lnk, target = install(env, prefix, setup, folder)
        play(desk, env, prefix, unix_path(prefix, target), installed, pictures)
        wine.stop_wine(prefix)
        uninstall(env, prefix, installed, lnk)
        print('1 passed, 0 failed')
        return 0
    finally:
        wine.kill_wine(prefix)
        desk.stop()


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
