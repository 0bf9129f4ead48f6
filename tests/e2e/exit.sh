#!/usr/bin/env bash
# "Esci" (the button), "File" > "Esci", the window manager's close key and its
# close button each end the program with exit code 0, also right after a
# digest has been computed.
# Usage: exit.sh SUMVERO_BINARY
# Form1_*, Form2_* and the settings are set by e2e_setup, from the program.
# shellcheck disable=SC2154
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

sample="$WORK/sample.txt"
printf 'abc' >"$sample"

exit_by_button() { click_centre "${Form1_Button2[@]}"; }
exit_by_menu() { open_menu_item "$MENU_FILE_X"; }
# Openbox's key for its Close action, which acts on the active window.
exit_by_wm_key() { window_keys "$WIN" alt+F4; }
exit_by_close_button() { click_close_button "$WIN"; }

for how in button menu wm_key close_button; do
    note "exit by $how"
    start_app
    choose_file "$sample"
    expect_edit_text "${Form1_edtHash[@]}" "$(md5_upper "$sample")" "before exiting by $how"
    "exit_by_$how"
    wait_app_exit
done
echo "PASS"
