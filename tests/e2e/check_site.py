#!/usr/bin/python3
"""A season's web pages in a real browser: a season of two leagues with 交流戦 and its whole
postseason, of the sample teams and two whose names are markup, played to its end by korvanne-sim
and written by `season site`; every page is HTML that a strict HTML5 parser reads without one
error; Debian's Chromium, headless and from file:// with no server, renders them, and the
standings it shows are `season standings --json`'s, league for league, team for team and figure
for figure, with the champion and the magic; a hostile name shows as its text, with no element
made of it; a second `season site` writes over the season's own site, and a folder of other
files is refused. Each kind of page is drawn once as a picture (into PICTURES_DIR when given, to
be looked at).
    check_site.py KORVANNE_SIM TEAMS_FOLDER [PICTURES_DIR]"""
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile

import html5lib

# A name ends at the team line's first "/": markup without one.
HOSTILE = '<img src=x onerror=alert(1)>'
# The standings' columns as the pages head them, and the keys of `season standings --json`.
COLUMNS = {'順位': 'rank', 'チーム': 'name', '試合': 'games', '勝': 'wins', '敗': 'losses',
           '分': 'draws', '勝率': 'win_rate_text', '差': 'games_behind_above_text',
           '首位差': 'games_behind_text', '残り': 'remaining', '連続': 'streak_text',
           '直近10試合': 'last_ten_text'}
XHTML = '{http://www.w3.org/1999/xhtml}'


def run(*words):
    done = subprocess.run(list(words), capture_output=True, timeout=300)
    assert done.returncode == 0, (words, done)
    return done.stdout


def chromium(*words):
    """Debian's Chromium, headless, with a profile of its own that it leaves behind."""
    profile = tempfile.mkdtemp(prefix='korvanne-chromium-')
    try:
        return run('chromium', '--headless', '--no-sandbox', '--disable-gpu',
                   '--no-first-run', f'--user-data-dir={profile}', *words)
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def hostile_team(source, target, name):
    """A team file like source whose name is markup."""
    with open(source, 'rb') as f:
        line = f.read().decode('cp932')
    slots = line[:40]
    with open(target, 'wb') as f:
        f.write(f'{slots}{name}/Xx\r\n'.encode('cp932'))


def text(element):
    return ''.join(element.itertext()).strip()


def rendered_rows(dom, table_id):
    """The rows of the table of that id in the DOM Chromium rendered, as dicts by heading."""
    tables = [t for t in dom.iter(f'{XHTML}table') if t.get('id') == table_id]
    assert len(tables) == 1, table_id
    rows = list(tables[0].iter(f'{XHTML}tr'))
    headings = [text(cell) for cell in rows[0]]
    return [dict(zip(headings, (text(cell) for cell in row))) for row in rows[1:]]


def main(sim, teams, pictures=None):
    work = tempfile.mkdtemp(prefix='korvanne-site-')
    try:
        hostile = [os.path.join(work, name) for name in ('hostile.tdt', 'quotes.tdt')]
        hostile_team(os.path.join(teams, 'aozora.tdt'), hostile[0], HOSTILE)
        hostile_team(os.path.join(teams, 'kurenai.tdt'), hostile[1], '"&amp;\'')
        season = os.path.join(work, 'season.kvs')
        files = [os.path.join(teams, name)
                 for name in ('aozora.tdt', 'kurenai.tdt', 'yamaneko.tdt', 'myteam.tdt')]
        run(sim, 'season', 'new', season, *files[:2], hostile[0], *files[2:], hostile[1],
            '--split', '3', '--league-names', '青リーグ,<i>赤</i>', '--games', '2',
            '--interleague', '1', '--seed', '11')
        run(sim, 'season', 'play', season, '--to-end')
        site = os.path.join(work, 'site')
        run(sim, 'season', 'site', season, site)

        pages = sorted(glob.glob(os.path.join(site, '**', '*.html'), recursive=True))
        parser = html5lib.HTMLParser(strict=True)
        for page in pages:
            with open(page, 'rb') as f:
                parser.parse(f.read())  # raises at the first parse error
        print(f'{len(pages)} pages, each read by a strict HTML5 parser without an error')

        dom = html5lib.parse(chromium('--dump-dom', 'file://' + os.path.join(site, 'index.html')))
        standings = json.loads(run(sim, 'season', 'standings', season, '--json'))
        shown = []
        for number, league in enumerate(standings['leagues']):
            rows = rendered_rows(dom, f'standings-{number}')
            expected = [{heading: str(team[key]) for heading, key in COLUMNS.items()}
                        for team in league['teams']]
            # Column M marks the champion, else the team whose magic is lit, as the window's does.
            for row, team in zip(expected, league['teams']):
                champion, magic = league['champion'], league['magic']
                row['M'] = ('優勝' if champion and champion['team'] == team['team'] else
                           f'M{magic["number"]}' if magic and magic['team'] == team['team'] else '')
            assert rows == expected, (rows, expected)
            shown += rows
        expected = [{**{heading: str(team[key]) for heading, key in COLUMNS.items()}, 'M': ''}
                    for team in standings['interleague']]
        assert rendered_rows(dom, 'interleague') == expected
        names = [row['チーム'] for row in shown]
        assert HOSTILE in names and '"&amp;\'' in names, names
        assert [text(h) for h in dom.iter(f'{XHTML}h2')][:2] == ['青リーグ', '<i>赤</i>']
        for made in ('script', 'img', 'i'):
            assert not list(dom.iter(f'{XHTML}{made}')), f'the page holds an element {made}'
        print('Chromium renders both leagues\' standings and the 交流戦 table of korvanne-sim '
              f'season standings --json; the team named {HOSTILE} shows as that text')

        # The leaders, per league as the titles: each league's batters and pitchers alone.
        leaders = html5lib.parse(chromium('--dump-dom',
                                          'file://' + os.path.join(site, 'leaders.html')))
        for number, league in enumerate(standings['leagues']):
            teams = sorted(team['name'] for team in league['teams'])
            for table, per_team in (('batting', 9), ('pitching', 1)):
                rows = rendered_rows(leaders, f'{table}-{number}')
                assert sorted({row['チーム'] for row in rows}) == teams, (table, rows)
                assert len(rows) == per_team * len(teams), (table, rows)
        print('the leaders\' pages list each league\'s players apart')

        run(sim, 'season', 'site', season, site)
        other = os.path.join(work, 'other')
        os.mkdir(other)
        with open(os.path.join(other, 'notes.txt'), 'w') as f:
            f.write('mine\n')
        refused = subprocess.run([sim, 'season', 'site', season, other], capture_output=True,
                                 timeout=60)
        assert (refused.returncode, refused.stderr.decode()) == \
            (2, f'{other}: holds files that are not this season\'s site; give an empty folder or '
                'the folder of this season\'s site\n'), refused
        assert os.listdir(other) == ['notes.txt']
        print('the season\'s own site is written over; a folder of other files is refused')

        kinds = {'standings': 'index.html', 'leaders': 'leaders.html',
                 'postseason': 'postseason.html', 'schedule': 'schedule.html',
                 'history': 'history.html', 'team': 'teams/1.html', 'match': 'matches/1.html'}
        shots = pictures or os.path.join(work, 'pictures')
        os.makedirs(shots, exist_ok=True)
        for kind, page in kinds.items():
            picture = os.path.join(shots, f'site-{kind}.png')
            chromium('--hide-scrollbars', '--window-size=1000,1200',
                     f'--screenshot={picture}', 'file://' + os.path.join(site, page))
            with open(picture, 'rb') as f:
                assert f.read(8) == b'\x89PNG\r\n\x1a\n', picture
        print(f'each kind of page drawn: {", ".join(kinds)}')
        print('5 passed, 0 failed')
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
