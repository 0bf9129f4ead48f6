#!/usr/bin/env bash
# killed_run.sh WRAPPER PROGRAM: runs the real program through WRAPPER
# (scripts/with-x or scripts/with-wayland) beside two helpers, one of them
# left behind as a daemon leaves itself (a child of a parent that has gone),
# kills WRAPPER in the middle in each way a run is killed, and checks that it
# ends with the signal's exit code and that nothing of the run remains: no
# process (each carries a mark in its environment), no temporary file, and,
# unless the X server itself was killed outright, not its display's socket
# or lock file.
set -euo pipefail
# shellcheck source=scripts/helpers.sh
source "$(dirname "$0")/../../scripts/helpers.sh"
wrapper=$1
program=$2
work=$(mktemp -d)
mark=SUMVERO_KILLED_RUN=$work

# The processes of the run: those whose environment holds the mark.
marked() { grep -lsxzF -- "$mark" /proc/[0-9]*/environ | sed 's|^/proc/\([0-9]*\)/.*|\1|' || true; }
none_marked() { [ -z "$(marked)" ]; }

# Whatever a failing case left goes too.
cleanup() {
    local left
    left=$(marked)
    # shellcheck disable=SC2086  # one number a word
    [ -z "$left" ] || kill -KILL $left 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The run's command: the program, a helper, and a helper whose parent has
# ended; once the program's window shows, the X display's files go to
# DIR/display (name, inode and change time: another server may take the
# number later), its lock only if the run's server holds it, and DIR/ready
# says the run is in the middle. GTK 3 and Qt go
# through Xwayland, where xdotool sees its window. The single quotes keep
# the words for the command's shell.
# shellcheck disable=SC2016
command='"$1" >/dev/null 2>&1 &
program=$!
sleep 600 &
(sleep 600 &)
timeout 60 xdotool search --sync --onlyvisible --pid "$program" >/dev/null || exit 1
socket=/tmp/.X11-unix/X${DISPLAY#:} lock=/tmp/.X${DISPLAY#:}-lock
stat -c "%n %i %Z" "$socket" >"$2/display" || exit 1
# Xvfb keeps no lock here; a lock of a server killed outright earlier may be.
lock_pid=$(tr -d " " <"$lock" 2>/dev/null) &&
    grep -qsxzF "SUMVERO_KILLED_RUN=$SUMVERO_KILLED_RUN" "/proc/$lock_pid/environ" &&
    stat -c "%n %i %Z" "$lock" >>"$2/display"
touch "$2/ready"
wait'

# The descendants of PID, each before its own.
descendants() {
    local child
    while read -r child; do
        echo "$child"
        descendants "$child"
    done < <(ps -o pid= --ppid "$1")
}

# kill_run HOW PID: kills the run (its process is PID, the leader of its own
# process group) as HOW says.
kill_run() {
    case $1 in
        term) kill -TERM "$2" ;;
        # A terminal's Ctrl+C: the whole foreground group.
        ctrl_c) kill -INT -- "-$2" ;;
        hangup) kill -HUP "$2" ;;
        sigkill) kill -KILL "$2" ;;
        # CTest past a test's time limit: every process below the test's,
        # stopped first so that none starts another, then killed.
        ctest_timeout)
            local tree
            tree=$(
                echo "$2"
                descendants "$2"
            )
            # shellcheck disable=SC2086  # one number a word
            kill -STOP $tree 2>/dev/null || true
            # shellcheck disable=SC2086
            kill -KILL $tree 2>/dev/null || true
            ;;
    esac
}

ready() { [ -e "$work/run/ready" ] || ! kill -0 "$pid" 2>/dev/null; }
ended() { ! kill -0 "$pid" 2>/dev/null; }

# how              exit code   the display's files go
cases=(
    "term              143       yes"
    "ctrl_c            130       yes"
    "hangup            129       yes"
    "sigkill           137       yes"
    "ctest_timeout     137       no"
)
for case in "${cases[@]}"; do
    read -r how expected display_files_go <<<"$case"
    note "$how"
    rm -rf "$work/run" "$work/tmp"
    mkdir -p "$work/run" "$work/tmp" "$work/home"
    # In a session of its own, as a terminal's job; a background job of a
    # script would ignore SIGINT.
    setsid env --default-signal=INT "$mark" TMPDIR="$work/tmp" HOME="$work/home" NO_AT_BRIDGE=1 \
        GDK_BACKEND=x11 QT_QPA_PLATFORM=xcb "$wrapper" bash -c "$command" command "$program" "$work/run" \
        >"$work/output" 2>&1 &
    pid=$!
    wait_for 90 ready || fail "$how: the run did not reach its middle"
    if [ ! -e "$work/run/ready" ]; then
        cat "$work/output" >&2
        fail "$how: the run ended before it was killed"
    fi
    kill_run "$how" "$pid"
    wait_for 60 ended 2>/dev/null || fail "$how: $wrapper did not end"
    status=0
    { wait "$pid"; } 2>/dev/null || status=$?
    [ "$status" -eq "$expected" ] || {
        cat "$work/output" >&2
        fail "$how: $wrapper ended with exit code $status, expected $expected"
    }
    if ! wait_for 30 none_marked; then
        # shellcheck disable=SC2046  # one number a word
        ps -o pid,sid,stat,args -p $(marked) >&2
        fail "$how: processes of the run remain (above)"
    fi
    left=$(find "$work/tmp" -mindepth 1 -print)
    [ -z "$left" ] || fail "$how: the run left temporary files: $left"
    while read -r file identity && [ "$display_files_go" = yes ]; do
        [ "$(stat -c "%i %Z" "$file" 2>/dev/null)" != "$identity" ] ||
            fail "$how: the run's X display left $file"
    done <"$work/run/display"
    note "$how: exit code $status, nothing left"
done
