#!/usr/bin/env bash
# Two Wine lanes handed out by ctest at once: each run lands in its own lane's prefix
# with a display of its own, a lane's copy keeps no link into the first prefix's state, and
# nothing the runs leave up holds a lane's lock.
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

# The runs are over, and each lane's display, wineserver, Wine's own processes and keeper
# stay up for the next: none of them may hold the lane's lock file open, or a run killed
# while holding the lock would leave the lane locked for as long as they last.
locks=()
for g in 0 1; do locks+=("$(readlink -f "$(lane_prefix "${ids[g]}").run/lock")"); done
held=$(find /proc/[0-9]*/fd -maxdepth 1 -type l -printf '%l\t%p\n' 2>/dev/null |
  awk -F'\t' -v a="${locks[0]}" -v b="${locks[1]}" '$1 == a || $1 == b { split($2, p, "/"); print p[3] }' | sort -un |
  while read -r pid; do echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"; done)
[ -z "$held" ] || fail "processes that outlive the runs hold a lane's lock file open: $held"

[ $fails -eq 0 ] && echo "wine lanes: ok" || echo "wine lanes: $fails failure(s)"
[ $fails -eq 0 ]
