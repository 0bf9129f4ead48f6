#!/usr/bin/python3
"""What assistive technology learns of the running program through AT-SPI.

Run by accessible.sh on a private AT-SPI bus while the program runs with the
accessibility bridge. Each control is found by the place that its window's
description gives it (the accessible whose top-left corner in its window is
that place), so a name or relation hung on the wrong control is caught. What
the descriptions say (places, captions, the control a label names, what is
shown) comes from sumvero_e2e_facts, which builds the windows with the
program's own loader: accessible.sh passes each of its facts NAME in the
environment as FACT_NAME, a list's items joined by spaces. The expected
addresses come from the program's settings, the program's name on the bus
from PROGRAM_NAME (the environment too). Every wait is bounded by E2E_WAIT
seconds (driver.py, the library of these checks). Usage: accessible.py
"""

import os
import sys

import pyatspi

from driver import (
    Failures,
    describe,
    descendants,
    fact,
    fire,
    has_state,
    program_on_bus,
    same,
    showing_frames,
    targets,
    wait_for,
    window_extents,
)
from gi.repository import Atspi

# The edits of the main window and the labels that name them.
LABELLED = [
    ("Form1", "edtHash", "Label1"),
    ("Form1", "edtHash1", "Label2"),
]
# Labels that open a web page, and the setting holding its address.
LINKS = [
    ("Form1", "Label3", "ProductPageURL"),
    ("Form2", "Label5", "MakerHomePageURL"),
    ("Form2", "Label2", "AuthorHomePageURL"),
]
# Controls that the description hides.
HIDDEN = [("Form1", "rgHashMethod")]
# The main window's button that opens the About window (Form2).
ABOUT_BUTTON = ("Form1", "Button3")


class Window:
    """A window of the program: what its description says and its
    accessible frame."""

    def __init__(self, form_name, frame):
        self.form_name = form_name
        self.frame = frame
        # Control places are in the client area, below the menu bar if any.
        self.top_offset = int(fact(f"{form_name}_MenuBarHeight"))

    def fact(self, name, default=None):
        return fact(f"{self.form_name}_{name}", default)

    def caption(self, name):
        return self.fact(f"{name}_Caption")

    def is_shown(self, name):
        return name in (shown.split(":")[0] for shown in self.fact("Shown").split())

    def accessible_at(self, name, role):
        """The accessible of the role whose corner is where the description
        puts the control."""
        left, top, _, _ = (int(number) for number in self.fact(name).split())
        corner = (left, top + self.top_offset)

        def find():
            for accessible in descendants(self.frame):
                if accessible.getRole() != role:
                    continue
                if window_extents(accessible)[:2] == corner:
                    return accessible
            return None

        return wait_for(f"{self.form_name}.{name} at {corner}", find)


def main():
    Atspi.set_timeout(5000, 30000)
    failures = Failures()

    application = program_on_bus()

    def frames():
        return showing_frames(application)

    main_frame = wait_for("the main window's frame", frames)[0]
    windows = {"Form1": Window("Form1", main_frame)}

    for form_name, edit_name, label_name in LABELLED:
        window = windows[form_name]
        caption = window.caption(label_name)
        named = window.fact(f"{label_name}_FocusControl", "")
        failures.check(
            named == edit_name,
            f"{form_name}.{label_name} names {edit_name} in the description (names {named!r})",
        )
        edit = window.accessible_at(edit_name, pyatspi.ROLE_TEXT)
        label = window.accessible_at(label_name, pyatspi.ROLE_LABEL)
        what = f"{form_name}.{edit_name}"
        failures.check(edit.name == caption, f"{what} is named {caption!r} (is {edit.name!r})")
        labelled_by = targets(edit, pyatspi.RELATION_LABELLED_BY)
        failures.check(
            len(labelled_by) == 1 and same(labelled_by[0], label),
            f"{what} is labelled by {label_name} {caption!r} "
            f"(is by {[describe(t) for t in labelled_by]})",
        )
        label_for = targets(label, pyatspi.RELATION_LABEL_FOR)
        failures.check(
            len(label_for) == 1 and same(label_for[0], edit),
            f"{form_name}.{label_name} is the label for {edit_name} "
            f"(is for {[describe(t) for t in label_for]})",
        )

    for form_name, control_name in HIDDEN:
        window = windows[form_name]
        caption = window.caption(control_name)
        what = f"{form_name}.{control_name}"
        failures.check(not window.is_shown(control_name), f"{what} is hidden by its description")
        group = wait_for(
            what,
            lambda: next((a for a in descendants(window.frame) if a.name == caption), None),
        )
        parts = [group, *descendants(group)]
        shown = [describe(a) for a in parts if has_state(a, pyatspi.STATE_SHOWING)]
        failures.check(
            not has_state(group, pyatspi.STATE_VISIBLE) and not shown,
            f"{what} and its {len(parts) - 1} parts are not showing (showing: {shown})",
        )

    # The About window opens as a screen reader user opens it: through the
    # button's click action, whose answer GTK 3 gives only once the modal
    # window has closed: asked for without waiting for it.

    form_name, button_name = ABOUT_BUTTON
    button = windows[form_name].accessible_at(button_name, pyatspi.ROLE_PUSH_BUTTON)
    caption = windows[form_name].caption(button_name)
    failures.check(button.name == caption, f"{form_name}.{button_name} is {caption!r}")
    fire(button)
    about_frame = wait_for(
        "the About window's frame",
        lambda: next((f for f in frames() if not same(f, main_frame)), None),
    )
    windows["Form2"] = Window("Form2", about_frame)

    for form_name, label_name, setting in LINKS:
        window = windows[form_name]
        address = os.environ[setting]
        label = window.accessible_at(label_name, pyatspi.ROLE_LABEL)
        failures.check(
            label.description == address,
            f"{form_name}.{label_name} {label.name!r} is described as {address!r} "
            f"(is {label.description!r})",
        )

    if failures:
        print(f"{len(failures)} of the checks failed", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
