#!/usr/bin/env bash
# "Esci" (the button), "File" > "Esci", the window manager's close key and its
# close button each end the program with exit code 0, also right after a
# digest has been computed.
# Usage: exit.sh SUMVERO_BINARY
source "$(dirname "$0")/lib.sh"
SUMVERO=$1
e2e_setup

sample="$WORK/sample.txt"
printf 'abc' >"$sample"

exit_by_button() { click_centre "${BTN_EXIT[@]}"; }
# The "File" menu title sits at the left of the menu bar; its first item is
# "Esci".
exit_by_menu() {
    click_at "$WIN" 20 $((MENU_HEIGHT / 2))
    keys Down Return
}
# Openbox's default key for its Close action.
exit_by_wm_key() {
    activate "$WIN"
    wait_for "$E2E_WAIT" is_active "$WIN" || fail "the main window is not the active one"
    keys alt+F4
}
# The close button at the right end of the title bar that openbox draws.
exit_by_close_button() {
    local extents right top
    extents=$(xprop -id "$WIN" _NET_FRAME_EXTENTS | sed 's/.*= //')
    IFS=', ' read -r _ right top _ <<<"$extents"
    geometry "$WIN"
    xdo mousemove $((GX + GW + right - 11)) $((GY - top / 2)) click 1
}

for how in button menu wm_key close_button; do
    note "exit by $how"
    start_app
    choose_file "$sample"
    wait_for "$E2E_WAIT" edit_text_is "${EDT_HASH[0]}" "${EDT_HASH[1]}" "$(md5_upper "$sample")" ||
        fail "no digest before exiting by $how: '$EDIT_TEXT'"
    "exit_by_$how"
    wait_app_exit
    [ "$APP_STATUS" = 0 ] || fail "exit by $how gave exit code $APP_STATUS"
done
echo "PASS"
