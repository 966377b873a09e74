#!/usr/bin/env bash
# Load test of the site server on loopback, bounded in count and time: for
# SQLite and then PostgreSQL, a database of BRIKAVO_LOAD_TABLES stored
# tables (default 100,000), to which the run uploads 20,000 more from 64
# concurrent keep-alive clients (every one must be answered "stored" and be
# in the database afterwards), then the best-scores page
# 3,000 times from 8 clients (mostly the first page; later pages, a deep
# page, this week's and searches by name among them). Prints uploads per
# second and the latency percentiles, and the same run measures two
# references and prints our figures as ratios to them:
#   - the disk: synced single-row commits per second of SQLite (WAL,
#     synchronous FULL, one row per transaction) in the same folder;
#   - nginx (Debian's) serving the best-scores page as a static file on
#     127.0.0.1 to the same 8 clients, same requests.
#
#   scripts/site-load.sh [sqlite|postgres|both]     (build first: cmake --build build)
#
# The tables stored before the run are filled in beforehand by
# bench/sitefill through the store's own statements (SQLite), and copied
# from that file into PostgreSQL; their names come from a pool of
# BRIKAVO_LOAD_NAMES players (default 30,000). With BRIKAVO_LOAD_PREFILLED
# set to a folder, the filled databases are kept there and later runs with
# the same table count start from copies of them (a million tables take
# about a quarter of an hour to fill here); without it they are made in the
# work folder and deleted with it.
#
# The server listens on a free loopback port, or on BRIKAVO_SITE_PORT when
# set; the PostgreSQL cluster takes BRIKAVO_PG_PORT likewise. Through nginx:
# scripts/site-cluster.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIKAVO_BUILD_DIR:-$root/build}
which=${1:-both}
tables=${BRIKAVO_LOAD_TABLES:-100000}
filled=$tables
upload_count=20000
export SITELOAD_NAMES=${BRIKAVO_LOAD_NAMES:-30000} SITEFILL_NAMES=${BRIKAVO_LOAD_NAMES:-30000}
server="$build/bin/brikavo-site"
load="$build/bench/siteload"
fill="$build/bench/sitefill"
work=$(mktemp -d /tmp/brikavo-site-load.XXXXXX)
chmod 755 "$work"
prefilled=${BRIKAVO_LOAD_PREFILLED:-$work/filled}
prefilled="$prefilled/$filled-tables-$SITEFILL_NAMES-names"
. "$root/scripts/site-common.sh"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  stop_nginx
  bash "$root/scripts/pgcluster.sh" stop "$work/pg" >/dev/null 2>&1 || true
  bash "$root/scripts/pgcluster.sh" halt "$prefilled/pg" >/dev/null 2>&1 || true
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

# The disk's rate of synced single-row SQLite commits, in this folder.
disk_commits() {
  local n=2000 db="$work/commits.sqlite" start end
  sqlite3 "$db" "PRAGMA journal_mode = WAL; CREATE TABLE t (id INTEGER PRIMARY KEY, v BLOB);" >/dev/null
  { echo "PRAGMA synchronous = FULL;"
    for i in $(seq 1 "$n"); do echo "INSERT INTO t (v) VALUES (randomblob(200));"; done; } >"$work/commits.sql"
  start=$(date +%s.%N)
  sqlite3 "$db" <"$work/commits.sql"
  end=$(date +%s.%N)
  rm -f "$db" "$db-wal" "$db-shm"
  awk -v n="$n" -v s="$start" -v e="$end" 'BEGIN { printf "%.0f\n", n / (e - s) }'
}

# nginx serving the page our server sends for the first best-scores page,
# as a file, to every address the page load asks for; its port in nginx_port.
start_nginx() {
  mkdir -p "$work/nginx/html"
  curl -s -o "$work/nginx/html/page.html" "http://127.0.0.1:$port/brikavo/index.phtml?page=bestscores"
  nginx_port=$(free_port)
  {
    nginx_conf_head 1024
    cat <<EOF
  default_type text/html;
  server {
    listen 127.0.0.1:$nginx_port;
    root $work/nginx/html;
    location / { rewrite ^ /page.html break; }
  }
}
EOF
  } >"$work/nginx/nginx.conf"
  run_nginx "http://127.0.0.1:$nginx_port/"
}

# The tables stored before the run, numbered from 0 (the run uploads the
# next 20,000), in $prefilled/scores.sqlite, made once.
fill_sqlite() {
  [ -f "$prefilled/scores.sqlite" ] && return 0
  mkdir -p "$prefilled"
  echo "filling $filled tables into $prefilled/scores.sqlite"
  "$fill" --data "$prefilled/tmp" "$filled" 0
  mv "$prefilled/tmp/scores.sqlite" "$prefilled/scores.sqlite"
  rm -rf "$prefilled/tmp"
}

# The same tables in a PostgreSQL cluster in $prefilled/pg, made once: the
# schema made by the store, then every table of the SQLite file copied in
# (bytes as hexadecimal, which PostgreSQL reads as bytea).
fill_postgres() {
  [ -f "$prefilled/pg/filled" ] && return 0
  fill_sqlite
  echo "copying them into PostgreSQL in $prefilled/pg"
  local url file="$prefilled/scores.sqlite"
  url=$(bash "$root/scripts/pgcluster.sh" start "$prefilled/pg")
  "$fill" --db "$url" 0 0
  bytes() { echo "CASE WHEN $1 IS NULL THEN NULL ELSE '\\x' || hex($1) END"; }
  copy() {
    sqlite3 -csv "$file" "SELECT $2 FROM $1" | psql -X -q "$url" -c "\\copy $1 ($3) FROM STDIN WITH (FORMAT csv)"
  }
  copy uploads "id, $(bytes digest), received_at, sender, $(bytes email), mail_list, state, pending" \
    "id, digest, received_at, sender, email, mail_list, state, pending"
  copy entries "upload_id, position, $(bytes name), score" "upload_id, position, name, score"
  copy best_all "name_key, $(bytes name), shown, folded, score, achieved_at" \
    "name_key, name, shown, folded, score, achieved_at"
  copy best_week "week, name_key, $(bytes name), shown, folded, score, achieved_at" \
    "week, name_key, name, shown, folded, score, achieved_at"
  copy name_grams "gram, name_key" "gram, name_key"
  copy hidden_names "name_key, hidden_at" "name_key, hidden_at"
  copy rank_all "shift, bucket, names" "shift, bucket, names"
  copy rank_week "week, shift, bucket, names" "week, shift, bucket, names"
  psql -X -q "$url" -c "SELECT setval(pg_get_serial_sequence('uploads', 'id'), (SELECT max(id) FROM uploads))" \
    -c "UPDATE best_version SET generation = generation + 1" -c "VACUUM ANALYZE" >/dev/null
  bash "$root/scripts/pgcluster.sh" halt "$prefilled/pg"
  touch "$prefilled/pg/filled"
}

field() { sed -n "s|.*$1 \([0-9.]*\).*|\1|p" | head -1; }

run() {
  local name=$1
  shift
  echo "== $name (load average: $(cut -d' ' -f1-3 /proc/loadavg))"
  local commits
  commits=$(disk_commits)
  echo "reference: the disk takes $commits synced single-row SQLite commits/s"
  start_server "$@"
  timeout 900 "$load" "$port" "$upload_count" 64 0 0 "$filled" | tee "$work/uploads.txt"
  # Everything answered "stored" must be in the database.
  stored=$(count)
  echo "tables in the database: $stored (expected $((filled + upload_count)))"
  [ "$stored" -eq $((filled + upload_count)) ]
  # The pages are measured on the stored tables, once the server has brought
  # them all into the best tables (at most 5 minutes).
  for _ in $(seq 1 3000); do
    [ "$(pending)" -eq 0 ] && break
    sleep 0.1
  done
  echo "uploads still to bring into the best tables: $(pending)"
  timeout 900 "$load" "$port" 0 0 3000 8 0 | tee "$work/pages.txt"
  start_nginx
  timeout 900 "$load" "$nginx_port" 0 0 3000 8 0 | sed 's/^pages/reference: nginx, the page as a file/' | tee "$work/nginx.txt"
  stop_nginx
  stop_server
  local uploads pages p99 npages np99
  uploads=$(sed 's|.*= \([0-9]*\)/s.*|\1|' "$work/uploads.txt")
  pages=$(sed 's|.*= \([0-9]*\)/s.*|\1|' "$work/pages.txt")
  p99=$(field p99 <"$work/pages.txt")
  npages=$(sed 's|.*= \([0-9]*\)/s.*|\1|' "$work/nginx.txt")
  np99=$(field p99 <"$work/nginx.txt")
  awk -v u="$uploads" -v c="$commits" -v p="$pages" -v np="$npages" -v q="$p99" -v nq="$np99" 'BEGIN {
    printf "ratios: uploads/s %.2fx the disk'"'"'s synced commits/s; pages/s %.2fx nginx'"'"'s; page p99 %.1fx nginx'"'"'s\n",
      u / c, p / np, q / (nq > 0 ? nq : 0.001) }'
}

if [ "$which" = sqlite ] || [ "$which" = both ]; then
  mkdir -p "$work/sqlite"
  if [ "$filled" -gt 0 ]; then
    fill_sqlite
    cp "$prefilled/scores.sqlite" "$work/sqlite/scores.sqlite"
  fi
  count() { sqlite3 "$work/sqlite/scores.sqlite" "SELECT count(*) FROM uploads"; }
  pending() { sqlite3 "$work/sqlite/scores.sqlite" "SELECT count(*) FROM uploads WHERE pending = 1"; }
  run SQLite --data "$work/sqlite"
fi
if [ "$which" = postgres ] || [ "$which" = both ]; then
  if [ "$filled" -gt 0 ]; then
    fill_postgres
    cp -a "$prefilled/pg" "$work/pg"
    url=$(bash "$root/scripts/pgcluster.sh" resume "$work/pg")
  else
    url=$(bash "$root/scripts/pgcluster.sh" start "$work/pg")
  fi
  count() { psql -X -A -t "$url" -c "SELECT count(*) FROM uploads"; }
  pending() { psql -X -A -t "$url" -c "SELECT count(*) FROM uploads WHERE pending = 1"; }
  run PostgreSQL --db "$url"
fi
