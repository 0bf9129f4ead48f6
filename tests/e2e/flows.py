#!/usr/bin/python3
"""The program's flows from end to end, driven over AT-SPI (driver.py,
session.py) as a user goes through them, on X11 or natively on Wayland alike.

Usage: flows.py FLOW... with each FLOW one of:
  phrase   the digest of each phrase of a table, through the input dialog
           (OK), and a cancelled dialog that changes nothing;
  file     the digest of a file chosen in the open-file dialog;
  compare  the digest of a file, copied from its edit (on X11 another
           program pastes it), pasted into the comparison edit and compared,
           then each text of a table typed there and compared: green or red,
           with white text; the same file chosen again resets the edit to
           empty black on white, and so does another;
  error    a FIFO chosen as the file: the error report over the main window
           with the program's name and its message; after OK both edits are
           empty, the comparison edit white, and the next file is hashed;
  error_name
           a file whose name is not UTF-8 (a FIFO), chosen from the list of
           its folder with the list's cursor and Return: the error report names it in the
           display form of file names, and what a screen reader reads of
           every object is valid UTF-8 while the report is up; after OK the
           window goes on;
  link     the product name of the main window starts the browser once per
           click and leaves no zombie; with no browser on PATH a click shows
           nothing; a browser program that cannot start brings the error
           report, and the program goes on;
  about    the About window through the Info button, its links through the
           stand-in browser, then the product link of the main window;
  about_no_browser
           (X11) the About window's links with no browser on PATH: nothing
           shows, no window is made, the About window stays;
  exit_button, exit_menu, exit_close, exit_frame
           the program ends with exit code 0 by "Esci", the button or the
           menu item, by the window manager's close key or (X11) by the close
           button of its frame, right after a digest; each also as
           exit_WAY_after_compare, right after a compare and without the
           file chooser (run so under LeakSanitizer);
  layout   the main window's buttons and edits at their designed sizes and
           places in the client area, in the toolkit's own pixels, and the
           toolkit drawing at the whole scale E2E_TOOLKIT_SCALE (1 unless
           set): a toolkit that scales by a whole factor itself (GTK 3 on a
           scaled Wayland output) leaves the program nothing to scale at the
           designed resolution.
Each flow starts the program anew (once for each of its runs) and ends it by
"Esci", checking its exit code. Run by flows.sh on a private AT-SPI bus,
which exports what session.py reads. Links are clicked with the pointer on
X11, as a mouse clicks them, and through their actions elsewhere. The window
manager's close key (alt+F4) is pressed through the Wayland compositor
(scripts/with-wayland) or, with E2E_X11_KEYS=1, by xdotool on X11; with
neither, the About window is left open and the program stopped.
"""

import os
import stat
import subprocess
import sys
import traceback

import pyatspi
from gi.repository import GLib

import x11
from driver import (
    CLICK,
    Failures,
    act,
    action_index,
    describe,
    descendants,
    fact,
    find,
    fire,
    has_state,
    is_qt,
    is_showing,
    same,
    set_text,
    text_of,
    wait_for,
    window_extents,
)
from session import (
    ON_X11,
    WORK,
    Session,
    browser_calls,
    browsers_reaped,
    facts,
    md5_text,
    sample_file,
)

PHRASES = ["abc", "", "una frase con spazi  ", "perché ☺", "x" * 300]


def flow_phrase(start):
    session = start()
    for phrase in PHRASES:
        session.phrase(phrase)
        session.wait_digest(md5_text(phrase.encode()), f"the phrase {phrase[:20]!r}")
    before = text_of(session.digest)
    session.phrase("annullata", confirm=False)
    # The handler has run to its end once the compare after it has painted.
    act(session.button("Button1"))
    session.expect_verdict("Red" if before else "Green", "a compare after Cancel")
    session.check(text_of(session.digest) == before, "Cancel leaves edtHash as it was")


def flow_file(start):
    session = start()
    path, expected = sample_file("flows sample.bin", 5000)
    session.choose_file(path)
    session.wait_digest(expected, "the chosen file")
    return session


def expect_reset(session, what):
    """edtHash1 back to empty black on white, as a new digest leaves it."""
    session.expect_colours("White", "Black", what)
    session.expect_blank(session.compared, what)


def flow_compare(start):
    session = start()
    path, expected = sample_file("flows compare.bin", 3000)
    session.choose_file(path)
    session.wait_digest(expected, "the chosen file")
    # The digest copied out of its edit, as ctrl+A ctrl+C copy it, then
    # pasted into the comparison edit, as ctrl+V pastes it.
    session.digest.queryEditableText().copyText(0, len(expected))
    if ON_X11:
        try:
            wait_for("the digest on the clipboard", lambda: x11.clipboard() == expected)
        except TimeoutError:
            pass
        held = x11.clipboard()
        session.check(held == expected, f"the clipboard holds the digest (holds {held!r})")
    set_text(session.compared, "")
    session.compared.queryEditableText().pasteText(0)
    wait_for("the pasted digest", lambda: text_of(session.compared) == expected)
    act(session.button("Button1"))
    session.expect_verdict("Green", "the pasted digest", text_drawn=True)
    cases = [
        ("0" * 32, "Red"),
        (expected.lower(), "Red"),
        (expected + " ", "Red"),
        (expected, "Green"),
    ]
    for text, background in cases:
        session.compare(text, background)
    # The same file again: the edit is reset once the dialog has closed,
    # before the digest.
    session.choose_file(path)
    expect_reset(session, "the same file chosen again")
    session.wait_digest(expected, "the same file chosen again")
    session.compare(expected, "Green")
    # Another file, whose digest shows only once the handler has done: until
    # then the program drops what the user does (the exit that ends the flow).
    other, other_expected = sample_file("flows compare 2.bin", 3000)
    session.choose_file(other)
    session.wait_digest(other_expected, "another file")
    expect_reset(session, "another file")


def flow_error(start):
    session = start()
    fifo = os.path.join(WORK, "a fifo")
    os.mkfifo(fifo)
    after, after_expected = sample_file("after.txt", 100)
    # What the program's own file stream says of the FIFO, as the report
    # puts it.
    expected = facts("open-file-report", fifo).decode()
    # A verdict first, so that the reset before the dialog shows.
    session.compare("ABC", "Red")
    session.choose_file(fifo)
    session.answer_report_ok(session.error_report(expected))
    expect_reset(session, "after the error")
    session.expect_blank(session.digest, "after the error")
    session.choose_file(after)
    session.wait_digest(after_expected, "the next file, after the error")


def read_everything(session):
    """What a screen reader (Orca) reads of the program: every object's
    name, description and text, walked from the application down. Returns
    the texts that are not valid UTF-8 (PyGObject refuses to decode them),
    with where they were found. The program that sends such a text over
    D-Bus aborts in libdbus's check of it."""
    bad = []

    def read(what, accessible, get):
        try:
            get()
        except UnicodeDecodeError as error:
            bad.append(f"{what} of {describe(accessible)}: {error}")

    for accessible in [session.program.application, *descendants(session.program.application)]:
        read("the name", accessible, lambda: accessible.name)
        read("the description", accessible, lambda: accessible.description)
        try:
            text = accessible.queryText()
        except NotImplementedError:
            continue
        read("the text", accessible, lambda: text.getText(0, -1))
    return bad


def flow_error_name(start):
    # GTK+ 2's dialog opens on its list of files, not in its location field.
    session = start(location_field=False)
    folder = os.path.join(WORK, "odd names")
    os.mkdir(folder)
    name = os.fsdecode(os.path.join(os.fsencode(folder), b"\xff\xfe.fifo"))
    os.mkfifo(name)
    first, first_expected = os.path.join(folder, "a.txt"), md5_text(b"a\n")
    with open(first, "wb") as out:
        out.write(b"a\n")
    qt = is_qt(session.main)
    if qt:
        # A FIFO whose name is UTF-8, which Qt's dialog lists beside a.txt.
        os.mkfifo(os.path.join(folder, "b pipe"))
    session.choose_file(first)
    session.wait_digest(first_expected, "a.txt")
    if qt:
        flow_error_name_qt(session)
        return
    # The dialog opens again in that folder with a.txt chosen. The FIFO,
    # next in its list, gets the list's cursor as a screen reader moves it
    # (GTK 3's list takes the first Down to show its cursor only), then
    # Return chooses it.
    dialog = session.open_file_dialog()
    find(dialog, pyatspi.ROLE_TABLE_CELL, "a.txt", what="a.txt chosen in the list",
         test=lambda a: has_state(a, pyatspi.STATE_SELECTED))
    fifo = find(dialog, pyatspi.ROLE_TABLE_CELL, what="the FIFO in the list",
                test=lambda a: ".fifo" in a.name)
    fifo.queryComponent().grabFocus()
    # The list's cells are made anew as its rows change: found again.
    find(dialog, pyatspi.ROLE_TABLE_CELL, what="the FIFO chosen in the list",
         test=lambda a: ".fifo" in a.name and has_state(a, pyatspi.STATE_SELECTED))
    if not session.press_keys(dialog, "Return"):
        raise RuntimeError("no key reaches the open-file dialog here")
    message = facts("open-file-report", name)
    shown = GLib.filename_display_name(name)
    # The message may keep the name's bytes; what is shown names the file in
    # its display form.
    expected = message.replace(os.fsencode(name), shown.encode()).decode("utf-8", "replace")
    report = session.error_report(expected)
    said = session.report_message(report)
    session.check(any(shown in text for text in said),
                  f"the error report names the file as {shown!r} (says {said})")
    try:
        bad = read_everything(session)
    except Exception:
        if session.alive():
            raise
        bad = []
    if not session.alive():
        session.exited = True
        session.check(False, f"the program lives while its objects are read ({session.program.ending()})")
        return
    session.check(not bad, f"every text a screen reader reads is valid UTF-8 (not {bad})")
    session.answer_report_ok(report)
    session.phrase("abc")
    session.wait_digest(md5_text(b"abc"), "a phrase after the report")


def flow_error_name_qt(session):
    """Qt lists no file whose name is not UTF-8: its folders' listings skip
    a name that it cannot decode (QDirIterator, as EILSEQ), and no text of
    Qt's can name the file, typed or given. The program never gets such a
    name from Qt's dialog, so no report can name one. The dialog opens
    again on a.txt, and what it lists is checked instead: the FIFO whose
    name is UTF-8, and not the other; after Cancel the program goes on."""
    dialog = session.open_file_dialog()
    find(dialog, pyatspi.ROLE_TABLE_CELL, "a.txt", what="a.txt chosen in the list",
         test=lambda a: has_state(a, pyatspi.STATE_SELECTED))
    find(dialog, pyatspi.ROLE_TABLE_CELL, "b pipe", what="the FIFO of a UTF-8 name in the list")
    listed = [a.name for a in descendants(dialog) if a.getRole() == pyatspi.ROLE_TABLE_CELL]
    session.check(not any(".fifo" in name for name in listed),
                  f"Qt's dialog leaves out the FIFO whose name is not UTF-8 (lists {listed})")
    default, others = session.dialog_buttons(dialog)
    session.check(len(others) == 1, f"the open-file dialog has Cancel beside Open "
                  f"(has {[describe(b) for b in default + others]})")
    act(others[0])
    session.program.wait_closed(dialog, "the open-file dialog")
    session.phrase("abc")
    session.wait_digest(md5_text(b"abc"), "a phrase after the dialog")


# --- Links ---


def has_links(label):
    """The label holds links of its text (GTK 3's labels with markup)."""
    try:
        return label.queryHypertext().getNLinks() > 0
    except NotImplementedError:
        return False


def click_with_pointer(session, label):
    """A click of the pointer on the label's text, where the program knows
    its place on the screen (an X11 program's): through the Wayland
    compositor or, on X11, by AT-SPI (XTEST)."""
    if os.environ.get("GDK_BACKEND") == "wayland" or os.environ.get("QT_QPA_PLATFORM") == "wayland":
        raise RuntimeError(f"{describe(label)} has no action, and a Wayland window's place "
                           "on the screen is unknown to it")
    extents = label.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = extents.x + extents.width // 2, extents.y + extents.height // 2
    if "WITH_WAYLAND_BUS" in os.environ:
        session.compositor().click(x, y, lambda: x_pointer() == (x, y))
    else:
        from gi.repository import Atspi

        Atspi.generate_mouse_event(x, y, "b1c")


def activate_link(session, window, label):
    """A link label's click, as a user can make it: on X11 with the pointer,
    as a mouse clicks it; elsewhere the label's own action when it has one;
    else, for a label whose text holds the link, the focus on the label and
    Return, as from the keyboard; else the pointer."""
    if ON_X11:
        click_with_pointer(session, label)
        return
    if action_index(label, CLICK) is not None:
        fire(label, CLICK)
        return
    if has_links(label) and has_state(label, pyatspi.STATE_FOCUSABLE):
        label.queryComponent().grabFocus()
        wait_for(f"the focus on {describe(label)}", lambda: has_state(label, pyatspi.STATE_FOCUSED))
        if not session.press_keys(window, "Return"):
            raise RuntimeError(f"no key reaches {describe(label)} here")
        return
    click_with_pointer(session, label)


def x_pointer():
    """Where the X server (here Xwayland) has the pointer."""
    said = subprocess.run(["xdotool", "getmouselocation", "--shell"], capture_output=True,
                          text=True, timeout=10).stdout
    place = dict(line.split("=", 1) for line in said.split())
    return int(place.get("X", -1)), int(place.get("Y", -1))


def link_label(session, window, caption_fact, setting):
    """The described label: the program describes a link by its address; a
    title bar that GTK 3 draws itself (on Wayland) shows the window's
    caption in a label of its own."""
    address = os.environ[setting]
    label = find(window, pyatspi.ROLE_LABEL, fact(caption_fact), test=lambda a: a.description)
    session.check(label.description == address,
                  f"{fact(caption_fact)!r} is described as {address!r} (is {label.description!r})")
    return label, address


def click_links(session, window, links, calls):
    """Each link clicked twice; each click starts the browser once on its
    address, after the CALLS before it; afterwards every browser has been
    reaped."""
    for caption_fact, setting in links:
        label, address = link_label(session, window, caption_fact, setting)
        for _ in range(2):
            activate_link(session, window, label)
            calls.extend(["1", address])
            try:
                wait_for(f"the browser on {address}", lambda: browser_calls() == calls)
            except TimeoutError:
                pass
            got = browser_calls()
            session.check(got == calls,
                          f"a click on {fact(caption_fact)!r} starts the browser on {address} "
                          f"(the browser got {got})")
            calls[:] = got
            session.check(is_showing(window), f"{describe(window)} stays open after the click")
    try:
        wait_for("the browsers reaped", browsers_reaped)
    except TimeoutError:
        pass
    session.check(browsers_reaped(), "the program has reaped every browser it started")


def settled(session, what):
    """A compare of both edits empty, waited for: the program has handled
    what came before, since it handles input in order, and a modal window
    would have kept the compare from running."""
    set_text(session.compared, "")
    act(session.button("Button1"))
    session.expect_verdict("Green", what)


def empty_folder():
    folder = os.path.join(WORK, "no browser")
    os.makedirs(folder, exist_ok=True)
    return folder


def flow_link(start):
    product = [("Form1_Label3_Caption", "ProductPageURL")]
    session = start()
    click_links(session, session.main, product, [])
    session.check(is_showing(session.main), "the main window shows after the clicks")
    session.exit()

    session = start(path=empty_folder())
    label, _ = link_label(session, session.main, *product[0])
    activate_link(session, session.main, label)
    settled(session, "a click with no browser")
    others = [describe(w) for w in session.program.windows() if not same(w, session.main)]
    session.check(not others, f"a click with no browser shows no window (shows {others})")
    session.check(not browser_calls(), f"no browser ran (ran {browser_calls()})")
    session.exit()

    # An xdg-open that cannot start, before the stand-ins of the others.
    broken = os.path.join(WORK, "broken browser")
    os.makedirs(broken, exist_ok=True)
    with open(os.path.join(broken, "xdg-open"), "w", encoding="utf-8") as out:
        out.write("#!/nonexistent/interpreter\n")
    os.chmod(os.path.join(broken, "xdg-open"), stat.S_IRWXU)
    path = f"{broken}:{os.environ['PATH']}"
    address = os.environ["ProductPageURL"]
    # What the program's own launcher says when it cannot start that one.
    expected = facts("open-url-report", address, path=path).decode()
    session = start(path=path)
    label, _ = link_label(session, session.main, *product[0])
    activate_link(session, session.main, label)
    session.answer_report_ok(session.error_report(expected))
    settled(session, "after the report")
    session.check(not browser_calls(),
                  f"no other browser ran after xdg-open failed to start (ran {browser_calls()})")


def flow_about(start):
    session = start()
    calls = []
    fire(session.button("Button3"))
    about = session.program.window(fact("Form2_Caption"), other_than=[session.main])
    session.check(about.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG),
                  f"the About window is a window ({describe(about)})")
    # A pointer's click goes to it once the window manager has made it the
    # active window.
    wait_for("the About window active", lambda: has_state(about, pyatspi.STATE_ACTIVE))
    click_links(session, about, [("Form2_Label5_Caption", "MakerHomePageURL"),
                                 ("Form2_Label2_Caption", "AuthorHomePageURL")], calls)
    session.check(any(w.name == fact("Form2_Caption") for w in session.program.windows()),
                  "the About window stays open after its links")
    if not session.close_by_key(about):
        session.modal_open = True
        return
    session.program.wait_closed(about, "the About window")
    click_links(session, session.main, [("Form1_Label3_Caption", "ProductPageURL")], calls)


def flow_about_no_browser(start):
    if not ON_X11:
        raise RuntimeError("the About window's clicks are awaited through X11's clipboard")
    session = start(path=empty_folder())
    # The program's own text on the clipboard: the program answers a request
    # for it only once it has handled the input that came before the
    # request.
    set_text(session.compared, "marker")
    session.compared.queryEditableText().copyText(0, len("marker"))
    wait_for("the marker on the clipboard", lambda: x11.clipboard() == "marker")
    fire(session.button("Button3"))
    about = session.program.window(fact("Form2_Caption"), other_than=[session.main])
    wait_for("the About window active", lambda: has_state(about, pyatspi.STATE_ACTIVE))
    pid = session.program.process.pid
    windows = x11.all_windows(pid)
    for caption_fact, setting in [("Form2_Label5_Caption", "MakerHomePageURL"),
                                  ("Form2_Label2_Caption", "AuthorHomePageURL")]:
        label, _ = link_label(session, about, caption_fact, setting)
        activate_link(session, about, label)
    session.check(x11.clipboard() == "marker", "the program still holds the clipboard")
    # The clicks are handled. A message box, had one been made, would be one
    # more window of the program, mapped or not yet.
    session.check(x11.all_windows(pid) == windows, "a click without a browser makes no window")
    session.check(is_showing(about), "the About window stays open after clicks without a browser")
    session.check(not browser_calls(), f"no browser ran (ran {browser_calls()})")
    if not session.close_by_key(about):
        raise RuntimeError("no key reaches the window manager here")
    session.program.wait_closed(about, "the About window")


# --- The ways out ---


def flow_exit(start, by, after):
    if after == "file":
        session = flow_file(start)
    else:
        session = start()
        # Both edits empty: equal.
        act(session.button("Button1"))
        session.expect_verdict("Green", f"a compare before the exit by {by}")
    session.exit(by)


# --- The layout ---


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


def flow_layout(start):
    session = start()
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
        return window_extents(accessible)

    # The client area's corner in the window: where the first button stands
    # less its designed place.
    first = next(name for name, class_name in controls if class_name == "TButton")
    x, y, _, _ = box(session.button(first))
    left, top, _, _ = (int(n) for n in fact(f"Form1_{first}").split())
    corner_x, corner_y = x - left, y - top
    shown = [
        (a.getRole(), box(a))
        for a in descendants(session.main)
        if a.getRole() in roles.values() and is_showing(a)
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
    "error": flow_error,
    "error_name": flow_error_name,
    "link": flow_link,
    "about": flow_about,
    "about_no_browser": flow_about_no_browser,
    "layout": flow_layout,
}
for way, by in [("button", "button"), ("menu", "menu"), ("close", "close key"), ("frame", "frame")]:
    FLOWS[f"exit_{way}"] = lambda start, by=by: flow_exit(start, by, "file")
    FLOWS[f"exit_{way}_after_compare"] = lambda start, by=by: flow_exit(start, by, "compare")


class Runs:
    """The runs of the program that one flow makes, one after the other:
    start() ends the one before by "Esci" unless it has ended."""

    def __init__(self, failures):
        self.failures = failures
        self.sessions = []

    def start(self, **options):
        self.end()
        self.sessions.append(Session(self.failures, **options))
        return self.sessions[-1]

    def end(self):
        if self.sessions:
            last = self.sessions[-1]
            if not (last.exited or last.modal_open):
                last.exit("button")

    def stop(self):
        for session in self.sessions:
            session.stop()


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
        runs = Runs(failures)
        try:
            FLOWS[name](runs.start)
            runs.end()
        except Exception as error:
            traceback.print_exc()
            failures.check(False, f"{name}: {type(error).__name__}: {error}")
        finally:
            runs.stop()
    if failures:
        print(f"{len(failures)} of the checks failed", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
