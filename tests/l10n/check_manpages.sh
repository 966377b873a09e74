#!/usr/bin/env bash
# Every manual page has a translation in every language, formatted without a
# warning, with the English page's skeleton: the same name and section, as
# many sections and tagged paragraphs, and the same command-line options and
# paths (a translation that dropped or added one would mislead its readers).
#   check_manpages.sh SOURCE_DIR LANGUAGE...
set -euo pipefail
source=$1
shift
status=0
fail() {
  echo "FAILED: $*" >&2
  status=1
}

skeleton() {
  local page=$1
  awk '{ print $1, $2, $3 }' <(grep -E '^\.TH' "$page")
  echo "sections $(grep -c '^\.SH' "$page") paragraphs $(grep -c '^\.TP' "$page")"
  grep -oE '\\-\\-[a-z][a-z\\-]*' "$page" | sort -u | tr '\n' ' '
  echo
  grep -oE '(^|[ (])[/~$][A-Za-z_./~$-]*[A-Za-z]' "$page" | tr -d ' (' | sort -u | tr '\n' ' '
  echo
}

render() {
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null
}

for english in "$source"/packaging/stakko.6 "$source"/packaging/ScorePost.6 "$source"/packaging/brikavo-site.8; do
  name=$(basename "$english")
  warnings=$(render "$english")
  [ -z "$warnings" ] || fail "$name: $warnings"
  for language in "$@"; do
    page=$source/translations/man/$language/$name
    if [ ! -f "$page" ]; then
      fail "$name has no $language translation"
      continue
    fi
    warnings=$(render "$page")
    [ -z "$warnings" ] || fail "$language/$name: $warnings"
    if ! difference=$(diff <(skeleton "$english") <(skeleton "$page")); then
      fail "$language/$name differs from the English page in its skeleton:"
      echo "$difference" >&2
    fi
  done
done
[ $status -eq 0 ] && echo "manual pages: English and $* render cleanly and match in their skeleton"
exit $status
