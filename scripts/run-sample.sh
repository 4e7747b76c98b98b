#!/usr/bin/env bash
# Builds the five programs and runs the whole pipeline on the sample files:
# word list -> dictionary -> monophones, MLFs, grammar -> HMM definitions,
# and the dictionary as the lexicons of other toolkits (a Kaldi-style folder,
# an aligner dictionary, a Sphinx dictionary and phone list).
# Every output lands in out/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
bash "$root/scripts/build.sh" release
bin=$root/build/release

out=$root/out
mkdir -p "$out"
cd "$out"
rm -f st.txt  # the set-aside file is appended to; start this run afresh
"$bin/phonetize/phonetize" "$root/samples/words.txt" dict.txt
"$bin/lexprep/lexprep" dict.txt monophones phones.mlf words.mlf gram.txt
# protoclone wants the number of emitting states after every monophone.
sed 's/$/ 3/' monophones > monophones.states
"$bin/protoclone/protoclone" "$root/samples/proto" monophones.states hmmdefs
"$bin/lexexport/lexexport" --kaldi --plain-words dict.txt kaldi
"$bin/lexexport/lexexport" --mfa --plain-words --blank-words dict.txt mfa.dict
"$bin/lexexport/lexexport" --sphinx --plain-words dict.txt sphinx.dic sphinx.phone
echo "Outputs in $out:"
ls -l "$out"
