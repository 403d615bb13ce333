#!/usr/bin/env bash
# Remakes docs/screens/editor_stage.png from the win64 build: the stage window on the
# sample's first stage, written by the disabled screenshot test under Wine.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/win64"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
KORVANE_SHOT="Z:$(printf '%s' "$work/editor_stage.bmp" | tr / '\\')" "$root/scripts/wine-run" \
  --prefix "$build/wineprefix" "$build/tests/editor_app_win/editor_app_win_tests.exe" \
  --gtest_also_run_disabled_tests --gtest_filter='Screenshot.*'
"$root/scripts/bmp-to-png" "$work/editor_stage.bmp" "$root/docs/screens/editor_stage.png"
echo "docs/screens/editor_stage.png"
