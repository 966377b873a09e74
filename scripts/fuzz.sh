#!/usr/bin/env bash
# Builds every libFuzzer target with clang under AddressSanitizer and UBSan and
# runs each for SECONDS (default 60), JOBS targets at a time (default: the
# number of processors). Each target starts from its seed corpus in the tree
# and grows a corpus of its own under the build folder; a crash leaves its
# input there too and makes the script fail.
#
#   bash scripts/fuzz.sh [SECONDS] [JOBS]
#
# BRIKAVO_FUZZ_DIR chooses the build folder (default build-fuzz).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
jobs=${2:-$(nproc)}
build=${BRIKAVO_FUZZ_DIR:-$root/build-fuzz}

bash "$root/scripts/setup.sh"

# target, the folder it is built into, its seed corpus
targets=(
  "rar_fuzz fuzz rarlib/fuzz/corpus"
  "figura_fuzz fuzz game/core/fuzz/corpus"
  "gamefiles_fuzz fuzz game/core/fuzz/corpus"
  "upload_fuzz fuzz siteserver/fuzz/corpus"
  "skins_fuzz_layout tests game/visuals/tests/fuzz/corpus_layout"
  "skins_fuzz_region tests game/visuals/tests/fuzz/corpus_region"
)

names=()
for t in "${targets[@]}"; do
  read -r name _ _ <<<"$t"
  names+=("$name")
done

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DBRIKAVO_FUZZ=ON -DBRIKAVO_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${names[@]}"

runs=$build/fuzz-runs
mkdir -p "$runs"
run_one() {
  local name=$1 dir=$2 seeds=$3
  local work=$runs/$name
  mkdir -p "$work/corpus" "$work/artifacts"
  (cd "$work" && "$build/$dir/$name" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" "$root/$seeds" >"$work/log" 2>&1)
}

status=0
pids=()
labels=()
for t in "${targets[@]}"; do
  read -r name dir seeds <<<"$t"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  run_one "$name" "$dir" "$seeds" &
  pids+=($!)
  labels+=("$name")
done

for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    result=ok
  else
    result=FAILED
    status=1
  fi
  log=$runs/${labels[$i]}/log
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)
  printf '%-18s %-6s %10s runs  %s  (%s)\n' "${labels[$i]}" "$result" "${execs:-?}" "${cov:-}" "$log"
done
exit $status
