#!/usr/bin/python3
"""Runs a check on the programs where a player has them, outside the sources and outside the
build tree: copied alone into a folder of their own, or installed by `cmake --install` with the
prefix /usr/local under a scratch root (DESTDIR).
    elsewhere.py copied SOURCES PROGRAM... -- CHECK ARGUMENT...
    elsewhere.py installed SOURCES CMAKE BUILD_TREE PROGRAM... -- CHECK ARGUMENT...
Every argument of the check that names one of the PROGRAMs is given the program's new place."""
import os
import shutil
import subprocess
import sys
import tempfile


def inside(path, folder):
    path, folder = os.path.realpath(path), os.path.realpath(folder)
    return os.path.commonpath([path, folder]) == folder


def copied(scratch, programs):
    folder = os.path.join(scratch, 'korvanne')
    os.mkdir(folder)
    for program in programs:
        shutil.copy2(program, folder)
    # Nothing of the game's own files is to be found up from the copies.
    up = folder
    while True:
        for own in ('assets/teams', 'share/korvanne/teams'):
            assert not os.path.exists(os.path.join(up, own)), os.path.join(up, own)
        if os.path.dirname(up) == up:
            break
        up = os.path.dirname(up)
    return {program: os.path.join(folder, os.path.basename(program)) for program in programs}


def installed(scratch, cmake, build, programs):
    root = os.path.join(scratch, 'root')
    subprocess.run([cmake, '--install', build, '--prefix', '/usr/local'], check=True,
                   env=dict(os.environ, DESTDIR=root), stdout=subprocess.DEVNULL)
    games = os.path.join(root, 'usr/local/games')
    assert os.path.isdir(os.path.join(root, 'usr/local/share/korvanne/teams'))
    return {program: os.path.join(games, os.path.basename(program)) for program in programs}


def main(how, sources, *rest):
    split = rest.index('--')
    places, check = list(rest[:split]), list(rest[split + 1:])
    scratch = tempfile.mkdtemp(prefix='korvanne-elsewhere-')
    try:
        assert not inside(scratch, sources), f'{scratch} lies inside the sources {sources}'
        if how == 'copied':
            moved = copied(scratch, places)
        else:
            cmake, build, *programs = places
            assert not inside(scratch, build), f'{scratch} lies inside the build tree {build}'
            moved = installed(scratch, cmake, build, programs)
        print('the programs at ' + ', '.join(moved.values()), flush=True)
        return subprocess.run([moved.get(argument, argument) for argument in check]).returncode
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
