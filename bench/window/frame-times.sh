#!/usr/bin/env bash
# Frame times of the first demo level in a 1280 x 720 window on a virtual display with Mesa's
# software OpenGL: taps through the intro of a first run, then prints the median of the frames
# drawn in the level against the 16 ms target.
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
xvfb-run -a -s "-screen 0 1280x720x24" "$strata" --resources "$root/data" --data-dir "$out/appdata" \
  --window 1280x720 --frames "$frames" --input "$here/level-1280x720.txt" --frame-times "$out/times.csv" \
  >"$out/output.txt" 2>&1 || { tail -20 "$out/output.txt" >&2; exit 1; }
grep "Frame times" "$out/output.txt" || true
# Columns: frame, cpu_ms, gpu_submit_ms, draw_calls.
awk -F, -v first="$first" 'NR > 1 && $1 >= first { n++; t[n] = $2 + $3; c[n] = $2 }
  END {
    if (n == 0) { print "no level frames" > "/dev/stderr"; exit 1 }
    asort_t(t, n); asort_t(c, n)
    m = t[int((n + 1) / 2)]
    printf "level frames %d..: %d frames, median %.2f ms (cpu %.2f ms), target 16 ms, ratio %.2f\n", first, n, m, c[int((n + 1) / 2)], m / 16
  }
  function asort_t(a, n,   i, j, v) { for (i = 2; i <= n; i++) { v = a[i]; for (j = i - 1; j >= 1 && a[j] > v; j--) a[j + 1] = a[j]; a[j + 1] = v } }' \
  "$out/times.csv"
