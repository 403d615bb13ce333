#!/usr/bin/env bash
# The include check on small planted trees: each wrong include is named with
# its file and line, and what the rules allow passes.
# Usage: check_includes_test.sh path/to/check-includes
set -uo pipefail
check=$1
fails=0
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

plant() {  # file, lines...
  mkdir -p "$tree/${1%/*}"
  local f=$1
  shift
  printf '%s\n' "$@" >"$tree/$f"
}

fresh() {
  rm -rf "${tree:?}"/*
  plant common/wintypes.h '#pragma once' '#ifdef _WIN32' '#include <windows.h>' '#endif'
  plant common/cstring.h '#pragma once' '#include <string>'
  plant common/win/dialog.h '#pragma once' '#include <windows.h>' '#include "common/cstring.h"'
  plant model/record.h '#pragma once' '#include "common/wintypes.h"' '// #include <windows.h> stays a comment'
  plant model/x.h '#pragma once' '#include "record.h"'
  plant editor/core/state.h '#pragma once' '#include "model/record.h"' '#include "common/cstring.h"'
  plant editor/controls/list.h '#pragma once' '#include "common/win/dialog.h"'
  plant editor/app/frame.cpp '#include <windows.h>' '#include "editor/core/state.h"' '#include "editor/controls/list.h"'
  plant game/seam/draw.h '#pragma once' '#include <cstdint>'
  plant game/play/scene.cpp '#include "game/seam/draw.h"' '#include "model/record.h"'
  plant game/platform/ddlayer.h '#pragma once' '#include <ddraw.h>' '#include <d3d9.h>'
  plant game/app/win/main.cpp '#include <windows.h>' '#include "common/win/dialog.h"' '#include "game/platform/ddlayer.h"'
  plant game/app/scenes.cpp '#include "game/play/scene.cpp"' '#include "game/seam/draw.h"'
  # Neighbours by relative names, an include file, Windows-side tools and resource scripts.
  plant game/play/aim.h '#pragma once' '#include "../seam/draw.h"' '#include "./scene.cpp"'
  plant game/seam/tables.inc '#include "draw.h"'
  plant editor/controls/pure/text.h '#pragma once' '#include "common/cstring.h"' '#include <string>'
  plant tools/headless/run.cpp '#include "game/play/aim.h"' '#include "editor/controls/pure/text.h"'
  plant tools/ddscreen/main.cpp '#include <windows.h>' '#include "game/platform/ddlayer.h"'
  plant editor/controls/list.rc '#include <windows.h>' '#include "editor/controls/list.h"'
  plant tests/editor_controls/test.rc '#include <windows.h>' '#include "common/win/dialog.h"'
}

expect() {  # want (pass|fail), expected line or "", label
  local want=$1 line=$2 label=$3 out rc
  out=$("$check" "$tree" 2>&1)
  rc=$?
  if [ "$want" = pass ] && [ $rc -ne 0 ]; then
    echo "FAIL $label: the check failed on an allowed tree:"; echo "$out"; fails=$((fails + 1))
  elif [ "$want" = fail ] && [ $rc -ne 1 ]; then
    echo "FAIL $label: the check passed (rc $rc) a planted wrong include:"; echo "$out"; fails=$((fails + 1))
  elif [ -n "$line" ] && ! grep -qF -- "$line" <<<"$out"; then
    echo "FAIL $label: no line '$line' in:"; echo "$out"; fails=$((fails + 1))
  fi
}

# Plants every case at once, case i in a file of its own ("a.cpp" becomes "a_i.cpp"),
# and expects one run of the check to name each and nothing else: a run over a
# whole tree takes a while.
expect_each() {  # label, cases ("file|include line (planted as line 2)|what the report names")
  local label=$1 c file inc named i=0 out rc
  shift
  local planted=() want=()
  for c in "$@"; do
    IFS='|' read -r file inc named <<<"$c"
    i=$((i + 1))
    local mine="${file%.*}_$i.${file##*.}"
    plant "$mine" '// planted' "$inc"
    planted+=("$mine")
    want+=("$mine${named#"$file"}")
  done
  out=$("$check" "$tree" 2>&1)
  rc=$?
  [ $rc -eq 1 ] || { echo "FAIL $label: rc $rc with planted wrong includes"; fails=$((fails + 1)); }
  for i in "${!want[@]}"; do
    grep -qF -- "${want[$i]}" <<<"$out" ||
      { echo "FAIL $label: no line '${want[$i]}' for: ${*:$((i + 1)):1}"; fails=$((fails + 1)); }
  done
  if [ "$(grep -c . <<<"$out")" -ne $# ]; then
    echo "FAIL $label: lines besides the planted ones:"; echo "$out"; fails=$((fails + 1))
  fi
  for file in "${planted[@]}"; do rm "$tree/$file"; done
}

fresh
expect pass "" "a clean tree"

# file | include line (planted as line 2) | what the report names
cases=(
  'common/a.cpp|#include <windows.h>|common/a.cpp:2: <windows.h>'
  'common/a.cpp|  #  include   <WinUser.h>|common/a.cpp:2: <WinUser.h>'
  'common/a.cpp|#include "model/record.h"|common/a.cpp:2: "model/record.h" - common/'
  'common/win/a.cpp|#include "editor/core/state.h"|common/win/a.cpp:2: "editor/core/state.h" - common/'
  'model/a.cpp|#include "common/win/dialog.h"|model/a.cpp:2: "common/win/dialog.h" - a portable'
  'model/a.h|#include "editor/core/state.h"|model/a.h:2: "editor/core/state.h" - model/'
  'model/a.cpp|#include "game/seam/draw.h"|model/a.cpp:2: "game/seam/draw.h" - model/'
  'editor/core/a.cpp|#include <d3d9.h>|editor/core/a.cpp:2: <d3d9.h>'
  'editor/core/a.cpp|#include "editor/controls/list.h"|editor/core/a.cpp:2: "editor/controls/list.h" - a portable'
  'game/data/a.cpp|#include <ddraw.h>|game/data/a.cpp:2: <ddraw.h>'
  'game/play/a.cpp|#include "game/platform/ddlayer.h"|game/play/a.cpp:2: "game/platform/ddlayer.h" - a portable'
  'game/expr/a.cpp|#include <windows.h>|game/expr/a.cpp:2: <windows.h>'
  'game/seam/a.h|#include "common/win/dialog.h"|game/seam/a.h:2: "common/win/dialog.h"'
  'game/app/a.cpp|#include <mmsystem.h>|game/app/a.cpp:2: <mmsystem.h>'
  'game/app/win/a.cpp|#include "editor/app/frame.cpp"|game/app/win/a.cpp:2: "editor/app/frame.cpp" - game/'
  'game/platform/a.cpp|#include "editor/core/state.h"|game/platform/a.cpp:2: "editor/core/state.h" - game/'
  'game/app/win/a.h|#include "editor/controls/list.h"|game/app/win/a.h:2: "editor/controls/list.h" - game/'
  # Angled project names, names relative to the including folder, quoted system names.
  'model/a.cpp|#include <game/play/aim.h>|model/a.cpp:2: <game/play/aim.h> - model/'
  'model/a.cpp|#include <game/play/none.h>|model/a.cpp:2: <game/play/none.h> - model/'
  'game/play/a.cpp|#include "../platform/ddlayer.h"|game/play/a.cpp:2: "../platform/ddlayer.h" - a portable'
  'game/play/a.cpp|#include "../platform/none.h"|game/play/a.cpp:2: "../platform/none.h" - a portable'
  'game/play/a.cpp|#include "./../../editor/core/state.h"|game/play/a.cpp:2: "./../../editor/core/state.h" - game/'
  'common/a.cpp|#include "win/dialog.h"|common/a.cpp:2: "win/dialog.h" - a portable'
  'common/a.cpp|#include <common/win/dialog.h>|common/a.cpp:2: <common/win/dialog.h> - a portable'
  'common/a.cpp|#include "windows.h"|common/a.cpp:2: "windows.h"'
  # Include files, the Windows-only C runtime, the portable tool and control folders.
  'game/seam/a.inc|#include <windows.h>|game/seam/a.inc:2: <windows.h>'
  'common/a.cpp|#include <process.h>|common/a.cpp:2: <process.h>'
  'game/play/a.cpp|#include <tchar.h>|game/play/a.cpp:2: <tchar.h>'
  'model/a.h|#include <intrin.h>|model/a.h:2: <intrin.h>'
  'common/a.cpp|#include <direct.h>|common/a.cpp:2: <direct.h>'
  'tools/headless/a.cpp|#include <windows.h>|tools/headless/a.cpp:2: <windows.h>'
  'tools/headless/a.cpp|#include "game/platform/ddlayer.h"|tools/headless/a.cpp:2: "game/platform/ddlayer.h" - a portable'
  'tools/samplegen/lib/a.cpp|#include <mmsystem.h>|tools/samplegen/lib/a.cpp:2: <mmsystem.h>'
  'editor/controls/pure/a.cpp|#include <windows.h>|editor/controls/pure/a.cpp:2: <windows.h>'
  'editor/controls/pure/a.cpp|#include "../list.h"|editor/controls/pure/a.cpp:2: "../list.h" - a portable'
  'bench/a.cpp|#include <windows.h>|bench/a.cpp:2: <windows.h>'
  # A program's resource script including a library's, which is linked already.
  'tests/editor_controls/a.rc|#include "editor/controls/list.rc"|tests/editor_controls/a.rc:2: "editor/controls/list.rc" - a resource script'
)
expect_each "planted" "${cases[@]}"
expect pass "" "the clean tree again"

# A tree without the game's folders yet is checked all the same.
fresh
rm -rf "${tree:?}/game"
expect pass "" "no game folder"
plant model/b.cpp '#include <windows.h>'
expect fail "model/b.cpp:1: <windows.h>" "no game folder, a wrong include"

# The repository itself, copied: clean, then with each bypass planted in a file of
# its own folder.
repo=$(cd "$(dirname "$check")/.." && pwd)
rm -rf "${tree:?}"/*
for top in common model editor game tools bench tests; do
  [ -d "$repo/$top" ] && cp -r "$repo/$top" "$tree/"
done
expect pass "" "the repository"
cases=(
  'model/planted.cpp|#include <game/play/aim.h>|model/planted.cpp:2: <game/play/aim.h> - model/'
  'game/play/planted.cpp|#include "../platform/ddlayer.h"|game/play/planted.cpp:2: "../platform/ddlayer.h"'
  'game/seam/planted.inc|#include <windows.h>|game/seam/planted.inc:2: <windows.h>'
  'game/app/win/planted.h|#include "editor/controls/combo.h"|game/app/win/planted.h:2: "editor/controls/combo.h" - game/'
  'common/planted.cpp|#include <process.h>|common/planted.cpp:2: <process.h>'
  'game/expr/planted.cpp|#include <tchar.h>|game/expr/planted.cpp:2: <tchar.h>'
  'game/pixel/planted.cpp|#include <intrin.h>|game/pixel/planted.cpp:2: <intrin.h>'
  'tools/headless/planted.cpp|#include <windows.h>|tools/headless/planted.cpp:2: <windows.h>'
  'editor/controls/pure/planted.cpp|#include <windows.h>|editor/controls/pure/planted.cpp:2: <windows.h>'
  'tests/editor_controls/planted.rc|#include "editor/controls/listcmds.rc"|tests/editor_controls/planted.rc:2:'
)
expect_each "the repository" "${cases[@]}"

if [ $fails -ne 0 ]; then
  echo "$fails include check case(s) failed"
  exit 1
fi
echo "include check: every planted case caught"
