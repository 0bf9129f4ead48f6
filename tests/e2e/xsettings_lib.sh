# shellcheck shell=bash
# The desktop's settings (XSETTINGS: resolution, window scale, theme font),
# served by xsettingsd as the settings daemons of GNOME, MATE, Xfce and
# Cinnamon serve theirs. Source it after lib.sh; a script's EXIT trap calls
# settings_kill, so that no daemon outlives it.

SETTINGS_PID=

# serves_dpi DPI: the daemon tells Xft/DPI DPI (in 1024ths of a pixel per inch).
serves_dpi() { timeout 5 dump_xsettings 2>/dev/null | grep -qx "Xft/DPI $1"; }

no_settings() { ! timeout 5 dump_xsettings >/dev/null 2>&1; }

# settings_serve LINE...: the daemon tells these settings, one per LINE in
# xsettingsd's form ("Xft/DPI 196608"); started when none runs, told to read
# them again when one does. Returns once it tells the Xft/DPI among them.
settings_serve() {
    printf '%s\n' "$@" >"$WORK/xsettingsd.conf"
    if [ -n "$SETTINGS_PID" ]; then
        kill -HUP "$SETTINGS_PID"
    else
        xsettingsd -c "$WORK/xsettingsd.conf" >>"$WORK/xsettingsd.log" 2>&1 &
        SETTINGS_PID=$!
    fi
    local dpi
    dpi=$(sed -n 's|^Xft/DPI ||p' "$WORK/xsettingsd.conf")
    wait_for "$E2E_WAIT" serves_dpi "$dpi" || fail "xsettingsd did not serve Xft/DPI $dpi"
}

# settings_stop: the daemon ends, and with it the settings it served.
settings_stop() {
    kill "$SETTINGS_PID" 2>/dev/null || true
    wait "$SETTINGS_PID" 2>/dev/null || true
    SETTINGS_PID=
    wait_for "$E2E_WAIT" no_settings || fail "the settings daemon's selection outlived it"
}

settings_kill() { [ -z "$SETTINGS_PID" ] || kill "$SETTINGS_PID" 2>/dev/null || true; }
