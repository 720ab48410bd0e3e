"""Driving a program's windows through the X server, as a player does: its top-level windows found
by their X class, and every click, key and close through one helper, `act`.

On a busy machine an input can be lost: a click that comes before the window manager has framed
and focused a new window, a key that goes to the window a dialog has just left. So no input is
taken to have worked. `act` gives an input only to a window that takes it (viewable, holding the
keyboard, and for a click under the pointer at the control), and names what the input does (a
window that opens or closes, a text on the clipboard, a file that changes): it gives the input
again until that shows, within a bound."""
import sys
import time

from Xlib import X, XK
from Xlib.ext import xtest
from Xlib.protocol import request


class Windows:
    """The top-level windows of one program, found by their X class (the program's name; under
    Wine the .exe's; None: any .exe), with their client areas in screen coordinates."""

    def __init__(self, desk, exe_name):
        self.desk = desk
        self.exe = exe_name.lower() if exe_name else None

    def all(self):
        found = []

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
        self.desk.x.sync()
        visit(self.desk.root, 0)
        return found

    def shown(self, title=None, size=None):
        return [w for w in self.all() if w['viewable'] and (title is None or w['title'] == title)
                and (size is None or w['size'] == size)]

    def current(self, window):
        """The window as it is now (where it stands), while it is viewable; else None."""
        return next((w for w in self.all()
                     if w['window'].id == window['window'].id and w['viewable']), None)

    def wait(self, what, seconds=60, title=None, size=None):
        return self.desk.wait_for(lambda: self.shown(title, size), seconds, what, step=0.02)[0]

    def wait_gone(self, window, seconds=60):
        self.desk.wait_for(lambda: self.current(window) is None, seconds,
                           f'{window["title"]!r} to close', step=0.02)


# The inputs that act gives, in order.
def click(control):
    """A left click in the middle of a control, given in twips within the window's client area."""
    return ('click', control)


def key(name, *modifiers):
    return ('key', name, modifiers)


def text(typed):
    """ASCII text typed on the server's keymap."""
    return ('text', typed)


# What the close box does: the window manager asks the program politely.
CLOSE = ('close',)


def act(desk, windows, window, inputs, effect, what, seconds=60, patience=2.0, grow=2.0,
        given=None, told=True):
    """Gives the inputs to the window, each once the window takes it, until effect() shows:
    returns what effect() gave. A try whose effect does not show within its patience counts as
    lost, and the inputs are given again, as long as the window still takes them; the patience
    grows by the factor grow from try to try, so that a slow effect is not taken for a lost
    input. The inputs must be such that giving them again does no harm once they took effect
    (a click on a window that a modal dialog now covers is lost, a name typed over a selected
    one replaces it). what names the effect in the failure (or gives its name, when called); each
    input given again is told on standard error unless told is false (Next, pressed until the
    match ends); given, if any, is called with the number of tries so far after each."""
    deadline = time.monotonic() + seconds
    tries = 0
    while True:
        left = deadline - time.monotonic()
        if tries:
            done = effect()
            if done:
                return done
        if left <= 0:
            what = what() if callable(what) else what
            raise AssertionError(f'{what}: no effect after {tries} tries in {seconds} s')
        tries += 1
        try:
            desk.wait_for(lambda: _give(desk, windows, window, inputs), min(patience, left),
                          f'{window["title"]!r} to take input', step=0.05)
        except AssertionError:
            pass  # the window took no input: the effect may show all the same (the window gone)
        else:
            if told and tries > 1:
                name = what() if callable(what) else what
                print(f'drive: {name}: not yet, given again (try {tries})', file=sys.stderr,
                      flush=True)
            if given:
                given(tries)
            try:
                return desk.wait_for(effect, min(patience, max(deadline - time.monotonic(), 0)),
                                     what, step=0.05)
            except AssertionError:
                pass
        patience *= grow


def give(desk, windows, window, inputs):
    """Gives the inputs once, as far as the window takes them: whether it took them all. For an
    effect that looks by input of its own."""
    return _give(desk, windows, window, inputs)


def _give(desk, windows, window, inputs):
    """Gives the inputs as long as the window takes them: whether it took them all."""
    for kind, *arguments in inputs:
        now = windows.current(window)
        if now is None:
            return False
        if kind == 'close':
            desk.close(now['window'])
            continue
        if not _focused(desk, now):
            return False
        if kind == 'click':
            left, top, width, height = arguments[0]
            x = now['origin'][0] + left // 15 + width // 15 // 2
            y = now['origin'][1] + top // 15 + height // 15 // 2
            xtest.fake_input(desk.x, X.MotionNotify, x=x, y=y)
            desk.x.sync()
            if not _under_pointer(desk, now):
                return False
            xtest.fake_input(desk.x, X.ButtonPress, 1)
            xtest.fake_input(desk.x, X.ButtonRelease, 1)
            desk.x.sync()
        elif kind == 'key':
            _key(desk, *arguments)
        else:
            _type(desk, arguments[0])
    return True


def _focused(desk, window):
    """Whether the keyboard goes to the window (or to a window inside it)."""
    focus = desk.x.get_input_focus().focus
    wanted = window['window'].id
    while hasattr(focus, 'id') and focus.id != desk.root.id:
        if focus.id == wanted:
            return True
        try:
            focus = focus.query_tree().parent
        except Exception:
            return False
    return False


def _under_pointer(desk, window):
    """Whether the pointer stands over the window itself, no other window covering it there."""
    at, wanted = desk.root, window['window'].id
    while True:
        if at.id == wanted:
            return True
        try:
            at = at.query_pointer().child
        except Exception:
            return False
        if not hasattr(at, 'id'):
            return False


def _key(desk, name, modifiers=()):
    codes = [desk.x.keysym_to_keycode(XK.string_to_keysym(m)) for m in modifiers]
    code = desk.x.keysym_to_keycode(XK.string_to_keysym(name))
    for kind, c in ([(X.KeyPress, c) for c in codes] + [(X.KeyPress, code), (X.KeyRelease, code)]
                    + [(X.KeyRelease, c) for c in reversed(codes)]):
        xtest.fake_input(desk.x, kind, c)
        desk.x.sync()
        # A typist's pace: Wine reads the keyboard's state as each key comes, and would miss a
        # modifier already let go.
        time.sleep(0.03)


def _type(desk, typed):
    for char in typed:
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


def press(desk, windows, window, control, opens=None, what=None, seconds=60):
    """A click on a control of the window that closes the window or opens another one (a dialog
    of that title): the window that shows, or None once the clicked window has gone."""
    def shown():
        if opens:
            found = windows.shown(title=opens)
            if found:
                return found[0]
        return windows.current(window) is None and 'gone'

    done = act(desk, windows, window, [click(control)], shown,
               what or f'the click on {window["title"]!r} to open {opens or "another window"}',
               seconds)
    return None if done == 'gone' else done


def answer(desk, windows, caption, typed, seconds=60):
    """A name or a whole path typed into the file dialog of that caption, whose name field has
    the focus, over what it holds, and Return: the dialog closes."""
    dialog = windows.wait(f'the dialog {caption}', seconds, title=caption)
    act(desk, windows, dialog, [key('a', 'Control_L'), text(typed), key('Return')],
        lambda: windows.current(dialog) is None, f'the dialog {caption} to take {typed!r}',
        seconds)


def dismiss(desk, windows, caption, how='Return', seconds=60):
    """A message box or a dialog of that caption, answered by a key: it closes."""
    box = windows.wait(f'the window {caption}', seconds, title=caption)
    act(desk, windows, box, [key(how)], lambda: windows.current(box) is None,
        f'{how} to close {caption}', seconds)


def clipboard_text(desk, seconds=1):
    """The text on the clipboard, as UTF-8; None while no program holds one (or it does not
    answer within the seconds)."""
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


def clear_clipboard(desk):
    """Leaves the clipboard empty, so that only a copy made after this shows."""
    request.SetSelectionOwner(display=desk.x.display, window=X.NONE,
                              selection=desk.x.intern_atom('CLIPBOARD'), time=X.CurrentTime)
    desk.x.sync()


def copied(desk, windows, window, control, wanted, select_all=True, seconds=60):
    """The text that a control copies once it is what is wanted: a click into it, (select all,)
    Ctrl+C."""
    clear_clipboard(desk)
    last = []

    def got():
        last[:] = [clipboard_text(desk)]
        return last[0] if last[0] and wanted(last[0]) else None

    keys = [key('a', 'Control_L')] if select_all else []
    return act(desk, windows, window, [click(control), *keys, key('c', 'Control_L')], got,
               lambda: f'the clipboard to get the text of {window["title"]!r} (last: {last!r})',
               seconds)


def fill(desk, windows, window, box, typed, seconds=60):
    """Text typed into a text box over what it held, until the box holds that text (as it
    copies it)."""
    clear_clipboard(desk)
    act(desk, windows, window,
        [click(box), key('a', 'Control_L'), text(typed), key('a', 'Control_L'),
         key('c', 'Control_L')],
        lambda: clipboard_text(desk) == typed, f'the box of {window["title"]!r} to hold {typed!r}',
        seconds)


def close_ends(desk, windows, window, game, seconds=60):
    """Closes the program's last window as the close box does: the program must end, with
    status 0."""
    act(desk, windows, window, [CLOSE], lambda: game.poll() is not None,
        f'the close of {window["title"]!r} to end the program', seconds)
    assert game.returncode == 0, game.returncode


# The match screen's and the result screen's client areas, and Next, from their layout tables.
GAME_SIZE, RESULT_SIZE = (534, 311), (419, 257)
GAME_NEXT = (2040, 4080, 3915, 375)


def watch(desk, windows, given=None, seconds=900):
    """Presses Next until the result screen shows (a press while a step plays is lost, as Next is
    disabled then): the result screen."""
    game = windows.wait('the match screen', size=GAME_SIZE)
    return act(desk, windows, game, [click(GAME_NEXT)], lambda: windows.shown(size=RESULT_SIZE),
               'the match to end on the result screen', seconds, patience=0.1, grow=1,
               given=given, told=False)[0]
