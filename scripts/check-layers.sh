#!/usr/bin/env bash
# Fails when an #include goes up or sideways, naming the file and line:
#   engine -> frame -> gamestate -> look -> ui -> play (level/, actors/) | world -> app
# A file may include its own layer and any layer below; play and world share a rank and may not
# include each other. Usage: check-layers.sh [source root]
#
# With --libraries layer=library.a ..., checks the built libraries instead: a function that a
# layer's library calls and only a higher layer's library defines is a lower header whose
# declarations a higher layer defines, a dependency that goes up at link time (named with
# the libraries and the function).
set -euo pipefail

declare -A rank=([engine]=0 [frame]=1 [gamestate]=2 [look]=3 [ui]=4 [play]=5 [world]=5 [app]=6)

if [ "${1:-}" = "--libraries" ]; then
  shift
  declare -A needs defines
  for arg in "$@"; do
    layer=${arg%%=*}
    needs[$layer]=$(nm -u "${arg#*=}" 2>/dev/null | awk '{ print $NF }' | sort -u)
    defines[$layer]=$(nm -g --defined-only "${arg#*=}" 2>/dev/null | awk '$2 == "T" { print $3 }' | sort -u)
  done
  status=0
  for low in "${!needs[@]}"; do
    for high in "${!defines[@]}"; do
      ((${rank[$high]} > ${rank[$low]})) || continue
      while IFS= read -r symbol; do
        [ -n "$symbol" ] || continue
        echo "$(echo "$symbol" | c++filt): used by $low, defined only in $high; a layer's library defines what its headers declare" >&2
        status=1
      done < <(comm -12 <(echo "${needs[$low]}") <(echo "${defines[$high]}"))
    done
  done
  if ((status != 0)); then
    echo "Layering check failed: move the definitions down, or the declarations up (see docs/architecture.md)." >&2
  fi
  exit $status
fi

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# Sets `layer` to the layer a path belongs to; empty for paths outside the layers (tests,
# bench, fuzz, ...).
layer_of() {
  case $1 in
    engine/*) layer=engine ;;
    frame/*) layer=frame ;;
    gamestate/*) layer=gamestate ;;
    level/* | actors/*) layer=play ;;
    ui/*) layer=ui ;;
    world/*) layer=world ;;
    look/*) layer=look ;;
    app/*) layer=app ;;
    *) layer="" ;;
  esac
}

status=0
dirs=()
for d in engine frame gamestate level actors ui world look app; do [ -d "$d" ] && dirs+=("$d"); done
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  text=${rest#*:}
  [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
  target=${BASH_REMATCH[1]}
  layer_of "$file"
  from=$layer
  layer_of "$target"
  to=$layer
  [ -n "$from" ] && [ -n "$to" ] || continue
  [ "$from" = "$to" ] && continue
  from_rank=${rank[$from]}
  to_rank=${rank[$to]}
  ((to_rank < from_rank)) && continue
  if ((to_rank == from_rank)); then
    echo "$file:$line: sideways include of \"$target\": $from may not include $to" >&2
  else
    echo "$file:$line: upward include of \"$target\": $from may not include $to" >&2
  fi
  status=1
done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${dirs[@]}" | sort)

if ((status != 0)); then
  echo "Layering check failed: includes may only go down the layers (see docs/architecture.md)." >&2
fi

# Circles of modules (a .h/.cpp pair; one uses another when one of its files includes the
# other's header) in the game's layers: within a layer no two modules may use each other,
# directly or round a circle. The engine's object model (objects, components, transforms,
# scenes and the frame loop that drives them) is one unit of mutually dependent classes and is
# not held to it.
circles=$(python3 - "${dirs[@]}" <<'PY'
import os, re, sys
modules = {}
edges = {}
for top in sys.argv[1:]:
    if top == "engine":
        continue
    for folder, _, files in os.walk(top):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            module = os.path.splitext(path)[0]
            edges.setdefault(module, set())
            with open(path, errors="replace") as text:
                for line in text:
                    m = re.match(r'\s*#\s*include\s*"([^"]+)"', line)
                    if m and not m.group(1).startswith("engine/"):
                        target = os.path.splitext(m.group(1))[0]
                        if target != module and os.path.exists(m.group(1)):
                            edges[module].add(target)
sys.setrecursionlimit(100000)
index, low, stack, on, found = {}, {}, [], set(), []
def visit(v):
    index[v] = low[v] = len(index)
    stack.append(v)
    on.add(v)
    for w in sorted(edges.get(v, ())):
        if w not in index:
            visit(w)
            low[v] = min(low[v], low[w])
        elif w in on:
            low[v] = min(low[v], index[w])
    if low[v] == index[v]:
        group = []
        while True:
            w = stack.pop()
            on.discard(w)
            group.append(w)
            if w == v:
                break
        if len(group) > 1:
            found.append(sorted(group))
for v in sorted(edges):
    if v not in index:
        visit(v)
for group in sorted(found):
    members = set(group)
    uses = ", ".join(f"{a} -> {b}" for a in group for b in sorted(edges[a] & members))
    print(f"circle of modules {{{', '.join(group)}}}: {uses}")
PY
)
if [ -n "$circles" ]; then
  echo "$circles" >&2
  echo "Layering check failed: modules that use each other (see docs/architecture.md)." >&2
  status=1
fi
exit $status
