#!/usr/bin/env bash
# Redraws app/icons/sumvero-*.png and app/logo/logo.png from draw.cpp.
# Needs g++ and cairo's headers (libcairo2-dev, which libgtk2.0-dev brings).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# shellcheck disable=SC2046
g++ -std=c++20 -O1 -Wall -Wextra -Wshadow -o "$tmp/draw" "$here/draw.cpp" $(pkg-config --cflags --libs cairo)
mkdir -p "$here/../../app/icons" "$here/../../app/logo"
"$tmp/draw" "$here/../../app"
