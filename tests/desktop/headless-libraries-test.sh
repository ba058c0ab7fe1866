#!/usr/bin/env bash
# A headless run to its first frame loads none of the desktop backend's libraries (SDL2 and
# its text and sound, OpenGL) nor the network library: they are loaded only for a window or a
# request. The dynamic loader names every object it loads, at start and by dlopen.
#   headless-libraries-test.sh STRATA SCRATCH
set -euo pipefail
strata=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=files LD_DEBUG_OUTPUT="$out/loader" \
  "$strata" --headless --fast --frames 1 --data-dir "$out/appdata" >"$out/output.txt" 2>&1 || status=$?
if [ $status -ne 0 ]; then
  echo "the game exited with status $status:" >&2
  tail -20 "$out/output.txt" >&2
  exit 1
fi
loaded=$(cat "$out"/loader.* | grep -oE 'file=[^ ]+' | sort -u)
if [ -z "$loaded" ]; then
  echo "the dynamic loader reported nothing (LD_DEBUG unsupported?)" >&2
  exit 1
fi
if grep -E 'libSDL2|libepoxy|libcurl|libGL|libX11|libasound|libpulse' <<<"$loaded"; then
  echo "a headless run loaded the libraries above" >&2
  exit 1
fi
echo "loaded at a headless start: $(wc -l <<<"$loaded") objects"
