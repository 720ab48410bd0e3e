#!/usr/bin/python3
"""The pennant race in the real korvanne, in a real X session: `korvanne --pennant` opens the
season window; a new season of two leagues of three (the four sample teams and two more, CP932
team files) at 2 matches a pair, 交流戦 and the クライマックスシリーズ at their defaults and a given
seed is made through the new-season window and its dialogs; one match of the first day is
watched at the game's pace to the result screen, whose report is `korvanne-sim season report`
byte for byte, and "タイトル画面へ" leads back to the season window with that day played; two
days are played at once by "日進める", then the rest, the postseason to the 日本シリーズ's last
match, by "最後まで進める"; each league's standings copied off the window (Ctrl+C on its table)
are those of `korvanne-sim season standings --json`, and a season made and played to the end by
korvanne-sim alone from the same teams, leagues and seed is the same season: the same schedule,
standings, postseason and leaders; after a close ends the game, a second `korvanne --pennant`
opens the season through the open dialog and finds it whole.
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

SAMPLES = ('aozora.tdt', 'kurenai.tdt', 'myteam.tdt', 'yamaneko.tdt')
# Two more teams of the samples' players under names of their own, as a team file holds them.
MORE = {'hokuto.tdt': '0098000500770021004900450094009700910082北斗団/Hk',
        'minami.tdt': '0076007900610060007200570066010000650053南風団/Nf'}
FIRST_LEAGUE = 3  # the first three teams of the list: half of six, the window's own count
GAMES_PER_PAIR = 2
SEED = 2718281828
# Client areas and controls, in pixels and twips, from the windows' layout tables.
PENNANT_SIZE, NEW_SIZE = (980, 685), (600, 321)
PENNANT_TITLE, NEW_TITLE = 'ペナントレース', '新しいシーズン'
PENNANT_FIRST_MATCH = (120, 1140, 3720, 240)  # the top of lstMatches: its first entry
PENNANT_WATCH = (120, 4080, 3720, 435)
# Each league's table, below its headings: its first row.
PENNANT_FIRST_TEAM = ((3960, 1590, 10620, 240), (3960, 5430, 10620, 240))
PENNANT_DAYS = (120, 8520, 615, 315)
PENNANT_PLAY_DAYS = (840, 8460, 3000, 435)
PENNANT_TO_END = (3960, 8460, 2040, 435)
PENNANT_NEW = (120, 9060, 1800, 495)
PENNANT_OPEN = (2040, 9060, 1800, 495)
NEW_ADD_TEAMS = (4080, 420, 1800, 435)
NEW_GAMES = (4080, 2400, 615, 315)
NEW_SEED = (4080, 3180, 1800, 315)
NEW_TWO_LEAGUES = (6120, 458, 195, 180)
NEW_SPLIT = (6120, 2400, 615, 315)
NEW_OK = (7125, 4200, 1755, 495)
RESULT_TEXT = (120, 120, 6015, 2535)
RESULT_TITLE = (2040, 2820, 2235, 495)
# The standings' columns as the window heads them, and the keys of `season standings --json`
# that they show.
COLUMNS = {'順位': 'rank', 'チーム': 'name', 'M': None, '試合': 'games', '勝': 'wins', '敗': 'losses',
           '分': 'draws', '勝率': 'win_rate_text', '差': 'games_behind_above_text',
           '首位差': 'games_behind_text', '残り': 'remaining', '連続': 'streak_text', '直近10試合': 'last_ten_text'}


def sim_run(sim, *words):
    run = subprocess.run([sim, *words], capture_output=True, timeout=60)
    assert (run.returncode, run.stderr) == (0, b''), (words, run)
    return run.stdout


def sim_json(sim, *words):
    return json.loads(sim_run(sim, *words, '--json'))


def standings_shown(desk, windows, window, league=0, wanted=lambda rows: True):
    """A league's standings table (the first, or the one league's) as the window copies it: one
    dict a team, by heading, once wanted."""
    def table(text):
        lines = text.split('\n')
        if not lines[0].startswith('順位\t') or lines[-1] != '':
            return None
        headings = lines[0].split('\t')
        rows = [dict(zip(headings, line.split('\t'))) for line in lines[1:-1]]
        return rows if all(len(row) == len(headings) for row in rows) else None

    text = drive.copied(desk, windows, window, PENNANT_FIRST_TEAM[league],
                        lambda t: table(t) is not None and wanted(table(t)), select_all=False)
    return table(text)


def mark(league, team):
    """What the M column shows for a team of a league of `season standings --json`."""
    if league['champion']:
        return '優勝' if league['champion']['team'] == team['team'] else ''
    if league['magic'] and league['magic']['team'] == team['team']:
        return f'M{league["magic"]["number"]}'
    return ''


def check_standings(rows, league, size):
    """A league's rows on the window against its part of `season standings --json`, team for
    team in their order, with its 優勝."""
    teams = league['teams']
    assert len(rows) == len(teams) == size, (rows, teams)
    for row, team in zip(rows, teams):
        assert list(row) == list(COLUMNS), list(row)
        for heading, key in COLUMNS.items():
            wanted = mark(league, team) if key is None else str(team[key])
            assert row[heading] == wanted, (heading, row, team)
        assert row['残り'] == '0', row
    assert league['champion'] and rows[0]['M'] == '優勝', (league, rows)


def make_season(desk, windows, pennant, teams, season):
    """A new season through the new-season window: two leagues ticked, the teams one by one
    through the open dialog (the first half of them the first league, as the window counts
    them), the matches a pair and the seed typed, saved through the save dialog."""
    new = drive.press(desk, windows, pennant, PENNANT_NEW, opens=NEW_TITLE)
    assert new['size'] == NEW_SIZE, new['size']

    def split_open():
        """Whether the first league's count takes the focus: two leagues are ticked."""
        drive.clear_clipboard(desk)
        drive.give(desk, windows, new, [drive.click(NEW_SPLIT), drive.key('a', 'Control_L'),
                                             drive.key('c', 'Control_L')])
        return drive.clipboard_text(desk) is not None

    drive.act(desk, windows, new, [drive.click(NEW_TWO_LEAGUES)], split_open, '2リーグ制 ticked')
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


def write_team(path, line):
    with open(path, 'wb') as file:
        file.write(line.encode('cp932') + b'\r\n')


def main(korvanne, sim, teams_folder):
    desk = Desktop()
    scratch = tempfile.mkdtemp(prefix='korvanne-pennant-')
    game = None
    try:
        # Plain ASCII paths: they are typed on the keyboard.
        teams = []
        for name in SAMPLES:
            shutil.copy(os.path.join(teams_folder, name), scratch)
            teams.append(os.path.join(scratch, name))
        for name, line in MORE.items():
            write_team(os.path.join(scratch, name), line)
            teams.append(os.path.join(scratch, name))
        season = os.path.join(scratch, 'pennant.kvs')
        windows = drive.Windows(desk, 'korvanne')

        game = subprocess.Popen([korvanne, '--pennant'], env=desk.env())
        pennant = windows.wait('the season window', title=PENNANT_TITLE, size=PENNANT_SIZE)
        make_season(desk, windows, pennant, teams, season)
        schedule = sim_json(sim, 'season', 'schedule', season)
        sizes = (FIRST_LEAGUE, len(teams) - FIRST_LEAGUE)
        within = sum(n * (n - 1) // 2 for n in sizes) * GAMES_PER_PAIR
        across = sizes[0] * sizes[1] * 3  # 交流戦 at its default, 3 a pair
        assert len(schedule['matches']) == within + across, schedule
        assert played(schedule) == [], schedule
        regular_days = max(match['day'] for match in schedule['matches'])
        print(f'a season of two leagues of {sizes} teams at {GAMES_PER_PAIR} a pair and 3 across '
              f'made through the new-season window: {len(schedule["matches"])} matches in '
              f'{regular_days} days')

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

        def now_played():
            try:
                return played(sim_json(sim, 'season', 'schedule', season))
            except AssertionError:  # the game held the file a moment too long: ask again
                return None

        def played_through(day):
            """Whether every match up to the day is played, and none after it."""
            return now_played() == [m['number'] for m in schedule['matches'] if m['day'] <= day]

        def played_since(day):
            """Whether a day after the day has been played: a click on a button that plays days
            has been taken. (The buttons are disabled while days are played, so that only a
            click lost before then is given again.)"""
            now = now_played() or []
            return any(m['day'] > day for m in schedule['matches'] if m['number'] in now)

        def over():
            try:
                return sim_json(sim, 'season', 'postseason', season)['over']
            except AssertionError:
                return False

        # Two days more at once, then the rest, the postseason too.
        drive.fill(desk, windows, pennant, PENNANT_DAYS, '2')
        drive.act(desk, windows, pennant, [drive.click(PENNANT_PLAY_DAYS)],
                  lambda: played_since(1), '日進める to play a day')
        desk.wait_for(lambda: played_through(3), 60, 'days 2 and 3 to be played', step=0.2)
        # シーズンを開く is disabled while days are played: once its dialog opens, the playing
        # has ended, and the days played are all that 日進める plays.
        drive.press(desk, windows, pennant, PENNANT_OPEN, opens='ファイルを開く')
        drive.dismiss(desk, windows, 'ファイルを開く', 'Escape')
        assert played_through(3), now_played()
        print('日進める with 2 played days 2 and 3, and no more')
        drive.act(desk, windows, pennant, [drive.click(PENNANT_TO_END)],
                  lambda: played_since(3), '最後まで進める to play a day')
        desk.wait_for(over, 120, 'the season to be played to its very end', step=0.2)
        standings = sim_json(sim, 'season', 'standings', season)
        postseason = sim_json(sim, 'season', 'postseason', season)
        leaders = sim_json(sim, 'season', 'leaders', season)
        final = sim_json(sim, 'season', 'schedule', season)
        assert len(played(final)) == len(final['matches']) > len(schedule['matches']), final
        assert [s['stage'] for s in postseason['series']][-1] == 'japan', postseason
        shown = []
        for league, size in enumerate(sizes):
            rows = standings_shown(desk, windows, pennant, league,
                                   lambda rows: all(r['残り'] == '0' for r in rows))
            check_standings(rows, standings['leagues'][league], size)
            shown.append(rows)
            print(f'{standings["leagues"][league]["name"]}: the standings copied off the window '
                  'are korvanne-sim season standings:')
            for row in rows:
                print('  ' + ' '.join(row.values()))
        champion = postseason['champion']
        print(f'played to the end: {len(final["matches"])} matches in '
              f'{max(m["day"] for m in final["matches"])} days, the postseason\'s '
              f'{len(final["matches"]) - len(schedule["matches"])} included; 日本一: team {champion}')

        # Watched or played at once, in the game or headless: the same season.
        headless = os.path.join(scratch, 'headless.kvs')
        sim_run(sim, 'season', 'new', headless, *teams, '--games', str(GAMES_PER_PAIR),
                '--seed', str(SEED), '--split', str(FIRST_LEAGUE))
        sim_run(sim, 'season', 'play', headless, '--to-end')
        assert sim_json(sim, 'season', 'schedule', headless) == final
        assert sim_json(sim, 'season', 'standings', headless) == standings
        assert sim_json(sim, 'season', 'postseason', headless) == postseason
        assert sim_json(sim, 'season', 'leaders', headless) == leaders
        print('korvanne-sim alone, from the same teams, leagues and seed, ends with the same '
              'schedule, standings, postseason and leaders')

        drive.close_ends(desk, windows, pennant, game)
        game = subprocess.Popen([korvanne, '--pennant'], env=desk.env())
        pennant = windows.wait('the season window', title=PENNANT_TITLE, size=PENNANT_SIZE)
        drive.press(desk, windows, pennant, PENNANT_OPEN, opens='ファイルを開く')
        drive.answer(desk, windows, 'ファイルを開く', season)
        assert [standings_shown(desk, windows, pennant, league) for league in (0, 1)] == shown
        assert sim_json(sim, 'season', 'schedule', season) == final
        assert sim_json(sim, 'season', 'standings', season) == standings
        print('closed and started again, the season opened through the open dialog is whole: '
              f'the same standings, all {len(final["matches"])} matches played')
        drive.close_ends(desk, windows, pennant, game)
        print('1 passed, 0 failed')
        return 0
    finally:
        desk.stop(game)
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
