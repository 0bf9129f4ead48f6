"""One run of the program worked as a user works it, over AT-SPI
(driver.py): its main window's commands, its dialogs, the verdict's colours
and the error report; on our X server also what only X11 shows (x11.py).

It reads from the environment that flows.sh exports: the windows' facts
(FACT_*), the comparison's colours (Colour_*), the program (SUMVERO), its
name on the bus (PROGRAM_NAME), a scratch folder (WORK), the stand-in
browser's log (BROWSER_LOG) and sumvero_e2e_facts (SUMVERO_FACTS). With
E2E_SCREEN_PIXELS=1 (the program on Xvfb) it also reads the screen's pixels
and the X windows; the window manager's keys go through the Wayland
compositor (scripts/with-wayland) or, with E2E_X11_KEYS=1, through xdotool.
"""

import hashlib
import os
import subprocess

import pyatspi

import x11
from driver import (
    CompositorInput,
    Program,
    act,
    describe,
    fact,
    find,
    find_all,
    find_menu,
    fire,
    focus,
    has_text,
    has_state,
    is_qt,
    is_showing,
    same,
    set_text,
    text_colours,
    text_of,
    wait_for,
)

WORK = os.environ["WORK"]
COLOURS = {name: os.environ[f"Colour_{name}"] for name in ("White", "Black", "Green", "Red")}
ON_X11 = os.environ.get("E2E_SCREEN_PIXELS") == "1"
NOTHING_COPIED = "--nothing-copied--"


def md5_text(data):
    return hashlib.md5(data).hexdigest().upper()


def sample_file(name, size):
    """A file of SIZE random bytes in WORK, and its digest."""
    path = os.path.join(WORK, name)
    with open(path, "wb") as out:
        out.write(os.urandom(size))
    with open(path, "rb") as data:
        return path, md5_text(data.read())


def facts(*arguments, path=None):
    """What sumvero_e2e_facts prints for ARGUMENTS (bytes, as the program
    says it), with a home of its own and, if given, PATH."""
    home = os.path.join(WORK, "home-facts")
    os.makedirs(home, exist_ok=True)
    env = dict(os.environ, HOME=home)
    if path is not None:
        env["PATH"] = path
    return subprocess.run([os.environ["SUMVERO_FACTS"], *arguments], env=env, check=True,
                          capture_output=True, timeout=60).stdout.rstrip(b"\n")


def browser_calls():
    """The stand-in browser's calls: its argument count and arguments."""
    try:
        with open(os.environ["BROWSER_LOG"], encoding="utf-8") as log:
            return log.read().split("\n")[:-1]
    except FileNotFoundError:
        return []


def browsers_reaped():
    """Every stand-in browser that ran has ended and its parent has
    collected its exit status: a zombie still has its /proc entry."""
    try:
        with open(os.environ["BROWSER_PIDS"], encoding="utf-8") as pids:
            return not any(os.path.exists(f"/proc/{pid}") for pid in pids.read().split())
    except FileNotFoundError:
        return True


class Session:
    """One run of the program, with a home of its own as on a first start.
    PATH, if given, is the program's; LOCATION_FIELD=False lets GTK+ 2's
    open-file dialog open on its list of files rather than in its location
    field."""

    runs = 0

    def __init__(self, failures, path=None, location_field=True):
        Session.runs += 1
        home = os.path.join(WORK, f"flows-home-{Session.runs}")
        # The open-file dialogs open in the working folder, not among the
        # recent files (a user's choice that they keep): GTK+ 2 reads it from
        # its own file, GTK 3 from GSettings, here a key file of the home.
        # GTK+ 2's also shows its location field from the start, so that a
        # path is entered without keys; GTK 3's needs ctrl+L (choose_file).
        location = "LocationMode=filename-entry\n" if location_field else ""
        for folder, name, text in [
            (".config/gtk-2.0", "gtkfilechooser.ini",
             f"[Filechooser Settings]\n{location}StartupMode=cwd\n"),
            (".config/glib-2.0/settings", "keyfile",
             "[org/gtk/settings/file-chooser]\nstartup-mode='cwd'\n"),
        ]:
            os.makedirs(os.path.join(home, folder), exist_ok=True)
            with open(os.path.join(home, folder, name), "w", encoding="utf-8") as out:
                out.write(text)
        os.makedirs(os.path.join(home, ".local/share"), exist_ok=True)
        env = dict(os.environ, HOME=home, GSETTINGS_BACKEND="keyfile",
                   APP_LOG=os.path.join(WORK, "app.log"))
        if path is not None:
            env["PATH"] = path
        env.pop("NO_AT_BRIDGE", None)
        # Each run's browsers are its own.
        for log in (os.environ["BROWSER_LOG"], os.environ["BROWSER_PIDS"]):
            if os.path.exists(log):
                os.remove(log)
        self.failures = failures
        self.location_field = location_field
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

    def alive(self):
        return self.program.process.poll() is None

    def digest_is(self, expected):
        return text_of(self.digest) == expected

    def wait_digest(self, expected, what):
        try:
            wait_for(f"the digest {expected}", lambda: self.digest_is(expected))
        except TimeoutError:
            pass
        shown = text_of(self.digest)
        self.check(shown == expected, f"{what}: edtHash shows {expected!r} (shows {shown!r})")

    # --- Keys ---

    def press_keys(self, window, *names):
        """The keys (keysym names) pressed together for the window, once it
        is the active one: through the Wayland compositor, or on X11 with
        xdotool. False when neither is there."""
        wait_for(f"{describe(window)} active", lambda: has_state(window, pyatspi.STATE_ACTIVE))
        if "WITH_WAYLAND_BUS" in os.environ:
            self.compositor().press(*names)
        elif os.environ.get("E2E_X11_KEYS") == "1":
            subprocess.run(["xdotool", "key", "--clearmodifiers", "+".join(names)], check=True,
                           timeout=10)
        else:
            return False
        return True

    def close_by_key(self, window):
        """The window manager's close key (alt+F4) on the window."""
        return self.press_keys(window, "Alt_L", "F4")

    # --- The dialogs ---

    def dialog_buttons(self, dialog):
        """The dialog's default button (OK, Open) and the others in its row:
        not those of a title bar that GTK 3 draws itself (on Wayland, with
        its own Close)."""
        buttons = [a for a in find_all(dialog, pyatspi.ROLE_PUSH_BUTTON) if is_showing(a)]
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

    def open_file_dialog(self):
        """btnHashFile: the open-file dialog, once it shows."""
        fire(self.button("btnHashFile"))
        return self.program.window(fact("Form1_OpenDialog1_Title"), other_than=[self.main])

    def choose_file(self, path):
        """btnHashFile, then the path in the open-file dialog's location
        field, confirmed with its default button (Open). The field's text is
        set whole and read back before Open, so that nothing the dialog does
        meanwhile (completion, a late paste, a late selection) can change
        what it opens."""
        dialog = self.open_file_dialog()
        # GTK 3's chooser keeps its location field hidden whatever the
        # setting says, until ctrl+L.
        gtk3 = self.program.application.get_toolkit_version().startswith("3.")
        if gtk3 or not self.location_field:
            if not self.press_keys(dialog, "Control_L", "l"):
                raise RuntimeError("no key reaches the open-file dialog here")
        entry = find(dialog, pyatspi.ROLE_TEXT, what="the location field",
                     test=lambda a: has_state(a, pyatspi.STATE_EDITABLE))
        # Qt's dialog writes the name of the file that its list selects into
        # the field whenever the field has no focus: once it has read the
        # folder, it selects the file it opened on, over a text given before
        # (seen under emulation, where the read comes late). A user typing a
        # path has the field focused, and so has the flow; a text written
        # over before the focus came is given again.
        if is_qt(entry):
            focus(entry)

        def path_set():
            if text_of(entry) != path:
                set_text(entry, path)
            return text_of(entry) == path

        wait_for("the path in the location field", path_set)
        default, _ = self.dialog_buttons(dialog)
        self.check(len(default) == 1, "the open-file dialog has one default button")
        act(default[0])
        self.program.wait_closed(dialog, "the open-file dialog")

    # --- The error report ---

    def error_report(self, expected):
        """The error report comes up over the main window, a modal alert
        saying EXPECTED (its message's text as a screen reader reads it); on
        X11 also titled with the program's name, and a dialog of the main
        window to the window manager (the toolkits name the alert by its
        kind, "Error", to AT-SPI). Returns the report."""
        title = os.environ["PROGRAM_NAME"]

        def shown():
            if not self.alive():
                return "ended"
            return next((w for w in self.program.windows()
                         if w.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)
                         and not same(w, self.main)), None)

        report = wait_for("the error report", shown)
        if report == "ended":
            self.exited = True
            raise RuntimeError(f"the program {self.program.ending()} as the error report came up")
        self.check(has_state(report, pyatspi.STATE_MODAL),
                   f"the error report is modal ({describe(report)})")
        said = self.report_message(report)
        self.check(said == [expected], f"the error report says {expected!r} (says {said})")
        if ON_X11:
            pid = self.program.process.pid
            main = x11.window(pid, fact("Form1_Caption"))
            box = x11.window(pid, title, other_than=[main])
            self.check(x11.transient_for(box) == main,
                       "the error report belongs to the main window (WM_TRANSIENT_FOR)")
            kind = x11.prop(box, "_NET_WM_WINDOW_TYPE")
            self.check("DIALOG" in kind, f"the error report is a dialog ({kind})")
            # The message is a selectable label before OK, the button that
            # has the focus: shift+Tab focuses it, and the label is copied
            # whole.
            x11.clipboard_mark(NOTHING_COPIED)
            for keys in ("shift+Tab", "ctrl+a", "ctrl+c"):
                self.press_keys(report, *keys.split("+"))
            try:
                wait_for("the message copied", lambda: x11.clipboard() != NOTHING_COPIED)
            except TimeoutError:
                pass
            copied = x11.clipboard()
            self.check(copied == expected, f"the error report's message copies whole (copies {copied!r})")
        return report

    @staticmethod
    def report_message(report):
        """The texts of the report's labels: its message; a title bar that
        GTK 3 draws itself (on Wayland) shows the title in a label of its
        own."""
        title = os.environ["PROGRAM_NAME"]
        # Qt 6.4's labels tell their text as their name alone.
        texts = [
            text_of(a) if has_text(a) else a.name
            for a in find_all(report, pyatspi.ROLE_LABEL)
            if is_showing(a)
        ]
        return [text for text in texts if text and text != title]

    def answer_report_ok(self, report):
        """OK, the report's default button: the report closes and the
        program goes on with its main window."""
        default, _ = self.dialog_buttons(report)
        self.check([b.name for b in default] == ["OK"], "the error report's default button is OK")
        act(default[0])
        self.program.wait_closed(report, "the error report")
        self.check(self.alive(), "the program goes on after OK")
        self.check(is_showing(self.main), "the main window shows after OK")

    # --- The verdict ---

    def colours(self):
        """The comparison edit's background and text colours, as its Text
        interface tells them."""
        return text_colours(self.compared)

    def expect_colours(self, background, text, what):
        want = (COLOURS[background], COLOURS[text])
        try:
            wait_for(f"{background} with {text} text", lambda: self.colours() == want)
        except TimeoutError:
            pass
        shown = self.colours()
        self.check(shown == want,
                   f"{what}: edtHash1 is {background} {want[0]} with text {want[1]} "
                   f"(is {shown[0]} with text {shown[1]})")

    def expect_verdict(self, background, what, text_drawn=False):
        """edtHash1 turns BACKGROUND with white text; on X11 the screen shows
        it, and with TEXT_DRAWN its text is drawn in white: none of it black,
        and at least a pixel of pure white for each character, whatever the
        font (a smoothed glyph blends its edges into the background, and a
        small one may keep few pixels of the text's own colour)."""
        self.expect_colours(background, "White", what)
        if ON_X11:
            self.expect_pixels(background, what)
            if text_drawn:
                shot = x11.screenshot()
                white = x11.count_colour(shot, self.text_area(self.compared), COLOURS["White"])
                black = x11.count_colour(shot, self.text_area(self.compared), COLOURS["Black"])
                characters = len(text_of(self.compared).strip())
                self.check(white >= characters and black == 0,
                           f"{what}: the text of edtHash1 is drawn white "
                           f"({white} white, {black} black pixels)")

    def text_area(self, edit):
        """The edit's text area on the screen, as GTK lays it out inside the
        edit's frame (facts: Form1_EDIT_TextArea)."""
        name = "edtHash" if same(edit, self.digest) else "edtHash1"
        extents = edit.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        left, top, width, height = (int(n) for n in fact(f"Form1_{name}_TextArea").split())
        return extents.x + left, extents.y + top, width, height

    def expect_pixels(self, background, what):
        """On X11: the edit's right end, where no text reaches, is that
        colour on a screenshot. The edit's attributes change before the
        screen does (the program paints it at its next frame), so the
        screen is awaited too."""
        x, y, width, height = self.text_area(self.compared)
        x, y = x + width - 8, y + height // 2
        try:
            wait_for(f"{background} on the screen",
                     lambda: x11.pixel(x11.screenshot(), x, y) == COLOURS[background])
        except TimeoutError:
            pass
        shown = x11.pixel(x11.screenshot(), x, y)
        self.check(shown == COLOURS[background],
                   f"{what}: the screen shows {COLOURS[background]} at the edit's end (shows {shown})")

    def expect_blank(self, edit, what):
        """The edit holds no text and, on X11, its text area shows one
        colour only, from just right of where an empty edit's cursor
        stands."""
        self.check(text_of(edit) == "", f"{what}: {describe(edit)} is empty (holds {text_of(edit)!r})")
        if ON_X11:
            x, y, width, height = self.text_area(edit)
            colours = x11.distinct_colours(x11.screenshot(), (x + 8, y, width - 16, height))
            self.check(colours == 1, f"{what}: {describe(edit)} shows nothing ({colours} colours)")

    def compare(self, text, background):
        set_text(self.compared, text)
        act(self.button("Button1"))
        self.expect_verdict(background, f"compare {text!r}", text_drawn=bool(text))

    # --- The end ---

    def exit(self, by="button"):
        """The program ends with 0 by "Esci", the button or the menu item,
        by the window manager's close key or, on X11, by the close button of
        the frame it draws."""
        if by == "button":
            fire(self.button("Button2"))
        elif by == "close key":
            if not self.close_by_key(self.main):
                raise RuntimeError("no key reaches the window manager here")
        elif by == "frame":
            if not ON_X11:
                raise RuntimeError("the window manager's frame is ours on X11 alone")
            x11.click_close_button(x11.window(self.program.process.pid, fact("Form1_Caption")))
        else:
            menu = find_menu(self.main, fact("Form1_MenuItem1_Caption"))
            item = find_all(menu, pyatspi.ROLE_MENU_ITEM, fact("Form1_MenuItem4_Caption"))
            self.check(len(item) == 1, "the File menu holds one item Esci")
            fire(item[0])
        self.exited = True
        status = self.program.wait_exit()
        self.check(status == 0, f"the program ends by Esci ({by}) with exit code 0 (with {status})")

    def stop(self):
        self.program.stop()
