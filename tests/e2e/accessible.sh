#!/usr/bin/env bash
# What a screen reader hears: the program runs with GTK's accessibility
# modules (gail, atk-bridge) on a private AT-SPI bus, and accessible.py checks
# through AT-SPI the edits' names and labels, the link labels' addresses and
# that the hidden method group is not showing.
# Usage: accessible.sh SUMVERO_BINARY
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

# shellcheck source=tests/e2e/a11y_lib.sh
source "$(dirname "$0")/a11y_lib.sh"
a11y_private_bus "$@"
e2e_setup "$1"

export_facts
# shellcheck disable=SC2154  # set by e2e_setup from the settings
export ProductPageURL MakerHomePageURL AuthorHomePageURL E2E_WAIT PROGRAM_NAME=$REPORT_TITLE
a11y_app_env
start_app
# Debian's python3, the one with python3-pyatspi; -B: importing driver.py
# leaves no bytecode in the source tree.
/usr/bin/python3 -B "$(dirname "$0")/accessible.py" ||
    fail "assistive technology is told something else (above)"
