#!/usr/bin/env bash
# scripts/run-tests.sh [SUITE]...: installs what the suites need (see
# scripts/setup.sh), then builds and runs each SUITE named, in the order
# given; with no SUITE, every suite but `unit` (which `gcc` contains).  Each
# suite builds what it needs in a folder of its own under build/, so any one
# runs alone.  Stops at the first suite that fails.
#
# Environment: JOBS, the number of processes to build and test on (default:
# one per processor); FUZZ_SECONDS, how long each fuzzer runs (default 60).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

all_suites=(gcc python python-sanitize clang sanitize tsan fuzz)
usage() {
  cat <<'EOF'
Usage: scripts/run-tests.sh [SUITE]...
Builds and runs the named test suites; with none, every suite but unit.

  unit             g++, warnings as errors: the unit and program tests (the quick one)
  gcc              the same, with the benchmarks built
  clang            clang++, warnings as errors
  sanitize         clang++ with AddressSanitizer and UndefinedBehaviorSanitizer
  tsan             clang++ with ThreadSanitizer
  python           the Python package in a fresh virtual environment
  python-sanitize  the same, the extension built with the sanitizers
  fuzz             the libFuzzer targets, FUZZ_SECONDS (default 60) each

JOBS sets the number of processes (default: one per processor).
EOF
}

suites=()
for argument in "$@"; do
  case $argument in
    -h | --help) usage; exit 0 ;;
    unit | gcc | clang | sanitize | tsan | python | python-sanitize | fuzz) suites+=("$argument") ;;
    *)
      echo "run-tests.sh: unknown suite '$argument'" >&2
      usage >&2
      exit 1 ;;
  esac
done
[ ${#suites[@]} -gt 0 ] || suites=("${all_suites[@]}")

jobs=${JOBS:-$(nproc)}
export JOBS=$jobs

# The package groups of scripts/setup.sh that the chosen suites need.
groups=()
for suite in "${suites[@]}"; do
  case $suite in
    gcc) groups+=(bench) ;;
    clang | sanitize | tsan | fuzz) groups+=(clang) ;;
    python | python-sanitize) groups+=(bench python) ;;
  esac
done
"$root/scripts/setup.sh" "${groups[@]}"

# A build of scripts/build.sh and its tests, run by ctest.
build_and_test() {
  bash "$root/scripts/build.sh" "$1"
  ctest --test-dir "$root/build/$1" -j "$jobs" --output-on-failure
}

run_suite() {
  case $1 in
    unit | gcc | clang) build_and_test "$1" ;;
    sanitize) ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 build_and_test sanitize ;;
    # Independent transcribers on separate threads share nothing.
    tsan) build_and_test tsan ;;
    python) PHONETIZE_BUILD_JOBS=$jobs bash "$root/scripts/run-python-tests.sh" ;;
    python-sanitize) PHONETIZE_BUILD_JOBS=$jobs bash "$root/scripts/run-python-tests.sh" --sanitize ;;
    fuzz) bash "$root/scripts/run-fuzzers.sh" "${FUZZ_SECONDS:-60}" ;;
  esac
}

times=()
for suite in "${suites[@]}"; do
  echo "=== $suite ==="
  start=$SECONDS
  run_suite "$suite"
  elapsed=$((SECONDS - start))
  times+=("$(printf '%-16s %3d:%02d' "$suite" $((elapsed / 60)) $((elapsed % 60)))")
done
echo "=== passed, on $jobs processes (minutes:seconds) ==="
printf '%s\n' "${times[@]}"
