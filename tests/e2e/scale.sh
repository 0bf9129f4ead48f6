#!/usr/bin/env bash
# Scaled once: on a desktop of twice the designed resolution (a 2x laptop
# screen) the main window is twice its designed size in device pixels,
# however the desktop says so, and its texts are drawn at that scale, not at
# twice it:
#   - Xft/DPI alone, as every X desktop tells it (the GTK+ 2 program's way);
#   - GNOME's way: a window scale of 2 through XSETTINGS, with the resolution
#     per scaled pixel (Gdk/UnscaledDPI) beside the desktop's;
#   - GDK_SCALE=2 with the desktop's Xft/DPI (GTK 3 would read the desktop's
#     resolution per scaled pixel);
#   - GDK_SCALE=2 with GTK's own remedy for that, GDK_DPI_SCALE=0.5.
# The last three draw the same picture: a toolkit that scales windows (GTK 3)
# draws them all at its scale of 2, one that does not (GTK+ 2) ignores the
# scale, and either way the text has one size. Under GDK_SCALE the window
# also comes back to that size and picture after the desktop's resolution
# changed and changed back.
# A Qt program scales by its own device-pixel ratio, and the program by
# what that leaves, on these desktops:
#   - Xft.dpi alone, as X desktops write it into the X resources;
#   - QT_SCALE_FACTOR=2 and QT_SCREEN_SCALE_FACTORS=2, Qt's own, on a
#     desktop of the designed resolution;
#   - Xft.dpi with Qt's scaling turned off (QT_ENABLE_HIGHDPI_SCALING=0),
#     where the program scales by the resolution itself, as under GTK+ 2.
# The first three draw the same picture. Qt reads the resolution as it
# starts, and follows no change of it afterwards.
# Usage: scale.sh SUMVERO_BINARY
# Form1_* and the settings are set by e2e_setup, from the program.
# shellcheck disable=SC2154
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/xsettings_lib.sh
source "$(dirname "$0")/xsettings_lib.sh"
e2e_setup "$1"

SCALE=2
DESKTOP=$((SCALE * 96 * 1024)) # Xft/DPI, in 1024ths of a pixel per inch
# NAME|XSETTINGS (;-separated)|ENVIRONMENT (space-separated)
DESKTOPS=(
    "Xft/DPI alone|Xft/DPI $DESKTOP|"
    "GNOME's window scale|Xft/DPI $DESKTOP;Gdk/WindowScalingFactor $SCALE;Gdk/UnscaledDPI $((96 * 1024))|"
    "GDK_SCALE|Xft/DPI $DESKTOP|GDK_SCALE=$SCALE"
    "GDK_SCALE and GDK_DPI_SCALE|Xft/DPI $DESKTOP|GDK_SCALE=$SCALE GDK_DPI_SCALE=0.5"
)
# The picture the window scales of the table must all draw: GNOME's; the
# desktop drawn at the toolkit's scale of 1, by the program's own; the one
# whose resolution changes and changes back.
REFERENCE="GNOME's window scale"
UNSCALED="Xft/DPI alone"
CHANGED=GDK_SCALE
if [ "${E2E_WIDGETSET:-}" = qt6 ]; then
    DESKTOPS=(
        "Xft.dpi alone|Xft/DPI $DESKTOP|"
        "QT_SCALE_FACTOR|Xft/DPI $((96 * 1024))|QT_SCALE_FACTOR=$SCALE"
        "QT_SCREEN_SCALE_FACTORS|Xft/DPI $((96 * 1024))|QT_SCREEN_SCALE_FACTORS=$SCALE"
        "Qt's scaling off|Xft/DPI $DESKTOP|QT_ENABLE_HIGHDPI_SCALING=0"
    )
    REFERENCE="Xft.dpi alone" UNSCALED="Qt's scaling off" CHANGED=
fi
expected_width=$((Form1_Size[0] * SCALE)) expected_height=$((Form1_Size[1] * SCALE))

trap 'rc=$?; settings_kill; e2e_cleanup "$rc"' EXIT

has_size() {
    geometry "$WIN"
    [ "$GW" = "$1" ] && [ "$GH" = "$2" ]
}
not_size() { ! has_size "$@"; }

# settled FILE: the window's picture is FILE, and the same a moment later
# (the window has drawn all it had to).
settled() {
    import -window "$WIN" "$WORK/next.png" 2>/dev/null || return 1
    "$CONVERT" "$WORK/next.png" -strip "$WORK/next.png"
    cmp -s "$WORK/next.png" "$1" && return 0
    mv "$WORK/next.png" "$1"
    return 1
}
picture() {
    rm -f "$1"
    wait_for "$E2E_WAIT" settled "$1" || fail "the window's picture did not settle"
}

# expect_size WHEN: the window is twice its designed size.
expect_size() {
    wait_for "$E2E_WAIT" has_size "$expected_width" "$expected_height" ||
        fail "$1: the main window is $GW x $GH, expected $expected_width x $expected_height"
}

for i in "${!DESKTOPS[@]}"; do
    IFS='|' read -r name settings environment <<<"${DESKTOPS[i]}"
    note "$name"
    # The pointer away from every window: no button lit up in a picture, and
    # elsewhere than the last window's close button, which it clicks again.
    xdo mousemove 1279 1023
    IFS=";" read -ra lines <<<"$settings"
    settings_serve "${lines[@]}"
    read -ra APP_ENV <<<"$environment"
    start_app
    expect_size "$name"
    picture "$WORK/$i.png"
    if [ "$name" = "$CHANGED" ]; then
        # Another resolution (the window follows it), then this one again.
        settings_serve "Xft/DPI $((DESKTOP * 5 / 4))"
        wait_for "$E2E_WAIT" not_size "$expected_width" "$expected_height" ||
            fail "the window kept its size at a larger resolution"
        settings_serve "${lines[@]}"
        expect_size "$name, after the resolution changed and changed back"
        picture "$WORK/back.png"
        cmp -s "$WORK/$i.png" "$WORK/back.png" ||
            fail "$name: the window draws otherwise after the resolution changed and changed back"
    fi
    click_close_button "$WIN"
    wait_app_exit
    settings_stop
done

for i in "${!DESKTOPS[@]}"; do
    IFS='|' read -r name _ <<<"${DESKTOPS[i]}"
    [ "$name" = "$REFERENCE" ] && reference=$i
done
for i in "${!DESKTOPS[@]}"; do
    IFS='|' read -r name _ <<<"${DESKTOPS[i]}"
    [ "$name" = "$UNSCALED" ] || ((i == reference)) && continue
    cmp -s "$WORK/$reference.png" "$WORK/$i.png" || {
        cp "$WORK/$reference.png" "e2e-scale-reference.png"
        cp "$WORK/$i.png" "e2e-scale-$i.png"
        fail "$name draws the window otherwise than $REFERENCE (both pictures left here)"
    }
done
note "every way of a 2x desktop: ${expected_width}x$expected_height, texts scaled once"
