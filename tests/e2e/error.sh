#!/usr/bin/env bash
# A FIFO chosen as the file cannot be read to its end: the error report comes
# up over the main window with the program's name as its title and the
# message; after OK the program goes on with both edits empty and edtHash1
# white, and the next file is hashed as usual.
# Usage: error.sh SUMVERO_BINARY
source "$(dirname "$0")/lib.sh"
SUMVERO=$1
e2e_setup

fifo="$WORK/a fifo"
mkfifo "$fifo"
sample="$WORK/after.txt"
printf 'still working\n' >"$sample"

start_app
# A verdict first, so that the reset before the dialog shows.
click_centre "${EDT_HASH1[@]}"
type_text "ABC"
click_centre "${BTN_COMPARE[@]}"
wait_for "$E2E_WAIT" edit_background_is "${EDT_HASH1[@]}" "255,0,0" || fail "no red verdict to start from"

note "choose the FIFO"
choose_file "$fifo"
box=$(wait_other_window Sumvero) || fail "no error report appeared"
[ "$(xdo getwindowname "$box")" = Sumvero ] || fail "the error report's title is not Sumvero"
xprop -id "$box" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$WIN")" ||
    fail "the error report does not belong to the main window"
xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q DIALOG || fail "the error report is not a dialog"

# The message is a selectable label: focus it with Tab from OK, select it all
# and copy it.
activate "$box"
expected_text="Unable to open file \"$fifo\".

Press OK to ignore and risk data corruption.
Press Cancel to kill the program."
clipboard_mark "--nothing-copied--"
message_is() {
    keys shift+Tab ctrl+a ctrl+c
    [ "$(clipboard)" = "$expected_text" ]
}
wait_for "$E2E_WAIT" message_is || fail "the error report says '$(clipboard)'"

note "OK"
# Back to the OK button (the default) and press it.
keys Tab
activate "$box"
keys Return
wait_for "$E2E_WAIT" window_gone "$box" || fail "the error report did not close on OK"
kill -0 "$APP_PID" || fail "the program ended after OK"
is_viewable "$WIN" || fail "the main window is gone after OK"
wait_for "$E2E_WAIT" edit_background_is "${EDT_HASH1[@]}" "255,255,255" ||
    fail "edtHash1 is $(edit_background "${EDT_HASH1[@]}") after the error, expected white"
edit_is_blank "${EDT_HASH[@]}" || fail "edtHash is not empty after the error"
edit_is_blank "${EDT_HASH1[@]}" || fail "edtHash1 is not empty after the error"

note "the program goes on"
choose_file "$sample"
wait_for "$E2E_WAIT" edit_text_is "${EDT_HASH[0]}" "${EDT_HASH[1]}" "$(md5_upper "$sample")" ||
    fail "after the error, edtHash shows '$EDIT_TEXT'"
echo "PASS"
