#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang++ (AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/fuzz and runs each from its checked-in
# corpus for SECONDS (default 60), building on JOBS processes (default: one
# per processor).  The transcriber spends a quarter of its SECONDS on entries
# of up to a megabyte (see run_long_entries).  Fails on any finding: a crash,
# a sanitizer report, a broken invariant, a timeout or running out of memory.  The reproducer is left in build/fuzz/findings/.
# Prints, per run, the number of inputs it ran.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
"$root/scripts/setup.sh" clang

build=$root/build/fuzz
bash "$root/scripts/build.sh" fuzz fuzzers

targets=(transcriber transcribe_word expand_number lexprep protoclone lexexport utf8_edges stress_lexicon stresslex
  stress_options text_stage word_lexicon)
findings=$build/findings
mkdir -p "$findings"
failed=()
summary=()

# run_fuzzer NAME TARGET SECONDS WORK_CORPUS [LIBFUZZER_OPTIONS...] -- [SEED_DIRS...]
# New inputs go to WORK_CORPUS; the seed directories are only read.
run_fuzzer() {
  local name=$1 target=$2 run_seconds=$3 work=$4
  shift 4
  local options=()
  while [ "$1" != -- ]; do
    options+=("$1")
    shift
  done
  shift
  local log=$build/$name.log status=0
  mkdir -p "$work"
  echo "=== $name: ${run_seconds}s ==="
  (cd "$build" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/fuzz/${target}_fuzzer" -max_total_time="$run_seconds" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$name-" "${options[@]}" "$work" "$@" >"$log" 2>&1) || status=$?
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  summary+=("$name: ${runs:-?} executions")
  if [ "$status" -ne 0 ]; then
    failed+=("$name")
    echo "--- $name failed (exit status $status); the end of its log ($log):"
    tail -n 40 "$log"
  fi
}

# Writes UNIT repeated to BYTES bytes.
repeat_to() {
  local unit=$1 bytes=$2
  while [ "${#unit}" -lt "$bytes" ]; do unit+=$unit; done
  printf '%s' "${unit:0:$bytes}"
}

# The transcriber on entries of up to a megabyte, seeded with long entries
# of each kind: number chains with "," and "/", a long word, a long phrase,
# a digit run.  Every rule is linear in the length of the entry; one that is
# not shows as a timeout.  In this instrumented build a megabyte of word or
# phrase takes a few seconds, one of number chain or digits tens of seconds:
# hence seeds of a megabyte for the first and of 32 KB for the others, and
# the long timeout.  The work corpus is started afresh, so that one run's
# long inputs do not lengthen the next one's start.
run_long_entries() {
  local run_seconds=$1 seeds=$build/seeds/transcriber_long work=$build/corpus/transcriber_long
  rm -rf "$seeds" "$work"
  mkdir -p "$seeds"
  (
    export LC_ALL=C
    local small=32768 large=1048576
    { repeat_to '1,' $((small - 1)); printf 1; } >"$seeds/comma_chain"
    { repeat_to '1/' $((small - 1)); printf 1; } >"$seeds/slash_chain"
    repeat_to 1234567890 "$small" >"$seeds/digit_run"
    repeat_to $'\xeb\xfc\xe0' "$large" >"$seeds/long_word"  # "льа"...
    { printf '\xec\xee+\xf0\xe5'; repeat_to $'_\xe8_\xe4\xee\xec' $((large - 5)); } >"$seeds/long_phrase"  # "мо+ре_и_дом"...
  )
  run_fuzzer transcriber_long transcriber "$run_seconds" "$work" -max_len=1048576 -len_control=0 -timeout=120 -- \
    "$seeds" "$root/fuzz/corpus/transcriber"
}

long_seconds=$((seconds / 4 > 0 ? seconds / 4 : 1))
for target in "${targets[@]}"; do
  target_seconds=$seconds
  [ "$target" = transcriber ] && target_seconds=$((seconds - long_seconds > 0 ? seconds - long_seconds : 1))
  run_fuzzer "$target" "$target" "$target_seconds" "$build/corpus/$target" -timeout=10 -- "$root/fuzz/corpus/$target"
done
run_long_entries "$long_seconds"

echo "=== fuzzing summary (${seconds}s per target) ==="
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "Findings in: ${failed[*]} (reproducers in $findings)"
  exit 1
fi
