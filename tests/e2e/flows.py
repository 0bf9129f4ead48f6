#!/usr/bin/python3
"""The program's flows from end to end, driven over AT-SPI (driver.py) as a
user goes through them, on X11 or natively on Wayland alike.

Usage: flows.py FLOW... with each FLOW one of:
  phrase   the digest of each phrase of a table, through the input dialog
           (OK), and a cancelled dialog that changes nothing;
  file     the digest of a file chosen in the open-file dialog;
  compare  the digest of a file, then each text of a table typed into the
           comparison edit and compared: green or red, with white text;
  about    the About window through the Info button, its links through the
           stand-in browser, then the product link of the main window;
  exit_button, exit_menu, exit_close
           the program ends with exit code 0 by "Esci", the button or the
           menu item, or by the window manager's close key, right after a
           digest;
  layout   the main window's buttons and edits at their designed sizes and
           places in the client area, in the toolkit's own pixels, and the
           toolkit drawing at the whole scale E2E_TOOLKIT_SCALE (1 unless
           set): a toolkit that scales by a whole factor itself (GTK 3 on a
           scaled Wayland output) leaves the program nothing to scale at the
           designed resolution.
Each flow starts the program anew and ends it by "Esci", checking its exit
code. Run by flows.sh on a private AT-SPI bus, which exports what the
windows' descriptions say (FACT_*), the comparison's colours (Colour_*), the
settings' addresses, the program (SUMVERO), its name on the bus
(PROGRAM_NAME), a scratch folder (WORK) and the stand-in browser's log
(BROWSER_LOG). With E2E_SCREEN_PIXELS=1 (the program on Xvfb) the verdict's
colours are also read off a screenshot. The window manager's close key
(alt+F4) is pressed through the Wayland compositor (scripts/with-wayland)
or, with E2E_X11_KEYS=1, by xdotool on X11; with neither, the About window
is left open and the program stopped.
"""

import hashlib
import os
import subprocess
import sys

import pyatspi

from accessible import Failures, descendants, fact, has_state, same, wait_for
from driver import (
    CompositorInput,
    Program,
    act,
    action_index,
    default_attributes,
    describe,
    find,
    fire,
    rgb8,
    set_text,
    text_of,
)

WORK = os.environ["WORK"]
COLOURS = {name: os.environ[f"Colour_{name}"] for name in ("White", "Black", "Green", "Red")}
PHRASES = ["abc", "", "una frase con spazi  ", "perché ☺", "x" * 300]


def md5_text(data):
    return hashlib.md5(data).hexdigest().upper()


class Session:
    """One run of the program, with a home of its own as on a first start."""

    runs = 0

    def __init__(self, failures):
        Session.runs += 1
        home = os.path.join(WORK, f"flows-home-{Session.runs}")
        # The open-file dialogs open in the working folder, not among the
        # recent files (a user's choice that they keep): GTK+ 2 reads it from
        # its own file, GTK 3 from GSettings, here a key file of the home.
        # GTK+ 2's also shows its location field from the start, so that a
        # path is entered without keys; GTK 3's needs ctrl+L (choose_file).
        for folder, name, text in [
            (".config/gtk-2.0", "gtkfilechooser.ini",
             "[Filechooser Settings]\nLocationMode=filename-entry\nStartupMode=cwd\n"),
            (".config/glib-2.0/settings", "keyfile",
             "[org/gtk/settings/file-chooser]\nstartup-mode='cwd'\n"),
        ]:
            os.makedirs(os.path.join(home, folder), exist_ok=True)
            with open(os.path.join(home, folder, name), "w", encoding="utf-8") as out:
                out.write(text)
        os.makedirs(os.path.join(home, ".local/share"), exist_ok=True)
        env = dict(os.environ, HOME=home, GSETTINGS_BACKEND="keyfile",
                   APP_LOG=os.path.join(WORK, "app.log"))
        env.pop("NO_AT_BRIDGE", None)
        self.failures = failures
        self.exited = self.modal_open = False
        self.input = None
        # A headless compositor's seat has a keyboard only once the remote
        # desktop has pressed a key: before the window maps, so that the
        # window gets the keyboard's focus.
        if "WITH_WAYLAND_BUS" in os.environ:
            self.compositor()
        self.program = Program([os.path.abspath(os.environ["SUMVERO"])], env,
                               os.environ["PROGRAM_NAME"], WORK)
        try:
            self.main = self.program.window(fact("Form1_Caption"))
            # The edits, as a screen reader names them: by their labels.
            self.digest = find(self.main, pyatspi.ROLE_TEXT, fact("Form1_Label1_Caption"))
            self.compared = find(self.main, pyatspi.ROLE_TEXT, fact("Form1_Label2_Caption"))
        except BaseException:
            self.program.stop()
            raise

    def compositor(self):
        """Input through the Wayland compositor, one session per run."""
        if self.input is None:
            self.input = CompositorInput()
        return self.input

    def button(self, name):
        return find(self.main, pyatspi.ROLE_PUSH_BUTTON, fact(f"Form1_{name}_Caption"))

    def check(self, condition, what):
        self.failures.check(condition, what)

    def digest_is(self, expected):
        return text_of(self.digest) == expected

    def wait_digest(self, expected, what):
        try:
            wait_for(f"the digest {expected}", lambda: self.digest_is(expected))
        except TimeoutError:
            pass
        shown = text_of(self.digest)
        self.check(shown == expected, f"{what}: edtHash shows {expected!r} (shows {shown!r})")

    # --- The dialogs ---

    def dialog_buttons(self, dialog):
        """The dialog's default button (OK, Open) and the others in its row:
        not those of a title bar that GTK 3 draws itself (on Wayland, with
        its own Close)."""
        buttons = [
            a
            for a in find_all(dialog, pyatspi.ROLE_PUSH_BUTTON)
            if has_state(a, pyatspi.STATE_SHOWING)
        ]
        default = [b for b in buttons if has_state(b, pyatspi.STATE_IS_DEFAULT)]
        row = default[0].parent if len(default) == 1 else None
        return default, [b for b in buttons if b not in default and (row is None or same(b.parent, row))]

    def phrase(self, text, confirm=True):
        """btnHashString, the text into the input dialog's edit, then OK
        (the default button) or the other one (Cancel)."""
        fire(self.button("btnHashString"))
        dialog = self.program.window(fact("Form1_Caption"), other_than=[self.main])
        set_text(find(dialog, pyatspi.ROLE_TEXT, what="the input dialog's edit"), text)
        default, others = self.dialog_buttons(dialog)
        self.check(len(default) == 1 and len(others) == 1,
                   f"the input dialog has OK and one more button (has "
                   f"{[describe(b) for b in default + others]})")
        act(default[0] if confirm else others[0])
        self.program.wait_closed(dialog, "the input dialog")

    def choose_file(self, path):
        """btnHashFile, then the path in the open-file dialog's location
        field, confirmed with its default button (Open)."""
        fire(self.button("btnHashFile"))
        dialog = self.program.window(fact("Form1_OpenDialog1_Title"), other_than=[self.main])
        # GTK 3's chooser keeps its location field hidden whatever the
        # setting says, until ctrl+L.
        if self.program.application.get_toolkit_version().startswith("3."):
            if not press_keys(self, dialog, "Control_L", "l"):
                raise RuntimeError("no key reaches the open-file dialog here")
        entry = find(dialog, pyatspi.ROLE_TEXT, what="the location field",
                     test=lambda a: has_state(a, pyatspi.STATE_EDITABLE))
        set_text(entry, path)
        wait_for("the path in the location field", lambda: text_of(entry) == path)
        default, _ = self.dialog_buttons(dialog)
        self.check(len(default) == 1, "the open-file dialog has one default button")
        act(default[0])
        self.program.wait_closed(dialog, "the open-file dialog")

    # --- The verdict ---

    def colours(self):
        """The comparison edit's background and text colours, as its Text
        interface tells them."""
        attributes = default_attributes(self.compared)
        return tuple(
            rgb8(attributes[name]) if name in attributes else "none"
            for name in ("bg-color", "fg-color")
        )

    def expect_verdict(self, background, what):
        want = (COLOURS[background], COLOURS["White"])
        try:
            wait_for(f"{background} with white text", lambda: self.colours() == want)
        except TimeoutError:
            pass
        shown = self.colours()
        self.check(shown == want,
                   f"{what}: edtHash1 is {background} {want[0]} with text {want[1]} "
                   f"(is {shown[0]} with text {shown[1]})")
        if os.environ.get("E2E_SCREEN_PIXELS") == "1":
            self.expect_pixels(background, what)

    def expect_pixels(self, background, what):
        """On X11: the edit's right end, where no text reaches, is that
        colour on a screenshot. The edit's attributes change before the
        screen does (the program paints it at its next frame), so the
        screen is awaited too."""
        extents = self.compared.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y = extents.x + extents.width - 8, extents.y + extents.height // 2
        shot = os.path.join(WORK, "flows-shot.png")
        fx = ",".join(f"%[fx:int(255*p{{{x},{y}}}.{c}+0.5)]" for c in "rgb")

        def screen_pixel():
            subprocess.run(["import", "-window", "root", shot], check=True, timeout=20)
            return subprocess.run(["/usr/bin/convert", shot, "-format", fx, "info:"],
                                  check=True, capture_output=True, text=True,
                                  timeout=20).stdout

        try:
            wait_for(f"{background} on the screen", lambda: screen_pixel() == COLOURS[background])
        except TimeoutError:
            pass
        pixel = screen_pixel()
        self.check(pixel == COLOURS[background],
                   f"{what}: the screen shows {COLOURS[background]} at the edit's end (shows {pixel})")

    def compare(self, text, background):
        set_text(self.compared, text)
        act(self.button("Button1"))
        self.expect_verdict(background, f"compare {text!r}")

    # --- The end ---

    def exit(self, by="button"):
        """"Esci", the button or the menu item; the program ends with 0."""
        if by == "button":
            fire(self.button("Button2"))
        elif by == "close key":
            if not close_by_key(self, self.main):
                raise RuntimeError("no key reaches the window manager here")
        else:
            menu = find(self.main, pyatspi.ROLE_MENU, fact("Form1_MenuItem1_Caption"))
            item = find_all(menu, pyatspi.ROLE_MENU_ITEM, fact("Form1_MenuItem4_Caption"))
            self.check(len(item) == 1, "the File menu holds one item Esci")
            fire(item[0])
        self.exited = True
        status = self.program.wait_exit()
        self.check(status == 0, f"the program ends by Esci ({by}) with exit code 0 (with {status})")

    def stop(self):
        self.program.stop()


def find_all(root, role, name=None):
    """Every accessible under ROOT of the role (and name), shown or not."""
    return [a for a in descendants(root) if a.getRole() == role and (name is None or a.name == name)]


def sample_file(name, size):
    path = os.path.join(WORK, name)
    with open(path, "wb") as out:
        out.write(os.urandom(size))
    with open(path, "rb") as data:
        return path, md5_text(data.read())


# --- The flows ---


def flow_phrase(session):
    for phrase in PHRASES:
        session.phrase(phrase)
        session.wait_digest(md5_text(phrase.encode()), f"the phrase {phrase[:20]!r}")
    before = text_of(session.digest)
    session.phrase("annullata", confirm=False)
    # The handler has run to its end once the compare after it has painted.
    act(session.button("Button1"))
    session.expect_verdict("Red" if before else "Green", "a compare after Cancel")
    session.check(text_of(session.digest) == before, "Cancel leaves edtHash as it was")


def flow_file(session):
    path, expected = sample_file("flows sample.bin", 5000)
    session.choose_file(path)
    session.wait_digest(expected, "the chosen file")


def flow_compare(session):
    path, expected = sample_file("flows compare.bin", 3000)
    session.choose_file(path)
    session.wait_digest(expected, "the chosen file")
    cases = [
        (expected, "Green"),
        (expected.lower(), "Red"),
        (expected + " ", "Red"),
        ("0" * 32, "Red"),
        (expected, "Green"),
    ]
    for text, background in cases:
        session.compare(text, background)
    # Another file, whose digest shows only once the handler has done: until
    # then the program drops what the user does (the exit that ends the flow).
    other, other_expected = sample_file("flows compare 2.bin", 3000)
    session.choose_file(other)
    session.wait_digest(other_expected, "another file")
    reset = session.colours()
    session.check(reset == (COLOURS["White"], COLOURS["Black"]) and text_of(session.compared) == "",
                  f"a new file resets edtHash1 to empty black on white (is {reset})")


def browser_calls():
    try:
        with open(os.environ["BROWSER_LOG"], encoding="utf-8") as log:
            return log.read().split("\n")[:-1]
    except FileNotFoundError:
        return []


def has_links(label):
    """The label holds links of its text (GTK 3's labels with markup)."""
    try:
        return label.queryHypertext().getNLinks() > 0
    except NotImplementedError:
        return False


def activate_link(session, window, label):
    """A link label's click, as a user can make it: the label's own action
    when it has one; else, for a label whose text holds the link, the focus
    on the label and Return, as from the keyboard; else a click of the
    pointer on its text where the program knows its place on the screen (an
    X11 program's): through the Wayland compositor or, on X11, by AT-SPI
    (XTEST)."""
    if action_index(label, ("click", "activate")) is not None:
        fire(label, ("click", "activate"))
        return
    if has_links(label) and has_state(label, pyatspi.STATE_FOCUSABLE):
        label.queryComponent().grabFocus()
        wait_for(f"the focus on {describe(label)}", lambda: has_state(label, pyatspi.STATE_FOCUSED))
        if not press_keys(session, window, "Return"):
            raise RuntimeError(f"no key reaches {describe(label)} here")
        return
    if os.environ.get("GDK_BACKEND") == "wayland":
        raise RuntimeError(f"{describe(label)} has no action, and a Wayland window's place "
                           "on the screen is unknown to it")
    extents = label.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = extents.x + extents.width // 2, extents.y + extents.height // 2
    if "WITH_WAYLAND_BUS" in os.environ:
        session.compositor().click(x, y, lambda: x_pointer() == (x, y))
    else:
        from gi.repository import Atspi

        Atspi.generate_mouse_event(x, y, "b1c")


def x_pointer():
    """Where the X server (here Xwayland) has the pointer."""
    said = subprocess.run(["xdotool", "getmouselocation", "--shell"], capture_output=True,
                          text=True, timeout=10).stdout
    place = dict(line.split("=", 1) for line in said.split())
    return int(place.get("X", -1)), int(place.get("Y", -1))


def flow_about(session):
    calls = []

    def click_links(window, links):
        for name, setting in links:
            address = os.environ[setting]
            # The described label: the program describes a link by its
            # address; a title bar that GTK 3 draws itself (on Wayland)
            # shows the window's caption in a label of its own.
            label = find(window, pyatspi.ROLE_LABEL, fact(name), test=lambda a: a.description)
            session.check(label.description == address,
                          f"{fact(name)!r} is described as {address!r} (is {label.description!r})")
            for _ in range(2):
                activate_link(session, window, label)
                calls.extend(["1", address])
                try:
                    wait_for(f"the browser on {address}", lambda: browser_calls() == calls)
                except TimeoutError:
                    pass
                got = browser_calls()
                session.check(got == calls,
                              f"a click on {fact(name)!r} starts the browser on {address} "
                              f"(the browser got {got})")
                calls[:] = got

    fire(session.button("Button3"))
    about = session.program.window(fact("Form2_Caption"), other_than=[session.main])
    session.check(about.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG),
                  f"the About window is a window ({describe(about)})")
    # A pointer's click goes to it once the window manager has made it the
    # active window.
    wait_for("the About window active", lambda: has_state(about, pyatspi.STATE_ACTIVE))
    click_links(about, [("Form2_Label5_Caption", "MakerHomePageURL"),
                        ("Form2_Label2_Caption", "AuthorHomePageURL")])
    session.check(any(w.name == fact("Form2_Caption") for w in session.program.windows()),
                  "the About window stays open after its links")
    if not close_by_key(session, about):
        session.modal_open = True
        return
    session.program.wait_closed(about, "the About window")
    click_links(session.main, [("Form1_Label3_Caption", "ProductPageURL")])


def press_keys(session, window, *names):
    """The keys (keysym names) pressed together for the window, once it is
    the active one: through the Wayland compositor, or on X11 with xdotool.
    False when neither is there."""
    wait_for(f"{describe(window)} active", lambda: has_state(window, pyatspi.STATE_ACTIVE))
    if "WITH_WAYLAND_BUS" in os.environ:
        session.compositor().press(*names)
    elif os.environ.get("E2E_X11_KEYS") == "1":
        subprocess.run(["xdotool", "key", "--clearmodifiers", "+".join(names)], check=True,
                       timeout=10)
    else:
        return False
    return True


def close_by_key(session, window):
    """The window manager's close key (alt+F4) on the window."""
    return press_keys(session, window, "Alt_L", "F4")


def flow_exit(session, by):
    flow_file(session)
    session.exit(by)


def toolkit_scale():
    """The whole scale at which GTK 3 draws on this display (GDK_SCALE, a
    Wayland output's scale), as a GTK 3 program here sees it."""
    import gi

    gi.require_version("Gdk", "3.0")
    from gi.repository import Gdk

    if not Gdk.init_check([])[0]:
        raise RuntimeError("GTK 3 cannot open the display")
    display = Gdk.Display.get_default()
    return max(display.get_monitor(i).get_scale_factor() for i in range(display.get_n_monitors()))


def flow_layout(session):
    expected = int(os.environ.get("E2E_TOOLKIT_SCALE", "1"))
    scale = toolkit_scale()
    session.check(scale == expected, f"the toolkit draws at a scale of {expected} (at {scale})")
    roles = {"TButton": pyatspi.ROLE_PUSH_BUTTON, "TEdit": pyatspi.ROLE_TEXT}
    controls = [
        (name, class_name)
        for name, class_name in (e.split(":") for e in fact("Form1_Shown").split())
        if class_name in roles
    ]

    def box(accessible):
        return tuple(accessible.queryComponent().getExtents(pyatspi.WINDOW_COORDS))

    # The client area's corner in the window: where the first button stands
    # less its designed place.
    first = next(name for name, class_name in controls if class_name == "TButton")
    x, y, _, _ = box(session.button(first))
    left, top, _, _ = (int(n) for n in fact(f"Form1_{first}").split())
    corner_x, corner_y = x - left, y - top
    shown = [
        (a.getRole(), box(a))
        for a in descendants(session.main)
        if a.getRole() in roles.values() and has_state(a, pyatspi.STATE_SHOWING)
    ]
    for name, class_name in controls:
        left, top, width, height = (int(n) for n in fact(f"Form1_{name}").split())
        want = (corner_x + left, corner_y + top, width, height)
        there = [b for r, b in shown if r == roles[class_name]]
        session.check(
            want in there,
            f"{name} is {width}x{height} at {left},{top} in the client area "
            f"(the {class_name}s stand at {there}, the corner at {corner_x},{corner_y})",
        )


FLOWS = {
    "phrase": flow_phrase,
    "file": flow_file,
    "compare": flow_compare,
    "about": flow_about,
    "exit_button": lambda s: flow_exit(s, "button"),
    "exit_menu": lambda s: flow_exit(s, "menu"),
    "exit_close": lambda s: flow_exit(s, "close key"),
    "layout": flow_layout,
}


def main(names):
    from gi.repository import Atspi

    Atspi.set_timeout(5000, 30000)
    unknown = [n for n in names if n not in FLOWS]
    if unknown or not names:
        print(f"usage: flows.py {{{'|'.join(FLOWS)}}}...", file=sys.stderr)
        return 2
    failures = Failures()
    for name in names:
        print(f"-- {name}")
        session = None
        try:
            session = Session(failures)
            FLOWS[name](session)
            if not (session.exited or session.modal_open):
                session.exit("button")
        except Exception as error:
            failures.check(False, f"{name}: {type(error).__name__}: {error}")
        finally:
            if session:
                session.stop()
    if failures:
        print(f"{len(failures)} of the checks failed", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
