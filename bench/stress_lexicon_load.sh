#!/usr/bin/env bash
# bench/stress_lexicon_load.sh [LEXICON]: what loading a stress lexicon and
# learning the stress guess from it costs (bench/stress_lexicon_load.cpp), on
#   the lexicon stresslex build makes from the installed packages (or
#   LEXICON, UTF-8),
#   that lexicon with the forms of aspell-ru that write "ё" added, each
#   stressed on its "ё" (the size a lexicon that also reads the full word
#   list reaches),
#   that lexicon filled up to 600,000 forms with further forms of aspell-ru,
#   stressed on their first vowel (their stress does not matter here, only
#   their number and length),
# each in UTF-8 and in Windows-1251, and the peak resident memory of the
# whole program by GNU time.  The forms of aspell-ru come from
# `aspell -d ru dump master | aspell -l ru expand`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" python3 time aspell-ru mueller7accent-dict festvox-ru
build=$root/build/bench
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target stresslex stress_lexicon_load >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ $# -gt 0 ]]; then
  cp "$1" "$work/built.txt"
else
  "$build/stresslex/stresslex" build --encoding utf-8 "$work/built.txt" 2>/dev/null
fi
aspell -d ru dump master | aspell -l ru expand | tr ' ' '\n' >"$work/aspell.txt"
python3 - "$work" <<'PY'
import re, sys
work = sys.argv[1]
vowels = "аеёиоуыэюя"
def letters(line):
    return line.split("\t")[0].strip().replace("+", "")
with open(f"{work}/built.txt", encoding="utf-8") as f:
    built = f.read().splitlines()
known = {letters(line) for line in built}
yo, other = [], []
with open(f"{work}/aspell.txt", encoding="utf-8") as f:
    for word in f:
        word = word.strip().lower()
        if not re.fullmatch("[а-яё]+", word) or word in known:
            continue
        known.add(word)
        if "ё" in word:
            yo.append(word.replace("ё", "ё+", 1))
        elif any(c in vowels for c in word):
            at = next(i for i, c in enumerate(word) if c in vowels)
            other.append(word[:at + 1] + "+" + word[at + 1:])
with_yo = built + yo
with open(f"{work}/with_yo.txt", "w", encoding="utf-8") as f:
    f.write("\n".join(sorted(with_yo)) + "\n")
filled = with_yo + other[:max(0, 600000 - len(with_yo))]
with open(f"{work}/filled.txt", "w", encoding="utf-8") as f:
    f.write("\n".join(sorted(filled)) + "\n")
PY
for name in built with_yo filled; do
  iconv -f utf-8 -t cp1251 "$work/$name.txt" >"$work/$name.cp1251.txt"
done
sentences=$root/bench/data/stress_sentences.tsv
for name in built with_yo filled; do
  for encoding in utf-8 cp1251; do
    file=$work/$name.txt
    [[ $encoding == cp1251 ]] && file=$work/$name.cp1251.txt
    echo "== $name, $encoding"
    /usr/bin/time -f "  whole program: peak resident memory %M KiB" \
      "$build/bench/stress_lexicon_load" "$file" "$encoding" "$sentences" 50000 2>&1 | sed "s|$work/||"
  done
done
