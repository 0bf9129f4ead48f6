"""What AT-SPI does not see of a program on our X server (scripts/with-x,
Xvfb and openbox): the window manager's windows and frames, the
clipboard's owner as X clients see it, and the screen's pixels
(pictures.py). Used by the flows on X11 alone, through xdotool, xprop,
xwininfo and xclip, each call bounded in time."""

import os
import subprocess

import pictures
from driver import wait_for
from pictures import count_colour, distinct_colours, pixel  # noqa: F401 (the flows' own)

# Openbox's default title bar (layout NLIMC): the buttons stand at its right
# end, close outermost, each a step wide; the close button's centre is this
# far inside the frame's edge (as lib.sh's title_button_point).
OPENBOX_CLOSE_INSET = 11
OPENBOX_BUTTON_STEP = 18


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True, timeout=20).stdout


def windows(pid, title):
    """The visible X windows of the process PID with the exact TITLE."""
    said = subprocess.run(
        ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", f"^{title}$"],
        capture_output=True, text=True, timeout=10,
    ).stdout
    return [int(w) for w in said.split()]


def window(pid, title, other_than=()):
    """The one visible X window of PID titled TITLE that is none of
    OTHER_THAN, once there is one."""
    return wait_for(f"the X window {title!r}",
                    lambda: next((w for w in windows(pid, title) if w not in other_than), None))


def all_windows(pid):
    """Every top-level X window of the process PID, mapped or not: the
    toolkit marks each with the process id as soon as it makes it."""
    said = subprocess.run(["xdotool", "search", "--pid", str(pid)], capture_output=True,
                          text=True, timeout=10).stdout
    return sorted(int(w) for w in said.split())


def prop(wid, name):
    """xprop's value of the property, after its '= ' or '# '."""
    said = run("xprop", "-id", str(wid), name)
    for mark in (" = ", " # "):
        if mark in said:
            return said.split(mark, 1)[1].strip()
    return ""


def transient_for(wid):
    value = prop(wid, "WM_TRANSIENT_FOR")
    return int(value, 16) if value.startswith("0x") else None


def geometry(wid):
    """The client area's absolute left, top, width and height."""
    info = dict(
        line.strip().split(": ", 1)
        for line in run("xwininfo", "-id", str(wid)).splitlines()
        if ": " in line
    )
    return tuple(int(info[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                          "Width", "Height"))


def click_close_button(wid):
    """The close button of the title bar that openbox draws on the window."""
    _, right, top, _ = (int(n) for n in prop(wid, "_NET_FRAME_EXTENTS").split(", "))
    x, y, width, _ = geometry(wid)
    px, py = x + width + right - OPENBOX_CLOSE_INSET, y - top // 2
    run("xdotool", "mousemove", "--sync", str(px), str(py), "click", "1")


def clipboard():
    """The clipboard's text as another X client pastes it."""
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                          text=True, timeout=5).stdout


def clipboard_mark(text):
    """TEXT on the clipboard, held by an xclip that lives until another
    program takes the clipboard or the X server ends, so that a copy that
    did not happen is seen."""
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text, text=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=10)
    wait_for("the mark on the clipboard", lambda: clipboard() == text)


# --- The screen's pixels ---


def screenshot():
    return pictures.screenshot(os.path.join(os.environ["WORK"], "flows-shot.png"))
