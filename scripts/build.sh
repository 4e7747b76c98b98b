#!/usr/bin/env bash
# scripts/build.sh BUILD [TARGET]...: configures build/BUILD with the settings
# of that build and builds the TARGETs (everything when none is named), on
# JOBS processes (default: one per processor).  The builds:
#   unit      g++, Release, warnings as errors
#   gcc       the same with the benchmarks (bench/)
#   clang     clang++, warnings as errors
#   sanitize  clang++, Debug, AddressSanitizer and UndefinedBehaviorSanitizer
#   tsan      clang++, ThreadSanitizer
#   fuzz      clang++, the libFuzzer targets of fuzz/ (no tests)
#   release   the default compiler, Release, the programs only
# Configuring an existing folder again with the same settings changes
# nothing, so the scripts that share a build call this each time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 1 ]; then
  echo "usage: scripts/build.sh BUILD [TARGET]..." >&2
  exit 1
fi
name=$1
shift
case $name in
  unit) settings=(-DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release -DWARNINGS_AS_ERRORS=ON) ;;
  gcc) settings=(-DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release -DWARNINGS_AS_ERRORS=ON -DBUILD_BENCHMARKS=ON) ;;
  clang) settings=(-DCMAKE_CXX_COMPILER=clang++ -DWARNINGS_AS_ERRORS=ON) ;;
  sanitize)
    # shellcheck disable=SC2054 # address,undefined is one argument
    settings=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DWARNINGS_AS_ERRORS=ON
              -DSANITIZE=address,undefined) ;;
  tsan) settings=(-DCMAKE_CXX_COMPILER=clang++ -DWARNINGS_AS_ERRORS=ON -DSANITIZE=thread) ;;
  fuzz)
    settings=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON
              -DBUILD_FUZZERS=ON -DBUILD_TESTING=OFF) ;;
  release) settings=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF) ;;
  *)
    echo "scripts/build.sh: unknown build '$name' (builds: unit gcc clang sanitize tsan fuzz release)" >&2
    exit 1 ;;
esac
targets=()
for target in "$@"; do targets+=(--target "$target"); done

cmake -S "$root" -B "$root/build/$name" -G Ninja "${settings[@]}" >/dev/null
cmake --build "$root/build/$name" -j "${JOBS:-$(nproc)}" "${targets[@]}"
