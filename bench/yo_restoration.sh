#!/usr/bin/env bash
# bench/yo_restoration.sh: measures how well phonetize --restore-yo
# --guess-yo gives back the "ё" of words written with "е" that the lexicon
# has not seen (bench/yo_restoration_heldout.cpp).
#
# The lexicon is built from the installed packages mueller7accent-dict,
# festvox-ru and aspell-ru without a held-out tenth of aspell-ru's forms
# with "ё", held out twice: by single forms, and by whole entries of the
# word list (every form of a paradigm, which only its derivations can
# give back).  Then the "ё" guess is measured on the held-out always-ё
# forms and on aspell-ru's ordinary words with "е"; last, the time and
# memory of loading the lexicon of all three sources with both guesses.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" mueller7accent-dict festvox-ru aspell-ru
build=$root/build/bench
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target stresslex yo_restoration_heldout >/dev/null
stresslex=$build/stresslex/stresslex
heldout=$build/bench/yo_restoration_heldout
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every form of aspell-ru, the forms of one entry on a line (UTF-8).
aspell -d ru dump master | aspell -l ru expand >"$work/aspell.txt"
# The two dictionaries' lexicon, and the dictd dictionary's forms alone:
# those tell which spellings with "е" are words of their own.
"$stresslex" build --no-aspell "$work/base.txt" 2>/dev/null
"$stresslex" build --no-aspell --festival "$work/no-voice-lexicon" "$work/mueller.txt" 2>/dev/null

# make_lexicon WORDLIST OUT: the lexicon stresslex builds from the two
# dictionaries and the word list WORDLIST (as the aspell pipeline above
# prints it).
make_lexicon() {
  "$stresslex" build --aspell "$1" "$2" 2>/dev/null
}

for by in form word; do
  echo "== held out by $by"
  "$heldout" split "$by" "$work/aspell.txt" "$work/train.txt" 2>/dev/null
  make_lexicon "$work/train.txt" "$work/lexicon.txt"
  "$heldout" measure "$by" "$work/lexicon.txt" "$work/base.txt" "$work/mueller.txt" "$work/aspell.txt"
  echo
done
echo "== the lexicon of all three sources"
make_lexicon "$work/aspell.txt" "$work/lexicon.txt"
"$heldout" load "$work/lexicon.txt"
# And one twice its size: every form again with "пере" in front (LC_ALL=C
# keeps sed to bytes: the lexicon is in Windows-1251).
prefix=$(printf 'пере' | iconv -f utf-8 -t cp1251)
{ cat "$work/lexicon.txt"; LC_ALL=C sed "s/^/$prefix/" "$work/lexicon.txt"; } >"$work/doubled.txt"
"$heldout" load "$work/doubled.txt"
