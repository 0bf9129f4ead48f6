# shellcheck shell=bash
# The desktop's settings (XSETTINGS: resolution, window scale, theme font),
# served by xsettingsd as the settings daemons of GNOME, MATE, Xfce and
# Cinnamon serve theirs. The resolution also goes into the X resources
# (Xft.dpi), where those desktops and KDE Plasma write it too, and where Qt
# reads it; the theme and its font also go into Plasma's settings
# (kdeglobals), where Qt's own KDE theme reads them for a program that
# settings_app_env has put on a Plasma desktop. Source it after lib.sh; a
# script's EXIT trap calls settings_kill, so that no daemon outlives it.

SETTINGS_PID=

# settings_app_env: a Qt program runs as on KDE Plasma, which a Qt program's
# users mostly have, with Plasma's settings from $WORK/plasma (settings_serve
# writes them); a GTK program takes the XSETTINGS alone.
settings_app_env() {
    [ "${E2E_WIDGETSET:-}" = qt6 ] || return 0
    mkdir -p "$WORK/plasma"
    APP_ENV+=(XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5
        XDG_CONFIG_DIRS="$WORK/plasma:${XDG_CONFIG_DIRS:-/etc/xdg}")
}

# toolkit_scale DPI: the screen's pixels per pixel of the toolkit's on a
# desktop of DPI, as E2E_TOOLKIT_SCALE tells the checks: Qt scales its
# windows by the resolution itself (its device-pixel ratio), GTK on X11 not.
toolkit_scale() {
    if [ "${E2E_WIDGETSET:-}" = qt6 ]; then echo "$1/96"; else echo 1; fi
}

# setting NAME: the value of the setting NAME among the lines served, its
# quotes taken off.
setting() { sed -n "s|^$1 ||p" "$WORK/xsettingsd.conf" | sed 's/^"\(.*\)"$/\1/'; }

# plasma_settings: kdeglobals as Plasma writes it, for the settings served:
# the theme font ("Sans 16" as "Sans,16,...", QFont's form) and the theme,
# as the style of Qt's widgets.
plasma_settings() {
    local font theme
    font=$(setting Gtk/FontName) theme=$(setting Net/ThemeName)
    {
        echo "[General]"
        [ -z "$font" ] || echo "font=${font% *},${font##* },-1,5,50,0,0,0,0,0"
        echo "[KDE]"
        [ -z "$theme" ] || echo "widgetStyle=$theme"
    } >"${WORK:?}/plasma/kdeglobals.new"
    mv "$WORK/plasma/kdeglobals.new" "$WORK/plasma/kdeglobals"
}

# x_resources_dpi DPI: Xft.dpi in the X resources, in pixels per inch
# (none: taken out).
x_resources_dpi() {
    local others
    others=$(xrdb -query | grep -v '^Xft\.dpi:' || true)
    { printf '%s\n' "$others"; [ -z "$1" ] || echo "Xft.dpi: $1"; } | xrdb -load
}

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
    dpi=$(setting Xft/DPI)
    wait_for "$E2E_WAIT" serves_dpi "$dpi" || fail "xsettingsd did not serve Xft/DPI $dpi"
    x_resources_dpi $((dpi / 1024))
    [ ! -d "$WORK/plasma" ] || plasma_settings
}

# settings_stop: the daemon ends, and with it the settings it served.
settings_stop() {
    x_resources_dpi ""
    kill "$SETTINGS_PID" 2>/dev/null || true
    wait "$SETTINGS_PID" 2>/dev/null || true
    SETTINGS_PID=
    wait_for "$E2E_WAIT" no_settings || fail "the settings daemon's selection outlived it"
}

settings_kill() { [ -z "$SETTINGS_PID" ] || kill "$SETTINGS_PID" 2>/dev/null || true; }
