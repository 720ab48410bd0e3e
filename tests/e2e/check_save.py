#!/usr/bin/python3
"""The real korvanne saves a team through its dialogs wherever it is started from: the title opens
the team editor, "ﾁｰﾑﾃﾞｰﾀ読込" loads a team file through the open dialog, "ﾁｰﾑﾃﾞｰﾀ保存" saves
it through the save dialog into the player's own folder, where the dialog starts, and the file
holds the team byte for byte; back at the title, a close ends the game with status 0.
    check_save.py KORVANNE TEAM_FILE"""
import os
import subprocess
import sys
import time

import wine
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
        game = subprocess.Popen([korvanne], env=desk.env(), cwd=desk.home)

        def shown(title):
            """The game's window of that title, with its client area's place on the screen."""
            if game.poll() is not None:
                raise AssertionError(f'the game ended with status {game.returncode}')
            for client in desk.clients():
                if client['pid'] == game.pid and client['title'] == title and client['viewable']:
                    try:
                        at = client['window'].translate_coords(desk.root, 0, 0)
                    except Exception:
                        continue
                    return dict(client, origin=(-at.x, -at.y))
            return None

        def wait(title, seconds=20):
            return desk.wait_for(lambda: shown(title), seconds, f'the window "{title}"', step=0.02)

        def wait_gone(title):
            desk.wait_for(lambda: not shown(title), 20, f'the window "{title}" to close')

        def wait_focused(title, seconds=20):
            """The window once the keyboard goes to it."""
            window = wait(title, seconds)
            desk.wait_for(lambda: getattr(desk.x.get_input_focus().focus, 'id', None)
                          == window['window'].id, 20, f'the keyboard on "{title}"')
            time.sleep(0.2)
            return window

        def click_opening(window_title, control, dialog_title):
            """Clicks a button of a window until the dialog it opens shows. Under load a click
            can be lost (the window still settling into place); one more is harmless, as the
            window takes no click while its dialog is open."""
            for _ in range(6):
                if not shown(dialog_title):
                    wine.click(desk, wait(window_title), *control)
                try:
                    return wait(dialog_title, 10)
                except AssertionError:
                    continue
            raise AssertionError(f'the window "{dialog_title}" did not open')

        def answer(title, text):
            """Types a whole path or name into a file dialog, which opens with its name box
            focused, and presses Return. A dialog's first opening reads the folders it shows,
            which under the sanitizers on a busy machine takes a while."""
            wait_focused(title, 60)
            wine.type_text(desk, text)
            wine.key(desk, 'Return')
            wait_gone(title)

        wine.click(desk, wait(TITLE), *TITLE_TEAM_EDIT)
        # A click before the window takes input would be lost: wait until it has the keyboard.
        editor = wait_focused('チーム編成')
        click_opening('チーム編成', EDIT_LOAD, 'ファイルを開く')
        answer('ファイルを開く', os.path.abspath(team))
        print(f'{os.path.basename(team)} loaded through the open dialog')

        click_opening('チーム編成', EDIT_SAVE, 'ファイルを保存')
        answer('ファイルを保存', 'mine')
        wait_focused('保存完了')
        wine.key(desk, 'Return')
        wait_gone('保存完了')
        saved = os.path.join(desk.home, 'Documents/Korvanne/mine.tdt')
        with open(saved, 'rb') as f:
            assert f.read() == line, f'{saved} does not hold the team as loaded'
        print(f'saved through the save dialog, in the player\'s folder: {saved}')

        wine.click(desk, editor, *EDIT_BACK)
        title = wait(TITLE)
        desk.close_ends(title, game)
        print('back at the title, a close ended the game with status 0')
        print('1 passed, 0 failed')
        return 0
    finally:
        desk.stop(game)


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
