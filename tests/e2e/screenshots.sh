#!/usr/bin/env bash
# Takes the screenshots shown in README.md: the main window after a file's
# digest has been compared (green) and with a wrong digest (red), and the
# About window. Not a test; run it by hand after a change to the windows:
#   scripts/with-x bash tests/e2e/screenshots.sh build/app/Sumvero
# It writes docs/main-window.png, docs/main-window-red.png and
# docs/about-window.png.
source "$(dirname "$0")/lib.sh"
SUMVERO=$1
docs=$(cd "$(dirname "$0")/../.." && pwd)/docs
e2e_setup

# shoot_window WINDOW FILE: the window with the window manager's frame.
shoot_window() {
    local left right top bottom
    IFS=', ' read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')"
    geometry "$1"
    screenshot "$WORK/screen.png"
    "$CONVERT" "$WORK/screen.png" -crop "$((GW + left + right))x$((GH + top + bottom))+$((GX - left))+$((GY - top))" \
        +repage -strip "$2"
    echo "$2"
}

sample="$WORK/release-notes.txt"
printf 'Sumvero 0.1\n' >"$sample"
start_app
choose_file "$sample"
wait_for "$E2E_WAIT" edit_text_is "${EDT_HASH[0]}" "${EDT_HASH[1]}" "$(md5_upper "$sample")" || fail "no digest"
# Reading the digest selected it all; a picture without the selection.
click_centre "${EDT_HASH[@]}"
keys End
click_centre "${EDT_HASH1[@]}"
keys ctrl+v
click_centre "${BTN_COMPARE[@]}"
wait_for "$E2E_WAIT" edit_background_is "${EDT_HASH1[@]}" "0,128,0" || fail "no green verdict"
# Away from the controls, so that no button shows the pointer over it.
xdo mousemove 5 5
sleep 0.5
shoot_window "$WIN" "$docs/main-window.png"

click_centre "${EDT_HASH1[@]}"
keys ctrl+a
type_text "$(printf '%032d' 0)"
click_centre "${BTN_COMPARE[@]}"
wait_for "$E2E_WAIT" edit_background_is "${EDT_HASH1[@]}" "255,0,0" || fail "no red verdict"
xdo mousemove 5 5
sleep 0.5
shoot_window "$WIN" "$docs/main-window-red.png"

click_centre 264 136 75 25
about=$(wait_other_window Sumvero) || fail "the About window did not open"
wait_for "$E2E_WAIT" is_viewable "$about" || fail "the About window is not viewable"
xdo mousemove 5 5
sleep 0.5
shoot_window "$about" "$docs/about-window.png"
