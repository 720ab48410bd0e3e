#!/usr/bin/python3
"""The real korvanne in a real X session: the splash and then the title appear with their
captions, a second start ends at once without a window, the title carries the game's icon and
its frame is centred on the screen, and a close of the title through the window system ends the
game with status 0. A lock file that no live copy of the game holds for this user never keeps the
game from starting.
    check_desktop.py KORVANNE"""
import os
import subprocess
import sys
import tempfile
import time

import drive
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

        drive.close_ends(desk, drive.Windows(desk, 'korvanne'), title, game)
        print('closing the title ended the game with status 0')
        check_locks(desk, korvanne)
        print('2 passed, 0 failed')
        return 0
    finally:
        desk.stop(game)


def starts(desk, korvanne, env):
    """Whether the game shows its splash; what it said on stderr."""
    game = subprocess.Popen([korvanne], env=env, stderr=subprocess.PIPE)
    try:
        desk.wait_for(lambda: [c for c in desk.clients()
                               if c['pid'] == game.pid and c['splash'] and c['viewable']],
                      10, 'the splash despite the lock file')
    finally:
        game.kill()
        _, err = game.communicate(timeout=10)
    return err.decode()


def check_locks(desk, korvanne):
    # A file in the runtime folder that no copy wrote.
    lock = os.path.join(desk.runtime, 'korvanne.lock')
    with open(lock, 'w') as f:
        f.write('left here by something else\n')
    err = starts(desk, korvanne, desk.env())
    assert 'single-instance' not in err, err
    print('a lock file that no copy wrote is taken over')
    if os.geteuid() != 0:
        print('skipped: a lock of another user (needs the superuser)')
        return
    # No runtime folder: Qt's stand-in belongs to another user, and so does a file at the lock's
    # own path in the shared temporary folder.
    shared = tempfile.mkdtemp(prefix='korvanne-shared-')
    try:
        os.chmod(shared, 0o1777)
        os.mkdir(os.path.join(shared, 'runtime-root'))
        os.chown(os.path.join(shared, 'runtime-root'), 65534, 65534)
        theirs = os.path.join(shared, 'korvanne-0.lock')
        with open(theirs, 'w') as f:
            f.write('left here by another user\n')
        os.chown(theirs, 65534, 65534)
        env = desk.env(TMPDIR=shared)
        del env['XDG_RUNTIME_DIR']
        err = starts(desk, korvanne, env)
        want = 'korvanne: the single-instance lock %s cannot be made; starting without it\n' % theirs
        assert want in err, err
        print('another user\'s lock file: the game starts and says so')
    finally:
        subprocess.run(['rm', '-rf', shared])


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
