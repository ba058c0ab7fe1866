#!/usr/bin/env bash
# The layering check itself: it passes on the tree as it is, and on a copy with an upward
# include added it fails and names the file and line; so does a sideways include between the
# two layers of one rank; level and actors, one layer, include each other.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check="$root/scripts/check-layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

for d in engine frame gamestate level actors ui world look app; do
  [ -d "$root/$d" ] && cp -r "$root/$d" "$work/$d"
done
bash "$check" "$work" 2>"$work/out" || fail "the tree as it is fails the check: $(cat "$work/out")"

# An upward include: frame -> ui.
mkdir -p "$work/frame"
printf '#pragma once\n// checked\n#include "ui/Screens/LoadingScreen.h"\n' >"$work/frame/Upward.h"
if bash "$check" "$work" 2>"$work/out"; then fail "an upward include passed"; fi
grep -q '^frame/Upward.h:3: upward include of "ui/Screens/LoadingScreen.h": frame may not include ui' "$work/out" ||
  fail "the report does not name file and line: $(cat "$work/out")"
rm "$work/frame/Upward.h"

# gamestate -> level (outside the files gamestate owns there) is upward too.
mkdir -p "$work/gamestate"
printf '#include "level/core/LevelManager.h"\n' >"$work/gamestate/Upward.cpp"
if bash "$check" "$work" 2>"$work/out"; then fail "gamestate including level passed"; fi
grep -q '^gamestate/Upward.cpp:1: ' "$work/out" || fail "gamestate report: $(cat "$work/out")"
rm "$work/gamestate/Upward.cpp"

# One layer of two folders: actors -> level passes. Up a rank (ui -> level) fails.
mkdir -p "$work/actors" "$work/ui" "$work/world"
printf '#include "level/core/LevelManager.h"\n' >"$work/actors/Within.cpp"
bash "$check" "$work" 2>"$work/out" || fail "level and actors including each other failed: $(cat "$work/out")"
printf '\n#include "level/core/LevelManager.h"\n' >"$work/ui/Upward.cpp"
if bash "$check" "$work" 2>"$work/out"; then fail "ui including level passed"; fi
grep -q '^ui/Upward.cpp:2: upward include of "level/core/LevelManager.h": ui may not include play' "$work/out" ||
  fail "ui report: $(cat "$work/out")"
rm "$work/ui/Upward.cpp"
# Sideways between the two layers of one rank fails, both ways.
printf '#include "level/core/LevelManager.h"\n' >"$work/world/Sideways.cpp"
if bash "$check" "$work" 2>"$work/out"; then fail "world including level passed"; fi
grep -q '^world/Sideways.cpp:1: sideways include of "level/core/LevelManager.h": world may not include play' "$work/out" ||
  fail "sideways report: $(cat "$work/out")"
rm "$work/world/Sideways.cpp"
printf '#include "world/map/MapManager.h"\n' >"$work/level/Sideways.cpp"
if bash "$check" "$work" 2>"$work/out"; then fail "level including world passed"; fi
grep -q '^level/Sideways.cpp:1: sideways include of ' "$work/out" || fail "sideways report: $(cat "$work/out")"
rm "$work/level/Sideways.cpp"

# Two modules of a layer that use each other fail, named with what uses what.
printf '#pragma once\n#include "ui/CircleB.h"\n' >"$work/ui/CircleA.h"
printf '#pragma once\n' >"$work/ui/CircleB.h"
printf '#include "ui/CircleB.h"\n#include "ui/CircleA.h"\n' >"$work/ui/CircleB.cpp"
if bash "$check" "$work" 2>"$work/out"; then fail "a circle of modules passed"; fi
grep -q '^circle of modules {ui/CircleA, ui/CircleB}: ui/CircleA -> ui/CircleB, ui/CircleB -> ui/CircleA' "$work/out" ||
  fail "circle report: $(cat "$work/out")"
rm "$work/ui/CircleA.h" "$work/ui/CircleB.h" "$work/ui/CircleB.cpp"

# The libraries: frame's library calling a function that only gamestate's defines fails,
# naming the function; one namespace with functions in both, or peers, pass.
lib() {  # lib <name> <source>
  printf '%s\n' "$2" >"$work/$1.cpp"
  "${CXX:-c++}" -c "$work/$1.cpp" -o "$work/$1.o"
  ar rcs "$work/lib$1.a" "$work/$1.o"
}
lib low 'struct Thing { static int A(); static int B(); }; int Thing::A() { return Thing::B(); }'
lib high 'struct Thing { static int B(); }; int Thing::B() { return 2; }'
lib shared 'namespace Thing2 { int A() { return 1; } }'
lib sharedhigh 'namespace Thing2 { int B() { return 2; } }'
if bash "$check" --libraries frame="$work/liblow.a" gamestate="$work/libhigh.a" 2>"$work/out"; then
  fail "a frame function defined in gamestate passed"
fi
grep -q '^Thing::B(): used by frame, defined only in gamestate' "$work/out" || fail "library report: $(cat "$work/out")"
bash "$check" --libraries frame="$work/libshared.a" gamestate="$work/libsharedhigh.a" 2>"$work/out" ||
  fail "one namespace in two layers failed: $(cat "$work/out")"
bash "$check" --libraries play="$work/liblow.a" world="$work/libhigh.a" 2>"$work/out" ||
  fail "layers of one rank failed: $(cat "$work/out")"
echo "layering check: all cases behave"
