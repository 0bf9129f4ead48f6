#!/usr/bin/env bash
# "Esci" (the button), "File" > "Esci", the window manager's close key and its
# close button each end the program with exit code 0, also right after a
# digest has been computed (AFTER "file", the default) or, without the file
# chooser, right after a compare has painted the verdict (AFTER "compare"):
# under the sanitizers the latter runs with LeakSanitizer, which checks the
# program at each exit.
# Usage: exit.sh SUMVERO_BINARY [AFTER]
# Form1_*, Colour_* and the settings are set by e2e_setup, from the program.
# shellcheck disable=SC2154
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
after=${2:-file}

sample="$WORK/sample.txt"
printf 'abc' >"$sample"

exit_by_button() { click_centre "${Form1_Button2[@]}"; }
exit_by_menu() { open_menu_item MenuItem1; }
# Openbox's key for its Close action, which acts on the active window.
exit_by_wm_key() { window_keys "$WIN" alt+F4; }
exit_by_close_button() { click_close_button "$WIN"; }

for how in button menu wm_key close_button; do
    note "exit by $how"
    start_app
    case $after in
    file)
        choose_file "$sample"
        expect_edit_text "${Form1_edtHash[@]}" "$(md5_upper "$sample")" "before exiting by $how"
        ;;
    compare)
        # Both edits empty: equal.
        click_centre "${Form1_Button1[@]}"
        wait_for "$E2E_WAIT" edit_background_is edtHash1 "$Colour_Green" ||
            fail "no verdict before exiting by $how"
        ;;
    *) fail "unknown AFTER: $after" ;;
    esac
    "exit_by_$how"
    wait_app_exit
done
echo "PASS"
