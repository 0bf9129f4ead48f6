#!/usr/bin/env bash
# The About window opens from "Info" and from "Aiuto" > "Informazioni" at 93,
# 19 from the main window's corner: again after the user moved it, and past
# the screen's edge when the main window stands near it.
# Usage: about_place.sh SUMVERO_BINARY SOURCE_DIR
# shellcheck source=tests/e2e/about_lib.sh
source "$(dirname "$0")/about_lib.sh"
# Both are read by the helpers.
# shellcheck disable=SC2034
SUMVERO=$1 SOURCE_DIR=$2
e2e_setup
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
xdo windowmove --sync "$WIN" $((screen_width - 300)) 200
activate "$WIN"
open_about_by_button
expect_centred "opened with the main window at x = $((screen_width - 300))"
geometry "$ABOUT"
((GX + GW > screen_width)) || fail "the About window does not reach past the edge: $GX + $GW <= $screen_width"
echo "PASS"
