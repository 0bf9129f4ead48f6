#!/usr/bin/env bash
# A file chosen in the real open-file dialog: its digest text matches
# md5sum's (upper case); comparing pasted and typed digests paints edtHash1
# green or red with white text.
# Usage: digest.sh SUMVERO_BINARY
# Form1_*, Form2_* and the settings are set by e2e_setup, from the program.
# shellcheck disable=SC2154
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

sample="$WORK/sample file.bin"
head -c 5000 /dev/urandom >"$sample"
expected=$(md5_upper "$sample")

# expect_verdict R,G,B WHAT: edtHash1 turns that colour, its text white.
expect_verdict() {
    wait_for "$E2E_WAIT" edit_background_is edtHash1 "$1" ||
        fail "edtHash1 is $(edit_background edtHash1) for $2, expected $1"
    local white black
    white=$(edit_text_pixels edtHash1 "$Colour_White")
    black=$(edit_text_pixels edtHash1 "$Colour_Black")
    ((white > 20 && black == 0)) ||
        fail "the text of edtHash1 is not white for $2 ($white white, $black black pixels)"
}

start_app
note "choose a file"
choose_file "$sample"
expect_edit_text "${Form1_edtHash[@]}" "$expected" "md5sum gives $expected"

note "paste the digest into edtHash1 and compare"
clipboard_is "$expected" || fail "the clipboard does not hold the digest"
click_centre "${Form1_edtHash1[@]}"
keys ctrl+v
click_centre "${Form1_Button1[@]}"
expect_verdict "$Colour_Green" "the pasted digest"

# Each text typed over edtHash1 and the verdict it gets.
lower=$(tr A-F a-f <<<"$expected")
wrong=$(printf '%032d' 0)
cases=(
    "$wrong|$Colour_Red"
    "$lower|$Colour_Red"
    "$expected |$Colour_Red"
    "$expected|$Colour_Green"
)
for case in "${cases[@]}"; do
    text=${case%|*} colour=${case##*|}
    note "compare '$text'"
    click_centre "${Form1_edtHash1[@]}"
    keys ctrl+a
    type_text "$text"
    click_centre "${Form1_Button1[@]}"
    expect_verdict "$colour" "'$text'"
done

note "choosing a file again resets edtHash1 to white"
choose_file "$sample"
wait_for "$E2E_WAIT" edit_background_is edtHash1 "$Colour_White" ||
    fail "edtHash1 is $(edit_background edtHash1) after a new file, expected white"
edit_is_blank edtHash1 || fail "edtHash1 is not empty after a new file"
expect_edit_text "${Form1_edtHash[@]}" "$expected" "the second choice: md5sum gives $expected"
exit_app
echo "PASS"
