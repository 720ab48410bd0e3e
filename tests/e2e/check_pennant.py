#!/usr/bin/python3
"""The pennant race in the real korvanne, in a real X session: `korvanne --pennant` opens the
season window; a new season of the four sample teams (CP932 team files) at 2 matches a pair and a
given seed is made through the new-season window and its dialogs; one match of the first day is
watched at the game's pace to the result screen, whose report is `korvanne-sim season report`
byte for byte, and "タイトル画面へ" leads back to the season window with that day played; two
days are played at once by "日進める", then the rest by "最後まで進める"; the standings copied
off the window (Ctrl+C on the table) are those of `korvanne-sim season standings --json`, and a
season made and played to the end by korvanne-sim alone from the same teams and seed has the
same standings and leaders; after a close ends the game, a second `korvanne --pennant` opens the
season through the open dialog and finds it whole: the same standings, every match of
`korvanne-sim season schedule --json` played.
    check_pennant.py KORVANNE KORVANNE_SIM TEAMS_FOLDER"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

import drive
from desktop import Desktop

TEAMS = ('aozora.tdt', 'kurenai.tdt', 'myteam.tdt', 'yamaneko.tdt')
GAMES_PER_PAIR = 2
SEED = 2718281828
# Client areas and controls, in pixels and twips, from the windows' layout tables.
PENNANT_SIZE, NEW_SIZE = (880, 530), (400, 289)
PENNANT_TITLE, NEW_TITLE = 'ペナントレース', '新しいシーズン'
PENNANT_FIRST_MATCH = (120, 780, 2760, 240)  # the top of lstMatches: its first entry
PENNANT_WATCH = (120, 3600, 2760, 435)
PENNANT_FIRST_TEAM = (3000, 1230, 10080, 240)  # grdStandings, below its headings: the first row
PENNANT_DAYS = (120, 6780, 615, 315)
PENNANT_PLAY_DAYS = (840, 6720, 2040, 435)
PENNANT_TO_END = (3000, 6720, 2040, 435)
PENNANT_NEW = (120, 7320, 1800, 495)
PENNANT_OPEN = (2040, 7320, 1800, 495)
NEW_ADD_TEAMS = (4080, 420, 1800, 435)
NEW_GAMES = (4080, 1860, 615, 315)
NEW_SEED = (4080, 2640, 1800, 315)
NEW_OK = (4125, 3720, 1755, 495)
RESULT_TEXT = (120, 120, 6015, 2535)
RESULT_TITLE = (2040, 2820, 2235, 495)
# The standings' columns as the window heads them, and the keys of `season standings --json`
# that they show.
COLUMNS = {'順位': 'rank', 'チーム': 'name', '試合': 'games', '勝': 'wins', '敗': 'losses',
           '分': 'draws', '勝率': 'win_rate_text', '差': 'games_behind_above_text',
           '首位差': 'games_behind_text', '残り': 'remaining', '連続': 'streak_text', '直近10試合': 'last_ten_text'}


def sim_run(sim, *words):
    run = subprocess.run([sim, *words], capture_output=True, timeout=60)
    assert (run.returncode, run.stderr) == (0, b''), (words, run)
    return run.stdout


def sim_json(sim, *words):
    return json.loads(sim_run(sim, *words, '--json'))


def standings_shown(desk, windows, window, wanted=lambda rows: True):
    """The standings table as the window copies it: one dict a team, by heading, once wanted."""
    def table(text):
        lines = text.split('\n')
        if not lines[0].startswith('順位\t') or lines[-1] != '':
            return None
        headings = lines[0].split('\t')
        rows = [dict(zip(headings, line.split('\t'))) for line in lines[1:-1]]
        return rows if all(len(row) == len(headings) for row in rows) else None

    text = drive.copied(desk, windows, window, PENNANT_FIRST_TEAM,
                        lambda t: table(t) is not None and wanted(table(t)), select_all=False)
    return table(text)


def check_standings(rows, standings):
    """The window's rows against `season standings --json`, team for team in their order."""
    teams = standings['teams']
    assert len(rows) == len(teams) == len(TEAMS), (rows, teams)
    for row, team in zip(rows, teams):
        assert list(row) == list(COLUMNS), list(row)
        for heading, key in COLUMNS.items():
            assert row[heading] == str(team[key]), (heading, row, team)
        assert row['残り'] == '0', row


def make_season(desk, windows, pennant, teams, season):
    """A new season through the new-season window: the teams one by one through the open
    dialog, the matches a pair and the seed typed, saved through the save dialog."""
    new = drive.press(desk, windows, pennant, PENNANT_NEW, opens=NEW_TITLE)
    assert new['size'] == NEW_SIZE, new['size']
    for team in teams:
        drive.press(desk, windows, new, NEW_ADD_TEAMS, opens='ファイルを開く')
        drive.answer(desk, windows, 'ファイルを開く', team)
    drive.fill(desk, windows, new, NEW_GAMES, str(GAMES_PER_PAIR))
    drive.fill(desk, windows, new, NEW_SEED, str(SEED))
    drive.press(desk, windows, new, NEW_OK, opens='ファイルを保存')
    # The extension is the game's to add.
    drive.answer(desk, windows, 'ファイルを保存', season[:-len('.kvs')])
    windows.wait_gone(new)


def played(schedule):
    return [match['number'] for match in schedule['matches'] if match['played']]


def main(korvanne, sim, teams_folder):
    desk = Desktop()
    scratch = tempfile.mkdtemp(prefix='korvanne-pennant-')
    game = None
    try:
        # Plain ASCII paths: they are typed on the keyboard.
        teams = []
        for name in TEAMS:
            shutil.copy(os.path.join(teams_folder, name), scratch)
            teams.append(os.path.join(scratch, name))
        season = os.path.join(scratch, 'pennant.kvs')
        windows = drive.Windows(desk, 'korvanne')

        game = subprocess.Popen([korvanne, '--pennant'], env=desk.env())
        pennant = windows.wait('the season window', title=PENNANT_TITLE, size=PENNANT_SIZE)
        make_season(desk, windows, pennant, teams, season)
        schedule = sim_json(sim, 'season', 'schedule', season)
        pairs = len(TEAMS) * (len(TEAMS) - 1) // 2
        assert len(schedule['matches']) == pairs * GAMES_PER_PAIR, schedule
        assert played(schedule) == [], schedule
        days = max(match['day'] for match in schedule['matches'])
        print(f'a season of {len(TEAMS)} teams at {GAMES_PER_PAIR} a pair made through the '
              f'new-season window: {len(schedule["matches"])} matches in {days} days')

        # The first of the first day's matches, watched to its report.
        first_day = [match['number'] for match in schedule['matches'] if match['day'] == 1]
        watched = min(first_day)
        drive.act(desk, windows, pennant,
                  [drive.click(PENNANT_FIRST_MATCH), drive.click(PENNANT_WATCH)],
                  lambda: windows.current(pennant) is None, 'the match of the day to be watched')
        started = time.monotonic()
        result = drive.watch(desk, windows)
        print(f'match {watched} watched in {time.monotonic() - started:.0f} s')
        report = drive.copied(desk, windows, result, RESULT_TEXT,
                              lambda t: t.endswith('試合終了\n\n'))
        drive.press(desk, windows, result, RESULT_TITLE)
        pennant = windows.wait('the season window again', title=PENNANT_TITLE, size=PENNANT_SIZE)
        assert played(sim_json(sim, 'season', 'schedule', season)) == first_day
        assert report.encode('utf-8') == sim_run(sim, 'season', 'report', season, str(watched)), \
            'the result screen and korvanne-sim season report differ'
        print(f'its report is korvanne-sim season report {watched}; back in the season window, '
              f'day 1 is played (matches {first_day})')

        def played_through(day):
            """Whether every match up to the day is played, and none after it."""
            try:
                now = played(sim_json(sim, 'season', 'schedule', season))
            except AssertionError:  # the game held the file a moment too long: ask again
                return False
            return now == [m['number'] for m in schedule['matches'] if m['day'] <= day]

        def played_since(day):
            """Whether a day after the day has been played: a click on a button that plays days
            has been taken. (The buttons are disabled while days are played, so that only a
            click lost before then is given again.)"""
            try:
                now = played(sim_json(sim, 'season', 'schedule', season))
            except AssertionError:  # the game held the file a moment too long: ask again
                return False
            return any(m['day'] > day for m in schedule['matches'] if m['number'] in now)

        # Two days more at once, then the rest.
        drive.fill(desk, windows, pennant, PENNANT_DAYS, '2')
        drive.act(desk, windows, pennant, [drive.click(PENNANT_PLAY_DAYS)],
                  lambda: played_since(1), '日進める to play a day')
        desk.wait_for(lambda: played_through(3), 60, 'days 2 and 3 to be played', step=0.2)
        # シーズンを開く is disabled while days are played: once its dialog opens, the playing
        # has ended, and the days played are all that 日進める plays.
        drive.press(desk, windows, pennant, PENNANT_OPEN, opens='ファイルを開く')
        drive.dismiss(desk, windows, 'ファイルを開く', 'Escape')
        assert played_through(3), played(sim_json(sim, 'season', 'schedule', season))
        print('日進める with 2 played days 2 and 3, and no more')
        drive.act(desk, windows, pennant, [drive.click(PENNANT_TO_END)],
                  lambda: played_since(3), '最後まで進める to play a day')
        desk.wait_for(lambda: played_through(days), 60, 'the season to be played to its end',
                      step=0.2)
        standings = sim_json(sim, 'season', 'standings', season)
        leaders = sim_json(sim, 'season', 'leaders', season)
        rows = standings_shown(desk, windows, pennant,
                               lambda rows: all(r['残り'] == '0' for r in rows))
        check_standings(rows, standings)
        print('played to the end; the standings copied off the window are korvanne-sim '
              'season standings:')
        for row in rows:
            print('  ' + ' '.join(row.values()))

        # Watched or played at once, in the game or headless: the same season.
        headless = os.path.join(scratch, 'headless.kvs')
        sim_run(sim, 'season', 'new', headless, *teams, '--games', str(GAMES_PER_PAIR),
                '--seed', str(SEED))
        sim_run(sim, 'season', 'play', headless, '--to-end')
        assert sim_json(sim, 'season', 'standings', headless) == standings
        assert sim_json(sim, 'season', 'leaders', headless) == leaders
        print('korvanne-sim alone, from the same teams and seed, ends with the same standings '
              'and leaders')

        drive.close_ends(desk, windows, pennant, game)
        game = subprocess.Popen([korvanne, '--pennant'], env=desk.env())
        pennant = windows.wait('the season window', title=PENNANT_TITLE, size=PENNANT_SIZE)
        drive.press(desk, windows, pennant, PENNANT_OPEN, opens='ファイルを開く')
        drive.answer(desk, windows, 'ファイルを開く', season)
        assert standings_shown(desk, windows, pennant) == rows
        again = sim_json(sim, 'season', 'schedule', season)
        assert again == sim_json(sim, 'season', 'schedule', headless), again
        assert len(played(again)) == len(again['matches']), again
        assert sim_json(sim, 'season', 'standings', season) == standings
        print('closed and started again, the season opened through the open dialog is whole: '
              f'the same standings, all {len(again["matches"])} matches played')
        drive.close_ends(desk, windows, pennant, game)
        print('1 passed, 0 failed')
        return 0
    finally:
        desk.stop(game)
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
