#!/usr/bin/env bash
# A click on each link of the About window starts the browser (a recording
# stand-in) with the link's address, once per click, and the window stays
# open. With no browser on PATH a click shows nothing and the window stays.
# Usage: about_links.sh SUMVERO_BINARY
# Form1_*, Form2_* and the settings are set by e2e_setup, from the program.
# shellcheck disable=SC2154
# shellcheck source=tests/e2e/about_lib.sh
source "$(dirname "$0")/about_lib.sh"
about_setup "$1"
start_app
open_about_by_button

calls=()
for link in "MAKER_LINK $MAKER_URL" "MAKER_LINK $MAKER_URL" "AUTHOR_LINK $AUTHOR_URL" "AUTHOR_LINK $AUTHOR_URL"; do
    read -r target url <<<"$link"
    note "click on $target"
    declare -n place=$target
    click_link "${place[@]}"
    unset -n place
    calls+=("$url")
    wait_for "$E2E_WAIT" browser_calls_are "${calls[@]}" ||
        fail "after ${#calls[@]} clicks the browser got: $(cat "$BROWSER_LOG" 2>/dev/null)"
    is_viewable "$ABOUT" || fail "the About window closed after a click on $target"
done
wait_for "$E2E_WAIT" browsers_reaped || fail "the finished browsers were not reaped; the program's children: $(app_children | tr '\n' ' ')"
close_about_by_key
exit_app

note "no browser on PATH"
mkdir -p "$WORK/nobrowser"
rm -f "$BROWSER_LOG"
APP_ENV=(PATH="$WORK/nobrowser")
start_app
# The program's own text on the clipboard: the program answers a request for
# it only once it has handled the input that came before the request.
click_centre "${Form1_edtHash1[@]}"
type_text "marker"
[ "$(copy_keys ctrl+a ctrl+c)" = marker ] || fail "the program did not copy the marker"
open_about_by_button
windows=$(all_app_windows)
click_link "${MAKER_LINK[@]}"
click_link "${AUTHOR_LINK[@]}"
clipboard_is marker || fail "the program no longer holds the clipboard"
# The clicks are handled. A message box, had one been made, would be one
# more window of the program, mapped or not yet.
[ "$(all_app_windows)" = "$windows" ] || fail "a click without a browser made a window"
is_viewable "$ABOUT" || fail "the About window closed after a click without a browser"
[ ! -e "$BROWSER_LOG" ] || fail "a browser ran: $(cat "$BROWSER_LOG")"
close_about_by_key
exit_app
echo "PASS"
