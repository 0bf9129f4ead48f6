#!/usr/bin/env bash
# While a large file is hashed (a sparse file of 6 GiB, ALIVE_FILE_SIZE),
# the program stays alive: every ping of the window manager (_NET_WM_PING,
# sent from outside every 100 ms) is answered within a second; a click on
# "MD5 da una frase" given meanwhile has no effect, then or afterwards; the
# digest is md5sum's. A close request during the hash (openbox's close key,
# the title bar's close button) ends the program within a second, with exit
# code 0.
# Usage: alive.sh SUMVERO_BINARY
# Form1_* and the settings are set by e2e_setup, from the program.
# shellcheck disable=SC2154
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
[ -x "${SUMVERO_PING:-}" ] || fail "no sumvero_e2e_ping (SUMVERO_PING=${SUMVERO_PING:-})"

big="$WORK/image.iso"
truncate -s "${ALIVE_FILE_SIZE:-6G}" "$big"
md5_upper "$big" >"$WORK/expected" &
expected_pid=$!

PING_PID=
stop_pinging() {
    [ -n "$PING_PID" ] || return 0
    kill "$PING_PID" 2>/dev/null || true
    wait "$PING_PID" 2>/dev/null || true
    PING_PID=
}
alive_cleanup() {
    local rc=$?
    stop_pinging
    e2e_cleanup "$rc"
}
trap alive_cleanup EXIT

# hashing: the program has the big file open.
hashing() {
    local fd
    for fd in "/proc/$APP_PID/fd/"*; do
        [ "$(readlink "$fd" 2>/dev/null)" = "$big" ] && return 0
    done
    return 1
}
not_hashing() { ! hashing; }

# start_hash: the program started and the big file chosen; returns once it
# is being hashed.
start_hash() {
    start_app
    choose_file "$big"
    wait_for "$E2E_WAIT" hashing || fail "no hash seems to run"
}

note "a click during the hash, pings throughout it"
start_app
choose_file "$big"
wait_for "$E2E_WAIT" hashing || fail "no hash seems to run"
# Pings from the hash's start: the file chooser before it is GTK's own, which
# GTK 3 builds in one go, in a few tenths of a second (GTK+ 2 in a few
# hundredths), and on a loaded machine in more than a second.
"$SUMVERO_PING" "$WIN" >"$WORK/pings" 2>&1 &
PING_PID=$!
click_centre "${Form1_btnHashString[@]}"
hashing || fail "the hash ended before the click could be given; take a larger file"
wait_for 480 not_hashing || fail "the hash did not end"
stop_pinging
read -r _ sent _ answered _ late _ slowest <"$WORK/pings" || fail "no ping figures: $(cat "$WORK/pings")"
note "pings: $sent sent, $answered answered, $late late, the slowest reply after $slowest s"
((sent >= 10)) || fail "only $sent pings could be sent during the hash"
((late == 0)) || fail "$late pings were not answered within a second (slowest $slowest s)"
# Input is handled in order: once the verdict of a later click shows, the
# dropped click would have acted before it.
click_centre "${Form1_Button1[@]}"
dropped="the click given during the hash opened the phrase dialog"
wait_for "$E2E_WAIT" edit_background_is edtHash1 "$Colour_Red" ||
    fail "no verdict after the hash$(other_window "$Form1_Caption" >/dev/null && echo ": $dropped")"
! other_window "$Form1_Caption" >/dev/null || fail "$dropped"
wait "$expected_pid" || fail "md5sum failed"
expect_edit_text "${Form1_edtHash[@]}" "$(cat "$WORK/expected")" "the digest of the big file"
exit_app

# Each way to close: what to do before the close is asked for, then the
# request itself (openbox's key for its Close action acts on the active window).
prepare_wm_key() { focus_window "$WIN"; }
close_by_wm_key() { keys alt+F4; }
prepare_close_button() { title_button_point "$WIN" 0; }
close_by_close_button() { xdo mousemove --sync "$PX" "$PY" click 1; }

# Polls more often than wait_for, for the time of the program's end.
ended_within() {
    local end=$((SECONDS + $1))
    while ! not_running "$APP_PID"; do
        ((SECONDS < end)) || return 1
        sleep 0.01
    done
}

for how in wm_key close_button; do
    note "close by $how during the hash"
    start_hash
    "prepare_$how"
    asked=$EPOCHREALTIME
    "close_by_$how"
    ended_within 5 || fail "the program did not end after the close"
    ended=$EPOCHREALTIME
    took=$(awk -v a="$asked" -v b="$ended" 'BEGIN {gsub(",", ".", a); gsub(",", ".", b); printf "%.3f", b - a}')
    note "ended $took s after the close request"
    awk -v t="$took" 'BEGIN {exit !(t < 1)}' || fail "the program ended $took s after the close request"
    wait_app_exit
done
echo "PASS"
