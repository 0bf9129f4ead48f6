# shellcheck shell=bash
# Helpers of the About window's end-to-end scripts, on top of lib.sh; the
# scripts that source it take SUMVERO_BINARY SOURCE_DIR.

# The variables set here are read by the scripts that source this file.
# shellcheck disable=SC2034
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

BTN_INFO=(264 136 75 25)
# The About window's client size, and its place from the main window's
# corner: ((438 - 252) div 2, (185 - 146) div 2).
ABOUT_W=252 ABOUT_H=146
ABOUT_DX=93 ABOUT_DY=19
# Client rectangles of the two links, each a click target near its left end.
MAKER_LINK=(8 120)
AUTHOR_LINK=(144 120)

# Reads the link addresses from the settings: MAKER_URL, AUTHOR_URL.
read_link_settings() {
    load_settings
    MAKER_URL=$MakerHomePageURL AUTHOR_URL=$AuthorHomePageURL
}

# Waits for the About window to show and sets ABOUT to its id.
wait_about() {
    ABOUT=$(wait_other_window Sumvero) || fail "the About window did not open"
    wait_for "$E2E_WAIT" is_viewable "$ABOUT" || fail "the About window is not viewable"
    # Once the window manager has made it the active window it has done
    # managing it, and clicks reach it.
    activate "$ABOUT"
}

# "Info" on the main window.
open_about_by_button() {
    click_centre "${BTN_INFO[@]}"
    wait_about
}

# "Aiuto" > "Informazioni": the menu title right of "File", its only item.
open_about_by_menu() {
    click_at "$WIN" 65 $((MENU_HEIGHT / 2))
    keys Down Return
    wait_about
}

# The title-bar close button that openbox draws at the right end.
close_about_by_button() {
    local right top
    IFS=', ' read -r _ right top _ <<<"$(xprop -id "$ABOUT" _NET_FRAME_EXTENTS | sed 's/.*= //')"
    geometry "$ABOUT"
    xdo mousemove --sync $((GX + GW + right - 11)) $((GY - top / 2)) click 1
    wait_for "$E2E_WAIT" window_gone "$ABOUT" || fail "the About window did not close by its close button"
}

# Openbox's key for its Close action, on the active window.
# The key goes to whichever window openbox holds active, so it is pressed
# only once that is the About window.
close_about_by_key() {
    activate "$ABOUT"
    wait_for "$E2E_WAIT" is_active "$ABOUT" ||
        fail "the About window is not the active one (active: $(xdo getactivewindow 2>&1))"
    keys alt+F4
    wait_for "$E2E_WAIT" window_gone "$ABOUT" ||
        fail "the About window did not close by alt+F4 (active: $(xdo getactivewindow 2>&1))"
}

# about_at_centre: the About window's client area stands 93, 19 from the
# main window's and is 252 x 146; PLACE tells where it is.
about_at_centre() {
    geometry "$WIN"
    local mx=$GX my=$GY
    geometry "$ABOUT"
    PLACE="$((GX - mx)),$((GY - my)) from the main window, ${GW}x$GH, at $GX,$GY"
    [ "$PLACE" = "$ABOUT_DX,$ABOUT_DY from the main window, ${ABOUT_W}x$ABOUT_H, at $GX,$GY" ]
}

expect_centred() {
    wait_for "$E2E_WAIT" about_at_centre || fail "$1: the About window is at $PLACE"
}

# click_link X Y: a click at client coordinates of the About window.
click_link() {
    click_at "$ABOUT" $(($1 + 4)) $(($2 + 6))
}

# The browser's log holds the calls "1 ADDRESS" given, in order.
browser_calls_are() {
    local expected='' url
    for url in "$@"; do expected+="1"$'\n'"$url"$'\n'; done
    [ "$(cat "$BROWSER_LOG" 2>/dev/null; echo .)" = "$expected." ]
}

# The program's visible windows, whatever their titles.
app_window_count() {
    xdo search --all --onlyvisible --pid "$APP_PID" --name '.*' 2>/dev/null | wc -l
}

# more_windows_than N: the program shows more than N windows.
more_windows_than() { [ "$(app_window_count)" -gt "$1" ]; }
