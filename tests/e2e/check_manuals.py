#!/usr/bin/python3
"""The manual pages of korvanne and korvanne-sim against the programs' own --help: the same
synopsis, the same options, for every subcommand.
    check_manuals.py KORVANNE KORVANNE_SIM KORVANNE_PAGE KORVANNE_SIM_PAGE"""
import os
import re
import subprocess
import sys

OPTION = re.compile(r'(?<![\w-])(--?[a-z][\w-]*)')


def render(page):
    """The page as a terminal shows it, one synopsis entry a line, minus signs as hyphens."""
    with open(page, 'rb') as source:
        text = subprocess.run(['preconv', '-e', 'UTF-8'], stdin=source, capture_output=True,
                              check=True).stdout
    shown = subprocess.run(['groff', '-t', '-man', '-Tutf8', '-P-cbou', '-rLL=400n', '-ww'],
                           input=text, capture_output=True, check=True)
    assert not shown.stderr, shown.stderr.decode()
    return shown.stdout.decode().replace('\u2212', '-').replace('\u2010', '-').splitlines()


def section(lines, name):
    """The lines of a section, up to the next heading (a line that starts without indent)."""
    start = lines.index(name) + 1
    end = next((i for i in range(start, len(lines)) if lines[i] and not lines[i][0].isspace()),
               len(lines))
    return [line for line in lines[start:end] if line.strip()]


def help_of(program, *words):
    run = subprocess.run([program, *words, '--help'], capture_output=True, text=True,
                         env={k: v for k, v in os.environ.items()
                              if k not in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM')})
    assert run.returncode == 0, (program, words, run.returncode, run.stderr)
    return run.stdout.splitlines()


def help_options(lines):
    """The options a --help lists, without -h and --help themselves."""
    names = set()
    options = False
    for line in lines:
        if not line.startswith(' '):
            options = line.startswith('Options')
        elif options and re.match(r'\s+-', line):
            # The first column, without what CLI11 adds about other options.
            first = re.split(r'\s{2,}| Excludes:| Needs:', line.strip())[0]
            names |= set(OPTION.findall(first))
    return names - {'-h', '--help'}


def entries(lines):
    """The options of .TP entries in the lines of an options section (indent 7, a leading -)."""
    names = set()
    for line in lines:
        if re.match(r' {7}-', line):
            names |= set(OPTION.findall(line))
    return names - {'-h', '--help'}


def check_game(korvanne, page):
    lines = render(page)
    usage = help_of(korvanne)
    assert usage[0].startswith('Usage: '), usage[0]
    assert section(lines, 'SYNOPSIS') == ['       ' + usage[0][len('Usage: '):]], \
        section(lines, 'SYNOPSIS')
    assert entries(section(lines, 'OPTIONS')) == help_options(usage) == {'--pennant', '--seed',
                                                                       '--version'}


def check_simulator(sim, page):
    lines = render(page)
    synopsis = [line.strip() for line in section(lines, 'SYNOPSIS')]
    options = section(lines, 'OPTIONS')
    top = help_of(sim)
    assert synopsis[0] == 'korvanne-sim [--help | --version]', synopsis[0]
    assert help_options(top) == {'--version'} == entries(
        options[:next(i for i, line in enumerate(options) if re.match(r' {3}\S', line))])
    commands = every_command(sim)
    by_name = {}
    for line in synopsis[1:]:
        words = tuple(line.split()[1:])
        name = max((c for c in commands if words[:len(c)] == c), key=len, default=words[:1])
        by_name[name] = words
    assert sorted(by_name) == sorted(commands), (sorted(by_name), commands)
    for command in commands:
        own = help_of(sim, *command)
        usage = next(line for line in own if line.startswith('Usage: '))
        positionals = usage.split('[OPTIONS]', 1)[1].split()
        leading = []
        for word in by_name[command][len(command):]:
            if word.startswith(('[', '-')):
                break
            leading.append(word)
        name = ' '.join(command)
        assert leading == positionals, (name, leading, positionals)
        assert set(OPTION.findall(' '.join(by_name[command]))) == help_options(own), \
            (name, OPTION.findall(' '.join(by_name[command])), help_options(own))
        start = options.index('   ' + name) + 1
        end = next((i for i in range(start, len(options)) if re.match(r' {3}\S', options[i])),
                   len(options))
        assert entries(options[start:end]) == help_options(own), \
            (name, entries(options[start:end]), help_options(own))
        print(f'korvanne-sim {name}: synopsis and options match --help')


def every_command(sim, *words):
    """Every command that the help lists, as its words: ('play',), ('season', 'new'), ...; a
    subcommand that has subcommands of its own stands for them."""
    listed = help_of(sim, *words)
    if 'Subcommands:' not in listed:
        return [words]
    names = [line.split()[0] for line in listed[listed.index('Subcommands:') + 1:]
             if line.startswith('  ')]
    return [command for name in names for command in every_command(sim, *words, name)]


def main(korvanne, sim, game_page, sim_page):
    check_game(korvanne, game_page)
    print('korvanne: synopsis and options match --help')
    check_simulator(sim, sim_page)
    print('2 passed, 0 failed')
    return 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
