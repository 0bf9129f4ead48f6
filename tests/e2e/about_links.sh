#!/usr/bin/env bash
# A click on each link of the About window starts the browser (a recording
# stand-in) with the link's address, once per click, and the window stays
# open. With no browser on PATH a click shows nothing and the window stays.
# Usage: about_links.sh SUMVERO_BINARY SOURCE_DIR
# shellcheck source=tests/e2e/about_lib.sh
source "$(dirname "$0")/about_lib.sh"
# Both are read by the helpers.
# shellcheck disable=SC2034
SUMVERO=$1 SOURCE_DIR=$2
e2e_setup
read_link_settings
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
wait_for "$E2E_WAIT" app_children_gone || fail "the finished browsers were not reaped"
close_about_by_key
click_centre "${BTN_EXIT[@]}"
wait_app_exit

note "no browser on PATH"
mkdir -p "$WORK/nobrowser"
printf '#!/bin/sh\nPATH=%s exec %s\n' "$WORK/nobrowser" "$SUMVERO" >"$WORK/sumvero-nobrowser"
chmod +x "$WORK/sumvero-nobrowser"
SUMVERO=$WORK/sumvero-nobrowser
rm -f "$BROWSER_LOG"
start_app
open_about_by_button
windows=$(app_window_count)
click_link "${MAKER_LINK[@]}"
click_link "${AUTHOR_LINK[@]}"
# A message box, were one shown, would be one more window of the program.
wait_for 3 more_windows_than "$windows" && fail "a click without a browser showed a window"
is_viewable "$ABOUT" || fail "the About window closed after a click without a browser"
[ ! -e "$BROWSER_LOG" ] || fail "a browser ran: $(cat "$BROWSER_LOG")"
echo "PASS"
