#!/usr/bin/env bash
# The main window is 438 x 185 (a 20-pixel menu bar over a 438 x 165 client
# area), its controls stand where the window's description puts them, and the
# window keeps its size when asked to resize.
# Usage: geometry.sh SUMVERO_BINARY
source "$(dirname "$0")/lib.sh"
SUMVERO=$1
e2e_setup
start_app

expect_size() {
    geometry "$WIN"
    if [ "$GW" != 438 ] || [ "$GH" != 185 ]; then
        fail "the main window is $GW x $GH $1, expected 438 x 185"
    fi
}
expect_size "at start"
hints=$(xprop -id "$WIN" WM_NORMAL_HINTS)
grep -q 'minimum size: 438 by 185' <<<"$hints" || fail "no minimum size of 438 x 185: $hints"
grep -q 'maximum size: 438 by 185' <<<"$hints" || fail "no maximum size of 438 x 185: $hints"

# Each control's rectangle (client coordinates below the menu bar): just
# inside each edge the control is drawn, just outside is the window's
# background, taken from a spot where nothing stands.
controls=(
    "btnHashFile 12 8 195 25"
    "edtHash 8 56 417 21"
    "btnHashString 216 8 209 25"
    "edtHash1 8 104 417 21"
    "Button1 8 136 112 25"
    "Button2 350 136 75 25"
    "Button3 264 136 75 25"
)
geometry "$WIN"
screenshot "$WORK/layout.png"
at() { pixel "$WORK/layout.png" $((GX + $1)) $((GY + MENU_HEIGHT + $2)); }
background=$(at 430 45)
for control in "${controls[@]}"; do
    read -r name left top width height <<<"$control"
    right=$((left + width)) bottom=$((top + height)) mx=$((left + width / 2)) my=$((top + height / 2))
    edges=(
        "top:$mx,$top:$mx,$((top - 1))"
        "bottom:$mx,$((bottom - 1)):$mx,$bottom"
        "left:$left,$my:$((left - 1)),$my"
        "right:$((right - 1)),$my:$right,$my"
    )
    for edge in "${edges[@]}"; do
        IFS=: read -r side inside outside <<<"$edge"
        [ "$(at ${inside/,/ })" != "$background" ] || fail "$name: nothing drawn just inside its $side edge ($inside)"
        [ "$(at ${outside/,/ })" = "$background" ] || fail "$name: something drawn just outside its $side edge ($outside)"
    done
done
# The menu bar fills the top 20 pixels: its lower edge is drawn on the last
# of them, and the client area's background starts right below.
menu_edge=$(pixel "$WORK/layout.png" $((GX + 430)) $((GY + MENU_HEIGHT - 1)))
[ "$menu_edge" != "$background" ] || fail "the menu bar does not reach down to pixel row 19"
[ "$(pixel "$WORK/layout.png" $((GX + 430)) $((GY + MENU_HEIGHT)))" = "$background" ] ||
    fail "the menu bar reaches below pixel row 19"

# Resize requests, larger and smaller, go through the window manager. A move
# asked afterwards and waited for shows that they have been handled.
for size in "600 300" "200 100" "438 400"; do
    note "ask for $size"
    xdo windowsize "$WIN" $size
    xdo windowmove --sync "$WIN" 100 $((100 + RANDOM % 50))
    expect_size "after asking for $size"
done
echo "PASS"
