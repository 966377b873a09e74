#!/usr/bin/env bash
# Load test of the site server on loopback, bounded in count and time: for
# SQLite and then PostgreSQL, 20,000 uploads of different tables from 64
# concurrent clients (every one must be answered "stored" and be in the
# database afterwards), then tables up to 100,000 in all, then the
# best-scores page 3,000 times from 8 clients. Prints uploads per second and
# the latency percentiles.
#
#   scripts/site-load.sh [sqlite|postgres|both]     (build first: cmake --build build)
#
# The server listens on a free loopback port, or on BRIKAVO_SITE_PORT when
# set; the PostgreSQL cluster takes BRIKAVO_PG_PORT likewise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIKAVO_BUILD_DIR:-$root/build}
which=${1:-both}
server="$build/bin/brikavo-site"
load="$build/bench/siteload"
work=$(mktemp -d /tmp/brikavo-site-load.XXXXXX)
chmod 755 "$work"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  bash "$root/scripts/pgcluster.sh" stop "$work/pg" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

start_server() {
  "$server" --listen "127.0.0.1:${BRIKAVO_SITE_PORT:-0}" --upload-limit 0 --threads 80 "$@" >"$work/server.log" 2>&1 &
  pid=$!
  for _ in $(seq 1 600); do
    port=$(sed -n 's|^listening on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$work/server.log")
    [ -n "$port" ] && return 0
    kill -0 "$pid" 2>/dev/null || { cat "$work/server.log" >&2; exit 1; }
    sleep 0.1
  done
  echo "the server did not start" >&2
  exit 1
}

stop_server() {
  kill -TERM "$pid"
  wait "$pid" || true
  pid=""
}

run() {
  local name=$1 count=$2
  shift 2
  echo "== $name"
  start_server "$@"
  timeout 900 "$load" "$port" 20000 64 0 0 0
  # Everything answered "stored" must be in the database.
  stored=$(count)
  echo "tables in the database: $stored (expected 20000)"
  [ "$stored" -eq 20000 ]
  timeout 900 "$load" "$port" 80000 64 0 0 20000 >/dev/null
  echo "tables in the database: $(count)"
  timeout 900 "$load" "$port" 0 0 3000 8 0
  stop_server
}

if [ "$which" = sqlite ] || [ "$which" = both ]; then
  count() { sqlite3 "$work/sqlite/scores.sqlite" "SELECT count(*) FROM uploads"; }
  run SQLite 20000 --data "$work/sqlite"
fi
if [ "$which" = postgres ] || [ "$which" = both ]; then
  url=$(bash "$root/scripts/pgcluster.sh" start "$work/pg")
  count() { psql -X -A -t "$url" -c "SELECT count(*) FROM uploads"; }
  run PostgreSQL 20000 --db "$url"
fi
