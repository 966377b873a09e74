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

# The desktop's view of the game, in every language it is translated into.
desktop=$prefix/share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx "Exec=stakko" "$desktop" || fail "the menu entry does not start stakko"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$app_id.metainfo.xml" \
  || fail "appstreamcli validate"
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
english_texts=$(grep -c '<p>\|<li>\|<summary>\|<caption>' "$metainfo")
for language in $(grep -E '^[a-z]' "$source/translations/desktop/LINGUAS"); do
  for key in GenericName Comment Keywords; do
    grep -q "^$key\[$language\]=." "$desktop" || fail "the menu entry has no $key[$language]"
  done
  texts=$(grep -c "xml:lang=\"$language\"" "$metainfo")
  [ "$texts" = "$english_texts" ] \
    || fail "the metainfo has $texts texts in $language for $english_texts in English"
done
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

# Manual pages, in English and in every translation, format without a warning.
for folder in man6 de/man6 fr/man6 es/man6; do
  for page in stakko ScorePost; do
    file=$prefix/share/man/$folder/$page.6.gz
    [ -f "$file" ] || fail "no manual page for $page in $folder"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "manual page of $page in $folder: $warnings"
  done
done
echo "install into $prefix: layout, desktop entry, metainfo, icons and manual pages are right"
