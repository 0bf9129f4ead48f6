#!/usr/bin/env bash
# A click on the product name ("Sumvero", Label3) starts the browser (here a
# recording stand-in) with the product page's address as its one argument;
# each click starts it once, and the program leaves no zombie behind.
# Usage: link.sh SUMVERO_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh"
SUMVERO=$1
url=$(sed -n 's/.*ProductPageURL *= *"\([^"]*\)".*/\1/p' "$2/app/Settings.h")
[ -n "$url" ] || fail "no ProductPageURL in app/Settings.h"
e2e_setup
start_app

browser_calls_are() {
    local expected=
    for ((i = 0; i < $1; i++)); do expected+="1"$'\n'"$url"$'\n'; done
    [ "$(cat "$BROWSER_LOG" 2>/dev/null; echo .)" = "$expected." ]
}

for clicks in 1 2; do
    note "click $clicks on the product name"
    click_centre "${LABEL_PRODUCT[@]}"
    wait_for "$E2E_WAIT" browser_calls_are $clicks ||
        fail "after $clicks clicks the browser got: $(tr "\n" " " <"$BROWSER_LOG" 2>/dev/null)"
    wait_for "$E2E_WAIT" app_children_gone || fail "the finished browser was not reaped"
done
is_viewable "$WIN" || fail "the main window is gone"
echo "PASS"
