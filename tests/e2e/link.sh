#!/usr/bin/env bash
# A click on the product name ("Sumvero", Label3) starts the browser (here a
# recording stand-in) with the product page's address as its one argument;
# each click starts it once, and the program leaves no zombie behind. With no
# browser program on PATH a click shows nothing; a browser program that
# cannot be started brings the error report, and the program goes on.
# Usage: link.sh SUMVERO_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh"
SUMVERO=$1
load_settings
url=$ProductPageURL
e2e_setup

browser_calls_are() {
    local expected=
    for ((i = 0; i < $1; i++)); do expected+="1"$'\n'"$url"$'\n'; done
    [ "$(cat "$BROWSER_LOG" 2>/dev/null; echo .)" = "$expected." ]
}

# A compare, waited for, after a click: the program has handled the click
# by the time the verdict shows, since it handles input in order.
settle() {
    local colour=$1
    click_centre "${BTN_COMPARE[@]}"
    wait_for "$E2E_WAIT" edit_background_is "${EDT_HASH1[@]}" "$colour" || fail "the program does not answer"
}

start_app
for clicks in 1 2; do
    note "click $clicks on the product name"
    click_centre "${LABEL_PRODUCT[@]}"
    wait_for "$E2E_WAIT" browser_calls_are $clicks ||
        fail "after $clicks clicks the browser got: $(tr "\n" " " <"$BROWSER_LOG" 2>/dev/null)"
    wait_for "$E2E_WAIT" app_children_gone || fail "the finished browser was not reaped"
done
is_viewable "$WIN" || fail "the main window is gone"
click_centre "${BTN_EXIT[@]}"
wait_app_exit

note "no browser program on PATH"
mkdir "$WORK/empty"
rm -f "$BROWSER_LOG"
APP_ENV=(PATH="$WORK/empty")
start_app
click_centre "${LABEL_PRODUCT[@]}"
settle "0,128,0"
[ -z "$(other_window Sumvero)" ] || fail "a click with no browser showed a window"
[ ! -e "$BROWSER_LOG" ] || fail "a browser ran although none was on PATH"
click_centre "${BTN_EXIT[@]}"
wait_app_exit

note "a browser program that cannot be started"
printf '#!/nonexistent/interpreter\n' >"$WORK/bin/xdg-open"
APP_ENV=()
start_app
click_centre "${LABEL_PRODUCT[@]}"
box=$(wait_other_window Sumvero) || fail "no error report for a browser that cannot start"
activate "$box"
clipboard_mark "--nothing-copied--"
message_names_program() {
    keys shift+Tab ctrl+a ctrl+c
    [[ "$(clipboard)" == "Unable to start \"$WORK/bin/xdg-open\": "*"Press Cancel to kill the program." ]]
}
wait_for "$E2E_WAIT" message_names_program || fail "the error report says '$(clipboard)'"
keys Tab
activate "$box"
keys Return
wait_for "$E2E_WAIT" window_gone "$box" || fail "the error report did not close on OK"
settle "0,128,0"
[ ! -e "$BROWSER_LOG" ] || fail "a fallback browser ran after xdg-open failed to start"
echo "PASS"
