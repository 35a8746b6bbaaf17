#!/usr/bin/env bash
# Builds korvane and runs every test against a private database server under a virtual display.
#
#   scripts/test.sh           all tests (labels unit, db, gui)
#   scripts/test.sh --asan    AddressSanitizer + UBSan build in build-asan, labels unit and db
#   scripts/test.sh --asan --gui   the same for every label, window tests too (long)
#   extra arguments after -- go to ctest (e.g. -- -R Money)
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
start=$(date +%s)

asan=0
asan_gui=0
ctest_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --asan) asan=1 ;;
    --gui) asan_gui=1 ;;
    --) shift; ctest_args+=("$@"); break ;;
    *) echo "usage: $0 [--asan [--gui]] [-- ctest arguments]" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/deps.sh

source scripts/cache.sh
# KV_JOBS limits the parallel builds and tests where several checkouts share one machine.
jobs=${KV_JOBS:-$(nproc)}
if [ $asan -eq 1 ]; then
  build=build-asan
  # -O1 with line tables only: the window suite under the sanitizers runs about twice as fast as at -O0
  # and the reports still name file and line.
  cmake -S . -B "$build" -G Ninja -DKV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1" >/dev/null
  labels='^(unit|db)$'
  [ $asan_gui -eq 1 ] && labels='.'
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0"
else
  build=build
  cmake -S . -B "$build" -G Ninja >/dev/null
  labels='.'
fi
kv_cache_count "$build"
if [ $asan -eq 1 ] && [ $asan_gui -eq 0 ]; then
  # Only what the sanitizer run executes: the unit and db test programs.
  mapfile -t targets < <(ninja -C "$build" -t targets all | sed -n 's/^\([A-Za-z0-9_]*_\(unit\|db\)_tests\): .*/\1/p')
  cmake --build "$build" -j "$jobs" --target "${targets[@]}"
else
  cmake --build "$build" -j "$jobs"
fi
echo "test.sh: build $(( $(date +%s) - start )) s$(kv_cache_found "$build")"

# The test server's files live in memory where there is room: every test makes and drops databases
# of a hundred tables, and on disk each table's files cost a sync (about 2 s a test).
dbbase=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ] && [ "$(df -Pk /dev/shm | awk 'NR==2 {print $4}')" -gt $((4 * 1024 * 1024)) ]; then
  dbbase=/dev/shm
fi
dbdir=$(mktemp -d "$dbbase/kv.XXXX")
cleanup() {
  bash "$top/scripts/db-server.sh" stop "$dbdir" || true
  rm -rf "$dbdir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

KV_DB_FAST=1 bash scripts/db-server.sh start "$dbdir"
export MYSQL_UNIX_PORT
MYSQL_UNIX_PORT=$(bash scripts/db-server.sh socket "$dbdir")

command -v xvfb-run >/dev/null || { echo "test.sh: xvfb-run is missing (run scripts/deps.sh)" >&2; exit 1; }

# Each window test program starts a display server of its own (KV_OWN_DISPLAY); the shared one
# is for what starts none. Every test runs once: a test that fails is a fault to find.
status=0
KV_OWN_DISPLAY=1 NO_AT_BRIDGE=1 WEBKIT_DISABLE_COMPOSITING_MODE=1 GDK_BACKEND=x11 \
  xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" -L "$labels" "${ctest_args[@]}" || status=$?
# A test server that died takes every later database test with it: its log says why.
pid=$(cat "$dbdir/mysqld.pid" 2>/dev/null || true)
# A crashed server can stay a zombie of this script, which kill -0 still finds: look at its command line.
if [ $status -ne 0 ] && { [ -z "$pid" ] || ! grep -qa mariadbd "/proc/$pid/cmdline" 2>/dev/null; }; then
  echo "test.sh: the test server stopped during the run; its log ends:" >&2
  tail -n 40 "$dbdir/mysqld.log" >&2 || true
fi

echo "test.sh: $(( $(date +%s) - start )) s in all"
exit $status
