# Helpers shared by the end-to-end scripts: they drive the real Sumvero binary
# on the X server that scripts/with-x started (DISPLAY is set), with xdotool,
# xclip, xwininfo, xprop and ImageMagick. Source it; it sets -euo pipefail.
#
# Every wait is bounded by E2E_WAIT seconds. Coordinates given to *_control
# functions are the client coordinates of the main window's controls, below
# its 20-pixel menu bar. A failing script leaves e2e-failure-NAME.png, the
# screen at that moment, in the folder it ran in.

# The variables set here are read by the scripts that source this file.
# shellcheck disable=SC2034

set -euo pipefail

E2E_WAIT=${E2E_WAIT:-20}
MENU_HEIGHT=20
CONVERT=/usr/bin/convert

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

note() { echo "-- $*"; }

# Sets the program's settings (ProductPageURL, MakerHomePageURL, ...) from the
# settings.env that the build writes from the program's own values; its path
# comes in SUMVERO_SETTINGS.
load_settings() {
    [ -r "${SUMVERO_SETTINGS:-}" ] || fail "no settings file (SUMVERO_SETTINGS=${SUMVERO_SETTINGS:-})"
    # shellcheck source=/dev/null
    source "$SUMVERO_SETTINGS"
}

# wait_for SECONDS COMMAND...: runs COMMAND until it succeeds; 1 on timeout.
wait_for() {
    local secs=$1
    shift
    local end=$((SECONDS + secs))
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
}

# A private scratch folder (WORK) and the recording stand-ins for the browser
# programs first on PATH: no real browser can ever open. Each call of a
# stand-in appends its argument count and its arguments to BROWSER_LOG, one
# per line.
e2e_setup() {
    WORK=$(mktemp -d)
    trap e2e_cleanup EXIT
    mkdir -p "$WORK/bin"
    BROWSER_LOG=$WORK/browser.log
    local name
    for name in xdg-open x-www-browser sensible-browser firefox firefox-esr chromium google-chrome; do
        printf '#!/bin/sh\nprintf "%%s\\n" "$#" "$@" >> "%s"\n' "$BROWSER_LOG" >"$WORK/bin/$name"
        chmod +x "$WORK/bin/$name"
    done
    export PATH="$WORK/bin:$PATH"
    export NO_AT_BRIDGE=1
    unset XDG_CONFIG_HOME XDG_DATA_HOME
    APP_PID=
    APP_RUNS=0
    APP_ENV=()
}

e2e_cleanup() {
    local rc=$?
    if [ $rc -ne 0 ] && [ -n "${WORK:-}" ]; then
        # Leave a picture of the screen at the failure where CTest runs it,
        # and show what the program printed.
        import -window root "e2e-failure-$(basename "$0" .sh).png" 2>/dev/null || true
        [ -s "$WORK/app.log" ] && { echo "--- program output:"; tail -n 40 "$WORK/app.log"; } >&2
    fi
    if [ -n "${APP_PID:-}" ] && kill -0 "$APP_PID" 2>/dev/null; then
        kill "$APP_PID" 2>/dev/null || true
        wait_for 5 not_running "$APP_PID" || kill -9 "$APP_PID" 2>/dev/null || true
    fi
    rm -rf "$WORK"
    exit $rc
}

not_running() { ! kill -0 "$1" 2>/dev/null; }

# The visible windows of the program with the exact title $1.
app_windows() {
    xdo search --all --onlyvisible --pid "$APP_PID" --name "^$1\$" 2>/dev/null || true
}

# Starts the program and waits for its main window: sets APP_PID and WIN.
# Each run gets a HOME of its own, as on a first start: the open-file dialog
# keeps its mode there from one run to the next. APP_ENV may hold more
# NAME=VALUE settings for the program alone.
start_app() {
    APP_RUNS=$((APP_RUNS + 1))
    mkdir -p "$WORK/home-$APP_RUNS/.local/share" "$WORK/home-$APP_RUNS/.config"
    env HOME="$WORK/home-$APP_RUNS" "${APP_ENV[@]}" "$SUMVERO" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    wait_for "$E2E_WAIT" has_one_window Sumvero || fail "the main window did not appear"
    WIN=$(app_windows Sumvero)
    wait_for "$E2E_WAIT" is_viewable "$WIN" || fail "the main window is not viewable"
    activate "$WIN"
}

# Every xdotool call is bounded: --sync waits for the X server to confirm.
xdo() { timeout 10 xdotool "$@"; }

activate() { xdo windowactivate --sync "$1" >/dev/null 2>&1 || true; }

# Keys that openbox binds act on the window it holds active.
is_active() { [ "$(xdo getactivewindow 2>/dev/null)" = "$1" ]; }

has_one_window() { [ "$(app_windows "$1" | wc -l)" -eq 1 ]; }

is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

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

# Waits for the program to end and gives its exit code in APP_STATUS.
wait_app_exit() {
    wait_for "$E2E_WAIT" not_running "$APP_PID" || fail "the program did not end"
    APP_STATUS=0
    wait "$APP_PID" || APP_STATUS=$?
    APP_PID=
}

# geometry WINDOW: sets GX GY (absolute top-left of the client area) GW GH.
geometry() {
    local info
    info=$(xwininfo -id "$1")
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
    click_at "$WIN" "$1" $(($2 + MENU_HEIGHT))
}

keys() { xdo key --clearmodifiers --delay 30 "$@"; }

type_text() { xdo type --clearmodifiers --delay 20 -- "$1"; }

clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }

clipboard_is() { [ "$(clipboard)" = "$1" ]; }

# Puts a marker on the clipboard, so that a copy that did not happen is seen.
clipboard_mark() {
    # xclip stays behind to serve the selection: it must not hold our output.
    printf '%s' "$1" | xclip -i -selection clipboard >/dev/null 2>&1
    wait_for 5 clipboard_is "$1" || fail "cannot set the clipboard"
}

# copy_edit X Y: the text of the edit whose client rectangle starts there,
# read through the clipboard (click, select all, copy).
copy_edit() {
    clipboard_mark "--nothing-copied--"
    click_control $(($1 + 200)) $(($2 + 10))
    keys ctrl+a ctrl+c
    wait_for 5 clipboard_changed || true
    clipboard
}

clipboard_changed() { [ "$(clipboard)" != "--nothing-copied--" ]; }

screenshot() { import -window root "$1"; }

# pixel FILE X Y: "R,G,B" of the screenshot's pixel at absolute X, Y.
pixel() {
    "$CONVERT" "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

# control_pixel X Y: the colour at client coordinates X, Y of the main window
# on a fresh screenshot.
control_pixel() {
    geometry "$WIN"
    screenshot "$WORK/shot.png"
    pixel "$WORK/shot.png" $((GX + $1)) $((GY + MENU_HEIGHT + $2))
}

control_pixel_is() { [ "$(control_pixel "$1" "$2")" = "$3" ]; }

# count_colour FILE X Y W H R,G,B: how many pixels of the rectangle (absolute
# coordinates) are within 10% of the colour.
count_colour() {
    "$CONVERT" "$1" -crop "$4x$5+$2+$3" +repage -alpha set -fuzz 10% -transparent "rgb($6)" \
        -alpha extract -negate -format '%[fx:int(mean*w*h+0.5)]' info:
}

# distinct_colours FILE X Y W H: the number of different colours there.
distinct_colours() {
    "$CONVERT" "$1" -crop "$4x$5+$2+$3" +repage -format '%k' info:
}

# --- The main window's controls (client rectangles: left top width height) ---
BTN_HASH_FILE=(12 8 195 25)
EDT_HASH=(8 56 417 21)
EDT_HASH1=(8 104 417 21)
BTN_COMPARE=(8 136 112 25)
LABEL_PRODUCT=(152 142 62 19)
BTN_EXIT=(350 136 75 25)
OPEN_DIALOG_TITLE="Seleziona il file dal quale ricavare l'MD5"

click_centre() { # LEFT TOP WIDTH HEIGHT
    click_control $(($1 + $3 / 2)) $(($2 + $4 / 2))
}

# choose_file PATH: "MD5 da un file", then the path entered in the open-file
# dialog's location entry (ctrl+L) and confirmed with Return. The path is
# pasted, not typed key by key: the entry's inline completion would otherwise
# take over keys typed faster than it completes.
choose_file() {
    click_centre "${BTN_HASH_FILE[@]}"
    local dialog
    dialog=$(wait_other_window "$OPEN_DIALOG_TITLE") || fail "the open-file dialog did not appear"
    activate "$dialog"
    clipboard_mark "$1"
    keys ctrl+l ctrl+a ctrl+v
    keys Return
    wait_for "$E2E_WAIT" window_gone "$dialog" || fail "the open-file dialog did not close"
}

window_gone() { ! is_viewable "$1"; }

# edit_text_is LEFT TOP EXPECTED: the edit's text, read through the clipboard,
# is EXPECTED; on a mismatch the text read is in EDIT_TEXT.
edit_text_is() {
    EDIT_TEXT=$(copy_edit "$1" "$2")
    [ "$EDIT_TEXT" = "$3" ]
}

# edit_background LEFT TOP WIDTH HEIGHT: "R,G,B" of the edit's background,
# taken inside its frame at the right, where no text of ours reaches.
edit_background() {
    control_pixel $(($1 + $3 - 16)) $(($2 + $4 / 2))
}

edit_background_is() { [ "$(edit_background "$1" "$2" "$3" "$4")" = "$5" ]; }

# edit_text_pixels LEFT TOP WIDTH HEIGHT R,G,B: pixels of that colour in the
# text area of the edit (the left part, inside the frame), on a fresh shot.
edit_text_pixels() {
    geometry "$WIN"
    screenshot "$WORK/shot.png"
    count_colour "$WORK/shot.png" $((GX + $1 + 4)) $((GY + MENU_HEIGHT + $2 + 4)) 280 $(($4 - 8)) "$5"
}

# edit_is_blank LEFT TOP WIDTH HEIGHT: the edit's inside shows one colour
# only, from just right of where an empty edit's cursor stands.
edit_is_blank() {
    geometry "$WIN"
    screenshot "$WORK/shot.png"
    [ "$(distinct_colours "$WORK/shot.png" $((GX + $1 + 12)) $((GY + MENU_HEIGHT + $2 + 5)) $(($3 - 24)) $(($4 - 10)))" = 1 ]
}

md5_upper() { md5sum <"$1" | cut -c1-32 | tr a-f A-F; }

# app_children_gone: no process (zombies included) has the program as parent.
app_children_gone() {
    local stat
    for stat in /proc/[0-9]*/stat; do
        # pid (comm) state ppid ...: the fields after the last ')'.
        local rest
        { read -r rest <"$stat"; } 2>/dev/null || continue  # gone meanwhile
        rest=${rest##*)}
        set -- $rest
        [ "${2:-}" = "$APP_PID" ] && return 1
    done
    return 0
}
