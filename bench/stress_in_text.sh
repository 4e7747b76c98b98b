#!/usr/bin/env bash
# bench/stress_in_text.sh [LEXICON] [-- PHONETIZE OPTION...]: how many words of
# real sentences phonetize --text stresses right, and from which source.
#
# Builds phonetize and stresslex, builds the stress lexicon from the installed
# packages (mueller7accent-dict, festvox-ru, and what else stresslex build
# reads) unless LEXICON (UTF-8) is given, reads the sentences of
# bench/data/stress_sentences.tsv with
#   phonetize --text -e utf-8 --stress-lexicon L --restore-yo --stress-guess
#             --words W --guessed R [PHONETIZE OPTION...]
# and prints, by bench/stress_in_text.py, the share of the words of two or
# more vowels stressed right (and with their "ё" right), overall and by the
# source of the stress, and every word read otherwise, grouped by cause.
# Then the held-out figure of the stress guess on the same lexicon
# (bench/stress_guess_heldout.cpp, as bench/stress_guess.sh prints it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lexicon=
if [[ $# -gt 0 && $1 != -- ]]; then
  lexicon=$(realpath "$1")
  shift
fi
[[ $# -gt 0 && $1 == -- ]] && shift
"$root/scripts/setup.sh" libbenchmark-dev python3 mueller7accent-dict festvox-ru aspell-ru
build=$root/build/bench
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target phonetize stresslex stress_guess_heldout >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ -z $lexicon ]]; then
  lexicon=$work/lexicon.txt
  "$build/stresslex/stresslex" build --encoding utf-8 "$lexicon"
fi
sentences=$root/bench/data/stress_sentences.tsv
cut -f1 "$sentences" >"$work/text.txt"
# phonetize writes st.txt in the current folder: run it in the work folder.
(cd "$work" && "$build/phonetize/phonetize" --text -e utf-8 --stress-lexicon "$lexicon" --restore-yo \
  --stress-guess --words words.txt --guessed guessed.txt "$@" text.txt dictionary.txt >/dev/null)
echo
python3 "$root/bench/stress_in_text.py" "$sentences" "$work/words.txt" "$work/guessed.txt" "$lexicon"
echo
echo "The stress guess on a held-out tenth of the lexicon:"
"$build/bench/stress_guess_heldout" "$lexicon" utf-8 | sed -n '1,/first vowel:/p'
