#!/usr/bin/env bash
# Builds and starts korvdesk. Unless the environment names a server (MYSQL_HOST or
# MYSQL_UNIX_PORT), korvdesk gets the user's private MariaDB server, which keeps running after
# korvdesk ends so that the next start is quick.
#
#   scripts/run.sh [--no-build] [korvdesk arguments]
#   scripts/run.sh --stop-db      stop the private server
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
dbdir="${XDG_DATA_HOME:-$HOME/.local/share}/korvane/mariadb"

if [ "${1:-}" = --stop-db ]; then
  exec bash "$top/scripts/db-server.sh" stop "$dbdir"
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
  bash "$top/scripts/deps.sh"
  export CCACHE_BASEDIR="$top"
  export CCACHE_NOHASHDIR=1
  cmake -S "$top" -B "$top/build" -G Ninja >/dev/null
  cmake --build "$top/build" --target korvdesk
fi

if [ -z "${MYSQL_HOST:-}" ] && [ -z "${MYSQL_UNIX_PORT:-}" ]; then
  bash "$top/scripts/db-server.sh" start "$dbdir"
  MYSQL_UNIX_PORT=$(bash "$top/scripts/db-server.sh" socket "$dbdir")
  export MYSQL_UNIX_PORT
fi

# Remembered window positions need X11 semantics, also on a Wayland desktop.
export GDK_BACKEND=x11
exec "$top/build/bin/korvdesk" "$@"
