#!/usr/bin/env bash
# The program needs none of the system's image loaders for its own pictures:
# with gdk-pixbuf given no loader plug-in (an empty loader list) and no
# program on PATH, the main window opens with its icon in every size, and the
# About window shows its logo, pixel for pixel as in a run with the loaders.
# Where gdk-pixbuf reads PNG files itself (Debian 12 and 13) the two runs
# differ in nothing it uses; where it reads them through glycin's sandboxed
# loaders (Debian testing), the sandbox cannot start without PATH, and a
# picture read through gdk-pixbuf fails there.
# Usage: images.sh SUMVERO_BINARY
# Form1_*, Form2_* and the settings are set by e2e_setup, from the program.
# shellcheck disable=SC2154
# shellcheck source=tests/e2e/about_lib.sh
source "$(dirname "$0")/about_lib.sh"
about_setup "$1"

# The icon as the window manager reads it: each size's line and its pixels.
window_icon() { xprop -id "$WIN" -notype _NET_WM_ICON; }

# logo_shot FILE: the logo's box of the About window, from the screen.
logo_shot() {
    geometry "$ABOUT"
    screenshot "$WORK/screen.png"
    "$CONVERT" "$WORK/screen.png" -crop \
        "${Form2_Image1[2]}x${Form2_Image1[3]}+$((GX + Form2_Image1[0]))+$((GY + Form2_Image1[1]))" \
        +repage "$1"
}

# The About window over the main window, its logo taken; then both closed.
icon_and_logo() {
    start_app
    window_icon >"$WORK/icon-$1.txt"
    open_about_by_button
    logo_shot "$WORK/logo-$1.png"
    close_about_by_key
    exit_app
}

note "with the system's image loaders"
icon_and_logo loaders
: >"$WORK/no-loaders.cache"
mkdir "$WORK/empty"
note "with no image loader (GDK_PIXBUF_MODULE_FILE an empty list) and an empty PATH"
APP_ENV=(GDK_PIXBUF_MODULE_FILE="$WORK/no-loaders.cache" PATH="$WORK/empty")
icon_and_logo none
grep -q "Picture resource" "$WORK/app.log" && fail "the program reported: $(cat "$WORK/app.log")"

sizes=$(grep -o 'Icon ([0-9]* x [0-9]*)' "$WORK/icon-loaders.txt" | tr '\n' ' ')
[ "$(grep -c 'Icon (' "$WORK/icon-loaders.txt")" -gt 1 ] || fail "the window has no icon list: $sizes"
cmp -s "$WORK/icon-loaders.txt" "$WORK/icon-none.txt" ||
    fail "without loaders the icon differs; with them: $sizes; without: $(grep -o 'Icon ([0-9]* x [0-9]*)' "$WORK/icon-none.txt" | tr '\n' ' ')"
note "icon sizes: $sizes"

[ "$(distinct_colours "$WORK/logo-loaders.png" 0 0 "${Form2_Image1[2]}" "${Form2_Image1[3]}")" -gt 2 ] ||
    fail "no logo drawn in its box"
# ImageMagick's compare prints the count of differing pixels (ImageMagick 7
# adds the share in brackets), and exits 1 when there are any.
differing=$(/usr/bin/compare -metric AE "$WORK/logo-loaders.png" "$WORK/logo-none.png" null: 2>&1 || true)
differing=${differing%% *}
[ "$differing" = 0 ] || fail "without loaders $differing pixels of the logo differ"
echo "PASS"
