#!/usr/bin/env bash
# The web site server as its own install component and Debian package:
# the layout, nothing of the game, the unit's hardening, lintian's verdict,
# and the installed server answering a page from the installed files.
#   check_site_package.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1 source=$2 version=$3
. "$source/tests/install/checks.sh"

work=$(mktemp -d "$build/site-package-test.XXXXXX")
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# expect_site_layout PREFIX BINDIR
expect_site_layout() {
  local prefix=$1 f
  [ -x "$prefix/bin/brikavo-site" ] || fail "bin/brikavo-site is missing or not executable"
  for f in site/downloads.txt site/style.css site/crest.png IMAGES/brikavo32.png Skins/standard.pel PICTURES/space.lpc; do
    [ -f "$prefix/share/brikavo-site/$f" ] || fail "share/brikavo-site/$f is missing"
  done
  for f in lib/systemd/system/brikavo-site.service share/man/man8/brikavo-site.8.gz share/doc/brikavo-site/copyright \
    share/man/de/man8/brikavo-site.8.gz share/man/fr/man8/brikavo-site.8.gz share/man/es/man8/brikavo-site.8.gz; do
    [ -f "$prefix/$f" ] || fail "$f is missing"
  done
  for f in bin/stakko games/stakko bin/ScorePost games/ScorePost share/brikavo lib/brikavo share/applications; do
    [ ! -e "$prefix/$f" ] || fail "$f of the game is in the site's install"
  done
  [ -z "$(find "$prefix" -perm /022 ! -type l)" ] || fail "installed files writable by group or others"
}

prefix=$work/prefix
cmake --install "$build" --component site --prefix "$prefix" >"$work/install.log" \
  || { cat "$work/install.log"; fail "cmake --install --component site failed"; }
expect_site_layout "$prefix"

# The installed server finds its files from bin/../share/brikavo-site and
# keeps its scores out of the installed tree.
"$prefix/bin/brikavo-site" --listen 127.0.0.1:0 --data "$work/data" >"$work/server.log" 2>&1 &
pid=$!
port=""
for _ in $(seq 1 300); do
  port=$(sed -n 's|^listening on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$work/server.log")
  [ -n "$port" ] && break
  kill -0 "$pid" 2>/dev/null || { cat "$work/server.log"; fail "the installed server did not start"; }
  sleep 0.1
done
[ -n "$port" ] || fail "the installed server did not start"
curl -sf "http://127.0.0.1:$port/brikavo/index.phtml?page=filelist&ft=5" | grep -q 'href="/brikavo/files/Skins/standard.pel"' \
  || fail "the installed server does not list the skins"
curl -sf -o /dev/null "http://127.0.0.1:$port/brikavo/files/PICTURES/space.lpc" || fail "the installed server does not serve a download"
kill "$pid"; wait "$pid" || true; pid=""
"$prefix/bin/brikavo-site" --version | grep -qx "brikavo-site $version" || fail "--version"

# The unit: hardened to "OK" or better.
exposure=$(systemd-analyze security --offline=yes "$source/siteserver/systemd/brikavo-site.service" 2>&1 \
  | sed -n 's/.*Overall exposure level for brikavo-site.service: \([0-9.]*\) \([A-Z]*\).*/\2/p')
echo "systemd-analyze security: $exposure"
case "$exposure" in PERFECT|SAFE|OK) ;; *) fail "the unit's exposure is '$exposure', not OK or better" ;; esac

# The package: its contents, its maintainer scripts and lintian's verdict.
(cd "$build" && cpack --config CPackSiteConfig.cmake -B "$work/deb" >"$work/cpack.log" 2>&1) \
  || { cat "$work/cpack.log"; fail "cpack --config CPackSiteConfig.cmake failed"; }
deb=$work/deb/brikavo-site_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/deb")"
dpkg-deb -x "$deb" "$work/root"
expect_site_layout "$work/root/usr"
[ "$(ls "$work/root")" = usr ] || fail "the package installs outside /usr: $(ls "$work/root")"
dpkg-deb -e "$deb" "$work/control"
for f in postinst prerm postrm; do
  [ -x "$work/control/$f" ] || fail "the package has no $f"
done
grep -q "adduser --system" "$work/control/postinst" || fail "postinst does not make the system user"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libc6 libstdc++6 libsqlite3-0 libpq5 libssl3 adduser; do
  tr ',' '\n' <<<"$depends" | awk '{print $1}' | grep -qxF "$package" || fail "Depends lacks $package"
done
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"
echo "$(basename "$deb"): layout, unit, contents, Depends and lintian are right"
