#!/usr/bin/env bash
# Sets up, builds and starts the game from its program folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
build=${BRIKAVO_BUILD_DIR:-$root/build}
cd "$build/bin"
exec ./stakko "$@"
