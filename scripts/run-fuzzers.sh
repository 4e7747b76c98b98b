#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang++ (AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/fuzz and runs each from its checked-in
# corpus for SECONDS (default 60).  Fails on any finding: a crash, a
# sanitizer report, a broken invariant, a timeout or running out of memory.
# The reproducer is left in build/fuzz/findings/.  Prints, per target, the
# number of inputs it ran.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
"$root/scripts/setup.sh"

build=$root/build/fuzz
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_FUZZERS=ON -DBUILD_TESTING=OFF -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" --target fuzzers -j "$(nproc)"

targets=(transcriber transcribe_word expand_number lexprep protoclone lexexport)
findings=$build/findings
mkdir -p "$findings"
failed=()
summary=()
for target in "${targets[@]}"; do
  # New inputs go to a working copy; the checked-in seeds are only read.
  work=$build/corpus/$target
  log=$build/$target.log
  mkdir -p "$work"
  echo "=== $target: ${seconds}s ==="
  status=0
  (cd "$build" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/$target-" "$work" "$root/fuzz/corpus/$target" \
    >"$log" 2>&1) || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  summary+=("$target: ${runs:-?} executions")
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    echo "--- $target failed (exit status $status); the end of its log ($log):"
    tail -n 40 "$log"
  fi
done

echo "=== fuzzing summary (${seconds}s per target) ==="
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "Findings in: ${failed[*]} (reproducers in $findings)"
  exit 1
fi
