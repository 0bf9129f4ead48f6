#!/usr/bin/env bash
# Takes the screenshots shown in README.md: the main window after a file's
# digest has been compared (green) and with a wrong digest (red), and the
# About window. Not a test; run it by hand after a change to the windows,
# from a configured build folder (it needs the settings and the facts tool):
#   SUMVERO_SETTINGS=build/settings.env SUMVERO_FACTS=build/tests/e2e/sumvero_e2e_facts \
#     scripts/with-x bash tests/e2e/screenshots.sh build/app/Sumvero
# It writes docs/main-window.png, docs/main-window-red.png and
# docs/about-window.png; SCREENSHOTS_DIR names another folder for them.
# Form1_*, Form2_* and the settings are set by e2e_setup, from the program.
# shellcheck disable=SC2154
# shellcheck source=tests/e2e/about_lib.sh
source "$(dirname "$0")/about_lib.sh"
docs=${SCREENSHOTS_DIR:-$(cd "$(dirname "$0")/../.." && pwd)/docs}
about_setup "$1"

# window_picture WINDOW FILE: the window with the window manager's frame.
window_picture() {
    frame_extents "$1"
    geometry "$1"
    screenshot "$WORK/screen.png"
    "$CONVERT" "$WORK/screen.png" \
        -crop "$((GW + FRAME_LEFT + FRAME_RIGHT))x$((GH + FRAME_TOP + FRAME_BOTTOM))+$((GX - FRAME_LEFT))+$((GY - FRAME_TOP))" \
        +repage -strip "$2"
}

# picture_settled WINDOW: the window looks as it did on the last call.
picture_settled() {
    window_picture "$1" "$WORK/next.png"
    cmp -s "$WORK/next.png" "$WORK/last.png" && return 0
    mv "$WORK/next.png" "$WORK/last.png"
    return 1
}

# shoot_window WINDOW FILE: with the pointer away from the controls, once the
# window has redrawn without it (two pictures alike).
shoot_window() {
    xdo mousemove 5 5
    rm -f "$WORK/last.png"
    wait_for "$E2E_WAIT" picture_settled "$1" || fail "window $1 keeps changing"
    cp "$WORK/last.png" "$2"
    echo "$2"
}

sample="$WORK/release-notes.txt"
printf 'Sumvero 0.1\n' >"$sample"
start_app
choose_file "$sample"
expect_edit_text "${Form1_edtHash[@]}" "$(md5_upper "$sample")" "the release notes"
# Reading the digest selected it all; a picture without the selection.
click_centre "${Form1_edtHash[@]}"
keys End
click_centre "${Form1_edtHash1[@]}"
keys ctrl+v
click_centre "${Form1_Button1[@]}"
wait_for "$E2E_WAIT" edit_background_is edtHash1 "$Colour_Green" || fail "no green verdict"
shoot_window "$WIN" "$docs/main-window.png"

click_centre "${Form1_edtHash1[@]}"
keys ctrl+a
type_text "$(printf '%032d' 0)"
click_centre "${Form1_Button1[@]}"
wait_for "$E2E_WAIT" edit_background_is edtHash1 "$Colour_Red" || fail "no red verdict"
shoot_window "$WIN" "$docs/main-window-red.png"

open_about_by_button
shoot_window "$ABOUT" "$docs/about-window.png"
