#!/usr/bin/env bash
# A private MariaDB server in one folder: Unix socket only, no network port. korvdesk runs the copy
# installed beside it when no server is configured; scripts/run.sh leaves the start to korvdesk.
#
#   db-server.sh start [DIR]    initialise DIR on first use, start, wait until it answers
#   db-server.sh stop [DIR]     stop the server of DIR (if it runs)
#   db-server.sh socket [DIR]   print the socket path of DIR
#   db-server.sh folder [DIR]   print DIR
#
# Without DIR the user's own server: $XDG_DATA_HOME/korvane/mariadb. Exit status 3: the
# database server programs are not installed.
#
# With KV_DB_FAST=1 the server trades durability for speed (test servers only).
# With KV_DB_PORT=N it also listens on 127.0.0.1:N; with KV_DB_SSL_DIR=D it offers TLS with
# D/ca.pem, D/server-cert.pem and D/server-key.pem (tests of encrypted connections).
# KV_DB_START_WAIT=S waits up to S seconds (default 30) for the server to answer.
set -euo pipefail

usage() { echo "usage: $0 start|stop|socket|folder [DIR]" >&2; exit 2; }
[ $# -eq 1 ] || [ $# -eq 2 ] || usage
cmd=$1
dir=$(realpath -m "${2:-${XDG_DATA_HOME:-$HOME/.local/share}/korvane/mariadb}")

# Socket paths are limited to 107 bytes; a deep DIR gets its socket in the runtime folder.
socket_path() {
  local s="$dir/mysqld.sock"
  if [ ${#s} -gt 100 ]; then
    s="${XDG_RUNTIME_DIR:-/tmp}/kv-$(printf '%s' "$dir" | md5sum | cut -c1-12).sock"
  fi
  printf '%s\n' "$s"
}

sock=$(socket_path)
pidfile="$dir/mysqld.pid"
log="$dir/mysqld.log"

find_bin() {
  local b
  for b in "$@"; do
    command -v "$b" >/dev/null 2>&1 && { command -v "$b"; return; }
    [ -x "/usr/sbin/$b" ] && { echo "/usr/sbin/$b"; return; }
  done
  return 1
}

running_pid() {
  [ -f "$pidfile" ] || return 1
  local pid
  pid=$(cat "$pidfile" 2>/dev/null || true)
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && grep -qa mariadbd "/proc/$pid/cmdline" 2>/dev/null || return 1
  echo "$pid"
}

answers() {
  "$admin" --no-defaults --socket="$sock" --user="$user" --connect-timeout=1 ping >/dev/null 2>&1
}

user=$(id -un)
not_installed() { echo "db-server: $1 not found: install the package mariadb-server" >&2; exit 3; }

case "$cmd" in
socket)
  echo "$sock"
  exit 0
  ;;
folder)
  echo "$dir"
  exit 0
  ;;
start | stop) ;;
*)
  usage
  ;;
esac

admin=$(find_bin mariadb-admin mysqladmin) || not_installed mariadb-admin

case "$cmd" in
stop)
  if pid=$(running_pid); then
    kill "$pid"
    for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
      echo "db-server: server $pid did not stop in 30 s; killing it" >&2
      kill -9 "$pid" 2>/dev/null || true
    fi
  fi
  rm -f "$pidfile"
  ;;
start)
  server=$(find_bin mariadbd mysqld) || not_installed mariadbd
  install_db=$(find_bin mariadb-install-db mysql_install_db) || not_installed mariadb-install-db
  mkdir -p "$dir"
  chmod 700 "$dir"

  if pid=$(running_pid); then
    answers && exit 0
    echo "db-server: server $pid of $dir runs but does not answer on $sock" >&2
    exit 1
  fi
  if [ -f "$pidfile" ]; then
    echo "db-server: removing the stale pid file of $dir"
    rm -f "$pidfile"
  fi
  if [ -S "$sock" ]; then
    if answers; then
      echo "db-server: another server already listens on $sock" >&2
      exit 1
    fi
    rm -f "$sock"
  fi

  root_opt=()
  [ "$(id -u)" -eq 0 ] && root_opt=(--user=root)

  # Temporary tables go to a folder of this server's own: servers of parallel tests shared /tmp,
  # and one server's temporary files went missing under another's feet.
  mkdir -p "$dir/tmp"
  if [ ! -d "$dir/data/mysql" ]; then
    rm -rf "$dir/data"
    if ! TMPDIR="$dir/tmp" "$install_db" --no-defaults --datadir="$dir/data" "${root_opt[@]}" \
         --auth-root-authentication-method=socket --skip-test-db >"$dir/install.log" 2>&1; then
      echo "db-server: initialising $dir failed; see $dir/install.log" >&2
      rm -rf "$dir/data"
      exit 1
    fi
  fi

  tuning=()
  if [ "${KV_DB_FAST:-0}" = 1 ]; then
    # Every window test makes and drops a database of a hundred tables: in the shared tablespace a
    # table is no file of its own, and without stored statistics its creation writes no rows to
    # the statistics tables (the two halve the server's work per test); one purge thread is plenty.
    tuning=(--innodb-flush-log-at-trx-commit=0 --innodb-doublewrite=0 --sync-binlog=0 --innodb-buffer-pool-size=256M
            --innodb-file-per-table=0 --innodb-stats-persistent=0 --innodb-purge-threads=1)
  else
    # A firm's postings alone outgrow the server's default 128 MB cache, and every list then
    # reads from disk: the user's server caches a quarter of the memory, 256 MB to 4 GB.
    mem_mb=$(awk '/^MemTotal:/ {print int($2 / 1024)}' /proc/meminfo 2>/dev/null || echo 0)
    pool_mb=$(( ${mem_mb:-0} / 4 ))
    [ "$pool_mb" -lt 256 ] && pool_mb=256
    [ "$pool_mb" -gt 4096 ] && pool_mb=4096
    tuning=(--innodb-buffer-pool-size="${pool_mb}M")
  fi

  net=(--skip-networking)
  if [ -n "${KV_DB_PORT:-}" ]; then
    net=(--bind-address=127.0.0.1 --port="$KV_DB_PORT")
  fi
  if [ -n "${KV_DB_SSL_DIR:-}" ]; then
    net+=(--ssl-ca="$KV_DB_SSL_DIR/ca.pem" --ssl-cert="$KV_DB_SSL_DIR/server-cert.pem"
          --ssl-key="$KV_DB_SSL_DIR/server-key.pem")
  fi

  "$server" --no-defaults --datadir="$dir/data" --tmpdir="$dir/tmp" --socket="$sock" --pid-file="$pidfile" \
    "${net[@]}" --log-error="$log" "${root_opt[@]}" \
    --max-allowed-packet=64M --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
    --innodb-log-file-size=48M --max-connections=500 "${tuning[@]}" >/dev/null 2>&1 &
  spawned=$!

  for _ in $(seq 1 $(( ${KV_DB_START_WAIT:-30} * 20 ))); do
    answers && exit 0
    kill -0 "$spawned" 2>/dev/null || break
    sleep 0.05
  done
  echo "db-server: the server in $dir did not start; last lines of $log:" >&2
  tail -n 5 "$log" >&2 || true
  kill "$spawned" 2>/dev/null || true
  rm -f "$pidfile"
  exit 1
  ;;
*)
  usage
  ;;
esac
