#!/usr/bin/env bash
# Builds the Debian package with CPack and checks its contents, its computed
# dependencies and lintian's verdict.
#   check_package.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1 source=$2 version=$3
. "$source/tests/install/checks.sh"

work=$(mktemp -d "$build/package-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
deb=$work/brikavo_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work")"

# The contents: the installed layout under /usr, the programs in /usr/games,
# everything owned by root.
dpkg-deb -x "$deb" "$work/root"
expect_layout "$work/root/usr" "$build/bin" games
[ ! -e "$work/root/usr/bin" ] || fail "programs left in /usr/bin"
[ "$(ls "$work/root")" = usr ] || fail "the package installs outside /usr: $(ls "$work/root")"
owners=$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u)
[ "$owners" = root/root ] || fail "files not owned by root: $owners"
file "$work/root/usr/games/stakko" | grep -q ", stripped" || fail "stakko is not stripped"

# Dependencies: the linked libraries come from dpkg-shlibdeps, the ones
# loaded at run time are named.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libqt6multimedia6 libsdl2-2.0-0 libcurl4 libssl3 zlib1g \
  fonts-liberation gstreamer1.0-plugins-base gstreamer1.0-plugins-good; do
  tr ',' '\n' <<<"$depends" | awk '{print $1}' | grep -qxF "$package" || fail "Depends lacks $package"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"

# lintian: no errors; its warnings are printed for the log.
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"
echo "$(basename "$deb"): contents, Depends and lintian are right"
