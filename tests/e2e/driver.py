"""The end-to-end checks' one library over AT-SPI: finds the running
program's controls by their accessible role and name (or by the place that
their window's description gives them), reads them through the Text
interface and works them through the Action and EditableText interfaces, as
GNOME's dogtail does. It reaches an X11 window and a native Wayland window
alike, where xdotool reaches only the first.

An action whose handler runs a modal dialog (the open-file dialog, the input
dialog, the About window) is answered only once the dialog closes: fire()
sends it without waiting for the answer, after which the dialog is found on
the bus. Every wait is bounded by E2E_WAIT seconds (wait_for).

What the windows' descriptions say (places, captions, the control a label
names, what is shown) comes from sumvero_e2e_facts, which builds the windows
with the program's own loader: the scripts pass each of its facts NAME in the
environment as FACT_NAME, a list's items joined by spaces (fact()).
"""

import os
import signal
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

WAIT = float(os.environ.get("E2E_WAIT", "20"))

# --- Waiting, finding, telling ---


def wait_for(what, find):
    """The first true result of find() within WAIT seconds; the bus may
    still be busy or the program slow, so errors count as not yet."""
    deadline = time.monotonic() + WAIT
    while True:
        try:
            found = find()
            if found:
                return found
        except Exception as error:  # a call that timed out or an object gone meanwhile
            last = error
        else:
            last = None
        if time.monotonic() >= deadline:
            raise TimeoutError(f"{what} not found within {WAIT:g} s" + (f": {last}" if last else ""))
        time.sleep(0.2)


def descendants(accessible):
    for child in accessible:
        if child is not None:
            yield child
            yield from descendants(child)


def has_state(accessible, state):
    return accessible.getState().contains(state)


def is_showing(accessible):
    return has_state(accessible, pyatspi.STATE_SHOWING)


def targets(accessible, relation_type):
    return [
        relation.getTarget(i)
        for relation in accessible.getRelationSet()
        if relation.getRelationType() == relation_type
        for i in range(relation.getNTargets())
    ]


def same(first, second):
    return first is not None and second is not None and first.path == second.path


def describe(accessible):
    return f"{accessible.getRoleName()} {accessible.name!r}" if accessible else "nothing"


def fact(name, default=None):
    """What sumvero_e2e_facts says of NAME; DEFAULT when it says nothing,
    and an error if there is no DEFAULT."""
    value = os.environ.get("FACT_" + name, default)
    if value is None:
        raise LookupError(f"sumvero_e2e_facts tells nothing of {name}")
    return value


class Failures(list):
    """The checks that failed; each check is printed as it is made."""

    def check(self, condition, what):
        print(("ok   " if condition else "FAIL ") + what)
        if not condition:
            self.append(what)


def program_on_bus(name=None):
    """The application object of the program named NAME (by default
    PROGRAM_NAME of the environment) on the AT-SPI bus, once it is there."""
    name = name or os.environ["PROGRAM_NAME"]

    def program():
        desktop = pyatspi.Registry.getDesktop(0)
        return next((a for a in desktop if a is not None and a.name == name), None)

    return wait_for("the program on the AT-SPI bus", program)


def showing_frames(application):
    """The program's frames that are shown now."""
    return [
        child
        for child in application
        if child is not None and child.getRole() == pyatspi.ROLE_FRAME and is_showing(child)
    ]


def find(root, role, name=None, what=None, test=None):
    """The first showing accessible under ROOT of the ROLE, with the NAME
    (if given) and passing TEST (if given), once there is one."""

    def found():
        return next(
            (
                a
                for a in descendants(root)
                if a.getRole() == role
                and (name is None or a.name == name)
                and (test is None or test(a))
                and is_showing(a)
            ),
            None,
        )

    return wait_for(what or f"{Atspi.role_get_name(role)} {name!r} in {describe(root)}", found)


def find_menu(root, title):
    """The menu of the menu bar under ROOT titled TITLE, once it shows, its
    items among its descendants: GTK tells it as a menu, Qt as an item of
    the bar that holds a popup menu."""

    def is_menu(accessible):
        return accessible.getRole() == pyatspi.ROLE_MENU or any(
            child is not None and child.getRole() == pyatspi.ROLE_POPUP_MENU for child in accessible
        )

    return wait_for(
        f"the menu {title!r} in {describe(root)}",
        lambda: next(
            (
                a
                for a in descendants(root)
                if a.getRole() in (pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM)
                and a.name == title
                and is_menu(a)
                and is_showing(a)
            ),
            None,
        ),
    )


def is_menu_title(accessible):
    """Whether the accessible is a title of a menu bar: GTK tells it as a
    menu, Qt as an item."""
    if accessible.getRole() not in (pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM):
        return False
    parent = accessible.parent
    return parent is not None and parent.getRole() == pyatspi.ROLE_MENU_BAR


def find_all(root, role, name=None):
    """Every accessible under ROOT of the role (and name), shown or not."""
    return [a for a in descendants(root) if a.getRole() == role and (name is None or a.name == name)]


def answered(read):
    """READ's result. A read that the bus timed out (the program or the bus
    slow under load) is made again, until WAIT seconds have passed; a read
    changes nothing, and any other error, or a timeout past WAIT, is raised.
    Actions are never made again: one that timed out may have been done."""
    deadline = time.monotonic() + WAIT
    while True:
        try:
            return read()
        except GLib.GError as error:
            if "timeout" not in error.message or time.monotonic() >= deadline:
                raise
        time.sleep(0.2)


def text_of(accessible):
    return answered(lambda: accessible.queryText().getText(0, -1))


def has_text(accessible):
    """Whether the accessible tells a text (Qt's label of a picture tells none)."""
    try:
        accessible.queryText()
    except NotImplementedError:
        return False
    return True


# --- Acting ---

_a11y_bus = None


def a11y_bus():
    """A connection of our own to the AT-SPI bus, whose address the
    session bus's launcher gives."""
    global _a11y_bus
    if _a11y_bus is None:
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        reply = session.call_sync(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
            GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000, None,
        )
        flags = (
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        )
        _a11y_bus = Gio.DBusConnection.new_for_address_sync(reply.unpack()[0], flags, None, None)
    return _a11y_bus


def action_index(accessible, names):
    """The index of the first of the action NAMES that the accessible
    offers; None if it offers none of them."""
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return None
    # GTK names its actions in lower case ("click"), Qt with a capital ("Press").
    offered = [action.getName(i).lower() for i in range(action.nActions)]
    return next((offered.index(n) for n in names if n in offered), None)


CLICK = ("click", "press", "activate")


def act(accessible, names=CLICK):
    """Does the accessible's action (its click) and waits for the answer.
    The toolkit refuses the action of a control that is insensitive at that
    moment, as a greyed-out button ignores a click: a dialog's button may be
    so for a moment while the dialog takes what was typed. The action is
    asked again, as a user clicks again, until it is taken, for at most
    WAIT seconds; a call that fails is not repeated, since it may have been
    done."""
    # Qt offers no action at all while the control is insensitive.
    try:
        index = wait_for(f"an action {names} of {describe(accessible)}",
                         lambda: [i for i in [action_index(accessible, names)] if i is not None])[0]
    except TimeoutError:
        raise LookupError(f"{describe(accessible)} has no action {names}") from None
    action = accessible.queryAction()
    deadline = time.monotonic() + WAIT
    while not action.doAction(index):
        if time.monotonic() >= deadline:
            raise RuntimeError(f"{describe(accessible)} refused its action for {WAIT:g} s")
        time.sleep(0.2)


def fire(accessible, names=CLICK):
    """Asks the program for the accessible's action (its click) without
    waiting for an answer: for a handler that runs a modal dialog."""
    index = action_index(accessible, names)
    if index is None:
        raise LookupError(f"{describe(accessible)} has no action {names}")
    message = Gio.DBusMessage.new_method_call(
        accessible.app.bus_name, accessible.path, "org.a11y.atspi.Action", "DoAction"
    )
    message.set_body(GLib.Variant("(i)", (index,)))
    message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
    bus = a11y_bus()
    bus.send_message(message, Gio.DBusSendMessageFlags.NONE)
    bus.flush_sync(None)


class CompositorInput:
    """Keys pressed and the pointer clicked through the compositor, for
    what has no accessible action (the window manager's close key, a link
    label): mutter's remote desktop
    interface on the Wayland session's bus, whose address
    scripts/with-wayland leaves in WITH_WAYLAND_BUS. Mutter ends the
    session when our connection to that bus closes."""

    KEYSYMS = {"Alt_L": 0xFFE9, "Control_L": 0xFFE3, "Shift_L": 0xFFE1, "F4": 0xFFC1,
               "Escape": 0xFF1B, "Return": 0xFF0D, "Down": 0xFF54, "l": 0x006C}
    BUTTON_LEFT = 0x110  # BTN_LEFT of linux/input-event-codes.h

    def __init__(self):
        flags = (
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        )
        self.bus = Gio.DBusConnection.new_for_address_sync(
            os.environ["WITH_WAYLAND_BUS"], flags, None, None
        )
        reply = self._call("/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
                           "CreateSession", None, "(o)")
        self.session = reply.unpack()[0]
        self._call(self.session, "org.gnome.Mutter.RemoteDesktop.Session", "Start")
        # A headless seat has a keyboard, and the compositor gives windows
        # the keyboard's focus, only from the first key on: one that does
        # nothing, first.
        self.press("Shift_L")

    def _call(self, path, interface, method, body=None, reply_type=None):
        """A call that mutter answers from its main loop, bounded as every
        wait of the flows is (E2E_WAIT). That loop also paints, in software
        (llvmpipe): a window's new content is copied into a texture that
        the frame being drawn still reads, so the loop first waits for the
        drawing threads to finish that frame. On a loaded machine those
        threads get a fraction of a core: after a click on a link label,
        with two cores and ten or more busy processes, the answer to the
        next move of the pointer took 5 to 10 s."""
        return self.bus.call_sync(
            "org.gnome.Mutter.RemoteDesktop", path, interface, method, body,
            GLib.VariantType(reply_type) if reply_type else None,
            Gio.DBusCallFlags.NONE, int(WAIT * 1000), None,
        )

    def _key(self, name, pressed):
        self._call(self.session, "org.gnome.Mutter.RemoteDesktop.Session",
                   "NotifyKeyboardKeysym", GLib.Variant("(ub)", (self.KEYSYMS[name], pressed)))

    def click(self, x, y, arrived):
        """The left button at X, Y of the screen. The pointer is moved
        relatively, as a mouse moves it: first into the top-left corner,
        where the screen's edges stop it, then to the point. The compositor
        tells a window that the pointer is over it only at its next frame:
        the button waits until ARRIVED() says the window knows."""
        session = "org.gnome.Mutter.RemoteDesktop.Session"
        for dx, dy in ((-100000.0, -100000.0), (float(x), float(y))):
            self._call(self.session, session, "NotifyPointerMotionRelative",
                       GLib.Variant("(dd)", (dx, dy)))
        wait_for(f"the pointer at {x},{y}", arrived)
        for pressed in (True, False):
            self._call(self.session, session, "NotifyPointerButton",
                       GLib.Variant("(ib)", (self.BUTTON_LEFT, pressed)))

    def press(self, *names):
        """The keys together, as a chord: down in order, up in reverse."""
        for name in names:
            self._key(name, True)
        for name in reversed(names):
            self._key(name, False)


def set_text(accessible, text):
    """Replaces the edit's text, as typing over a selection does."""
    if not accessible.queryEditableText().setTextContents(text):
        raise RuntimeError(f"{describe(accessible)} did not take the text {text!r}")


def focus(accessible):
    """Gives the control the keyboard focus, as a click into it does, and
    waits until it has it."""
    accessible.queryComponent().grabFocus()
    wait_for(f"the focus in {describe(accessible)}",
             lambda: has_state(accessible, pyatspi.STATE_FOCUSED))


def is_qt(accessible):
    """Whether the accessible's program is a Qt one."""
    return answered(lambda: accessible.get_application().get_toolkit_name()) == "Qt"


def text_colours(accessible):
    """The background and text colours of the accessible's whole text, as
    'R,G,B' of 8 bits a channel ('none' where it tells none): GTK tells them
    as default attributes of 16 bits a channel, Qt (which has no default
    attributes) as the attributes of the text's run, 8 bits a channel."""
    if is_qt(accessible):
        attributes, shift = answered(lambda: Atspi.Text.get_attribute_run(accessible, 0, True))[0], 0
    else:
        attributes, shift = answered(lambda: Atspi.Text.get_default_attributes(accessible)), 8
    return tuple(
        ",".join(str(int(c) >> shift) for c in attributes[name].split(","))
        if name in attributes else "none"
        for name in ("bg-color", "fg-color")
    )


def window_extents(accessible):
    """The accessible's box in its window: its place as told in window
    coordinates, its size as told on the screen. Qt 6.4 tells a box in
    window coordinates with its right and bottom edges where they stand on
    the screen."""
    component = accessible.queryComponent()
    place = component.getExtents(pyatspi.WINDOW_COORDS)
    size = component.getExtents(pyatspi.DESKTOP_COORDS)
    return place.x, place.y, size.width, size.height


def character_window_extents(text, offset):
    """A character's box in its window, as window_extents has an accessible's."""
    place = text.getCharacterExtents(offset, pyatspi.WINDOW_COORDS)
    size = text.getCharacterExtents(offset, pyatspi.DESKTOP_COORDS)
    return place[0], place[1], size[2], size[3]


def window_content(frame):
    """What holds the whole of a window's content, its menu bar and client
    area: GTK's box inside the frame; Qt's frame itself, whose children they
    are."""
    return frame if is_qt(frame) else next(a for a in frame if a is not None)


# The roles of a top-level window: GTK 3 gives its file chooser and message
# dialogs roles of their own.
WINDOW_ROLES = (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_FILE_CHOOSER,
                pyatspi.ROLE_ALERT)


class Program:
    """The program, started with the environment given in FOLDER, on the
    AT-SPI bus under NAME; its windows are found among its frames and dialogs."""

    def __init__(self, command, env, name, folder):
        with open(env["APP_LOG"], "a", encoding="utf-8") as log:
            self.process = subprocess.Popen(command, env=env, cwd=folder,
                                            stdout=log, stderr=subprocess.STDOUT)
        self.name = name
        try:
            self.application = wait_for("the program on the AT-SPI bus", self._on_bus)
        except BaseException:
            self.stop()
            raise

    def _on_bus(self):
        desktop = pyatspi.Registry.getDesktop(0)
        return next(
            (
                a
                for a in desktop
                if a is not None
                and a.name == self.name
                and a.get_process_id() == self.process.pid
            ),
            None,
        )

    def windows(self):
        """The program's windows (frames and dialogs) that show now."""
        return [
            child
            for child in self.application
            if child is not None
            and child.getRole() in WINDOW_ROLES
            and is_showing(child)
        ]

    def window(self, name, other_than=()):
        """The showing window named NAME that is none of OTHER_THAN."""
        return wait_for(
            f"the window {name!r}",
            lambda: next(
                (
                    w
                    for w in self.windows()
                    if w.name == name and not any(same(w, o) for o in other_than)
                ),
                None,
            ),
        )

    def wait_closed(self, window, what):
        wait_for(
            f"{what} closed",
            lambda: not any(same(window, w) for w in self.windows()),
        )

    def wait_exit(self):
        """The program's exit code, once it has ended."""
        try:
            return self.process.wait(timeout=float(os.environ.get("E2E_WAIT", "20")))
        except subprocess.TimeoutExpired:
            raise TimeoutError("the program did not end") from None

    def ending(self):
        """How the program ended, as words: by its exit code, or by the
        signal that killed it (SIGABRT for a failed assertion)."""
        status = self.process.poll()
        if status is None:
            return "has not ended"
        if status < 0:
            return f"was killed by {signal.Signals(-status).name} (exit code {128 - status})"
        return f"ended with exit code {status}"

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
