#!/usr/bin/env bash
# What a screen reader hears: the program runs with GTK's accessibility
# modules (gail, atk-bridge) on a private AT-SPI bus, and accessible.py checks
# through AT-SPI the edits' names and labels, the link labels' addresses and
# that the hidden method group is not showing.
# Usage: accessible.sh SUMVERO_BINARY
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

# stat_fields FILE: the fields of a /proc/PID/stat after the command name
# (state, parent, group, session, ...) in FIELDS; 1 when the process is gone.
stat_fields() {
    local rest
    { read -r rest <"$1"; } 2>/dev/null || return 1
    rest=${rest##*)}
    read -r -a FIELDS <<<"$rest"
}

# session_gone: no live (not zombie) process is left in the session SESSION;
# the ones that are go in LEFT.
session_gone() {
    local stat
    LEFT=()
    for stat in /proc/[0-9]*/stat; do
        stat_fields "$stat" || continue
        [ "${FIELDS[0]}" != Z ] && [ "${FIELDS[3]}" = "$SESSION" ] && LEFT+=("${stat//[^0-9]/}")
    done
    [ ${#LEFT[@]} -eq 0 ]
}

# The session bus, the AT-SPI bus launcher, its bus and registry daemon run in
# a session of their own (setsid), bounded by timeout, so that whatever is
# left of them afterwards can be found and is a failure.
if [ "${E2E_A11Y_BUS:-}" != private ]; then
    bus_home=$(mktemp -d)
    trap 'rm -rf "$bus_home"' EXIT
    mkdir -m 700 "$bus_home/run"
    status=0
    setsid --wait env E2E_A11Y_BUS=private HOME="$bus_home" XDG_RUNTIME_DIR="$bus_home/run" \
        timeout -k 5 200 dbus-run-session -- bash "$0" "$@" || status=$?
    # The script itself, on the bus, wrote down the session's id.
    SESSION=$(cat "$bus_home/session" 2>/dev/null) || fail "the script did not start on the bus"
    if ! wait_for "$E2E_WAIT" session_gone; then
        kill -KILL "${LEFT[@]}" 2>/dev/null || true
        fail "processes of the private bus outlived it: ${LEFT[*]}"
    fi
    exit "$status"
fi

stat_fields /proc/$$/stat && echo "${FIELDS[3]}" >"$HOME/session"
e2e_setup "$1"

# export_facts: the facts about the windows (Form1_*, Form2_*) go to
# accessible.py in its environment, each NAME as FACT_NAME, a list's items
# joined by spaces.
export_facts() {
    local name
    for name in "${!Form1_@}" "${!Form2_@}"; do
        local -n fact=$name
        export "FACT_$name=${fact[*]}"
        unset -n fact
    done
}

export_facts
# shellcheck disable=SC2154  # set by e2e_setup from the settings
export ProductPageURL MakerHomePageURL AuthorHomePageURL E2E_WAIT PROGRAM_NAME=$REPORT_TITLE
unset NO_AT_BRIDGE
APP_ENV=(GTK_MODULES=gail:atk-bridge)
start_app
# Debian's python3, the one with python3-pyatspi.
/usr/bin/python3 "$(dirname "$0")/accessible.py" ||
    fail "assistive technology is told something else (above)"
