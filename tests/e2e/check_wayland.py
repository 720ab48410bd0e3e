#!/usr/bin/python3
"""The real korvanne on Qt's native Wayland platform, under weston's headless compositor: it
connects, shows its splash and then its title, and keeps running without a word on stderr.
    check_wayland.py KORVANNE"""
import os
import shutil
import subprocess
import sys
import tempfile
import time


def main(korvanne):
    runtime = tempfile.mkdtemp(prefix='korvanne-wayland-')
    os.chmod(runtime, 0o700)
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(('QT_', 'WAYLAND', 'XDG_SESSION')) and k != 'DISPLAY'}
    env.update(XDG_RUNTIME_DIR=runtime, HOME=runtime)
    weston = subprocess.Popen(['weston', '--backend=headless-backend.so', '--socket=wayland-k',
                               '--idle-time=0'], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    game = None
    try:
        socket = os.path.join(runtime, 'wayland-k')
        deadline = time.monotonic() + 10
        while not os.path.exists(socket):
            assert time.monotonic() < deadline and weston.poll() is None, 'weston did not start'
            time.sleep(0.05)
        # Wayland only: no fallback to X11 is possible.
        game = subprocess.Popen([korvanne], env=dict(env, WAYLAND_DISPLAY='wayland-k',
                                                     QT_QPA_PLATFORM='wayland'),
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        # The splash shows for three seconds, then the title: still running past both.
        time.sleep(4.5)
        assert game.poll() is None, f'the game ended on Wayland with status {game.returncode}'
        game.terminate()
        game.wait(10)
        errors = game.stderr.read()
        assert errors == '', errors
        print('the game ran on Wayland past its splash, without a message')
        print('1 passed, 0 failed')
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
    sys.exit(main(sys.argv[1]))
