#!/usr/bin/python3
"""The real korvanne in a real X session: the splash and then the title appear with their
captions, a second start ends at once without a window, the title carries the game's icon and
its frame is centred on the screen, and a close of the title through the window system ends the
game with status 0.
    check_desktop.py KORVANNE"""
import subprocess
import sys
import time

from desktop import Desktop


def main(korvanne):
    desk = Desktop()
    game = None
    try:
        started = time.monotonic()
        game = subprocess.Popen([korvanne], env=desk.env())

        def ours(predicate):
            return [c for c in desk.clients() if c['pid'] == game.pid and predicate(c)]

        splash = desk.wait_for(lambda: ours(lambda c: c['splash'] and c['viewable']), 10,
                               'the splash')[0]
        splash_at = time.monotonic()
        assert splash['size'] == (97, 129), splash['size']
        print(f'splash mapped {1000 * (splash_at - started):.0f} ms after the start')

        # A second start leaves at once, shows nothing, and the first goes on.
        second = subprocess.run([korvanne], env=desk.env(), timeout=10)
        assert second.returncode == 0, second.returncode
        assert all(c['pid'] in (game.pid, 0) for c in desk.clients()), desk.clients()
        assert game.poll() is None

        title = desk.wait_for(
            lambda: ours(lambda c: c['title'] == 'Korvanne Ver1.06' and c['viewable']), 10,
            'the title')[0]
        shown_for = time.monotonic() - splash_at
        print(f'title shown {1000 * shown_for:.0f} ms after the splash')
        # The timer runs from the load, a moment before the map; a busy machine may add to it.
        assert 2.5 <= shown_for <= 8, shown_for
        assert title['size'] == (275, 310), title['size']
        # The title asks the window manager for a close box only (Motif hints: functions
        # close, move and resize within its fixed size; no minimise, no maximise).
        hints = desk.prop(title['window'], '_MOTIF_WM_HINTS')
        functions = hints[1]
        assert functions & 32 and not functions & (8 | 16), list(hints)
        normal = title['window'].get_wm_normal_hints()
        assert (normal.min_width, normal.min_height) == (normal.max_width, normal.max_height) \
            == (275, 310), normal
        desk.wait_for(lambda: not ours(lambda c: c['splash'] and c['viewable']), 5,
                      'the splash to hide')
        # The title bar and the task switcher show the game's icon, at 16 px among others.
        icon = desk.prop(title['window'], '_NET_WM_ICON')
        assert icon is not None and (16, 16) in desk.icon_sizes(icon), icon and \
            desk.icon_sizes(icon)
        # The window's frame, title bar included, stands in the middle of the screen.
        screen = (desk.root.get_geometry().width, desk.root.get_geometry().height)
        desk.wait_for(lambda: desk.frame_centre(title['window']) is not None and all(
            abs(2 * c - s) <= 1 for c, s in zip(desk.frame_centre(title['window']), screen)), 5,
            f'the frame centred on the screen {screen} (now {desk.frame_centre(title["window"])})')
        print(f'the title carries its icon; its frame is centred at '
              f'{desk.frame_centre(title["window"])}')

        desk.close(title['window'])
        status = game.wait(10)
        assert status == 0, status
        print('closing the title ended the game with status 0')
        print('1 passed, 0 failed')
        return 0
    finally:
        if game and game.poll() is None:
            game.kill()
        desk.stop()


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
