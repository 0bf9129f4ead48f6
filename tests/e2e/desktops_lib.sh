# shellcheck shell=bash
# What the scripts that run the program under a table of desktops share
# (dpi.sh, fonts_themes.sh): their start on a private accessibility bus with
# the windows' facts at the designed resolution, and the way both windows
# close between two desktops. Source it after lib.sh, a11y_lib.sh and
# xsettings_lib.sh; call desktops_setup "$@" first thing.
# Form2_Caption and WIN are set by lib.sh.
# shellcheck disable=SC2154

# desktops_setup ARGUMENTS...: the script again on a private bus (there it
# returns), its scratch folder and the windows' facts (no settings daemon
# runs yet), the facts for the Python checks, the program's environment for
# AT-SPI and for the desktop's settings, and no settings daemon left at the
# end.
desktops_setup() {
    a11y_private_bus "$@"
    e2e_setup "$1"
    export_facts
    export E2E_WAIT PROGRAM_NAME=$REPORT_TITLE
    a11y_app_env
    settings_app_env
    trap 'rc=$?; settings_kill; e2e_cleanup "$rc"' EXIT
}

# close_windows: the About window, then the main window, by their close
# buttons; the program ends with exit code 0.
close_windows() {
    local about
    about=$(wait_other_window "$Form2_Caption") || fail "the About window is not open"
    click_close_button "$about"
    wait_for "$E2E_WAIT" window_gone "$about" || fail "the About window did not close"
    click_close_button "$WIN"
    wait_app_exit
}
