#!/usr/bin/env bash
# The site as several server processes on one PostgreSQL behind Debian's
# nginx (the reverse proxy, and the place for TLS): bounded, run by hand,
# never by ctest.
#
#   scripts/site-cluster.sh [N]...     (default: 1 3; build first: cmake --build build)
#
# For each N: a database of its own on one throw-away PostgreSQL cluster, N
# server processes on it (each with --trusted-proxy 127.0.0.1), nginx on a
# free loopback port spreading the requests over them; then through nginx
# 20,000 uploads from 64 keep-alive clients (every one answered "stored"
# must be in the database exactly once) and the best-scores page 3,000 times
# from 8 clients. With 3 processes, the kill test follows: during another
# 20,000 uploads one of the three is killed with SIGKILL; every upload
# answered "stored" must be in the database exactly once, and nginx must go
# on serving pages from the other two.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIKAVO_BUILD_DIR:-$root/build}
server="$build/bin/brikavo-site"
load="$build/bench/siteload"
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1 3)
work=$(mktemp -d /tmp/brikavo-site-cluster.XXXXXX)
chmod 755 "$work"
. "$root/scripts/site-common.sh"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -TERM "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  stop_nginx
  bash "$root/scripts/pgcluster.sh" stop "$work/pg" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

# Starts server number $1 on database $2; its port in ports[$1].
ports=()
start_server() {
  local n=$1 db=$2 log="$work/server$1.log" port=""
  "$server" --listen 127.0.0.1:0 --db "$db" --upload-limit 0 --threads 40 --trusted-proxy 127.0.0.1 >"$log" 2>&1 &
  pids[$n]=$!
  for _ in $(seq 1 600); do
    port=$(sed -n 's|^listening on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$log")
    [ -n "$port" ] && { ports[$n]=$port; return 0; }
    kill -0 "${pids[$n]}" 2>/dev/null || { cat "$log" >&2; exit 1; }
    sleep 0.1
  done
  echo "server $n did not start" >&2
  exit 1
}

# nginx in front of the servers in ports[]; its port in nginx_port. A
# request that found its server gone is tried on the next one, uploads
# included: a table is stored once whoever stores it (its digest is unique),
# so one sent twice is answered "already stored".
start_nginx() {
  mkdir -p "$work/nginx"
  nginx_port=$(free_port)
  {
    nginx_conf_head 4096
    echo "  upstream brikavo {"
    for p in "${ports[@]}"; do echo "    server 127.0.0.1:$p max_fails=1 fail_timeout=10s;"; done
    echo "    keepalive 64;"
    echo "  }"
    echo "  server {"
    echo "    listen 127.0.0.1:$nginx_port;"
    echo "    location / {"
    echo "      proxy_pass http://brikavo;"
    echo "      proxy_http_version 1.1;"
    echo "      proxy_set_header Connection \"\";"
    echo "      proxy_set_header Host \$host;"
    echo "      proxy_set_header X-Forwarded-For \$proxy_add_x_forwarded_for;"
    echo "      proxy_next_upstream error timeout http_502 non_idempotent;"
    echo "      proxy_connect_timeout 2s;"
    echo "    }"
    echo "  }"
    echo "}"
  } >"$work/nginx/nginx.conf"
  run_nginx "http://127.0.0.1:$nginx_port/brikavo/"
}

stop_all() {
  stop_nginx
  for p in "${pids[@]}"; do kill -TERM "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  pids=()
  ports=()
}

# Every upload listed in $1 ("t<n>@load", answered "stored") is in database
# $2 exactly once: prints the number that are not.
missing_or_twice() {
  psql -X -q -A -t "$2" <<EOF
CREATE TEMP TABLE answered (email TEXT);
\copy answered FROM '$1'
SELECT count(*) FROM answered AS a
LEFT JOIN (SELECT email, count(*) AS n FROM uploads GROUP BY email) AS u ON u.email = convert_to(a.email, 'UTF8')
WHERE coalesce(u.n, 0) <> 1;
EOF
}

url=$(bash "$root/scripts/pgcluster.sh" start "$work/pg")
first=0
for n in "${counts[@]}"; do
  echo "== $n server process(es) on one PostgreSQL behind nginx (load average: $(cut -d' ' -f1-3 /proc/loadavg))"
  psql -X -q "$url" -c "CREATE DATABASE site$n"
  db="${url%/*}/site$n"
  for i in $(seq 0 $((n - 1))); do start_server "$i" "$db"; done
  start_nginx
  SITELOAD_STORED="$work/stored.txt" timeout 900 "$load" "$nginx_port" 20000 64 0 0 "$first"
  first=$((first + 20000))
  echo "answered \"stored\": $(wc -l <"$work/stored.txt"); not in the database exactly once: $(missing_or_twice "$work/stored.txt" "$db")"
  timeout 900 "$load" "$nginx_port" 0 0 3000 8 0
  if [ "$n" -eq 3 ]; then
    echo "-- kill test: SIGKILL to one of the three during 20,000 uploads"
    SITELOAD_STORED="$work/killed.txt" timeout 900 "$load" "$nginx_port" 20000 64 0 0 "$first" &
    loader=$!
    before=$(psql -X -A -t "$db" -c "SELECT count(*) FROM uploads")
    for _ in $(seq 1 600); do
      now=$(psql -X -A -t "$db" -c "SELECT count(*) FROM uploads")
      [ "$now" -ge $((before + 5000)) ] && break
      sleep 0.1
    done
    kill -KILL "${pids[1]}"
    wait "${pids[1]}" 2>/dev/null || true
    echo "killed server 1 (pid ${pids[1]}) with $((now - before)) of the 20,000 tables stored"
    unset 'pids[1]'
    wait "$loader"
    first=$((first + 20000))
    bad=$(missing_or_twice "$work/killed.txt" "$db")
    echo "answered \"stored\": $(wc -l <"$work/killed.txt"); not in the database exactly once: $bad"
    pages_ok=0
    for _ in $(seq 1 100); do
      code=$(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$nginx_port/brikavo/index.phtml?page=bestscores")
      [ "$code" = 200 ] && pages_ok=$((pages_ok + 1))
    done
    echo "pages through nginx after the kill: $pages_ok of 100 answered 200"
    [ "$bad" -eq 0 ] && [ "$pages_ok" -eq 100 ] || { echo "KILL TEST FAILED"; stop_all; exit 1; }
    echo "kill test passed"
  fi
  stop_all
done
