#!/usr/bin/env bash
# Builds and runs the whole test suite: with g++ and warnings as errors, with
# clang++, and with AddressSanitizer and UndefinedBehaviorSanitizer; the
# Python package in a fresh virtual environment, plain and with the
# sanitizers; then the fuzzers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Besides the build: Google Benchmark (the word-list generator the Python
# tests use is built with the benchmarks) and Debian's Python packages.
"$root/scripts/setup.sh" libbenchmark-dev python3-dev python3-venv python3-pip python3-wheel python3-setuptools \
  python3-pybind11 pybind11-dev python3-pytest python3-dask
jobs=$(nproc)

run_suite() {
  local name=$1
  shift
  echo "=== $name ==="
  cmake -S "$root" -B "$root/build/$name" -G Ninja -DWARNINGS_AS_ERRORS=ON "$@" >/dev/null
  cmake --build "$root/build/$name" -j "$jobs"
  ctest --test-dir "$root/build/$name" -j "$jobs" --output-on-failure
}

run_suite gcc -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON
echo "=== python ==="
PHONETIZE_BUILD_JOBS=$jobs bash "$root/scripts/run-python-tests.sh"
run_suite clang -DCMAKE_CXX_COMPILER=clang++
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite sanitize -DCMAKE_CXX_COMPILER=clang++ -DSANITIZE=address,undefined -DCMAKE_BUILD_TYPE=Debug
echo "=== python-sanitize ==="
PHONETIZE_BUILD_JOBS=$jobs bash "$root/scripts/run-python-tests.sh" --sanitize
# Independent transcribers on separate threads share nothing.
run_suite thread -DCMAKE_CXX_COMPILER=clang++ -DSANITIZE=thread
bash "$root/scripts/run-fuzzers.sh" "${FUZZ_SECONDS:-60}"
