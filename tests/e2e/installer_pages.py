#!/usr/bin/python3
"""The installer's pages as a player sees them, under Wine on Xvfb with openbox, in an English and
in a Japanese locale: the installer is run by hand, page after page, and the uninstaller after it;
each page is saved as a picture, and each page's caption is checked to speak the locale's language.
    installer_pages.py SETUP.exe WORK_DIR [PICTURES_DIR]
WORK_DIR gets a fresh Wine prefix for each locale."""
import os
import shutil
import subprocess
import sys
import time

import drive
import wine
from desktop import Desktop

# Each locale: the LANG of the run, the Start-menu entries (the title's and the pennant race's),
# and the captions of the pages in order, as the installer and the uninstaller give them.
LOCALES = {
    'en': ('en_US.UTF-8', ['Korvanne.lnk', 'Korvanne Pennant Race.lnk'],
           ['Korvanne 1.06 Setup: License Agreement',
            'Korvanne 1.06 Setup: Installation Folder',
            'Korvanne 1.06 Setup: Completed'],
           ['Korvanne 1.06 Uninstall: Confirmation',
            'Korvanne 1.06 Uninstall: Completed']),
    'ja': ('ja_JP.UTF-8', ['コルヴァンヌ.lnk', 'コルヴァンヌ ペナントレース.lnk'],
           ['コルヴァンヌ 1.06 セットアップ:使用許諾契約',
            'コルヴァンヌ 1.06 セットアップ:インストール フォルダ',
            'コルヴァンヌ 1.06 セットアップ:完了'],
           ['コルヴァンヌ 1.06 アンインストール:確認',
            'コルヴァンヌ 1.06 アンインストール:完了']),
}


def page(desk, windows, caption):
    return desk.wait_for(lambda: [w for w in windows.shown() if w['title'] == caption], 60,
                         f'the page {caption!r}; shown: {[w["title"] for w in windows.shown()]}',
                         )[0]


def walk(desk, windows, captions, pictures, stem):
    """Each page in turn: its picture, then Return, which presses its default button and leads
    on from the page."""
    for number, caption in enumerate(captions, 1):
        shown = page(desk, windows, caption)
        if pictures:
            time.sleep(1.0)  # the page's controls drawn, for the picture
            wine.save_picture(desk, shown, os.path.join(pictures, f'{stem}-{number}.png'),
                              frame=True)
        drive.act(desk, windows, shown, [drive.key('Return')],
                  lambda: not windows.shown(title=caption), f'Return to leave the page {caption!r}')
    print(f'{stem}: {len(captions)} pages: ' + ' / '.join(captions))


def locale_env(work, lang):
    """The environment of a run in the locale lang. Wine takes the Windows locale from the Unix
    one, and spells file names in its character set: the locale must exist. It is made for the
    run from the system's locale sources, in a folder of its own (LOCPATH), when the system
    lacks it."""
    if subprocess.run(['locale', '-a'], capture_output=True, text=True).stdout.lower().count(
            lang.lower().replace('utf-8', 'utf8')):
        return dict(LANG=lang, LC_ALL=lang)
    folder = os.path.join(os.path.abspath(work), 'locales')
    os.makedirs(folder, exist_ok=True)
    name, charset = lang.split('.')
    subprocess.run(['localedef', '-i', name, '-f', charset, os.path.join(folder, lang)],
                   check=True)
    return dict(LANG=lang, LC_ALL=lang, LOCPATH=folder)


def run_locale(name, setup, work, pictures):
    lang, entries, install_captions, uninstall_captions = LOCALES[name]
    prefix = os.path.join(os.path.abspath(work), f'wine-installer-{name}')
    shutil.rmtree(prefix, ignore_errors=True)
    in_locale = locale_env(work, lang)
    wine.make_prefix(prefix, **in_locale)
    desk = Desktop()
    try:
        env = wine.wine_env(desk, prefix, **in_locale)
        installer = subprocess.Popen(['wine', setup], env=env)
        walk(desk, drive.Windows(desk, os.path.basename(setup)), install_captions, pictures,
             f'wine-setup-{name}')
        assert installer.wait(120) == 0
        wine.stop_wine(prefix)
        menu = os.path.join(prefix, 'drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs')
        # Beside Wine's own folders (StartUp, Administrative Tools), the two entries alone.
        links = sorted(name for name in os.listdir(menu) if name.lower().endswith('.lnk'))
        assert links == sorted(entries), os.listdir(menu)
        uninstaller = os.path.join(prefix, 'drive_c/Program Files/Korvanne/uninstall.exe')
        # The uninstaller goes on from a copy of itself, named Un_A.exe or the like.
        process = subprocess.Popen(['wine', uninstaller], env=env)
        walk(desk, drive.Windows(desk, None), uninstall_captions, pictures,
             f'wine-uninstall-{name}')
        process.wait(120)
        wine.stop_wine(prefix)
        assert not set(os.listdir(menu)) & set(entries), os.listdir(menu)
    finally:
        wine.kill_wine(prefix)
        desk.stop()


def main(setup, work, pictures=None):
    for name in LOCALES:
        run_locale(name, setup, work, pictures)
    print('1 passed, 0 failed')
    return 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
