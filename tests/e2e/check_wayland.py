#!/usr/bin/python3
"""The game on Qt's native Wayland platform, under weston's headless compositor (no X11 at all):
the real korvanne maps its title window, as weston's scene graph shows it; and the windows,
driven on the same platform, take two sample teams, play one step on a press of Next and end the
program with status 0 on a close from the window system, as the close box does.
    check_wayland.py KORVANNE WAYLAND_DRIVE TEAMS_FOLDER"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time


def wait_for(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    raise AssertionError(f'timed out waiting for {what}')


def main(korvanne, drive, teams):
    runtime = tempfile.mkdtemp(prefix='korvanne-wayland-')
    os.chmod(runtime, 0o700)
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(('QT_', 'WAYLAND', 'XDG_SESSION')) and k != 'DISPLAY'}
    env.update(XDG_RUNTIME_DIR=runtime, HOME=runtime)
    # --debug lets weston-debug read the scene graph.
    weston = subprocess.Popen(['weston', '--backend=headless-backend.so', '--socket=wayland-k',
                               '--idle-time=0', '--debug'], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    session = dict(env, WAYLAND_DISPLAY='wayland-k', QT_QPA_PLATFORM='wayland')
    game = None
    try:
        wait_for(lambda: os.path.exists(os.path.join(runtime, 'wayland-k')) or weston.poll(),
                 10, 'weston')
        assert weston.poll() is None, 'weston did not start'

        game = subprocess.Popen([korvanne], env=session, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True)

        def title_mapped():
            graph = subprocess.run(['weston-debug', 'scene-graph'], env=session,
                                   capture_output=True, text=True, timeout=5).stdout
            return re.search(rf"PID {game.pid}, surface ID \d+, top-level window "
                             r"'Korvanne Ver1\.06' of korvanne,", graph)

        wait_for(title_mapped, 15, 'the title in the scene graph')
        assert game.poll() is None, game.returncode
        print('the title "Korvanne Ver1.06" of korvanne is mapped by weston')
        game.terminate()
        game.wait(10)
        errors = game.stderr.read()
        assert errors == '', errors

        def drive_once():
            return subprocess.run([drive, os.path.join(teams, 'aozora.tdt'),
                                   os.path.join(teams, 'kurenai.tdt')],
                                  env=session, capture_output=True, text=True, timeout=60)

        run = drive_once()
        # Qt 6.4's Wayland client can drop a proxy twice from its event thread, now and then on
        # a loaded machine (a race that later Qt releases mend): libwayland aborts on it. Once is
        # Qt's; a second time fails the check.
        qt_race = "wl_proxy_unref: Assertion `proxy->refcount > 0' failed."
        if run.returncode == -6 and qt_race in run.stderr:
            print(f'the drive ran into Qt 6.4\'s Wayland race ({qt_race}); once more')
            run = drive_once()
        print(run.stdout, end='')
        assert run.returncode == 0 and run.stderr == '', (run.returncode, run.stderr)
        assert run.stdout.startswith('platform: wayland\n'), run.stdout
        assert 'one step of Next' in run.stdout, run.stdout
        assert run.stdout.endswith('the close ended the program with status 0\n'), run.stdout
        print('2 passed, 0 failed')
        return 0
    finally:
        if game and game.poll() is None:
            game.kill()
        weston.terminate()
        try:
            weston.wait(5)
        except subprocess.TimeoutExpired:
            weston.kill()
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
