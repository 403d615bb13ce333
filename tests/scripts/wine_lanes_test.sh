#!/usr/bin/env bash
# Two Wine lanes handed out by ctest at once: each run lands in its own lane's prefix
# with a display of its own, and a lane's copy keeps no link into the first prefix's state.
# Usage (by ctest, holding two lanes): wine_lanes_test.sh path/to/wine-run build/wineprefix
set -uo pipefail
run=$1 prefix=$2
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

if [ -z "${CTEST_RESOURCE_GROUP_0_WINE:-}" ] || [ -z "${CTEST_RESOURCE_GROUP_1_WINE:-}" ]; then
  echo "FAIL: no two Wine lanes given; run through the win64 test preset (ctest --preset win64)"
  exit 1
fi

lane_id() { local v=${1#id:}; echo "${v%%,*}"; }
lane_prefix() { [ "$1" = 0 ] && echo "$prefix" || echo "$prefix.lane$1"; }

# What a Windows program in the lane sees: its prefix and display, one per line.
seen_in() {
  CTEST_RESOURCE_GROUP_0_WINE=$1 "$run" --prefix "$prefix" --timeout 120 cmd /c 'echo %WINEPREFIX%& echo %DISPLAY%' | tr -d '\r'
}

declare -a ids prefixes displays
for g in 0 1; do
  var=CTEST_RESOURCE_GROUP_${g}_WINE
  out=$(seen_in "${!var}")
  rc=$?
  [ $rc -eq 0 ] || fail "lane ${!var}: the run exited with $rc"
  ids[g]=$(lane_id "${!var}")
  prefixes[g]=$(sed -n 1p <<<"$out")
  displays[g]=$(sed -n 2p <<<"$out")
  want=$(lane_prefix "${ids[g]}")
  [ "${prefixes[g]}" = "$want" ] || fail "lane ${ids[g]} ran in prefix '${prefixes[g]}', not '$want'"
  [[ "${displays[g]}" == :* ]] || fail "lane ${ids[g]} has no display of its own: '${displays[g]}'"
  [ -f "$want/system.reg" ] || fail "lane ${ids[g]}: $want is no made prefix"
done

[ "${ids[0]}" != "${ids[1]}" ] || fail "both runs got lane ${ids[0]}"
[ "${prefixes[0]}" != "${prefixes[1]}" ] || fail "both lanes ran in ${prefixes[0]}"
[ "${displays[0]}" != "${displays[1]}" ] || fail "both lanes drew on display ${displays[0]}"

# A copy's links into the state beside the first prefix would share its files.
for g in 0 1; do
  [ "${ids[g]}" = 0 ] && continue
  stray=$(find "$(lane_prefix "${ids[g]}")" -type l -lname "$prefix.run/*" 2>/dev/null | head -n 3)
  [ -z "$stray" ] || fail "lane ${ids[g]} links into the first prefix's state: $stray"
done

[ $fails -eq 0 ] && echo "wine lanes: ok" || echo "wine lanes: $fails failure(s)"
[ $fails -eq 0 ]
