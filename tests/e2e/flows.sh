#!/usr/bin/env bash
# The program's flows from end to end over AT-SPI, as a screen reader user
# goes through them (flows.py, through session.py and driver.py): the digest
# of a phrase, of a file through the open-file dialog, compare green and red,
# the error report, the links through the stand-in browser, the About
# window, and the ways out with exit code 0. It needs no X server: run under
# scripts/with-x it also reads the verdict's colours off the screen, asks
# the X windows what the window manager knows of them and presses its keys
# and buttons (x11.py); under scripts/with-wayland it drives a native
# Wayland window (GDK_BACKEND=wayland) as well as one through Xwayland. The
# program runs on a private AT-SPI bus (a11y_lib.sh).
# Usage: flows.sh SUMVERO_BINARY FLOW...  (FLOW: see flows.py)
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/a11y_lib.sh
source "$(dirname "$0")/a11y_lib.sh"
a11y_private_bus "$@"
e2e_setup "$1"
shift

export_facts
# shellcheck disable=SC2154  # set by e2e_setup from the settings and the facts
export ProductPageURL MakerHomePageURL AuthorHomePageURL E2E_WAIT PROGRAM_NAME=$REPORT_TITLE \
    SUMVERO WORK BROWSER_LOG BROWSER_PIDS Colour_White Colour_Black Colour_Green Colour_Red
# The program loads the accessibility bridge (GTK+ 2's modules).
a11y_app_env
export "${APP_ENV[@]}"
# What only an X server with a window manager of ours allows (scripts/with-x
# sets no WAYLAND_DISPLAY): pixels off the screen and the close key.
if [ -z "${WAYLAND_DISPLAY:-}" ]; then
    export E2E_SCREEN_PIXELS=1 E2E_X11_KEYS=1
fi
# Debian's python3, the one with python3-pyatspi; -B: no bytecode in the tree.
/usr/bin/python3 -B "$(dirname "$0")/flows.py" "$@" || fail "a flow went wrong (above)"
echo "PASS"
