#!/usr/bin/env bash
# The translations of the menu entry and the AppStream metadata
# (translations/desktop/LANG.po):
#   desktop-po.sh pot SOURCE_DIR OUT.pot   the English texts as a template
#   desktop-po.sh update SOURCE_DIR        merges the template into every .po
#   desktop-po.sh check SOURCE_DIR         fails unless every .po translates
#                                          every text of the template, with no
#                                          fuzzy and no obsolete entries
set -euo pipefail
what=$1 source=$2
app_id=example.korvantix.Brikavo
po_dir=$source/translations/desktop

# The desktop entry's name is the game's name in every language; its generic
# name, comment and keywords are translated.
make_pot() {
  local out=$1 work
  work=$(mktemp -d)
  (cd "$source" && xgettext --from-code=UTF-8 --msgid-bugs-address=support@korvantix.example -L Desktop -k -kGenericName -kComment -kKeywords \
    -o "$work/desktop.pot" "packaging/$app_id.desktop" \
    && xgettext --from-code=UTF-8 --msgid-bugs-address=support@korvantix.example -o "$work/metainfo.pot" "packaging/$app_id.metainfo.xml")
  msgcat --use-first "$work/desktop.pot" "$work/metainfo.pot" -o "$out"
  rm -rf "$work"
}

languages() { grep -E '^[a-z]' "$po_dir/LINGUAS"; }

case $what in
pot)
  make_pot "$3"
  ;;
update)
  pot=$(mktemp --suffix=.pot)
  trap 'rm -f "$pot"' EXIT
  make_pot "$pot"
  for language in $(languages); do
    msgmerge --quiet --update --backup=none --no-fuzzy-matching "$po_dir/$language.po" "$pot"
  done
  ;;
check)
  pot=$(mktemp --suffix=.pot)
  trap 'rm -f "$pot"' EXIT
  make_pot "$pot"
  status=0
  for language in $(languages); do
    po=$po_dir/$language.po
    # Untranslated or fuzzy entries are errors of msgcmp; entries the
    # template no longer has are its warnings.
    if ! report=$(msgcmp "$po" "$pot" 2>&1) || [ -n "$report" ]; then
      echo "$language.po does not match the English texts:" >&2
      echo "$report" >&2
      status=1
    fi
    msgfmt --check -o /dev/null "$po" || status=1
    if grep -q '^#~' "$po"; then
      echo "$language.po keeps obsolete entries" >&2
      status=1
    fi
  done
  exit $status
  ;;
*)
  echo "usage: $0 pot|update|check SOURCE_DIR [OUT.pot]" >&2
  exit 2
  ;;
esac
