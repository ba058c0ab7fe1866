#!/usr/bin/env bash
# Sets up, builds and runs the game on the packaged data. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DSTRATA_TESTS=OFF -DSTRATA_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target strata
exec "$root/build/release/strata" --resources "$root/data" "$@"
