#!/usr/bin/env bash
# Sets up, builds and runs the threaded save tests under ThreadSanitizer, then the whole
# test suite (with the fuzz targets' corpus replays) under AddressSanitizer and
# UndefinedBehaviorSanitizer. Benchmarks are not built here: they are measured in Release.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

stage_start=0
begin() {
  stage_start=$SECONDS
  echo "== test.sh: $1 ..."
}
end() { echo "== test.sh: $1 done ($((SECONDS - stage_start)) s)"; }

begin "setup (Debian packages)"
"$root/scripts/setup.sh"
end "setup"

# The threaded save tests under ThreadSanitizer, in a build of their own. Only the
# frame tests are built, and only the save suites that run threads are run. Line tables
# (-g1) are all a sanitizer's report needs; full debug information compiles a third slower.
# This build uses GCC, the other one the default compiler (clang when present), so that GCC
# too keeps building the frame tests and the layers under them without a warning.
begin "ThreadSanitizer build (frame tests, GCC)"
cmake -S "$root" -B "$root/build/tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=g++ \
      -DSTRATA_SANITIZE=thread -DSTRATA_BENCH=OFF -DCMAKE_CXX_FLAGS="-O1" \
      -DCMAKE_CXX_FLAGS_DEBUG="-g1" >/dev/null
cmake --build "$root/build/tsan" -j "$jobs" --target frame_tests
end "ThreadSanitizer build"
begin "ThreadSanitizer run (threaded save tests)"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  "$root/build/tsan/tests/frame_tests" --gtest_filter='SaveThreads.*'
end "ThreadSanitizer run"

# Everything under AddressSanitizer and UndefinedBehaviorSanitizer, with line tables as above;
# CTest reports last.
begin "AddressSanitizer+UndefinedBehaviorSanitizer build (everything but benchmarks)"
cmake -S "$root" -B "$root/build/asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DSTRATA_SANITIZE=address,undefined -DSTRATA_BENCH=OFF -DCMAKE_CXX_FLAGS="-O1" \
      -DCMAKE_CXX_FLAGS_DEBUG="-g1" >/dev/null
cmake --build "$root/build/asan" -j "$jobs"
end "AddressSanitizer+UndefinedBehaviorSanitizer build"
begin "test suite and fuzz corpus replays (CTest)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$root/build/asan" && ctest --output-on-failure -j "$jobs")
end "test suite and fuzz corpus replays"

# The batches hide a missing #include and a name only another file of a batch uses; the
# file-by-file build (-DSTRATA_UNITY=OFF) would fail on them. Each file is compiled alone
# with clang, without code generation.
begin "file-by-file check (each source alone, clang, no code generation)"
CXX=clang++ "$root/scripts/check-file-by-file.sh" "$root/build/file-by-file"
end "file-by-file check"
