#!/usr/bin/python3
"""What assistive technology learns of the running program through AT-SPI.

Run by accessible.sh on a private AT-SPI bus while the program runs with the
accessibility bridge. Each control is found by the place that its window's
description gives it (the accessible whose top-left corner in its window is
that place), so a name or relation hung on the wrong control is caught. The
expected names come from the descriptions, the expected addresses from the
program's settings (the environment). Every wait is bounded by E2E_WAIT
seconds. Usage: accessible.py FORMS_DIR
"""

import os
import re
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

WAIT = float(os.environ.get("E2E_WAIT", "20"))
MENU_HEIGHT = int(os.environ["MENU_HEIGHT"])
APP_NAME = "Sumvero"

# The edits of the main window and the labels that name them.
LABELLED = [
    ("TForm1", "edtHash", "Label1"),
    ("TForm1", "edtHash1", "Label2"),
]
# Labels that open a web page, and the setting holding its address.
LINKS = [
    ("TForm1", "Label3", "ProductPageURL"),
    ("TForm2", "Label5", "MakerHomePageURL"),
    ("TForm2", "Label2", "AuthorHomePageURL"),
]
# Controls that the description hides.
HIDDEN = [("TForm1", "rgHashMethod")]
# The main window's button that opens the About window (TForm2).
ABOUT_BUTTON = ("TForm1", "Button3")


def read_description(path):
    """The components of a window description: {name: {property: value}},
    the window itself under its own name and under "" (with "_class")."""
    components, stack = {}, []
    value_pattern = re.compile(r'"((?:[^"\\]|\\.)*)"|(-?\d+)|(\w+)')
    with open(path, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            stripped = line.strip()
            if not stripped or stripped.startswith("#"):
                continue
            opened = re.fullmatch(r"object (\w+): (\w+)", stripped)
            if opened:
                properties = {"_class": opened.group(2)}
                components[opened.group(1)] = properties
                if not stack:
                    components[""] = properties
                stack.append(properties)
                continue
            if stripped == "end":
                stack.pop()
                continue
            assigned = re.match(r"([\w.]+) = (.*)", stripped)
            if not assigned or not stack:
                raise ValueError(f"{path}:{number}: not understood: {stripped}")
            value = value_pattern.match(assigned.group(2))
            if value and value.group(1) is not None:
                stack[-1][assigned.group(1)] = re.sub(r"\\(.)", r"\1", value.group(1))
            elif value and value.group(2) is not None:
                stack[-1][assigned.group(1)] = int(value.group(2))
            elif value:
                stack[-1][assigned.group(1)] = value.group(3)
    return components


class Failures(list):
    def check(self, condition, what):
        print(("ok   " if condition else "FAIL ") + what)
        if not condition:
            self.append(what)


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


class Window:
    """A window of the program: its description and its accessible frame."""

    def __init__(self, forms, class_name, frame):
        self.description = forms[class_name]
        self.class_name = class_name
        self.frame = frame
        # Control places are in the client area, below the menu bar if any.
        self.top_offset = MENU_HEIGHT if "Menu" in self.description[""] else 0

    def control(self, name):
        return self.description[name]

    def accessible_at(self, name, role):
        """The accessible of the role whose corner is where the description
        puts the control."""
        place = self.control(name)
        corner = (place["Left"], place["Top"] + self.top_offset)

        def find():
            for accessible in descendants(self.frame):
                if accessible.getRole() != role:
                    continue
                extents = accessible.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
                if (extents.x, extents.y) == corner:
                    return accessible
            return None

        return wait_for(f"{self.class_name}.{name} at {corner}", find)


def main(forms_dir):
    forms = {
        name: read_description(os.path.join(forms_dir, name + ".txt"))
        for name in ("TForm1", "TForm2")
    }
    Atspi.set_timeout(5000, 30000)
    failures = Failures()

    def program():
        desktop = pyatspi.Registry.getDesktop(0)
        return next((a for a in desktop if a is not None and a.name == APP_NAME), None)

    application = wait_for("the program on the AT-SPI bus", program)

    def showing_frames():
        return [
            child
            for child in application
            if child is not None
            and child.getRole() == pyatspi.ROLE_FRAME
            and has_state(child, pyatspi.STATE_SHOWING)
        ]

    main_frame = wait_for("the main window's frame", showing_frames)[0]
    windows = {"TForm1": Window(forms, "TForm1", main_frame)}

    for class_name, edit_name, label_name in LABELLED:
        window = windows[class_name]
        caption = window.control(label_name)["Caption"]
        edit = window.accessible_at(edit_name, pyatspi.ROLE_TEXT)
        label = window.accessible_at(label_name, pyatspi.ROLE_LABEL)
        what = f"{class_name}.{edit_name}"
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
            f"{class_name}.{label_name} is the label for {edit_name} "
            f"(is for {[describe(t) for t in label_for]})",
        )

    for class_name, control_name in HIDDEN:
        window = windows[class_name]
        control = window.control(control_name)
        what = f"{class_name}.{control_name}"
        failures.check(control.get("Visible") == "False", f"{what} is hidden by its description")
        group = wait_for(
            what,
            lambda: next(
                (a for a in descendants(window.frame) if a.name == control["Caption"]), None
            ),
        )
        parts = [group, *descendants(group)]
        shown = [describe(a) for a in parts if has_state(a, pyatspi.STATE_SHOWING)]
        failures.check(
            not has_state(group, pyatspi.STATE_VISIBLE) and not shown,
            f"{what} and its {len(parts) - 1} parts are not showing (showing: {shown})",
        )

    # The About window opens as a screen reader user opens it: through the
    # button's click action.
    class_name, button_name = ABOUT_BUTTON
    button = windows[class_name].accessible_at(button_name, pyatspi.ROLE_PUSH_BUTTON)
    caption = windows[class_name].control(button_name)["Caption"]
    failures.check(button.name == caption, f"{class_name}.{button_name} is {caption!r}")
    action = button.queryAction()
    click = next(i for i in range(action.nActions) if action.getName(i) == "click")
    action.doAction(click)
    about_frame = wait_for(
        "the About window's frame",
        lambda: next((f for f in showing_frames() if not same(f, main_frame)), None),
    )
    windows["TForm2"] = Window(forms, "TForm2", about_frame)

    for class_name, label_name, setting in LINKS:
        window = windows[class_name]
        address = os.environ[setting]
        label = window.accessible_at(label_name, pyatspi.ROLE_LABEL)
        failures.check(
            label.description == address,
            f"{class_name}.{label_name} {label.name!r} is described as {address!r} "
            f"(is {label.description!r})",
        )

    if failures:
        print(f"{len(failures)} of the checks failed", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
