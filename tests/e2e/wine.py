"""The Windows game under Wine on the end-to-end desktop (Xvfb with openbox): a test Wine prefix,
its paths, and pictures of windows read back from the X server. Its windows are driven as the
Linux game's are (drive.py)."""
import os
import subprocess

from Xlib import X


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
