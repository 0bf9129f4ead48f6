#!/usr/bin/env bash
# Takes the picture of both widget sets shown in README.md: the main window
# with a green verdict and the About window of the GTK+ 2 program beside
# those of the GTK 3 program, each taken by screenshots.sh on a virtual X
# server of its own (scripts/with-x). Not a test; run it by hand after a
# change to the windows, from the repository's root, with a configured build
# folder of each widget set:
#   tests/e2e/screenshot_widgetsets.sh build build-gtk3
# It writes docs/widget-sets.png.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 GTK2_BUILD GTK3_BUILD" >&2; exit 2; }
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

columns=()
for pair in "GTK+ 2=$1" "GTK 3=$2"; do
    name=${pair%%=*} build=$(cd "${pair#*=}" && pwd)
    out=$work/${#columns[@]}
    mkdir "$out"
    SCREENSHOTS_DIR=$out SUMVERO_SETTINGS=$build/settings.env \
        SUMVERO_FACTS=$build/tests/e2e/sumvero_e2e_facts \
        "$root/scripts/with-x" bash "$root/tests/e2e/screenshots.sh" "$build/app/Sumvero" >/dev/null
    # The widget set's name over its main window, the About window below.
    /usr/bin/convert -background white -font DejaVu-Sans -pointsize 18 "label:$name" \
        \( "$out/main-window.png" -gravity north -splice 0x8 \) \
        \( "$out/about-window.png" -gravity north -splice 0x12 \) \
        -gravity center -append "$out/column.png"
    columns+=("$out/column.png")
done
/usr/bin/convert -background white "${columns[0]}" -gravity east -splice 24x0 "${columns[1]}" \
    +append -bordercolor white -border 12 -strip "$root/docs/widget-sets.png"
echo "$root/docs/widget-sets.png"
