#!/usr/bin/python3
"""Measures the Windows game under Wine on a real X display (Xvfb with openbox), as
measure.py does on Linux: the time from the start to the splash shown, the resident memory with
the title shown, and the CPU time of a whole watched match over its wall time. Wine's server is
kept running, as Windows is before a program starts.
    measure_wine.py BUILD_DIR [RUNS]      (BUILD_DIR: build-windows, after scripts/build-windows
                                           --tests)"""
import glob
import os
import shutil
import statistics
import subprocess
import sys
import time

import drive
import wine
from desktop import Desktop


def cpu_seconds(pid):
    with open(f'/proc/{pid}/stat') as stat:
        fields = stat.read().rsplit(')', 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf('SC_CLK_TCK')


def process_of(exe_name):
    """The Unix process that runs a Windows program under Wine."""
    for cmdline in glob.glob('/proc/[0-9]*/cmdline'):
        try:
            with open(cmdline, 'rb') as f:
                args = f.read().split(b'\0')
        except OSError:
            continue
        if args and args[0].lower().endswith(exe_name.encode()):
            return int(cmdline.split('/')[2])
    return None


def memory_kib(pid):
    """Resident memory: all of it, and the part that is the process's own (anonymous pages,
    about what Windows counts as the private working set; Wine's and Qt's DLLs are files)."""
    fields = {}
    with open(f'/proc/{pid}/status') as status:
        for line in status:
            name, _, value = line.partition(':')
            if name in ('VmRSS', 'RssAnon', 'RssFile', 'RssShmem'):
                fields[name] = int(value.split()[0])
    return fields['VmRSS'], fields['RssAnon']


def start_once(desk, env, exe):
    windows = drive.Windows(desk, 'korvanne.exe')
    started = time.monotonic()
    game = subprocess.Popen(['wine', exe], env=env, cwd=os.path.dirname(exe))
    try:
        desk.wait_for(lambda: windows.shown(size=(97, 129)), 20, 'the splash', step=0.001)
        shown = time.monotonic() - started
        title = windows.wait('the title', title='Korvanne Ver1.06')
        time.sleep(0.5)  # settled
        rss = memory_kib(process_of('korvanne.exe'))
        drive.close_ends(desk, windows, title, game)
        return shown, rss
    finally:
        if game.poll() is None:
            game.kill()


def notepad_memory(desk, env):
    """Wine's own Notepad with its window shown: what any Windows program with a window costs
    under Wine, beside the game's figure."""
    windows = drive.Windows(desk, 'notepad.exe')
    notepad = subprocess.Popen(['wine', 'notepad'], env=env)
    try:
        shown = windows.wait('Notepad')
        time.sleep(0.5)
        memory = memory_kib(process_of('notepad.exe'))
        drive.close_ends(desk, windows, shown, notepad)
        return memory
    finally:
        if notepad.poll() is None:
            notepad.kill()


def main(build, runs):
    build = os.path.abspath(build)
    folder = sorted(glob.glob(f'{build}/korvanne-*[0-9]'))[-1]
    prefix = os.path.join(build, 'wine-measure')
    shutil.rmtree(prefix, ignore_errors=True)
    wine.make_prefix(prefix)
    desk = Desktop()
    server = None
    try:
        env = wine.wine_env(desk, prefix)
        server = subprocess.Popen(['wineserver', '-f', '-p'], env=env)
        results = [start_once(desk, env, os.path.join(folder, 'korvanne.exe'))
                   for _ in range(runs)]
        shown = [1000 * s for s, _ in results]
        rss = [r[0] / 1024 for _, r in results]
        own = [r[1] / 1024 for _, r in results]
        print(f'start to splash shown: median {statistics.median(shown):.0f} ms '
              f'(min {min(shown):.0f}, max {max(shown):.0f}, {runs} starts)')
        print(f'resident memory with the title shown: median {statistics.median(rss):.1f} MB '
              f'(max {max(rss):.1f} MB), of which the process\'s own (anonymous) '
              f'{statistics.median(own):.1f} MB (max {max(own):.1f} MB)')
        floor = notepad_memory(desk, env)
        print(f'beside it, Wine\'s Notepad with its window shown: {floor[0] / 1024:.1f} MB, of '
              f'which its own {floor[1] / 1024:.1f} MB')
        server_before = cpu_seconds(server.pid)
        # The window tests' watcher, beside Qt's DLLs; the mingw runtime from Debian's packages.
        runtime = subprocess.run(['x86_64-w64-mingw32-g++-posix', '-print-file-name=libstdc++-6.dll'],
                                 capture_output=True, text=True, check=True).stdout.strip()
        watch_env = dict(env, WINEPATH=';'.join(wine.windows_path(p) for p in (
            os.path.dirname(runtime), '/usr/x86_64-w64-mingw32/lib')))
        watched = subprocess.run(['wine', f'{build}/tests/screens/watch_match.exe', '3'],
                                 env=watch_env, capture_output=True, text=True, timeout=600)
        server_cpu = cpu_seconds(server.pid) - server_before
        print(watched.stdout.strip())
        print(f'Wine\'s server over the same match: {server_cpu:.2f} s CPU')
    finally:
        subprocess.run(['wineserver', '-k'], env=dict(os.environ, WINEPREFIX=prefix))
        if server:
            server.wait(10)
        desk.stop()


if __name__ == '__main__':
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 5)
