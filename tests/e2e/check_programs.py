#!/usr/bin/python3
"""The real korvanne and korvanne-sim from a terminal: --help and --version answer with no
display; no display, a wrong DISPLAY and a dead Wayland socket each get one line of the game's own
and status 1, never Qt's abort; a machine without a Japanese font is told which package to install.
    check_programs.py KORVANNE KORVANNE_SIM VERSION"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile


def bare_env(**extra):
    """The environment of a terminal without a desktop session."""
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(('QT_', 'WAYLAND', 'XDG_SESSION')) and k != 'DISPLAY'}
    env.update(extra)
    return env


def run(command, env, timeout=20):
    return subprocess.run(command, env=env, capture_output=True, text=True, timeout=timeout)


def main(korvanne, sim, version):
    scratch = tempfile.mkdtemp(prefix='korvanne-programs-')
    try:
        runtime = os.path.join(scratch, 'run')
        os.mkdir(runtime, 0o700)
        home = dict(HOME=scratch, XDG_RUNTIME_DIR=runtime)
        env = bare_env(**home)

        for program, name in ((korvanne, 'korvanne'), (sim, 'korvanne-sim')):
            answer = run([program, '--version'], env)
            assert (answer.returncode, answer.stdout, answer.stderr) == \
                (0, f'{name} {version}\n', ''), answer
        for words in (['--help'], ['-h']):
            answer = run([korvanne, *words], env)
            assert answer.returncode == 0 and answer.stderr == '', answer
            assert answer.stdout.startswith(
                'Usage: korvanne [--pennant] [--seed SEED | --help | --version] [FILE]\n'), \
                answer.stdout
        print('--version and --help answer with no display')

        # A malformed seed is refused before anything needs a display.
        for words, given in ((['--seed', '5-1'], '5-1'), (['--seed=4294967296'], '4294967296'),
                             (['--seed', '-1'], '-1'), (['--seed'], ''), (['--seed=0x10'], '0x10'),
                             (['--seed', '7', '--seed', 'x'], 'x')):
            answer = run([korvanne, *words], env)
            assert (answer.returncode, answer.stdout, answer.stderr) == \
                (2, '', 'korvanne: --seed: SEED must be a whole number from 0 to 4294967295 in '
                        f'decimal digits (not "{given}")\n'), (words, answer)
        # A good one is the game's own argument, as is --pennant: the missing display is what is
        # told.
        for words in (['--seed', '5', '-reverse'], ['--seed=0004294967295'], ['--pennant'],
                      ['--seed', '5', '--pennant'], ['team.tdt'], ['TEAM.TDT'], ['season.kvs'],
                      ['--pennant', 'season.kvs']):
            answer = run([korvanne, *words], env)
            assert answer.returncode == 1 and 'desktop session' in answer.stderr, (words, answer)
        print('a malformed --seed is refused with status 2')

        # Anything but the game's and Qt's own options is refused by name, before any display
        # is looked for; the name is shown with its control characters escaped.
        refused = [
            (['--bogus'], 'korvanne: unknown option "--bogus"; see korvanne --help\n'),
            (['-x'], 'korvanne: unknown option "-x"; see korvanne --help\n'),
            (['-reverse', '--bogus'], 'korvanne: unknown option "--bogus"; see korvanne --help\n'),
            (['--pennant', '--bogus'], 'korvanne: unknown option "--bogus"; see korvanne --help\n'),
            (['--pennant=1'], 'korvanne: unknown option "--pennant=1"; see korvanne --help\n'),
            (['notes.txt'], 'korvanne: unexpected argument "notes.txt" (the game opens a team '
                            '(.tdt) or a season (.kvs)); see korvanne --help\n'),
            (['a.tdt', 'b.kvs'], 'korvanne: unexpected argument "b.kvs" (only one file can be '
                                 'opened at a time); see korvanne --help\n'),
            (['--pennant', 'a.tdt'], 'korvanne: --pennant opens a season (.kvs), not a team; '
                                     'see korvanne --help\n'),
            (['--\x1b]0;owned\x07'], 'korvanne: unknown option "--\\x1b]0;owned\\x07"; '
                                     'see korvanne --help\n'),
            (['-platform'], 'korvanne: the option "-platform" needs a value\n'),
        ]
        for words, told in refused:
            answer = run([korvanne, *words], env)
            assert (answer.returncode, answer.stdout, answer.stderr) == (2, '', told), answer
        # Qt's own options still reach Qt: here the missing display is what is told.
        answer = run([korvanne, '-reverse', '--style', 'Fusion'], env)
        assert answer.returncode == 1 and 'desktop session' in answer.stderr, answer
        # An answer that does not arrive is a failure, with its reason.
        for words in (['--help'], ['--version']):
            with open('/dev/full', 'w') as full:
                answer = subprocess.run([korvanne, *words], env=env, stdout=full,
                                        stderr=subprocess.PIPE, text=True, timeout=20)
            assert (answer.returncode, answer.stderr) == \
                (3, 'korvanne: the answer could not be written: No space left on device\n'), answer
        print('unknown options are refused by name with status 2; a lost --help is status 3')

        # A dead Wayland socket: a socket file that nobody listens on any more.
        dead = os.path.join(runtime, 'wayland-dead')
        listener = socket.socket(socket.AF_UNIX)
        listener.bind(dead)
        listener.close()
        cases = [
            ({}, 'korvanne needs a desktop session (no DISPLAY or WAYLAND_DISPLAY); '
                 'korvanne-sim plays the same matches in a terminal\n'),
            ({'DISPLAY': ':4093'}, 'korvanne cannot open the desktop\'s display (DISPLAY=":4093"): '
                                   'start it from a running desktop session, or play in a '
                                   'terminal with korvanne-sim\n'),
            ({'WAYLAND_DISPLAY': dead},
             f'korvanne cannot open the desktop\'s display (WAYLAND_DISPLAY="{dead}"): '
             'start it from a running desktop session, or play in a terminal with korvanne-sim\n'),
            ({'WAYLAND_DISPLAY': dead, 'DISPLAY': ':4093'},
             f'korvanne cannot open the desktop\'s display (WAYLAND_DISPLAY="{dead}", '
             'DISPLAY=":4093"): start it from a running desktop session, or play in a terminal '
             'with korvanne-sim\n'),
            ({'QT_QPA_PLATFORM': 'xcb', 'DISPLAY': ':4093'},
             'korvanne cannot open the desktop\'s display (DISPLAY=":4093"): start it from a '
             'running desktop session, or play in a terminal with korvanne-sim\n'),
        ]
        for variables, line in cases:
            answer = run([korvanne], bare_env(**home, **variables))
            assert (answer.returncode, answer.stdout, answer.stderr) == (1, '', line), \
                (variables, answer)
        print('no display, a wrong display and a dead socket: one line, status 1')

        # No font that draws Japanese: a fontconfig that knows no font folder at all.
        config = os.path.join(scratch, 'fonts.conf')
        with open(config, 'w') as f:
            f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
                    f'<fontconfig><cachedir>{scratch}/fontcache</cachedir></fontconfig>\n')
        told = ('korvanne: no font on this machine draws Japanese, so its texts show as boxes; '
                'install the package fonts-ipafont-gothic\n')
        for variables, expected in (({'FONTCONFIG_FILE': config}, told), ({}, '')):
            game = subprocess.Popen([korvanne], env=bare_env(**home, QT_QPA_PLATFORM='offscreen',
                                                             **variables),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            try:
                game.wait(4)
                raise AssertionError(f'the game ended by itself: {game.returncode}')
            except subprocess.TimeoutExpired:
                game.kill()
            assert game.stderr.read() == expected, variables
        print('a machine without a Japanese font is told the package to install')
        print('6 passed, 0 failed')
        return 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
