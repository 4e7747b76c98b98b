#!/usr/bin/env bash
# bench/word_lexicon.sh: how phonetize --text --word-lexicon splits the
# clitic groups of real sentences among their words, and what the lexicon
# costs.  From the sayings of fortunes-ru (UTF-8, no Latin letters): the
# first 300 of 4 to 25 words of a few subjects, as a prompts file with
# recording names, give the counts of the summary line (words,
# pronunciations, clitic groups cut into their words and kept whole) and
# the groups kept whole; then all of them, as running text, are read with
# and without the lexicon on 4 threads, timed with the peak resident memory
# by GNU time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" python3 time fortunes-ru
build=$root/build/bench
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target phonetize >/dev/null
phonetize=$build/phonetize/phonetize
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import glob, re, sys
work = sys.argv[1]
folder = "/usr/share/games/fortunes/ru/"
def sayings(path):
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except (UnicodeDecodeError, IsADirectoryError):
        return []
    return [re.sub(r"\s+", " ", part).strip() for part in text.split("\n%\n")]
def cyrillic(text):
    return text and not re.search(r"[A-Za-z]", text) and re.search("[а-яА-Я]", text)
prompts = []
for subject in ["knowledge", "life", "time", "truth", "work", "education", "success", "happy"]:
    for part in open(folder + subject, encoding="utf-8").read().split("\n%\n"):
        lines = [l.strip() for l in part.split("\n") if l.strip()]
        # The author's line of a saying is no part of it.
        lines = [l for l in lines if not re.match(r"^(--|—|-)\s*\S", l) or len(lines) == 1]
        text = re.sub(r"\s+", " ", " ".join(lines)).strip()
        if cyrillic(text) and 4 <= len(text.split()) <= 25 and len(prompts) < 300:
            prompts.append(text)
with open(f"{work}/prompts.txt", "w", encoding="utf-8") as f:
    for n, text in enumerate(prompts, 1):
        f.write(f"f{n:03d} {text}\n")
every = [s for path in sorted(glob.glob(folder + "*")) if not path.endswith((".dat", ".u8"))
         for s in sayings(path) if cyrillic(s)]
with open(f"{work}/all.txt", "w", encoding="utf-8") as f:
    f.write("".join(s + "\n" for s in every))
PY
cd "$work"
echo "300 sayings with names:"
"$phonetize" --text -e utf-8 --ids names.txt --words text --word-lexicon lexicon.txt --set-aside aside.txt \
  prompts.txt dict.txt 2>&1 >/dev/null | grep 'lexicon.txt'
echo "every saying ($(wc -l <all.txt) lines, $(wc -w <all.txt) words), 4 threads:"
for option in "" "--word-lexicon lexicon.txt"; do
  # shellcheck disable=SC2086
  /usr/bin/time -f "  ${option:-without the lexicon}: %e s, %M KB" "$phonetize" -j 4 --text -e utf-8 \
    --set-aside aside.txt $option all.txt dict.txt 2>&1 >/dev/null | grep -E ' s, |lexicon.txt'
done
