#!/usr/bin/env bash
# Runs the game in a window on a virtual display with Mesa's software OpenGL for a few frames,
# then checks the screenshot it wrote.
#   window-test.sh STRATA CHECKER OUTDIR -- GAME-ARGUMENTS... -- CHECK-ARGUMENTS... [-- FILE CHECK-ARGUMENTS...]...
# Each further group checks another picture of OUTDIR (one the game wrote with --screenshot-at).
# EXPECT_ERRORS (comma-separated names) lists resources that must each be named by exactly one
# error line of the run; with NO_ERRORS=1 the run must log no error or exception at all; with
# NO_SOUND=1 (and a sound driver that finds no device) it must say once that sound is off and
# print nothing else about it.
set -euo pipefail
strata=$1 checker=$2 out=$3
shift 3
[ "$1" = "--" ] && shift
game=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do game+=("$1"); shift; done
[ $# -gt 0 ] && shift
rm -rf "$out"
mkdir -p "$out"
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is missing: scripts/setup.sh installs it (package xvfb)" >&2
  exit 1
fi
# Software OpenGL, no sound device, and no leak report for the display and driver libraries.
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset WAYLAND_DISPLAY
# Every log line is led by its frame and game time ("[f12 0.400s] ").
lead='^\[f[0-9]+ [0-9]+\.[0-9]{3}s\] '
status=0
xvfb-run -a -s "-screen 0 1280x720x24" "$strata" --data-dir "$out/appdata" --screenshot "$out/shot.png" \
  --log-file "$out/log.txt" "${game[@]}" >"$out/output.txt" 2>&1 || status=$?
if [ $status -ne 0 ]; then
  echo "the game exited with status $status:" >&2
  tail -20 "$out/output.txt" >&2
  exit 1
fi
if ! grep -qE "${lead}\[Info\] Window " "$out/output.txt"; then
  echo "the game did not open a window:" >&2
  tail -20 "$out/output.txt" >&2
  exit 1
fi
failed=0
if [ "${NO_ERRORS:-0}" = 1 ] && grep -E "${lead}\[(Error|Exception)\]" "$out/output.txt" >&2; then
  echo "FAIL: the run logged the errors above" >&2
  failed=1
fi
if [ "${NO_SOUND:-0}" = 1 ]; then
  if grep "^ALSA lib" "$out/output.txt" >&2; then
    echo "FAIL: the sound library printed the lines above" >&2
    failed=1
  fi
  count=$(grep -cE "${lead}\[Warning\] No sound device .*: sound is off$" "$out/output.txt" || true)
  if [ "$count" -ne 1 ]; then
    echo "FAIL: $count lines say that sound is off, expected 1" >&2
    failed=1
  fi
fi
IFS=, read -ra expected <<<"${EXPECT_ERRORS:-}"
for name in "${expected[@]}"; do
  [ -n "$name" ] || continue
  count=$(grep -cE "${lead}\[Error\].*$name" "$out/output.txt" || true)
  if [ "$count" -ne 1 ]; then
    echo "FAIL: $count error lines name $name, expected 1" >&2
    failed=1
  fi
done
group=()
check_group() {
  if [ -z "$file" ]; then
    "$checker" "$out/shot.png" "${group[@]}" || failed=1
  else
    "$checker" "$out/$file" "${group[@]}" || { echo "(in $file)" >&2; failed=1; }
  fi
}
file=
while [ $# -gt 0 ]; do
  if [ "$1" = "--" ]; then
    check_group
    shift
    file=$1 group=()
    shift
    continue
  fi
  group+=("$1")
  shift
done
check_group
exit $failed
