#!/usr/bin/env bash
# scripts/stress, on a planted tree with a stand-in ctest whose run lasts: a TERM ends the
# stress run at once, with its ctest run (and that run's test), its busy loops and the
# build's Wine lanes; a stress run killed outright leaves no busy loop spinning and no run
# going, and releases the lanes too.
# Usage: stress_test.sh path/to/scripts
set -uo pipefail
scripts=$1
tmp=$(mktemp -d)
. "$(dirname "$0")/waits.sh"

tree=$tmp/tree
mkdir -p "$tree/scripts" "$tree/build/win64" "$tmp/bin"
cp "$scripts/stress" "$scripts/wine-lanes.json" "$tree/scripts/"
: >"$tree/build/win64/CTestTestfile.cmake"
cat >"$tree/scripts/wine-run" <<EOF
#!/usr/bin/env bash
echo "\$*" >>"$tmp/wine-run.calls"
EOF
# A ctest run with one test that lasts.
cat >"$tmp/bin/ctest" <<EOF
#!/usr/bin/env bash
sleep 300 &
echo \$! >"$tmp/test.pid"
echo \$\$ >"$tmp/ctest.pid"
wait
EOF
chmod +x "$tree/scripts/stress" "$tree/scripts/wine-run" "$tmp/bin/ctest"
export PATH="$tmp/bin:$PATH"
# Its loops spin on one processor only, the first this test may use, beside the other tests.
cores=$(taskset -cp $$ | sed 's/.*: //; s/[,-].*//')

# The busy loops a stress run $1 has started: its children that run bash -c.
loops_of() { ps -e -o pid=,ppid=,args= | awk -v p="$1" '$2 == p && $3 == "bash" && $4 == "-c" { print $1 }'; }
two_loops() { [ "$(loops_of "$1" | wc -l)" -eq 2 ]; }
none_left() { local p; for p in "$@"; do gone "$p" || return 1; done; }

# Every process of a stress run this test started, for the end: a stress run that fails
# to end leaves them behind.
started=()
cleanup() {
  local p
  for p in "${started[@]}"; do kill -KILL "$p" 2>/dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT

# Starts a stress run; sets stress, loops, ctest and test_pid once its run and loops are up.
start_stress() {
  rm -f "$tmp/ctest.pid" "$tmp/test.pid"
  "$tree/scripts/stress" --runs 2 --cores "$cores" --busy 2 >"$tmp/stress.out" 2>&1 &
  stress=$!
  started+=("$stress")
  if ! wait_until test -s "$tmp/ctest.pid" || ! wait_until test -s "$tmp/test.pid" || ! wait_until two_loops "$stress"; then
    fail "the stress run did not start its ctest run and two busy loops"
    return 1
  fi
  loops=$(loops_of "$stress")
  ctest=$(cat "$tmp/ctest.pid")
  test_pid=$(cat "$tmp/test.pid")
  started+=("$stress" $loops "$ctest" "$test_pid")
}

# A TERM: the stress run ends with all it started, and releases the lanes.
if start_stress; then
  kill -TERM "$stress"
  if wait_until gone "$stress"; then
    wait "$stress"
    rc=$?
    [ $rc -eq 143 ] || fail "a stress run ended by TERM exited with $rc, not 143"
    wait_until none_left "$ctest" "$test_pid" || fail "the ctest run outlived the stress run ended by TERM"
    wait_until none_left $loops || fail "busy loops outlived the stress run ended by TERM"
    grep -qx -- "--prefix $tree/build/win64/wineprefix --release --lanes 2" "$tmp/wine-run.calls" 2>/dev/null ||
      fail "the Wine lanes were not released: $(cat "$tmp/wine-run.calls" 2>/dev/null)"
    grep -q "^run 2" "$tmp/stress.out" && fail "a stress run ended by TERM went on to its next run"
  else
    fail "a stress run went on ${limit} s after a TERM"
  fi
fi

# A KILL, which runs no trap: the busy loops and the run's watcher see that their parent is
# gone; the run ends with its test, and the lanes are released.
rm -f "$tmp/wine-run.calls"
released() { grep -qx -- "--prefix $tree/build/win64/wineprefix --release --lanes 2" "$tmp/wine-run.calls" 2>/dev/null; }
if start_stress; then
  kill -KILL "$stress"
  wait "$stress" 2>/dev/null
  wait_until none_left $loops || fail "busy loops spin on ${limit} s after their stress run was killed"
  wait_until none_left "$ctest" "$test_pid" || fail "the ctest run went on ${limit} s after its stress run was killed"
  wait_until released || fail "the Wine lanes were not released after the stress run was killed: $(cat "$tmp/wine-run.calls" 2>/dev/null)"
fi

[ $fails -eq 0 ] && echo "stress: ok" || echo "stress: $fails failure(s)"
[ $fails -eq 0 ]
