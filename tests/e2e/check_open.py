#!/usr/bin/python3
"""Files that open where they are clicked: `korvanne TEAM.tdt` opens the team editor with that
team loaded; a second start given a season hands it to the running game and ends with status 0,
and the running game shows that season in its season window; a second start given a team, while
the season window is up, opens the editor with that team; a close ends the game with status 0.
    check_open.py KORVANNE KORVANNE_SIM TEAMS_FOLDER"""
import os
import subprocess
import sys

import drive
from check_pennant import PENNANT_TITLE, sim_json, sim_run, standings_shown
from desktop import Desktop

EDITOR_TITLE = 'チーム編成'
EDIT_TEAM_NAME = (4800, 300, 1755, 315)  # txtTeamName, from the editor's layout table


def team_name(path):
    """The team's name, as its line holds it: after the ten slots, up to the "/"."""
    with open(path, 'rb') as f:
        return f.read().decode('cp932')[40:].split('/')[0]


def team_name_shown(desk, windows, editor, name):
    """The editor's team name box once it holds name."""
    return drive.copied(desk, windows, editor, EDIT_TEAM_NAME, lambda text: text == name)


def hand_over(korvanne, desk, path):
    """A second start given path: it hands the file over and ends at once, saying nothing."""
    second = subprocess.run([korvanne, path], env=desk.env(), cwd=desk.home, capture_output=True,
                            timeout=60)
    assert (second.returncode, second.stdout, second.stderr) == (0, b'', b''), second


def main(korvanne, sim, teams):
    desk = Desktop()
    game = None
    try:
        season = os.path.join(desk.home, 'リーグ戦.kvs')
        files = [os.path.join(teams, name) for name in ('aozora.tdt', 'kurenai.tdt', 'yamaneko.tdt')]
        sim_run(sim, 'season', 'new', season, *files, '--games', '2', '--seed', '7')
        names = [team['name'] for team in sim_json(sim, 'season', 'standings', season)['teams']]
        assert sorted(names) == sorted(team_name(path) for path in files), names

        windows = drive.Windows(desk, 'korvanne')
        game = subprocess.Popen([korvanne, files[0]], env=desk.env(), cwd=desk.home)
        editor = windows.wait('the team editor', title=EDITOR_TITLE)
        team_name_shown(desk, windows, editor, team_name(files[0]))
        print('korvanne TEAM.tdt opens the team editor with that team')

        hand_over(korvanne, desk, season)
        pennant = windows.wait('the season window', title=PENNANT_TITLE)
        rows = standings_shown(desk, windows, pennant)
        assert sorted(row['チーム'] for row in rows) == sorted(names), rows
        print('a second start hands a season to the running game, which shows it')

        hand_over(korvanne, desk, files[1])
        editor = windows.wait('the team editor again', title=EDITOR_TITLE)
        team_name_shown(desk, windows, editor, team_name(files[1]))
        print('a second start hands a team over: the editor opens with it')

        drive.close_ends(desk, windows, editor, game)
        print('a close ended the game with status 0')
        print('3 passed, 0 failed')
        return 0
    finally:
        desk.stop(game)


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
