#!/usr/bin/env bash
# Builds and runs the whole test suite: with g++ and warnings as errors, with
# clang++, and with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)

run_suite() {
  local name=$1
  shift
  echo "=== $name ==="
  cmake -S "$root" -B "$root/build/$name" -G Ninja -DWARNINGS_AS_ERRORS=ON "$@" >/dev/null
  cmake --build "$root/build/$name" -j "$jobs"
  ctest --test-dir "$root/build/$name" -j "$jobs" --output-on-failure
}

run_suite gcc -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release
run_suite clang -DCMAKE_CXX_COMPILER=clang++
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite sanitize -DCMAKE_CXX_COMPILER=clang++ -DSANITIZE=address,undefined -DCMAKE_BUILD_TYPE=Debug
# Independent transcribers on separate threads share nothing.
run_suite thread -DCMAKE_CXX_COMPILER=clang++ -DSANITIZE=thread
bash "$root/scripts/run-fuzzers.sh" "${FUZZ_SECONDS:-60}"
