#!/usr/bin/env bash
# scripts/htk-train.sh as a user meets it without HTK: its argument handling,
# and a clear message with exit status 2 when HTK's tools are not on the PATH.
# With HTK's tools, espeak-ng and sox on the PATH, also a training run on
# recordings kept one folder per speaker, with phonetize, lexprep and
# protoclone from the folders given (else from the PATH), and with a phonetize
# that writes word lexicons, a run of --align on running text.
#   bash tests/htk_train_test.sh SCRIPT [PROGRAM_DIR...]
set -u
script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
program_path=$PATH
for dir in "$@"; do program_path=$(cd "$dir" && pwd):$program_path; done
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

usage='Usage: htk-train.sh [--align] PROMPTS WAVDIR OUTDIR'
check "no arguments" 1 "$usage" --
check "two arguments" 1 "$usage" -- prompts.txt wavs
check "four arguments" 1 "$usage" -- prompts.txt wavs out extra
check "--align and two arguments" 1 "$usage" -- --align prompts.txt wavs
check "--align after the arguments" 1 "$usage" -- prompts.txt wavs out --align
check "help" 0 "$usage" -- --help
check "no prompts file" 1 "cannot read the prompts file missing.txt" -- missing.txt wavs out
check "prompts file is a folder" 1 "cannot read the prompts file wavs" -- wavs wavs out
check "no folder of recordings" 1 "no folder of recordings nowavs" -- prompts.txt nowavs out
check "recordings given as a file" 1 "no folder of recordings prompts.txt" -- prompts.txt prompts.txt out
check "no prototype" 1 "cannot read the prototype none" PROTO=none -- prompts.txt wavs out
check "passes not a number" 1 "PASSES=x: give a whole number" PASSES=x -- prompts.txt wavs out
check "no passes" 1 "PASSES and STATES must be 1 or more" PASSES=0 -- prompts.txt wavs out
check "every recording held out" 1 "HOLDOUT=1" HOLDOUT=1 -- prompts.txt wavs out
check "penalty not a number" 1 "PENALTY=-1e3: give a number" PENALTY=-1e3 -- prompts.txt wavs out
check "alignment passes not a number" 1 "ALIGN_PASSES=2x: give a whole number" ALIGN_PASSES=2x -- \
  --align prompts.txt wavs out
check "no HTK" 2 "HTK's tools are not on the PATH (missing: HCopy HCompV HERest HParse HVite HResults)" \
  -- prompts.txt wavs out
check "no HTK, --align" 2 "HTK's tools are not on the PATH" -- --align prompts.txt wavs out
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

# Training on folders: speakers 1, 11 and 2 each say the same phrases under
# their own numbering, so 1/001 and 11/001 hold different words.  HERest must
# find every label, and the scores must count every recording.
train_on_folders() {
  local corpus=$work/corpus phrases=(ма+ма молоко+ сего+дня кафе+ шоссе+ в_лесу+ к_до+му вот_до+м
    мама_пошла+ до+брое_у+тро)
  local speakers=(1 11 2) voices=(ru+m1 ru+f2 ru+m4) n=10 k i
  mkdir -p "$corpus/wavs"
  for k in 0 1 2; do
    mkdir -p "$corpus/wavs/${speakers[$k]}"
    for ((i = 0; i < n; i++)); do
      local phrase=${phrases[$(((i + 3 * k) % n))]} name
      name=${speakers[$k]}/$(printf '%03d' $((i + 1)))
      espeak-ng -v "${voices[$k]}" -w "$corpus/spoken.wav" "$(printf '%s' "$phrase" | tr -d + | tr _ ' ')" &&
        sox -q "$corpus/spoken.wav" -r 16000 -b 16 -c 1 "$corpus/wavs/$name.wav" || return 1
      printf '*/%s %s\n' "$name" "$phrase" >>"$corpus/prompts.utf-8"
    done
  done
  iconv -f utf-8 -t cp1251 "$corpus/prompts.utf-8" >"$corpus/prompts.txt" || return 1
  local out
  out=$(cd "$corpus" && PATH=$program_path bash "$script" prompts.txt wavs model 2>&1)
  if [ $? -ne 0 ] || [[ $out != *"SENT: %Correct="*", N=30]"* ]]; then
    echo "FAIL training on folders, output:"
    echo "$out"
    return 1
  fi
  # A script list in another order than the MLF: each label file must still
  # be the one of its own recording (HLabel's trace names the pattern used).
  local model=$corpus/model
  printf 'HLABEL: TRACE = 1\n' | cat - "$model/train.conf" >"$model/trace.conf"
  tac "$model/train.scp" >"$model/reversed.scp"
  mkdir "$model/check"
  out=$(cd "$model" && HERest -C trace.conf -I phones.mlf -t 250.0 150.0 1000.0 -S reversed.scp \
    -H hmm1/macros -H hmm1/hmmdefs -M check monophones 2>&1)
  local wrong
  wrong=$(printf '%s\n' "$out" | awk -v mfc="$model/mfc/" '
    /Searching for label file/ { file = $NF; if (index(file, mfc) == 1) file = "**/" substr(file, length(mfc) + 1) }
    /Loading Immediate Def/ { pattern = $NF; sub(/]$/, "", pattern); n++; if (pattern != file) print file, pattern }
    END { if (n != 30) print "label files loaded:", n }')
  if [ -n "$wrong" ]; then
    echo "FAIL training on folders: label files not loaded by their own pattern:"
    echo "$wrong"
    return 1
  fi
}
# --align on running text, spoken by three voices with folders per speaker:
# every recording is aligned among the pronunciations of the word lexicon,
# trained on further, and scored word by word.
align_running_text() {
  local corpus=$work/text sentences=("В лесу родилась ёлочка." "С утра было тихо, в доме никого."
    "К нам пришли гости из города." "Мы шли в школу по снегу." "Он сказал, что придёт к вечеру."
    "Вода в реке была холодной." "С братом мы играли в саду." "К обеду все собрались за столом.")
  local speakers=(a b c) voices=(ru+m1 ru+f2 ru+m4) n=${#sentences[@]} k i
  mkdir -p "$corpus/wavs"
  for k in 0 1 2; do
    mkdir -p "$corpus/wavs/${speakers[$k]}"
    for ((i = 0; i < n; i++)); do
      local name
      name=${speakers[$k]}/$(printf '%02d' $((i + 1)))
      espeak-ng -v "${voices[$k]}" -w "$corpus/spoken.wav" "${sentences[$i]}" &&
        sox -q "$corpus/spoken.wav" -r 16000 -b 16 -c 1 "$corpus/wavs/$name.wav" || return 1
      printf '*/%s %s\n' "$name" "${sentences[$i]}" >>"$corpus/prompts.utf-8"
    done
  done
  iconv -f utf-8 -t cp1251 "$corpus/prompts.utf-8" >"$corpus/prompts.txt" || return 1
  local out status
  out=$(cd "$corpus" && PATH=$program_path PASSES=4 bash "$script" --align prompts.txt wavs model 2>&1)
  status=$?
  if [ "$status" -ne 0 ] || [[ $out != *"aligned 24 of the 24 training recordings"* ]] ||
    [[ $out != *"SENT: %Correct="*", N=24]"* ]] || [[ $out != *"WORD: %Corr="* ]]; then
    echo "FAIL --align on running text, output:"
    echo "$out"
    return 1
  fi
  # The passes after the alignment read its phones, one record per recording.
  if [ "$(grep -c '^"' "$corpus/model/aligned.mlf")" -ne 24 ] || [ ! -s "$corpus/model/hmm6/hmmdefs" ]; then
    echo "FAIL --align on running text: no aligned record for every recording, or no model after it"
    return 1
  fi
}

htk_tools_found=1
for tool in HCopy HCompV HERest HParse HVite HResults espeak-ng sox iconv tac; do
  command -v "$tool" >/dev/null 2>&1 || htk_tools_found=0
done
if [ "$htk_tools_found" -eq 1 ]; then
  train_on_folders || failures=$((failures + 1))
  if PATH=$program_path phonetize --help 2>/dev/null | grep -q -- --word-lexicon; then
    align_running_text || failures=$((failures + 1))
  else
    echo "skipped --align on running text: the phonetize found has no --word-lexicon"
  fi
else
  echo "skipped the training runs: they need HTK's tools, espeak-ng and sox on the PATH"
fi

[ "$failures" -eq 0 ] && echo "all cases passed"
exit $((failures != 0))
