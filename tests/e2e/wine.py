"""The Windows game under Wine on the end-to-end desktop (Xvfb with openbox): a test Wine prefix,
the game's windows as the X server sees them, clicks and keys through XTEST, and the clipboard."""
import os
import subprocess
import time

from Xlib import X, XK, Xatom
from Xlib.ext import xtest


def wine_env(desk, prefix, **extra):
    """The desktop's environment for a Windows program: no Qt settings of the host (Qt for Windows
    would take QT_QPA_PLATFORM=xcb as its own), Wine quiet, the test prefix."""
    env = desk.env()
    env.pop('QT_QPA_PLATFORM', None)
    env.update(WINEPREFIX=prefix, WINEARCH='win64', WINEDEBUG='-all',
               WINEDLLOVERRIDES='mscoree,mshtml=')
    env.update(extra)
    return env


def make_prefix(prefix, **extra):
    """A fresh Wine prefix whose crashes end the program instead of opening Wine's debugger, and
    whose user folders are its own: Wine links Documents, Desktop and the rest to the host user's
    folders, where a test's teams would land."""
    env = {k: v for k, v in os.environ.items() if k != 'DISPLAY'}
    env.update(WINEPREFIX=prefix, WINEARCH='win64', WINEDEBUG='-all',
               WINEDLLOVERRIDES='mscoree,mshtml=')
    env.update(extra)
    os.makedirs(os.path.dirname(os.path.abspath(prefix)), exist_ok=True)
    subprocess.run(['wine', 'wineboot', '--init'], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=180)
    subprocess.run(['wine', 'reg', 'add', r'HKCU\Software\Wine\WineDbg', '/v', 'ShowCrashDialog',
                    '/t', 'REG_DWORD', '/d', '0', '/f'], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    stop_wine(prefix)
    users = os.path.join(prefix, 'drive_c', 'users')
    for user in os.listdir(users):
        for base, folders, _ in os.walk(os.path.join(users, user)):
            for name in folders:
                path = os.path.join(base, name)
                if os.path.islink(path):
                    os.unlink(path)
                    os.mkdir(path)


def user_folder(prefix):
    """The Wine user's own folder (C:\\users\\NAME) on the host."""
    users = os.path.join(prefix, 'drive_c', 'users')
    names = [n for n in os.listdir(users) if n != 'Public']
    assert len(names) == 1, names
    return os.path.join(users, names[0])


def stop_wine(prefix):
    env = dict(os.environ, WINEPREFIX=prefix)
    subprocess.run(['wineserver', '-w'], env=env, timeout=120)


def kill_wine(prefix):
    env = dict(os.environ, WINEPREFIX=prefix)
    subprocess.run(['wineserver', '-k'], env=env, timeout=60)


def windows_path(unix_path):
    """A host path as a Windows program sees it, through Wine's Z: drive."""
    return 'Z:' + os.path.abspath(unix_path).replace('/', '\\')


class WineWindows:
    """The top-level windows of one Windows program, found by their X class (Wine names it after
    the .exe; None: any), with their client areas in screen coordinates."""

    def __init__(self, desk, exe_name):
        self.desk = desk
        self.exe = exe_name.lower() if exe_name else None

    def all(self):
        found = []
        x = self.desk.x

        def visit(window, depth):
            try:
                children = window.query_tree().children
            except Exception:
                return
            for child in children:
                try:
                    klass = child.get_wm_class()
                    attributes = child.get_attributes()
                except Exception:
                    continue
                if klass and (klass[0].lower() == self.exe or
                              (self.exe is None and klass[0].lower().endswith('.exe'))):
                    try:
                        geometry = child.get_geometry()
                        origin = child.translate_coords(self.desk.root, 0, 0)
                    except Exception:
                        continue
                    title = self.desk.prop(child, '_NET_WM_NAME')
                    title = title.decode('utf-8') if isinstance(title, bytes) else (title or '')
                    found.append(dict(window=child, title=title,
                                      viewable=attributes.map_state == X.IsViewable,
                                      size=(geometry.width, geometry.height),
                                      origin=(-origin.x, -origin.y)))
                elif depth < 2:  # the window manager's frames hold the managed windows
                    visit(child, depth + 1)
        x.sync()
        visit(self.desk.root, 0)
        return found

    def shown(self, title=None, size=None):
        return [w for w in self.all() if w['viewable'] and (title is None or w['title'] == title)
                and (size is None or w['size'] == size)]

    def wait(self, what, seconds=20, title=None, size=None):
        return self.desk.wait_for(lambda: self.shown(title, size), seconds, what, step=0.02)[0]

    def wait_gone(self, window, seconds=20):
        self.desk.wait_for(lambda: not any(w['window'].id == window['window'].id and
                                           w['viewable'] for w in self.all()),
                           seconds, f'{window["title"]!r} to close')


def twips(value):
    return value // 15


def click(desk, window, left, top, width, height):
    """A left click in the middle of a control given in twips within the window's client area."""
    x = window['origin'][0] + twips(left) + twips(width) // 2
    y = window['origin'][1] + twips(top) + twips(height) // 2
    xtest.fake_input(desk.x, X.MotionNotify, x=x, y=y)
    desk.x.sync()
    time.sleep(0.05)
    xtest.fake_input(desk.x, X.ButtonPress, 1)
    xtest.fake_input(desk.x, X.ButtonRelease, 1)
    desk.x.sync()


def key(desk, name, modifiers=()):
    codes = [desk.x.keysym_to_keycode(XK.string_to_keysym(m)) for m in modifiers]
    code = desk.x.keysym_to_keycode(XK.string_to_keysym(name))
    for kind, c in ([(X.KeyPress, c) for c in codes] + [(X.KeyPress, code), (X.KeyRelease, code)]
                    + [(X.KeyRelease, c) for c in reversed(codes)]):
        xtest.fake_input(desk.x, kind, c)
        desk.x.sync()
        time.sleep(0.03)  # Wine reads the keyboard state with each key


def type_text(desk, text):
    """Types ASCII text on the server's keymap, with Shift where a character needs it."""
    for char in text:
        keysym = XK.string_to_keysym(char) or ord(char)
        if char == ' ':
            keysym = XK.XK_space
        code = desk.x.keysym_to_keycode(keysym)
        if not code:
            raise ValueError(f'no key types {char!r}')
        shifted = desk.x.keycode_to_keysym(code, 0) != keysym
        if shifted:
            xtest.fake_input(desk.x, X.KeyPress, desk.x.keysym_to_keycode(XK.XK_Shift_L))
        xtest.fake_input(desk.x, X.KeyPress, code)
        xtest.fake_input(desk.x, X.KeyRelease, code)
        if shifted:
            xtest.fake_input(desk.x, X.KeyRelease, desk.x.keysym_to_keycode(XK.XK_Shift_L))
        desk.x.sync()
        time.sleep(0.01)


def type_into_dialog(desk, windows, caption, text):
    """A name or a whole path typed into a file dialog's name field, which has the focus, and
    Return."""
    dialog = windows.wait(f'the dialog {caption}', title=caption)
    time.sleep(0.5)
    key(desk, 'a', ['Control_L'])
    type_text(desk, text)
    key(desk, 'Return')
    windows.wait_gone(dialog)


def clipboard_text(desk, seconds=10):
    """The text on the clipboard, as UTF-8 (Wine hands a Windows program's copy to X)."""
    x = desk.x
    window = desk.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    clipboard, utf8 = x.intern_atom('CLIPBOARD'), x.intern_atom('UTF8_STRING')
    target = x.intern_atom('KORVANNE_CLIP')
    window.convert_selection(clipboard, utf8, target, X.CurrentTime)
    x.flush()
    deadline = time.monotonic() + seconds
    try:
        while time.monotonic() < deadline:
            while x.pending_events():
                event = x.next_event()
                if event.type == X.SelectionNotify:
                    if event.property == X.NONE:
                        return None
                    reply = window.get_full_property(target, X.AnyPropertyType, sizehint=1 << 20)
                    return reply.value.decode('utf-8') if reply else None
            time.sleep(0.02)
        return None
    finally:
        window.destroy()
        x.flush()


def save_picture(desk, window, path, frame=False):
    """The window's client area, or with frame its whole frame from the window manager too (the
    title bar shows the caption), as a PNG file, read back from the X server."""
    import struct
    import zlib
    width, height = window['size']
    if frame and desk.prop(window['window'], '_NET_FRAME_EXTENTS'):
        left, right, top, bottom = desk.prop(window['window'], '_NET_FRAME_EXTENTS')
        x, y = window['origin'][0] - left, window['origin'][1] - top
        width, height = width + left + right, height + top + bottom
        image = desk.root.get_image(x, y, width, height, X.ZPixmap, 0xffffffff)
    else:
        image = window['window'].get_image(0, 0, width, height, X.ZPixmap, 0xffffffff)
    data = image.data if isinstance(image.data, bytes) else image.data.encode('latin-1')
    rows = b''.join(b'\0' + b''.join(bytes((data[i + 2], data[i + 1], data[i]))
                                     for i in range(y * width * 4, (y + 1) * width * 4, 4))
                    for y in range(height))

    def chunk(kind, body):
        return (struct.pack('>I', len(body)) + kind + body +
                struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff))
    with open(path, 'wb') as png:
        png.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height,
                                                                       8, 2, 0, 0, 0)) +
                  chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))


# The match screen's and the result screen's client areas, and Next, from their layout tables.
GAME_SIZE, RESULT_SIZE = (534, 311), (419, 257)
GAME_NEXT = (2040, 4080, 3915, 375)


def copied(desk, window, control, wanted, select_all=True):
    """The text that a control copies: a click into it, (select all,) Ctrl+C, and the clipboard
    once it holds what is wanted."""
    last = None
    for _ in range(5):
        click(desk, window, *control)
        time.sleep(0.3)
        if select_all:
            key(desk, 'a', ['Control_L'])
        key(desk, 'c', ['Control_L'])
        for _ in range(30):
            last = clipboard_text(desk, 2)
            if last and wanted(last):
                return last
            time.sleep(0.1)
    raise AssertionError(f'the clipboard did not get the text (last: {last!r})')


def watch(desk, windows):
    """Presses Next until the result screen shows."""
    game = windows.wait('the match screen', size=GAME_SIZE)
    clicks = 0
    while not windows.shown(size=RESULT_SIZE):
        click(desk, game, *GAME_NEXT)
        clicks += 1
        time.sleep(0.1)
        assert clicks < 6000, 'the match did not end'
    return windows.wait('the result screen', size=RESULT_SIZE)
