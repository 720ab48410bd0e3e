#!/usr/bin/python3
"""The real korvanne saves a team through its dialogs wherever it is started from: the title opens
the team editor, "ﾁｰﾑﾃﾞｰﾀ読込" loads a team file through the open dialog, "ﾁｰﾑﾃﾞｰﾀ保存" saves
it through the save dialog into the player's own folder, where the dialog starts, and the file
holds the team byte for byte; back at the title, a close ends the game with status 0.
    check_save.py KORVANNE TEAM_FILE"""
import os
import subprocess
import sys

import drive
from desktop import Desktop

TITLE = 'Korvanne Ver1.06'
# Controls, in twips, from the windows' layout tables.
TITLE_TEAM_EDIT = (1140, 2160, 1875, 495)
EDIT_SAVE = (4800, 2820, 1635, 315)
EDIT_LOAD = (4800, 3180, 1635, 315)
EDIT_BACK = (4800, 3840, 1635, 315)


def main(korvanne, team):
    with open(team, 'rb') as f:
        line = f.read()
    desk = Desktop()
    game = None
    try:
        windows = drive.Windows(desk, 'korvanne')
        game = subprocess.Popen([korvanne], env=desk.env(), cwd=desk.home)
        title = windows.wait('the title', title=TITLE)
        drive.press(desk, windows, title, TITLE_TEAM_EDIT)
        editor = windows.wait('the team editor', title='チーム編成')
        drive.press(desk, windows, editor, EDIT_LOAD, opens='ファイルを開く')
        # A dialog's first opening reads the folders it shows, which under the sanitizers on a
        # busy machine takes a while.
        drive.answer(desk, windows, 'ファイルを開く', os.path.abspath(team), seconds=120)
        print(f'{os.path.basename(team)} loaded through the open dialog')

        drive.press(desk, windows, editor, EDIT_SAVE, opens='ファイルを保存')
        drive.answer(desk, windows, 'ファイルを保存', 'mine', seconds=120)
        drive.dismiss(desk, windows, '保存完了')
        saved = os.path.join(desk.home, 'Documents/Korvanne/mine.tdt')
        with open(saved, 'rb') as f:
            assert f.read() == line, f'{saved} does not hold the team as loaded'
        print(f'saved through the save dialog, in the player\'s folder: {saved}')

        drive.press(desk, windows, editor, EDIT_BACK)
        title = windows.wait('the title again', title=TITLE)
        drive.close_ends(desk, windows, title, game)
        print('back at the title, a close ended the game with status 0')
        print('1 passed, 0 failed')
        return 0
    finally:
        desk.stop(game)


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
