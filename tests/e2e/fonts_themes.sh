#!/usr/bin/env bash
# The windows under the fonts and themes of real desktops: Noto Sans as
# fontconfig's "Sans" (KDE Plasma's and Fedora's UI font, Debian's "Sans"
# once fonts-noto-core is installed), GNOME's theme font Cantarell 11, and
# Liberation Sans 12, themes from Debian's archive, at 96, 144 and 192 dpi.
# The program alone sees them: it runs with a fontconfig file of its own
# (the machine's, with the unpacked fonts-noto-core or fonts-liberation2
# added, as installing it would) and the theme and its font through
# XSETTINGS (Net/ThemeName, Gtk/FontName), so the rest of the suite keeps
# the machine's fonts. On each desktop fonts_themes.py
# reads both windows over AT-SPI (the set-up of accessible.sh) and checks
# their sizes, places and texts; a theme that the toolkit could not load
# fails the run rather than pass under the toolkit's own.
# Usage: fonts_themes.sh SUMVERO_BINARY. E2E_TEST_FONTS is the folder that
# scripts/setup unpacked those packages into; E2E_WIDGETSET the program's
# widget set (gtk2, gtk3, qt6). FONTS_THEMES_DESKTOPS may hold another table, one
# desktop a line, in the form of DESKTOPS below (a survey of every theme
# installed, say).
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
# The designed facts, under the machine's fonts.
desktops_setup "$@"

# FONTS|THEME|THEME FONT|DPI: FONTS is noto (Noto Sans is "Sans"),
# liberation (the machine's fonts and Liberation's) or machine; an empty
# THEME or THEME FONT leaves the toolkit's own. Greybird (Xfce's) draws a
# border around each menu title, MATE's BlackMATE pads every label and
# picture; Sans 16 is a text too large for the menu bar's 20 px, which grows
# by what it needs, under Noto and under DejaVu.
DESKTOPS=(
    "noto|||96"
    "noto|||192"
    "noto|Breeze||96"
    "noto|Breeze||144"
    "machine|Adwaita|Cantarell 11|96"
    "machine|Yaru|Cantarell 11|144"
    "noto|Arc||192"
    "noto|Greybird||96"
    "noto||Sans 16|96"
    "machine||Sans 16|96"
    "liberation||Liberation Sans 12|96"
    "noto|HighContrast||96"
    "noto|BlackMATE||96"
)
# A release may ship a theme without a style for one toolkit: testing's
# Breeze, Arc, Greybird and Yaru have dropped GTK+ 2's. On such a desktop
# the first of these themes that has one and has not been run yet stands in
# (GTK+ 2's own Raleigh, Adwaita's dark variant, GNOME's HighContrast, which
# testing still ships for GTK+ 2), saying so; with none left, the desktop is
# left out. At least this many themes of Debian's archive must have been
# run. A Qt program takes a theme as the style of its widgets, as Plasma
# names it (settings_app_env): adwaita-qt6's Adwaita and HighContrast, and
# in their place Qt's own Windows and Fusion and Adwaita's dark variant.
STAND_INS=(Raleigh Adwaita-dark HighContrast)
[ "${E2E_WIDGETSET:-}" != qt6 ] || STAND_INS=(Windows Fusion Adwaita-Dark)
MIN_THEMES=3
# Under the sanitizers, where a desktop takes twice as long, three that go
# through every way of sizing the menu bar and the captions
# (FONTS_THEMES_TABLE=short).
if [ "${FONTS_THEMES_TABLE:-}" = short ]; then
    DESKTOPS=("noto|Breeze||144" "machine|Greybird|Cantarell 11|96" "noto|Yaru|Sans 16|96")
    MIN_THEMES=2
fi
if [ -n "${FONTS_THEMES_DESKTOPS:-}" ]; then
    mapfile -t DESKTOPS <<<"$FONTS_THEMES_DESKTOPS"
    # A table of one's own runs as it stands.
    STAND_INS=()
    MIN_THEMES=0
fi

# The fonts that a desktop's FONTS adds to the machine's: the folder that
# scripts/setup unpacked their package into under E2E_TEST_FONTS, and a file
# of theirs that must be there (where the release's package puts it).
declare -A FONT_PACKAGES=([noto]=fonts-noto-core [liberation]=fonts-liberation2)
declare -A FONT_FILES=([noto]=NotoSans-Regular.ttf [liberation]=LiberationSans-Regular.ttf)
# font_config FONTS: writes $WORK/fonts-FONTS.conf, the machine's
# configuration with the unpacked package's fonts and a cache of its own, so
# that nothing is written outside the scratch folder.
font_config() {
    local package=${FONT_PACKAGES[$1]:-} folder
    [ -n "$package" ] || fail "unknown fonts '$1'"
    folder=${E2E_TEST_FONTS:-}/$package/usr/share/fonts
    [ -n "$(find "$folder" -name "${FONT_FILES[$1]}" -print -quit 2>/dev/null)" ] ||
        fail "no ${FONT_FILES[$1]} in '$folder' (E2E_TEST_FONTS): scripts/setup unpacks $package there"
    cat >"$WORK/fonts-$1.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$WORK/fontconfig-cache</cachedir>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <dir>$folder</dir>
</fontconfig>
EOF
}

# family FONTS PATTERN: the family that fontconfig gives PATTERN under FONTS.
family() {
    local config=()
    [ "$1" = machine ] || config=(FONTCONFIG_FILE="$WORK/fonts-$1.conf")
    env "${config[@]}" fc-match -f '%{family[0]}' "$2"
}

# theme_loadable THEME: the theme has a style for the program's toolkit
# (GTK 3 keeps Adwaita and HighContrast inside itself; Qt's styles are its
# own and its plugins', as the program's toolkit lists them).
theme_loadable() {
    case "$E2E_WIDGETSET:$1" in
    gtk3:Adwaita | gtk3:HighContrast) return 0 ;;
    gtk2:*)
        # Its style, and the engines that the style names: without one,
        # GTK+ 2 draws with its own (testing keeps HighContrast's style but
        # no longer its engine).
        local style=/usr/share/themes/$1/gtk-2.0 engines engine
        [ -f "$style/gtkrc" ] || return 1
        engines="$(pkg-config --variable=libdir gtk+-2.0)/gtk-2.0/$(pkg-config --variable=gtk_binary_version gtk+-2.0)/engines"
        while IFS= read -r engine; do
            [ -f "$engines/lib$engine.so" ] || return 1
        done < <(grep -rhoE 'engine[[:space:]]+"[^"]+"' "$style" | sed -E 's/.*"(.*)"/\1/' | sort -u)
        ;;
    gtk3:*) [ -f "/usr/share/themes/$1/gtk-3.0/gtk.css" ] ;;
    qt6:*)
        [ -n "${QT_STYLES:-}" ] || QT_STYLES=$(facts styles) || fail "sumvero_e2e_facts could not tell Qt's styles"
        grep -qix -- "$1" <<<"$QT_STYLES"
        ;;
    *) fail "unknown widget set '$E2E_WIDGETSET' (E2E_WIDGETSET)" ;;
    esac
}

base_env=("${APP_ENV[@]}")
table=()
declare -A themes=()
for desktop in "${DESKTOPS[@]}"; do
    IFS='|' read -r fonts theme font dpi <<<"$desktop"
    case $fonts in
    noto) what="$dpi dpi, Noto Sans as Sans" ;;
    liberation) what="$dpi dpi, the machine's fonts and Liberation" ;;
    machine) what="$dpi dpi, the machine's fonts" ;;
    *) fail "unknown fonts '$fonts' in the desktop '$desktop'" ;;
    esac
    [ "$fonts" = machine ] || [ -f "$WORK/fonts-$fonts.conf" ] || font_config "$fonts"
    if [ -n "$theme" ] && ! theme_loadable "$theme"; then
        stand_in=''
        for candidate in "${STAND_INS[@]}"; do
            if [ -z "${themes[$candidate]:-}" ] && theme_loadable "$candidate"; then
                stand_in=$candidate
                break
            fi
        done
        note "the theme $theme has no style for $E2E_WIDGETSET here: ${stand_in:-no other} in its place"
        theme=$stand_in
        [ -n "$theme" ] || continue
    fi
    what+="${theme:+, theme $theme}${font:+, font $font}"
    note "$what"
    if [ "$fonts" = noto ]; then
        [ "$(family noto Sans)" = "Noto Sans" ] || fail "$what: Noto Sans is not \"Sans\""
    fi
    # A theme font that names a family, not the "Sans" alias, must be there.
    if [ -n "$font" ] && [ "${font% *}" != Sans ]; then
        [ "$(family "$fonts" "${font% *}")" = "${font% *}" ] ||
            fail "$what: the font ${font% *} is not installed"
    fi
    APP_ENV=("${base_env[@]}")
    [ "$fonts" = machine ] || APP_ENV+=(FONTCONFIG_FILE="$WORK/fonts-$fonts.conf")
    settings_serve "Xft/DPI $((dpi * 1024))" ${theme:+"Net/ThemeName \"$theme\""} \
        ${font:+"Gtk/FontName \"$font\""}
    start_app
    E2E_TOOLKIT_SCALE=$(toolkit_scale "$dpi") \
        /usr/bin/python3 -B "$(dirname "$0")/fonts_themes.py" "$dpi" >"$WORK/check.log" 2>&1 ||
        { cat "$WORK/check.log"; fail "$what: the windows are not as described (above)"; }
    grep -v '^ok ' "$WORK/check.log" || true
    close_windows
    settings_stop
    # GTK+ 2 says so when a theme's engine is missing, and then draws with
    # its own; GTK 3 themes are files alone (theme_loadable).
    if grep -i 'unable to locate theme engine' "$WORK/app.log"; then
        fail "$what: the toolkit could not load the theme (above)"
    fi
    table+=("$what: $(sed -n 's/^sizes: //p' "$WORK/check.log")")
    [ -z "$theme" ] || themes[$theme]=1
done
printf '%s\n' "${table[@]}"
[ "${#themes[@]}" -ge "$MIN_THEMES" ] ||
    fail "only ${#themes[@]} themes could be run (${!themes[*]}), not $MIN_THEMES: scripts/setup installs them"
