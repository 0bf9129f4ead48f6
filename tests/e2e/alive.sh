#!/usr/bin/env bash
# While a large file is hashed (a sparse file of 6 GiB, ALIVE_FILE_SIZE),
# the program stays alive: every ping of the window manager (_NET_WM_PING,
# sent from outside every 100 ms) is answered within a second; a click on
# "MD5 da una frase" given meanwhile has no effect, then or afterwards; the
# digest is md5sum's. A close request during the hash (openbox's close key,
# the title bar's close button) ends the program promptly, with exit code 0:
# within what the same close takes with no hash running (measured just
# before, on the machine as loaded as it is then) and a quarter of the time
# the whole hash took in the first part. A fixed bound failed a loaded
# sanitizer build that was right; a program that went on hashing to the end
# still fails, since the close comes in the hash's first quarter and it
# would take the rest.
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
# is being hashed, with the time it was first seen so in HASH_STARTED.
start_hash() {
    start_app
    choose_file "$big"
    wait_for "$E2E_WAIT" hashing || fail "no hash seems to run"
    HASH_STARTED=$EPOCHREALTIME
}

# seconds_between EARLIER LATER: the seconds between two of $EPOCHREALTIME's
# times, to the millisecond.
seconds_between() {
    awk -v a="$1" -v b="$2" 'BEGIN {gsub(",", ".", a); gsub(",", ".", b); printf "%.3f", b - a}'
}
# less_than A B: the number A is below B.
less_than() { awk -v a="$1" -v b="$2" 'BEGIN {exit !(a < b)}'; }

note "a click during the hash, pings throughout it"
start_hash
# Pings from the hash's start: the file chooser before it is GTK's own, which
# GTK 3 builds in one go, in a few tenths of a second (GTK+ 2 in a few
# hundredths), and on a loaded machine in more than a second.
"$SUMVERO_PING" "$WIN" >"$WORK/pings" 2>&1 &
PING_PID=$!
click_centre "${Form1_btnHashString[@]}"
hashing || fail "the hash ended before the click could be given; take a larger file"
wait_for 480 not_hashing || fail "the hash did not end"
hash_took=$(seconds_between "$HASH_STARTED" "$EPOCHREALTIME")
stop_pinging
note "the hash took $hash_took s"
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
    while ! process_ended "$APP_PID"; do
        ((SECONDS < end)) || return 1
        sleep 0.01
    done
}

# close_now HOW: asks the prepared program to close the way HOW and waits
# for its end, at most as long as a whole hash may take; gives the seconds
# from the request to the end in CLOSE_TOOK.
close_now() {
    local asked
    asked=$EPOCHREALTIME
    "close_by_$1"
    ended_within 480 || fail "the program did not end after the close"
    CLOSE_TOOK=$(seconds_between "$asked" "$EPOCHREALTIME")
    wait_app_exit
}

quarter=$(awk -v h="$hash_took" 'BEGIN {printf "%.3f", h / 4}')
for how in wm_key close_button; do
    note "close by $how with no hash running"
    start_app
    "prepare_$how"
    close_now "$how"
    idle_took=$CLOSE_TOOK
    note "close by $how during the hash"
    start_hash
    "prepare_$how"
    into_hash=$(seconds_between "$HASH_STARTED" "$EPOCHREALTIME")
    if ! hashing || ! less_than "$into_hash" "$quarter"; then
        fail "the close would come $into_hash s into a hash of $hash_took s, past its first quarter: take a larger file"
    fi
    close_now "$how"
    bound=$(awk -v i="$idle_took" -v q="$quarter" 'BEGIN {printf "%.3f", i + q}')
    note "ended $CLOSE_TOOK s after the close request ($into_hash s into the hash), $idle_took s with no hash, the bound $bound s"
    less_than "$CLOSE_TOOK" "$bound" ||
        fail "the program ended $CLOSE_TOOK s after the close request during the hash, not within $bound s ($idle_took s with no hash, and a quarter of the hash's $hash_took s)"
done
echo "PASS"
