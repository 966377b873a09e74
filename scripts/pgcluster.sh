#!/usr/bin/env bash
# A throw-away PostgreSQL 15 cluster on 127.0.0.1 for tests and benchmarks.
#
#   pgcluster.sh start DIR   creates the cluster in DIR (initdb), starts it on
#                            a free loopback port and writes its connection
#                            string to DIR/url (and to standard output)
#   pgcluster.sh stop DIR    stops it and removes DIR
#   pgcluster.sh halt DIR    stops it and keeps its files (a database filled
#                            once for load tests)
#   pgcluster.sh resume DIR  starts a cluster that `halt` stopped, as `start`
#
# BRIKAVO_PG_PORT, when set, is the one port to use.
#
# PostgreSQL refuses to run as root: as root the cluster runs as "nobody".
set -euo pipefail

bin=$(ls -d /usr/lib/postgresql/15/bin 2>/dev/null || true)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "PostgreSQL 15 is not installed (scripts/setup.sh installs postgresql-15)" >&2
  exit 1
fi
command=${1:-}
dir=${2:-}
if [ -z "$command" ] || [ -z "$dir" ]; then
  echo "usage: pgcluster.sh start|stop|halt|resume DIR" >&2
  exit 2
fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

halt() {
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w -t 60 stop >/dev/null 2>&1 || true
  fi
}

stop() {
  halt
  rm -rf "$dir"
}

# Starts the cluster in $dir/data on a free port: tries random ones until
# the server stays up on one.
run() {
  for attempt in $(seq 1 20); do
    port=${BRIKAVO_PG_PORT:-$((20000 + RANDOM % 30000))}
    if as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-p $port -c listen_addresses=127.0.0.1 -k $dir -c max_connections=200 -c fsync=on" start >/dev/null 2>&1; then
      url="postgresql://postgres@127.0.0.1:$port/postgres"
      echo "$url" >"$dir/url"
      echo "$url"
      exit 0
    fi
  done
  cat "$dir/server.log" >&2 || true
  exit 1
}

case "$command" in
stop)
  stop
  ;;
start)
  stop
  mkdir -p "$dir"
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$dir"
  fi
  as_owner "$bin/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --no-locale >"$dir/initdb.log" 2>&1 || {
    cat "$dir/initdb.log" >&2
    exit 1
  }
  run
  ;;
halt)
  halt
  ;;
resume)
  run
  ;;
*)
  echo "usage: pgcluster.sh start|stop|halt|resume DIR" >&2
  exit 2
  ;;
esac
