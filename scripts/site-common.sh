# Sourced by the site's by-hand load scripts (site-load.sh, site-cluster.sh):
# a free loopback port, and Debian's nginx run in the caller's work folder
# ($work, set before this is sourced) and stopped again. nginx's pid is in
# nginx_pid while it runs.
nginx_pid=""

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# The head of an nginx configuration that keeps every file in $work/nginx:
# the main and events blocks and the opening of the http block, whose
# servers the caller adds and closes. $1: worker connections.
nginx_conf_head() {
  echo "daemon off; worker_processes 2; pid $work/nginx/nginx.pid; error_log $work/nginx/error.log;"
  echo "events { worker_connections $1; }"
  echo "http {"
  echo "  access_log off;"
  for d in body proxy fastcgi uwsgi scgi; do echo "  ${d/body/client_body}_temp_path $work/nginx/$d;"; done
}

# Runs nginx on $work/nginx/nginx.conf until the address $1 answers.
run_nginx() {
  /usr/sbin/nginx -c "$work/nginx/nginx.conf" -e "$work/nginx/error.log" >"$work/nginx/out.log" 2>&1 &
  nginx_pid=$!
  for _ in $(seq 1 100); do
    curl -s -o /dev/null "$1" && return 0
    kill -0 "$nginx_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "nginx did not start:" >&2
  cat "$work/nginx/error.log" >&2 2>/dev/null || true
  exit 1
}

# Lets nginx finish what it is answering and waits for it; nothing when it
# does not run.
stop_nginx() {
  if [ -n "$nginx_pid" ]; then
    kill -QUIT "$nginx_pid" 2>/dev/null || true
    wait "$nginx_pid" 2>/dev/null || true
  fi
  nginx_pid=""
}
