#!/usr/bin/env bash
# Frame times of the first demo level in a 1280 x 720 window on a virtual display with Mesa's
# software OpenGL (taps through the intro of a first run; fog, the baked shadow and the ambient
# particles are on there), against an empty frame of the same window (one camera's clear, the
# finish and the swap). Prints both medians, their ratio (the target is 2 or less) and the level's
# median against 16 ms. The two runs alternate twice and each keeps its lower median, since the
# machine's speed moves while it runs.
#   bench/window/frame-times.sh [STRATA] [FRAMES]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
strata=${1:-$root/build/release/strata}
frames=${2:-300}
first=100  # the level is up by then
out=$(mktemp -d "${TMPDIR:-/tmp}/strata-frame-times.XXXXXX")
trap 'rm -rf "$out"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY

# run NAME RESOURCES [GAME-ARGUMENTS...]: the median of the frames from $first on, in ms.
run() {
  local name=$1 resources=$2
  shift 2
  xvfb-run -a -s "-screen 0 1280x720x24" "$strata" --resources "$resources" --data-dir "$out/$name-appdata" \
    --window 1280x720 --frames "$frames" --frame-times "$out/$name.csv" "$@" >"$out/$name.txt" 2>&1 ||
    { tail -20 "$out/$name.txt" >&2; exit 1; }
  rm -rf "$out/$name-appdata"
  # Columns: frame, cpu_ms, gpu_submit_ms, draw_calls.
  awk -F, -v first="$first" 'NR > 1 && $1 >= first { n++; t[n] = $2 + $3 }
    END {
      if (n == 0) { print "no frames" > "/dev/stderr"; exit 1 }
      for (i = 2; i <= n; i++) { v = t[i]; for (j = i - 1; j >= 1 && t[j] > v; j--) t[j + 1] = t[j]; t[j + 1] = v }
      printf "%.3f\n", t[int((n + 1) / 2)]
    }' "$out/$name.csv"
}

lower() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f\n", (a < b ? a : b) }'; }

empty=
level=
for pass in 1 2; do
  e=$(run "empty$pass" "$here/empty-data")
  l=$(run "level$pass" "$root/data" --input "$here/level-1280x720.txt")
  empty=$(lower "${empty:-$e}" "$e")
  level=$(lower "${level:-$l}" "$l")
done
grep "Frame times" "$out/level2.txt" || true
awk -v e="$empty" -v l="$level" -v first="$first" 'BEGIN {
  printf "level frames %d..: median %.2f ms; empty frame: median %.2f ms; ratio %.2f (target 2.00 or less)\n", first, l, e, l / e
  printf "level frame against 16 ms: %.2f ms, %.2f of it\n", l, l / 16
}'
