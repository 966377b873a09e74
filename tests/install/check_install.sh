#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a packager and a
# desktop see: the layout, the desktop entry, the AppStream metadata, the
# icons and the manual pages.
#   check_install.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1 source=$2 version=$3
app_id=example.korvantix.Brikavo
. "$source/tests/install/checks.sh"

work=$(mktemp -d "$build/install-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install failed"; }

expect_layout "$prefix" "$build/bin" bin

# The desktop's view of the game.
desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate"
grep -qx "Exec=stakko" "$prefix/share/applications/$app_id.desktop" || fail "the menu entry does not start stakko"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$app_id.metainfo.xml" \
  || fail "appstreamcli validate"
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the newest release in the metainfo is $newest, the program's version is $version"

# Every screenshot the metainfo names is kept in the tree, at the size it states.
for shot in $(grep -o 'screenshots/[a-z]*\.png' "$metainfo"); do
  file=$source/packaging/$shot
  [ -f "$file" ] || fail "$shot is named in the metainfo but not in packaging/"
  size=$(identify -format '%wx%h' "$file")
  grep -q "width=\"${size%x*}\" height=\"${size#*x}\">[^<]*$shot<" "$metainfo" \
    || fail "$shot is $size, not the size the metainfo gives"
done

# Icons: each hicolor size holds a square picture of that size; the SVG opens.
for n in 16 22 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${n}x${n}/apps/brikavo.png
  [ -f "$icon" ] || fail "no ${n}x${n} icon"
  [ "$(identify -format '%wx%h' "$icon")" = "${n}x${n}" ] || fail "the ${n}x${n} icon has another size"
done
svg=$prefix/share/icons/hicolor/scalable/apps/brikavo.svg
rsvg-convert -w 64 -h 64 "$svg" -o "$work/svg.png" || fail "the scalable icon does not render"
[ "$(identify -format '%wx%h' "$work/svg.png")" = "64x64" ] || fail "the scalable icon renders at another size"

# Manual pages format without a warning.
for page in stakko ScorePost; do
  file=$prefix/share/man/man6/$page.6.gz
  [ -f "$file" ] || fail "no manual page for $page"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "manual page of $page: $warnings"
done
echo "install into $prefix: layout, desktop entry, metainfo, icons and manual pages are right"
