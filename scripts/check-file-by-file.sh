#!/usr/bin/env bash
# Compiles every source of the game, the tests and the tools on its own, as the file-by-file
# build (-DSTRATA_UNITY=OFF) would, without code generation: the batches of the default build
# hide a missing #include and a name that only another file of the batch uses. Fails naming the
# file and the compiler's message. Usage: check-file-by-file.sh [build dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/file-by-file}
cxx=${CXX:-clang++}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$cxx" \
      -DSTRATA_UNITY=OFF -DSTRATA_PCH=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# Each command of the compilation database with its output replaced by a syntax check.
python3 - "$build/compile_commands.json" "$root" >"$build/syntax-commands.txt" <<'PY'
import json, shlex, sys
root = sys.argv[2]
for entry in json.load(open(sys.argv[1])):
    if not entry["file"].startswith(root + "/") or "/build/" in entry["file"][len(root):]:
        continue
    args = shlex.split(entry["command"])
    out = []
    skip = False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a in ("-MD", "-MMD"):
            continue
        out.append(a)
    out.append("-fsyntax-only")
    print("cd " + shlex.quote(entry["directory"]) + " && " + " ".join(shlex.quote(a) for a in out))
PY
count=$(wc -l <"$build/syntax-commands.txt")
status=0
tr '\n' '\0' <"$build/syntax-commands.txt" | xargs -0 -P "$(nproc)" -I{} bash -c '{} 2>&1' >"$build/syntax.log" || status=1
if ((status != 0)); then
  grep -E 'error|warning' "$build/syntax.log" | head -40 >&2
  echo "File-by-file check failed: a file does not compile on its own (see above)." >&2
  exit 1
fi
echo "file-by-file check: $count files compile on their own"
