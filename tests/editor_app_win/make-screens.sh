#!/usr/bin/env bash
# Remakes the editor's pictures in docs/screens/ from the win64 build, each written by
# its disabled screenshot test under Wine: the stage window on the sample's first stage
# (editor_stage.png), and the same stage on the chara layer with both chara palettes and
# the group window (editor_chara_palettes.png). With arguments, another picture: the
# test program (below build/win64/tests), the tests' filter and the picture's name, e.g.
#   make-screens.sh editor_app/editor_app_tests.exe 'BmpConvertWndTest.DISABLED_Screenshot' bmp_convert
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/win64"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shoot() {  # test program, tests' filter, picture name
  KORVANE_SHOT="Z:$(printf '%s' "$work/$3.bmp" | tr / '\\')" "$root/scripts/wine-run" \
    --prefix "$build/wineprefix" "$build/tests/$1" \
    --gtest_also_run_disabled_tests --gtest_filter="$2"
  "$root/scripts/bmp-to-png" "$work/$3.bmp" "$root/docs/screens/$3.png"
  echo "docs/screens/$3.png"
}
if [ $# -gt 0 ]; then
  shoot "$1" "$2" "$3"
  exit
fi
shoot editor_app_win/editor_app_win_tests.exe Screenshot.DISABLED_StageWindow editor_stage
shoot editor_app_win/editor_app_win_tests.exe Screenshot.DISABLED_StageWithCharaPalettes editor_chara_palettes
