#!/usr/bin/python3
"""The windows under one desktop's font and theme, read over AT-SPI as a
screen reader reads them: one row of the table in fonts_themes.sh.

Usage: fonts_themes.py DPI. The program runs under the desktop's font
(fontconfig's "Sans" or the theme font) and theme, scaled to DPI; the
designed places and sizes come from sumvero_e2e_facts (FACT_* in the
environment, as for dpi.py), read under the machine's own fonts. Places and
sizes are in the toolkit's pixels (E2E_TOOLKIT_SCALE, as for dpi.py).

Both windows get dpi.py's checks: the client area to the pixel, every
control at its scaled place and size, every character inside its control,
no text over another or over a control. On top of them, the menu bar's
rule: while the titles' text fits in the bar's scaled designed height, the
bar is that high and the window is its described size whatever the
theme's padding; a text that does not fit makes the bar as high as the
text, and no higher. Prints one line of sizes for the table, "sizes: ...".
"""

import sys

import pyatspi
from gi.repository import Atspi

from driver import Failures, descendants, fact, has_state, is_menu_title, window_content
from dpi import Box, check_both_windows, scaled, text_boxes


def menu_bar_rule(failures, frame, ppi):
    """Checks the main window's menu bar against its titles' text; returns
    the bar's height and the text's."""
    showing = [a for a in descendants(frame) if has_state(a, pyatspi.STATE_SHOWING)]
    bars = [a for a in showing if a.getRole() == pyatspi.ROLE_MENU_BAR]
    failures.check(len(bars) == 1, "Form1 shows one menu bar")
    if len(bars) != 1:
        return 0, 0
    bar = Box.of(bars[0])
    text = max(
        (
            whole.height
            for a in showing
            if is_menu_title(a)
            for _, whole in [text_boxes(a)]
            if whole is not None
        ),
        default=0,
    )
    failures.check(text > 0, "Form1's menu titles show their text")
    designed = scaled(int(fact("Form1_MenuBarHeight")), ppi)
    wanted = max(designed, text)
    failures.check(
        bar.height == wanted,
        f"Form1: the menu bar is {wanted} high for titles {text} high in a designed "
        f"{designed} (is {bar.height})",
    )
    return bar.height, text


def main():
    ppi = int(sys.argv[1])
    Atspi.set_timeout(5000, 30000)
    failures = Failures()
    heights = {}
    main_frame, about_frame = check_both_windows(failures, ppi, heights)
    bar, text = menu_bar_rule(failures, main_frame, ppi)
    main_box = Box.of(window_content(main_frame))
    about_box = Box.of(window_content(about_frame))

    print(
        f"sizes: main {main_box.width}x{main_box.height}, "
        f"client {main_box.width}x{main_box.height - bar}, menu bar {bar} "
        f"(titles {text}), About {about_box.width}x{about_box.height}"
    )
    if failures:
        print(f"{len(failures)} of the checks failed", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
