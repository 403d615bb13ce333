#!/usr/bin/env bash
# A Wine lane's lock belongs to the run that takes it and to nothing that run starts: the
# display, the wineserver, Wine's own processes and the keeper outlive a run and must not
# keep its lane locked; a lane that stays locked ends the run in a bounded time, saying
# what holds it; a run that ctest started ends with that ctest, and a run cancelled (INT,
# TERM) ends its program. Played with stand-ins for Wine and Xvfb that stay up as theirs
# do (and keep every descriptor they were given), so no Windows program runs.
# Usage: wine_run_lock_test.sh path/to/scripts/wine-run
set -uo pipefail
run=$1
tmp=$(mktemp -d)
. "$(dirname "$0")/waits.sh"

tools=$tmp/tools
mkdir -p "$tools"
# Wine: a wineserver first, as Wine starts one; wineboot may be told to hang (FAKE_HANG names
# a file it makes first); explorer (the keeper's desktop) waits; long.exe lasts, its pid in
# FAKE_PROG; another program prints its name.
# explorer is a process of the prefix that lasts, which wineserver -k ends.
cat >"$tools/wine64" <<'EOF'
#!/usr/bin/env bash
"$(dirname "$0")/wineserver" -p
case $1 in
  wineboot)
    if [ -n "${FAKE_HANG:-}" ]; then touch "$FAKE_HANG"; sleep 300; fi
    mkdir -p "$WINEPREFIX" && touch "$WINEPREFIX/system.reg" ;;
  regedit|cmd.exe) ;;
  explorer.exe) echo $$ >>"$WINEPREFIX.procs"; exec sleep 300 ;;
  long.exe) echo $$ >"$FAKE_PROG"; exec sleep 300 ;;
  *) echo "ran $1" ;;
esac
EOF
# The wineserver: a daemon of its own session per prefix; -k ends it and the prefix's
# processes.
cat >"$tools/wineserver" <<'EOF'
#!/usr/bin/env bash
pidfile=$WINEPREFIX.server
case ${1:-} in
  -k) for p in $(cat "$pidfile" "$WINEPREFIX.procs" 2>/dev/null); do
        [ "$(tr '\0' ' ' </proc/$p/cmdline 2>/dev/null)" = "sleep 300 " ] && kill "$p"
      done
      rm -f "$pidfile" "$WINEPREFIX.procs" ;;
  -w) ;;
  *) if ! { [ -s "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; }; then
       setsid sleep 300 </dev/null >/dev/null 2>&1 &
       echo $! >"$pidfile"
     fi ;;
esac
exit 0
EOF
# Xvfb: tells its display on the descriptor named and stays, under its own name.
cat >"$tools/Xvfb" <<'EOF'
#!/usr/bin/env bash
printf Xvfb >/proc/$$/comm
while [ $# -gt 0 ]; do
  case $1 in -displayfd) eval "echo 77 >&$2; exec $2>&-"; shift 2 ;; *) shift ;; esac
done
trap 'exit 0' TERM
while :; do sleep 1 & wait $!; done
EOF
# ctest, by the name a run sees: runs "$@" with INT at its default, as ctest starts a test
# (bash's & alone would start it with INT ignored), its pid in FAKE_RUN and, once it has
# ended, its exit status in FAKE_RC. An INT does not end this stand-in, so that it can tell.
cat >"$tools/fake-ctest" <<'EOF'
#!/usr/bin/env bash
printf ctest >/proc/$$/comm
trap : INT
perl -e '$SIG{INT} = "DEFAULT"; exec @ARGV or die "exec: $!"' "$@" &
run=$!
echo $run >"$FAKE_RUN"
while :; do
  wait "$run"
  rc=$?
  kill -0 "$run" 2>/dev/null || break
done
echo $rc >"${FAKE_RC:-/dev/null}"
EOF
# Sourced by wine-run alone (BASH_ENV): a signal to an id that no longer names a process
# is one the run sent after it had waited for that process, when the id may already be
# another's; the ids are noted in FAKE_STALE.
cat >"$tools/kill-check" <<'EOF'
[ "${0##*/}" = wine-run ] || return 0
kill() {
  local a
  for a in "$@"; do
    case $a in -*|"") continue ;; esac
    builtin kill -0 "$a" 2>/dev/null || echo "$a" >>"$FAKE_STALE"
  done
  builtin kill "$@"
}
EOF
chmod +x "$tools"/*
export KORVANE_WINE_TOOLS=$tools PATH="$tools:$PATH"
unset KORVANE_WINE_DISPLAY CTEST_RESOURCE_GROUP_0_WINE

prefix=$tmp/wineprefix
lockfile=$prefix.run/lock
# Every process that holds one of the files "$@" open.
holders() {
  local pid
  find /proc/[0-9]*/fd -maxdepth 1 -type l -printf '%l\t%p\n' 2>/dev/null |
    awk -F'\t' -v want="$*" 'BEGIN { n = split(want, w, " "); for (i = 1; i <= n; i++) lock[w[i]] = 1 }
      $1 in lock { split($2, p, "/"); print p[3] }' | sort -un |
    while read -r pid; do echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"; done
}
cleanup() {
  "$run" --prefix "$prefix" --release --lanes 2 >/dev/null 2>&1
  local f
  WINEPREFIX=$prefix "$tools/wineserver" -k
  WINEPREFIX=$prefix.lane1 "$tools/wineserver" -k
  [ -n "${holder:-}" ] && kill "$holder" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# 1. A lane made and kept (display, wineserver and keeper up): nothing up holds its lock.
out=$(timeout 120 "$run" --prefix "$prefix" --make-prefix --lanes 2 --keep 120 2>&1)
rc=$?
[ $rc -eq 0 ] || fail "--make-prefix exited with $rc: $out"
[ -s "$prefix.run/keeper.pid" ] || fail "no keeper was started"
[ -s "$prefix.run/xvfb.pid" ] || fail "no display was started"
# A run beside the keeper, which stays up after it.
out=$(timeout 120 "$run" --prefix "$prefix" --timeout 60 app.exe 2>&1)
rc=$?
[ $rc -eq 0 ] && [ "$out" = "ran app.exe" ] || fail "a run beside the keeper: exit $rc, '$out'"
held=$(holders "$(readlink -f "$lockfile")" "$(readlink -f "$prefix.lane1.run/lock")")
[ -z "$held" ] || fail "processes that outlive the runs hold a lane's lock open: $held"
"$run" --prefix "$prefix" --release --lanes 2 >/dev/null 2>&1

# 2. A --make-prefix killed while it holds the lock (in wineboot), with all it started
#    but the daemons, as ctest ends a test that ran out of time: the next run finds the
#    lane free.
rm -f "$prefix/system.reg" "$prefix.run/made"
FAKE_HANG="$tmp/booting" "$run" --prefix "$prefix" --make-prefix --keep 120 >/dev/null 2>&1 &
maker=$!
if wait_until test -e "$tmp/booting"; then
  # The process and its descendants, all found before any is killed.
  kill -KILL 2>/dev/null $(ps -e -o pid=,ppid= | awk -v top="$maker" '
    { parent[$1] = $2 }
    END { for (p in parent) { for (q = p; q in parent && q != top; q = parent[q]) ; if (q == top) print p } }')
  wait "$maker" 2>/dev/null
  start=$SECONDS
  # Bounded here: a lane locked for good would wait without end.
  out=$(KORVANE_WINE_LOCK_WAIT=$limit timeout $((limit + 30)) "$run" --prefix "$prefix" --timeout 60 app.exe 2>&1)
  rc=$?
  [ $rc -eq 0 ] && [ "$out" = "ran app.exe" ] || fail "a run after a killed --make-prefix: exit $rc, '$out'"
  [ $((SECONDS - start)) -lt 30 ] || fail "a run after a killed --make-prefix waited $((SECONDS - start)) s for its lane"
  [ -f "$prefix/system.reg" ] || fail "the run after a killed --make-prefix did not make the prefix"
else
  fail "the stand-in wineboot never started"
fi

# 3. A lane held by something else: the run ends after the bound and names the holder.
( exec 9>"$lockfile"; flock 9; exec sleep 300 ) &
holder=$!
if wait_until bash -c "! flock -n '$lockfile' true"; then
  start=$SECONDS
  out=$(KORVANE_WINE_LOCK_WAIT=2 timeout 120 "$run" --prefix "$prefix" --timeout 60 app.exe 2>&1)
  rc=$?
  took=$((SECONDS - start))
  [ $rc -eq 125 ] || fail "a run on a locked lane exited with $rc, not 125: $out"
  grep -q "still locked after 2s" <<<"$out" || fail "a run on a locked lane did not say it was locked: $out"
  grep -q "pid $holder: sleep 300" <<<"$out" || fail "a run on a locked lane did not name its holder $holder: $out"
  grep -q "ran app.exe" <<<"$out" && fail "a run on a locked lane started its program anyway"
  [ $took -lt 60 ] || fail "a run on a locked lane took $took s, its bound being 2 s"
  # Released, the lane runs again.
  kill "$holder"
  wait "$holder" 2>/dev/null
  holder=""
  out=$(KORVANE_WINE_LOCK_WAIT=$limit timeout $((limit + 30)) "$run" --prefix "$prefix" --timeout 60 app.exe 2>&1)
  [ "$out" = "ran app.exe" ] || fail "the lane, once free, did not run: '$out'"
else
  fail "the test could not lock $lockfile"
fi

# 4. A run whose ctest is killed (a cancelled test run) ends its program and leaves its lane,
#    signalling no process it has already waited for.
: >"$tmp/stale"
BASH_ENV=$tools/kill-check FAKE_STALE=$tmp/stale FAKE_PROG=$tmp/prog.pid FAKE_RUN=$tmp/run.pid "$tools/fake-ctest" \
  "$run" --prefix "$prefix" --timeout 120 long.exe >/dev/null 2>&1 &
ct=$!
if wait_until test -s "$tmp/prog.pid" && wait_until test -s "$tmp/run.pid"; then
  prog=$(cat "$tmp/prog.pid") lane_run=$(cat "$tmp/run.pid")
  kill -KILL "$ct"
  wait "$ct" 2>/dev/null
  wait_until gone "$prog" || { fail "a run's program went on ${limit} s after its ctest was killed"; kill "$prog"; }
  wait_until gone "$lane_run" || { fail "a run went on ${limit} s after its ctest was killed"; kill "$lane_run"; }
  [ -e "$prefix.run/runs/$lane_run" ] && fail "a run ended with its ctest did not leave its lane"
  [ -s "$prefix.run/xvfb.pid" ] && fail "the last run out, ended with its ctest, left the lane's display up"
  [ -s "$tmp/stale" ] && fail "a run ended with its ctest signalled ids it had waited for: $(tr '\n' ' ' <"$tmp/stale")"
else
  fail "the run under a stand-in ctest never started its program"
fi

# 5. A run cancelled as Ctrl-C cancels ctest (an INT to its process group, which the
#    program, in a process group of its own under its time limit, does not get), or ended
#    by a TERM of its own: it ends its program, leaves its lane and ends 128 + the signal.
for sig in INT TERM; do
  rm -f "$tmp/prog.pid" "$tmp/run.pid" "$tmp/rc"
  FAKE_PROG=$tmp/prog.pid FAKE_RUN=$tmp/run.pid FAKE_RC=$tmp/rc setsid "$tools/fake-ctest" "$run" --prefix "$prefix" \
    --timeout 120 long.exe >/dev/null 2>&1 &
  ct=$!
  if wait_until test -s "$tmp/prog.pid" && wait_until test -s "$tmp/run.pid"; then
    prog=$(cat "$tmp/prog.pid") lane_run=$(cat "$tmp/run.pid")
    if [ $sig = INT ]; then kill -INT -- -"$ct"; else kill -TERM "$lane_run"; fi
    wait_until gone "$prog" || { fail "$sig: a run's program went on ${limit} s after the run was cancelled"; kill "$prog"; }
    wait_until test -s "$tmp/rc" || { fail "$sig: a cancelled run went on ${limit} s"; kill -KILL "$lane_run"; }
    want=$((128 + $(kill -l $sig)))
    [ "$(cat "$tmp/rc" 2>/dev/null)" = $want ] || fail "$sig: a cancelled run exited with $(cat "$tmp/rc" 2>/dev/null), not $want"
    [ -e "$prefix.run/runs/$lane_run" ] && fail "$sig: a cancelled run did not leave its lane"
    [ -s "$prefix.run/xvfb.pid" ] && fail "$sig: the last run out, cancelled, left the lane's display up"
  else
    fail "$sig: the run under a stand-in ctest never started its program"
  fi
  kill -KILL "$ct" 2>/dev/null
  wait "$ct" 2>/dev/null
done

[ $fails -eq 0 ] && echo "wine-run lock: ok" || echo "wine-run lock: $fails failure(s)"
[ $fails -eq 0 ]
