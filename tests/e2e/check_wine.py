#!/usr/bin/python3
"""The Windows game as a player meets it, under Wine on Xvfb with openbox: the installer runs
silently and puts the game, its two Start-menu entries (the title's, and the pennant race's with
--pennant), its uninstall entry with the installed size and the team and season files' types in
place; the simulator plays a league
of the teams that a pattern typed in cmd names, and a season of the installed teams to its end;
the entry's target starts, shows the splash and then the title "Korvanne Ver1.06", which offers
the window manager neither maximising nor resizing, refuses a second start, builds a team in the
editor, saves it in the player's folder and loads it back, plays a whole match chosen through
both file dialogs of the match setup, shows the report, goes back to the title and ends with
status 0 when the title is closed; the pennant race's entry opens the season window, whose close
ends the game, and so does a season file opened as a double-click would (`wine start`); an
argument it refuses is told in a message box; the
uninstaller then removes everything it installed, the file types and everything the game made,
but the player's teams.
    check_wine.py FOLDER SETUP.exe WORK_DIR [PICTURES_DIR]
FOLDER is the folder the installer was made from; WORK_DIR gets a fresh Wine prefix."""
import filecmp
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import time

import drive
import wine
from desktop import Desktop

# The installer speaks English in a locale that is not Japanese: the Start-menu entries of the
# title and of the pennant race's season window, and their arguments.
MENU_ENTRIES = {'Korvanne.lnk': '', 'Korvanne Pennant Race.lnk': '--pennant'}
TITLE = 'Korvanne Ver1.06'
# Client areas and controls, in twips, from the windows' layout tables.
TITLE_SIZE, SETUP_SIZE = (275, 310), (266, 221)
EDITOR_SIZE, PICKER_SIZE = (451, 290), (283, 206)
TITLE_TEAM_EDIT = (1140, 2160, 1875, 495)
TITLE_SELECT_CARD = (1140, 2760, 1875, 495)
EDITOR_SLOT = [(420, 300 + 360 * i, 375, 315) for i in range(9)] + [(420, 3840, 375, 315)]
EDITOR_SAVE, EDITOR_LOAD = (4800, 2820, 1635, 315), (4800, 3180, 1635, 315)
EDITOR_BACK = (4800, 3840, 1635, 315)
PICKER_OK = (1560, 2460, 1215, 495)
# A team within the cost cap: rows of the picker's lists (roster order), nine fielders and a
# pitcher, and the team line they make with the editor's default name and initial.
TEAM_ROWS = [9, 17, 22, 23, 24, 28, 29, 31, 34, 7]
TEAM_LINE = '0013002400290030003300370038004100440032マイチーム/Mt'
SETUP_CHOOSE = [(3240, 360, 615, 315), (3240, 720, 615, 315)]
SETUP_OK = (2040, 2460, 1755, 495)
RESULT_TEXT = (120, 120, 6015, 2535)
RESULT_TITLE = (2040, 2820, 2235, 495)
HIT_MARKS = ('ヒット', '二塁打', '三塁打', '本塁打')
PENNANT_TITLE, PENNANT_SIZE = 'ペナントレース', (980, 685)


def wide_string(data, start):
    end = next(i for i in range(start, len(data) - 1, 2) if data[i:i + 2] == b'\0\0')
    return data[start:end].decode('utf-16-le')


def shortcut(lnk):
    """What a shell link starts: the local path that its link information holds, and the
    arguments among its strings (MS-SHLLINK: the header, the item list, the link information,
    then counted strings: name, relative path, working folder, arguments, icon)."""
    data = open(lnk, 'rb').read()
    assert struct.unpack_from('<I', data)[0] == 0x4c, f'{lnk} is no shell link'
    flags = struct.unpack_from('<I', data, 0x14)[0]
    at = 0x4c
    if flags & 0x1:  # the item list of the target
        at += 2 + struct.unpack_from('<H', data, at)[0]
    assert flags & 0x2, f'{lnk} holds no link information'
    info_size, header_size, info_flags, _, base, _, suffix = struct.unpack_from('<7I', data, at)
    assert info_flags & 0x1, f'{lnk} holds no local path'
    if header_size >= 0x24:  # the path in UTF-16 as well
        base, suffix = struct.unpack_from('<2I', data, at + 0x1c)
        target = wide_string(data, at + base) + wide_string(data, at + suffix)
    else:
        target = ''.join(data[at + offset:data.index(b'\0', at + offset)].decode('cp1252')
                         for offset in (base, suffix))
    at += info_size
    arguments = ''
    wide = flags & 0x80
    for present, name in ((0x4, 'name'), (0x8, 'relative'), (0x10, 'folder'),
                          (0x20, 'arguments')):
        if not flags & present:
            continue
        count = struct.unpack_from('<H', data, at)[0]
        size = count * 2 if wide else count
        # Wine counts the string's terminating NUL in, as Windows does not.
        text = data[at + 2:at + 2 + size].decode('utf-16-le' if wide else 'cp1252').rstrip('\0')
        at += 2 + size
        if name == 'arguments':
            arguments = text
    return target, arguments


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
    menu = os.path.join(prefix, 'drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs')
    links = [os.path.join(menu, name) for name in MENU_ENTRIES]
    for lnk, arguments in zip(links, MENU_ENTRIES.values()):
        assert os.path.isfile(lnk), f'no Start-menu entry {os.path.basename(lnk)}'
        started = shortcut(lnk)
        assert started == (r'C:\Program Files\Korvanne\korvanne.exe', arguments), (lnk, started)
    target = shortcut(links[0])[0]
    print(f'installed silently; the Start-menu entries start {target} and {target} --pennant')
    return installed, links, target


# The file types the installer registers: the type each extension names, and the command that
# opens it.
FILE_TYPES = {'.tdt': ('Korvanne.Team', '"{exe}" "%1"'),
              '.kvs': ('Korvanne.Season', '"{exe}" --pennant "%1"')}


def reg_default(env, key):
    """The default value of a key of the registry, or None where there is no such key."""
    query = subprocess.run(['wine', 'reg', 'query', key, '/ve'], env=env, capture_output=True,
                           timeout=60)
    if query.returncode != 0:
        return None
    for line in query.stdout.decode('utf-8', errors='replace').splitlines():
        parts = line.split('REG_SZ', 1)
        if len(parts) == 2:
            return parts[1].strip()
    return ''


def check_file_types(env, exe):
    """.tdt and .kvs open in the installed game exe: the team as it is, the season with
    --pennant."""
    for extension, (kind, command) in FILE_TYPES.items():
        assert reg_default(env, rf'HKLM\Software\Classes\{extension}') == kind, extension
        opens = reg_default(env, rf'HKLM\Software\Classes\{kind}\shell\open\command')
        assert opens == command.format(exe=exe), (extension, opens)
    print('the installer registers .tdt and .kvs: ' +
          ', '.join(f'{e} opens with {c.format(exe=exe)}' for e, (_, c) in FILE_TYPES.items()))


def check_uninstall_entry(env, installed):
    """The uninstall entry gives the installed size in KiB: the folder's files, rounded down."""
    query = subprocess.run(['wine', 'reg', 'query',
                            r'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvanne',
                            '/v', 'EstimatedSize'], env=env, capture_output=True, timeout=60)
    assert query.returncode == 0, 'the uninstall entry gives no size'
    size = int(re.search(rb'REG_DWORD\s+0x([0-9a-fA-F]+)', query.stdout).group(1), 16)
    total = sum(os.path.getsize(os.path.join(base, name))
                for base, _, names in os.walk(installed) for name in names)
    assert abs(size - total // 1024) <= 1, (size, total)
    print(f'the uninstall entry gives the installed size, {size} KiB')


def league_from_cmd(env, installed):
    """cmd passes *.tdt on as typed; the simulator expands it to the folder's teams."""
    teams = os.path.join(installed, 'teams')
    done = subprocess.run(['wine', 'cmd', '/c', r'..\korvanne-sim.exe', 'league', '*.tdt',
                           '-n', '10', '--seed', '1'], env=env, cwd=teams, capture_output=True,
                          timeout=120)
    assert done.returncode == 0, done.stderr.decode('utf-8', 'replace')
    out = done.stdout.decode('utf-8').replace('\r\n', '\n').splitlines()
    files = sorted(line.split()[-1] for line in out[1:] if line.strip())
    assert files == sorted(os.listdir(teams)), out
    missing = subprocess.run(['wine', 'cmd', '/c', r'..\korvanne-sim.exe', 'league', '*.team'],
                             env=env, cwd=teams, capture_output=True, timeout=120)
    assert missing.returncode == 2, missing.returncode
    assert missing.stderr.decode('utf-8') == '*.team: no file matches this pattern\n', missing.stderr
    print(f'cmd /c korvanne-sim.exe league *.tdt played the league of the {len(files)} teams '
          'in the folder; a pattern that matches nothing is named')


def season_from_cmd(env, installed, work):
    """The simulator plays a season of the installed teams to its end in a season file (SQLite,
    built for Windows), outside the player's folder."""
    season = os.path.join(os.path.abspath(work), 'wine-season.kvs')
    if os.path.exists(season):
        os.remove(season)
    teams = os.path.join(installed, 'teams')
    sim = os.path.join(installed, 'korvanne-sim.exe')
    for words in (['new', wine.windows_path(season), *sorted(os.listdir(teams)), '--games', '2',
                   '--seed', '1'],
                  ['play', wine.windows_path(season), '--to-end']):
        done = subprocess.run(['wine', sim, 'season', *words], env=env, cwd=teams,
                              capture_output=True, timeout=120)
        assert done.returncode == 0, (words, done.stderr.decode('utf-8', 'replace'))
    done = subprocess.run(['wine', sim, 'season', 'standings', wine.windows_path(season), '--json'],
                          env=env, capture_output=True, timeout=120)
    assert done.returncode == 0, done.stderr.decode('utf-8', 'replace')
    standings = json.loads(done.stdout)
    assert standings['matches'] > 0 and standings['matches_played'] == standings['matches'], \
        standings
    print(f'korvanne-sim.exe season played a season of the installed teams to its end '
          f'({standings["matches"]} matches)')
    return season


def refusal_told(desk, env, target_unix):
    """An argument that the game refuses is told in a message box, which a program of the desktop
    has where a terminal's stderr is seen by no one; the game then ends with status 2."""
    windows = drive.Windows(desk, 'korvanne.exe')
    game = subprocess.Popen(['wine', target_unix, 'notes.txt'], env=env, stderr=subprocess.PIPE,
                            cwd=os.path.dirname(target_unix))
    try:
        drive.dismiss(desk, windows, 'Korvanne')
        assert game.wait(60) == 2, game.returncode
        # Windows' own line end: stderr is in text mode.
        told = game.stderr.read().decode('utf-8', 'replace').replace('\r\n', '\n')
        assert told == ('korvanne: unexpected argument "notes.txt" (the game opens a team (.tdt) '
                        'or a season (.kvs)); see korvanne --help\n'), told
        print('a refused argument is told in a message box; the game ended with status 2')
    finally:
        if game.poll() is None:
            game.kill()


def season_clicked(desk, env, season):
    """A season file opened as a double-click opens it, through its registered type: the season
    window shows it, and a close ends the game."""
    windows = drive.Windows(desk, 'korvanne.exe')
    game = subprocess.Popen(['wine', 'start', '/wait', '/unix', season], env=env,
                            cwd=os.path.dirname(season))
    try:
        window = windows.wait('the season window', title=PENNANT_TITLE)
        assert not windows.shown(title=TITLE)
        drive.close_ends(desk, windows, window, game)
        print(f'wine start {os.path.basename(season)} opened the season window; a close ended '
              'the game')
    finally:
        if game.poll() is None:
            game.kill()
    os.remove(season)


def pennant_entry(desk, env, target_unix, arguments):
    """The pennant race's Start-menu entry: its program with its arguments shows the season
    window after the splash, in place of the title, and a close ends the game."""
    windows = drive.Windows(desk, 'korvanne.exe')
    game = subprocess.Popen(['wine', target_unix, *arguments.split()], env=env,
                            cwd=os.path.dirname(target_unix))
    try:
        season = windows.wait('the season window', title=PENNANT_TITLE)
        assert season['size'] == PENNANT_SIZE, season['size']
        assert not windows.shown(title=TITLE)
        drive.close_ends(desk, windows, season, game)
        print(f'the pennant race\'s entry ({arguments}) opened the season window; a close ended '
              'the game with status 0')
    finally:
        if game.poll() is None:
            game.kill()


def snapshot(prefix):
    """The Wine user's files and the current user's registry, to compare after the uninstall."""
    home = wine.user_folder(prefix)
    files = {os.path.relpath(os.path.join(base, name), home)
             for base, folders, names in os.walk(home) for name in names + folders}
    with open(os.path.join(prefix, 'user.reg'), encoding='utf-8', errors='replace') as reg:
        keys = {line.split(']')[0] for line in reg if line.startswith('[')}
    return files, keys


def uninstall(env, prefix, installed, links):
    subprocess.run(['wine', os.path.join(installed, 'uninstall.exe'), '/S'], env=env, check=True,
                   timeout=120)
    wine.stop_wine(prefix)  # the uninstaller goes on from a copy of itself
    assert not os.path.exists(installed), os.listdir(installed)
    for lnk in links:
        assert not os.path.exists(lnk), lnk
    query = subprocess.run(['wine', 'reg', 'query',
                            r'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvanne'],
                           env=env, capture_output=True, timeout=60)
    assert query.returncode != 0, 'the uninstall entry is still there'
    for extension, (kind, _) in FILE_TYPES.items():
        for key in (extension, kind):
            assert reg_default(env, rf'HKLM\Software\Classes\{key}') is None, key
    print('uninstalled silently: no file, entry, file type or Start-menu link left')


def choose_team(desk, windows, setup_window, side, path):
    drive.press(desk, windows, setup_window, SETUP_CHOOSE[side], opens='ファイルを開く')
    drive.answer(desk, windows, 'ファイルを開く', path)


def check_fixed(desk, title):
    """What the title tells the window manager: one size only, and no maximising or resizing
    among the actions that the window manager allows."""
    hints = title['window'].get_wm_normal_hints()
    assert hints.flags & 0x30 == 0x30, 'the title gives no minimum and maximum size'
    assert (hints.min_width, hints.min_height) == (hints.max_width, hints.max_height), hints
    assert (hints.max_width, hints.max_height) == TITLE_SIZE, hints
    actions = desk.wait_for(lambda: desk.prop(title['window'], '_NET_WM_ALLOWED_ACTIONS'), 10,
                            'the allowed actions')
    names = {desk.x.get_atom_name(a) for a in actions}
    for refused in ('_NET_WM_ACTION_MAXIMIZE_HORZ', '_NET_WM_ACTION_MAXIMIZE_VERT',
                    '_NET_WM_ACTION_RESIZE'):
        assert refused not in names, sorted(names)
    assert '_NET_WM_ACTION_CLOSE' in names, sorted(names)
    print('the title is fixed: one size, and neither maximising nor resizing allowed')


def fill_team(desk, windows, editor):
    for slot, row in enumerate(TEAM_ROWS):
        picker = drive.press(desk, windows, editor, EDITOR_SLOT[slot], opens='選手選択')
        assert picker['size'] == PICKER_SIZE, picker['size']
        # The list has the keyboard: from its first row down to the player, and 決定.
        drive.act(desk, windows, picker,
                  [drive.key('Home')] + [drive.key('Down')] * row + [drive.click(PICKER_OK)],
                  lambda: windows.current(picker) is None, f'the picker to take row {row}')


def save_team(desk, windows, editor, name):
    drive.press(desk, windows, editor, EDITOR_SAVE, opens='ファイルを保存')
    drive.answer(desk, windows, 'ファイルを保存', name)
    drive.dismiss(desk, windows, '保存完了')


def edit_team(desk, windows, title, prefix, pictures):
    """A team built in the editor, saved by a bare name, which lands in the player's folder
    (Documents\\Korvanne, made for it); then, in a fresh editor, loaded back by a bare name from
    the folder the open dialog starts in, and saved again: the same line."""
    teams = os.path.join(wine.user_folder(prefix), 'Documents', 'Korvanne')
    assert not os.path.exists(teams)
    drive.press(desk, windows, title, TITLE_TEAM_EDIT)
    editor = windows.wait('the team editor', title='チーム編成')
    assert editor['size'] == EDITOR_SIZE, editor['size']
    fill_team(desk, windows, editor)
    if pictures:
        time.sleep(0.5)
        wine.save_picture(desk, editor, os.path.join(pictures, 'wine-frmTeamEdit.png'))
    save_team(desk, windows, editor, 'e2e')
    saved = os.path.join(teams, 'e2e.tdt')
    with open(saved, 'rb') as f:
        assert f.read() == (TEAM_LINE + '\r\n').encode('cp932')
    drive.press(desk, windows, editor, EDITOR_BACK)
    title = windows.wait('the title after the editor', title=TITLE)
    drive.press(desk, windows, title, TITLE_TEAM_EDIT)
    editor = windows.wait('the team editor again', title='チーム編成')
    drive.press(desk, windows, editor, EDITOR_LOAD, opens='ファイルを開く')
    if pictures:  # the system's own dialog
        time.sleep(1)
        wine.save_picture(desk, windows.wait('the open dialog', title='ファイルを開く'),
                          os.path.join(pictures, 'wine-open-dialog.png'))
    drive.answer(desk, windows, 'ファイルを開く', 'e2e.tdt')
    save_team(desk, windows, editor, 'again')
    with open(os.path.join(teams, 'again.tdt'), 'rb') as f:
        assert f.read() == (TEAM_LINE + '\r\n').encode('cp932')
    drive.press(desk, windows, editor, EDITOR_BACK)
    print(r'a team built in the editor was saved in Documents\Korvanne, loaded back from where '
          'the open dialog starts, and saved again the same')
    return windows.wait('the title after the second editor', title=TITLE)


def watch_match(desk, windows, pictures):
    """The result screen after a whole match, and the presses of Next it took."""
    presses = []

    def pressed(count):
        presses[:] = [count]
        if pictures and count == 40:
            game = windows.shown(size=drive.GAME_SIZE)
            if game:
                wine.save_picture(desk, game[0], os.path.join(pictures, 'wine-frmGame.png'))

    result = drive.watch(desk, windows, given=pressed)
    return result, presses[0]


def report_text(desk, windows, result):
    text = drive.copied(desk, windows, result, RESULT_TEXT, lambda t: '【試合経過】' in t)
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
    windows = drive.Windows(desk, 'korvanne.exe')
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
        check_fixed(desk, title)
        if pictures:
            time.sleep(0.5)
            wine.save_picture(desk, title, os.path.join(pictures, 'wine-frmTitle.png'))
        title = edit_team(desk, windows, title, prefix, pictures)

        drive.press(desk, windows, title, TITLE_SELECT_CARD)
        setup = windows.wait('the match setup', title='試合設定')
        assert setup['size'] == SETUP_SIZE, setup['size']
        teams = 'C:\\Program Files\\Korvanne\\teams\\'
        choose_team(desk, windows, setup, 0, teams + 'aozora.tdt')
        choose_team(desk, windows, setup, 1, teams + 'kurenai.tdt')
        drive.press(desk, windows, setup, SETUP_OK)
        result, presses = watch_match(desk, windows, pictures)
        report = report_text(desk, windows, result)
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

        drive.press(desk, windows, result, RESULT_TITLE)
        title = windows.wait('the title again', title=TITLE)
        drive.close_ends(desk, windows, title, game)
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
        before = snapshot(prefix)
        installed, links, target = install(env, prefix, setup, folder)
        check_uninstall_entry(env, installed)
        check_file_types(env, target)
        league_from_cmd(env, installed)
        season = season_from_cmd(env, installed, work)
        play(desk, env, prefix, unix_path(prefix, target), installed, pictures)
        pennant_entry(desk, env, unix_path(prefix, target),
                      MENU_ENTRIES['Korvanne Pennant Race.lnk'])
        season_clicked(desk, env, season)
        refusal_told(desk, env, unix_path(prefix, target))
        wine.stop_wine(prefix)
        uninstall(env, prefix, installed, links)
        after = snapshot(prefix)
        # Only the player's teams, and the folder that holds them, are left of the game. (The
        # temporary folder keeps the copy that the uninstaller ran from until the next start.)
        teams = {os.path.join('Documents', 'Korvanne', name) for name in ('e2e.tdt', 'again.tdt')}
        left = {path for path in after[0] - before[0] if path.split(os.sep)[0] != 'Temp'}
        assert left == teams | {os.path.join('Documents', 'Korvanne')}, sorted(left)
        new_keys = {k for k in after[1] - before[1] if 'qtproject' in k.lower()
                    or 'korvanne' in k.lower()}
        assert not new_keys, sorted(new_keys)
        print('the uninstaller left only the player\'s teams')
        print('1 passed, 0 failed')
        return 0
    finally:
        wine.kill_wine(prefix)
        desk.stop()


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
