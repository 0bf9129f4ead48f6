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
# shellcheck source=tests/e2e/xsettings_lib.sh
source "$(dirname "$0")/xsettings_lib.sh"
# shellcheck source=tests/e2e/desktops_lib.sh
source "$(dirname "$0")/desktops_lib.sh"
desktops_setup "$@"

# Resolution, then the theme font ('' leaves the toolkit's own).
DESKTOPS=("96:" "108:" "120:" "144:" "192:" "96:Sans 16")

results=()
for desktop in "${DESKTOPS[@]}"; do
    dpi=${desktop%%:*} font=${desktop#*:}
    note "$dpi dpi${font:+, theme font $font}"
    settings_serve "Xft/DPI $((dpi * 1024))" ${font:+"Gtk/FontName \"$font\""}
    start_app
    out=$WORK/heights-$dpi${font:+-font}.json
    # -B: importing driver.py leaves no bytecode in the source tree.
    E2E_TOOLKIT_SCALE=$(toolkit_scale "$dpi") /usr/bin/python3 -B "$(dirname "$0")/dpi.py" "$dpi" "$out" ||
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
