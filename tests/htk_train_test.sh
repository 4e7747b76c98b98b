#!/usr/bin/env bash
# scripts/htk-train.sh as a user meets it without HTK: its argument handling,
# and a clear message with exit status 2 when HTK's tools are not on the PATH.
#   bash tests/htk_train_test.sh SCRIPT
set -u
script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A PATH that holds only what the script needs before it looks for HTK, so
# that an HTK installed on this machine stays out of sight.
mkdir "$work/bin" "$work/wavs"
for tool in dirname cat; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
printf '*/t1 ma\n' >"$work/prompts.txt"
bash=$(command -v bash)
failures=0

# check NAME STATUS TEXT [VAR=VALUE...] -- ARGS...: runs the script with ARGS
# and wants exit status STATUS and TEXT in what it printed.
check() {
  local name=$1 status=$2 text=$3
  shift 3
  local settings=()
  while [ "$1" != -- ]; do
    settings+=("$1")
    shift
  done
  shift
  local out rc
  out=$(cd "$work" && env -i PATH="${TEST_PATH:-$work/bin}" "${settings[@]}" "$bash" "$script" "$@" 2>&1)
  rc=$?
  if [ "$rc" -ne "$status" ] || [[ $out != *"$text"* ]]; then
    echo "FAIL $name: exit status $rc (want $status), output:"
    echo "$out"
    echo "(want it to hold: $text)"
    failures=$((failures + 1))
  fi
}

usage='Usage: htk-train.sh PROMPTS WAVDIR OUTDIR'
check "no arguments" 1 "$usage" --
check "two arguments" 1 "$usage" -- prompts.txt wavs
check "four arguments" 1 "$usage" -- prompts.txt wavs out extra
check "help" 0 "$usage" -- --help
check "no prompts file" 1 "cannot read the prompts file missing.txt" -- missing.txt wavs out
check "prompts file is a folder" 1 "cannot read the prompts file wavs" -- wavs wavs out
check "no folder of recordings" 1 "no folder of recordings nowavs" -- prompts.txt nowavs out
check "recordings given as a file" 1 "no folder of recordings prompts.txt" -- prompts.txt prompts.txt out
check "no prototype" 1 "cannot read the prototype none" PROTO=none -- prompts.txt wavs out
check "passes not a number" 1 "PASSES=x: give a whole number" PASSES=x -- prompts.txt wavs out
check "no passes" 1 "PASSES and STATES must be 1 or more" PASSES=0 -- prompts.txt wavs out
check "every recording held out" 1 "HOLDOUT=1" HOLDOUT=1 -- prompts.txt wavs out
check "no HTK" 2 "HTK's tools are not on the PATH (missing: HCopy HCompV HERest HParse HVite HResults)" \
  -- prompts.txt wavs out
[ ! -e "$work/out" ] || {
  echo "FAIL no HTK: the output folder was made"
  failures=$((failures + 1))
}

# Only HResults missing: the message names just that one.
for tool in HCopy HCompV HERest HParse HVite; do
  printf '#!/bin/sh\nexit 0\n' >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
check "HResults missing" 2 "(missing: HResults)" -- prompts.txt wavs out

[ "$failures" -eq 0 ] && echo "all cases passed"
exit $((failures != 0))
