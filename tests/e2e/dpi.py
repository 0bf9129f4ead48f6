#!/usr/bin/python3
"""Readable at every resolution: what the running program shows, read over
AT-SPI as a screen reader reads it, on one desktop of the table in dpi.sh.

Usage: dpi.py DPI RESULTS. The program runs scaled to DPI (the desktop's
resolution); the windows' designed places and sizes come from
sumvero_e2e_facts, read at the designed 96 dpi (FACT_* in the environment, as
for accessible.py). AT-SPI tells places and sizes in the toolkit's own
pixels, which the toolkit draws at its scale E2E_TOOLKIT_SCALE (a fraction,
1 unless set): a toolkit that scales by the resolution itself (Qt) leaves
the program that much less to scale, and on X11 each window's size on the
screen is its size in the toolkit's pixels times that scale. In both
windows: the client area is the designed size times DPI/96, to the pixel
in the toolkit's pixels (the menu bar may take more than its designed
height only if its titles need it, and then the window is taller by as
much); every control stands at its designed place times the scale, to the
pixel, inside its window; every character of every label, button and menu
title lies inside its control (a menu title's item, inside the menu bar);
no two texts overlap, and no label's text
runs into another control, such as the edit below it (by more than the
pixel of a line's gap that the designed look has). The texts' heights, in
the screen's pixels, go to RESULTS (JSON) for dpi.sh's comparison across the
table. Opens the About window
through its button's click action and leaves it open.
"""

import json
import os
import sys
import time
from fractions import Fraction

import pyatspi

import x11
from driver import (
    CLICK,
    Failures,
    action_index,
    character_window_extents,
    descendants,
    fact,
    has_state,
    is_menu_title,
    program_on_bus,
    same,
    showing_frames,
    wait_for,
    window_content,
    window_extents,
)
from gi.repository import Atspi

DESIGN_PPI = 96
# The screen's pixels per pixel of the toolkit's.
TOOLKIT_SCALE = Fraction(os.environ.get("E2E_TOOLKIT_SCALE", "1"))
# Roles of the controls whose texts are read (and the menu bar's titles),
# and the classes they show.
TEXT_ROLES = {pyatspi.ROLE_LABEL, pyatspi.ROLE_PUSH_BUTTON}
# A picture is an icon to GTK, an image to Qt.
PICTURE_ROLES = {pyatspi.ROLE_ICON, pyatspi.ROLE_IMAGE}
ROLES_OF_CLASS = {
    "TButton": {pyatspi.ROLE_PUSH_BUTTON},
    "TEdit": {pyatspi.ROLE_TEXT},
    "TLabel": {pyatspi.ROLE_LABEL},
    "TImage": PICTURE_ROLES,
}
# Controls that a label's text must keep out of.
CONTROL_ROLES = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT} | PICTURE_ROLES


def mul_div(number, numerator, denominator):
    """Rounded to the nearest integer, halves away from zero."""
    product = number * numerator
    quotient, remainder = divmod(abs(product), denominator)
    if 2 * remainder >= denominator:
        quotient += 1
    return quotient if product >= 0 else -quotient


class Box:
    def __init__(self, x, y, width, height):
        self.x, self.y, self.width, self.height = x, y, width, height

    @classmethod
    def of(cls, accessible):
        return cls(*window_extents(accessible))

    @property
    def right(self):
        return self.x + self.width

    @property
    def bottom(self):
        return self.y + self.height

    def inside(self, other):
        return (
            self.x >= other.x
            and self.y >= other.y
            and self.right <= other.right
            and self.bottom <= other.bottom
        )

    def overlaps(self, other, slack=0):
        return (
            self.x < other.right - slack
            and other.x < self.right - slack
            and self.y < other.bottom - slack
            and other.y < self.bottom - slack
        )

    def __repr__(self):
        return f"({self.x},{self.y} {self.width}x{self.height})"


def text_boxes(accessible):
    """The boxes of the accessible's characters, and of all of them."""
    text = accessible.queryText()
    boxes = [
        Box(*character_window_extents(text, i))
        for i in range(text.characterCount)
        if not text.getText(i, i + 1).isspace()
    ]
    if not boxes:
        return [], None
    x, y = min(b.x for b in boxes), min(b.y for b in boxes)
    whole = Box(x, y, max(b.right for b in boxes) - x, max(b.bottom for b in boxes) - y)
    return boxes, whole


def layout(frame):
    """Every showing accessible's role, name and box in the window."""
    return [
        (a.getRole(), a.name, repr(Box.of(a)))
        for a in descendants(frame)
        if has_state(a, pyatspi.STATE_SHOWING)
    ]


def settle(frame):
    """Waits until the window is laid out: its client area at its corner
    and every box as it was a moment before."""
    last = [None]

    def settled():
        client = Box.of(window_content(frame))
        now = layout(frame)
        same_as_before, last[0] = now == last[0], now
        time.sleep(0.3)
        return (client.x, client.y) == (0, 0) and same_as_before

    wait_for("the window laid out", settled)


def on_screen(length):
    """A length in the toolkit's pixels, in the screen's."""
    return mul_div(length, TOOLKIT_SCALE.numerator, TOOLKIT_SCALE.denominator)


def scaled(length, ppi):
    """A designed length at PPI, in the toolkit's pixels."""
    return mul_div(length, ppi * TOOLKIT_SCALE.denominator, DESIGN_PPI * TOOLKIT_SCALE.numerator)


def check_window(failures, form_name, frame, ppi, heights, x_window):
    scale = lambda n: scaled(n, ppi)  # noqa: E731
    settle(frame)
    showing = [a for a in descendants(frame) if has_state(a, pyatspi.STATE_SHOWING)]
    # The window's content: the client area with the menu bar on top.
    window = Box.of(window_content(frame))
    menu_bars = [a for a in showing if a.getRole() == pyatspi.ROLE_MENU_BAR]
    menu_height = Box.of(menu_bars[0]).height if menu_bars else 0
    designed_menu = scale(int(fact(f"{form_name}_MenuBarHeight")))
    width, height = (scale(int(n)) for n in fact(f"{form_name}_ClientSize").split())
    failures.check(
        menu_height >= designed_menu,
        f"{form_name}: the menu bar is at least {designed_menu} high (is {menu_height})",
    )
    if x_window is not None:
        _, _, shown_width, shown_height = x11.geometry(x_window)
        wanted = (on_screen(window.width), on_screen(window.height))
        failures.check(
            (shown_width, shown_height) == wanted,
            f"{form_name} is {wanted[0]}x{wanted[1]} on the screen, at the toolkit's scale of "
            f"{TOOLKIT_SCALE} (is {shown_width}x{shown_height})",
        )
    failures.check(
        (window.width, window.height - menu_height) == (width, height),
        f"{form_name}: the client area is {width}x{height} below a menu bar of {menu_height} "
        f"(is {window.width}x{window.height - menu_height})",
    )

    # Each shown control at its designed place and size times the scale,
    # inside the window. Labels size themselves to their text: their corner.
    for entry in fact(f"{form_name}_Shown").split():
        name, class_name = entry.split(":")
        roles = ROLES_OF_CLASS.get(class_name)
        if roles is None:
            continue
        left, top, w, h = (scale(int(n)) for n in fact(f"{form_name}_{name}").split())
        top += menu_height
        found = [
            a
            for a in showing
            if a.getRole() in roles
            and (Box.of(a).x, Box.of(a).y) == (left, top)
        ]
        what = f"{form_name}.{name}"
        failures.check(len(found) == 1, f"{what} stands at {left},{top}")
        if len(found) != 1:
            continue
        box = Box.of(found[0])
        if class_name != "TLabel":
            failures.check(
                (box.width, box.height) == (w, h),
                f"{what} is {w}x{h} (is {box.width}x{box.height})",
            )
        failures.check(box.inside(window), f"{what} {box} lies inside the window {window}")

    # Every text inside its control; no two texts overlap, and no label's
    # text runs into a control.
    texts, label_texts = [], []
    for accessible in showing:
        if accessible.getRole() not in TEXT_ROLES and not is_menu_title(accessible):
            continue
        boxes, whole = text_boxes(accessible)
        if whole is None:
            continue
        control = Box.of(accessible)
        what = f"{form_name} {accessible.getRoleName()} {accessible.name!r}"
        if is_menu_title(accessible):
            # A menu title's room is its item, and the item's the bar.
            bar = Box.of(menu_bars[0])
            failures.check(control.inside(bar), f"{what} {control} lies inside the menu bar {bar}")
        outside = [b for b in boxes if not b.inside(control)]
        failures.check(
            not outside and whole.inside(window),
            f"{what}: every character inside {control}"
            + (f" (not {outside[0]})" if outside else ""),
        )
        texts.append((what, whole))
        if accessible.getRole() == pyatspi.ROLE_LABEL:
            label_texts.append((what, whole))
        heights[f"{form_name} {accessible.name}"] = float(whole.height * TOOLKIT_SCALE)
    for i, (what, box) in enumerate(texts):
        for other_what, other_box in texts[i + 1 :]:
            # A line's box holds the font's line gap under its letters: in
            # the designed look it reaches a pixel into the line below.
            failures.check(
                not box.overlaps(other_box, slack=1),
                f"{what} {box} and {other_what} {other_box} do not overlap",
            )
    # What the label room's bottom limit (LabelRoom) is for: a label drawn smaller rather than
    # into the edit below it.
    controls = [
        (f"{form_name} {a.getRoleName()} {a.name!r}", Box.of(a))
        for a in showing
        if a.getRole() in CONTROL_ROLES
    ]
    for what, box in label_texts:
        for control_what, control in controls:
            failures.check(
                not box.overlaps(control, slack=1),
                f"{what} {box} keeps out of {control_what} {control}",
            )


def check_both_windows(failures, ppi, heights):
    """Checks the main window as the program shows it, opens the About
    window through the Info button's click action and checks it too; gives
    both windows' frames."""
    application = program_on_bus()

    def frames():
        return showing_frames(application)

    main_frame = wait_for("the main window's frame", frames)[0]
    # On X11, the windows as the X server has them: the About window's title
    # may be the main window's.
    on_x11 = "DISPLAY" in os.environ
    pid = application.get_process_id()
    main_x = x11.window(pid, fact("Form1_Caption")) if on_x11 else None
    check_window(failures, "Form1", main_frame, ppi, heights, main_x)

    info = fact("Form1_Button3_Caption")
    button = wait_for(
        "the Info button",
        lambda: next(
            (
                a
                for a in descendants(main_frame)
                if a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == info
            ),
            None,
        ),
    )
    button.queryAction().doAction(action_index(button, CLICK))
    about_frame = wait_for(
        "the About window's frame",
        lambda: next((f for f in frames() if not same(f, main_frame)), None),
    )
    about_x = x11.window(pid, fact("Form2_Caption"), other_than=[main_x]) if on_x11 else None
    check_window(failures, "Form2", about_frame, ppi, heights, about_x)
    return main_frame, about_frame


def main():
    ppi, results = int(sys.argv[1]), sys.argv[2]
    Atspi.set_timeout(5000, 30000)
    failures = Failures()
    heights = {}

    check_both_windows(failures, ppi, heights)

    with open(results, "w", encoding="utf-8") as out:
        json.dump(heights, out)
    if failures:
        print(f"{len(failures)} of the checks failed at {ppi} dpi", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
