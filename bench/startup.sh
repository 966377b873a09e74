#!/usr/bin/env bash
# Start-up, memory, idle CPU and key-to-pixels figures of the game beside a
# bare frameless Qt window and the "text floor" (the same window with one
# painted line of text and libcrypto loaded, no key derivation), run in one
# Xvfb, interleaved round by round after a warm-up, and printed as medians
# and ratios to each of the two.
#
#   bash bench/startup.sh [--old DIR] [rounds]  start-up and memory (default 8 rounds)
#   bash bench/startup.sh --idle [rounds]       idle CPU (stopped, playing level 0,
#                                               paused) and key-to-pixels (default 3)
#
# --old DIR: another build of the game (a folder holding its stakko and
# lib*.so) started in turn with this one in every round, as "old-first" and
# "old-second".
#
# Times come from the first MapNotify of each window (startprobe listens for
# it; nothing polls), memory 3 s after the main window was mapped. Run it by
# hand on a quiet machine; ratios hold better than milliseconds from run to
# run. Needs the build (BRIKAVO_BUILD_DIR, default build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIKAVO_BUILD_DIR:-$root/build}
mode=start
old=
if [ "${1:-}" = "--idle" ]; then
  mode=idle
  shift
elif [ "${1:-}" = "--old" ]; then
  old=$(cd "$2" && pwd)
  shift 2
fi
rounds=${1:-$([ $mode = start ] && echo 8 || echo 3)}
probe=$build/bench/startprobe
bare=$build/bench/barewindow
floor=$build/bench/textfloor
app=$build/bin
for f in "$probe" "$bare" "$floor" "$app/stakko" ${old:+"$old/stakko"}; do
  [ -x "$f" ] || { echo "missing $f: build first" >&2; exit 1; }
done

work=$(mktemp -d)
xpid=
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# An X server of its own on the first free display from 90 on.
d=90
while [ -e /tmp/.X11-unix/X$d ] || [ -e /tmp/.X$d-lock ]; do d=$((d + 1)); done
Xvfb :$d -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 1 200); do [ -S /tmp/.X11-unix/X$d ] && break; sleep 0.05; done
export DISPLAY=:$d QT_QPA_PLATFORM=xcb
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# A program folder in which the game starts as on its first run: the program
# and its libraries (archive, sound, gamepads) copied from `from`, the data
# linked, no settings file, no unpacked pictures and no kept archive keys
# (the cache folder is the round's own, see round); both tip counters past
# their first runs, so no tip box opens.
fresh_folder() {
  local dir=$1 from=${2:-$app}
  mkdir -p "$dir"
  cp "$from/stakko" "$from"/lib*.so "$dir/"
  for f in "$app"/*; do
    case $(basename "$f") in
      SOUND|PICTURES|BACK_GRD|Skins|IMAGES|FIGURES|*.html|*.ico|*.png) ln -s "$f" "$dir/" ;;
    esac
  done
  printf '5\r\n5\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n' > "$dir/fmess1.txt"
}

# The Start button's place in the main window, read from the standard skin's
# layout (button surface + Start button + a few pixels in).
start_click() {
  local p=$root/data/skins/standard/params.cfg
  local bx by sx sy
  bx=$(awk '$3 == "ButtonsX:" || $3 == "ButtonsX" {print $1}' "$p")
  by=$(awk '$3 == "ButtonsY" {print $1}' "$p")
  sx=$(awk '$3 == "StartX" {print $1}' "$p")
  sy=$(awk '$3 == "StartY" {print $1}' "$p")
  echo "$((bx + sx + 8)),$((by + sy + 8))"
}

results=$work/results
: > "$results"
run() { # label, then startprobe's arguments
  local label=$1
  shift
  local line
  line=$("$probe" "$@" 2>/dev/null || true)
  echo "$label $line" >> "$results"
  echo "$label $line" >&2
}

bare_image=$app/IMAGES/$(ls "$app/IMAGES" | head -n 1)
# One start of the game in `dir`, whose cache folder is `dir`/cache: a first
# start there finds no kept keys, a second one the keys the first kept.
game() { # label, folder, then startprobe's arguments before the program
  local label=$1 dir=$2
  shift 2
  XDG_CACHE_HOME=$dir/cache run "$label" --title Brikavo --folder "$dir" "$@" -- "$dir/stakko"
}

round() { # number; 0 is the warm-up
  local n=$1 dir=$work/game$1 olddir=$work/old$1
  fresh_folder "$dir"
  [ -z "$old" ] || fresh_folder "$olddir" "$old"
  if [ $mode = start ]; then
    for start in first second; do
      run "bare" -- "$bare" "$bare_image"
      run "floor" -- "$floor" "$bare_image"
      game "stakko-$start" "$dir"
      [ -z "$old" ] || game "old-$start" "$olddir"
    done
  else
    run "bare" --idle 10000 --keys 32 -- "$bare" "$bare_image"
    game "stakko" "$dir" # first start
    game "stakko" "$dir" --idle 10000 --click "$(start_click)" --play 10000 --keys 32 --paused 10000
  fi
  [ "$n" -gt 0 ] || : > "$results"
}

for n in $(seq 0 "$rounds"); do round "$n"; done

echo
echo "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $rounds rounds after a warm-up; medians:"
for base in bare floor; do
[ "$mode" = start ] || [ "$base" = bare ] || continue
echo
echo "ratios to $base:"
awk -v base="$base" '
function median(label, key,    n, i, j, t, a) {
  n = 0
  for (i = 1; i <= rows; i++) if (lab[i] == label && (label SUBSEP key SUBSEP i) in val) a[++n] = val[label, key, i]
  if (n == 0) return ""
  for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
  return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
{
  rows++; lab[rows] = $1; seen[$1] = 1
  for (f = 2; f <= NF; f++) { split($f, kv, "="); if (kv[2] ~ /^[0-9.]+$/) { val[$1, kv[1], rows] = kv[2]; keys[kv[1]] = 1 } }
}
END {
  n = split("first_map_ms main_map_ms main_cpu_ms main_proc_cpu_ms rss_kb anon_kb idle_ticks play_ticks paused_ticks key_median_ms", order, " ")
  printf "%-14s", ""
  for (k = 1; k <= n; k++) if (order[k] in keys) printf "%20s", order[k]
  printf "\n"
  m = split("bare floor stakko stakko-second stakko-first old-second old-first", labels, " ")
  for (l = 1; l <= m; l++) {
    if (!(labels[l] in seen)) continue
    printf "%-14s", labels[l]
    for (k = 1; k <= n; k++) {
      if (!(order[k] in keys)) continue
      v = median(labels[l], order[k]); b = median(base, order[k])
      if (v == "") printf "%20s", "-"
      else if (labels[l] != base && b > 0 && order[k] !~ /ticks|key/) printf "%12.1f (%4.2fx)", v, v / b
      else printf "%20.1f", v
    }
    printf "\n"
  }
}' "$results"
done
