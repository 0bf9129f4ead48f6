#!/usr/bin/env bash
# A FIFO chosen as the file cannot be read to its end: the error report comes
# up over the main window with the program's name as its title and the
# message; after OK the program goes on with both edits empty and edtHash1
# white, and the next file is hashed as usual.
# Usage: error.sh SUMVERO_BINARY
# Form1_*, Form2_* and the settings are set by e2e_setup, from the program.
# shellcheck disable=SC2154
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

fifo="$WORK/a fifo"
mkfifo "$fifo"
sample="$WORK/after.txt"
printf 'still working\n' >"$sample"
# What the program's own file stream says of the FIFO, as the report puts it.
expected=$(facts open-file-report "$fifo") || fail "the FIFO opens as a file"

start_app
# A verdict first, so that the reset before the dialog shows.
click_centre "${Form1_edtHash1[@]}"
type_text "ABC"
click_centre "${Form1_Button1[@]}"
wait_for "$E2E_WAIT" edit_background_is edtHash1 "$Colour_Red" || fail "no red verdict to start from"

note "choose the FIFO"
choose_file "$fifo"
expect_error_report "$expected"

note "OK"
answer_error_report_ok
wait_for "$E2E_WAIT" edit_background_is edtHash1 "$Colour_White" ||
    fail "edtHash1 is $(edit_background edtHash1) after the error, expected white"
edit_is_blank edtHash || fail "edtHash is not empty after the error"
edit_is_blank edtHash1 || fail "edtHash1 is not empty after the error"

note "the program goes on"
choose_file "$sample"
expect_edit_text "${Form1_edtHash[@]}" "$(md5_upper "$sample")" "after the error"
exit_app
echo "PASS"
