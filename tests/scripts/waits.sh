# Sourced by the script tests that watch processes: a failure counted in fails, and a wait
# until something holds, up to the one generous limit (testing_support::kWaitLimitMs).
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
limit=60  # seconds

wait_until() {
  local end=$((SECONDS + limit))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.1
  done
}
gone() { ! kill -0 "$1" 2>/dev/null; }
