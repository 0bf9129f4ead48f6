#!/usr/bin/env bash
# Takes the README's picture of both windows on a 192-dpi desktop (a 2x
# laptop screen), set through xsettingsd as dpi.sh sets its desktops: the
# main window with the About window open over it. Not a test; run it by hand
# after a change to the windows, from a configured build folder:
#   SUMVERO_SETTINGS=build/settings.env SUMVERO_FACTS=build/tests/e2e/sumvero_e2e_facts \
#     scripts/with-x bash tests/e2e/screenshot_hidpi.sh build/app/Sumvero
# It writes docs/both-windows-192dpi.png.
# Form1_*, Form2_* and the settings are set by e2e_setup, from the program.
# shellcheck disable=SC2154
# shellcheck source=tests/e2e/about_lib.sh
source "$(dirname "$0")/about_lib.sh"
# shellcheck source=tests/e2e/xsettings_lib.sh
source "$(dirname "$0")/xsettings_lib.sh"
docs=$(cd "$(dirname "$0")/../.." && pwd)/docs
DPI=192
about_setup "$1"

trap 'rc=$?; settings_kill; e2e_cleanup "$rc"' EXIT
settings_serve "Xft/DPI $((DPI * 1024))"

start_app
# The Info button's centre at the scale, below the menu bar (whatever it took).
geometry "$WIN"
menu_bar=$((GH - Form1_ClientSize[1] * DPI / 96))
read -r left top width height <<<"${Form1_Button3[*]}"
click_at "$WIN" $(((left + width / 2) * DPI / 96)) $((menu_bar + (top + height / 2) * DPI / 96))
wait_about

# frame_box WINDOW: sets X0 Y0 X1 Y1, the window with its frame on the screen.
frame_box() {
    frame_extents "$1"
    geometry "$1"
    X0=$((GX - FRAME_LEFT)) Y0=$((GY - FRAME_TOP))
    X1=$((GX + GW + FRAME_RIGHT)) Y1=$((GY + GH + FRAME_BOTTOM))
}

# picture FILE: both windows' frames, with the pointer away from them.
picture() {
    frame_box "$WIN"
    local x0=$X0 y0=$Y0 x1=$X1 y1=$Y1
    frame_box "$ABOUT"
    ((X0 < x0)) && x0=$X0
    ((Y0 < y0)) && y0=$Y0
    ((X1 > x1)) && x1=$X1
    ((Y1 > y1)) && y1=$Y1
    screenshot "$WORK/screen.png"
    "$CONVERT" "$WORK/screen.png" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage -strip "$1"
}

settled() {
    picture "$WORK/next.png"
    cmp -s "$WORK/next.png" "$WORK/last.png" && return 0
    mv "$WORK/next.png" "$WORK/last.png"
    return 1
}

xdo mousemove 5 5
wait_for "$E2E_WAIT" settled || fail "the windows keep changing"
cp "$WORK/last.png" "$docs/both-windows-192dpi.png"
echo "$docs/both-windows-192dpi.png"
