"""A real X desktop for end-to-end checks: Xvfb with the openbox window manager, and a way to
look at the game's windows as the window system sees them (python-xlib)."""
import os
import shutil
import subprocess
import tempfile
import time

from Xlib import X, Xatom, display, protocol


class Desktop:
    """Xvfb on a free display, openbox on it, and a fresh HOME and runtime folder for the game."""

    def __init__(self):
        self.home = tempfile.mkdtemp(prefix='korvanne-home-')
        self.runtime = tempfile.mkdtemp(prefix='korvanne-run-')
        os.chmod(self.runtime, 0o700)
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ['Xvfb', '-displayfd', str(write_end), '-noreset', '-nolisten', 'tcp',
             '-screen', '0', '1280x800x24'],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError('Xvfb did not start')
        self.name = ':' + number
        self.x = display.Display(self.name)
        self.root = self.x.screen().root
        self.wm = subprocess.Popen(['openbox', '--sm-disable'], env=self.env(),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The window manager manages new windows only once it has announced itself.
        self.wait_for(lambda: self.prop(self.root, '_NET_CLIENT_LIST') is not None
                      and self.prop(self.root, '_NET_SUPPORTING_WM_CHECK') is not None,
                      10, 'the window manager')

    def env(self, **extra):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(('QT_', 'WAYLAND')) and k not in ('DISPLAY',)}
        env.update(DISPLAY=self.name, HOME=self.home, XDG_RUNTIME_DIR=self.runtime,
                   QT_QPA_PLATFORM='xcb')
        env.update(extra)
        return env

    def atom(self, name):
        return self.x.intern_atom(name)

    def prop(self, window, name):
        try:
            reply = window.get_full_property(self.atom(name), X.AnyPropertyType)
        except Exception:  # the window went away
            return None
        return None if reply is None else reply.value

    def clients(self):
        """The windows the window manager manages, as (window, pid, title, type, viewable, size)."""
        found = []
        for wid in self.prop(self.root, '_NET_CLIENT_LIST') or []:
            window = self.x.create_resource_object('window', wid)
            try:
                attributes = window.get_attributes()
                geometry = window.get_geometry()
            except Exception:
                continue
            pid = (self.prop(window, '_NET_WM_PID') or [0])[0]
            title = self.prop(window, '_NET_WM_NAME')
            title = title.decode('utf-8') if isinstance(title, bytes) else (title or '')
            kinds = self.prop(window, '_NET_WM_WINDOW_TYPE') or []
            splash = self.atom('_NET_WM_WINDOW_TYPE_SPLASH') in kinds
            found.append(dict(window=window, pid=pid, title=title, splash=splash,
                              viewable=attributes.map_state == X.IsViewable,
                              size=(geometry.width, geometry.height)))
        return found

    def frame_centre(self, window):
        """The centre of a window's frame on the screen, in pixels (halves where the size is odd);
        None until the window manager has framed it."""
        extents = self.prop(window, '_NET_FRAME_EXTENTS')
        if not extents:
            return None
        try:
            geometry = window.get_geometry()
            at = window.translate_coords(self.root, 0, 0)
        except Exception:
            return None
        left, right, top, bottom = extents
        x, y = -at.x - left, -at.y - top
        width, height = geometry.width + left + right, geometry.height + top + bottom
        return (2 * x + width) / 2, (2 * y + height) / 2

    @staticmethod
    def icon_sizes(icon):
        """The sizes held in a _NET_WM_ICON value: width, height, then the pixels, repeated."""
        sizes, i = [], 0
        while i + 1 < len(icon):
            sizes.append((icon[i], icon[i + 1]))
            i += 2 + icon[i] * icon[i + 1]
        return sizes

    def wait_for(self, condition, seconds, what, step=0.005):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.x.sync()
            result = condition()
            if result:
                return result
            time.sleep(step)
        raise AssertionError(f'timed out waiting for {what}')

    def close(self, window):
        """What the close box does: the window manager asks the client politely. The checks give
        it through drive.act, as every input."""
        event = protocol.event.ClientMessage(
            window=window, client_type=self.atom('_NET_CLOSE_WINDOW'),
            data=(32, [X.CurrentTime, 2, 0, 0, 0]))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask |
                             X.SubstructureNotifyMask)
        self.x.flush()

    def stop(self, game=None):
        """Ends the session, the game first if it still runs (a check that failed midway)."""
        if game and game.poll() is None:
            game.kill()
        for process in (self.wm, self.xvfb):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(self.home, ignore_errors=True)
        shutil.rmtree(self.runtime, ignore_errors=True)


def resident_kib(pid):
    with open(f'/proc/{pid}/status') as status:
        for line in status:
            if line.startswith('VmRSS:'):
                return int(line.split()[1])
    return 0
