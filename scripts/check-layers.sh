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
exit $status
