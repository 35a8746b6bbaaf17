#!/usr/bin/env bash
# Builds and starts korvdesk. Unless a server is configured (or the environment names one in
# MYSQL_HOST or MYSQL_UNIX_PORT), korvdesk starts the user's private MariaDB server itself, with
# the db-server.sh that the build puts beside it; the server keeps running after korvdesk ends so
# that the next start is quick.
#
#   scripts/run.sh [--no-build] [korvdesk arguments]
#   With --no-build, KORVDESK_PROGRAM may name another build's program (the sanitizer build's).
#   scripts/run.sh --stop-db      stop the private server
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = --stop-db ]; then
  exec bash "$top/scripts/db-server.sh" stop
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display: korvdesk needs a desktop session (or xvfb-run)" >&2
  exit 1
fi

build=1
if [ "${1:-}" = --no-build ]; then
  build=0
  shift
fi

if [ $build -eq 1 ]; then
  # A second start skips what has not changed: the package check while its stamp is newer
  # than deps.sh, the configure while its stamp is newer than every CMake file (ninja
  # configures again by itself when a globbed folder gains or loses a source file).
  mkdir -p "$top/build"
  deps_stamp="$top/build/.deps-done"
  if [ ! "$deps_stamp" -nt "$top/scripts/deps.sh" ]; then
    bash "$top/scripts/deps.sh"
    touch "$deps_stamp"
  fi
  export CCACHE_BASEDIR="$top"
  export CCACHE_NOHASHDIR=1
  configure_stamp="$top/build/.configure-done"
  if [ ! -f "$top/build/build.ninja" ] || [ ! -f "$configure_stamp" ] ||
    [ -n "$(find "$top" \( -path "$top/build*" -o -path "$top/.git" \) -prune -o \
          \( -name CMakeLists.txt -o -name '*.cmake' \) -newer "$configure_stamp" -print -quit)" ]; then
    cmake -S "$top" -B "$top/build" -G Ninja >/dev/null
    touch "$configure_stamp"
  fi
  cmake --build "$top/build" --target korvdesk
fi

# Remembered window positions need X11 semantics, also on a Wayland desktop.
export GDK_BACKEND=x11
program="$top/build/bin/korvdesk"
[ $build -eq 0 ] && [ -n "${KORVDESK_PROGRAM:-}" ] && program=$KORVDESK_PROGRAM
exec "$program" "$@"
