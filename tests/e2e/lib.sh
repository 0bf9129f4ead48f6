# shellcheck shell=bash
# Helpers shared by the end-to-end scripts: they drive the real Sumvero binary
# on the X server that scripts/with-x started (DISPLAY is set), with xdotool,
# xclip, xwininfo, xprop and ImageMagick. Source it; it sets -euo pipefail.
#
# Every wait is bounded by E2E_WAIT seconds and waits for a condition, never
# for a fixed time. What the scripts expect of the windows comes from the
# program's own code (facts.cpp, through SUMVERO_FACTS) and the web addresses
# from the settings the build writes (SUMVERO_SETTINGS): no script keeps a
# copy of a place, a size or a text of the program. A failing script leaves
# e2e-failure-NAME.png, the screen at that moment, in the folder it ran in.

# The variables set here are read by the scripts that source this file;
# Form1_*, Form2_*, Colour_* and the settings are set by e2e_setup, from the
# program.
# shellcheck disable=SC2034,SC2154

set -euo pipefail

E2E_WAIT=${E2E_WAIT:-20}
# Not looked up on PATH: the scripts put stand-ins first there.
CONVERT=/usr/bin/convert

# fail, note and the bounded wait (wait_for SECONDS COMMAND...), as every
# script of the project has them.
# shellcheck source=scripts/helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/helpers.sh"

# --- The scratch folder and what the scripts know of the program ---

# e2e_setup SUMVERO_BINARY: the one private scratch folder of the script
# (WORK, removed at exit), the recording stand-ins for the browser programs
# first on PATH (no real browser can ever open; each call of a stand-in
# appends its argument count and its arguments to BROWSER_LOG, one per line,
# and its process id to BROWSER_PIDS),
# and the facts about the program: its settings (ProductPageURL,
# MakerHomePageURL, AuthorHomePageURL, ...), its windows (Form1_*, Form2_*)
# and the comparison's colours (Colour_White, _Black, _Green, _Red), see
# facts.cpp.
e2e_setup() {
    SUMVERO=$1
    WORK=$(mktemp -d)
    trap e2e_cleanup EXIT
    mkdir -p "$WORK/bin"
    BROWSER_LOG=$WORK/browser.log
    BROWSER_PIDS=$WORK/browser.pids
    local name
    for name in xdg-open x-www-browser sensible-browser firefox firefox-esr chromium google-chrome; do
        printf '#!/bin/sh\necho "$$" >> "%s"\nprintf "%%s\\n" "$#" "$@" >> "%s"\n' \
            "$BROWSER_PIDS" "$BROWSER_LOG" >"$WORK/bin/$name"
        chmod +x "$WORK/bin/$name"
    done
    export PATH="$WORK/bin:$PATH"
    export NO_AT_BRIDGE=1
    # Run from a desktop, the open-file dialog would start or reach the
    # user's virtual file system daemons on the session bus: the program sees
    # the local file system only.
    export GIO_USE_VFS=local
    # GTK 3's chooser keeps its modes in GSettings: in a file of the run's
    # HOME (start_app), not in the user's dconf database on the session bus.
    export GSETTINGS_BACKEND=keyfile
    unset XDG_CONFIG_HOME XDG_DATA_HOME
    APP_PID=
    APP_RUNS=0
    APP_ENV=()
    load_facts
}

load_facts() {
    [ -r "${SUMVERO_SETTINGS:-}" ] || fail "no settings file (SUMVERO_SETTINGS=${SUMVERO_SETTINGS:-})"
    # shellcheck source=/dev/null
    source "$SUMVERO_SETTINGS"
    [ -x "${SUMVERO_FACTS:-}" ] || fail "no sumvero_e2e_facts (SUMVERO_FACTS=${SUMVERO_FACTS:-})"
    facts windows >"$WORK/windows.env" || fail "sumvero_e2e_facts could not read the windows"
    facts colours >>"$WORK/windows.env" || fail "sumvero_e2e_facts could not tell the colours"
    # shellcheck source=/dev/null
    source "$WORK/windows.env"
    # The error report's title: the program file's name without its extension.
    REPORT_TITLE=$(basename "$SUMVERO")
    REPORT_TITLE=${REPORT_TITLE%.*}
}

# facts ARGUMENTS...: sumvero_e2e_facts, with a HOME of its own.
facts() {
    mkdir -p "$WORK/home-facts"
    HOME=$WORK/home-facts "$SUMVERO_FACTS" "$@" 2>>"$WORK/facts.log" ||
        { cat "$WORK/facts.log" >&2; return 1; }
}

# e2e_cleanup [STATUS]: ends the script with STATUS (by default that of the
# last command). A script's own EXIT trap that does more first passes its
# status here: set -e ends a trap at its first failing command, so the
# status cannot be made again with (exit N).
e2e_cleanup() {
    local rc=${1:-$?}
    if [ "$rc" -ne 0 ] && [ -n "${WORK:-}" ]; then
        # Leave a picture of the screen at the failure where CTest runs it,
        # and show what the program printed.
        import -window root "e2e-failure-$(basename "$0" .sh).png" 2>/dev/null || true
        [ -s "$WORK/app.log" ] && { echo "--- program output:"; tail -n 60 "$WORK/app.log"; } >&2
    fi
    clipboard_stop
    if [ -n "${APP_PID:-}" ] && kill -0 "$APP_PID" 2>/dev/null; then
        kill "$APP_PID" 2>/dev/null || true
        wait_for 5 process_ended "$APP_PID" || kill -9 "$APP_PID" 2>/dev/null || true
    fi
    rm -rf "$WORK"
    exit "$rc"
}

# --- The program and its windows ---

# Every xdotool call is bounded: --sync waits for the X server to confirm.
xdo() { timeout 10 xdotool "$@"; }

# The visible windows of the program with the exact title $1.
app_windows() {
    xdo search --all --onlyvisible --pid "$APP_PID" --name "^$1\$" 2>/dev/null || true
}

has_one_window() { [ "$(app_windows "$1" | wc -l)" -eq 1 ]; }

is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

window_gone() { ! is_viewable "$1"; }

# Starts the program and waits for its main window: sets APP_PID and WIN.
# Each run gets a HOME of its own, as on a first start: the open-file dialog
# keeps its mode there from one run to the next. APP_ENV may hold more
# NAME=VALUE settings for the program alone.
start_app() {
    APP_RUNS=$((APP_RUNS + 1))
    mkdir -p "$WORK/home-$APP_RUNS/.local/share" "$WORK/home-$APP_RUNS/.config"
    env HOME="$WORK/home-$APP_RUNS" "${APP_ENV[@]}" "$SUMVERO" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    wait_for "$E2E_WAIT" has_one_window "$Form1_Caption" || fail "the main window did not appear"
    WIN=$(app_windows "$Form1_Caption")
    wait_for "$E2E_WAIT" is_viewable "$WIN" || fail "the main window is not viewable"
    focus_window "$WIN"
}

# Waits for the program to end; its exit code must be 0 (under the sanitizer
# build a leak found at exit makes it 23, and the report is in the output).
wait_app_exit() {
    wait_for "$E2E_WAIT" process_ended "$APP_PID" || fail "the program did not end"
    local status=0
    wait "$APP_PID" || status=$?
    APP_PID=
    [ "$status" = 0 ] || fail "the program ended with exit code $status"
}

# "Esci" on the main window: the program ends with exit code 0.
exit_app() {
    click_centre "${Form1_Button2[@]}"
    wait_app_exit
}

# The window that openbox holds active. Keys go to it, and openbox's own
# keys act on it.
active_window() { xdo getactivewindow 2>&1 || true; }

is_active() { [ "$(active_window)" = "$1" ]; }

# The window that has the X input focus (the toplevel that holds it).
input_focus() { xdo getwindowfocus 2>&1 || true; }

# has_focus WINDOW: openbox holds it active and the keyboard's input goes to
# it. Openbox writes the active window when it sees the focus arrive, so both
# agree once the focus change is over.
has_focus() { is_active "$1" && [ "$(input_focus)" = "$1" ]; }

# focus_window WINDOW: asks openbox to activate the window, unless it already
# is active (asking again would move the focus once more, while keys may
# follow), and waits until it has the focus; only then may keys be pressed
# for it.
focus_window() {
    is_active "$1" || xdo windowactivate "$1" >/dev/null 2>&1 || true
    wait_for "$E2E_WAIT" has_focus "$1" ||
        fail "window $1 did not get the focus (active: $(active_window), input focus: $(input_focus))"
}

# window_keys WINDOW KEYS...: presses the keys for the window, once it has the
# focus. Openbox's own keys (alt+F4) act on the window that it holds active.
window_keys() {
    focus_window "$1"
    shift
    keys "$@"
}

# A visible window of the program titled $1 other than the main window: the
# first one found, printed; 1 when there is none.
other_window() {
    local w
    for w in $(app_windows "$1"); do
        [ "$w" != "${WIN:-}" ] && { echo "$w"; return 0; }
    done
    return 1
}

# wait_other_window TITLE: waits for other_window, prints its id.
wait_other_window() {
    local end=$((SECONDS + E2E_WAIT)) w
    while ! w=$(other_window "$1"); do
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
    echo "$w"
}

# --- The window manager: openbox with its default theme (scripts/with-x) ---

# frame_extents WINDOW: sets FRAME_LEFT FRAME_RIGHT FRAME_TOP FRAME_BOTTOM,
# the widths of the frame that openbox draws around the window.
frame_extents() {
    local extents
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS) || fail "no frame extents for window $1"
    IFS=', ' read -r FRAME_LEFT FRAME_RIGHT FRAME_TOP FRAME_BOTTOM <<<"${extents#*= }"
}

# The title bar's buttons stand at its right end, close outermost, then
# maximise, then iconify (openbox's default layout NLIMC); each is a step
# wide, and the close button's centre is this far inside the frame's edge.
OPENBOX_CLOSE_INSET=11
OPENBOX_BUTTON_STEP=18

# title_button_point WINDOW N: sets PX PY, the screen point of the N-th
# title-bar button from the right (0 close, 1 maximise).
title_button_point() {
    frame_extents "$1"
    geometry "$1"
    PX=$((GX + GW + FRAME_RIGHT - OPENBOX_CLOSE_INSET - $2 * OPENBOX_BUTTON_STEP))
    PY=$((GY - FRAME_TOP / 2))
}

# title_point WINDOW: sets PX PY, a screen point on the title bar's text.
title_point() {
    frame_extents "$1"
    geometry "$1"
    PX=$((GX + GW / 2))
    PY=$((GY - FRAME_TOP / 2))
}

# click_close_button WINDOW: the title bar's close button.
click_close_button() {
    title_button_point "$1" 0
    xdo mousemove --sync "$PX" "$PY" click 1
}

# --- Input ---

# geometry WINDOW: sets GX GY (absolute top-left of the client area) GW GH.
geometry() {
    local info
    info=$(xwininfo -id "$1") || fail "window $1 is gone"
    GX=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
    GY=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
    GW=$(awk '/^ *Width:/ {print $2}' <<<"$info")
    GH=$(awk '/^ *Height:/ {print $2}' <<<"$info")
}

# No --sync on the move: it waits for a motion that never comes when the
# pointer is already there. The server handles the move before the click.
click_at() { # WINDOW X Y, window coordinates
    xdo mousemove --window "$1" "$2" "$3" click 1
}

click_control() { # X Y, client coordinates of the main window
    click_at "$WIN" "$1" $(($2 + Form1_MenuBarHeight))
}

click_centre() { # LEFT TOP WIDTH HEIGHT of a control of the main window
    click_control $(($1 + $3 / 2)) $(($2 + $4 / 2))
}

keys() { xdo key --clearmodifiers --delay 30 "$@"; }

type_text() { xdo type --clearmodifiers --delay 20 -- "$1"; }

# --- The clipboard ---

clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }

clipboard_is() { [ "$(clipboard)" = "$1" ]; }

NOTHING_COPIED=--nothing-copied--

# Puts a marker on the clipboard, so that a copy that did not happen is seen.
clipboard_mark() {
    # xclip stays behind to serve the selection: it must not hold our output.
    printf '%s' "$1" | xclip -i -selection clipboard >/dev/null 2>&1
    wait_for "$E2E_WAIT" clipboard_is "$1" || fail "cannot set the clipboard"
}

# clipboard_serve TEXT: an xclip of this script holds TEXT on the clipboard
# and writes down each request that it has answered (clipboard_served); the
# clipboard is read once, so that the one request answered is ours.
CLIPBOARD_PID=
clipboard_serve() {
    clipboard_stop
    printf '%s' "$1" | xclip -verbose -i -selection clipboard >"$WORK/clipboard.log" 2>&1 &
    CLIPBOARD_PID=$!
    wait_for "$E2E_WAIT" clipboard_is "$1" || fail "cannot set the clipboard"
    wait_for "$E2E_WAIT" clipboard_served 1 || fail "xclip did not count the request"
}

# clipboard_served N: xclip has answered N requests (it waits for number N+1).
clipboard_served() { grep -q "selection request number $(($1 + 1))\$" "$WORK/clipboard.log"; }

clipboard_stop() {
    [ -n "$CLIPBOARD_PID" ] || return 0
    kill "$CLIPBOARD_PID" 2>/dev/null || true
    wait "$CLIPBOARD_PID" 2>/dev/null || true
    CLIPBOARD_PID=
}

clipboard_changed() { [ "$(clipboard)" != "$NOTHING_COPIED" ]; }

# copy_edit LEFT TOP WIDTH HEIGHT: the text of the main window's edit there,
# read through the clipboard (click, select all, copy). The program handles
# input in order, so the text read is the one that the handlers before the
# click left.
copy_edit() {
    clipboard_mark "$NOTHING_COPIED"
    click_centre "$@"
    keys ctrl+a ctrl+c
    wait_for "$E2E_WAIT" clipboard_changed || fail "nothing was copied from the edit at $1,$2"
    clipboard
}

# expect_edit_text LEFT TOP WIDTH HEIGHT EXPECTED WHAT: the edit shows EXPECTED.
expect_edit_text() {
    local text
    text=$(copy_edit "$1" "$2" "$3" "$4")
    [ "$text" = "$5" ] || fail "$6: the edit shows '$text', expected '$5'"
}

# --- Pictures ---

# The screen's pixels, as the flows read them too (pictures.py).
PICTURES=$(dirname "${BASH_SOURCE[0]}")/pictures.py

screenshot() { python3 "$PICTURES" screenshot "$1"; }

# pixel FILE X Y: "R,G,B" of the screenshot's pixel at absolute X, Y.
pixel() { python3 "$PICTURES" pixel "$@"; }

# control_pixel X Y: the colour at client coordinates X, Y of the main window
# on a fresh screenshot.
control_pixel() {
    geometry "$WIN"
    screenshot "$WORK/shot.png"
    pixel "$WORK/shot.png" $((GX + $1)) $((GY + Form1_MenuBarHeight + $2))
}

# count_colour FILE X Y W H R,G,B: how many pixels of the rectangle (absolute
# coordinates) are within 10% of the colour.
count_colour() { python3 "$PICTURES" count "$@"; }

# distinct_colours FILE X Y W H: the number of different colours there.
distinct_colours() { python3 "$PICTURES" distinct "$@"; }

# text_area EDIT: sets TX TY TW TH, the text area of the main window's edit
# named EDIT in client coordinates, as GTK lays it out inside the edit's frame
# (facts: Form1_EDIT and Form1_EDIT_TextArea).
text_area() {
    local -n place="Form1_$1" area="Form1_$1_TextArea"
    TX=$((place[0] + area[0])) TY=$((place[1] + area[1])) TW=${area[2]} TH=${area[3]}
}

# edit_background EDIT: "R,G,B" of the edit's background, taken at the right
# end of its text area, where no text of ours reaches.
edit_background() {
    text_area "$1"
    control_pixel $((TX + TW - 8)) $((TY + TH / 2))
}

edit_background_is() { [ "$(edit_background "$1")" = "$2" ]; }

# --- Commands of the main window ---

# choose_file PATH: "MD5 da un file", then the path entered in the open-file
# dialog's location entry (ctrl+L) and confirmed with Return. The path is
# pasted, not typed key by key: the entry's inline completion would otherwise
# take over keys typed faster than it completes. A paste is answered later,
# by the program that holds the clipboard (an xclip of ours): a Return
# pressed before the answer has reached the dialog finds the entry without
# the path, and the dialog stays open. So Return waits until that xclip has
# answered the dialog's request, and then one more request of ours, which it
# answers only after it has sent the first answer to the X server. Once the
# dialog is gone the program has taken the Return, and whatever it does with
# the file it does before it handles any later input.
choose_file() {
    click_centre "${Form1_btnHashFile[@]}"
    local dialog
    dialog=$(wait_other_window "$Form1_OpenDialog1_Title") || fail "the open-file dialog did not appear"
    focus_window "$dialog"
    clipboard_serve "$1"
    keys ctrl+l ctrl+a ctrl+v
    wait_for "$E2E_WAIT" clipboard_served 2 ||
        fail "the open-file dialog did not paste the path: $(cat "$WORK/clipboard.log")"
    clipboard_is "$1" || fail "the clipboard no longer holds the path"
    clipboard_stop
    keys Return
    wait_for "$E2E_WAIT" window_gone "$dialog" || fail "the open-file dialog did not close"
}

md5_upper() { md5sum <"$1" | cut -c1-32 | tr a-f A-F; }

# open_menu_item MENU: the first item of the main window's menu MENU (its
# name, MenuItem1), clicked on its title where GTK lays it out from its
# caption, which the description does not place (facts: Form1_MENU_Title).
open_menu_item() {
    local -n title="Form1_$1_Title"
    click_at "$WIN" $((title[0] + title[2] / 2)) $((title[1] + title[3] / 2))
    keys Down Return
}
