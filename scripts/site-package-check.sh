#!/usr/bin/env bash
# The brikavo-site package on a clean Debian 12: by hand, as root, needs the
# network (debootstrap and apt fetch from the Debian archive) and some
# minutes; never run by ctest.
#
#   scripts/site-package-check.sh [ROOT]      (build first: cmake --build build)
#
# Makes a minimal Debian 12 (bookworm) with debootstrap in ROOT (default a
# new folder under /tmp; an existing one is used as it is), builds the
# package with CPack, installs it there with apt (which fetches what it
# depends on), starts the server as its own system user (systemd does not
# run inside a chroot; where it runs, the package's postinst starts the
# unit), fetches the best-scores page from outside, then purges the package
# and checks that its user, its state folder and its files are gone.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIKAVO_BUILD_DIR:-$root_dir/build}
[ "$(id -u)" -eq 0 ] || { echo "run as root (debootstrap and chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "debootstrap is missing (scripts/setup.sh installs it)" >&2; exit 2; }
chroot_dir=${1:-$(mktemp -d /tmp/brikavo-site-debian.XXXXXX)/root}
work=$(mktemp -d /tmp/brikavo-site-package.XXXXXX)
server_pid=""
fail() { echo "FAILED: $*" >&2; exit 1; }
cleanup() {
  if [ -n "$server_pid" ]; then kill -TERM "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  umount "$chroot_dir/proc" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ ! -x "$chroot_dir/usr/bin/apt-get" ]; then
  echo "== debootstrap bookworm into $chroot_dir"
  debootstrap --variant=minbase bookworm "$chroot_dir" http://deb.debian.org/debian >"$work/debootstrap.log" 2>&1 \
    || { tail -20 "$work/debootstrap.log"; fail "debootstrap"; }
fi
# No service starts inside the chroot from a maintainer script.
printf '#!/bin/sh\nexit 101\n' >"$chroot_dir/usr/sbin/policy-rc.d"
chmod 755 "$chroot_dir/usr/sbin/policy-rc.d"
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
mount -t proc proc "$chroot_dir/proc"

echo "== the package"
(cd "$build" && cpack --config CPackSiteConfig.cmake -B "$work/deb" >"$work/cpack.log" 2>&1) \
  || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/deb/brikavo-site_*.deb)
cp "$deb" "$chroot_dir/tmp/brikavo-site.deb"

echo "== apt install on the clean system"
chroot "$chroot_dir" apt-get update -qq >/dev/null
DEBIAN_FRONTEND=noninteractive chroot "$chroot_dir" apt-get install -y -qq /tmp/brikavo-site.deb >"$work/install.log" 2>&1 \
  || { tail -30 "$work/install.log"; fail "apt-get install"; }
chroot "$chroot_dir" getent passwd brikavo-site >/dev/null || fail "no system user brikavo-site"
[ "$(chroot "$chroot_dir" stat -c %U /var/lib/brikavo-site)" = brikavo-site ] || fail "/var/lib/brikavo-site is not the user's"
program=$(chroot "$chroot_dir" dpkg -L brikavo-site | grep '/bin/brikavo-site$')
chroot "$chroot_dir" "$program" --version

echo "== started as its user, asked for a page"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
chroot "$chroot_dir" runuser -u brikavo-site -- env STATE_DIRECTORY=/var/lib/brikavo-site \
  "$program" --listen "127.0.0.1:$port" >"$work/server.log" 2>&1 &
server_pid=$!
code=""
for _ in $(seq 1 100); do
  code=$(curl -s -o "$work/page.html" -w '%{http_code}' "http://127.0.0.1:$port/brikavo/index.phtml?page=bestscores" || true)
  [ "$code" = 200 ] && break
  kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.log"; fail "the server ended"; }
  sleep 0.1
done
[ "$code" = 200 ] || { cat "$work/server.log"; fail "no page (status $code)"; }
grep -q 'Best scores' "$work/page.html" || fail "the page is not the best-scores page"
[ -f "$chroot_dir/var/lib/brikavo-site/scores.sqlite" ] || fail "no scores in /var/lib/brikavo-site"
echo "the best-scores page: 200, $(wc -c <"$work/page.html") bytes; scores in /var/lib/brikavo-site"
kill -TERM "$server_pid"
wait "$server_pid" || true
server_pid=""

echo "== apt purge"
files=$(chroot "$chroot_dir" dpkg -L brikavo-site | grep -v '^/\.$' | while read -r f; do [ -f "$chroot_dir$f" ] && echo "$f"; done)
DEBIAN_FRONTEND=noninteractive chroot "$chroot_dir" apt-get purge -y -qq brikavo-site >"$work/purge.log" 2>&1 \
  || { tail -30 "$work/purge.log"; fail "apt-get purge"; }
chroot "$chroot_dir" getent passwd brikavo-site >/dev/null && fail "the user brikavo-site is left"
[ -e "$chroot_dir/var/lib/brikavo-site" ] && fail "/var/lib/brikavo-site is left"
for f in $files; do [ -e "$chroot_dir$f" ] && fail "$f is left"; done
echo "installed with apt on a clean Debian 12, answered the best-scores page as its user, purged cleanly"
