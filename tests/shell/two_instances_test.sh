#!/usr/bin/env bash
# two_instances_test.sh <build folder>: one game folder, one bv11. Real bv11
# processes (offscreen) on one demo game: a second one ends with its message and
# changes no file; a first one killed with SIGKILL leaves no lock behind, and the
# next start removes what a killed write left of its temporary files.
set -uo pipefail
build="$(cd "$1" && pwd)"
tmp="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

game="$tmp/Game Folder"
"$build/tools/demogame/demogame" "$game" >/dev/null || { echo "demogame failed" >&2; exit 1; }
cmake --install "$build" --prefix "$game/bv11" >/dev/null || { echo "install failed" >&2; exit 1; }
prog="$game/bv11"

# Every file and folder below the game folder with its type, size, mode, mtime and
# content, so that any change shows.
listing() {
  (cd "$game" && find . -printf '%y %s %m %T@ %p\n' | LC_ALL=C sort &&
    find . -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum)
}

# Starts bv11 in the program folder; waits until it has started up (its socket for
# a second run appears, a stale one of a killed run being replaced) and leaves its pid
# in $started.
start_first() {
  touch "$tmp/marker"
  sleep 0.01
  (cd "$prog" && exec "$build/bin/bv11") >"$tmp/first.log" 2>&1 &
  started=$!
  pids+=("$started")
  for _ in $(seq 200); do
    # The socket's own name, not the one it is made under before it listens.
    [ -n "$(find "$XDG_RUNTIME_DIR" -name 'bv11-*' ! -name '*.*' -newer "$tmp/marker")" ] && return 0
    kill -0 "$started" 2>/dev/null || break
    sleep 0.05
  done
  fail "bv11 did not start up: $(cat "$tmp/first.log")"
  return 1
}

start_first || exit 1
first=$started
[ "$(tr -d '\r\n' <"$prog/bv11.lock")" = "$first" ] || fail "bv11.lock does not name the first process"
# What a killed write left: the second run must not touch it, the next start removes it.
printf 'half' >"$game/data/squadron.dat.99999-1.bv11tmp"
listing >"$tmp/before"

# A second run; its message goes to standard error (no screen to show a box on).
second() {
  (cd "$prog" && exec timeout 20 "$build/bin/bv11") >"$tmp/second.out" 2>"$tmp/second.err"
  [ $? -eq 124 ] && fail "the second bv11 did not end"
  grep -q "is already running (process $1)" "$tmp/second.err" ||
    fail "the second bv11 does not name process $1: $(cat "$tmp/second.err")"
  grep -q "brought to the front" "$tmp/second.err" ||
    fail "process $1 was not asked to come forward: $(cat "$tmp/second.err")"
}
second "$first"
listing >"$tmp/after"
diff "$tmp/before" "$tmp/after" >"$tmp/diff" || fail "the second bv11 changed files: $(cat "$tmp/diff")"
kill -0 "$first" 2>/dev/null || fail "the first bv11 ended"

# Killed without a chance to clean up: the lock goes with the process.
kill -9 "$first"
wait "$first" 2>/dev/null
start_first || exit 1
third=$started
[ "$(tr -d '\r\n' <"$prog/bv11.lock")" = "$third" ] || fail "the third bv11 does not hold the lock"
[ -e "$game/data/squadron.dat.99999-1.bv11tmp" ] && fail "the leftover temporary file was not removed at start"
second "$third"
kill "$third"
wait "$third" 2>/dev/null

[ $failures -eq 0 ] && echo "passed" && exit 0
exit 1
