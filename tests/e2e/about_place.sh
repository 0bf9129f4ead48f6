#!/usr/bin/env bash
# The About window opens from "Info" and from "Aiuto" > "Informazioni"
# centred over the main window: again after the user moved it, and past the
# screen's edge when the main window stands near it.
# Usage: about_place.sh SUMVERO_BINARY
# Form1_*, Form2_* and the settings are set by e2e_setup, from the program.
# shellcheck disable=SC2154
# shellcheck source=tests/e2e/about_lib.sh
source "$(dirname "$0")/about_lib.sh"
about_setup "$1"
start_app

note "Info"
open_about_by_button
expect_centred "opened by Info"

note "moved, closed by its close button, opened from the menu"
xdo windowmove --sync "$ABOUT" 30 40
about_at_centre && fail "the About window did not move away: $PLACE"
close_about_by_button
open_about_by_menu
expect_centred "reopened from the menu after a move"

note "closed by the window manager's key, the main window near the right edge"
close_about_by_key
screen_width=$(xwininfo -root | awk '/^ *Width:/ {print $2}')
# As far right as keeps "Info" on the screen: the About window, centred,
# reaches further.
main_x=$((screen_width - Form1_Button3[0] - Form1_Button3[2]))
xdo windowmove --sync "$WIN" "$main_x" 200
open_about_by_button
expect_centred "opened with the main window at x = $main_x"
geometry "$ABOUT"
((GX + GW > screen_width)) || fail "the About window does not reach past the edge: $GX + $GW <= $screen_width"
close_about_by_key
# Back where "Esci" is on the screen.
xdo windowmove --sync "$WIN" 100 100
exit_app
echo "PASS"
