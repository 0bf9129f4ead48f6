#!/usr/bin/env bash
# A click on the product name ("Sumvero", Label3) starts the browser (here a
# recording stand-in) with the product page's address as its one argument;
# each click starts it once, and the program leaves no zombie behind. With no
# browser program on PATH a click shows nothing; a browser program that
# cannot be started brings the error report, and the program goes on.
# Usage: link.sh SUMVERO_BINARY
# Form1_*, Form2_* and the settings are set by e2e_setup, from the program.
# shellcheck disable=SC2154
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
url=$ProductPageURL

browser_calls_are() {
    local expected='' i
    for ((i = 0; i < $1; i++)); do expected+="1"$'\n'"$url"$'\n'; done
    [ "$(cat "$BROWSER_LOG" 2>/dev/null; echo .)" = "$expected." ]
}

# A compare, waited for, after a click: the program has handled the click
# by the time the verdict shows, since it handles input in order, and a
# modal window that the click opened would have kept the compare from
# running.
settle() {
    click_centre "${Form1_Button1[@]}"
    wait_for "$E2E_WAIT" edit_background_is edtHash1 "$1" || fail "the program does not answer"
}

start_app
for clicks in 1 2; do
    note "click $clicks on the product name"
    click_control "${Form1_Label3_ClickPoint[@]}"
    wait_for "$E2E_WAIT" browser_calls_are $clicks ||
        fail "after $clicks clicks the browser got: $(tr "\n" " " <"$BROWSER_LOG" 2>/dev/null)"
    wait_for "$E2E_WAIT" browsers_reaped || fail "the finished browser was not reaped; the program's children: $(app_children | tr '\n' ' ')"
    others=$(app_children | tr '\n' ' ')
    [ -z "$others" ] || note "the program's other children: $others"
done
is_viewable "$WIN" || fail "the main window is gone"
exit_app

note "no browser program on PATH"
mkdir "$WORK/empty"
rm -f "$BROWSER_LOG"
APP_ENV=(PATH="$WORK/empty")
start_app
click_control "${Form1_Label3_ClickPoint[@]}"
settle "$Colour_Green"
[ -z "$(other_window "$REPORT_TITLE")" ] || fail "a click with no browser showed a window"
[ ! -e "$BROWSER_LOG" ] || fail "a browser ran although none was on PATH"
exit_app

note "a browser program that cannot be started"
printf '#!/nonexistent/interpreter\n' >"$WORK/bin/xdg-open"
# What the program's own launcher says when it cannot start that one, as
# the report puts it.
expected=$(facts open-url-report "$url") || fail "the broken browser program started"
APP_ENV=()
start_app
click_control "${Form1_Label3_ClickPoint[@]}"
expect_error_report "$expected"
answer_error_report_ok
settle "$Colour_Green"
[ ! -e "$BROWSER_LOG" ] || fail "a fallback browser ran after xdg-open failed to start"
exit_app
echo "PASS"
