# shellcheck shell=bash
# The set-up shared by the end-to-end scripts that read the program over
# AT-SPI, as a screen reader does: the script runs again on a private session
# bus with an AT-SPI bus of its own, and whatever of those buses outlives the
# script is a failure. Source it after lib.sh, then call a11y_private_bus
# "$@" first thing; start the program with a11y_app_env in APP_ENV.

# a11y_private_bus ARGUMENTS...: outside the bus, runs the script again with
# ARGUMENTS on it and exits with its status. The session bus, the AT-SPI bus
# launcher, its bus and registry daemon run in a session of their own
# (setsid), bounded by timeout, so that whatever is left of them afterwards
# can be found and is a failure. On the bus, it returns.
a11y_private_bus() {
    if [ "${E2E_A11Y_BUS:-}" = private ]; then
        ps -o sid= -p $$ | tr -d ' ' >"$HOME/session"
        return 0
    fi
    local bus_home status=0
    bus_home=$(mktemp -d)
    # shellcheck disable=SC2064  # the folder is known now
    trap "rm -rf '$bus_home'" EXIT
    mkdir -m 700 "$bus_home/run"
    setsid --wait env E2E_A11Y_BUS=private HOME="$bus_home" XDG_RUNTIME_DIR="$bus_home/run" \
        timeout -k 5 "${E2E_A11Y_TIMEOUT:-200}" dbus-run-session -- bash "$0" "$@" || status=$?
    # The script itself, on the bus, wrote down the session's id.
    SESSION=$(cat "$bus_home/session" 2>/dev/null) || fail "the script did not start on the bus"
    if ! wait_for "$E2E_WAIT" session_gone "$SESSION"; then
        kill -KILL "${LEFT[@]}" 2>/dev/null || true
        fail "processes of the private bus outlived it: ${LEFT[*]}"
    fi
    exit "$status"
}

# export_facts: the facts about the windows (Form1_*, Form2_*) go to the
# Python checks in their environment, each NAME as FACT_NAME, a list's items
# joined by spaces.
export_facts() {
    local name
    for name in "${!Form1_@}" "${!Form2_@}"; do
        local -n fact=$name
        export "FACT_$name=${fact[*]}"
        unset -n fact
    done
}

# a11y_app_env: the program loads GTK's accessibility modules and the bridge;
# Qt connects its own bridge as when a screen reader runs.
a11y_app_env() {
    unset NO_AT_BRIDGE
    APP_ENV+=(GTK_MODULES=gail:atk-bridge QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
}
