#!/usr/bin/env bash
# The About window has a fixed size and a frame that moves, minimises and
# closes it only; Escape leaves it open; while it is open the main window
# takes no input, and once the window manager has closed it the main window
# takes input again.
# Usage: about_frame.sh SUMVERO_BINARY
# Form1_*, Form2_* and the settings are set by e2e_setup, from the program.
# shellcheck disable=SC2154
# shellcheck source=tests/e2e/about_lib.sh
source "$(dirname "$0")/about_lib.sh"
about_setup "$1"
start_app
open_about_by_button

note "size hints and the window manager's actions"
hints=$(xprop -id "$ABOUT" WM_NORMAL_HINTS)
grep -q "minimum size: $ABOUT_W by $ABOUT_H" <<<"$hints" || fail "no minimum size of $ABOUT_W x $ABOUT_H: $hints"
grep -q "maximum size: $ABOUT_W by $ABOUT_H" <<<"$hints" || fail "no maximum size of $ABOUT_W x $ABOUT_H: $hints"
actions=$(xprop -id "$ABOUT" _NET_WM_ALLOWED_ACTIONS)
for action in MOVE MINIMIZE CLOSE; do
    grep -q "_NET_WM_ACTION_$action\\b" <<<"$actions" || fail "the window manager cannot $action it: $actions"
done
for action in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
    grep -q "_NET_WM_ACTION_$action\\b" <<<"$actions" && fail "the window manager can $action it: $actions"
done

# A move asked afterwards and waited for shows that each request was handled.
expect_size() {
    xdo windowmove --sync "$ABOUT" 100 $((100 + RANDOM % 50))
    geometry "$ABOUT"
    [ "$GW x $GH" = "$ABOUT_W x $ABOUT_H" ] || fail "the About window is $GW x $GH $1"
}
for size in "$((ABOUT_W * 2)) $((ABOUT_H * 2))" "$((ABOUT_W / 2)) $((ABOUT_H / 2))" "$ABOUT_W $((ABOUT_H * 3))"; do
    note "resize to $size"
    read -r width height <<<"$size"
    xdo windowsize "$ABOUT" "$width" "$height"
    expect_size "after asking for $size"
done
note "double click on the title bar (openbox: maximise)"
title_point "$ABOUT"
xdo mousemove --sync "$PX" "$PY" click --repeat 2 --delay 80 1
expect_size "after a double click on its title bar"
# Openbox still draws its maximise button, left of the close button, but
# disabled.
note "click on the title bar's maximise button"
title_button_point "$ABOUT" 1
xdo mousemove --sync "$PX" "$PY" click 1
expect_size "after a click on the maximise button"
is_viewable "$ABOUT" || fail "the click on the maximise button closed or minimised the window"

note "Escape, and a click on the main window"
# Both edits are empty: a compare that ran would paint edtHash1 green.
window_keys "$ABOUT" Escape
click_centre "${Form1_Button1[@]}"
# The link's click comes after both in the program's event queue: once the
# browser has started, the program has handled them.
click_link "${MAKER_LINK[@]}"
wait_for "$E2E_WAIT" browser_calls_are "$MAKER_URL" || fail "the link did not start the browser"
is_viewable "$ABOUT" || fail "Escape closed the About window"
[ "$(edit_background edtHash1)" != "$Colour_Green" ] || fail "the main window took a click while the About window was open"

note "closed by the window manager, the main window takes input again"
close_about_by_key
click_centre "${Form1_Button1[@]}"
wait_for "$E2E_WAIT" edit_background_is edtHash1 "$Colour_Green" ||
    fail "the main window takes no click after the About window closed: $(edit_background edtHash1)"
exit_app
echo "PASS"
