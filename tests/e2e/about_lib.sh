# shellcheck shell=bash
# Helpers of the About window's end-to-end scripts, on top of lib.sh.

# The variables set here are read by the scripts that source this file.
# Form1_*, Form2_* and the settings are set by e2e_setup, from the program.
# shellcheck disable=SC2154
# shellcheck disable=SC2034
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# about_setup SUMVERO_BINARY: e2e_setup, then the About window's facts: its
# size, its place over the main window (centred on the whole main window,
# menu bar included) and its maker's link (Label5): a point on it, and its
# address.
about_setup() {
    e2e_setup "$1"
    ABOUT_W=${Form2_ClientSize[0]} ABOUT_H=${Form2_ClientSize[1]}
    ABOUT_DX=${Form2_MainFormCentreOffset[0]} ABOUT_DY=${Form2_MainFormCentreOffset[1]}
    MAKER_LINK=("${Form2_Label5_ClickPoint[@]}") MAKER_URL=$MakerHomePageURL
}

# Waits for the About window to show and sets ABOUT to its id; once openbox
# has made it the active window it has done managing it, and clicks and keys
# reach it.
wait_about() {
    ABOUT=$(wait_other_window "$Form2_Caption") || fail "the About window did not open"
    wait_for "$E2E_WAIT" is_viewable "$ABOUT" || fail "the About window is not viewable"
    focus_window "$ABOUT"
}

# "Info" on the main window.
open_about_by_button() {
    click_centre "${Form1_Button3[@]}"
    wait_about
}

# "Aiuto" > "Informazioni".
open_about_by_menu() {
    open_menu_item MenuItem2
    wait_about
}

close_about_by_button() {
    click_close_button "$ABOUT"
    wait_for "$E2E_WAIT" window_gone "$ABOUT" || fail "the About window did not close by its close button"
}

# Openbox's key for its Close action, which acts on the active window.
close_about_by_key() {
    window_keys "$ABOUT" alt+F4
    wait_for "$E2E_WAIT" window_gone "$ABOUT" ||
        fail "the About window did not close by alt+F4 (active: $(active_window), input focus: $(input_focus))"
}

# about_at_centre: the About window's client area stands ABOUT_DX, ABOUT_DY
# from the main window's and is ABOUT_W x ABOUT_H; PLACE tells where it is.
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

# click_link X Y: a click on the link label's text there.
click_link() {
    click_at "$ABOUT" "$1" "$2"
}

# The browser's log holds the calls "1 ADDRESS" given, in order.
browser_calls_are() {
    local expected='' url
    for url in "$@"; do expected+="1"$'\n'"$url"$'\n'; done
    [ "$(cat "$BROWSER_LOG" 2>/dev/null; echo .)" = "$expected." ]
}
