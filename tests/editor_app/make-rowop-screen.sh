#!/usr/bin/env bash
# Remakes docs/screens/rowop_dialog.png from the win64 build: the data-move dialog of
# the palette windows, written by its disabled screenshot test under Wine.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/win64"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
KORVANE_SHOT="Z:$(printf '%s' "$work/rowop_dialog.bmp" | tr / '\\')" "$root/scripts/wine-run" \
  --prefix "$build/wineprefix" "$build/tests/editor_app/editor_app_tests.exe" \
  --gtest_also_run_disabled_tests --gtest_filter='RowOpDialogScreenshot.*'
"$root/scripts/bmp-to-png" "$work/rowop_dialog.bmp" "$root/docs/screens/rowop_dialog.png"
echo "docs/screens/rowop_dialog.png"
