#!/usr/bin/env bash
# A throwaway MariaDB server for tests (and stopping the program's private one).
#
#   tools/dbserver.sh start <dir> [port]   data folder in <dir>/data, first free port from
#                                          <port> (default 3400) upward; prints the port
#   tools/dbserver.sh stop [dir]           stops the server whose pid file is in <dir>; without a
#                                          dir, the private server of the installation in use
#                                          ($TAVRO_HOME, default ~/.local/share/tavro: <home>/mysql)
#
# The server listens on 127.0.0.1 only, resolves table names without regard to case, and
# root@localhost / root@127.0.0.1 get the password of TAVRO_TEST_DB_PASSWORD (default kandelup).
set -euo pipefail

die() { echo "dbserver: $*" >&2; exit 1; }

find_prog() {
  local n
  for n in "$@"; do
    if command -v "$n" >/dev/null 2>&1; then command -v "$n"; return 0; fi
    for d in /usr/sbin /usr/local/sbin /usr/bin /usr/local/bin; do
      [[ -x "$d/$n" ]] && { echo "$d/$n"; return 0; }
    done
  done
  return 1
}

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

log_tail() { [[ -f "$1" ]] && tail -n 20 "$1" >&2 || true; }

start() {
  local dir=$1 port=${2:-3400}
  local password=${TAVRO_TEST_DB_PASSWORD:-kandelup}
  local server installer user_opt=()
  server=$(find_prog mariadbd mysqld) || die "mariadbd not found (install mariadb-server)"
  installer=$(find_prog mariadb-install-db mysql_install_db) || die "mariadb-install-db not found (install mariadb-server)"
  [[ $(id -u) -eq 0 ]] && user_opt=(--user=root)

  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  local sock="$dir/mariadbd.sock"
  # Socket paths are limited to about 100 bytes.
  if (( ${#sock} > 100 )); then sock=$(mktemp -u /tmp/tavro-db-XXXXXX.sock); fi

  if [[ ! -d "$dir/data/mysql" ]]; then
    rm -rf "$dir/data"
    "$installer" --no-defaults --datadir="$dir/data" --auth-root-authentication-method=normal \
      --skip-test-db "${user_opt[@]}" >"$dir/install.log" 2>&1 \
      || { log_tail "$dir/install.log"; die "mariadb-install-db failed"; }
  fi

  local tries
  for tries in $(seq 1 40); do
    while port_in_use "$port"; do port=$((port + 1)); done
    rm -f "$dir/mariadbd.pid"
    # A temporary folder of its own: nothing another program does in /tmp can touch its files.
    mkdir -p "$dir/tmp"
    "$server" --no-defaults --datadir="$dir/data" --port="$port" --bind-address=127.0.0.1 \
      --socket="$sock" --pid-file="$dir/mariadbd.pid" --log-error="$dir/mariadbd.err" \
      --lower-case-table-names=1 --max-connections=500 --skip-name-resolve \
      --character-set-server=utf8mb4 --collation-server=utf8mb4_uca1400_as_ci \
      --innodb-flush-log-at-trx-commit=2 --innodb-doublewrite=0 --skip-log-bin \
      --tmpdir="$dir/tmp" \
      "${user_opt[@]}" </dev/null >/dev/null 2>>"$dir/mariadbd.out" &
    local pid=$!
    echo "$pid" >"$dir/server.pid"
    local deadline=$((SECONDS + 60))
    while ! port_in_use "$port"; do
      if ! kill -0 "$pid" 2>/dev/null; then
        # Another process may have taken the port between the check and the start.
        if grep -q "Address already in use\|Can't start server: Bind" "$dir/mariadbd.err" 2>/dev/null; then
          : >"$dir/mariadbd.err"; port=$((port + 1)); continue 2
        fi
        log_tail "$dir/mariadbd.err"; die "mariadbd stopped while starting"
      fi
      (( SECONDS < deadline )) || { kill "$pid" 2>/dev/null; log_tail "$dir/mariadbd.err"; die "mariadbd did not answer within 60 s"; }
      sleep 0.1
    done
    break
  done
  port_in_use "$port" || die "no free port found"

  # With name resolution off, root@localhost serves the socket and root@127.0.0.1 the port.
  local client
  client=$(find_prog mariadb mysql) || die "mariadb client not found (install mariadb-client)"
  local sql_pw=${password//\\/\\\\}; sql_pw=${sql_pw//\'/\\\'}
  "$client" --no-defaults -S "$sock" -uroot -e "
    CREATE USER IF NOT EXISTS 'root'@'127.0.0.1';
    GRANT ALL PRIVILEGES ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION;
    ALTER USER 'root'@'localhost' IDENTIFIED BY '$sql_pw';
    ALTER USER 'root'@'127.0.0.1' IDENTIFIED BY '$sql_pw';" 2>/dev/null \
  || MYSQL_PWD="$password" "$client" --no-defaults -S "$sock" -uroot -e "SELECT 1" >/dev/null \
  || die "could not set the root password"
  echo "$sock" >"$dir/socket.path"
  echo "$port"
}

stop() {
  local dir=$1 pid=""
  [[ -f "$dir/mariadbd.pid" ]] && pid=$(<"$dir/mariadbd.pid")
  [[ -z "$pid" && -f "$dir/server.pid" ]] && pid=$(<"$dir/server.pid")
  # Nothing to stop is said, not passed over: a wrong folder must not look like success.
  [[ -n "$pid" ]] || { echo "dbserver: no server runs from $dir (no pid file there)" >&2; return 1; }
  kill -TERM "$pid" 2>/dev/null || { echo "dbserver: the server of $dir (pid $pid) is not running" >&2; rm -f "$dir/server.pid"; return 1; }
  local deadline=$((SECONDS + 30))
  while kill -0 "$pid" 2>/dev/null; do
    if (( SECONDS >= deadline )); then kill -KILL "$pid" 2>/dev/null || true; break; fi
    sleep 0.1
  done
  rm -f "$dir/server.pid"
}

case "${1:-}" in
  start) [[ $# -ge 2 ]] || die "usage: $0 start <dir> [port]"; start "$2" "${3:-3400}" ;;
  stop) stop "${2:-${TAVRO_HOME:-$HOME/.local/share/tavro}/mysql}" ;;
  *) die "usage: $0 start <dir> [port] | stop [dir]" ;;
esac
