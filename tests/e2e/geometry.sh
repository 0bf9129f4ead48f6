#!/usr/bin/env bash
# The main window has the size its description gives (the client area and
# the menu bar above it) and its size limits, its controls stand where the
# description puts them, and the window keeps its size when asked to resize.
# Usage: geometry.sh SUMVERO_BINARY
# Form1_*, Form2_* and the settings are set by e2e_setup, from the program.
# shellcheck disable=SC2154
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
start_app

width=${Form1_Size[0]} height=${Form1_Size[1]}
expect_size() {
    geometry "$WIN"
    if [ "$GW" != "$width" ] || [ "$GH" != "$height" ]; then
        fail "the main window is $GW x $GH $1, expected $width x $height"
    fi
}
expect_size "at start"
hints=$(xprop -id "$WIN" WM_NORMAL_HINTS)
grep -q "minimum size: ${Form1_MinSize[0]} by ${Form1_MinSize[1]}" <<<"$hints" ||
    fail "no minimum size of ${Form1_MinSize[0]} x ${Form1_MinSize[1]}: $hints"
grep -q "maximum size: ${Form1_MaxSize[0]} by ${Form1_MaxSize[1]}" <<<"$hints" ||
    fail "no maximum size of ${Form1_MaxSize[0]} x ${Form1_MaxSize[1]}: $hints"

# The window's background is taken half-way between the rightmost control
# and the client area's right edge, half-way down, where nothing stands.
rightmost=0
for shown in "${Form1_Shown[@]}"; do
    declare -n rect="Form1_${shown%:*}"
    ((rect[0] + rect[2] > rightmost)) && rightmost=$((rect[0] + rect[2]))
    unset -n rect
done
((rightmost + 4 <= Form1_ClientSize[0])) || fail "no free column right of the controls"
free_x=$(((rightmost + Form1_ClientSize[0]) / 2)) free_y=$((Form1_ClientSize[1] / 2))

# Each button's and edit's rectangle (client coordinates below the menu bar):
# just inside each edge the control is drawn, just outside is the window's
# background. Labels size themselves to their text, so theirs is not drawn.
geometry "$WIN"
screenshot "$WORK/layout.png"
at() { pixel "$WORK/layout.png" $((GX + $1)) $((GY + Form1_MenuBarHeight + $2)); }
background=$(at "$free_x" "$free_y")
checked=0
for shown in "${Form1_Shown[@]}"; do
    name=${shown%:*} class=${shown#*:}
    [ "$class" = TButton ] || [ "$class" = TEdit ] || continue
    declare -n rect="Form1_$name"
    read -r left top cw ch <<<"${rect[*]}"
    unset -n rect
    right=$((left + cw)) bottom=$((top + ch)) mx=$((left + cw / 2)) my=$((top + ch / 2))
    edges=(
        "top:$mx,$top:$mx,$((top - 1))"
        "bottom:$mx,$((bottom - 1)):$mx,$bottom"
        "left:$left,$my:$((left - 1)),$my"
        "right:$((right - 1)),$my:$right,$my"
    )
    for edge in "${edges[@]}"; do
        IFS=: read -r side inside outside <<<"$edge"
        [ "$(at "${inside%,*}" "${inside#*,}")" != "$background" ] ||
            fail "$name: nothing drawn just inside its $side edge ($inside)"
        [ "$(at "${outside%,*}" "${outside#*,}")" = "$background" ] ||
            fail "$name: something drawn just outside its $side edge ($outside)"
    done
    checked=$((checked + 1))
done
((checked > 0)) || fail "the facts name no button or edit of the main window"
# The menu bar fills the top rows: its lower edge is drawn on the last of
# them, and the client area's background starts right below.
menu_edge=$(pixel "$WORK/layout.png" $((GX + free_x)) $((GY + Form1_MenuBarHeight - 1)))
[ "$menu_edge" != "$background" ] || fail "the menu bar does not reach down to pixel row $((Form1_MenuBarHeight - 1))"
[ "$(pixel "$WORK/layout.png" $((GX + free_x)) $((GY + Form1_MenuBarHeight)))" = "$background" ] ||
    fail "the menu bar reaches below pixel row $((Form1_MenuBarHeight - 1))"

# Resize requests, larger and smaller, go through the window manager. A move
# asked afterwards and waited for shows that they have been handled.
for size in "600 300" "200 100" "$width 400"; do
    note "ask for $size"
    read -r w h <<<"$size"
    xdo windowsize "$WIN" "$w" "$h"
    xdo windowmove --sync "$WIN" 100 $((100 + RANDOM % 50))
    expect_size "after asking for $size"
done
exit_app
echo "PASS"
