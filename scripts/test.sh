#!/usr/bin/env bash
# Sets up, builds and runs the threaded save tests under ThreadSanitizer, then the whole
# test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)

# The threaded save tests under ThreadSanitizer, in a build of their own. Only the
# frame tests are built, and only the save suites that run threads are run.
cmake -S "$root" -B "$root/build/tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DSTRATA_SANITIZE=thread -DSTRATA_BENCH=OFF -DCMAKE_CXX_FLAGS="-O1" >/dev/null
cmake --build "$root/build/tsan" -j "$jobs" --target frame_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  "$root/build/tsan/tests/frame_tests" --gtest_filter='SaveThreads.*'

# Everything under AddressSanitizer and UndefinedBehaviorSanitizer; CTest reports last.
cmake -S "$root" -B "$root/build/asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DSTRATA_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS="-O1" >/dev/null
cmake --build "$root/build/asan" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$root/build/asan" && ctest --output-on-failure -j "$jobs")
