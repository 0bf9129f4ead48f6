#!/usr/bin/env bash
# Readable on every desktop: the program under a table of desktops, each set
# through an XSETTINGS daemon (xsettingsd) as GNOME, MATE, Xfce and Cinnamon
# set theirs: 96, 108, 120, 144 and 192 dots per inch with the toolkit's
# font, and 96 with a 16-point theme font. At 108 most lengths scale to a
# fraction and round, each on its own, and must still add up to the pixel.
# On each, dpi.py reads both windows over AT-SPI (the set-up of
# accessible.sh) and checks sizes, places and texts; across the table, each
# text's height grows in step with the resolution.
# Usage: dpi.sh SUMVERO_BINARY
# Form1_*, Form2_* and the settings are set by e2e_setup, from the program.
# shellcheck disable=SC2154
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/a11y_lib.sh
source "$(dirname "$0")/a11y_lib.sh"
a11y_private_bus "$@"
# The windows' facts at the designed resolution: no settings daemon runs yet.
e2e_setup "$1"
export_facts
export E2E_WAIT PROGRAM_NAME=$REPORT_TITLE
a11y_app_env

# Resolution, then the theme font ('' leaves the toolkit's own).
DESKTOPS=("96:" "108:" "120:" "144:" "192:" "96:Sans 16")

SETTINGS_PID=

# serves SETTINGS: the settings daemon tells what $WORK/xsettingsd.conf says.
serves() {
    local shown
    shown=$(timeout 5 dump_xsettings 2>/dev/null) || return 1
    grep -qx "Xft/DPI $1" <<<"$shown"
}

# settings_start DPI FONT: the daemon serves the resolution (and the font).
settings_start() {
    {
        echo "Xft/DPI $(($1 * 1024))"
        [ -z "$2" ] || echo "Gtk/FontName \"$2\""
    } >"$WORK/xsettingsd.conf"
    xsettingsd -c "$WORK/xsettingsd.conf" >>"$WORK/xsettingsd.log" 2>&1 &
    SETTINGS_PID=$!
    wait_for "$E2E_WAIT" serves $(($1 * 1024)) || fail "xsettingsd did not serve $1 dpi"
}

no_settings() { ! timeout 5 dump_xsettings >/dev/null 2>&1; }

settings_stop() {
    kill "$SETTINGS_PID" 2>/dev/null || true
    wait "$SETTINGS_PID" 2>/dev/null || true
    SETTINGS_PID=
    wait_for "$E2E_WAIT" no_settings || fail "the settings daemon's selection outlived it"
}

# close_windows: the About window, then the main window, by their close
# buttons; the program ends with exit code 0.
close_windows() {
    local about
    about=$(wait_other_window "$Form2_Caption") || fail "the About window is not open"
    click_close_button "$about"
    wait_for "$E2E_WAIT" window_gone "$about" || fail "the About window did not close"
    click_close_button "$WIN"
    wait_app_exit
}

trap 'rc=$?; [ -z "$SETTINGS_PID" ] || kill "$SETTINGS_PID" 2>/dev/null || true; e2e_cleanup "$rc"' EXIT

results=()
for desktop in "${DESKTOPS[@]}"; do
    dpi=${desktop%%:*} font=${desktop#*:}
    note "$dpi dpi${font:+, theme font $font}"
    settings_start "$dpi" "$font"
    start_app
    out=$WORK/heights-$dpi${font:+-font}.json
    # -B: importing accessible.py leaves no bytecode in the source tree.
    /usr/bin/python3 -B "$(dirname "$0")/dpi.py" "$dpi" "$out" ||
        fail "at $dpi dpi${font:+ with $font} the windows are not readable (above)"
    close_windows
    settings_stop
    [ -n "$font" ] || results+=("$dpi=$out")
done

# Each text's height at each resolution against its height at 96 dpi times
# the scale: within a tenth, or 2 pixels for the smallest.
/usr/bin/python3 - "${results[@]}" <<'PYTHON' || fail "the texts do not grow in step (above)"
import json, sys
runs = {int(a.split("=")[0]): json.load(open(a.split("=", 1)[1])) for a in sys.argv[1:]}
base, bad = runs[96], 0
for dpi, heights in sorted(runs.items()):
    for name, height in sorted(heights.items()):
        want = base[name] * dpi / 96
        ok = abs(height - want) <= max(2, want / 10)
        bad += not ok
        print(f"{'ok  ' if ok else 'FAIL'} {dpi} dpi: {name} is {height} high, {want:g} in step")
sys.exit(1 if bad else 0)
PYTHON
